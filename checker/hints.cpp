#include "hints.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "char_classes.h"
#include "fill.h"
#include "run_table.h"

namespace lirn {
namespace {

// What a hint quotes of the entry: a stretch past this is said in the fixed words, as a
// student reads a dozen characters at a glance and no more.
constexpr std::size_t kLongestQuoted = 12;
// What a hint writes from a quoted stretch may add a "·", a 0 or parentheses to it.
constexpr std::size_t kLongestWritten = 2 * kLongestQuoted;

constexpr std::string_view kPlaceholders[] = {
    "mended", "typed", "number", "inner", "side", "character", "operation", "left", "right",
    "one", "other", "signs", "sign", "meant", "what", "first", "second", "collected", "terms",
    "sum", "letter", "letters", "digits", "fraction", "word", "rest", "open", "close", "text",
};

// Every brace of every template opens a name the hints fill and is closed; the hints of the
// messages, said where nothing can be shown, have none.
consteval bool TemplatesAreSound() {
    for (const RuleDescriptor& rule : kRules) {
        for (const Language language : kLanguages) {
            for (std::size_t i = 0; i < rule.hints.Utf8(language).size(); ++i) {
                const std::string_view hint = rule.hints.Utf8(language)[i];
                if (i < rule.messages.size() && hint.find('{') != std::string_view::npos) return false;
                if (!NamesOnly(hint, kPlaceholders)) return false;
            }
        }
    }
    return true;
}
static_assert(TemplatesAreSound(), "a hint's braces must name a placeholder, and a message's own hint has none");

// The catalogue names the hints the code numbers: a key moved in it would give one fault
// another's hint. Each pair as indexes, as gcc warns of a comparison of two enums' values.
struct SameHint {
    std::size_t catalogue;
    std::size_t code;
};
constexpr SameHint kSameHints[] = {
    {text::R1_hint_keys::kEqualsNone, kEqualsNone},
    {text::R1_hint_keys::kEqualsTwice, kEqualsTwice},
    {text::R1_hint_keys::kEqualsTwiceOne, kEqualsTwiceOne},
    {text::R1_hint_keys::kEqualsTwiceMany, kEqualsTwiceMany},
    {text::R1_hint_keys::kEqualsSteps, kEqualsSteps},
    {text::R1_hint_keys::kEqualsFirstStep, kEqualsFirstStep},
    {text::R2_hint_keys::kUnknownNone, kUnknownNone},
    {text::R2_hint_keys::kUnknownCollect, kUnknownCollect},
    {text::R2_hint_keys::kUnknownCombine, kUnknownCombine},
    {text::R2_hint_keys::kUnknownCapital, kUnknownCapital},
    {text::R2_hint_keys::kUnknownLetter, kUnknownLetter},
    {text::R3_hint_keys::kNumberFraction, kNumberFraction},
    {text::R3_hint_keys::kNumberLetters, kNumberLetters},
    {text::R3_hint_keys::kNumberInWords, kNumberInWords},
    {text::R4_hint_keys::kDecimalComma, kDecimalComma},
    {text::R4_hint_keys::kTimesLookAlike, kTimesLookAlike},
    {text::R4_hint_keys::kDivideLookAlike, kDivideLookAlike},
    {text::R4_hint_keys::kMinusLookAlike, kMinusLookAlike},
    {text::R4_hint_keys::kInvisible, kInvisible},
    {text::R4_hint_keys::kCaret, kCaret},
    {text::R4_hint_keys::kSuperscript, kSuperscript},
    {text::R4_hint_keys::kBrackets, kBrackets},
    {text::R4_hint_keys::kCapitalX, kCapitalX},
    {text::R4_hint_keys::kLetter, kLetter},
    {text::R4_hint_keys::kCommaShown, kCommaShown},
    {text::R4_hint_keys::kTimesShown, kTimesShown},
    {text::R4_hint_keys::kDivideShown, kDivideShown},
    {text::R4_hint_keys::kMinusSeveral, kMinusSeveral},
    {text::R4_hint_keys::kInvisibleSeveral, kInvisibleSeveral},
    {text::R4_hint_keys::kPowerShown, kPowerShown},
    {text::R4_hint_keys::kBracketsShown, kBracketsShown},
    {text::R4_hint_keys::kAnyShown, kAnyShown},
    {text::R4_hint_keys::kFractionShown, kFractionShown},
    {text::R4_hint_keys::kUnitShown, kUnitShown},
    {text::R4_hint_keys::kSecondUnknown, kSecondUnknown},
    {text::R4_hint_keys::kAnswerShown, kAnswerShown},
    {text::R4_hint_keys::kNumberWord, kNumberWord},
    {text::R4_hint_keys::kMinusShown, kMinusShown},
    {text::R5_hint_keys::kParenUnclosed, kParenUnclosed},
    {text::R5_hint_keys::kParenUnopened, kParenUnopened},
    {text::R5_hint_keys::kParensUnpartnered, kParensUnpartnered},
    {text::R7_hint_keys::kCrowdSameTwice, kCrowdSameTwice},
    {text::R7_hint_keys::kCrowdTwoKinds, kCrowdTwoKinds},
    {text::R8_hint_keys::kPointShown, kPointShown},
    {text::R9_hint_keys::kPointShown, kPointShown},
    {text::R10_hint_keys::kPointShown, kPointShown},
    {text::R11_hint_keys::kBoundaryShown, kBoundaryShown},
    {text::R11_hint_keys::kBoundaryQuoted, kBoundaryQuoted},
    {text::R12_hint_keys::kBoundaryShown, kBoundaryShown},
    {text::R12_hint_keys::kBoundaryQuoted, kBoundaryQuoted},
    {text::R13_hint_keys::kSignsShown, kSignsShown},
    {text::R14_hint_keys::kSignsShown, kSignsShown},
    {text::R14_hint_keys::kSignsTwoMinus, kSignsTwoMinus},
    {text::R16_hint_keys::kAfterGroupShown, kAfterGroupShown},
    {text::R16_hint_keys::kBeforeGroupShown, kBeforeGroupShown},
    {text::R16_hint_keys::kOpensWithShown, kOpensWithShown},
    {text::R16_hint_keys::kClosesWithShown, kClosesWithShown},
    {text::R16_hint_keys::kBetweenGroupsShown, kBetweenGroupsShown},
    {text::R17_hint_keys::kParenAroundShown, kParenAroundShown},
    {text::R18_hint_keys::kTimesAfterNumber, kTimesAfterNumber},
    {text::R18_hint_keys::kTimesBeforeNumber, kTimesBeforeNumber},
    {text::R18_hint_keys::kTimesAround, kTimesAround},
    {text::R18_hint_keys::kPointForTimes, kPointForTimes},
    {text::R21_hint_keys::kMixingGroupShown, kMixingGroupShown},
    {text::R21_hint_keys::kMixingEitherShown, kMixingEitherShown},
};
static_assert(std::all_of(std::begin(kSameHints), std::end(kSameHints),
                          [](const SameHint& same) { return same.catalogue == same.code; }));

// A unit a hint can show as it is: a blank, but none that cannot be told from one, no mark
// that would sit on the quotation mark before it, and no half of a pair.
constexpr bool Showable(char16_t c) {
    const bool unseen = c < u' ' || (c >= 0x7F && c <= 0xA0) || c == 0xAD || (c >= 0x2000 && c <= 0x200F) ||
                        (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0xFEFF;
    const bool combining = (c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
                           (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
    return !unseen && !combining && !(c >= 0xD800 && c <= 0xDFFF);
}

constexpr bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
constexpr bool IsSign(char16_t c) { return c == u'+' || c == u'-'; }
constexpr bool IsOperandUnit(char16_t c) { return IsDigit(c) || c == u'.' || c == u'x'; }
// Letters as R2 and R4 read them: the Latin alphabets, ÆØÅ and the like with the plain ones.
constexpr bool IsLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}
constexpr char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ? c + 32 : c; }

// A stretch of a hint built from the entry's own, on the stack: a hint allocates nothing
// but its own buffer, which the finding keeps from check to check.
class Piece {
public:
    Piece() = default;
    Piece(std::initializer_list<TextView> parts) {
        for (const TextView part : parts) *this << part;
    }
    Piece& operator<<(TextView text) {
        if (size_ + text.size() > kLongestWritten) {
            fits_ = false;
            return *this;
        }
        for (const char16_t c : text) units_[size_++] = c;
        return *this;
    }
    Piece& operator<<(char16_t c) { return *this << TextView(&c, 1); }
    TextView view() const { return fits_ ? TextView(units_.data(), size_) : TextView(); }

private:
    std::array<char16_t, kLongestWritten> units_{};
    std::size_t size_ = 0;
    bool fits_ = true;
};

// Units first..last - 1 of text, or nothing when that is more than a hint quotes.
TextView Quote(TextView text, std::size_t first, std::size_t last) {
    if (last <= first || last > text.size() || last - first > kLongestQuoted) return {};
    return text.substr(first, last - first);
}

using Value = TemplateValue;

// Where a rule's hint is written: one of its templates as it stands, or filled, when every
// value is there to show.
struct HintOut {
    std::span<const std::u16string_view> templates;
    std::u16string& hint;
    Language language;

    void Say(std::uint8_t which) { hint.assign(templates[which]); }
    bool Say(std::uint8_t which, std::initializer_list<Value> values) {
        for (const Value& value : values) {
            if (value.text.empty()) return false;
            for (const char16_t c : value.text) {
                if (!Showable(c)) return false;
            }
        }
        FillTemplate(templates[which], values, hint);
        return true;
    }
};

// Whether every unit of text is one R4 permits, or but is: a stretch worth showing whole.
bool AllPermitted(TextView text, char16_t but = u'=') {
    for (const char16_t c : text) {
        if (c != but && (c >= 256 || !In(PermittedChars, c))) return false;
    }
    return true;
}

// An operand worth naming: a digit or x in it, not points alone.
TextView Named(TextView operand) {
    for (const char16_t c : operand) {
        if (c != u'.') return operand;
    }
    return {};
}

// The walks below stop a unit past what a hint quotes: what runs on is not shown, and a
// hint costs a few units of reading however long the entry.
constexpr std::size_t kWalk = kLongestQuoted + 1;

// Where the operand, a number or x, that ends just before at begins, 0-based; at where
// none does.
std::size_t OperandStart(TextView t, std::size_t at) {
    const std::size_t stop = at > kWalk ? at - kWalk : 0;
    while (at > stop && IsOperandUnit(t[at - 1])) --at;
    return at;
}
std::size_t OperandEnd(TextView t, std::size_t at) {
    const std::size_t stop = std::min(t.size(), at + kWalk);
    while (at < stop && IsOperandUnit(t[at])) ++at;
    return at;
}

// Past the ")" that closes the "(" at open, or 0 where none does within a quote's reach.
std::size_t GroupEnd(TextView t, std::size_t open) {
    std::size_t depth = 0;
    for (std::size_t i = open; i < std::min(t.size(), open + kWalk); ++i) {
        if (t[i] == u'(') ++depth;
        if (t[i] != u')') continue;
        if (depth == 0) return 0;
        if (--depth == 0) return i + 1;
    }
    return 0;
}
// The "(" that the ")" at close closes, or npos.
std::size_t GroupStart(TextView t, std::size_t close) {
    std::size_t depth = 0;
    const std::size_t stop = close >= kWalk ? close - kWalk : 0;
    for (std::size_t i = close + 1; i-- > stop;) {
        if (t[i] == u')') ++depth;
        if (t[i] == u'(' && depth != 0 && --depth == 0) return i;
    }
    return TextView::npos;
}

// "Venstre" or "Høyre", in the language: the side of "=" that index at of the text is on.
TextView SideOf(const Equation& e, std::size_t at, Language language) {
    const auto& sides = text::checker_side[static_cast<std::size_t>(language)];
    return static_cast<Pos>(at) < e.EqualsPos() ? sides[text::checker_side_keys::kLeft] : sides[text::checker_side_keys::kRight];
}

TextView At(TextView t, std::size_t i) { return t.substr(i, 1); }

// The fractions students find on their keyboards, as R3 and R4 see them, in digits.
struct Fraction {
    char16_t unit;
    std::u16string_view digits;
};
constexpr Fraction kFractions[] = {
    {u'\u00BC', u"1:4"}, {u'\u00BD', u"1:2"}, {u'\u00BE', u"3:4"}, {u'\u2150', u"1:7"}, {u'\u2151', u"1:9"},
    {u'\u2152', u"1:10"}, {u'\u2153', u"1:3"}, {u'\u2154', u"2:3"}, {u'\u2155', u"1:5"}, {u'\u2156', u"2:5"},
    {u'\u2157', u"3:5"}, {u'\u2158', u"4:5"}, {u'\u2159', u"1:6"}, {u'\u215A', u"5:6"}, {u'\u215B', u"1:8"},
    {u'\u215C', u"3:8"}, {u'\u215D', u"5:8"}, {u'\u215E', u"7:8"},
};
const Fraction* FractionOf(char16_t c) {
    for (const Fraction& f : kFractions) {
        if (f.unit == c) return &f;
    }
    return nullptr;
}
// The first fraction in the text that no digit stands before: ½ alone, not the ½ of 1½.
std::size_t FirstFraction(TextView t) {
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (FractionOf(t[i]) != nullptr && !(i > 0 && IsDigit(t[i - 1]))) return i;
    }
    return TextView::npos;
}

// R1: one "=" typed twice is that "=" once; several apart are steps of working on one line,
// which go a line each: taking one out would join two sides that were never one equation.
void EqualsHint(const Equation& e, HintOut& out) {
    const TextView t = e.text();
    const std::size_t first = t.find(u'=');
    if (first == TextView::npos) return out.Say(kEqualsNone);
    std::size_t runEnd = first + 1;
    while (runEnd < t.size() && t[runEnd] == u'=') ++runEnd;
    if (runEnd - first > 1 && t.find(u'=', runEnd) == TextView::npos) {
        const Piece mended{t.substr(0, first + 1), t.substr(runEnd)};
        if (t.size() <= kLongestQuoted && AllPermitted(t) && out.Say(kEqualsTwice, {{u"mended", mended.view()}, {u"typed", Quote(t, 0, t.size())}})) return;
        return out.Say(runEnd - first == 2 ? kEqualsTwiceOne : kEqualsTwiceMany);
    }
    // The pieces between the "=", each a side of some step.
    std::array<TextView, 4> pieces;
    std::size_t count = 0;
    for (std::size_t from = 0; from <= t.size() && count <= pieces.size();) {
        const std::size_t eq = std::min(t.find(u'=', from), t.size());
        if (count < pieces.size()) pieces[count] = t.substr(from, eq - from);
        ++count;
        from = eq + 1;
    }
    const auto unknowns = [](TextView a, TextView b) {
        std::size_t n = 0;
        for (const TextView side : {a, b}) {
            for (const char16_t c : side) n += c == u'x';
        }
        return n;
    };
    // Step i as typed, where both its sides are there and hold only what R4 permits.
    const auto step = [&](std::size_t i) {
        for (const TextView side : {pieces[i], pieces[i + 1]}) {
            if (side.empty()) return TextView();
            for (const char16_t c : side) {
                if (c >= 256 || !In(PermittedChars, c)) return TextView();
            }
        }
        const auto begin = static_cast<std::size_t>(pieces[i].data() - t.data());
        return Quote(t, begin, begin + pieces[i].size() + 1 + pieces[i + 1].size());
    };
    if (count == 4 && unknowns(pieces[0], pieces[1]) == 1 && unknowns(pieces[2], pieces[3]) == 1) {
        if (out.Say(kEqualsSteps, {{u"first", step(0)}, {u"second", step(2)}})) return;
    }
    if (unknowns(pieces[0], pieces[1]) == 1) {
        if (out.Say(kEqualsFirstStep, {{u"first", step(0)}})) return;
    }
    out.Say(kEqualsSeveral);
}

// A term of a side that is a sum: a number, or x with a number before it or none.
struct Term {
    TextView body;  // as typed, without its sign
    bool minus = false;
    bool unknown = false;
    long coefficient = 0;  // of x, when it is a whole number
    bool whole = false;
};
constexpr std::size_t kMostTerms = 6;
struct Terms {
    std::array<Term, kMostTerms> terms;
    std::size_t count = 0;
};

// The terms of a side like 2x+3 or -x+5; false for anything else.
bool ReadTerms(TextView side, Terms& out) {
    std::size_t i = 0;
    out.count = 0;
    while (i < side.size()) {
        if (out.count == kMostTerms) return false;
        Term term;
        if (IsSign(side[i])) {
            term.minus = side[i] == u'-';
            ++i;
        } else if (i != 0) {
            return false;
        }
        const std::size_t begin = i;
        while (i < side.size() && (IsDigit(side[i]) || side[i] == u'.')) ++i;
        const std::size_t digitsEnd = i;
        if (i < side.size() && side[i] == u'\u00B7' && i > begin && i + 1 < side.size() && side[i + 1] == u'x') ++i;
        if (i < side.size() && side[i] == u'x') {
            term.unknown = true;
            ++i;
        }
        if (i == begin || (i < side.size() && !IsSign(side[i]))) return false;
        term.body = side.substr(begin, i - begin);
        if (term.unknown) {
            term.whole = digitsEnd - begin <= 4;
            term.coefficient = digitsEnd == begin ? 1 : 0;
            for (std::size_t k = begin; k < digitsEnd && term.whole; ++k) {
                term.whole = IsDigit(side[k]);
                term.coefficient = term.coefficient * 10 + (side[k] - u'0');
            }
            if (term.minus) term.coefficient = -term.coefficient;
        }
        out.terms[out.count++] = term;
    }
    return out.count != 0;
}

void AddTerm(Piece& piece, bool first, bool minus, TextView body) {
    if (minus || !first) piece << (minus ? u'-' : u'+');
    piece << body;
}

// R2 with x on both sides, or twice on one: what a student does next, collect the x terms
// on one side or add them up, where the sides are plain sums; else said in words, as
// taking an x out would change the equation.
void UnknownsHint(const Equation& e, HintOut& out) {
    const TextView t = e.text();
    const std::size_t eq = t.find(u'=');
    Terms left;
    Terms right;
    if (t.size() > kLongestQuoted + 4 || eq == TextView::npos || t.find(u'=', eq + 1) != TextView::npos ||
        !ReadTerms(t.substr(0, eq), left) || !ReadTerms(t.substr(eq + 1), right))
        return out.Say(kUnknownSeveral);
    const auto unknowns = [](const Terms& side) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < side.count; ++i) n += side.terms[i].unknown;
        return n;
    };
    if (unknowns(left) != 0 && unknowns(right) != 0) {
        Piece collected;
        bool first = true;
        for (const auto& [side, flip] : {std::pair{&left, false}, std::pair{&right, true}}) {
            for (std::size_t i = 0; i < side->count; ++i) {
                const Term& term = side->terms[i];
                if (!term.unknown) continue;
                AddTerm(collected, first, term.minus != flip, term.body);
                first = false;
            }
        }
        collected << u'=';
        first = true;
        for (const auto& [side, flip] : {std::pair{&right, false}, std::pair{&left, true}}) {
            for (std::size_t i = 0; i < side->count; ++i) {
                const Term& term = side->terms[i];
                if (term.unknown) continue;
                AddTerm(collected, first, term.minus != flip, term.body);
                first = false;
            }
        }
        if (first) collected << u'0';
        if (out.Say(kUnknownCollect, {{u"collected", collected.view()}})) return;
        return out.Say(kUnknownSeveral);
    }
    const Terms& side = unknowns(left) != 0 ? left : right;
    Piece terms;
    long sum = 0;
    bool whole = true;
    bool first = true;
    for (std::size_t i = 0; i < side.count; ++i) {
        const Term& term = side.terms[i];
        if (!term.unknown) continue;
        AddTerm(terms, first, term.minus, term.body);
        first = false;
        whole = whole && term.whole;
        sum += term.coefficient;
    }
    if (!whole || sum == 0) return out.Say(kUnknownSeveral);
    Piece total;
    if (sum < 0) total << u'-';
    const unsigned long size = static_cast<unsigned long>(sum < 0 ? -sum : sum);
    if (size != 1) {
        std::array<char16_t, 8> digits{};
        std::size_t n = 0;
        for (unsigned long v = size; v != 0; v /= 10) digits[n++] = static_cast<char16_t>(u'0' + v % 10);
        while (n-- > 0) total << digits[n];
        total << u'\u00B7';
    }
    total << u'x';
    if (out.Say(kUnknownCombine, {{u"terms", terms.view()}, {u"sum", total.view()}})) return;
    out.Say(kUnknownSeveral);
}

