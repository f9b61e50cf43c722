// R20: doubled parentheses, in one pass with a stack of openings.
#pragma once

#include <cstddef>
#include <vector>

#include "equation.h"
#include "marks.h"
#include "rule_result.h"

namespace lirn {

// Returns its message when two pairs of parentheses enclose one group, else Pass.
// openings is scratch space, kept by the caller so that its capacity carries over.
RuleResult CheckDoubledParens(const Equation& equation, std::vector<std::size_t>& openings);

// The two openings and the two closings of the first doubled pair.
void MarkDoubledParens(const MarkInput& in, Marks& marks);

}  // namespace lirn
