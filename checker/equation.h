// The equation text of one check with the classes of every position, read
// once and shared by the rules: as bits, 64 positions a word, so that a rule
// about neighbours asks its question of 64 positions in a few shifts and ANDs.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "char_classes.h"

namespace lirn {

using TextView = std::u16string_view;
using Pos = std::ptrdiff_t;  // 1-based
using Word = std::uint64_t;
inline constexpr Pos kWordBits = 64;

// The positions of one class: bit j of word w is position 64w + j, so position 0
// and every one past the text are 0. The words on either side read as 0 too. The
// planes lie interleaved, a block of one word a class for each 64 positions, so the
// classes a kernel asks about at a word sit side by side.
class Plane {
public:
    static constexpr std::size_t kStride = detail::kClassCount;
    explicit Plane(const Word* words) : words_(words) {}
    // Bit j: whether position 64w + j + offset is in the class; offset from -63 to 63.
    Word At(std::size_t w, int offset = 0) const noexcept {
        const Word* here = words_ + w * kStride;
        if (offset > 0) return (*here >> offset) | (here[kStride] << (kWordBits - offset));
        if (offset < 0) return (*here << -offset) | (*(here - kStride) >> (kWordBits + offset));
        return *here;
    }

private:
    const Word* words_;
};

// Positions are 1-based; reads from 0 to n + 2 are allowed, and those outside
// 1..n give no class, so the rules read neighbours with no bounds checks.
class Equation {
public:
    Equation() = default;
    explicit Equation(TextView text) { Assign(text); }

    // Reads a new text; the plane buffer keeps its capacity from check to check.
    void Assign(TextView text);

    TextView text() const noexcept { return text_; }
    Pos size() const noexcept { return static_cast<Pos>(text_.size()); }
    bool Is(Pos i, const CharClass& cls) const noexcept {
        const auto p = static_cast<std::size_t>(i);
        return (PlaneStart(cls)[p / kWordBits * Plane::kStride] >> (p % kWordBits)) & 1;
    }
    // Whether the text holds a blank, which no class has: the rules read a text without.
    bool HasBlanks() const noexcept { return hasBlanks_; }
    // The 1-based position of the first "=", or 0.
    Pos EqualsPos() const noexcept { return equalsPos_; }

    Plane In(const CharClass& cls) const noexcept { return Plane(PlaneStart(cls)); }
    // The words that hold positions 0 to n.
    std::size_t Words() const noexcept { return words_; }

private:
    const Word* PlaneStart(const CharClass& cls) const noexcept {
        return planes_.data() + Plane::kStride + static_cast<std::size_t>(std::countr_zero(cls.bit()));
    }

