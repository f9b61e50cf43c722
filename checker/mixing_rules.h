// Operation kinds within one nesting level ("lag"), judged group by group.
#pragma once

#include "text.h"

namespace lirn {

// The operations that stand directly in a group, left to right: a leading sign and a
// sign right after an operation are not operations, and nested groups are skipped whole.
// The group begins with "(" and ends with the ")" that matches it.
Text GroupOperations(TextView group);

// R21: returns the message of the first group that mixes kinds, deepest depth first and
// left to right within a depth, UnknownHalf before KnownHalf; an empty view when none does.
TextView CheckOperationMixing(TextView unknownHalf, TextView knownHalf);

}  // namespace lirn
