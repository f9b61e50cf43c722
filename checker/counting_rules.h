// Whole-equation counts: one "=", one x, a number, permitted characters, balanced parentheses.
#pragma once

#include "equation.h"
#include "rule_result.h"

namespace lirn {

// Each rule returns its message, or Pass.
RuleResult CheckOneEquals(const Equation& equation);       // R1
RuleResult CheckOneUnknown(const Equation& equation);      // R2
RuleResult CheckHasNumber(const Equation& equation);       // R3
RuleResult CheckPermittedChars(const Equation& equation);  // R4
RuleResult CheckBalancedWhole(const Equation& equation);   // R5
RuleResult CheckBalancedHalves(const Equation& equation);  // R6

}  // namespace lirn