// R2 with no x: the one letter there is, else the words.
void NoUnknownHint(const Equation& e, HintOut& out) {
    const TextView t = e.text();
    std::size_t letter = TextView::npos;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!IsLetter(t[i])) continue;
        if (letter != TextView::npos) return out.Say(kUnknownNone);
        letter = i;
    }
    if (letter == TextView::npos) return out.Say(kUnknownNone);
    if (t[letter] == u'X') {
        const Piece mended{t.substr(0, letter), u"x", t.substr(letter + 1)};
        if (t.size() <= kLongestQuoted && AllPermitted(t, u'X') && out.Say(kUnknownCapital, {{u"mended", mended.view()}, {u"typed", Quote(t, 0, t.size())}}))
            return;
        return out.Say(kUnknownNone);
    }
    if (!out.Say(kUnknownLetter, {{u"letter", At(t, letter)}})) out.Say(kUnknownNone);
}

// Whether the word, in any case, is the one given in lower case.
bool SameWord(TextView word, std::u16string_view lower) {
    if (word.size() != lower.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (Lower(word[i]) != lower[i]) return false;
    }
    return true;
}

struct NumberWord {
    std::u16string_view word;
    std::u16string_view digits;
};
constexpr NumberWord kNumberWords[] = {
    {u"null", u"0"}, {u"en", u"1"},   {u"ett", u"1"},  {u"én", u"1"},    {u"to", u"2"},     {u"tre", u"3"},
    {u"fire", u"4"}, {u"fem", u"5"},  {u"seks", u"6"}, {u"sju", u"7"},   {u"syv", u"7"},    {u"åtte", u"8"},
    {u"ni", u"9"},   {u"ti", u"10"},  {u"elleve", u"11"}, {u"tolv", u"12"},
};
// R3: a fraction typed as one character, or a word where a number was meant.
void NumberHint(const Equation& e, HintOut& out) {
    const TextView t = e.text();
    if (const std::size_t at = FirstFraction(t); at != TextView::npos) {
        if (out.Say(kNumberFraction, {{u"digits", FractionOf(t[at])->digits}, {u"fraction", At(t, at)}})) return;
    }
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!IsLetter(t[i]) || t[i] == u'x') continue;
        std::size_t end = i;
        while (end < t.size() && IsLetter(t[end])) ++end;
        for (const NumberWord& n : kNumberWords) {
            if (SameWord(t.substr(i, end - i), n.word) && out.Say(kNumberInWords, {{u"digits", n.digits}, {u"word", Quote(t, i, end)}}))
                return;
        }
        if (out.Say(kNumberLetters, {{u"letters", Quote(t, i, end)}})) return;
        break;
    }
    out.Say(kNumberAny);
}

