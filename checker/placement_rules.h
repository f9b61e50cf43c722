// Where operations, signs, half boundaries and parentheses may stand.
#pragma once

#include "text.h"

namespace lirn {

// Each rule returns its message, or an empty view when the text passes.
TextView CheckLoneOperations(const Equation& equation);                   // R7
TextView CheckHalfBoundaries(TextView unknownHalf, TextView knownHalf);  // R11, R12
TextView CheckSignBetweenOpenings(const Equation& equation);              // R13
TextView CheckSignBeforeFirstOperand(const Equation& equation);           // R14
TextView CheckOpeningFirst(const Equation& equation);                     // R15
TextView CheckParenAdjacency(const Equation& equation);                   // R16

}  // namespace lirn
