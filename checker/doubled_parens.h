// R20: doubled parentheses, in one pass with a stack of openings.
#pragma once

#include <cstddef>
#include <vector>

#include "equation.h"
#include "rule.h"

namespace lirn {

// Where R20's step found the first doubled pair: the outer and the inner opening, and the
// ")" that closes the inner one, which the next ")" follows to close the outer.
struct DoubledPair {
    Pos outer;
    Pos inner;
    Pos innerClose;
};

// Returns R20's fault when two pairs of parentheses enclose one group; else Pass.
// openings is scratch space, kept by the caller so that its capacity carries over.
Fault CheckDoubledParens(const Equation& equation, std::vector<std::size_t>& openings);

// The two openings and the two closings of the first doubled pair.
void MarkDoubledParens(const Fault& fault, RunState& run, Marks& marks);

// Removes the outer of the two pairs.
void MendDoubledParens(const Fault& fault, RunState& run, Edits& edits);

inline constexpr std::u16string_view kDoubledParensMessages[] = {u"Lirnet kan ikke inneholde tvefoldige parenteser."};

inline constexpr const auto& kDoubledParensHints = text::R20_hint;

inline constexpr RuleDescriptor kRuleR20{
    .id = Rule::R20, .name = "R20", .messages = kDoubledParensMessages, .hints = kDoubledParensHints,
    .step = [](RunState& r) { return CheckDoubledParens(r.equation, r.openings); }, .mark = MarkDoubledParens,
    .marks = "the two openings and the two closings of the doubled pair", .mend = MendDoubledParens,
    .mends = "the outer pair goes; not where a number, x or another pair stands against it outside, nor "
                                        "where it begins with a sign and a power follows it", .failing = u"2·((x+1))=5",
    .passing = u"2·(x+1)=5"};

}  // namespace lirn
