/*
 * Checks the depth-group operations on the parenthesis table. In that table, cells
 * "#row,column¤value" hold each parenthesis's depth in column 1 and its 1-based position in column
 * 2. FindCellKey turns a value into a bracketed key, KeyRow and NextColumnKey read and step that
 * key, and CellValue reads the cell the key names. ExtractGroup cuts out the text between the
 * first two cells of one depth, and RemoveGroupRows drops their rows so that the next call finds
 * the next group.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "depth_groups.h"
#include "paren_table.h"
#include "text_printing.h"

namespace lirn::reference {
namespace {

using test::Utf8;

constexpr TextView kParens = u"()";

// (1+(2·x))·(3-4): parentheses at 1, 4, 8, 9, 11, 15 with the depths 1, 2, 2, 1, 1, 1.
constexpr std::u16string_view kText = u"(1+(2·x))·(3-4)";
// Six depth cells come first, then six position cells, with one row for each parenthesis in text
// order.
constexpr std::u16string_view kTable = u"#1,1¤1#2,1¤2#3,1¤2#4,1¤1#5,1¤1#6,1¤1#1,2¤1#2,2¤4#3,2¤8#4,2¤9#5,2¤11#6,2¤15#";

TEST(DepthGroups, WorkedExample) {
    ASSERT_EQ(Utf8(BuildParenTable(kParens, kText)), Utf8(kTable));
    EXPECT_EQ(Utf8(MaxParenDepth(kParens, kText)), "2");
    // Only whole values match, and the search starts at the beginning of the table, so the first
    // depth-2 cell, in row 2, wins over the one in row 3.
    EXPECT_EQ(Utf8(FindCellKey(kTable, u"2")), "[2,1]");
    EXPECT_EQ(Utf8(FindCellKey(kTable, u"1")), "[1,1]");
    EXPECT_EQ(Utf8(FindCellKey(kTable, u"9")), "[4,2]");  // no depth 9, but a parenthesis at position 9
    // No cell holds 3, because the 3 in row 3's key is not a value, so the empty key comes back.
    EXPECT_EQ(Utf8(FindCellKey(kTable, u"3")), "[]");
    EXPECT_EQ(Utf8(KeyRow(u"[2,1]")), "2");
    EXPECT_EQ(Utf8(NextColumnKey(u"[2,1]")), "[2,2]");
    // These calls are chained the way the group walk uses them: depth 2 gives [2,1], stepping its
    // column gives [2,2], and that cell holds 4, where the first depth-2 group opens.
    EXPECT_EQ(Utf8(CellValue(kTable, NextColumnKey(FindCellKey(kTable, u"2")))), "4");
    EXPECT_EQ(Utf8(DeleteRow(kTable, u"1")),
              Utf8(u"#1,1¤2#2,1¤2#3,1¤1#4,1¤1#5,1¤1#1,2¤4#2,2¤8#3,2¤9#4,2¤11#5,2¤15#"));
    // Depth 2 is in rows 2 and 3, at positions 4 and 8, and the characters from 4 to 8 inclusive
    // come back.
    EXPECT_EQ(Utf8(ExtractGroup(kText, kTable, u"2")), Utf8(u"(2·x)"));
    EXPECT_EQ(Utf8(ExtractGroup(kText, kTable, u"1")), Utf8(u"(1+(2·x))"));
    // Rows 1 and 4 go together, so a second depth-1 extraction pairs the old rows 5 and 6, at
    // positions 11 and 15.
    const std::u16string withoutFirst = RemoveGroupRows(kTable, u"1");
    EXPECT_EQ(Utf8(withoutFirst), Utf8(u"#1,1¤2#2,1¤2#3,1¤1#4,1¤1#1,2¤4#2,2¤8#3,2¤11#4,2¤15#"));
    EXPECT_EQ(Utf8(ExtractGroup(kText, withoutFirst, u"1")), "(3-4)");
    EXPECT_EQ(Utf8(RemoveGroupRows(kTable, u"2")), Utf8(u"#1,1¤1#2,1¤1#3,1¤1#4,1¤1#1,2¤1#2,2¤9#3,2¤11#4,2¤15#"));
}

TEST(FindCellKey, MatchesWholeValuesOnly) {
    const struct {
        std::u16string_view table, value, key;
    } cases[] = {
        {u"", u"1", u"[]"},
        {u"#1,1¤1#2,1¤1#3,1¤1#4,1¤1#1,2¤1#2,2¤3#3,2¤4#4,2¤6#", u"1", u"[1,1]"},  // (a)(b): the first of many
        {u"#1,1¤11#2,1¤1#1,2¤3#2,2¤5#", u"1", u"[2,1]"},                          // 1 is not found inside 11
        {u"#1,1¤11#2,1¤1#1,2¤3#2,2¤5#", u"11", u"[1,1]"},
        {u"#1,1¤-1#2,1¤-1#1,2¤1#2,2¤2#", u"-1", u"[1,1]"},
        {u"#1,1¤-1#2,1¤-1#1,2¤1#2,2¤2#", u"2", u"[2,2]"},  // only a position holds 2
        {u"ab¤1#", u"1", u"[ab]"},                          // no "#" before the match: all of it is the key
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8(FindCellKey(c.table, c.value)), Utf8(c.key)) << Utf8(c.table);
    // Twelve rows put two-digit rows and positions in the table, and 15 and 16 are found there as
    // whole position values.
    const std::u16string sixPairs = BuildParenTable(kParens, u"(1)(2)(3)(4)(5)(6)");
    EXPECT_EQ(Utf8(FindCellKey(sixPairs, u"15")), "[10,2]");
    EXPECT_EQ(Utf8(FindCellKey(sixPairs, u"16")), "[11,2]");
}

// KeyRow reads from the second character up to the first comma, or to the end if there is none.
// NextColumnKey keeps that row and writes the number after the last comma plus one.
TEST(KeyRowAndNextColumnKey, ReadAndStepKeys) {
    EXPECT_EQ(Utf8(KeyRow(u"[12,2]")), "12");
    EXPECT_EQ(Utf8(KeyRow(u"[]")), "]");
    EXPECT_EQ(Utf8(KeyRow(u"")), "");
    EXPECT_EQ(Utf8(NextColumnKey(u"[3,1]")), "[3,2]");
    EXPECT_EQ(Utf8(NextColumnKey(u"[12,9]")), "[12,10]");
    EXPECT_EQ(Utf8(NextColumnKey(u"[1,2,3]")), "[1,4]");  // row before the first comma, column after the last
    // A column that is no number reads as 0.
    EXPECT_EQ(Utf8(NextColumnKey(u"[]")), "[],1]");
    EXPECT_EQ(Utf8(NextColumnKey(u"[3,x]")), "[3,1]");
    EXPECT_EQ(Utf8(NextColumnKey(u"")), "[,1]");
}

TEST(DeleteRow, RemovesOneRowAndRenumbers) {
    const std::u16string oneRow = u"#1,1¤1#1,2¤4#";
    EXPECT_EQ(Utf8(DeleteRow(oneRow, u"1")), "");
    EXPECT_EQ(Utf8(DeleteRow(oneRow, u"2")), Utf8(oneRow));
    // Deleting row 3 of twelve drops position 4, and rows 4 to 12 become rows 3 to 11.
    EXPECT_EQ(Utf8(DeleteRow(BuildParenTable(kParens, u"(1)(2)(3)(4)(5)(6)"), u"3")),
              Utf8(u"#1,1¤1#2,1¤1#3,1¤1#4,1¤1#5,1¤1#6,1¤1#7,1¤1#8,1¤1#9,1¤1#10,1¤1#11,1¤1#"
                   u"1,2¤1#2,2¤3#3,2¤6#4,2¤7#5,2¤9#6,2¤10#7,2¤12#8,2¤13#9,2¤15#10,2¤16#11,2¤18#"));
    EXPECT_EQ(Utf8(DeleteRow(kTable, u"6")),
              Utf8(u"#1,1¤1#2,1¤2#3,1¤2#4,1¤1#5,1¤1#1,2¤1#2,2¤4#3,2¤8#4,2¤9#5,2¤11#"));
}

TEST(DeleteRow, OutsideTheTablesItIsMadeFor) {
    const std::u16string oneRow = u"#1,1¤1#1,2¤4#";
    EXPECT_EQ(Utf8(DeleteRow(u"", u"1")), "");
    EXPECT_EQ(Utf8(DeleteRow(oneRow, u"]")), Utf8(oneRow));  // a row that is no number deletes nothing
    EXPECT_EQ(Utf8(DeleteRow(oneRow, u"0")), Utf8(u"#0,1¤1#0,2¤4#"));  // every row is above 0 and moves down
    // Pieces that are not cells are kept, a leading number above the deleted row still drops by
    // one, and the result ends with a mark.
    EXPECT_EQ(Utf8(DeleteRow(u"#ab#2#3,1¤7", u"1")), Utf8(u"#ab#1#2,1¤7#"));
}

// Depths below zero, as in ")(", never bring the answer below 0.
TEST(MaxParenDepth, GivesTheDeepestDepthAboveZero) {
    const struct {
        std::u16string_view text, depth;
    } cases[] = {
        {u"x+1", u"0"}, {u")(", u"0"}, {u"", u"0"}, {u"))", u"0"}, {u"(a)(b)", u"1"},
        {u"((a)+(b·(c)))", u"3"}, {u"((1)+(2))", u"2"}, {u"((((((((((1))))))))))", u"10"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8(MaxParenDepth(kParens, c.text)), Utf8(c.depth)) << Utf8(c.text);
}

// Each RemoveGroupRows call drops the group just extracted, so the next ExtractGroup at the same
// depth reaches the next group.
TEST(ExtractGroup, WalksTheGroupsOfOneDepthLeftToRight) {
    const std::u16string text = u"()+(a)";
    std::u16string table = BuildParenTable(kParens, text);
    EXPECT_EQ(Utf8(ExtractGroup(text, table, u"1")), "()");
    table = RemoveGroupRows(table, u"1");
    EXPECT_EQ(Utf8(ExtractGroup(text, table, u"1")), "(a)");
    table = RemoveGroupRows(table, u"1");
    EXPECT_EQ(Utf8(table), "");
    // Positions stay valid in a text whose inner groups were overwritten with characters of the same length.
    EXPECT_EQ(Utf8(ExtractGroup(u"(1+#####)·(3-4)", kTable, u"1")), "(1+#####)");
}

TEST(ExtractGroup, DepthWithFewerThanTwoCells) {
    // (a)) has the depths 1, 1, 0: depth 0 has one cell, depth 5 none.
    const std::u16string text = u"(a))";
    const std::u16string table = BuildParenTable(kParens, text);
    EXPECT_EQ(Utf8(ExtractGroup(text, table, u"0")), "");
    EXPECT_EQ(Utf8(ExtractGroup(text, table, u"5")), "");
    EXPECT_EQ(Utf8(ExtractGroup(text, u"", u"1")), "");
    // The single depth-0 row, row 3, is still dropped, while a depth with no cell leaves the table
    // unchanged.
    EXPECT_EQ(Utf8(RemoveGroupRows(table, u"0")), Utf8(u"#1,1¤1#2,1¤1#1,2¤1#2,2¤3#"));
    EXPECT_EQ(Utf8(RemoveGroupRows(table, u"5")), Utf8(table));
    // With one depth cell left, the second pass finds the position cell holding the same number.
    EXPECT_EQ(Utf8(RemoveGroupRows(u"#1,1¤3#2,1¤1#1,2¤2#2,2¤3#", u"3")), "");
}

// Texts made of the table's own marks, digits and parentheses, well-formed or not.
class ArbitraryTexts {
public:
    // Draws a length from 0 to 23 and then that many characters from the table's own marks, so
    // some texts read as cells and others do not.
    std::u16string Next() {
        static constexpr std::u16string_view kChars = u"#¤,[]-0123456789()a";
        std::u16string t;
        for (std::uint64_t n = Below(24); n > 0; --n) t += kChars[Below(kChars.size())];
        return t;
    }
    // Advances a 64-bit linear congruential state that wraps at 2^64, then takes its upper 31 bits
    // modulo bound, which must be above zero.
    std::uint64_t Below(std::uint64_t bound) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return (state_ >> 33) % bound;
    }

private:
    // The seed is fixed, so every run draws the same texts and a printed failing pair can be
    // reproduced.
    std::uint64_t state_ = 12345;
};

TEST(TableOperations, TakeAnyTextsWithoutThrowing) {
    ArbitraryTexts texts;
    for (int i = 0; i < 20000; ++i) {
        const std::u16string a = texts.Next();
        const std::u16string b = texts.Next();
        // Even rounds pass a built table and odd rounds pass the raw text in its place, while b
        // serves as key, value, row, depth and, in the last two calls, as the parenthesis pair.
        const std::u16string table = i % 2 == 0 ? BuildParenTable(kParens, a) : a;
        ASSERT_NO_THROW({
            (void)CellValue(table, b);
            (void)FindCellKey(table, b);
            (void)KeyRow(b);
            (void)NextColumnKey(b);
            (void)DeleteRow(table, b);
            (void)ExtractGroup(a, table, b);
            (void)RemoveGroupRows(table, b);
            (void)BuildParenTable(b, a);
            (void)MaxParenDepth(b, a);
        }) << Utf8(a) << " | " << Utf8(b);
    }
}

}  // namespace
}  // namespace lirn::reference
