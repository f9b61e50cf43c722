// What an entry means, read the way a teacher reads a pupil's line: each side a function of x.
// Lirn's own operators (+ - · : and / as raising to a power, \ as its inverse) and the school
// ways of writing the same (2,5  3x  x²  x^2  ½  [ ]  ÷  "Svar:"  5 cm  X), so that a rewrite
// can be held to keep what the pupil wrote.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace lirn::reference {

// One side as a program for a stack: numbers and x pushed, operations on the top ones.
struct Step {
    enum class Kind : std::uint8_t { Number, X, Add, Subtract, Multiply, Divide, Power, Root, Negate };
    Kind kind;
    double number = 0;  // for Number
};

struct Side {
    std::vector<Step> steps;
    double At(double x) const;  // NaN or an infinity where it has no value there
};

struct Reading {
    Side left;
    Side right;
};

// The entry read; none where a teacher could not read it either (two letters for the unknown,
// other than one "=", parentheses that do not pair, a character with no school meaning).
std::optional<Reading> Read(std::u16string_view entry);

// Left equal to left and right to right, or the two sides swapped, at a few values of x to a
// relative 1e-9; a value where either side has none is skipped.
bool SameMeaning(const Reading& a, const Reading& b);

// Whether the rewrite keeps what entry means: true too where either cannot be read.
bool MeaningKept(std::u16string_view entry, std::u16string_view rewrite);

}  // namespace lirn::reference
