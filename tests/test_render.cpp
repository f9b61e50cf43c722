// The renderings of a finding that the front ends share: marks in characters and the
// places in words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lirn/check_run.h"
#include "render.h"
#include "text_printing.h"

namespace lirn {
namespace {

using test::Utf8;

std::string Show(const std::vector<Mark>& marks) {
    std::string out;
    for (const Mark& m : marks) out += "[" + std::to_string(m.first) + "," + std::to_string(m.last) + "]";
    return out;
}

// Through the checker: the marks it gives, counted again in characters.
struct CharacterCase {
    std::u16string entry;
    std::string codePoints;  // as Show writes them
    std::u16string places;
};

void PrintTo(const CharacterCase& c, std::ostream* os) { *os << '"' << Utf8(c.entry) << "\" -> " << c.codePoints; }

class InCharacters : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(InCharacters, CountASurrogatePairAsOne) {
    const CharacterCase& c = GetParam();
    const Finding finding = Check(c.entry);
    EXPECT_EQ(Show(CodePointMarks(c.entry, finding.marks)), c.codePoints);
    EXPECT_EQ(Utf8(PlacesText(c.entry, finding.marks)), Utf8(c.places));
}

INSTANTIATE_TEST_SUITE_P(
    Marks, InCharacters,
    ::testing::ValuesIn(std::vector<CharacterCase>{
        {u"x=(5)", "[3,5]", u"Tegn 3–5."},
        {u"x=2a", "[4,4]", u"Tegn 4."},
        {u"2·((x+1))=5", "[3,4][8,9]", u"Tegn 3–4 og 8–9."},
        {u"x=2a+3b+4c", "[4,4][7,7][10,10]", u"Tegn 4, 7 og 10."},
        {u" x = ( 5 ) ", "[6,10]", u"Tegn 6–10."},  // blanks count
        {u"x\U0001F600=2a", "[2,2][5,5]", u"Tegn 2 og 5."},
        {u"x=2\U0001F600,5", "[4,4][5,5]", u"Tegn 4 og 5."},
        {u"x=\U0001F6002\U0001F600", "[3,3][5,5]", u"Tegn 3 og 5."},
        // A lone surrogate of either half is a character of its own.
        {u"x=2\xDC00\U0001F600\xD800", "[4,4][5,5][6,6]", u"Tegn 4, 5 og 6."},
        {u"x=2\xD800\xD800\xDC00" u"a", "[4,4][5,5][6,6]", u"Tegn 4, 5 og 6."},
        {u"x=2", "", u""},
        {u"x=y", "", u""},  // a rule about the whole entry marks nothing
    }));

// Without the checker: the stretches no rule marks today, over pairs and past the tenth character.
TEST(InCharacters, StretchesOverPairs) {
    const std::u16string entry = u"\U0001F600\U0001F600=123456789012";
    const std::vector<Mark> marks{{1, 4}, {6, 6}, {14, 16}};
    EXPECT_EQ(Show(CodePointMarks(entry, marks)), "[1,2][4,4][12,14]");
    EXPECT_EQ(Utf8(PlacesText(entry, marks)), Utf8(u"Tegn 1–2, 4 og 12–14."));
}

}  // namespace
}  // namespace lirn
