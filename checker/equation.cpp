#include "equation.h"

#include <algorithm>
#include <array>
#include <bit>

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

// Eight words as a matrix of a word a row and a byte a column, transposed: byte k of
// word g goes to byte g of word k.
constexpr void TransposeBytes(Word (&a)[8]) {
    for (std::size_t g = 0; g < 4; ++g) {
        const Word t = ((a[g] >> 32) ^ a[g + 4]) & 0x00000000FFFFFFFFull;
        a[g] ^= t << 32;
        a[g + 4] ^= t;
    }
    for (const std::size_t g : {0u, 1u, 4u, 5u}) {
        const Word t = ((a[g] >> 16) ^ a[g + 2]) & 0x0000FFFF0000FFFFull;
        a[g] ^= t << 16;
        a[g + 2] ^= t;
    }
    for (const std::size_t g : {0u, 2u, 4u, 6u}) {
        const Word t = ((a[g] >> 8) ^ a[g + 1]) & 0x00FF00FF00FF00FFull;
        a[g] ^= t << 8;
        a[g + 1] ^= t;
    }
}

consteval bool TransposesEveryByte() {
    for (std::size_t g = 0; g < 8; ++g) {
        for (std::size_t k = 0; k < 8; ++k) {
            Word a[8] = {};
            a[g] = Word{0xA5} << (8 * k);
            TransposeBytes(a);
            for (std::size_t r = 0; r < 8; ++r) {
                if (a[r] != (r == k ? Word{0xA5} << (8 * g) : 0)) return false;
            }
        }
    }
    return true;
}
static_assert(TransposesEveryByte());

static_assert(Ones(0) == 0 && Ones(~Word{0}) == 64 && Ones(0x8000000000000001ull) == 2 &&
              Ones(0x0123456789ABCDEFull) == std::popcount(0x0123456789ABCDEFull));

// The low and the high byte of each Latin-1 character's class bits.
consteval std::array<std::uint8_t, 256> ClassByte(unsigned which) {
    std::array<std::uint8_t, 256> table{};
    for (std::size_t c = 0; c < 256; ++c) table[c] = static_cast<std::uint8_t>(detail::kClassTable[c] >> (8 * which));
    return table;
}
constexpr std::array<std::uint8_t, 256> kLowClasses = ClassByte(0);
constexpr std::array<std::uint8_t, 256> kHighClasses = ClassByte(1);

}  // namespace

void Equation::Assign(std::u16string_view text) {
    text_ = text;
    const std::size_t n = text.size();
    words_ = n / kWordBits + 1;
    const std::size_t stride = words_ + 3;
    // Every word of a plane is written below; only the guards around it need clearing.
    planes_.resize(detail::kClassCount * stride);
    for (std::size_t k = 0; k < detail::kClassCount; ++k) {
        Word* plane = planes_.data() + k * stride;
        plane[0] = plane[words_ + 1] = plane[words_ + 2] = 0;
    }
    // Word w holds positions 64w to 64w + 63, the characters from index 64w - 1 on. Eight
    // characters at a time, each byte of their class bits makes a matrix of a character a
    // row, turned so that each row is one class; eight of those, turned by bytes, make
    // each class's word.
    const auto index = [](std::size_t unit) { return unit < 256 ? unit : 0; };  // index 0 has no class
    for (std::size_t w = 0; w < words_; ++w) {
        Word low[8];
        Word high[8];
        // A short text fills only the first groups of its one word.
        const std::size_t groups = std::min<std::size_t>(8, (n - w * kWordBits) / 8 + 1);
        for (std::size_t g = groups; g < 8; ++g) low[g] = high[g] = 0;
        for (std::size_t g = 0; g < groups; ++g) {
            Word l = 0;
            Word h = 0;
            for (std::size_t j = 0; j < 8; ++j) {
                const std::size_t i = w * kWordBits + 8 * g + j - 1;  // the index of the position's character
                const std::size_t c = i < n ? index(text[i]) : 0;       // position 0 wraps past n
                l |= Word{kLowClasses[c]} << (8 * j);
                h |= Word{kHighClasses[c]} << (8 * j);
            }
            low[g] = Transpose8(l);
            high[g] = Transpose8(h);
        }
        TransposeBytes(low);
        TransposeBytes(high);
        Word* plane = planes_.data() + 1 + w;
        for (std::size_t k = 0; k < detail::kClassCount; ++k, plane += stride) *plane = k < 8 ? low[k] : high[k - 8];
    }
    equalsPos_ = FirstIn(*this, EqualsChar, 1, size());
}

}  // namespace lirn