// The look-alike R4 reads at index at, a comma only between digits.
const LookAlike* LookAlikeAt(TextView t, std::size_t at) {
    for (const LookAlike& look : kLookAlikes) {
        if (look.unit != t[at]) continue;
        if (look.onlyBetweenDigits && !(at > 0 && at + 1 < t.size() && IsDigit(t[at - 1]) && IsDigit(t[at + 1])))
            return nullptr;
        return &look;
    }
    return nullptr;
}

// Units students write after a number; a unit may carry ² or ³.
constexpr std::u16string_view kUnits[] = {
    u"mm", u"cm", u"dm", u"m", u"km", u"g", u"kg", u"hg", u"mg", u"l", u"dl", u"cl", u"ml",
    u"s", u"min", u"h", u"t", u"kr", u"øre", u"år", u"stk",
};

// What R4 finds first: which of its hints is the kind of fault, and where.
struct Unpermitted {
    PermittedHint kind = kAnyCharacter;
    std::size_t at = 0;   // the first unit R4 does not permit
    std::size_t end = 0;  // past the word or unit that it begins, for a letter
};

bool OperandBoundary(TextView t, std::size_t i) { return i >= t.size() || (t[i] < 256 && In(RunEndChars, t[i])); }

Unpermitted FindUnpermitted(const Equation& e) {
    const TextView t = e.text();
    Unpermitted found;
    const Plane permitted = e.In(PermittedChars);
    const Pos first = FirstWhere(e, 1, e.size(), [&](std::size_t w) { return ~permitted.At(w); });
    const std::size_t i = first == 0 ? t.size() : static_cast<std::size_t>(first - 1);
    found.at = i;
    found.end = i + 1;
    if (i == t.size()) return found;
    if (FractionOf(t[i]) != nullptr && !(i > 0 && IsDigit(t[i - 1]))) {
        found.kind = kFractionShown;
    } else if (const LookAlike* look = LookAlikeAt(t, i)) {
        found.kind = look->hint;
    } else if (t[i] == u'X') {
        found.kind = kCapitalX;
    } else if (IsLetter(t[i])) {
        std::size_t end = i;
        while (end < t.size() && IsLetter(t[end])) ++end;
        const TextView word = t.substr(i, end - i);
        std::size_t past = end;
        while (past < t.size() && (t[past] == u'\u00B2' || t[past] == u'\u00B3')) ++past;
        found.end = past;
        found.kind = kLetter;
        bool unit = false;
        for (const std::u16string_view u : kUnits) unit |= SameWord(word, u);
        bool number = false;
        for (const NumberWord& n : kNumberWords) number |= SameWord(word, n.word);
        const bool afterNumber = i > 0 && (IsDigit(t[i - 1]) || t[i - 1] == u'.');
        // "Svar:" before the answer, or "svar" run into its x once the blank is gone.
        if (i == 0 && t.size() > 4 && SameWord(t.substr(0, 4), u"svar") && (!IsLetter(t[4]) || t[4] == u'x')) {
            found.kind = kAnswerShown;
            found.end = 4;
        } else if (unit && afterNumber && (past == t.size() || (t[past] < 256 && In(PermittedChars, t[past])))) {
            found.kind = kUnitShown;
        } else if (number && (i == 0 || OperandBoundary(t, i - 1)) && OperandBoundary(t, end)) {
            found.kind = kNumberWord;
        } else if (word.size() == 1) {
            found.kind = kSecondUnknown;
        }
    }
    return found;
}

