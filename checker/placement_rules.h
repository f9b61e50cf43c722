// Where operations, signs, half boundaries and parentheses may stand.
#pragma once

#include "text.h"

namespace lirn {

inline constexpr CharClass HalfStartChars{u"+-(0123456789x"};
inline constexpr CharClass HalfEndChars{u")0123456789x"};
inline constexpr CharClass NonSignOperationChars{u"·:/\\"};

// Each rule returns its message, or an empty view when the text passes.
TextView CheckLoneOperations(TextView equationText);                           // R7
TextView CheckHalfBoundaries(TextView unknownHalf, TextView knownHalf);       // R11, R12
TextView CheckSignBetweenOpenings(TextView equationText);                      // R13
TextView CheckSignBeforeFirstOperand(TextView equationText);                   // R14
TextView CheckOpeningFirst(TextView equationText);                             // R15
TextView CheckParenAdjacency(TextView equationText);                           // R16

}  // namespace lirn
