// Operand runs, decimal points, and parentheses around operands and halves.
#pragma once

#include "equation.h"
#include "marks.h"
#include "rule_result.h"

namespace lirn {

// Each rule returns its message, or Pass.
RuleResult CheckDecimalPoints(const Equation& equation);      // R8, R9, R10
RuleResult CheckOperandFragments(const Equation& equation);   // R17, R18
RuleResult CheckParenthesisedHalf(const Equation& equation);  // R19

// Where each broke.
void MarkDecimalPoints(const MarkInput& in, Marks& marks);      // the points at fault in the first run that breaks a rule
void MarkOperandFragments(const MarkInput& in, Marks& marks);   // "(", the number, ")"; or the number x stands in
void MarkParenthesisedHalf(const MarkInput& in, Marks& marks);  // "(", the sign, the operand, ")"

}  // namespace lirn
