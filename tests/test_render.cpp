// The renderings of a finding that the front ends share: marks in characters, the
// places in words, and the carets --explain draws under an entry on a terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "lirn/caret_lines.h"
#include "lirn/check_run.h"
#include "lirn/render.h"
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

void PrintTo(const CharacterCase& c, std::ostream* os) { *os << '"' << test::Printable(c.entry) << "\" -> " << c.codePoints; }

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
        {u"x=2\U0001F600,5", "[4,5]", u"Tegn 4–5."},  // touching marks join
        {u"x=\U0001F6002\U0001F600", "[3,3][5,5]", u"Tegn 3 og 5."},
        // A lone surrogate of either half is a character of its own.
        {u"x=2\xDC00\U0001F600\xD800", "[4,6]", u"Tegn 4–6."},
        {u"x=2\xD800\xD800\xDC00" u"a", "[4,6]", u"Tegn 4–6."},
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

// The sentence in the other languages: English counts one character or several.
TEST(InCharacters, PlacesInEachLanguage) {
    const struct {
        std::vector<Mark> marks;
        std::u16string_view nn;
        std::u16string_view en;
    } cases[] = {
        {{{4, 4}}, u"Teikn 4.", u"Character 4."},
        {{{3, 5}}, u"Teikn 3–5.", u"Characters 3–5."},
        {{{3, 4}, {8, 9}}, u"Teikn 3–4 og 8–9.", u"Characters 3–4 and 8–9."},
        {{{4, 4}, {7, 7}, {10, 10}}, u"Teikn 4, 7 og 10.", u"Characters 4, 7 and 10."},
    };
    const std::u16string entry = u"2·((x+1))=5";
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(PlacesText(entry, c.marks, Language::Nn)), Utf8(c.nn));
        EXPECT_EQ(Utf8(PlacesText(entry, c.marks, Language::En)), Utf8(c.en));
    }
    EXPECT_EQ(Utf8(PlacesText(entry, {}, Language::En)), "");
}

struct CaretCase {
    std::u16string entry;
    std::vector<Mark> marks;  // in UTF-16 units, as the checker gives them
    std::string shown;        // the entry line
    std::string carets;
};

void PrintTo(const CaretCase& c, std::ostream* os) { *os << '"' << test::Printable(c.entry) << "\" " << Show(c.marks); }

class Carets : public ::testing::TestWithParam<CaretCase> {};

TEST_P(Carets, StandUnderTheMarkedCharacters) {
    const CaretCase& c = GetParam();
    const CaretLines lines = DrawCarets(c.entry, c.marks);
    EXPECT_EQ(lines.shown, c.shown);
    EXPECT_EQ(lines.carets, c.carets);
}

const std::vector<CaretCase> kCaretCases{
        {u"x=(5)", {{3, 5}}, "x=(5)", "  ^~~"},
        {u"2·((x+1))=5", {{3, 4}, {8, 9}}, "2·((x+1))=5", "  ^~   ^~"},
        {u"x=y", {}, "x=y", ""},
        // A tab reaches the next multiple of 8 on both lines; one caret, or "~" to its end.
        {u"x=\t2,5", {{3, 3}, {5, 5}}, "x=      2,5", "  ^      ^"},
        {u"x=\t2", {{3, 4}}, "x=      2", "  ^~~~~~~"},
        {u"1234567\t\tx", {{8, 8}, {10, 10}}, "1234567         x", "       ^        ^"},
        // Wide and full-width characters take two columns: "^" under the first of them.
        {u"x=\uFF12,5", {{3, 3}, {4, 4}}, "x=２,5", "  ^ ^"},
        {u"x=\uFF12,5", {{3, 5}}, "x=２,5", "  ^~~~"},
        {u"x=2\U0001F600,5", {{4, 5}, {6, 6}}, "x=2😀,5", "   ^ ^"},
        {u"\u4E00=x", {{2, 2}}, "一=x", "  ^"},
        // A zero-width character is drawn on the one it sits on; a column taken
        // by an earlier mark moves it to the next.
        {u"x=2\u0301,5", {{4, 4}, {5, 5}}, "x=2\u0301,5", "  ^^"},
        {u"x=2a\u0301", {{4, 4}, {5, 5}}, "x=2a\u0301", "   ^^"},
        {u"x=\uFF12\u0301", {{3, 3}, {4, 4}}, "x=\uFF12\u0301", "  ^^"},
        {u"x=\uFF12\u0301", {{3, 4}}, "x=\uFF12\u0301", "  ^~"},
        {u"\u0301x=2", {{1, 1}}, "\u0301x=2", "^"},
        {u"x=\t\u200B2", {{4, 4}}, "x=      \u200B2", "  ^"},
        // Control characters as their pictures, so nothing moves the cursor.
        {u"x=\x01" u"2\x1B\x7F", {{3, 3}, {5, 5}, {6, 6}}, "x=␁2␛␡", "  ^ ^^"},
        {u"x=1\r", {{4, 4}}, "x=1␍", "   ^"},
        {u"x=\x85" u"2", {{3, 3}}, "x=\uFFFD2", "  ^"},
        {u"x=\xD800" u"2\xDC00", {{3, 3}, {5, 5}}, "x=\uFFFD2\uFFFD", "  ^ ^"},
};
INSTANTIATE_TEST_SUITE_P(Columns, Carets, ::testing::ValuesIn(kCaretCases));

TEST(Carets, StyleWrapsEachMark) {
    const std::vector<Mark> marks{{3, 4}, {8, 9}};
    EXPECT_EQ(DrawCarets(u"2·((x+1))=5", marks, {"<", ">"}).carets, "  <^~>   <^~>");
}

// A long entry's lines, drawn a block at a time as --explain writes them, join to the
// lines drawn whole, and no block holds much more than 64 KiB: the cases above over and
// over, marks and all, so that blocks end inside tabs, wide characters, pairs and marks.
TEST(Carets, DrawnABlockAtATimeAsWhole) {
    std::u16string entry;
    std::vector<Mark> marks;
    while (entry.size() < 300'000) {
        for (const CaretCase& c : kCaretCases) {
            const auto at = static_cast<std::uint32_t>(entry.size());
            for (const Mark& m : c.marks) marks.push_back({at + m.first, at + m.last});
            entry += c.entry;
        }
    }
    const CaretStyle style{"<", ">"};
    const CaretLines whole = DrawCarets(entry, marks, style);
    std::string joined;
    std::size_t blocks = 0;
    std::size_t largest = 0;
    const Spill spill = [&](std::string& out) {
        ++blocks;
        largest = std::max(largest, out.size());
        joined += out;
        out.clear();
    };
    std::string out = "shown: ";
    DrawShownLine(entry, out, spill);
    EXPECT_EQ(joined + out, "shown: " + whole.shown);
    EXPECT_GT(blocks, 3U);
    joined.clear();
    out = "carets: ";
    DrawCaretLine(entry, marks, style, out, spill);
    EXPECT_EQ(joined + out, "carets: " + whole.carets);
    EXPECT_GT(blocks, 6U);
    EXPECT_LE(largest, std::size_t{(1 << 16) + 64});
}

TEST(Carets, NoCaretLineWithoutMarks) {
    std::string out;
    DrawCaretLine(u"x=\t2,5", {}, {}, out, [](std::string&) { FAIL() << "nothing to spill"; });
    EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace lirn
