/*
 * Pins the table BuildParenTable writes and the lower operations that read it: CellValue,
 * ReverseText and FindFirst. Each parenthesis gets a row, and all depth cells "#r,1¤d" are written
 * before all 1-based position cells "#r,2¤p", followed by a closing "#". A text without
 * parentheses gives an empty table.
 */
#include <gtest/gtest.h>

#include "paren_table.h"
#include "text_printing.h"

namespace lirn::reference {
namespace {

using test::Utf8;

constexpr TextView kParens = u"()";

// In the expected tables, a first opening parenthesis is at depth 1 and a first closing one at -1.
// Two openings in a row go up one, two closings in a row go down one, and any other pair keeps the
// depth, so ")a)(" gives -1, -2, -2.
TEST(BuildParenTable, WritesDepthsThenPositions) {
    const struct {
        std::u16string_view text, table;
    } cases[] = {
        {u"x+1=5", u""},
        {u"", u""},
        {u"(x)", u"#1,1¤1#2,1¤1#1,2¤1#2,2¤3#"},
        {u"2·(x-(3+1))=4", u"#1,1¤1#2,1¤2#3,1¤2#4,1¤1#1,2¤3#2,2¤6#3,2¤10#4,2¤11#"},
        {u"((1)+(2))", u"#1,1¤1#2,1¤2#3,1¤2#4,1¤2#5,1¤2#6,1¤1#1,2¤1#2,2¤2#3,2¤4#4,2¤6#5,2¤8#6,2¤9#"},
        // A leading closing parenthesis goes below 0, and an opening one after a closing one keeps the depth.
        {u")(", u"#1,1¤-1#2,1¤-1#1,2¤1#2,2¤2#"},
        {u")a)(", u"#1,1¤-1#2,1¤-2#3,1¤-2#1,2¤1#2,2¤3#3,2¤4#"},
        {u"((a)", u"#1,1¤1#2,1¤2#3,1¤2#1,2¤1#2,2¤2#3,2¤4#"},
        {u"(a))(b)", u"#1,1¤1#2,1¤1#3,1¤0#4,1¤0#5,1¤0#1,2¤1#2,2¤3#3,2¤4#4,2¤5#5,2¤7#"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(BuildParenTable(kParens, c.text)), Utf8(c.table)) << Utf8(c.text);
    }
}

TEST(BuildParenTable, NumbersRowsAndPositionsPastNine) {
    EXPECT_EQ(Utf8(BuildParenTable(kParens, u"(1)(2)(3)(4)(5)(6)")),
              Utf8(u"#1,1¤1#2,1¤1#3,1¤1#4,1¤1#5,1¤1#6,1¤1#7,1¤1#8,1¤1#9,1¤1#10,1¤1#11,1¤1#12,1¤1#"
                   u"1,2¤1#2,2¤3#3,2¤4#4,2¤6#5,2¤7#6,2¤9#7,2¤10#8,2¤12#9,2¤13#10,2¤15#11,2¤16#12,2¤18#"));
}

TEST(BuildParenTable, TakesItsParenthesesFromTheFirstArgument) {
    // The first character opens and the second closes, so here ( and ) are plain characters.
    EXPECT_EQ(Utf8(BuildParenTable(u"[]", u"[a](b)")), Utf8(u"#1,1¤1#2,1¤1#1,2¤1#2,2¤3#"));
    EXPECT_EQ(Utf8(BuildParenTable(u"(", u"(a)")), Utf8(u"#1,1¤1#1,2¤1#"));  // no closing character
    EXPECT_EQ(Utf8(BuildParenTable(u"", u"(a)")), "");
}

TEST(CellValue, ReadsOneCell) {
    const std::u16string table = BuildParenTable(kParens, u"2·(x-(3+1))=4");
    const struct {
        std::u16string_view key, value;
    } cases[] = {
        {u"[3,2]", u"10"}, {u"[2,1]", u"2"}, {u"[4,2]", u"11"}, {u"[1,1]", u"1"},
        {u"[5,1]", u""},  // no fifth row
        {u"[1,3]", u""},  // no third column
        {u"[]", u""},     {u"[", u""}, {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8(CellValue(table, c.key)), Utf8(c.value)) << Utf8(c.key);
}

// The key of row 1 must not be found inside the keys of rows 10 and 11.
TEST(CellValue, TellsRowOneFromRowsTenAndEleven) {
    const std::u16string table = BuildParenTable(kParens, u"(1)(2)(3)(4)(5)(6)");
    EXPECT_EQ(Utf8(CellValue(table, u"[1,2]")), "1");
    EXPECT_EQ(Utf8(CellValue(table, u"[10,2]")), "15");
    EXPECT_EQ(Utf8(CellValue(table, u"[11,2]")), "16");
    EXPECT_EQ(Utf8(CellValue(table, u"[13,2]")), "");
}

TEST(CellValue, GivesWhatPrecedesTheFirstMarkForAnAbsentCell) {
    EXPECT_EQ(Utf8(CellValue(u"", u"[1,1]")), "");
    // Row 2 is missing, and the text before the first mark, ab, comes back in its place.
    EXPECT_EQ(Utf8(CellValue(u"ab#1,1¤5#", u"[2,1]")), "ab");
    EXPECT_EQ(Utf8(CellValue(u"ab#1,1¤5#", u"[1,1]")), "5");
    EXPECT_EQ(Utf8(CellValue(u"#1,1¤5", u"[1,1]")), "5");  // a value that runs to the end
}

TEST(ReverseText, ReversesCharacters) {
    EXPECT_EQ(Utf8(ReverseText(u"ab(")), "(ba");
    EXPECT_EQ(Utf8(ReverseText(u"")), "");
    EXPECT_EQ(Utf8(ReverseText(u"1·¤")), Utf8(u"¤·1"));
}

// Results are 0-based indices, with npos when there is no match.
TEST(FindFirst, FindsTheFirstOccurrence) {
    EXPECT_EQ(FindFirst(u"#1,1¤1#11,1¤2#", u"#11,1¤"), 6u);
    EXPECT_EQ(FindFirst(u"aaaaab", u"aab"), 3u);
    EXPECT_EQ(FindFirst(u"abab", u"abb"), TextView::npos);
    EXPECT_EQ(FindFirst(u"ab", u"abc"), TextView::npos);
    EXPECT_EQ(FindFirst(u"ab", u""), 0u);
}

}  // namespace
}  // namespace lirn::reference
