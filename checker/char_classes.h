// The character classes the rules ask about, each defined once: its characters,
// and, from its place in the one list below, its bit in the lookup table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace lirn {

// Every class character is Latin-1, so one 256-entry table answers every class.
#define LIRN_CHAR_CLASSES(CLASS)                          \
    CLASS(OperandChars, u"0123456789ABCDEFGHK.xyz")       \
    CLASS(SignChars, u"+-")                               \
    CLASS(OperatorChars, u"+-\u00B7:/\\=")                \
    CLASS(OperationChars, u"+-\u00B7:/\\")                \
    CLASS(EqualsChar, u"=")                               \
    CLASS(RunEndChars, u"+-\u00B7:/\\()=")                \
    CLASS(HalfStartChars, u"+-(0123456789x")              \
    CLASS(HalfEndChars, u")0123456789x")                  \
    CLASS(NonSignOperationChars, u"\u00B7:/\\")           \
    /* the characters R4 permits */                       \
    CLASS(PermittedChars, u"x0123456789.+-\u00B7:/\\=()") \
    /* R3's number characters */                          \
    CLASS(NumberChars, u"0123456789.")                    \
    /* what the operand scan collects */                  \
    CLASS(ScanChars, u"0123456789.x")                     \
    CLASS(OpeningParen, u"(")                             \
    CLASS(ClosingParen, u")")                             \
    CLASS(UnknownChar, u"x")                              \
    CLASS(PointChar, u".")

using ClassBits = std::uint16_t;

namespace detail {
enum ClassIndex : unsigned {
#define LIRN_CLASS_INDEX(name, chars) name##Index,
    LIRN_CHAR_CLASSES(LIRN_CLASS_INDEX)
#undef LIRN_CLASS_INDEX
    kClassCount
};
}  // namespace detail

static_assert(detail::kClassCount <= sizeof(ClassBits) * 8, "every class needs a bit of its own in ClassBits");

class CharClass {
public:
    consteval CharClass(std::u16string_view chars, detail::ClassIndex index)
        : text_(chars), bit_(static_cast<ClassBits>(1u << index)) {
        for (char16_t c : chars) {
            if (c >= 256) throw "class characters are Latin-1";
        }
    }
    constexpr std::u16string_view text() const noexcept { return text_; }
    constexpr ClassBits bit() const noexcept { return bit_; }

private:
    std::u16string_view text_;
    ClassBits bit_;
};

#define LIRN_DEFINE_CLASS(name, chars) inline constexpr CharClass name{chars, detail::name##Index};
LIRN_CHAR_CLASSES(LIRN_DEFINE_CLASS)
#undef LIRN_DEFINE_CLASS

namespace detail {

inline constexpr CharClass kAllClasses[] = {
#define LIRN_CLASS_ENTRY(name, chars) name,
    LIRN_CHAR_CLASSES(LIRN_CLASS_ENTRY)
#undef LIRN_CLASS_ENTRY
};

consteval std::array<ClassBits, 256> BuildClassTable() {
    std::array<ClassBits, 256> table{};
    for (const CharClass& cls : kAllClasses) {
        for (char16_t c : cls.text()) table[c] |= cls.bit();
    }
    return table;
}
inline constexpr std::array<ClassBits, 256> kClassTable = BuildClassTable();

// Each character's bits name exactly the classes whose text holds it.
consteval bool TableMatchesTexts() {
    for (const CharClass& cls : kAllClasses) {
        for (std::size_t c = 0; c < kClassTable.size(); ++c) {
            const bool inText = cls.text().find(static_cast<char16_t>(c)) != std::u16string_view::npos;
            if (inText != ((kClassTable[c] & cls.bit()) != 0)) return false;
        }
    }
    return true;
}
static_assert(TableMatchesTexts(), "the class table disagrees with a class text");

}  // namespace detail

