// Whole-equation counts: one "=", one x, a number, permitted characters, balanced parentheses.
#pragma once

#include "text.h"

namespace lirn {

// Each rule returns its message, or an empty view when the text passes.
TextView CheckOneEquals(TextView equationText);           // R1
TextView CheckOneUnknown(TextView equationText);          // R2
TextView CheckHasNumber(TextView equationText);           // R3
TextView CheckPermittedChars(TextView equationText);      // R4
TextView CheckBalancedWhole(TextView equationText);       // R5
TextView CheckBalancedHalves(TextView equationText);      // R6

}  // namespace lirn
