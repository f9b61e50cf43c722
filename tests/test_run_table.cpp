// What the run table's compile-time checks cannot see: which step each rule runs.
#include <gtest/gtest.h>

#include <iterator>

#include "run_table.h"

namespace lirn {
namespace {

TEST(RunTable, RulesThatSayTheyShareAStepShareIt) {
    for (std::size_t i = 0; i < std::size(kRules); ++i) {
        const RuleDescriptor& rule = kRules[i];
        ASSERT_NE(rule.step, nullptr) << rule.name;
        if (i > 0) {
            EXPECT_EQ(rule.stepOfRuleBefore, rule.step == kRules[i - 1].step) << rule.name;
        }
    }
}

}  // namespace
}  // namespace lirn
