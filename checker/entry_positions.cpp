#include "entry_positions.h"

#include <algorithm>

#include "lirn/utf16.h"

namespace lirn {
namespace {

// Whether the entry holds a unit of a surrogate pair: a loop with no early exit, which
// the compiler turns into vectors, in 16-bit lanes as the units are.
bool HasSurrogate(std::u16string_view entry) {
    std::uint16_t found = 0;
    for (const char16_t c : entry) found |= static_cast<std::uint16_t>(IsSurrogate(c) ? 0xFFFF : 0);
    return found != 0;
}

}  // namespace

void ToEntryPositions(std::u16string_view entry, const EntryPositions& kept, std::vector<Mark>& marks, bool apart,
                      bool surrogates) {
    if (!kept.kept.empty()) {
        for (Mark& m : marks) {
            m.first = static_cast<std::uint32_t>(kept[m.first]);
            m.last = static_cast<std::uint32_t>(kept[m.last]);
        }
    }
    if (!marks.empty() && surrogates && HasSurrogate(entry)) {
        for (Mark& m : marks) {
            if (m.first >= 2 && IsLowSurrogate(entry[m.first - 1]) && IsHighSurrogate(entry[m.first - 2])) --m.first;
            if (m.last < entry.size() && IsHighSurrogate(entry[m.last - 1]) && IsLowSurrogate(entry[m.last])) ++m.last;
        }
    } else if (apart) {
        return;
    }
    // The markers give their marks in order and apart but for a few: one look along
    // them tells, and then there is nothing to sort or join.
    const auto touches = [](const Mark& a, const Mark& b) { return b.first <= std::size_t{a.last} + 1; };
    if (std::adjacent_find(marks.begin(), marks.end(), touches) == marks.end()) return;
    // Sorting only then keeps this linear.
    const auto byFirst = [](const Mark& a, const Mark& b) { return a.first < b.first; };
    if (!std::is_sorted(marks.begin(), marks.end(), byFirst)) std::sort(marks.begin(), marks.end(), byFirst);
    std::size_t out = 0;
    for (const Mark& m : marks) {
        if (out > 0 && m.first <= std::size_t{marks[out - 1].last} + 1)
            marks[out - 1].last = std::max(marks[out - 1].last, m.last);
        else
            marks[out++] = m;
    }
    marks.resize(out);
}

}  // namespace lirn
