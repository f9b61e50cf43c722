// The {entry, message} tables of the rule suites: every case runs through the fast
// checker and through the step-by-step reference, so that both are held to the same table.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "lirn/check_run.h"
#include "reference_check.h"
#include "result_texts.h"
#include "text_printing.h"

namespace lirn::test {

class RuleTable : public ::testing::TestWithParam<Case> {
protected:
    static void ExpectMessage(std::u16string (*check)(std::u16string_view)) {
        EXPECT_EQ(Utf8(check(GetParam().input)), Utf8(GetParam().expected));
    }
};

}  // namespace lirn::test

// A fixture for one table and its two tests; instantiate it with INSTANTIATE_TEST_SUITE_P.
#define LIRN_RULE_TABLE(Fixture)                                                             \
    class Fixture : public ::lirn::test::RuleTable {};                                       \
    TEST_P(Fixture, FastChecker) { ExpectMessage(::lirn::CheckEquation); }                   \
    TEST_P(Fixture, StepByStepReference) { ExpectMessage(::lirn::reference::CheckEquationStepByStep); }