// What a character is, in one byte: eight base classes from which every class above
// follows, so that the planes are built from a byte a character, not from its two.
// The letters R3 counts as operands are one pair that cannot otherwise meet, "(" and
// ")"; a blank, which the rules never see but the entry may hold, is another, sign and
// "=".
namespace base {
enum : std::uint8_t {
    kDigit = 1, kPoint = 2, kUnknown = 4, kSign = 8, kNonSignOperation = 16, kEquals = 32, kOpening = 64, kClosing = 128,
    kLetter = kOpening | kClosing, kBlank = kSign | kEquals,
};

consteval std::array<std::uint8_t, 256> BuildBaseTable() {
    std::array<std::uint8_t, 256> table{};
    const std::pair<std::u16string_view, std::uint8_t> sets[] = {
        {u"0123456789", kDigit}, {u".", kPoint},  {u"x", kUnknown},  {u"+-", kSign}, {u"\u00B7:/\\", kNonSignOperation},
        {u"=", kEquals},         {u"(", kOpening}, {u")", kClosing}, {u"ABCDEFGHKyz", kLetter}, {u" ", kBlank}};
    for (const auto& [chars, bit] : sets) {
        for (char16_t c : chars) table[c] = bit;
    }
    return table;
}
inline constexpr std::array<std::uint8_t, 256> kBaseTable = BuildBaseTable();

// Every class from the base classes, bit by bit: T is a word of 64 positions, or one
// position's 0 or 1 in the low bit. out[k] is the class with index k, of kClassCount.
template <class T>
constexpr void Derive(const T (&b)[8], T* out) {
    const T digit = b[0], point = b[1], unknown = b[2], nonSign = b[4];
    const T sign = b[3] & ~b[5], equals = b[5] & ~b[3];
    const T opening = b[6] & ~b[7], closing = b[7] & ~b[6], letter = b[6] & b[7];
    const T number = digit | point;
    const T scan = number | unknown;
    const T operation = sign | nonSign;
    out[detail::OperandCharsIndex] = scan | letter;
    out[detail::SignCharsIndex] = sign;
    out[detail::OperatorCharsIndex] = operation | equals;
    out[detail::OperationCharsIndex] = operation;
    out[detail::EqualsCharIndex] = equals;
    out[detail::RunEndCharsIndex] = operation | opening | closing | equals;
    out[detail::HalfStartCharsIndex] = sign | opening | digit | unknown;
    out[detail::HalfEndCharsIndex] = closing | digit | unknown;
    out[detail::NonSignOperationCharsIndex] = nonSign;
    out[detail::PermittedCharsIndex] = scan | operation | equals | opening | closing;
    out[detail::NumberCharsIndex] = number;
    out[detail::ScanCharsIndex] = scan;
    out[detail::OpeningParenIndex] = opening;
    out[detail::ClosingParenIndex] = closing;
    out[detail::UnknownCharIndex] = unknown;
    out[detail::PointCharIndex] = point;
}

// The base byte of every character gives back exactly the classes whose text holds it.
consteval bool BaseGivesEveryClass() {
    for (std::size_t c = 0; c < 256; ++c) {
        std::uint64_t b[8];
        for (std::size_t k = 0; k < 8; ++k) b[k] = (kBaseTable[c] >> k) & 1;
        std::uint64_t out[detail::kClassCount];
        Derive(b, out);
        ClassBits bits = 0;
        for (std::size_t k = 0; k < detail::kClassCount; ++k) bits |= static_cast<ClassBits>((out[k] & 1) << k);
        if (bits != detail::kClassTable[c]) return false;
    }
    return true;
}
static_assert(BaseGivesEveryClass(), "the base table disagrees with a class text");

}  // namespace base

// The class bits of one character; none past Latin-1.
constexpr ClassBits BitsOf(char16_t c) noexcept { return c < 256 ? detail::kClassTable[c] : 0; }

constexpr bool In(const CharClass& cls, char16_t c) noexcept { return (BitsOf(c) & cls.bit()) != 0; }

}  // namespace lirn
