// Notes where an entry may not say what was meant: "/" and "\" are powers in Lirn, on the
// verdict as on any finding, with the entry's own operands where they can be shown.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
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

TEST(Notes, AreTheSameForAReusedFinding) {
    Checker checker;
    Finding finding;
    checker.Check(u"x/4=3", finding);
    checker.Check(u"x=3", finding);
    EXPECT_TRUE(finding.notes.empty());
}

}  // namespace
}  // namespace lirn
