// R21: operation kinds within one nesting level ("lag"), judged group by group.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "equation.h"
#include "rule_result.h"

namespace lirn {

// What R21 keeps of a group while it reads the groups nested in it.
struct OpenGroup {
    std::ptrdiff_t depth;
    std::size_t openIndex;
    bool signDropsHere = true;  // at the start, or right after an operator
    std::uint8_t operations = 0;
};

// The groups open around the one being read; kept by the caller so that its capacity carries over.
using MixingStack = std::vector<OpenGroup>;

// Returns the message of the first group that mixes kinds, deepest depth first and
// left to right within a depth, UnknownHalf before KnownHalf; Pass when none does.
RuleResult CheckOperationMixing(TextView unknownHalf, TextView knownHalf, MixingStack& stack);

}  // namespace lirn