// Whether a second look-alike of the kind follows the first, at: the words are for one or more.
bool AnotherAfter(const Equation& e, std::size_t at, PermittedHint kind) {
    const Plane permitted = e.In(PermittedChars);
    for (Pos p = static_cast<Pos>(at) + 1; p < e.size();) {
        p = FirstWhere(e, p + 1, e.size(), [&](std::size_t w) { return ~permitted.At(w); });
        if (p == 0) return false;
        const LookAlike* look = LookAlikeAt(e.text(), static_cast<std::size_t>(p - 1));
        if (look != nullptr && look->hint == kind) return true;
    }
    return false;
}

// R4: the look-alike's own words, shown on the entry's stretch where it is short.
void PermittedHintOf(const Equation& e, std::u16string_view entry, std::span<const Mark> marks, HintOut& out) {
    const TextView t = e.text();
    const Unpermitted found = FindUnpermitted(e);
    const std::size_t i = found.at;
    if (i == t.size()) return out.Say(kAnyCharacter);
    const std::size_t before = OperandStart(t, i);
    const std::size_t after = OperandEnd(t, i + 1);
    // An operand that a decimal comma cuts short is shown not at all: x÷0,5 is not x:0.
    const bool cut = (before > 0 && t[before - 1] == u',') || (after < t.size() && t[after] == u',');
    const TextView left = cut ? TextView() : Named(t.substr(before, i - before));
    const TextView right = cut ? TextView() : Named(t.substr(i + 1, after - i - 1));
    switch (found.kind) {
        case kDecimalComma: {
            std::size_t first = i;
            std::size_t last = i + 1;
            while (first > 0 && i - first < kWalk && (IsDigit(t[first - 1]) || t[first - 1] == u',')) --first;
            while (last < t.size() && last - i < kWalk && (IsDigit(t[last]) || t[last] == u',')) ++last;
            const TextView typed = Quote(t, first, last);
            Piece mended;
            for (std::size_t k = first; k < last; ++k) mended << (t[k] == u',' ? u'.' : t[k]);
            if (!typed.empty() && out.Say(kCommaShown, {{u"mended", mended.view()}, {u"typed", typed}})) return;
            return out.Say(kDecimalComma);
        }
        case kTimesLookAlike:
            if (t[i] == u'*' && i + 1 < t.size() && t[i + 1] == u'*') {
                const std::size_t end = OperandEnd(t, i + 2);
                const TextView exponent = Named(t.substr(i + 2, end - i - 2));
                const Piece mended{left, u"/", exponent};
                if (!left.empty() && !exponent.empty() &&
                    out.Say(kPowerShown, {{u"mended", mended.view()}, {u"typed", Quote(t, before, end)}}))
                    return;
                return out.Say(kCaret);
            }
            if (!right.empty()) {
                const Piece mended{left, u"\u00B7", right};
                if (!left.empty() && out.Say(kTimesShown, {{u"mended", mended.view()}, {u"typed", Quote(t, before, after)}}))
                    return;
            }
            return out.Say(kTimesLookAlike);
        case kDivideLookAlike: {
            const Piece mended{left, u":", right};
            if (!left.empty() && !right.empty() &&
                out.Say(kDivideShown, {{u"mended", mended.view()}, {u"typed", Quote(t, before, after)}}))
                return;
            return out.Say(kDivideLookAlike);
        }
        case kMinusLookAlike: {
            if (AnotherAfter(e, i, kMinusLookAlike)) return out.Say(kMinusSeveral);
            const Piece mended{left, u"-", right};
            if (!right.empty() && out.Say(kMinusShown, {{u"mended", mended.view()}, {u"typed", Quote(t, before, after)}}))
                return;
            return out.Say(kMinusLookAlike);
        }
        case kInvisible: return out.Say(AnotherAfter(e, i, kInvisible) ? kInvisibleSeveral : kInvisible);
        case kCaret:
        case kSuperscript: {
            const LookAlike* look = LookAlikeAt(t, i);
            const TextView exponent = found.kind == kCaret ? right : look->replacement.substr(1);
            const std::size_t end = found.kind == kCaret ? after : i + 1;
            const Piece mended{left, u"/", exponent};
            if (!left.empty() && !exponent.empty() &&
                out.Say(kPowerShown, {{u"mended", mended.view()}, {u"typed", Quote(t, before, end)}}))
                return;
            return out.Say(found.kind);
        }
        case kBrackets: {
            const bool square = t[i] == u'[' || t[i] == u']';
            out.Say(kBracketsShown, {{u"open", square ? u"[" : u"{"}, {u"close", square ? u"]" : u"}"}});
            return;
        }
        case kFractionShown:
            if (out.Say(kFractionShown, {{u"digits", FractionOf(t[i])->digits}, {u"fraction", At(t, i)}})) return;
            break;
        case kUnitShown: {
            const std::size_t number = OperandStart(t, i);
            // As typed, with the blank that students put between a number and its unit.
            TextView typed = Quote(t, number, found.end);
            const std::size_t unit = marks.empty() ? entry.size() : marks.front().first - 1;
            const std::size_t length = found.end - i;
            if (unit + length <= entry.size() && entry.substr(unit, length) == t.substr(i, length)) {
                std::size_t from = unit;
                while (from > 0 && entry[from - 1] == u' ') --from;
                while (from > 0 && IsOperandUnit(entry[from - 1])) --from;
                if (entry.substr(from, unit - from).find_first_not_of(u' ') != TextView::npos) typed = Quote(entry, from, unit + length);
            }
            if (out.Say(kUnitShown, {{u"mended", Quote(t, number, i)}, {u"typed", typed}})) return;
            return out.Say(kLetter);
        }
        case kAnswerShown: {
            std::size_t rest = found.end;
            if (rest < t.size() && t[rest] == u':') ++rest;
            if (out.Say(kAnswerShown, {{u"word", Quote(t, 0, rest)}, {u"rest", Quote(t, rest, t.size())}})) return;
            return out.Say(kLetter);
        }
        case kNumberWord:
            for (const NumberWord& n : kNumberWords) {
                if (SameWord(t.substr(i, found.end - i), n.word) &&
                    out.Say(kNumberWord, {{u"digits", n.digits}, {u"word", Quote(t, i, found.end)}}))
                    return;
            }
            return out.Say(kLetter);
        case kSecondUnknown:
            if (out.Say(kSecondUnknown, {{u"letter", At(t, i)}})) return;
            return out.Say(kLetter);
        case kCapitalX:
        case kLetter: return out.Say(found.kind);
        default: break;
    }
    if (!out.Say(kAnyShown, {{u"character", At(t, i)}})) out.Say(kAnyCharacter);
}

