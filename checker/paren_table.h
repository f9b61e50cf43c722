// Parentheses tabulated by depth and position, and the doubled-parentheses rule.
#pragma once

#include "text.h"

namespace lirn {

// R20: returns its message when two pairs of parentheses enclose one group, else an empty view.
TextView CheckDoubledParens(const Equation& equation);

}  // namespace lirn
