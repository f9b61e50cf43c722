// The check run as a literal, step-by-step reading of the writing rules: every rule consumes its own
// copy exactly as the rule text says, with no shortcut. Slow on purpose; the fast checker is compared to it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lirn::reference {

// The message of the first rule the entry breaks (R1 to R21), or the verdict that it is right.
std::u16string CheckEquationStepByStep(std::u16string_view entryText);

// The text operations of the run, exact to the character.

struct Halves {
    std::u16string unknownHalf;  // the half that holds x
    std::u16string knownHalf;    // the other half; empty when "=" stands first or last
    friend bool operator==(const Halves&, const Halves&) = default;
};

// The pieces around "=", one by one, into the half with x and the other one.
Halves SplitHalves(std::u16string_view equationText);

// Every maximal run of class characters, each followed by "#": x#2.5#3#4# for x=(2.5+3)·4.
std::u16string SplitOperandRuns(std::u16string_view classText, std::u16string_view text);

// The number of runs SplitOperandRuns lists, as a decimal text.
std::u16string CountOperandRuns(std::u16string_view classText, std::u16string_view text);

// One stretch of the operand scan: 1-based start and end, and its fragment
// (the character before the start, the collected scan characters, the end character).
struct Stretch {
    long long start;
    long long end;
    std::u16string fragment;
    friend bool operator==(const Stretch&, const Stretch&) = default;
};

// The stretches of a text, left to right.
std::vector<Stretch> OperandScan(std::u16string_view text);

// The operations that stand directly in a group (which begins with "(" and ends with its ")"),
// left to right: a leading sign and a sign right after an operation are not operations.
std::u16string GroupOperations(std::u16string_view group);

}  // namespace lirn::reference
