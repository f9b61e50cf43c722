// Scratch space that a check keeps from entry to entry, so that its capacity carries over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lirn {

// What R21 keeps of a group while it reads the groups nested in it.
struct OpenGroup {
    std::ptrdiff_t depth;
    std::size_t openIndex;
    bool signDropsHere = true;  // at the start, or right after an operator
    std::uint8_t operations = 0;
};

// The groups open around the one being read.
using MixingStack = std::vector<OpenGroup>;

}  // namespace lirn
