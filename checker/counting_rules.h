// Whole-equation counts: one "=", one x, a number, permitted characters, balanced parentheses.
#pragma once

#include "text.h"

namespace lirn {

// Each rule returns its message, or an empty view when the text passes.
TextView CheckOneEquals(const Equation& equation);       // R1
TextView CheckOneUnknown(const Equation& equation);      // R2
TextView CheckHasNumber(const Equation& equation);       // R3
TextView CheckPermittedChars(const Equation& equation);  // R4
TextView CheckBalancedWhole(const Equation& equation);   // R5
TextView CheckBalancedHalves(const Equation& equation);  // R6

}  // namespace lirn
