#include <gtest/gtest.h>

#include "rule_table.h"

namespace lirn {
namespace {

using namespace messages;

LIRN_RULE_TABLE(OperandRules)

INSTANTIATE_TEST_SUITE_P(
    DecimalPoints, OperandRules,
    ::testing::ValuesIn(std::vector<test::Case>{
        {u"x=.", kR8},  // a lone point is first before it is last
        {u"x=.5.", kR8},
        {u"x=5..", kR9},
        {u"x=1..2", kR10},
        {u"x=1.2.3", kR10},
        {u"x.=3", kR9},
        {u"x=3+.5", kR8},
        {u"x=(.5)", kR8},
        {u"x=.5", kR8},
        {u"x=1.5+2.5", kVerdict},
        {u"x=1.2.3+.5", kR10},  // run by run, from the left
        {u"x=5.+.3", kR9},
        {u"x.5.1=1", kR10},
    }));

INSTANTIATE_TEST_SUITE_P(
    Parenthesised, OperandRules,
    ::testing::ValuesIn(std::vector<test::Case>{
        {u"(5)=x", kR17},
        {u"x=(5)", kR17},
        {u"x=(2.5)+1", kR17},
        {u"(x)=5", kR17},
        {u"2·(x)=5", kR17},
        {u"2·(-5)=x", kVerdict},
        {u"12x=5", kR18},
        {u"x23=5", kR18},
        {u"5=2x", kR18},
        {u"5=x2", kR18},
        {u"5=12·x2", kR18},
        {u"2x=5", kVerdict},
        {u"x2=5", kVerdict},
        {u"x=(-5)", kR19},
        {u"(-5)=x", kR19},
        {u"x=(+5)", kR19},
        {u"x+1=(-5)", kR19},
        {u"x=2·(-5)", kVerdict},
        {u"(-50)=x", kVerdict},
        {u"x=(-2.5)", kVerdict},
        {u"(5+)=x", kR19},      // the stretch +) marks the "(" before 5
        {u"x=(5+)", kVerdict},  // that stretch would start at the last character
    }));

}  // namespace
}  // namespace lirn