// R5: the one parenthesis without a partner, shown with what it stands before or after on
// its side; read from the marks, which are those parentheses, in the entry as typed.
void BalancedHint(std::u16string_view entry, std::span<const Mark> marks, HintOut& out) {
    if (marks.size() != 1 || marks.front().first != marks.front().last) return out.Say(kParensUnpartnered);
    const std::size_t at = marks.front().first - 1;
    const auto endOfSide = [&](std::size_t i) { return i == entry.size() || entry[i] == u'='; };
    if (entry[at] == u'(') {
        std::size_t end = at + 1;
        while (!endOfSide(end) && end - at <= kLongestQuoted) ++end;
        // The parenthesis alone, with nothing after it on its side, is no stretch to point at.
        while (end > at + 1 && entry[end - 1] == u' ') --end;
        const TextView typed = endOfSide(end) || entry[end] == u' ' ? Quote(entry, at, end) : TextView();
        if (typed.size() > 1 && out.Say(kParenUnclosed, {{u"typed", typed}})) return;
    } else {
        std::size_t start = at;
        while (start > 0 && entry[start - 1] != u'=' && at - start < kLongestQuoted) --start;
        const bool whole = start == 0 || entry[start - 1] == u'=';
        while (start < at && entry[start] == u' ') ++start;
        const TextView typed = whole ? Quote(entry, start, at + 1) : TextView();
        if (typed.size() > 1 && out.Say(kParenUnopened, {{u"typed", typed}})) return;
    }
    out.Say(kParenAnyUnpartnered);
}

// R7: one operation typed over again, or two where one was meant.
void CrowdHint(const Equation& e, const Fault& fault, HintOut& out) {
    const TextView t = e.text();
    const auto first = static_cast<std::size_t>(fault.Payload<OperationCrowd>().first - 1);
    std::size_t last = first + 1;
    while (last + 1 < t.size() && t[last + 1] < 256 && In(OperationChars, t[last + 1])) ++last;
    const std::size_t before = OperandStart(t, first);
    const std::size_t after = OperandEnd(t, last + 1);
    const TextView left = t.substr(before, first - before);
    const TextView right = t.substr(last + 1, after - last - 1);
    if (left.empty() || right.empty()) return out.Say(kCrowdAny);
    bool same = true;
    for (std::size_t k = first; k <= last; ++k) same = same && t[k] == t[first];
    if (same) {
        const Piece mended{left, At(t, first), right};
        if (out.Say(kCrowdSameTwice, {{u"operation", At(t, first)}, {u"mended", mended.view()}, {u"typed", Quote(t, before, after)}}))
            return;
    } else if (last == first + 1 && Quote(t, before, after).size() != 0) {
        const Piece one{left, At(t, first), right};
        const Piece other{left, At(t, last), right};
        if (out.Say(kCrowdTwoKinds, {{u"left", left}, {u"right", right}, {u"one", one.view()}, {u"other", other.view()}}))
            return;
    }
    out.Say(kCrowdAny);
}

