#include "equation.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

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

// Eight positions' base bytes from the characters at index i to i + 7, for the first
// word and the last: i may be -1 for position 0, the indexes from n on read as no
// class, and it reads a character in the text for each, so that no branch hangs on
// where the text ends.
Word EdgeBaseBytes(std::u16string_view text, std::size_t i) {
    Word bytes = 0;
    for (std::size_t j = 0; j < 8; ++j) {
        const std::size_t at = i + j;
        const char16_t read = text[std::min(at, text.size() - 1)];  // index -1 wraps past n
        const char16_t c = at < text.size() ? read : 0;
        bytes |= Word{base::kBaseTable[c < 256 ? c : 0]} << (8 * j);
    }
    return bytes;
}

}  // namespace

namespace detail {

// The table and two transposes, in plain words: any machine.
void BaseWordsPlain(const char16_t* p, Word (&b)[8]) {
    std::uint8_t bytes[kWordBits];
    for (std::size_t j = 0; j < kWordBits; ++j) {
        const char16_t c = p[j];
        bytes[j] = base::kBaseTable[c < 256 ? c : 0];
    }
    // Eight characters' bytes make a matrix of a character a row, turned so that each
    // row is one base class; eight of those, turned by bytes, make each class's word.
    for (std::size_t g = 0; g < 8; ++g) {
        Word x;
        std::memcpy(&x, bytes + 8 * g, sizeof x);
        // Character j's byte is bits 8j to 8j + 7, as a little-endian load leaves it.
        if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
        b[g] = Transpose8(x);
    }
    TransposeBytes(b);
}

// A word's base classes from the characters at index first - 1 on, in plain words: for
// the first word and the last, whose positions reach past the text.
void EdgeBaseWordsPlain(std::u16string_view text, std::size_t first, Word (&b)[8]) {
    // A short text fills only the first groups of its one word.
    const std::size_t groups = std::min<std::size_t>(8, (text.size() - first - 1) / 8 + 1);
    for (std::size_t g = 0; g < 8; ++g) b[g] = 0;
    for (std::size_t g = 0; g < groups; ++g) b[g] = Transpose8(EdgeBaseBytes(text, first + 8 * g));
    TransposeBytes(b);
}

#if LIRN_VECTOR_CLASSES
namespace {

using I16x8 = short __attribute__((vector_size(16)));
using U8x16 = std::uint8_t __attribute__((vector_size(16)));
using Chars16 = char __attribute__((vector_size(16)));  // what the mask builtins take
using I16x16 = short __attribute__((vector_size(32)));
using U8x32 = std::uint8_t __attribute__((vector_size(32)));
using Chars32 = char __attribute__((vector_size(32)));
using Quads4 = long long __attribute__((vector_size(32)));

static_assert(base::kBaseTable[0] == 0 && base::kBaseTable[255] == 0);

// Of characters as bytes, where each base class is: all ones in m[k]. The same sets as
// the table's, for 16 or 32 bytes at a time; inlined into each width's function.
template <class V>
[[gnu::always_inline]] inline void Classify(const V& c, V (&m)[8]) {
    // Written out, not in helpers: clang warns of any function that gives back a wide vector.
    constexpr auto u8 = [](char16_t ch) { return static_cast<std::uint8_t>(ch); };
    const V blank = reinterpret_cast<V>(c == u8(u' '));
    const V letter = reinterpret_cast<V>((c - u8(u'A')) < u8(8)) | reinterpret_cast<V>(c == u8(u'K')) |
                     reinterpret_cast<V>((c - u8(u'y')) < u8(2));  // ABCDEFGH K yz
    m[0] = reinterpret_cast<V>((c - u8(u'0')) < u8(10));
    m[1] = reinterpret_cast<V>(c == u8(u'.'));
    m[2] = reinterpret_cast<V>(c == u8(u'x'));
    m[3] = reinterpret_cast<V>(c == u8(u'+')) | reinterpret_cast<V>(c == u8(u'-')) | blank;
    m[4] = reinterpret_cast<V>(c == u8(u'\u00B7')) | reinterpret_cast<V>(c == u8(u':')) |
           reinterpret_cast<V>(c == u8(u'/')) | reinterpret_cast<V>(c == u8(u'\\'));
    m[5] = reinterpret_cast<V>(c == u8(u'=')) | blank;
    m[6] = reinterpret_cast<V>(c == u8(u'(')) | letter;
    m[7] = reinterpret_cast<V>(c == u8(u')')) | letter;
}

// Sixteen characters as bytes, saturated: those past Latin-1 become 255 or 0, and
// neither is in any class.
U8x16 Narrow(const char16_t* p) {
    I16x8 lo;
    I16x8 hi;
    std::memcpy(&lo, p, sizeof lo);
    std::memcpy(&hi, p + 8, sizeof hi);
    return reinterpret_cast<U8x16>(__builtin_ia32_packuswb128(lo, hi));
}

}  // namespace

// Sixteen characters at a time, with SSE2, which every x86-64 has.
void BaseWordsVector(const char16_t* p, Word (&b)[8]) {
    for (Word& word : b) word = 0;
    for (int g = 0; g < 4; ++g) {
        U8x16 m[8];
        const U8x16 c = Narrow(p + 16 * g);
        Classify(c, m);
        for (int k = 0; k < 8; ++k) {
            const auto bits = static_cast<unsigned>(__builtin_ia32_pmovmskb128(reinterpret_cast<Chars16>(m[k])));
            b[k] |= Word{bits} << (16 * g);
        }
    }
}

// Thirty-two at a time, with AVX2, where the processor has it.
[[gnu::target("avx2")]] void BaseWordsWide(const char16_t* p, Word (&b)[8]) {
    for (Word& word : b) word = 0;
    for (int g = 0; g < 2; ++g) {
        I16x16 lo;
        I16x16 hi;
        std::memcpy(&lo, p + 32 * g, sizeof lo);
        std::memcpy(&hi, p + 32 * g + 16, sizeof hi);
        // The pack works within each half of the register: its quarters come out as lo's
        // first, hi's first, lo's second and hi's second, and are put back in order.
        const auto packed = reinterpret_cast<Quads4>(__builtin_ia32_packuswb256(lo, hi));
        U8x32 m[8];
        const auto c = reinterpret_cast<U8x32>(__builtin_ia32_permdi256(packed, 0xD8));
        Classify(c, m);
        for (int k = 0; k < 8; ++k) {
            const auto bits = static_cast<unsigned>(__builtin_ia32_pmovmskb256(reinterpret_cast<Chars32>(m[k])));
            b[k] |= Word{bits} << (32 * g);
        }
    }
}

// A whole text of fewer than 64 characters with AVX2: its units read by loads that
// leave out the lanes past the text, so that nothing is copied or read beyond it.
[[gnu::target("avx2")]] void ShortBaseWordsWide(std::u16string_view text, Word (&b)[8]) {
    using I32x8 = int __attribute__((vector_size(32)));
    const std::size_t n = text.size();
    // Lane i of load k holds the units 16k + 2i and 16k + 2i + 1, taken when both lie in the text.
    const int pairs = static_cast<int>(n / 2);
    const I32x8 lanes = {0, 1, 2, 3, 4, 5, 6, 7};
    // An odd length's last unit shares its lane with the one past the text: it is put in
    // alone, by a comparison rather than a store, which the loads after it would wait for.
    const auto odd = static_cast<short>(n % 2 != 0 ? text[n - 1] : 0);
    const I16x16 at = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    I16x16 units[4];
    for (int k = 0; k < 4; ++k) {
        const I32x8 take = lanes + 8 * k < pairs;
        units[k] = reinterpret_cast<I16x16>(
                       __builtin_ia32_maskloadd256(reinterpret_cast<const I32x8*>(text.data() + 16 * k), take)) |
                   ((at + static_cast<short>(16 * k) == static_cast<short>(n - 1)) & odd);
    }
    U8x32 m[2][8];
    for (int g = 0; g < 2; ++g) {
        const auto packed = reinterpret_cast<Quads4>(__builtin_ia32_packuswb256(units[2 * g], units[2 * g + 1]));
        Classify(reinterpret_cast<U8x32>(__builtin_ia32_permdi256(packed, 0xD8)), m[g]);
    }
    // Index j is position j + 1. Each word is made whole in a register and written once:
    // read back by vectors, words built in halves would wait for the stores.
    for (int k = 0; k < 8; ++k) {
        const Word low{static_cast<unsigned>(__builtin_ia32_pmovmskb256(reinterpret_cast<Chars32>(m[0][k])))};
        const Word high{static_cast<unsigned>(__builtin_ia32_pmovmskb256(reinterpret_cast<Chars32>(m[1][k])))};
        b[k] = (low | high << 32) << 1;
    }
}

bool HasWide() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif

}  // namespace detail

