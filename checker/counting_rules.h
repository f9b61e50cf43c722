// Whole-equation counts: one "=", one x, a number, permitted characters, balanced parentheses.
#pragma once

#include "equation.h"
#include "marks.h"
#include "rule_result.h"

namespace lirn {

// Each rule returns its message, or Pass.
RuleResult CheckOneEquals(const Equation& equation);       // R1
RuleResult CheckOneUnknown(const Equation& equation);      // R2
RuleResult CheckHasNumber(const Equation& equation);       // R3
RuleResult CheckPermittedChars(const Equation& equation);  // R4
RuleResult CheckBalancedWhole(const Equation& equation);   // R5
RuleResult CheckBalancedHalves(const Equation& equation);  // R6

// Where each broke; R3 is about the whole entry and marks nothing.
void MarkOneEquals(const MarkInput& in, Marks& marks);       // every "=" after the first
void MarkOneUnknown(const MarkInput& in, Marks& marks);      // every x after the first
void MarkPermittedChars(const MarkInput& in, Marks& marks);  // every character not permitted
void MarkBalancedWhole(const MarkInput& in, Marks& marks);   // every parenthesis without a partner
void MarkBalancedHalves(const MarkInput& in, Marks& marks);  // the same within each half

}  // namespace lirn
