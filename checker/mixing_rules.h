// R21: operation kinds within one nesting level ("lag"), judged group by group.
#pragma once

#include "equation.h"
#include "rule.h"
#include "scratch.h"

namespace lirn {

// Where R21's step found the group that mixes kinds.
struct MixedGroup {
    Pos half;       // 0 the unknown, 1 the known
    Pos openIndex;  // the group's "(", 1-based within the half; 0 for the whole half
    Pos depth;
};

// Returns the fault of the first group that mixes kinds, deepest depth first and left
// to right within a depth, UnknownHalf before KnownHalf; Pass when none does. Its
// message says which kind mixes. The halves are views of the equation's text.
Fault CheckOperationMixing(const Equation& equation, TextView unknownHalf, TextView knownHalf, MixingStack& stack);

// The failing group's own parentheses and its operations; for a whole half, its operations.
// It reads the group once more for its operations.
void MarkOperationMixing(const Fault& fault, RunState& run, Marks& marks);

// Parentheses around each chain of "·", ":", "/" or "\" where it stands among + and -, and
// around what school reads first where "·" or ":" mixes with the others.
void MendOperationMixing(const Fault& fault, RunState& run, Edits& edits);

inline constexpr std::u16string_view kOperationMixingMessages[] = {
    u"Tillegging ogell fratrekking kan ikke stå sammen med andre gjerninger enn seg selv innbyrdes det samme laget.",
    u"Ganging kan ikke stå sammen med andre gjerningar enn seg selv innbyrdes det samme laget.",
    u"Deling kan ikke stå sammen med andre gjerningar innbyrdes det samme laget.",
    u"Opphøying kan ikke stå sammen med andre gjerningar innbyrdes det samme laget.",
};

// One a message, then two that show the group: a template's name in braces is filled from it.
enum OperationMixingHint : std::uint8_t { kMixingGroupShown = 4, kMixingEitherShown };
inline constexpr const auto& kOperationMixingHints = text::R21_hint;

inline constexpr RuleDescriptor kRuleR21{
    .id = Rule::R21, .name = "R21", .messages = kOperationMixingMessages, .hints = kOperationMixingHints,
    .step = [](RunState& r) { return CheckOperationMixing(r.equation, r.halves.unknownHalf, r.halves.knownHalf, r.groups); },
    .formsHalves = true, .mark = MarkOperationMixing,
    .marks = "the group's own parentheses and its operations; for a whole half, its operations",
    .mend = MendOperationMixing,
    .mends = "where + or - mixes with the others, each chain of \"·\", \":\", \"/\" or \"\\\" in parentheses; where "
             "\"·\" or \":\" mixes with the others, each chain of \"/\" or \"\\\" in parentheses, then the runs of "
             "\"·\" and of \":\" left to right; none for \"/\" with \"\\\"",
    .unsureMends = "runs of \"·\" and \":\" that begin with \":\", or more than two of them",
    .failing = u"x+2·3=5", .passing = u"x+(2·3)=5"};

}  // namespace lirn
