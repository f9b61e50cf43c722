// What every finding must satisfy whatever the entry, for the differential test and the fuzz target.
#pragma once

#include <string>
#include <string_view>

#include "lirn/check_run.h"

namespace lirn::reference {

// Empty when the finding is sound: marks inside the entry, sorted and disjoint, and present
// exactly when the rule can point at something, and a hint and an example exactly when a
// rule broke; else what is wrong.
inline std::string FindingProblem(std::u16string_view entry, const Finding& finding) {
    std::size_t previousLast = 0;
    for (const Mark& m : finding.marks) {
        if (m.first < 1 || m.last < m.first || m.last > entry.size()) return "a mark outside the entry";
        if (m.first <= previousLast) return "marks out of order or overlapping";
        previousLast = m.last;
    }
    // R1 and R2 point at the surplus "=" or x, so they have nothing to mark when there is none.
    const bool nothingToMark = finding.rule.empty() || finding.rule == "R3" ||
                               (finding.rule == "R1" && entry.find(u'=') == std::u16string_view::npos) ||
                               (finding.rule == "R2" && entry.find(u'x') == std::u16string_view::npos);
    if (nothingToMark != finding.marks.empty()) return nothingToMark ? "marks where none belong" : "no marks";
    // A broken rule always says what to do and shows its example; the verdict neither.
    if (finding.rule.empty() != finding.hint.empty()) return finding.rule.empty() ? "a hint for the verdict" : "no hint";
    if (finding.rule.empty() != finding.example.failing.empty() || finding.rule.empty() != finding.example.passing.empty())
        return finding.rule.empty() ? "an example for the verdict" : "no example";
    return {};
}

}  // namespace lirn::reference