namespace {

// The base classes of the 64 characters from p on, a word a class: the widest way this
// processor has, chosen once.
using BaseWordsWay = void (*)(const char16_t*, Word (&)[8]);
BaseWordsWay ChooseBaseWords() {
#if LIRN_VECTOR_CLASSES
    return detail::HasWide() ? detail::BaseWordsWide : detail::BaseWordsVector;
#else
    return detail::BaseWordsPlain;
#endif
}

}  // namespace

void Equation::Assign(std::u16string_view text) {
    text_ = text;
    const std::size_t n = text.size();
    words_ = n / kWordBits + 1;
    constexpr std::size_t stride = Plane::kStride;
    // The buffer only grows, and what it gains is zero. Block 0 is never written; of the
    // blocks after the text's, only those an earlier, longer text wrote need clearing.
    if (planes_.size() < (words_ + 3) * stride) planes_.resize((words_ + 3) * stride, 0);
    if (written_ > words_) std::fill(planes_.begin() + static_cast<std::ptrdiff_t>((words_ + 1) * stride),
                                     planes_.begin() + static_cast<std::ptrdiff_t>((written_ + 1) * stride), Word{0});
    written_ = words_;
    static const BaseWordsWay baseWords = ChooseBaseWords();
#if LIRN_VECTOR_CLASSES
    static const bool shortWide = detail::HasWide();
#endif
    // Word w holds positions 64w to 64w + 63, the characters from index 64w - 1 on.
    Word blanks = 0;
    for (std::size_t w = 0; w < words_ && n > 0; ++w) {
        Word b[8];
        const std::size_t first = w * kWordBits - 1;  // the index of the word's first position
        if (w > 0 && first + kWordBits <= n) {
            baseWords(text.data() + first, b);
#if LIRN_VECTOR_CLASSES
        } else if (words_ == 1 && shortWide) {
            detail::ShortBaseWordsWide(text, b);
#endif
        } else {
            // Only the first word reads position 0 and only the last reads past the text.
            // Read a character at a time: a copy for the vectors would cost a short text
            // more than it saves, as the vectors' loads wait for the copy's stores.
            detail::EdgeBaseWordsPlain(text, first, b);
        }
        blanks |= b[3] & b[5];
        // Straight into the planes: a copy through the stack would make each load of it
        // wait for the narrower stores before it.
        base::Derive(b, planes_.data() + (w + 1) * stride);
    }
    if (n == 0) std::fill_n(planes_.begin() + stride, stride, Word{0});
    hasBlanks_ = blanks != 0;
    equalsPos_ = FirstIn(*this, EqualsChar, 1, size());
}

}  // namespace lirn
