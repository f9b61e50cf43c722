// R21: operation kinds within one nesting level ("lag"), judged group by group.
#pragma once

#include "equation.h"
#include "marks.h"
#include "rule_result.h"
#include "scratch.h"

namespace lirn {

// Returns the message of the first group that mixes kinds, deepest depth first and
// left to right within a depth, UnknownHalf before KnownHalf; Pass when none does.
RuleResult CheckOperationMixing(TextView unknownHalf, TextView knownHalf, MixingStack& stack);

// The failing group's own parentheses and its operations; for a whole half, its operations.
void MarkOperationMixing(const MarkInput& in, Marks& marks);

}  // namespace lirn
