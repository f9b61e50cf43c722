#include <gtest/gtest.h>

#include "rule_table.h"

namespace lirn {
namespace {

using namespace std::string_literals;
using namespace messages;

LIRN_RULE_TABLE(CountingRules)

INSTANTIATE_TEST_SUITE_P(
    Table, CountingRules,
    ::testing::ValuesIn(std::vector<test::Case>{
        {u"", kR1},
        {u"     ", kR1},
        {u"x+2", kR1},
        {u"x=2=3", kR1},
        {u"2x=4=", kR1},
        {u"=", kR2},
        {u"xx=1", kR2},
        {u"x=1·x", kR2},
        {u"X=2", kR2},
        {u"y=2", kR2},
        {u"x=", kR3},
        {u"x=y", kR3},  // R3 before R4
        {u"x=.", kR8},
        {u"x=2a", kR4},
        {u"x=2,5", kR4},
        {u"y=2x", kR4},
        {u"x=\t2", kR4},
        {u"x=\u00A02", kR4},  // only U+0020 is a blank
        {u"X+x=2", kR4},
        {u"x=2y", kR4},     // y is an operand character but not permitted
        {u"x=2\0"s, kR4},   // a NUL code unit is a character like any other
        {u"x=2\xD800", kR4},
        {u"2·x=(4", kR5},
        {u"(2=x)", kR6},
        {u")2(=x", kR11},  // passes R6
        {u"x(=)2", kR6},
        {u"x = 2", kVerdict},
        {u" 2 x = 4 ", kVerdict},
        {u"=2·x", kVerdict},
        {u"2x=", kVerdict},
    }));

}  // namespace
}  // namespace lirn
