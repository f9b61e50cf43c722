// The reference's own text operations, exact to the character; the fast checker has none of them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "reference_check.h"
#include "text_printing.h"

namespace lirn::reference {
namespace {

using test::Utf8;

// The operand characters, typed apart from both checkers.
constexpr std::u16string_view kOperandChars = u"0123456789ABCDEFGHK.xyz";

TEST(SplitOperandRuns, ListsEveryRunWithItsSeparator) {
    const struct {
        std::u16string_view classText, text, runs;
    } cases[] = {
        {kOperandChars, u"12", u"12#"},
        {kOperandChars, u"x=(3)", u"x#3#"},
        {kOperandChars, u"2.5+x", u"2.5#x#"},
        {kOperandChars, u"x=(2.5+3)·4", u"x#2.5#3#4#"},
        {kOperandChars, u"(((", u""},
        {kOperandChars, u"", u""},
        {kOperandChars, u"+-(12", u"12#"},
        {kOperandChars, u"AyK,z", u"AyK#z#"},
        {u"", u"x=1", u""},
        {u"()", u"((x)+(", u"((#)#(#"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(SplitOperandRuns(c.classText, c.text)), Utf8(c.runs)) << Utf8(c.text);
    }
}

TEST(CountOperandRuns, CountsTheSameRunsAsDecimalText) {
    const struct {
        std::u16string_view text, count;
    } cases[] = {
        {u"x+12", u"2"}, {u"(-5)", u"1"}, {u"+(", u"0"}, {u"", u"0"}, {u"x=2.5+33·x", u"4"},
        {u"1+2+3+4+5+6+7+8+9+1+2", u"11"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(CountOperandRuns(kOperandChars, c.text)), Utf8(c.count)) << Utf8(c.text);
    }
}

std::vector<std::u16string> Fragments(std::u16string_view text) {
    std::vector<std::u16string> out;
    for (const Stretch& s : OperandScan(text)) out.push_back(s.fragment);
    return out;
}

TEST(OperandScan, YieldsStretchesWithTheirFragments) {
    EXPECT_EQ(OperandScan(u"2·(x+3)=15"), (std::vector<Stretch>{
                                                {2, 2, u"2·"},
                                                {3, 3, u"·("},
                                                {4, 5, u"(x+"},
                                                {6, 7, u"+3)"},
                                                {8, 8, u")="},
                                                {9, 10, u"=155"},  // the last character stands twice
                                            }));
    EXPECT_EQ(Fragments(u"2·(-5)=x"), (std::vector<std::u16string>{u"2·", u"·(", u"(-", u"-5)", u")="}));
    EXPECT_EQ(Fragments(u"5=2x"), (std::vector<std::u16string>{u"5=", u"=2xx"}));
    EXPECT_EQ(Fragments(u"2x=5"), (std::vector<std::u16string>{u"2x="}));  // the first run's head is the before character
    EXPECT_EQ(Fragments(u"ab"), (std::vector<std::u16string>{u"ab"}));    // skipped characters are not collected
    EXPECT_EQ(Fragments(u"x1"), (std::vector<std::u16string>{u"x11"}));
}

// The walk has no second character to start from.
TEST(OperandScan, YieldsNoStretchForTextsShorterThanTwo) {
    EXPECT_TRUE(OperandScan(u"x").empty());
    EXPECT_TRUE(OperandScan(u"(").empty());
    EXPECT_TRUE(OperandScan(u"").empty());
}

TEST(GroupOperations, SkipsSignsAndNestedGroups) {
    const struct {
        std::u16string_view group, operations;
    } cases[] = {
        {u"(-(x+1)·-2)", u"·"},
        {u"(x+3·(4-1))", u"+·"},
        {u"(1+--2)", u"+-"},      // only one sign goes after each operation
        {u"(1+---2)", u"+-"},     // the surviving sign drops the one after it
        {u"(--x)", u"-"},
        {u"(x·-2)", u"·"},
        {u"((1)-2)", u"-"},       // a sign after a nested group is an operation
        {u"()", u""},
        {u"(x-1-2+3)", u"--+"},
        {u"(2·(x+3))", u"·"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8(GroupOperations(c.group)), Utf8(c.operations)) << Utf8(c.group);
    }
}

}  // namespace
}  // namespace lirn::reference
