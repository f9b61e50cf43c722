// The language Lirn speaks: read from a tag or the locale's variables, and given to the
// checker, whose hints, explanations and notes follow it while its messages stay the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "lirn/check_run.h"
#include "lirn/finding.h"
#include "lirn/language.h"
#include "text_printing.h"

namespace lirn {

// Where ADL finds it, for gtest's messages.
std::ostream& operator<<(std::ostream& os, Language language) { return os << TagOf(language); }

namespace {

using test::Utf8;

// TagOf gives each language its short tag, and the loop checks the round trip: for every member of
// kLanguages, LanguageOfTag reads back the tag TagOf writes.
TEST(Language, TagOfEachLanguage) {
    EXPECT_EQ(TagOf(Language::Nb), "nb");
    EXPECT_EQ(TagOf(Language::Nn), "nn");
    EXPECT_EQ(TagOf(Language::En), "en");
    for (const Language language : kLanguages) EXPECT_EQ(LanguageOfTag(TagOf(language)), language);
}

// The cases show what the parser accepts. Case does not matter ("NN_no"), and a region, encoding
// or modifier after the language part is passed over. "no" and "nynorsk" count, while an unknown,
// empty, C or POSIX tag gives nullopt. "nnn" shows the whole language part must match, not just
// its start.
TEST(Language, OfTagOrLocale) {
    const struct {
        std::string_view tag;
        std::optional<Language> language;
    } cases[] = {
        {"nn", Language::Nn},
        {"nn-NO", Language::Nn},
        {"nn_NO.UTF-8@euro", Language::Nn},
        {"NN_no", Language::Nn},
        {"nynorsk", Language::Nn},
        {"nb", Language::Nb},
        {"nb_NO.UTF-8", Language::Nb},
        {"NO", Language::Nb},
        {"no_NO", Language::Nb},
        {"en", Language::En},
        {"en-GB", Language::En},
        {"en_US.UTF-8", Language::En},
        {"de", std::nullopt},
        {"de_DE.UTF-8", std::nullopt},
        {"C", std::nullopt},
        {"C.UTF-8", std::nullopt},
        {"POSIX", std::nullopt},
        {"", std::nullopt},
        {"nnn", std::nullopt},  // a language of its own, not nn
    };
    // The quotes around the tag in the failure message make an empty tag visible.
    for (const auto& c : cases) EXPECT_EQ(LanguageOfTag(c.tag), c.language) << '"' << c.tag << '"';
}

// The cases show the order ChooseLanguage reads the variables in. LANGUAGE comes first, as a
// colon-separated list whose first known tag wins; empty and unknown tags are skipped. Then comes
// the first non-empty of LC_ALL, LC_MESSAGES and LANG. If that one is unknown or C, the result is
// Bokmål, and the later variables are not read.
TEST(Language, ChosenFromTheLocaleVariables) {
    const struct {
        // The aggregate fills the four fields in this order, so each case lists its values the
        // same way.
        LocaleVariables variables;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
        Language language;
        std::string_view why;
    } cases[] = {
        {{"", "", "", ""}, Language::Nb, "none set"},
        {{"", "", "", "nn_NO.UTF-8"}, Language::Nn, "LANG alone"},
        {{"", "", "", "en_GB.UTF-8"}, Language::En, "LANG alone"},
        {{"", "", "", "C"}, Language::Nb, "C speaks no language Lirn has"},
        {{"", "", "", "POSIX"}, Language::Nb, "nor does POSIX"},
        {{"de:nn", "", "", ""}, Language::Nn, "LANGUAGE's first known tag"},
        {{"en:nn", "", "", ""}, Language::En, "LANGUAGE in its order"},
        {{"de:fr", "", "", "nn_NO.UTF-8"}, Language::Nn, "LANGUAGE with none known leaves it to the others"},
        {{":nn", "", "", ""}, Language::Nn, "an empty tag in LANGUAGE is passed over"},
        {{"nn", "en_US.UTF-8", "", ""}, Language::Nn, "LANGUAGE beats LC_ALL"},
        {{"nn", "C", "", ""}, Language::Nn, "LANGUAGE counts where the locale is C"},
        {{"", "en_GB.UTF-8", "", "nn_NO.UTF-8"}, Language::En, "LC_ALL beats LANG"},
        {{"", "", "nn_NO.UTF-8", "en_GB.UTF-8"}, Language::Nn, "LC_MESSAGES beats LANG"},
        {{"", "en_GB.UTF-8", "nn_NO.UTF-8", ""}, Language::En, "LC_ALL beats LC_MESSAGES"},
        {{"", "de_DE.UTF-8", "", "nn_NO.UTF-8"}, Language::Nb, "an unknown LC_ALL is Bokmål, whatever LANG says"},
        {{"", "C", "", "nn_NO.UTF-8"}, Language::Nb, "so is LC_ALL=C"},
    };
    for (const auto& c : cases) {
        const LocaleVariables& v = c.variables;
        // All four variables are printed so a failing case shows its whole input beside its
        // reason.
        EXPECT_EQ(ChooseLanguage(v), c.language) << c.why << ": LANGUAGE=" << v.language << " LC_ALL=" << v.lcAll
                                                 << " LC_MESSAGES=" << v.lcMessages << " LANG=" << v.lang;
    }
}

// What a Checker says of x=2,5 and x/4=2,5 in each language: the same message, its own hint,
// explanation and note.
struct Said {
    Language language;
    std::u16string_view hint;         // of x=2,5
    std::u16string_view explanation;  // of x=2,5
    std::u16string_view note;         // of x/4=2,5
};
// Each row holds the texts a Checker gives in one language. The test below walks these rows in
// order, so the Checker is switched from Nb to Nn to En.
constexpr Said kSaid[] = {
    {Language::Nb, u"I Lirn skrives desimaltegnet med punktum: 2.5, ikke 2,5.",
     u"Likningen har et tegn som ikke kan brukes i Lirn: bare x, sifrene 0–9, punktum og + - · : / \\ = ( ) er lov.",
     u"I Lirn betyr / opphøying, ikke deling: x/4 er x⁴ (x opphøyd i 4). Mente du deling, skriv x:4."},
    {Language::Nn, u"I Lirn skriv du desimalteiknet med punktum: 2.5, ikkje 2,5.",
     u"Likninga har eit teikn som ikkje kan brukast i Lirn: berre x, sifra 0–9, punktum og + - · : / \\ = ( ) er lov.",
     u"I Lirn tyder / opphøging, ikkje deling: x/4 er x⁴ (x opphøgd i 4). Meinte du deling, skriv x:4."},
    {Language::En, u"In Lirn, decimals are written with a point: 2.5, not 2,5.",
     u"The equation has a character that cannot be used in Lirn: only x, the digits 0–9, the point and + - · : / \\ = "
     u"( ) are allowed.",
     u"In Lirn, / means a power, not division: x/4 is x⁴ (x to the power 4). If you meant division, write x:4."},
};

// A new Checker speaks Bokmål. Both forms of Check are tried: the one that returns a Finding, and
// the one that fills the Finding it is given. The filled one, reused, still holds the previous
// language's texts when it is filled again, so the test shows those texts are replaced.
TEST(Language, ACheckerSpeaksItFromTheNextCheck) {
    Checker checker;
    EXPECT_EQ(checker.language(), Language::Nb);
    Finding reused;
    for (const Said& said : kSaid) {
        checker.SetLanguage(said.language);
        EXPECT_EQ(checker.language(), said.language);
        // The lambda runs the filling form of Check and yields a copy of reused, so both findings
        // go through the same checks.
        for (const Finding& finding : {checker.Check(u"x=2,5"), [&] {
                 checker.Check(u"x=2,5", reused);
                 return reused;
             }()}) {
            EXPECT_EQ(finding.rule, "R4") << said.language;
            // The message is the same Bokmål text whatever the language; only the hint and
            // explanation follow it.
            EXPECT_EQ(Utf8(finding.message), Utf8(u"Bruk kun tegnene; x0123456789.+-·:/\\=().")) << said.language;
            EXPECT_EQ(Utf8(finding.hint), Utf8(said.hint)) << said.language;
            EXPECT_EQ(Utf8(finding.explanation), Utf8(said.explanation)) << said.language;
        }
        const Finding noted = checker.Check(u"x/4=2,5");
        // The count is asserted first so that front() is never taken from an empty list of notes.
        ASSERT_EQ(noted.notes.size(), 1u) << said.language;
        EXPECT_EQ(Utf8(noted.notes.front()), Utf8(said.note)) << said.language;
        // Check with a language says the same as a Checker set to it.
        EXPECT_EQ(Utf8(Check(u"x=2,5", said.language).hint), Utf8(said.hint)) << said.language;
    }
}

// A correct entry gets the same verdict message in every language, with no rule, hint or
// explanation.
TEST(Language, TheVerdictIsTheSameInEvery) {
    for (const Language language : kLanguages) {
        const Finding finding = Check(u"2·(x+3)=10", language);
        EXPECT_EQ(Utf8(finding.message), "Lirnet er rett.") << language;
        EXPECT_TRUE(finding.rule.empty()) << language;
        EXPECT_TRUE(finding.hint.empty()) << language;
        EXPECT_TRUE(finding.explanation.empty()) << language;
    }
}

// The catalogue in each language: the same rules, messages and examples; hints and
// explanations of its own, one for each of Bokmål's.
TEST(Language, TheCatalogueKeepsItsMessagesInEvery) {
    // The Bokmål catalogue is the reference. Every language must have the same rules in the same
    // order, with equal messages, the same numbers of hints and explanations, and the same failing
    // entries.
    const auto nb = RuleCatalogue(Language::Nb);
    for (const Language language : kLanguages) {
        const auto rules = RuleCatalogue(language);
        // This is ASSERT rather than EXPECT, so nb[i] below is never indexed past its end.
        ASSERT_EQ(rules.size(), nb.size());
        for (std::size_t i = 0; i < rules.size(); ++i) {
            EXPECT_EQ(rules[i].id, nb[i].id);
            EXPECT_TRUE(std::equal(rules[i].messages.begin(), rules[i].messages.end(), nb[i].messages.begin(),
                                   nb[i].messages.end()))
                << rules[i].id << " " << language;
            EXPECT_EQ(rules[i].hints.size(), nb[i].hints.size()) << rules[i].id << " " << language;
            EXPECT_EQ(rules[i].explanations.size(), nb[i].explanations.size()) << rules[i].id << " " << language;
            EXPECT_EQ(rules[i].failing, nb[i].failing);
            // The data pointers are compared, so the examples must be the very same storage in
            // every language, not just equal copies.
            EXPECT_EQ(rules[i].examples.data(), nb[i].examples.data());
        }
    }
    // English R1 keeps its Norwegian message, while its hint and explanation are in English.
    const RuleInfo& r1 = RuleCatalogue(Language::En).front();
    EXPECT_EQ(Utf8(r1.messages.front()), "Lirnet skal ha ett likhetstegn.");
    EXPECT_EQ(Utf8(r1.hints.front()), Utf8(u"Write only one equals sign (“=”) on each line: one step of the working per line."));
    EXPECT_EQ(Utf8(r1.explanations.front()),
              Utf8(u"The equation must have exactly one equals sign “=”, with one side to its left and one to its right."));
    // Index 6 is the catalogue's seventh entry. Its second hint keeps the placeholders
    // {operation}, {mended} and {typed} unfilled in the catalogue text.
    const RuleInfo& r7 = RuleCatalogue(Language::Nn)[6];
    EXPECT_EQ(Utf8(r7.hints[1]), Utf8(u"Skriv «{operation}» berre éin gong: {mended}, ikkje {typed}."));
}

}  // namespace
}  // namespace lirn
