// Texts, positions and character classes shared by every rule.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lirn {

using Text = std::u16string;
using TextView = std::u16string_view;
using Pos = std::ptrdiff_t;

// A read outside 1..n gives NoChar: it is in no class and equals no character,
// not even U+0000, which an entry may hold.
inline constexpr int NoChar = -1;

// The character at 1-based position i, or NoChar.
constexpr int At(TextView t, Pos i) noexcept {
    return i >= 1 && static_cast<std::size_t>(i) <= t.size() ? static_cast<int>(t[static_cast<std::size_t>(i - 1)])
                                                             : NoChar;
}

// Whether c occurs in the class text.
constexpr bool In(TextView cls, int c) noexcept {
    return c != NoChar && cls.find(static_cast<char16_t>(c)) != TextView::npos;
}

// A class text with one bit of its own in a lookup table: the rules ask "is it
// in the class" for every character of entries up to 32,767 long. Every class
// character is Latin-1.
class CharClass {
public:
    consteval CharClass(TextView chars, std::uint16_t bit) : text_(chars), bit_(bit) {
        for (char16_t c : chars) {
            if (c >= 256) throw "class characters are Latin-1";
        }
    }
    constexpr TextView text() const noexcept { return text_; }
    constexpr operator TextView() const noexcept { return text_; }
    constexpr std::uint16_t bit() const noexcept { return bit_; }

private:
    TextView text_;
    std::uint16_t bit_;
};

inline constexpr CharClass OperandChars{u"0123456789ABCDEFGHK.xyz", 1 << 0};
inline constexpr CharClass SignChars{u"+-", 1 << 1};
inline constexpr CharClass OperatorChars{u"+-\u00B7:/\\=", 1 << 2};
inline constexpr CharClass ParenChars{u"()", 1 << 3};
inline constexpr CharClass OperationChars{u"+-\u00B7:/\\", 1 << 4};
inline constexpr CharClass EqualsChar{u"=", 1 << 5};
inline constexpr CharClass RunEndChars{u"+-\u00B7:/\\()=", 1 << 6};
inline constexpr CharClass HalfStartChars{u"+-(0123456789x", 1 << 7};
inline constexpr CharClass HalfEndChars{u")0123456789x", 1 << 8};
inline constexpr CharClass NonSignOperationChars{u"\u00B7:/\\", 1 << 9};
// Classes of single rules: the characters R4 permits, R3's number characters,
// and the characters the operand scan collects.
inline constexpr CharClass PermittedChars{u"x0123456789.+-\u00B7:/\\=()", 1 << 10};
inline constexpr CharClass NumberChars{u"0123456789.", 1 << 11};
inline constexpr CharClass ScanChars{u"0123456789.x", 1 << 12};
inline constexpr CharClass OpeningParen{u"(", 1 << 13};
inline constexpr CharClass ClosingParen{u")", 1 << 14};
inline constexpr CharClass UnknownChar{u"x", 1 << 15};

namespace detail {
consteval std::array<std::uint16_t, 256> BuildClassTable() {
    std::array<std::uint16_t, 256> table{};
    for (const CharClass* cls : {&OperandChars, &SignChars, &OperatorChars, &ParenChars, &OperationChars, &EqualsChar,
                                 &RunEndChars, &HalfStartChars, &HalfEndChars, &NonSignOperationChars, &PermittedChars,
                                 &NumberChars, &ScanChars, &OpeningParen, &ClosingParen, &UnknownChar}) {
        for (char16_t c : cls->text()) table[c] |= cls->bit();
    }
    return table;
}
inline constexpr std::array<std::uint16_t, 256> kClassTable = BuildClassTable();
}  // namespace detail

// The class bits of one character; none for NoChar and for every character past Latin-1.
constexpr std::uint16_t ClassBits(int c) noexcept {
    return c >= 0 && c < 256 ? detail::kClassTable[static_cast<std::size_t>(c)] : 0;
}

constexpr bool In(const CharClass& cls, int c) noexcept { return (ClassBits(c) & cls.bit()) != 0; }

inline constexpr char16_t Blank = u' ';
inline constexpr char16_t Unknown = u'x';

// The equation text with the class bits of every position, read once and shared
// by the rules. Positions are 1-based; reads from 0 to n + 2 are allowed, and
// those outside 1..n give no class.
class Equation {
public:
    explicit Equation(TextView text);

    TextView text() const noexcept { return text_; }
    Pos size() const noexcept { return static_cast<Pos>(text_.size()); }
    std::uint16_t Bits(Pos i) const noexcept { return bits_[static_cast<std::size_t>(i)]; }
    bool Is(Pos i, const CharClass& cls) const noexcept { return (Bits(i) & cls.bit()) != 0; }
    // The 1-based position of the first "=", or 0.
    Pos EqualsPos() const noexcept { return equalsPos_; }
    TextView LeftHalf() const noexcept;
    TextView RightHalf() const noexcept;

private:
    TextView text_;
    std::vector<std::uint16_t> bits_;
    Pos equalsPos_ = 0;
};

// Decimal form of a count, as the text operations pass numbers.
Text DecimalText(long long value);

}  // namespace lirn
