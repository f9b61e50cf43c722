#include "equation.h"

#include <algorithm>

namespace lirn {
namespace {

// The word as an 8×8 bit matrix, transposed: bit 8r + c goes to bit 8c + r.
constexpr Word Transpose8(Word x) {
    Word t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
    x ^= t ^ (t << 7);
    t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
    x ^= t ^ (t << 14);
    t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
    x ^= t ^ (t << 28);
    return x;
}

consteval bool TransposesEveryBit() {
    for (unsigned r = 0; r < 8; ++r) {
        for (unsigned c = 0; c < 8; ++c) {
            if (Transpose8(Word{1} << (8 * r + c)) != Word{1} << (8 * c + r)) return false;
        }
    }
    return true;
}
static_assert(TransposesEveryBit());

}  // namespace

void Equation::Assign(std::u16string_view text) {
    text_ = text;
    const std::size_t n = text.size();
    words_ = n / kWordBits + 1;
    const std::size_t stride = words_ + 3;
    planes_.assign(detail::kClassCount * stride, 0);
    // Eight characters at a time: each byte of their class bits as a matrix of a character
    // a row, turned so that each row is one class for the eight of them.
    for (std::size_t base = 0; base < n; base += 8) {
        Word low = 0;
        Word high = 0;
        const std::size_t m = std::min<std::size_t>(8, n - base);
        for (std::size_t j = 0; j < m; ++j) {
            const ClassBits bits = BitsOf(text[base + j]);
            low |= Word{static_cast<std::uint8_t>(bits)} << (8 * j);
            high |= Word{static_cast<std::uint8_t>(bits >> 8)} << (8 * j);
        }
        low = Transpose8(low);
        high = Transpose8(high);
        const std::size_t p = base + 1;  // the position of text[base]
        const std::size_t w = p / kWordBits;
        const auto shift = static_cast<unsigned>(p % kWordBits);
        Word* plane = planes_.data() + 1;
        for (std::size_t k = 0; k < detail::kClassCount; ++k, plane += stride) {
            const Word row = ((k < 8 ? low : high) >> (8 * (k % 8))) & 0xFF;
            plane[w] |= row << shift;
            if (shift > kWordBits - 8) plane[w + 1] |= row >> (kWordBits - shift);
        }
    }
    equalsPos_ = FirstIn(*this, EqualsChar, 1, size());
}

}  // namespace lirn
