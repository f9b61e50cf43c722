// The help held to the slips pupils make, tests/data/slips.tsv: following the mends must keep
// what the pupil wrote and end where a teacher would, every message is explained in everyday
// words, and the hints show the pupil's own characters. The shares are measured by small
// functions, printed with the misses, and held to the floor today's help reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lirn/check_run.h"
#include "meaning.h"
#include "text_printing.h"

namespace lirn {
namespace {

using reference::MeaningKept;
using reference::Read;
using reference::SameMeaning;
using test::Utf8;

// The least share of rows with a rewrite whose mends end at it, and of failing findings whose
// hint shows the entry's own characters.
constexpr double kReached = 0.95;
constexpr double kConcrete = 0.8;

constexpr int kMostSteps = 6;  // mends followed from one entry

constexpr std::u16string_view kAsk = u"?";    // a teacher asks what was meant
constexpr std::u16string_view kRight = u"=";  // right as it stands

struct Slip {
    std::string kind;
    std::u16string entry;
    std::u16string teacher;  // the rewrite, kAsk or kRight
    bool HasRewrite() const { return teacher != kAsk && teacher != kRight; }
};

std::u16string Utf16(std::string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const int more = byte < 0x80 ? 0 : byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
        char32_t c = more == 0 ? byte : byte & (0x3F >> more);
        for (int k = 1; k <= more && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
        i += static_cast<std::size_t>(more) + 1;
        if (c < 0x10000) {
            out.push_back(static_cast<char16_t>(c));
        } else {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

std::vector<Slip> ReadSlips() {
    std::ifstream file(std::string(LIRN_SOURCE_DIR) + "/tests/data/slips.tsv");
    std::vector<Slip> slips;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.front() == '#') continue;
        const std::size_t tab = line.find('\t');
        const std::size_t second = line.find('\t', tab + 1);
        if (tab == std::string::npos || second == std::string::npos) {
            ADD_FAILURE() << "not three columns: " << line;
            continue;
        }
        slips.push_back({line.substr(0, tab), Utf16(line.substr(tab + 1, second - tab - 1)), Utf16(line.substr(second + 1))});
    }
    return slips;
}

// The entries from the slip on, each the one before with its mend made, and what checking each gave.
struct Chain {
    std::vector<std::u16string> entries;
    std::vector<Finding> findings;
    const std::u16string& End() const { return entries.back(); }
    bool EndsRight() const { return findings.back().rule.empty(); }
};

Chain FollowMends(Checker& checker, std::u16string_view entry) {
    Chain chain;
    chain.entries.emplace_back(entry);
    chain.findings.push_back(checker.Check(entry));
    for (int step = 0; step < kMostSteps && chain.findings.back().mend; ++step) {
        std::u16string next = chain.findings.back().mend->entry;
        chain.findings.push_back(checker.Check(next));
        chain.entries.push_back(std::move(next));
    }
    return chain;
}

std::string ChainText(const Chain& chain) {
    std::string out;
    for (std::size_t i = 0; i < chain.entries.size(); ++i) {
        if (i > 0) out += chain.findings[i - 1].mend->applicability == Applicability::Safe ? " -> " : " ~> ";
        out += Utf8(chain.entries[i]);
    }
    return out + (chain.EndsRight() ? "  (right)" : "  (" + std::string(chain.findings.back().rule) + ")");
}

// The rewrite reached: the same text but for blanks, or right with the same meaning.
bool Reaches(const Chain& chain, std::u16string_view teacher) {
    if (RemoveBlanks(chain.End()) == RemoveBlanks(teacher)) return true;
    const std::optional<reference::Reading> end = Read(chain.End());
    const std::optional<reference::Reading> meant = Read(teacher);
    return chain.EndsRight() && end && meant && SameMeaning(*end, *meant);
}

// The characters nearly every hint names, which a hint shows whatever the entry.
bool NamedByEveryHint(std::u16string_view marked) {
    return marked.size() == 1 && std::u16string_view(u"=x()+-·:/\\.").find(marked.front()) != std::u16string_view::npos;
}

bool IsFixedHint(const Finding& finding) {
    for (const RuleInfo& rule : RuleCatalogue()) {
        if (rule.id != finding.rule) continue;
        return std::find(rule.hints.begin(), rule.hints.end(), finding.hint) != rule.hints.end();
    }
    return false;
}

// The hint shows this entry: a stretch of two or more of its characters (no blank among them)
// at or beside the first mark, or the marked characters themselves; never one of the rule's
// fixed texts, which may hold such a stretch by chance.
bool ShowsEntry(std::u16string_view entry, const Finding& finding) {
    if (finding.marks.empty() || IsFixedHint(finding)) return false;
    const Mark& mark = finding.marks.front();
    const std::u16string_view marked = entry.substr(mark.first - 1, mark.last - mark.first + 1);
    if (!NamedByEveryHint(marked) && finding.hint.find(marked) != std::u16string::npos) return true;
    const std::size_t from = mark.first >= 2 ? mark.first - 2 : 0;  // the unit before the mark
    const std::size_t to = std::min<std::size_t>(mark.last + 1, entry.size());  // past the one after it
    // The shortest stretch from begin that reaches the mark's neighbourhood: a longer one shows it too.
    for (std::size_t begin = 0; begin < to; ++begin) {
        const std::size_t end = std::max(begin + 2, from + 1);
        if (end > entry.size()) break;
        const std::u16string_view stretch = entry.substr(begin, end - begin);
        if (stretch.find(u' ') == std::u16string_view::npos && finding.hint.find(stretch) != std::u16string::npos)
            return true;
    }
    return false;
}

// The rule book's own words, which a 13-year-old has never met, as they stand in its messages.
bool HasRuleBookWord(std::u16string_view text) {
    static constexpr std::u16string_view kWords[] = {
        u"lirn",      u"lirnet",     u"halvlirn",   u"halvlirnet", u"nufe",       u"nufen",     u"kest",
        u"kesten",    u"ejom",       u"ejomtegn",   u"gjerning",   u"gjerninger", u"gjerningar", u"stikk",
        u"stikket",   u"virkerer",   u"lag",        u"laget",      u"ogell",      u"innbyrdes", u"tvefoldig",
        u"tvefoldige", u"enkelttal", u"kring",      u"innfallig"};
    const auto isLetter = [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c >= 0xC0; };
    for (std::size_t i = 0; i < text.size();) {
        if (!isLetter(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && isLetter(text[end])) ++end;
        std::u16string word(text.substr(i, end - i));
        i = end;
        if (word == u"Lirn") continue;  // the program's name
        for (char16_t& c : word) c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c;
        if (std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords)) return true;
    }
    return false;
}

// Words that give a text away as written in another language than its own, as whole words
// in any case: a few of the commonest, which an untranslated sentence is all but sure to hold.
// Bokmål's, which Nynorsk writes ikkje, kva, kvar, eit, ein, noko, utan, berre, teikn, tal …
constexpr std::u16string_view kBokmalOnlyWords[] = {
    u"ikke", u"hva", u"hver", u"hvert", u"et", u"en", u"noe", u"uten", u"bare", u"tegn", u"tegnet", u"tall",
    u"tallet", u"flere", u"høyre", u"sted", u"kun", u"likningen", u"hverandre"};
// Norwegian of either written form, which an English text never has; nor æ, ø or å.
constexpr std::u16string_view kNorwegianWords[] = {
    u"og", u"ikke", u"ikkje", u"eller", u"skriv", u"tall", u"tal", u"likning", u"likningen", u"likninga",
    u"tegn", u"teikn", u"er", u"som", u"med", u"bare", u"berre"};

// The words of text in lower case, but those inside «…» or “…”, which quote the entry.
std::vector<std::u16string> WordsOutsideQuotes(std::u16string_view text) {
    const auto isLetter = [](char16_t c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
    };
    const auto lower = [](char16_t c) {
        return (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? static_cast<char16_t>(c + 32) : c;
    };
    std::vector<std::u16string> words;
    char16_t closing = 0;  // of the quote we are in
    std::u16string word;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char16_t c = i < text.size() ? text[i] : u' ';
        if (closing == 0 && isLetter(c)) {
            word.push_back(lower(c));
            continue;
        }
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
        if (closing == 0 && (c == u'«' || c == u'“')) closing = c == u'«' ? u'»' : u'”';
        else if (c == closing) closing = 0;
    }
    return words;
}

// The words of text that are not of the language: none of the entry's own, which a hint
// may show unquoted, counts.
std::vector<std::u16string> ForeignWords(std::u16string_view text, std::u16string_view entry, Language language) {
    const std::vector<std::u16string> entryWords = WordsOutsideQuotes(entry);
    std::vector<std::u16string> foreign;
    for (const std::u16string& word : WordsOutsideQuotes(text)) {
        if (std::find(entryWords.begin(), entryWords.end(), word) != entryWords.end()) continue;
        const auto among = [&](const auto& list) { return std::find(std::begin(list), std::end(list), word) != std::end(list); };
        const bool wrong = language == Language::Nn ? among(kBokmalOnlyWords)
                                                    : among(kNorwegianWords) || word.find_first_of(u"æøå") != std::u16string::npos;
        if (wrong) foreign.push_back(word);
    }
    return foreign;
}

// A slip whose mends do what they may not, and the line that shows how.
struct Fault {
    std::u16string entry;
    std::string line;
};

// What the help gives on the whole table, and each miss in a line.
struct Figures {
    int rewrites = 0, reached = 0;
    int failing = 0, concrete = 0;
    std::vector<Fault> rightWithOtherMeaning;
    std::vector<Fault> safeChangingMeaning;  // one a slip, at its first such step
    std::vector<Fault> safeWhereAsked;
    std::vector<std::string> unexplained;
    std::map<std::string, std::vector<std::string>> missesByKind;  // a rewrite not reached
    std::vector<std::string> generalHints;
};

void Measure(const Slip& slip, const Chain& chain, Figures& f) {
    const std::string row = Utf8(slip.entry) + "   " + ChainText(chain) + "   teacher: " + Utf8(slip.teacher);
    if (chain.EndsRight() && !MeaningKept(slip.entry, chain.End())) f.rightWithOtherMeaning.push_back({slip.entry, row});
    bool safeChanged = false, safeAsked = false, mendSeen = false;
    for (std::size_t i = 0; i < chain.findings.size(); ++i) {
        const Finding& finding = chain.findings[i];
        if (finding.rule.empty()) continue;
        ++f.failing;
        if (ShowsEntry(chain.entries[i], finding)) {
            ++f.concrete;
        } else {
            f.generalHints.push_back(Utf8(chain.entries[i]) + "   " + std::string(finding.rule) + ": " + Utf8(finding.hint));
        }
        if (finding.explanation.empty() || HasRuleBookWord(finding.explanation))
            f.unexplained.push_back(Utf8(chain.entries[i]) + "   " + std::string(finding.rule) + ": " +
                                    Utf8(finding.explanation));
        if (!finding.mend) continue;
        // Where a teacher would ask, the first rewrite is the guess: it must say to look. What
        // follows an unsure step mends what that step chose, and may be sure of it.
        const bool first = !mendSeen;
        mendSeen = true;
        if (finding.mend->applicability != Applicability::Safe || i + 1 == chain.entries.size()) continue;
        safeAsked |= first && slip.teacher == kAsk;
        safeChanged |= !MeaningKept(chain.entries[i], chain.entries[i + 1]);
    }
    if (safeAsked) f.safeWhereAsked.push_back({slip.entry, row});
    if (safeChanged) f.safeChangingMeaning.push_back({slip.entry, row});
    if (!slip.HasRewrite()) return;
    ++f.rewrites;
    if (Reaches(chain, slip.teacher)) {
        ++f.reached;
    } else {
        f.missesByKind[slip.kind].push_back(row);
    }
}

Figures MeasureSlips(const std::vector<Slip>& slips) {
    Checker checker;
    Figures figures;
    for (const Slip& slip : slips) Measure(slip, FollowMends(checker, slip.entry), figures);
    return figures;
}

void Print(const char* what, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    std::cout << what << " (" << lines.size() << "):\n";
    for (const std::string& line : lines) std::cout << "  " << line << "\n";
}

// Prints the faults, and fails for each.
void ExpectNone(const char* what, const std::vector<Fault>& faults) {
    std::vector<std::string> lines;
    for (const Fault& fault : faults) {
        lines.push_back(fault.line);
        ADD_FAILURE() << what << ": " << fault.line;
    }
    Print(what, lines);
}

double Share(int part, int whole) { return whole == 0 ? 1.0 : static_cast<double>(part) / whole; }

class Slips : public testing::Test {
protected:
    static void SetUpTestSuite() {
        slips_ = new std::vector<Slip>(ReadSlips());
        figures_ = new Figures(MeasureSlips(*slips_));
    }
    static void TearDownTestSuite() {
        delete figures_;
        delete slips_;
    }
    static std::vector<Slip>* slips_;
    static Figures* figures_;
};

std::vector<Slip>* Slips::slips_ = nullptr;
Figures* Slips::figures_ = nullptr;

// The table itself: enough rows, each rewrite right and meaning what the entry means, each
// "=" row right as it stands.
TEST_F(Slips, TeachersRewritesAreRightAndMeanWhatTheEntryMeans) {
    EXPECT_GE(slips_->size(), 200u);
    Checker checker;
    for (const Slip& slip : *slips_) {
        EXPECT_FALSE(slip.kind.empty()) << Utf8(slip.entry);
        if (slip.teacher == kAsk) continue;
        const std::u16string_view right = slip.teacher == kRight ? std::u16string_view(slip.entry) : slip.teacher;
        EXPECT_EQ(Utf8(checker.Check(right).message), Utf8(VerdictText)) << slip.kind << ": " << Utf8(right);
        EXPECT_TRUE(MeaningKept(slip.entry, slip.teacher)) << slip.kind << ": " << Utf8(slip.entry) << " is not "
                                                           << Utf8(slip.teacher);
    }
}

TEST_F(Slips, MendsEndRightOnlyWithTheEntrysMeaning) {
    ExpectNone("Ends right with another meaning", figures_->rightWithOtherMeaning);
}

// A safe mend may be made at one key: it keeps the meaning, and where a teacher would ask there is none.
TEST_F(Slips, SafeMendsKeepTheMeaningAndAreNotOfferedWhereATeacherWouldAsk) {
    ExpectNone("A safe mend changes the meaning", figures_->safeChangingMeaning);
    ExpectNone("A safe mend where a teacher would ask", figures_->safeWhereAsked);
}

TEST_F(Slips, EveryMessageIsExplainedInEverydayWords) {
    Print("No explanation, or one in the rule book's words", figures_->unexplained);
    EXPECT_TRUE(figures_->unexplained.empty());
}

TEST_F(Slips, MendsEndWhereATeacherWould) {
    for (const auto& [kind, misses] : figures_->missesByKind) Print(("Not reached, " + kind).c_str(), misses);
    const double share = Share(figures_->reached, figures_->rewrites);
    std::cout << "Reached " << figures_->reached << " of " << figures_->rewrites << " rewrites: " << share << "\n";
    RecordProperty("reached", std::to_string(share));
    EXPECT_GE(share, kReached);
}

TEST_F(Slips, HintsShowTheEntrysOwnCharacters) {
    Print("A hint that shows nothing of its entry", figures_->generalHints);
    const double share = Share(figures_->concrete, figures_->failing);
    std::cout << "Concrete " << figures_->concrete << " of " << figures_->failing << " hints: " << share << "\n";
    RecordProperty("concrete", std::to_string(share));
    EXPECT_GE(share, kConcrete);
}

// Each slip, and each entry its mends lead to, in Nynorsk and English: what the check finds is
// the same as in Bokmål, its messages fixed in every language, and what Lirn adds to them, the
// hint, the explanation and the notes, is in the language.
TEST_F(Slips, FindTheSameInEveryLanguageAndSayItInIt) {
    Checker nb;
    Checker other;
    std::vector<std::string> foreign;
    int texts = 0;
    for (const Slip& slip : *slips_) {
        const Chain chain = FollowMends(nb, slip.entry);
        for (std::size_t i = 0; i < chain.entries.size(); ++i) {
            const std::u16string& entry = chain.entries[i];
            const Finding& said = chain.findings[i];
            for (const Language language : {Language::Nn, Language::En}) {
                other.SetLanguage(language);
                const Finding finding = other.Check(entry);
                const std::string where = std::string(TagOf(language)) + ": " + Utf8(entry);
                EXPECT_EQ(finding.rule, said.rule) << where;
                EXPECT_EQ(Utf8(finding.message), Utf8(said.message)) << where;
                EXPECT_TRUE(finding.marks == said.marks) << where;
                EXPECT_EQ(Utf8(finding.example.failing), Utf8(said.example.failing)) << where;
                EXPECT_EQ(Utf8(finding.example.passing), Utf8(said.example.passing)) << where;
                ASSERT_EQ(finding.mend.has_value(), said.mend.has_value()) << where;
                if (finding.mend) {
                    EXPECT_EQ(Utf8(finding.mend->entry), Utf8(said.mend->entry)) << where;
                    EXPECT_TRUE(finding.mend->changed == said.mend->changed) << where;
                    EXPECT_TRUE(finding.mend->outcome == said.mend->outcome) << where;
                    EXPECT_EQ(finding.mend->applicability, said.mend->applicability) << where;
                }
                ASSERT_EQ(finding.notes.size(), said.notes.size()) << where;
                std::vector<std::u16string_view> added(finding.notes.begin(), finding.notes.end());
                added.push_back(finding.hint);
                added.push_back(finding.explanation);
                for (const std::u16string_view text : added) {
                    ++texts;
                    std::string words;
                    for (const std::u16string& word : ForeignWords(text, entry, language)) words += " " + Utf8(word);
                    if (!words.empty()) foreign.push_back(where + "   " + Utf8(text) + "   (" + words.substr(1) + ")");
                }
            }
        }
    }
    Print("Words of another language", foreign);
    std::cout << "Read " << texts << " texts in Nynorsk and English\n";
    EXPECT_TRUE(foreign.empty());
}

// Every hint and explanation of the catalogue, those no slip reaches too, as the slips' are.
TEST(SlipMeasures, TheCatalogueIsInEachLanguage) {
    for (const Language language : {Language::Nn, Language::En}) {
        for (const RuleInfo& rule : RuleCatalogue(language)) {
            for (const auto& texts : {rule.hints, rule.explanations}) {
                for (const std::u16string_view text : texts) {
                    EXPECT_TRUE(ForeignWords(text, u"", language).empty()) << TagOf(language) << " " << rule.id << ": " << Utf8(text);
                }
            }
        }
    }
}

// The measures on a small table whose outcome is known, so that a fault in them shows here.
TEST(SlipMeasures, CountReachedHintsAndMeaning) {
    EXPECT_FALSE(HasRuleBookWord(u"I Lirn viser parenteser alltid hva som regnes først."));
    EXPECT_TRUE(HasRuleBookWord(u"Lirnet skal ha ett likhetstegn."));
    EXPECT_TRUE(HasRuleBookWord(u"i det samme laget"));
    EXPECT_FALSE(HasRuleBookWord(u"Den ukjente skrives som liten x, ikke som lage."));

    Finding finding;
    finding.rule = "R4";
    finding.marks = {{4, 4}};
    finding.hint = u"Skriv 2.5 for 2,5.";
    EXPECT_TRUE(ShowsEntry(u"x=2,5", finding));
    finding.hint = u"Skriv 2.5 i stedet.";  // the entry's "2" beside the mark, but one character alone
    EXPECT_FALSE(ShowsEntry(u"x=2,5", finding));
    finding.rule = "R1";
    finding.marks = {{3, 3}};
    finding.hint = u"Fjern ett «=».";
    EXPECT_FALSE(ShowsEntry(u"x==4", finding));
    finding.hint = u"Skriv x=4, med ett «=».";
    EXPECT_TRUE(ShowsEntry(u"x==4", finding));
    finding.hint = std::u16string(RuleCatalogue().front().hints.front());
    EXPECT_FALSE(ShowsEntry(u"x==4", finding));

    // The words of another language, but those quoted or of the entry.
    const struct {
        std::u16string_view text;
        std::u16string_view entry;
        Language language;
        std::vector<std::u16string> foreign;
    } worded[] = {
        {u"Skriv bare ett tall, ikkje to.", u"x=", Language::Nn, {u"bare", u"tall"}},
        {u"Skriv berre «en» som 1: ikkje En.", u"x=", Language::Nn, {u"en"}},  // quoted once, not twice
        {u"Skriv talet med siffer: 1, ikkje en.", u"x=en", Language::Nn, {}},
        {u"Write the number in digits: 5, ikkje fem.", u"x=fem", Language::En, {u"ikkje"}},
        {u"Skriv brøken som deling.", u"x=½", Language::En, {u"skriv", u"brøken", u"som"}},
        {u"Lirn does not use units: write 5, not 5 øre.", u"x=5 øre", Language::En, {}},
        {u"Write only the equation, without “Svar:” in front: x=4.", u"Svar: x=4", Language::En, {}},
    };
    for (const auto& w : worded) EXPECT_EQ(ForeignWords(w.text, w.entry, w.language), w.foreign) << Utf8(w.text);

    Checker checker;
    Figures f;
    for (const Slip& slip : {Slip{"decimal-comma", u"x=2,5", u"x=2.5"}, Slip{"implicit-times", u"3x=12", u"3·x=12"},
                             Slip{"equals-steps", u"x+1=3=4", u"?"}, Slip{"right", u"x=4", u"="}})
        Measure(slip, FollowMends(checker, slip.entry), f);
    EXPECT_EQ(f.rewrites, 2);
    EXPECT_EQ(f.reached, 2);  // 3x=12 is right as it stands, with 3·x's meaning
    EXPECT_TRUE(f.rightWithOtherMeaning.empty());
    EXPECT_TRUE(f.safeChangingMeaning.empty());
    EXPECT_EQ(f.safeWhereAsked.size(), 0u);

    // A chain made by hand: a safe mend that reads x.2 as x·0.2, where a teacher asks; and its end.
    Chain chain;
    chain.entries = {u"x.2=6", u"x·0.2=6"};
    chain.findings.resize(2);
    chain.findings[0].rule = "R8";
    chain.findings[0].mend.emplace();
    Figures g;
    Measure(Slip{"point-times", u"x.2=6", u"?"}, chain, g);
    ASSERT_EQ(g.safeChangingMeaning.size(), 1u);
    EXPECT_EQ(g.safeChangingMeaning.front().line, "x.2=6   x.2=6 -> x·0.2=6  (right)   teacher: ?");
    EXPECT_EQ(g.safeWhereAsked.size(), 1u);
    EXPECT_EQ(g.rightWithOtherMeaning.size(), 1u);
    EXPECT_EQ(g.rewrites, 0);
    chain.findings[0].mend->applicability = Applicability::Unsure;
    Figures h;
    Measure(Slip{"point-times", u"x.2=6", u"x·2=6"}, chain, h);
    EXPECT_TRUE(h.safeChangingMeaning.empty());
    EXPECT_EQ(h.rightWithOtherMeaning.size(), 1u);
    EXPECT_EQ(h.rewrites, 1);
    EXPECT_EQ(h.reached, 0);
    EXPECT_EQ(h.unexplained.size(), 1u);  // R8 with no explanation
}

}  // namespace
}  // namespace lirn
