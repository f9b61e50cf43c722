// Operand runs, decimal points, and parentheses around operands and halves.
#pragma once

#include <cstddef>
#include <vector>

#include "text.h"

namespace lirn {

// Every maximal run of class characters in the text, each followed by "#": x#2.5#3#4# for x=(2.5+3)·4.
Text SplitOperandRuns(TextView classText, TextView text);

// The number of runs SplitOperandRuns lists, as a decimal text.
Text CountOperandRuns(TextView classText, TextView text);

// One stretch of the operand scan: 1-based start and end, and its fragment
// (the character before the start, the collected scan characters, the end character).
struct ScanStretch {
    std::ptrdiff_t start;
    std::ptrdiff_t end;
    Text fragment;
    friend bool operator==(const ScanStretch&, const ScanStretch&) = default;
};

// The stretches of a text, left to right; none for a text shorter than two characters.
std::vector<ScanStretch> OperandScan(TextView text);

// Each rule returns its message, or an empty view when the text passes.
TextView CheckDecimalPoints(const Equation& equation);      // R8, R9, R10
TextView CheckOperandFragments(const Equation& equation);   // R17, R18
TextView CheckParenthesisedHalf(const Equation& equation);  // R19

}  // namespace lirn
