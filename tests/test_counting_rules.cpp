#include <gtest/gtest.h>

#include "check_run.h"
#include "text_printing.h"

namespace lirn {
namespace {

using namespace std::string_literals;

using testing::Case;
using testing::Utf8;

constexpr char16_t kOneEquals[] = u"Lirnet skal ha ett likhetstegn.";
constexpr char16_t kOneUnknown[] = u"Lirnet skal ha én nufe som x.";
constexpr char16_t kHasNumber[] = u"Lirnet skal minst ha ett innfallig kest.";
constexpr char16_t kPermitted[] = u"Bruk kun tegnene; x0123456789.+-·:/\\=().";
constexpr char16_t kBalancedWhole[] = u"Det skal være like mange `(` som `)` i lirnet.";
constexpr char16_t kBalancedHalves[] = u"Det skal være like mange `(` som `)` i hvert halvlirn.";
constexpr char16_t kRight[] = u"Lirnet er rett.";

class CountingRules : public ::testing::TestWithParam<Case> {};

TEST_P(CountingRules, GiveTheFirstBrokenRulesMessage) {
    EXPECT_EQ(Utf8(CheckEquation(GetParam().input)), Utf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CountingRules,
    ::testing::ValuesIn(std::vector<Case>{
        {u"", kOneEquals},
        {u"     ", kOneEquals},
        {u"x+2", kOneEquals},
        {u"x=2=3", kOneEquals},
        {u"2x=4=", kOneEquals},
        {u"=", kOneUnknown},
        {u"xx=1", kOneUnknown},
        {u"x=1·x", kOneUnknown},
        {u"X=2", kOneUnknown},
        {u"y=2", kOneUnknown},
        {u"x=", kHasNumber},
        {u"x=y", kHasNumber},  // R3 before R4
        {u"x=.", u"Stikket skal ikke stå først i tall."},
        {u"x=2a", kPermitted},
        {u"x=2,5", kPermitted},
        {u"y=2x", kPermitted},
        {u"x=\t2", kPermitted},
        {u"x=\u00A02", kPermitted},  // only U+0020 is a blank
        {u"X+x=2", kPermitted},
        {u"x=2y", kPermitted},     // y is an operand character but not permitted
        {u"x=2\0"s, kPermitted},   // a NUL code unit is a character like any other
        {u"x=2\xD800", kPermitted},
        {u"2·x=(4", kBalancedWhole},
        {u"(2=x)", kBalancedHalves},
        {u")2(=x", u"Ejom, tall eller begynnelsesparentes skal stå først i halvlirn."},  // passes R6
        {u"x(=)2", kBalancedHalves},
        {u"x = 2", kRight},
        {u" 2 x = 4 ", kRight},
        {u"=2·x", kRight},
        {u"2x=", kRight},
    }));

}  // namespace
}  // namespace lirn
