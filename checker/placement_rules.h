// Where operations, signs, half boundaries and parentheses may stand.
#pragma once

#include "equation.h"
#include "rule_result.h"

namespace lirn {

// Each rule returns its message, or Pass.
RuleResult CheckLoneOperations(const Equation& equation);                   // R7
RuleResult CheckHalfBoundaries(TextView unknownHalf, TextView knownHalf);  // R11, R12
RuleResult CheckSignBetweenOpenings(const Equation& equation);              // R13
RuleResult CheckSignBeforeFirstOperand(const Equation& equation);           // R14
RuleResult CheckOpeningFirst(const Equation& equation);                     // R15
RuleResult CheckParenAdjacency(const Equation& equation);                   // R16

}  // namespace lirn
