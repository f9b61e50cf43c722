// Where operations, signs, half boundaries and parentheses may stand.
#pragma once

#include "equation.h"
#include "marks.h"
#include "rule_result.h"

namespace lirn {

// Each rule returns its message, or Pass.
RuleResult CheckLoneOperations(const Equation& equation);                   // R7
RuleResult CheckHalfBoundaries(TextView unknownHalf, TextView knownHalf);  // R11, R12
RuleResult CheckSignBetweenOpenings(const Equation& equation);              // R13
RuleResult CheckSignBeforeFirstOperand(const Equation& equation);           // R14
RuleResult CheckOpeningFirst(const Equation& equation);                     // R15
RuleResult CheckParenAdjacency(const Equation& equation);                   // R16

// Where each broke.
void MarkLoneOperations(const MarkInput& in, Marks& marks);          // the operations that stand together
void MarkHalfBoundaries(const MarkInput& in, Marks& marks);          // the half's first or last character
void MarkSignBetweenOpenings(const MarkInput& in, Marks& marks);     // "(", the two signs, "("
void MarkSignBeforeFirstOperand(const MarkInput& in, Marks& marks);  // the two signs and the "=" or "(" before them
void MarkOpeningFirst(const MarkInput& in, Marks& marks);            // the half's first ")" and first "("
void MarkParenAdjacency(const MarkInput& in, Marks& marks);          // the parenthesis and its neighbour

}  // namespace lirn
