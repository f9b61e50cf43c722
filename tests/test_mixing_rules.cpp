#include <gtest/gtest.h>

#include "rule_table.h"

namespace lirn {
namespace {

using namespace messages;

LIRN_RULE_TABLE(MixingRules)

INSTANTIATE_TEST_SUITE_P(
    Table, MixingRules,
    ::testing::ValuesIn(std::vector<test::Case>{
        {u"2·(x+3)=10", kVerdict},
        {u"x-1-2+3=0", kVerdict},
        {u"x·2·3=6", kVerdict},
        {u"2:x:3=1", kVerdict},
        {u"x/2/3=1", kVerdict},
        {u"x\\2\\3=1", kVerdict},
        {u"x+2·3=5", kR21Adding},
        {u"2·(x+3·(4-1))=10", kR21Adding},
        {u"-(x+1)·-2=6", kVerdict},
        {u"-(x+1)=2", kVerdict},
        {u"x·-2=4", kVerdict},
        {u"x-+2=1", kVerdict},
        {u"x·(-2+1)=3", kVerdict},
        {u"(x+1)·-(2+3)=4", kVerdict},
        {u"x+2·(3:4·5)=1", kR21Multiplying},  // the deepest group first
        {u"x·(2+3:4)=1", kR21Adding},
        {u"(x+1)·2+3=4", kR21Adding},         // a mix at the outer level only
        {u"2·(x+3)+4=5", kR21Adding},
        {u"x+(2·3)=5", kVerdict},
        {u"x+1=2·3:4", kR21Multiplying},      // the half with x passes, the other one fails
        {u"x·2:3=1", kR21Multiplying},
        {u"x/2·3=1", kR21Multiplying},
        {u"x\\2:3=1", kR21Dividing},
        {u"x:2/3=1", kR21Dividing},
        {u"x\\2/3=1", kR21Raising},
        {u"x:2+3=1", kR21Adding},
        {u"(x+1)·(6:3)=4", kVerdict},         // each group of a depth on its own
        {u"(x+1)·(6:3·2)=4", kR21Multiplying},
        {u"2·3+1=(x:2)\\4", kR21Adding},      // the x half passes depth by depth, then the other half mixes
        {u"x:2/3=1+2·3", kR21Dividing},       // both halves mix: the x half is reported
        {u"x·2+1=", kR21Adding},
        {u"x+1=", kVerdict},
        {u"=2·x", kVerdict},
        {u"(1+2))·3+((x+3)=4", kVerdict},     // ·3+ lies in no group
        {u"(1+2))·3+((x+3·2)=4", kR21Adding}, // a group opened after it mixes
        {u"(1+2)))+(((x+3)=4", kVerdict},     // + at depth 0 is never visited
        {u"x=(1+2)·(3·4+5)", kR21Adding},
        {u"x=(4:5·6)+(1·2+3)", kR21Multiplying},  // the leftmost group of the deepest depth wins
    }));

}  // namespace
}  // namespace lirn
