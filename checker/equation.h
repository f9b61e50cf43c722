// The equation text of one check with the class bits of every position, read
// once and shared by the rules.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "char_classes.h"

namespace lirn {

using TextView = std::u16string_view;
using Pos = std::ptrdiff_t;  // 1-based

// Positions are 1-based; reads from 0 to n + 2 are allowed, and those outside
// 1..n give no class, so the rules read neighbours with no bounds checks.
class Equation {
public:
    Equation() = default;
    explicit Equation(TextView text) { Assign(text); }

    // Reads a new text; the bit buffer keeps its capacity from check to check.
    void Assign(TextView text);

    TextView text() const noexcept { return text_; }
    Pos size() const noexcept { return static_cast<Pos>(text_.size()); }
    ClassBits Bits(Pos i) const noexcept { return bits_[static_cast<std::size_t>(i)]; }
    bool Is(Pos i, const CharClass& cls) const noexcept { return (Bits(i) & cls.bit()) != 0; }
    // The 1-based position of the first "=", or 0.
    Pos EqualsPos() const noexcept { return equalsPos_; }

private:
    TextView text_;
    std::vector<ClassBits> bits_ = std::vector<ClassBits>(3, 0);
    Pos equalsPos_ = 0;
};

}  // namespace lirn
