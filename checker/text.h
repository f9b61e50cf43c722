// Texts, positions and character classes shared by every rule.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace lirn {

using Text = std::u16string;
using TextView = std::u16string_view;

// A read outside 1..n gives NoChar: it is in no class and equals no character,
// not even U+0000, which an entry may hold.
inline constexpr int NoChar = -1;

// The character at 1-based position i, or NoChar.
constexpr int At(TextView t, std::ptrdiff_t i) noexcept {
    return i >= 1 && static_cast<std::size_t>(i) <= t.size() ? static_cast<int>(t[static_cast<std::size_t>(i - 1)])
                                                             : NoChar;
}

// Whether c occurs in the class text.
constexpr bool In(TextView cls, int c) noexcept {
    return c != NoChar && cls.find(static_cast<char16_t>(c)) != TextView::npos;
}

// A class text with a lookup table beside it: the rules ask "is it in the class"
// for every character of entries up to 32,767 long. Every class character is Latin-1.
class CharClass {
public:
    consteval explicit CharClass(TextView chars) : text_(chars) {
        for (char16_t c : chars) {
            if (c >= member_.size()) throw "class characters are Latin-1";
            member_[c] = true;
        }
    }
    constexpr TextView text() const noexcept { return text_; }
    constexpr operator TextView() const noexcept { return text_; }
    constexpr bool Has(int c) const noexcept {
        return c >= 0 && static_cast<std::size_t>(c) < member_.size() && member_[static_cast<std::size_t>(c)];
    }

private:
    TextView text_;
    std::array<bool, 256> member_{};
};

constexpr bool In(const CharClass& cls, int c) noexcept { return cls.Has(c); }

inline constexpr CharClass OperandChars{u"0123456789ABCDEFGHK.xyz"};
inline constexpr CharClass SignChars{u"+-"};
inline constexpr CharClass OperatorChars{u"+-\u00B7:/\\="};
inline constexpr CharClass ParenChars{u"()"};
inline constexpr CharClass OperationChars{u"+-\u00B7:/\\"};
inline constexpr CharClass EqualsChar{u"="};
inline constexpr CharClass RunEndChars{u"+-\u00B7:/\\()="};

inline constexpr char16_t Blank = u' ';
inline constexpr char16_t Unknown = u'x';

// Decimal form of a count, as the text operations pass numbers.
Text DecimalText(long long value);

// The text before the first "=" and the text after it (all of t when there is none).
struct SideHalves {
    TextView left;
    TextView right;
};
SideHalves LeftRightHalves(TextView t) noexcept;

}  // namespace lirn
