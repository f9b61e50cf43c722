#include <gtest/gtest.h>

#include "check_run.h"
#include "paren_table.h"
#include "text_printing.h"

namespace lirn {
namespace {

using testing::Case;
using testing::Utf8;

constexpr char16_t kDoubled[] = u"Lirnet kan ikke inneholde tvefoldige parenteser.";
constexpr char16_t kRight[] = u"Lirnet er rett.";

class DoubledParens : public ::testing::TestWithParam<Case> {};

TEST_P(DoubledParens, GiveTheFirstBrokenRulesMessage) {
    EXPECT_EQ(Utf8(CheckEquation(GetParam().input)), Utf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DoubledParens,
    ::testing::ValuesIn(std::vector<Case>{
        {u"2·((x+1))=5", kDoubled},
        {u"x=((2+3))", kDoubled},
        {u"((x+1))·2=5", kDoubled},
        {u"(((x+1)+2))=5", kDoubled},    // the inner pair holds a group and more
        {u"x=2·(((1+2)+3))", kDoubled},
        {u"(-(x+1))=5", kDoubled},       // one character between the openings
        {u"(2·(x+1))=5", kRight},        // two characters between them
        {u"((x+1)·2)=5", kRight},        // closings not adjacent
        {u"((x+1)+(2+3))=5", kRight},    // the outer pair holds two groups
        {u"5=((x+1)+(2+3))", kRight},
        {u"((x+1)+2)=((3+4))", kDoubled},  // only the right half doubles
        // Depths of 10 and more compare as numbers: the pair at depths 9 and 10 is doubled.
        {u"x=((((((((((1+2))))))))))", kDoubled},
        // Depths fall below 0 in the left half; the pair around 3+4 still doubles.
        {u"((1+1)+2)))-((3+4))+(((5+6)=x", kDoubled},
        {u"((1+1)+2)))-(3+4)+(((5+6)=x", kRight},
    }));

TEST(DoubledParens, LooksAtParenthesesOnlyOnOneSideOfTheEquals) {
    // Taken alone, without the earlier rules: "((" before "=" and "))" after it are no pair.
    EXPECT_EQ(CheckDoubledParens(Equation(u"((x+1=2))")), u"");
    EXPECT_EQ(Utf8(CheckDoubledParens(Equation(u"((x+1))=2"))), Utf8(kDoubled));
    EXPECT_EQ(CheckDoubledParens(Equation(u"x=2")), u"");
    EXPECT_EQ(Utf8(CheckDoubledParens(Equation(u")((x))(=1"))), Utf8(kDoubled));  // a leading ")" shifts every depth
}

}  // namespace
}  // namespace lirn
