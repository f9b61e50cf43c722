/*
 * Reads an equation's characters into class bits once, finds its first "=" to split it into
 * halves, and writes numbers as decimal UTF-16 text.
 */
#include "text.h"

namespace lirn {

// One padding slot before the text and two after let Bits read positions 0 to n + 2 as zero
// outside the text. For example, "1=2" gives six slots and equalsPos_ 2.
Equation::Equation(TextView text) : text_(text), bits_(text.size() + 3, 0) {
    std::uint16_t* bits = bits_.data() + 1;
    for (std::size_t i = 0; i < text.size(); ++i) bits[i] = ClassBits(text[i]);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (bits[i] & EqualsChar.bit()) {
            equalsPos_ = static_cast<Pos>(i) + 1;
            break;
        }
    }
}

// The text before the first "=" and the text after it; with no "=", all of it is the left half.
TextView Equation::LeftHalf() const noexcept {
    return equalsPos_ == 0 ? text_ : text_.substr(0, static_cast<std::size_t>(equalsPos_ - 1));
}

TextView Equation::RightHalf() const noexcept {
    return equalsPos_ == 0 ? TextView{} : text_.substr(static_cast<std::size_t>(equalsPos_));
}

Text DecimalText(long long value) {
    Text out;
    const bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the lowest long long in range, since its magnitude
    // 2^63 overflows as a signed -value.
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        out.insert(out.begin(), static_cast<char16_t>(u'0' + v % 10));
        v /= 10;
    } while (v != 0);
    if (negative) out.insert(out.begin(), u'-');
    return out;
}

}  // namespace lirn