// R8 to R10, on the operand run the step found.
void PointsHint(const Equation& e, const Fault& fault, HintOut& out) {
    const TextView t = e.text();
    const auto [firstPos, lastPos] = fault.Payload<FaultSpan>();
    const auto first = static_cast<std::size_t>(firstPos - 1);
    const auto end = static_cast<std::size_t>(lastPos);
    const TextView run = Quote(t, first, end);
    bool digits = !run.empty();
    for (const char16_t c : run) digits = digits && (IsDigit(c) || c == u'.');
    if (digits) {
        if (fault.rule == Rule::R8) {
            const Piece mended{u"0", run};
            if (out.Say(kPointShown, {{u"mended", mended.view()}, {u"typed", run}})) return;
        } else if (fault.rule == Rule::R9 && run.back() == u'.') {
            if (out.Say(kPointShown, {{u"number", run.substr(0, run.size() - 1)}})) return;
        } else if (fault.rule == Rule::R10) {
            if (out.Say(kPointShown, {{u"number", run}})) return;
        }
    }
    out.Say(kPointAny);
}

// R11 and R12: the side and the character it may not begin or end with.
void BoundaryHint(RunState& run, const Fault& fault, HintOut& out) {
    const TextView half = fault.Payload<BoundaryHalf>().half == 0 ? run.halves.unknownHalf : run.halves.knownHalf;
    const auto start = static_cast<std::size_t>(StartOf(run.equation, half) - 1);
    const TextView c = fault.rule == Rule::R11 ? half.substr(0, 1) : half.substr(half.size() - 1);
    const TextView side = SideOf(run.equation, start, out.language);
    // A side of one character is said by the character alone.
    const TextView text = half.size() > 1 ? Quote(run.equation.text(), start, start + half.size()) : TextView();
    if (out.Say(kBoundaryQuoted, {{u"side", side}, {u"text", text}, {u"character", c}})) return;
    if (!out.Say(kBoundaryShown, {{u"side", side}, {u"character", c}})) out.Say(kBoundaryAny);
}

// The one sign two signs make: minus where they differ.
TextView SignOf(char16_t a, char16_t b) { return a == b ? TextView(u"+") : TextView(u"-"); }

void SignsBetweenHint(const Equation& e, const Fault& fault, HintOut& out) {
    const TextView t = e.text();
    const auto at = static_cast<std::size_t>(fault.Payload<SignsBetweenOpenings>().firstSign - 1);
    if (!out.Say(kSignsShown, {{u"signs", t.substr(at, 2)}, {u"sign", SignOf(t[at], t[at + 1])}})) out.Say(kSignsAny);
}

// R14: what two signs together are, in the maths a student knows: two minus make plus.
void SignsBeforeHint(const Equation& e, const Fault& fault, HintOut& out) {
    const TextView t = e.text();
    const auto at = static_cast<std::size_t>(fault.Payload<DoubleSignStart>().before);  // the first sign, 0-based
    if (at + 2 >= t.size() || !IsSign(t[at]) || !IsSign(t[at + 1])) return out.Say(kSignsAny);
    const std::size_t from = at + 2;
    std::size_t end = t[from] == u'(' ? GroupEnd(t, from) : OperandEnd(t, from);
    // x is named as it is written; a number and a group in the language's own words.
    const auto& words = text::checker_word[static_cast<std::size_t>(out.language)];
    const TextView what = t[from] == u'(' ? words[text::checker_word_keys::kTheBracket]
                          : t[from] == u'x' ? TextView(u"x")
                                            : words[text::checker_word_keys::kTheNumber];
    if (end <= from) return out.Say(kSignsAny);
    const TextView operand = Quote(t, from, end);
    const Piece meant{SignOf(t[at], t[at + 1]), operand};
    const Piece typed{t.substr(at, 2), operand};
    const std::uint8_t which = t[at] == u'-' && t[at + 1] == u'-' ? kSignsTwoMinus : kSignsShown;
    if (operand.empty() || !out.Say(which, {{u"typed", typed.view()}, {u"meant", meant.view()}, {u"what", what}}))
        out.Say(kSignsAny);
}

void OpeningFirstHint(const Equation& e, const Fault& fault, HintOut& out) {
    const auto closing = static_cast<std::size_t>(fault.Payload<ClosingBeforeOpening>().closing - 1);
    if (!out.Say(kBoundaryShown, {{u"side", SideOf(e, closing, out.language)}})) out.Say(kBoundaryAny);
}

// R16: the parenthesis and its neighbour, with the "·" the mend would put between them.
void AdjacencyHint(const Equation& e, const Fault& fault, HintOut& out) {
    const TextView t = e.text();
    const auto [leftPos, rightPos] = fault.Payload<FaultSpan>();
    const auto left = static_cast<std::size_t>(leftPos - 1);
    const auto right = static_cast<std::size_t>(rightPos - 1);
    switch (fault.message) {
        case kLeftOfNumber: {
            const std::size_t open = GroupStart(t, left);
            const std::size_t end = OperandEnd(t, right);
            const TextView group = open == TextView::npos ? TextView() : Quote(t, open, left + 1);
            const TextView number = Quote(t, right, end);
            const Piece mended{group, u"\u00B7", number};
            if (!group.empty() && out.Say(kAfterGroupShown, {{u"number", number}, {u"mended", mended.view()}})) return;
            break;
        }
        case kRightOfNumber: {
            const std::size_t start = OperandStart(t, left + 1);
            const std::size_t end = GroupEnd(t, right);
            const TextView number = Quote(t, start, left + 1);
            const TextView group = end == 0 ? TextView() : Quote(t, right, end);
            const Piece mended{number, u"\u00B7", group};
            if (!group.empty() &&
                out.Say(kBeforeGroupShown, {{u"number", number}, {u"mended", mended.view()}, {u"typed", Quote(t, start, end)}}))
                return;
            break;
        }
        case kLeftOfOperation:
            if (out.Say(kOpensWithShown, {{u"operation", At(t, right)}})) return;
            break;
        case kRightOfOperation:
            if (out.Say(kClosesWithShown, {{u"operation", At(t, left)}})) return;
            break;
        case kLeftOfParen: {
            const std::size_t open = GroupStart(t, left);
            const std::size_t end = GroupEnd(t, right);
            if (open != TextView::npos && end != 0) {
                const Piece mended{Quote(t, open, left + 1), u"\u00B7", Quote(t, right, end)};
                if (Quote(t, open, end).size() != 0 && out.Say(kBetweenGroupsShown, {{u"mended", mended.view()}})) return;
            }
            break;
        }
        default: break;
    }
    out.Say(fault.message);
}

// R17 and R19: what the parentheses hold, and it with them.
void ParensAroundHint(const Equation& e, const Fault& fault, HintOut& out) {
    const auto [first, last] = fault.Payload<FaultSpan>();
    const TextView typed = Quote(e.text(), static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last));
    if (typed.size() < 3 || !out.Say(kParenAroundShown, {{u"inner", typed.substr(1, typed.size() - 2)}, {u"typed", typed}}))
        out.Say(kParenAroundAny);
}

