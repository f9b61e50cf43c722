#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "doubled_parens.h"
#include "equation.h"
#include "rule_table.h"
#include "run_table.h"

namespace lirn {
namespace {

using namespace messages;
using test::Utf8;

LIRN_RULE_TABLE(DoubledParens)

INSTANTIATE_TEST_SUITE_P(
    Table, DoubledParens,
    ::testing::ValuesIn(std::vector<test::Case>{
        {u"2·((x+1))=5", kR20},
        {u" 2 · ( ( x + 1 ) ) = 5", kR20},  // blanks are gone before any rule
        {u"x=((2+3))", kR20},
        {u"((x+1))·2=5", kR20},
        {u"(((x+1)+2))=5", kR20},    // the inner pair holds a group and more
        {u"x=2·(((1+2)+3))", kR20},
        {u"(-(x+1))=5", kR20},       // one character between the openings
        {u"(2·(x+1))=5", kVerdict},  // two characters between them
        {u"((x+1)·2)=5", kVerdict},  // closings not adjacent
        {u"((x+1)+(2+3))=5", kVerdict},  // the outer pair holds two groups
        {u"5=((x+1)+(2+3))", kVerdict},
        {u"((x+1)+2)=((3+4))", kR20},    // only the right half doubles
        // Ten pairs deep around 1+2: the two innermost double.
        {u"x=((((((((((1+2))))))))))", kR20},
        // Nested so deep that depths take two digits: ((2+1)+2) doubled, then in one pair only.
        {u"x=1+(1+(1+(1+(1+(1+(1+(1+(1+(((2+1)+2))))))))))", kR20},
        {u"x=1+(1+(1+(1+(1+(1+(1+(1+(1+((2+1)+2)))))))))", kVerdict},
        // Depths fall below 0 in the left half; the pair around 3+4 still doubles.
        {u"((1+1)+2)))-((3+4))+(((5+6)=x", kR20},
        {u"((1+1)+2)))-(3+4)+(((5+6)=x", kVerdict},
        // Depths below 0 around the pair: the group inside still lies deeper than the inner opening.
        {u"(1+(1+1)))))+(((1+2)+3))+(1+(1+(1=x", kR20},
    }));

// Taken alone, without the earlier rules, with one scratch stack for all of them as a check keeps it.
TEST(DoubledParens, LooksAtParenthesesOnlyOnOneSideOfTheEquals) {
    std::vector<std::size_t> openings;
    EXPECT_EQ(Utf8(MessageOf(CheckDoubledParens(Equation(u"((x+1))=2"), openings))), Utf8(kR20));
    EXPECT_EQ(MessageOf(CheckDoubledParens(Equation(u"((x+1=2))"), openings)), u"");  // "((" before "=" and "))" after it
    EXPECT_EQ(MessageOf(CheckDoubledParens(Equation(u"x=2"), openings)), u"");
    EXPECT_EQ(Utf8(MessageOf(CheckDoubledParens(Equation(u")((x))(=1"), openings))), Utf8(kR20));  // after a leading ")"
}

}  // namespace
}  // namespace lirn
