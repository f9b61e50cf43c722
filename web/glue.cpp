// The checker for the web page. Crossing between JavaScript and wasm costs more than a
// short check, so a check crosses twice: the entry in, and a view of numbers that say
// the rest, the places, the mended entry, the hint and the notes a unit each at their end.
// The fixed texts, every message, explanation and example, cross once, as a table;
// checker_api.js builds the finding.
#include <emscripten/bind.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lirn/check_run.h"
#include "lirn/finding.h"
#include "lirn/render.h"
#include "lirn/tally.h"

namespace {

using emscripten::val;

// One checker for the page's life, so its buffers are kept from check to check.
lirn::Checker& PageChecker() {
    static lirn::Checker checker;
    return checker;
}

// The fixed texts and their places in the table, found by where they are stored: a
// finding's texts are views into the rule table itself.
struct TextTable {
    std::vector<std::u16string_view> texts;
    std::unordered_map<const char16_t*, std::uint32_t> places;

    TextTable() {
        Add(lirn::VerdictText);
        for (const lirn::Language language : lirn::kLanguages) {
            for (const lirn::RuleInfo& rule : lirn::RuleCatalogue(language)) {
                for (const std::u16string_view text : rule.messages) Add(text);
                for (const std::u16string_view text : rule.explanations) Add(text);
            }
        }
        for (const lirn::RuleInfo& rule : lirn::RuleCatalogue()) {
            for (const lirn::Example& pair : rule.examples) {
                Add(pair.failing);
                Add(pair.passing);
            }
        }
    }
    std::uint32_t Add(std::u16string_view text) {
        const auto [it, added] = places.try_emplace(text.data(), static_cast<std::uint32_t>(texts.size()));
        if (added) texts.push_back(text);
        return it->second;
    }
};

TextTable& Texts() {
    static TextTable table;
    return table;
}

val TextList() {
    val list = val::array();
    for (const std::u16string_view text : Texts().texts) list.call<void>("push", std::u16string(text));
    return list;
}

std::vector<std::uint32_t>& Numbers() {
    static std::vector<std::uint32_t> numbers;  // its size is kept from check to check
    return numbers;
}

// "R17" as 17, "" as 0; read digit by digit, as this runs for every check.
std::uint32_t RuleNumber(std::string_view rule) {
    std::uint32_t number = 0;
    for (const char c : rule.substr(rule.empty() ? 0 : 1)) number = number * 10 + static_cast<std::uint32_t>(c - '0');
    return number;
}

// In UTF-16 units, which the page slices and draws with; lirn.check counts them in
// characters, as lirn-check does (web/common.js).
void PushMarks(std::vector<std::uint32_t>& out, const std::vector<lirn::Mark>& marks) {
    out.push_back(static_cast<std::uint32_t>(marks.size()));
    for (const lirn::Mark& mark : marks) {
        out.push_back(static_cast<std::uint32_t>(mark.first));
        out.push_back(static_cast<std::uint32_t>(mark.last));
    }
}

// Numbers: rule (0 for the verdict), message, explanation, the hint's length, failing,
// passing (texts by place; the explanation and the pair 0 for the verdict), the places'
// length, the notes (a count, then each one's length), the marks (a count, then first and
// last of each, 1-based and inclusive in UTF-16 units), and 1 with a mend: the mended
// entry's length, what it put in as marks, 1 where it is unsure of what was meant, else 0,
// its outcome's rule, message and marks; else 0. Then the places ("Tegn 3–5.", empty
// without marks), the mended entry, the hint and the notes, made for this entry, a UTF-16
// unit a number: a string handed back by embind goes through a TextDecoder, which makes a
// lone surrogate U+FFFD.
void Check(const std::u16string& entry) {
    static lirn::Finding finding;  // checked into check after check, its buffers kept
    PageChecker().Check(entry, finding);
    TextTable& texts = Texts();
    std::vector<std::uint32_t>& out = Numbers();
    out.clear();
    const std::u16string places = lirn::PlacesText(entry, finding.marks, PageChecker().language());
    out.push_back(RuleNumber(finding.rule));
    out.push_back(texts.Add(finding.message));
    const bool broke = !finding.rule.empty();
    out.push_back(broke ? texts.Add(finding.explanation) : 0);
    out.push_back(static_cast<std::uint32_t>(finding.hint.size()));
    out.push_back(broke ? texts.Add(finding.example.failing) : 0);
    out.push_back(broke ? texts.Add(finding.example.passing) : 0);
    out.push_back(static_cast<std::uint32_t>(places.size()));
    out.push_back(static_cast<std::uint32_t>(finding.notes.size()));
    for (const std::u16string& note : finding.notes) out.push_back(static_cast<std::uint32_t>(note.size()));
    PushMarks(out, finding.marks);
    out.push_back(finding.mend ? 1 : 0);
    if (finding.mend) {
        const lirn::Mend& mend = *finding.mend;
        out.push_back(static_cast<std::uint32_t>(mend.entry.size()));
        PushMarks(out, mend.changed);
        out.push_back(mend.applicability == lirn::Applicability::Unsure ? 1 : 0);
        out.push_back(RuleNumber(mend.outcome.rule));
        out.push_back(texts.Add(mend.outcome.message));
        PushMarks(out, mend.outcome.marks);
    }
    out.insert(out.end(), places.begin(), places.end());
    if (finding.mend) out.insert(out.end(), finding.mend->entry.begin(), finding.mend->entry.end());
    out.insert(out.end(), finding.hint.begin(), finding.hint.end());
    for (const std::u16string& note : finding.notes) out.insert(out.end(), note.begin(), note.end());
}

// A view into the wasm memory, good until the next allocation: read at once.
val LastNumbers() { return val(emscripten::typed_memory_view(Numbers().size(), Numbers().data())); }

// The class overview's tally of a whole class, in one crossing each way: a string in, and
// numbers out in the view LastNumbers gives, as a check's are, since a string handed back
// goes through a TextDecoder, which makes a number that is half a surrogate U+FFFD. In:
// for each entry its length in units and its line number, a number being two units, low
// first, then the entry. Out, a text as its length and then its units: entries, right,
// the shares of right, wrong and not answered, the lines not answered, then the rules
// broken; each list a count first, a rule its number, count, share and messages, a message
// its text and its lines.
// checker_api.js makes of it what lirn-check --summary --format=json writes.
void TallyEntries(const std::u16string& in) {
    lirn::Tally tally;
    const auto read = [&](std::size_t at) { return in[at] | (static_cast<std::uint32_t>(in[at + 1]) << 16); };
    for (std::size_t at = 0; at + 4 <= in.size();) {
        const std::uint32_t length = read(at);
        tally.Add(PageChecker(), std::u16string_view(in).substr(at + 4, length), read(at + 2));
        at += 4 + length;
    }
    std::vector<std::uint32_t>& numbers = Numbers();
    numbers.clear();
    const auto number = [&](std::uint64_t n) { numbers.push_back(static_cast<std::uint32_t>(n)); };
    const auto text = [&](std::u16string_view words) {
        number(words.size());
        for (const char16_t unit : words) number(unit);
    };
    const auto share = [&](std::uint64_t count) {
        const std::string ascii = lirn::ShareText(count, tally.Entries());
        number(ascii.size());
        for (const char c : ascii) number(static_cast<unsigned char>(c));
    };
    const auto lines = [&](std::span<const std::uint64_t> list) {
        number(list.size());
        for (const std::uint64_t line : list) number(line);
    };
    number(tally.Entries());
    number(tally.Right());
    share(tally.Right());
    share(tally.Wrong());
    share(tally.Unanswered());
    lines(tally.UnansweredLines());
    const std::vector<lirn::Tally::RuleCount> rules = tally.Rules();
    number(rules.size());
    for (const lirn::Tally::RuleCount& rule : rules) {
        number(RuleNumber(rule.rule));
        number(rule.count);
        share(rule.count);
        number(rule.messages.size());
        for (const lirn::Tally::MessageCount& message : rule.messages) {
            text(message.message);
            lines(message.lines);
        }
    }
}

}  // namespace

// The language of the hints, explanations and notes from now on: "nb", "nn" or "en";
// Bokmål for any other.
void SetLanguage(const std::string& tag) { PageChecker().SetLanguage(lirn::LanguageOfTag(tag).value_or(lirn::Language::Nb)); }

EMSCRIPTEN_BINDINGS(lirn) {
    emscripten::function("setLanguage", &SetLanguage);
    emscripten::function("checkEntry", &Check);
    emscripten::function("lastNumbers", &LastNumbers);
    emscripten::function("texts", &TextList);
    emscripten::function("tallyEntries", &TallyEntries);
}
