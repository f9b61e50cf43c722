// Notes where an entry may not say what was meant: "/" and "\" are powers in Lirn, on the
// verdict as on any finding, with the entry's own operands where they can be shown.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "lirn/check_run.h"
#include "text_printing.h"

namespace lirn {
namespace {

struct NoteCase {
    std::u16string entry;
    std::vector<std::u16string> notes;
};

void PrintTo(const NoteCase& c, std::ostream* os) { *os << '"' << test::Printable(c.entry) << '"'; }

class Notes : public ::testing::TestWithParam<NoteCase> {};

TEST_P(Notes, SayWhatSlashAndBackslashMean) {
    const Finding finding = Check(GetParam().entry);
    EXPECT_EQ(finding.notes, GetParam().notes);
}

const std::u16string kPower4 = u"I Lirn betyr / opphøying, ikke deling: x/4 er x⁴ (x opphøyd i 4). Mente du deling, skriv x:4.";

INSTANTIATE_TEST_SUITE_P(
    Cases, Notes,
    ::testing::Values(
        NoteCase{u"x/4=3", {kPower4}},
        NoteCase{u"x / 4 = 3", {kPower4}},  // blanks do not hide it
        NoteCase{u"x·2:4=3", {}},
        NoteCase{u"2·x=6", {}},
        NoteCase{u"(x+1)/2=9", {u"I Lirn betyr / opphøying, ikke deling: (x+1)/2 er (x+1) opphøyd i 2. Mente du "
                                u"deling, skriv (x+1):2."}},
        NoteCase{u"x/-2=4", {u"I Lirn betyr / opphøying, ikke deling: x/-2 er x opphøyd i -2. Mente du deling, skriv "
                             u"x:-2."}},
        NoteCase{u"x\\3=2", {u"I Lirn betyr \\ omvendt opphøying, ikke deling: x\\3 er tallet som opphøyd i 3 gir x. "
                             u"Mente du deling, skriv x:3."}},
        // Only the first of each; a failing finding has them too.
        NoteCase{u"x/4+2/3=3", {kPower4}},
        NoteCase{u"x\\2=x/4", {u"I Lirn betyr \\ omvendt opphøying, ikke deling: x\\2 er tallet som opphøyd i 2 gir x. "
                               u"Mente du deling, skriv x:2.",
                               kPower4}},
        // Where no operand can be shown, a plain example stands in.
        NoteCase{u"/4=x", {kPower4}}));

// The same notes in the other languages, with the entry's operands as in Bokmål.
TEST(Notes, AreInTheCheckersLanguage) {
    const struct {
        Language language;
        std::u16string_view entry;
        std::u16string_view note;
    } cases[] = {
        {Language::Nn, u"x/4=3", u"I Lirn tyder / opphøging, ikkje deling: x/4 er x⁴ (x opphøgd i 4). Meinte du deling, skriv x:4."},
        {Language::Nn, u"(x+1)/2=9",
         u"I Lirn tyder / opphøging, ikkje deling: (x+1)/2 er (x+1) opphøgd i 2. Meinte du deling, skriv (x+1):2."},
        {Language::Nn, u"x\\3=2",
         u"I Lirn tyder \\ omvend opphøging, ikkje deling: x\\3 er talet som opphøgd i 3 gir x. Meinte du deling, skriv x:3."},
        {Language::En, u"x/4=3",
         u"In Lirn, / means a power, not division: x/4 is x⁴ (x to the power 4). If you meant division, write x:4."},
        {Language::En, u"x/-2=4",
         u"In Lirn, / means a power, not division: x/-2 is x to the power -2. If you meant division, write x:-2."},
        {Language::En, u"x\\3=2",
         u"In Lirn, \\ means an inverse power, a root, not division: x\\3 is the number that gives x when raised to the "
         u"power 3. If you meant division, write x:3."},
        {Language::En, u"/4=x",
         u"In Lirn, / means a power, not division: x/4 is x⁴ (x to the power 4). If you meant division, write x:4."},
    };
    for (const auto& c : cases) {
        const Finding finding = Check(c.entry, c.language);
        ASSERT_EQ(finding.notes.size(), 1u) << test::Utf8(c.entry);
        EXPECT_EQ(test::Utf8(finding.notes.front()), test::Utf8(c.note)) << TagOf(c.language);
    }
}

TEST(Notes, AreTheSameForAReusedFinding) {
    Checker checker;
    Finding finding;
    checker.Check(u"x/4=3", finding);
    checker.Check(u"x=3", finding);
    EXPECT_TRUE(finding.notes.empty());
}

}  // namespace
}  // namespace lirn
