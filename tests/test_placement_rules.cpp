#include <gtest/gtest.h>

#include "equation.h"
#include "placement_rules.h"
#include "rule_table.h"
#include "run_table.h"

namespace lirn {
namespace {

using namespace messages;
using test::Utf8;

// Through the whole run: each entry passes every earlier rule.
LIRN_RULE_TABLE(PlacementRules)

INSTANTIATE_TEST_SUITE_P(
    OperationsAndSigns, PlacementRules,
    ::testing::ValuesIn(std::vector<test::Case>{
        {u"x=2·-3", kVerdict},
        {u"x=2+-3", kVerdict},
        {u"x=2·--3", kR7},
        {u"x=1+--2", kR7},
        {u"x=2+·3", kR7},
        {u"x=2·:3", kR7},
        {u"x·=3", kR12},       // an operation before "=" passes R7
        {u"x=·3", kR11},       // after "=" it is examined like any other, and passes
        {u"+·3=x", kVerdict},  // the first character is never examined, and the half begins with a sign
        {u"x=3+·", kR12},      // a pair that ends the text is left to the half's end
        {u"x=3+-·", kR7},      // three operations that end the text are caught
        {u"x=3+-·4", kR7},
        {u"(+-(x))=1", kR13},  // at the very start of the text
        {u"x=((+-(3)))", kR13},
        {u"x=(--(3))", kR13},
        {u"+-x=3", kR14},      // two signs at the start of the text
        {u"x=-+3", kR14},      // two signs right after "="
        {u"x=--3", kR14},
        {u"x=+3", kVerdict},
        {u"x=-3", kVerdict},
        {u"x=(-+3)", kR14},    // two signs right after "("
        {u"x=(2+3)·(+-4)", kR14},
        {u"x=2+(-3)", kVerdict},
        {u"x=3·(-2)", kVerdict},
    }));

INSTANTIATE_TEST_SUITE_P(
    HalfBoundaries, PlacementRules,
    ::testing::ValuesIn(std::vector<test::Case>{
        {u"3x=", kVerdict},
        {u"=3·x", kVerdict},
        {u"=3x", kR18},     // passes R11 and R12, then =3xx fails R18
        {u"·3=x+", kR12},   // the half with x first
        {u"x·=·3", kR12},
        {u"3-=·x", kR11},   // the half with x right of "="
        {u")x(=3", kR11},
        {u"x=3+·", kR12},
        {u"2x=-", kR12},    // a one-character half gets both tests
        {u"x=3)(", kR12},
    }));

INSTANTIATE_TEST_SUITE_P(
    Parentheses, PlacementRules,
    ::testing::ValuesIn(std::vector<test::Case>{
        {u"x)+(3=5", kR15},
        {u"x=3)+(4", kR15},
        {u"x=(2+1)3+1", kR16LeftOfNumber},
        {u"x=3(2+1)", kR16RightOfNumber},
        {u"x=2(3)", kR16RightOfNumber},
        {u"x=(·3)", kR16LeftOfOperation},
        {u"x=(3·)", kR16RightOfOperation},
        {u"x=(3)(4)", kR16LeftOfParen},
        {u"x=2·(3+4)(5)", kR16LeftOfParen},
        {u"x=2·()", kR16RightOfParen},
        {u"()=3x", kR16LeftOfParen},
        {u"2(x+1)=4", kVerdict},   // first and last characters are only neighbours
        {u"x=(3+4)2", kVerdict},
        {u"x=(-3)+1", kVerdict},   // signs beside parentheses are not tested here
        {u"x=(3-)+1", kVerdict},
    }));

TEST(HalfBoundaries, SkipAnEmptyHalfAndTestUnknownFirst) {
    EXPECT_EQ(MessageOf(CheckHalfBoundaries(u"2x", u"")), u"");
    EXPECT_EQ(Utf8(MessageOf(CheckHalfBoundaries(u"x+", u"·3"))), Utf8(kR12));
    EXPECT_EQ(Utf8(MessageOf(CheckHalfBoundaries(u"·x", u"3-"))), Utf8(kR11));
}

// Taken alone, without the earlier rules.
TEST(ParenAdjacency, ReportsEachPairFromTheRightSide) {
    EXPECT_EQ(Utf8(MessageOf(CheckParenAdjacency(Equation(u"x=(3)(4)")))), Utf8(kR16LeftOfParen));   // ")(" seen from its "("
    EXPECT_EQ(Utf8(MessageOf(CheckParenAdjacency(Equation(u"x+()=4")))), Utf8(kR16RightOfParen));    // "()" seen from its "("
    EXPECT_EQ(Utf8(MessageOf(CheckParenAdjacency(Equation(u"()+x=4")))), Utf8(kR16LeftOfParen));     // "()" at the start: only its ")" sees it
    EXPECT_EQ(MessageOf(CheckParenAdjacency(Equation(u"(-3)=x"))), u"");
}

}  // namespace
}  // namespace lirn