    TextView text_;
    std::size_t words_ = 1;
    // A block of zero words before the planes and two after them.
    std::vector<Word> planes_ = std::vector<Word>(Plane::kStride * 4, 0);
    std::size_t written_ = 0;  // the blocks from 1 on that may hold a plane's bits
    Pos equalsPos_ = 0;
    bool hasBlanks_ = false;
};

// The base classes of 64 characters are found with the compiler's vectors where they map
// to the machine's: on x86, sixteen at a time with SSE2, or 32 with AVX2 where the
// processor has it. Elsewhere, in plain words.
#if defined(__SSE2__) && !defined(LIRN_PLAIN_WORDS)
#define LIRN_VECTOR_CLASSES 1
#else
#define LIRN_VECTOR_CLASSES 0
#endif

namespace detail {
// b[k]: bit j for whether the character at p[j] is of base class k.
void BaseWordsPlain(const char16_t* p, Word (&b)[8]);
// The same for the word of positions from first + 1 on, where they reach past either end
// of the text: index first may be -1, for position 0, and the indexes from n on are none.
void EdgeBaseWordsPlain(std::u16string_view text, std::size_t first, Word (&b)[8]);
#if LIRN_VECTOR_CLASSES
void BaseWordsVector(const char16_t* p, Word (&b)[8]);
[[gnu::target("avx2")]] void BaseWordsWide(const char16_t* p, Word (&b)[8]);
// Of a text shorter than a word, bit j for position j: as EdgeBaseWordsPlain(text, -1, b).
[[gnu::target("avx2")]] void ShortBaseWordsWide(std::u16string_view text, Word (&b)[8]);
bool HasWide();  // whether this processor runs BaseWordsWide
#endif
}  // namespace detail

// How many bits are set: the machine's own count where the build may use it, else in plain words.
constexpr int Ones(Word x) noexcept {
#if defined(__POPCNT__) || defined(__ARM_NEON) || defined(__wasm__)
    return std::popcount(x);
#else
    x -= (x >> 1) & 0x5555555555555555ull;
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
#endif
}

// Bit j set for the positions 64w + j from first to last.
inline Word Span(std::size_t w, Pos first, Pos last) noexcept {
    const Pos base = static_cast<Pos>(w) * kWordBits;
    if (last < base || first > base + kWordBits - 1 || first > last) return 0;
    const Pos lo = first > base ? first - base : 0;
    const Pos hi = last < base + kWordBits - 1 ? last - base : kWordBits - 1;
    return (~Word{0} >> (kWordBits - 1 - hi)) & (~Word{0} << lo);
}

// Positions from..to of an equation, cut to 1..n, as the words that hold them: words
// first to last, and the bits of each that lie in the stretch, found with no more than
// a comparison a word. Empty when nothing is left of the stretch.
class Stretch {
public:
    Stretch(const Equation& e, Pos from, Pos to) noexcept {
        if (from < 1) from = 1;
        if (to > e.size()) to = e.size();
        empty_ = from > to;
        if (empty_) return;
        first_ = static_cast<std::size_t>(from / kWordBits);
        last_ = static_cast<std::size_t>(to / kWordBits);
        head_ = ~Word{0} << (from % kWordBits);
        tail_ = ~Word{0} >> (kWordBits - 1 - to % kWordBits);
    }
    bool empty() const noexcept { return empty_; }
    std::size_t first() const noexcept { return first_; }
    std::size_t last() const noexcept { return last_; }
    // Of word w, from first to last, the bits in the stretch.
    Word Mask(std::size_t w) const noexcept { return (w == first_ ? head_ : ~Word{0}) & (w == last_ ? tail_ : ~Word{0}); }

private:
    std::size_t first_ = 0;
    std::size_t last_ = 0;
    Word head_ = 0;
    Word tail_ = 0;
    bool empty_ = true;
};

// The first of positions from..to where the word kernel sets a bit, or 0.
template <class F>
Pos FirstWhere(const Equation& e, Pos from, Pos to, F kernel) {
    const Stretch s(e, from, to);
    if (s.empty()) return 0;
    for (std::size_t w = s.first(); w <= s.last(); ++w) {
        if (const Word hits = kernel(w) & s.Mask(w)) return static_cast<Pos>(w) * kWordBits + std::countr_zero(hits);
    }
    return 0;
}

// How many of positions from..to the word kernel sets a bit for.
template <class F>
Pos CountWhere(const Equation& e, Pos from, Pos to, F kernel) {
    const Stretch s(e, from, to);
    if (s.empty()) return 0;
    Pos count = 0;
    for (std::size_t w = s.first(); w <= s.last(); ++w) count += Ones(kernel(w) & s.Mask(w));
    return count;
}

// The last of positions from..to where the word kernel sets a bit, or 0.
template <class F>
Pos LastWhere(const Equation& e, Pos from, Pos to, F kernel) {
    const Stretch s(e, from, to);
    if (s.empty()) return 0;
    for (std::size_t w = s.last() + 1; w-- > s.first();) {
        if (const Word hits = kernel(w) & s.Mask(w)) {
            return static_cast<Pos>(w) * kWordBits + kWordBits - 1 - std::countl_zero(hits);
        }
    }
    return 0;
}

// Calls visit(p) for each of positions from..to where the word kernel sets a bit, in order.
template <class F, class V>
void EachWhere(const Equation& e, Pos from, Pos to, F kernel, V visit) {
    const Stretch s(e, from, to);
    if (s.empty()) return;
    for (std::size_t w = s.first(); w <= s.last(); ++w) {
        for (Word hits = kernel(w) & s.Mask(w); hits != 0; hits &= hits - 1) {
            visit(static_cast<Pos>(w) * kWordBits + std::countr_zero(hits));
        }
    }
}

// Adds bit strings a word at a time, lowest word first, carrying from one word to the
// next: a bit added at the start of a run of ones carries to the first zero after it.
class CarryingAdd {
public:
    Word operator()(Word a, Word b) noexcept {
        const Word sum = a + b;
        const Word total = sum + carry_;
        carry_ = Word{sum < a} | Word{total < sum};
        return total;
    }

private:
    Word carry_ = 0;
};

inline Pos FirstIn(const Equation& e, const CharClass& cls, Pos from, Pos to) {
    const Plane plane = e.In(cls);
    return FirstWhere(e, from, to, [&](std::size_t w) { return plane.At(w); });
}

inline Pos CountIn(const Equation& e, const CharClass& cls, Pos from, Pos to) {
    const Plane plane = e.In(cls);
    return CountWhere(e, from, to, [&](std::size_t w) { return plane.At(w); });
}

inline Pos CountIn(const Equation& e, const CharClass& cls) { return CountIn(e, cls, 1, e.size()); }

// Whether the text holds exactly one character of the class: a word with one bit and no
// other with any, found without counting; the planes are empty outside 1..n.
inline bool HoldsOne(const Equation& e, const CharClass& cls) {
    const Plane plane = e.In(cls);
    Word seen = 0;
    Word more = 0;  // a second bit in a word, or bits in a word after one with bits
    for (std::size_t w = 0; w < e.Words(); ++w) {
        const Word bits = plane.At(w);
        more |= (bits & (bits - 1)) | (bits & (Word{0} - Word{seen != 0}));
        seen |= bits;
    }
    return (seen != 0) & (more == 0);
}

// Whether every character of the text is of the class.
inline bool AllIn(const Equation& e, const CharClass& cls) {
    const Plane plane = e.In(cls);
    return FirstWhere(e, 1, e.size(), [&](std::size_t w) { return ~plane.At(w); }) == 0;
}

}  // namespace lirn