// R18: the "·" on the side of x where the number is, or in place of a point beside x.
void InNumberHint(const Equation& e, const Fault& fault, HintOut& out) {
    const auto [first, last] = fault.Payload<FaultSpan>();
    const TextView run = Quote(e.text(), static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last));
    const std::size_t x = run.find(u'x');
    if (run.empty() || x == TextView::npos || run.find(u'x', x + 1) != TextView::npos) return out.Say(kTimesAny);
    const TextView before = run.substr(0, x);
    const TextView after = run.substr(x + 1);
    if ((!before.empty() && before.back() == u'.') || (!after.empty() && after.front() == u'.')) {
        const bool pointBefore = !before.empty() && before.back() == u'.';
        const Piece mended = pointBefore ? Piece{before.substr(0, before.size() - 1), u"\u00B7x", after}
                                         : Piece{before, u"x\u00B7", after.substr(1)};
        if (out.Say(kPointForTimes, {{u"mended", mended.view()}, {u"typed", run}})) return;
        return out.Say(kTimesAny);
    }
    if (!before.empty() && after.empty()) {
        const Piece mended{before, u"\u00B7x"};
        if (out.Say(kTimesAfterNumber, {{u"number", before}, {u"mended", mended.view()}, {u"typed", run}})) return;
    } else if (before.empty() && !after.empty()) {
        const Piece mended{u"x\u00B7", after};
        if (out.Say(kTimesBeforeNumber, {{u"number", after}, {u"mended", mended.view()}, {u"typed", run}})) return;
    } else if (!before.empty()) {
        const Piece mended{before, u"\u00B7x\u00B7", after};
        if (out.Say(kTimesAround, {{u"mended", mended.view()}, {u"typed", run}})) return;
    }
    out.Say(kTimesAny);
}

void DoubledHint(const Equation& e, const Fault& fault, HintOut& out) {
    const auto [outer, inner, innerClose] = fault.Payload<DoubledPair>();
    const TextView t = e.text();
    const TextView typed = Quote(t, static_cast<std::size_t>(outer - 1), static_cast<std::size_t>(innerClose + 1));
    const TextView kept = Quote(t, static_cast<std::size_t>(inner - 1), static_cast<std::size_t>(innerClose));
    if (typed.empty() || !out.Say(1, {{u"inner", kept}, {u"typed", typed}})) out.Say(0);
}

// An operand of a group R21 reads: a sign where one may stand, then a number, x or a
// group in parentheses.
struct Operand {
    TextView text;
    char16_t operation = 0;  // the one after it; 0 for the last
};

// The group's operands, at most four; false where it is not plainly operands and operations.
bool ReadOperands(TextView group, std::array<Operand, 4>& operands, std::size_t& count) {
    count = 0;
    std::size_t i = 0;
    while (i < group.size()) {
        if (count == operands.size()) return false;
        const std::size_t begin = i;
        if (IsSign(group[i])) ++i;
        const std::size_t end = i < group.size() && group[i] == u'(' ? GroupEnd(group, i) : OperandEnd(group, i);
        if (end <= i) return false;
        i = end;
        operands[count] = {group.substr(begin, end - begin), 0};
        if (i < group.size()) {
            if (group[i] >= 256 || !In(OperationChars, group[i])) return false;
            operands[count].operation = group[i++];
            if (i == group.size()) return false;
        }
        ++count;
    }
    return count != 0;
}

// R21: the group as the mend writes it where + or - mixes with the others, as a student
// reads it; where the others mix among themselves, both readings, for no one is the likely.
void MixingHint(RunState& run, const Fault& fault, HintOut& out) {
    const MixedGroup found = fault.Payload<MixedGroup>();
    const TextView half = found.half == 0 ? run.halves.unknownHalf : run.halves.knownHalf;
    TextView group = half;
    if (found.openIndex != 0) {
        const auto open = static_cast<std::size_t>(found.openIndex - 1);
        const std::size_t end = GroupEnd(half, open);
        group = end == 0 ? TextView() : half.substr(open + 1, end - open - 2);
    }
    std::array<Operand, 4> operands;
    std::size_t count = 0;
    if (group.size() <= kLongestQuoted && ReadOperands(group, operands, count)) {
        const auto chains = [](char16_t c) { return c != 0 && !IsSign(c); };
        if (fault.message == 0) {
            Piece mended;
            for (std::size_t i = 0; i < count;) {
                std::size_t j = i;
                while (j + 1 < count && chains(operands[j].operation)) ++j;
                if (j > i) mended << u'(';
                for (std::size_t k = i; k <= j; ++k) {
                    mended << operands[k].text;
                    if (k < j) mended << operands[k].operation;
                }
                if (j > i) mended << u')';
                if (operands[j].operation != 0) mended << operands[j].operation;
                i = j + 1;
            }
            if (out.Say(kMixingGroupShown, {{u"mended", mended.view()}, {u"typed", group}})) return;
        } else if (count == 3 && chains(operands[0].operation) && chains(operands[1].operation)) {
            const Piece one{u"(", operands[0].text, TextView(&operands[0].operation, 1), operands[1].text, u")",
                            TextView(&operands[1].operation, 1), operands[2].text};
            const Piece other{operands[0].text, TextView(&operands[0].operation, 1), u"(", operands[1].text,
                              TextView(&operands[1].operation, 1), operands[2].text, u")"};
            if (out.Say(kMixingEitherShown, {{u"one", one.view()}, {u"other", other.view()}})) return;
        }
    }
    out.Say(fault.message);
}

// The pairs a rule shows beyond its own, which comes first in each.
constexpr Example kEqualsExamples[] = {
    {kRuleR1.failing, kRuleR1.passing}, {u"x+2", u"x+2=5"}, {u"x+1=3=x=2", u"x+1=3"}};
constexpr Example kUnknownExamples[] = {
    {kRuleR2.failing, kRuleR2.passing}, {u"2·a=6", u"2·x=6"}, {u"x+x=4", u"2·x=4"}};
constexpr Example kNumberExamples[] = {{kRuleR3.failing, kRuleR3.passing}, {u"x=½", u"x=1:2"}};
enum PermittedExample : std::uint8_t {
    kCommaPair, kStarPair, kDividePair, kMinusPair, kInvisiblePair, kCaretPair, kSuperscriptPair, kBracketPair,
    kFractionPair, kUnitPair, kOtherUnknownPair, kAnswerPair, kNumberWordPair,
};
constexpr Example kPermittedExamples[] = {
    {kRuleR4.failing, kRuleR4.passing}, {u"x=2*3", u"x=2·3"},      {u"x=6÷3", u"x=6:3"},
    {u"x=5−3", u"x=5-3"},               {u"x=\u00A05", u"x= 5"},   {u"x^2=9", u"x/2=9"},
    {u"x²=9", u"x/2=9"},                {u"x=[3+1]", u"x=(3+1)"},  {u"x=¾+1", u"x=(3:4)+1"},
    {u"x=5 cm", u"x=5"},                {u"x+y=5", u"x+3=5"},      {u"Svar: x=5", u"x=5"},
    {u"x=fem+1", u"x=5+1"},
};
constexpr Example kBalancedExamples[] = {{kRuleR5.failing, kRuleR5.passing}, {u"2·x+1)=4", u"2·(x+1)=4"}};
constexpr Example kCrowdExamples[] = {{kRuleR7.failing, kRuleR7.passing}, {u"x=2··3", u"x=2·3"}};
constexpr Example kSignsExamples[] = {
    {kRuleR14.failing, kRuleR14.passing}, {u"x=--3", u"x=+3"}};
