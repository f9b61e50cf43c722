// The equation's positions in the entry as it was typed: the rules read the entry without
// its blanks, and a finding's marks and a mend's edits are given back in the entry's units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "lirn/finding.h"
#include "rule.h"

namespace lirn {

// The entry position of each equation position, 1-based; an entry without blanks, the
// common case, needs no table.
struct EntryPositions {
    // Empty when the entry has no blanks; in 32 bits, as marks are.
    std::vector<std::uint32_t, UnfilledAllocator<std::uint32_t>> kept;
    std::size_t count = 0;  // how many equation positions there are

    // hasBlanks: what reading the entry into planes found; units: the equation's, made of
    // the entry's units that are no blanks, so the table is sized at once and written
    // through a pointer.
    void Read(std::u16string_view entry, bool hasBlanks, std::size_t units) {
        kept.clear();
        count = entry.size();
        if (!hasBlanks) return;
        kept.resize(units);
        std::uint32_t* out = kept.data();
        for (std::size_t i = 0; i < entry.size(); ++i) {
            if (entry[i] != u' ') *out++ = static_cast<std::uint32_t>(i + 1);
        }
        count = units;
    }
    std::size_t operator[](std::size_t p) const { return kept.empty() ? p : kept[p - 1]; }
};

// A marker's marks, in equation positions, to entry positions; then widened so that no
// mark splits a surrogate pair of the entry, sorted, and joined where they overlap or
// touch. Apart: the marker found them in order with a unit or more between each two,
// which the blanks only widen. surrogates: whether a mark may end on one half of a pair
// without the other.
void ToEntryPositions(std::u16string_view entry, const EntryPositions& kept, std::vector<Mark>& marks, bool apart,
                      bool surrogates);

}  // namespace lirn
