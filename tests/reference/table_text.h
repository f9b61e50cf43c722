// Used by the step-by-step reference and its tests only: the texts, 1-based
// reads and decimal numbers that the table operations pass between them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lirn::reference {

using Text = std::u16string;
using TextView = std::u16string_view;

// A read outside 1..n gives NoChar: it equals no character, not even U+0000.
inline constexpr int NoChar = -1;

// The character at 1-based position i, or NoChar.
constexpr int At(TextView t, std::ptrdiff_t i) noexcept {
    return i >= 1 && static_cast<std::size_t>(i) <= t.size() ? static_cast<int>(t[static_cast<std::size_t>(i - 1)])
                                                             : NoChar;
}

// Decimal form of a number, as the table operations pass numbers.
inline Text DecimalText(long long value) {
    Text out;
    const bool negative = value < 0;
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        out.insert(out.begin(), static_cast<char16_t>(u'0' + v % 10));
        v /= 10;
    } while (v != 0);
    if (negative) out.insert(out.begin(), u'-');
    return out;
}

}  // namespace lirn::reference
