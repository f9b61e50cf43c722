// What a rule's marks are made from. Markers run only after their rule has
// failed, and give positions in the equation text; the run maps them to the entry.
#pragma once

#include <cstddef>
#include <vector>

#include "equation.h"
#include "lirn/check_run.h"
#include "lirn/finding.h"
#include "rule_result.h"
#include "scratch.h"

namespace lirn {

struct MarkInput {
    const Equation& equation;
    Halves halves;       // views into the equation text, as R11, R12 and R21 saw them
    RuleResult message;  // what the rule gave
    std::vector<std::size_t>& openings;
    MixingStack& groups;
};

using Marks = std::vector<Mark>;
using Marker = void (*)(const MarkInput&, Marks&);

// The 1-based position in the equation text of the first character of a half.
inline Pos StartOf(const Equation& e, TextView half) { return static_cast<Pos>(half.data() - e.text().data()) + 1; }

inline void AddMark(Marks& marks, Pos first, Pos last) {
    marks.push_back({static_cast<std::size_t>(first), static_cast<std::size_t>(last)});
}

}  // namespace lirn