// R16's own is its second message's; one for each of the others.
constexpr Example kAdjacencyExamples[] = {
    {kRuleR16.failing, kRuleR16.passing}, {u"(x+1)2=8", u"(x+1)·2=8"}, {u"x=(·3+1)", u"x=(3+1)"},
    {u"x=(3·)", u"x=(3·2)"},          {u"x=(3+1)(2+1)", u"x=(3+1)·(2+1)"}, {u"x+()=4", u"x=4"},
};
constexpr std::uint8_t kAdjacencyExampleOf[] = {1, 0, 2, 3, 4, 5};
constexpr Example kUnknownAsDigitExamples[] = {
    {kRuleR18.failing, kRuleR18.passing}, {u"x.2=6", u"x·2=6"}, {u"2x3=6", u"2·x·3=6"}};
constexpr Example kMixingExamples[] = {
    {kRuleR21.failing, kRuleR21.passing}, {u"x=2·3:4", u"x=(2·3):4"}, {u"x=6:3/2", u"x=6:(3/2)"},
    {u"x=2/3\\4", u"x=(2/3)\\4"},
};

constexpr std::array<Example, std::size(kRules)> kOwnExamples = [] {
    std::array<Example, std::size(kRules)> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = {kRules[i].failing, kRules[i].passing};
    return out;
}();

// Which of R4's pairs shows the fault found.
std::uint8_t PermittedExampleOf(const Equation& e) {
    switch (FindUnpermitted(e).kind) {
        case kTimesLookAlike: return kStarPair;
        case kDivideLookAlike: return kDividePair;
        case kMinusLookAlike: return kMinusPair;
        case kInvisible: return kInvisiblePair;
        case kCaret: return kCaretPair;
        case kSuperscript: return kSuperscriptPair;
        case kBrackets: return kBracketPair;
        case kFractionShown: return kFractionPair;
        case kUnitShown: return kUnitPair;
        case kSecondUnknown: return kOtherUnknownPair;
        case kAnswerShown: return kAnswerPair;
        case kNumberWord: return kNumberWordPair;
        default: return kCommaPair;
    }
}

std::size_t CountOf(TextView t, char16_t c) {
    std::size_t n = 0;
    for (const char16_t u : t) n += u == c;
    return n;
}

}  // namespace

void WriteHint(const Fault& fault, RunState& run, std::u16string_view entry, std::span<const Mark> marks,
               std::u16string& hint) {
    HintOut out{DescriptorOf(fault.rule).hints[run.language], hint, run.language};
    const Equation& e = run.equation;
    switch (fault.rule) {
        case Rule::R1: return EqualsHint(e, out);
        case Rule::R2: return CountIn(e, UnknownChar) == 0 ? NoUnknownHint(e, out) : UnknownsHint(e, out);
        case Rule::R3: return NumberHint(e, out);
        case Rule::R4: return PermittedHintOf(e, entry, marks, out);
        case Rule::R5: return BalancedHint(entry, marks, out);
        case Rule::R7: return CrowdHint(e, fault, out);
        case Rule::R8:
        case Rule::R9:
        case Rule::R10: return PointsHint(e, fault, out);
        case Rule::R11:
        case Rule::R12: return BoundaryHint(run, fault, out);
        case Rule::R13: return SignsBetweenHint(e, fault, out);
        case Rule::R14: return SignsBeforeHint(e, fault, out);
        case Rule::R15: return OpeningFirstHint(e, fault, out);
        case Rule::R16: return AdjacencyHint(e, fault, out);
        case Rule::R17:
        case Rule::R19: return ParensAroundHint(e, fault, out);
        case Rule::R18: return InNumberHint(e, fault, out);
        case Rule::R20: return DoubledHint(e, fault, out);
        case Rule::R21: return MixingHint(run, fault, out);
        default: return out.Say(fault.message);
    }
}

Example ExampleOf(const Fault& fault, RunState& run) {
    const Equation& e = run.equation;
    const TextView t = e.text();
    const std::span<const Example> pairs = ExamplesOf(fault.rule);
    switch (fault.rule) {
        case Rule::R1: {
            const std::size_t first = t.find(u'=');
            if (first == TextView::npos) return pairs[1];
            std::size_t end = first + 1;
            while (end < t.size() && t[end] == u'=') ++end;
            return t.find(u'=', end) == TextView::npos ? pairs[0] : pairs[2];
        }
        case Rule::R2:
            if (CountIn(e, UnknownChar) != 0) return pairs[2];
            return CountOf(t, u'X') == 1 ? pairs[0] : pairs[1];
        case Rule::R3: return FirstFraction(t) != TextView::npos ? pairs[1] : pairs[0];
        case Rule::R4: return pairs[PermittedExampleOf(e)];
        case Rule::R5: {
            if (FirstIn(e, ClosingParen, 1, e.size()) == 0) return pairs[0];
            std::size_t depth = 0;
            for (const char16_t c : t) {
                if (c == u')' && depth-- == 0) return pairs[1];
                if (c == u'(') ++depth;
            }
            return pairs[0];
        }
        case Rule::R7: {
            const auto i = static_cast<std::size_t>(fault.Payload<OperationCrowd>().first - 1);
            return t[i + 1] == t[i] ? pairs[1] : pairs[0];
        }
        case Rule::R14: {
            const auto at = static_cast<std::size_t>(fault.Payload<DoubleSignStart>().before);
            if (at + 1 >= t.size() || !IsSign(t[at]) || !IsSign(t[at + 1])) return pairs[0];
            return t[at] == t[at + 1] ? pairs[1] : pairs[0];
        }
        case Rule::R16: return pairs[kAdjacencyExampleOf[fault.message]];
        case Rule::R18: {
            const auto [first, last] = fault.Payload<FaultSpan>();
            const TextView run = t.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1));
            const std::size_t x = run.find(u'x');
            if (x == TextView::npos) return pairs[0];
            if ((x > 0 && run[x - 1] == u'.') || (x + 1 < run.size() && run[x + 1] == u'.')) return pairs[1];
            return x > 0 && x + 1 < run.size() ? pairs[2] : pairs[0];
        }
        case Rule::R21: return pairs[fault.message];
        default: return pairs[0];
    }
}

std::span<const Example> ExamplesOf(Rule rule) {
    switch (rule) {
        case Rule::R1: return kEqualsExamples;
        case Rule::R2: return kUnknownExamples;
        case Rule::R3: return kNumberExamples;
        case Rule::R4: return kPermittedExamples;
        case Rule::R5: return kBalancedExamples;
        case Rule::R7: return kCrowdExamples;
        case Rule::R14: return kSignsExamples;
        case Rule::R16: return kAdjacencyExamples;
        case Rule::R18: return kUnknownAsDigitExamples;
        case Rule::R21: return kMixingExamples;
        default: return std::span<const Example>(kOwnExamples).subspan(static_cast<std::size_t>(rule) - 1, 1);
    }
}

}  // namespace lirn
