#include "counting_rules.h"

#include <array>
#include <iterator>

namespace lirn {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Each look-alike once, none a character R4 permits, each with a look-alike's hint and a
// replacement of permitted characters; and each look-alike's hint given to one or more.
consteval bool LookAlikesAreSound() {
    for (std::size_t i = 0; i < std::size(kLookAlikes); ++i) {
        const LookAlike& look = kLookAlikes[i];
        if (look.unit < 256 && In(PermittedChars, look.unit)) return false;
        if (look.hint == kAnyCharacter || look.hint >= kCapitalX) return false;
        for (const char16_t c : look.replacement) {
            if (c >= 256 || !In(PermittedChars, c)) return false;
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (kLookAlikes[j].unit == look.unit) return false;
        }
    }
    for (unsigned hint = kDecimalComma; hint < kCapitalX; ++hint) {
        bool given = false;
        for (const LookAlike& look : kLookAlikes) given |= look.hint == hint;
        if (!given) return false;
    }
    return true;
}
static_assert(LookAlikesAreSound(), "kLookAlikes must list each look-alike once, with its hint and a permitted replacement");

// The one look-alike that stands for a permitted character only between two digits: the
// mender writes its replacement a word at a time, in place, as it is one unit for one.
// Found by its place: gcc's sanitizers take no address compared as a constant.
consteval std::size_t OnlyBetweenDigits() {
    constexpr std::size_t none = std::size(kLookAlikes);
    std::size_t found = none;
    for (std::size_t i = 0; i < none; ++i) {
        if (!kLookAlikes[i].onlyBetweenDigits) continue;
        if (found != none) throw "one look-alike only stands for something between digits";
        found = i;
    }
    if (found == none || kLookAlikes[found].replacement.size() != 1) throw "the comma stands for one unit between digits";
    return found;
}
constexpr const LookAlike& kCommaForPoint = kLookAlikes[OnlyBetweenDigits()];

// A look-alike is found by its unit in one of 64 slots, as a switch over them would find
// it but in a table the page carries in 64 bytes: the slot is the top bits of the unit
// times a multiplier that sends no two look-alikes to one slot, sought at compile time.
constexpr unsigned kSlotBits = 6;

consteval std::uint32_t FindSpreader() {
    std::uint32_t k = 0x9E3779B1u;  // 2^32 over the golden ratio, and odd multipliers a step of it apart
    for (int tries = 0; tries < 4096; ++tries, k = (k + 0x3C6EF372u) | 1) {
        std::uint64_t taken = 0;
        bool apart = true;
        for (const LookAlike& look : kLookAlikes) {
            const std::uint64_t slot = std::uint64_t{1} << ((std::uint32_t{look.unit} * k) >> (32 - kSlotBits));
            apart = apart && (taken & slot) == 0;
            taken |= slot;
        }
        if (apart) return k;
    }
    throw "no multiplier keeps the look-alikes apart";
}
constexpr std::uint32_t kSpreader = FindSpreader();

constexpr unsigned SlotOf(char16_t c) { return (std::uint32_t{c} * kSpreader) >> (32 - kSlotBits); }

// Of each slot, the place in kLookAlikes of the look-alike there, plus one; 0 for none.
consteval std::array<std::uint8_t, std::size_t{1} << kSlotBits> BuildSlots() {
    std::array<std::uint8_t, std::size_t{1} << kSlotBits> slots{};
    for (std::size_t i = 0; i < std::size(kLookAlikes); ++i) slots[SlotOf(kLookAlikes[i].unit)] = static_cast<std::uint8_t>(i + 1);
    return slots;
}
constexpr auto kSlots = BuildSlots();

// The look-alike whose unit c is, or none: a unit that is no look-alike finds another's
// slot, or an empty one.
const LookAlike* LookAlikeOf(char16_t c) {
    const std::uint8_t place = kSlots[SlotOf(c)];
    return place != 0 && kLookAlikes[place - 1].unit == c ? &kLookAlikes[place - 1] : nullptr;
}

// The look-alike at index at of an equation text, or none: a comma only between digits.
const LookAlike* LookAlikeAt(TextView text, std::size_t at) {
    const LookAlike* look = LookAlikeOf(text[at]);
    if (look != nullptr && look->onlyBetweenDigits &&
        !(at > 0 && at + 1 < text.size() && IsDigit(text[at - 1]) && IsDigit(text[at + 1])))
        return nullptr;
    return look;
}

// A letter of the Latin alphabets, ÆØÅ and the like with the plain ones.
bool IsLetter(char16_t c) {
    const bool asciiLetter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    const bool latinLetter = c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
    return asciiLetter || latinLetter;
}

// The fractions typed as one character, each as the division it is, in parentheses for
// where it stands beside other operations: ½ is 1:2.
constexpr std::u16string_view kFractionsFrom00BC[] = {u"(1:4)", u"(1:2)", u"(3:4)"};  // ¼ ½ ¾
constexpr std::u16string_view kFractionsFrom2153[] = {
    u"(1:3)", u"(2:3)", u"(1:5)", u"(2:5)", u"(3:5)", u"(4:5)", u"(1:6)", u"(5:6)", u"(1:8)", u"(3:8)", u"(5:8)", u"(7:8)",
};  // ⅓ ⅔ ⅕ ⅖ ⅗ ⅘ ⅙ ⅚ ⅛ ⅜ ⅝ ⅞

// The division a fraction character is, in parentheses; empty for any other character.
std::u16string_view FractionOf(char16_t c) {
    if (c >= 0xBC && c <= 0xBE) return kFractionsFrom00BC[c - 0xBC];
    if (c >= 0x2153 && c <= 0x215E) return kFractionsFrom2153[c - 0x2153];
    return {};
}

// The units a number is given in an answer, which the number means without: x=5cm is x=5.
// Not %, which makes 50 a half.
constexpr std::u16string_view kUnits[] = {u"mm", u"cm", u"dm", u"m", u"km", u"g", u"kg", u"ml", u"cl", u"dl", u"l", u"kr"};

// The length of the unit that starts at index at, right after a digit, and ends its half
// (a ² or ³ with it, as in cm²); 0 where the letters there are no unit.
std::size_t UnitAt(TextView t, std::size_t at) {
    if (at == 0 || !IsDigit(t[at - 1])) return 0;
    std::size_t end = at;
    while (end < t.size() && end - at < 3 && IsLetter(t[end])) ++end;
    bool unit = false;
    for (const std::u16string_view u : kUnits) unit |= t.substr(at, end - at) == u;
    if (!unit) return 0;
    if (end < t.size() && (t[end] == u'\u00B2' || t[end] == u'\u00B3')) ++end;
    return end == t.size() || t[end] == u'=' ? end - at : 0;
}

// The length of "Svar" or "svar", with a ":" after it, that begins an answer; 0 for none.
std::size_t AnswerWordLength(TextView t) {
    if (t.size() < 5 || (t[0] != u'S' && t[0] != u's') || t.substr(1, 3) != u"var") return 0;
    const std::size_t length = t[4] == u':' ? 5 : 4;
    return length < t.size() && (t[length] == u'x' || !IsLetter(t[length])) ? length : 0;
}

// Whether a power mark (^, **, ², ³, ¹) at index at follows an x that a number stands before:
// 3x² is 3·(x/2), which 3x/2 would not be.
bool RaisesProductsUnknown(TextView t, std::size_t at) { return at >= 2 && t[at - 1] == u'x' && IsDigit(t[at - 2]); }

// How many more "(" than ")" positions from..to hold: both counted in one walk over the words.
Pos Surplus(const Equation& e, Pos from, Pos to) {
    const Stretch s(e, from, to);
    if (s.empty()) return 0;
    const Plane opening = e.In(OpeningParen);
    const Plane closing = e.In(ClosingParen);
    Pos surplus = 0;
    for (std::size_t w = s.first(); w <= s.last(); ++w) {
        const Word span = s.Mask(w);
        surplus += Ones(opening.At(w) & span) - Ones(closing.At(w) & span);
    }
    return surplus;
}

bool Balanced(const Equation& e, Pos from, Pos to) { return Surplus(e, from, to) == 0; }

// Marks every position of the class after its first.
void MarkAllButFirst(RunState& run, const CharClass& cls, Marks& marks) {
    const Equation& e = run.equation;
    const Plane plane = e.In(cls);
    const Pos first = FirstIn(e, cls, 1, e.size());
    RoomForMarks(marks, e, first + 1, e.size(), [&](std::size_t w) { return plane.At(w); });
    EachWhere(e, first + 1, e.size(), [&](std::size_t w) { return plane.At(w); }, [&](Pos i) { AddMark(marks, i, i); });
    run.marksApart = NoTwoTouch(e, first + 1, e.size(), [&](std::size_t w, int offset) { return plane.At(w, offset); });
}

// Marks the parentheses of positions from..to that find no partner there: each ")"
// with no "(" open before it, and each "(" still open at the end. The first pass
// finds the latter; the second gives all of them in order, so nothing is sorted.
// Only the parentheses are visited.
void MarkUnpartnered(const Equation& e, Pos from, Pos to, std::vector<std::size_t>& open, Marks& marks) {
    const Plane opening = e.In(OpeningParen);
    const Plane closing = e.In(ClosingParen);
    const auto parens = [&](std::size_t w) { return opening.At(w) | closing.At(w); };
    open.clear();
    EachWhere(e, from, to, parens, [&](Pos i) {
        if (e.Is(i, OpeningParen))
            open.push_back(static_cast<std::size_t>(i));
        else if (!open.empty())
            open.pop_back();
    });
    std::size_t nextUnclosed = 0;
    Pos depth = 0;
    EachWhere(e, from, to, parens, [&](Pos i) {
        if (e.Is(i, OpeningParen)) {
            ++depth;
            if (nextUnclosed < open.size() && open[nextUnclosed] == static_cast<std::size_t>(i)) {
                AddMark(marks, i, i);
                ++nextUnclosed;
            }
        } else if (depth == 0) {
            AddMark(marks, i, i);
        } else {
            --depth;
        }
    });
}

}  // namespace

// Rejects none or several "=": x=2=3 fails, x=2 passes.
Fault CheckOneEquals(const Equation& equation) { return HoldsOne(equation, EqualsChar) ? Pass : Broke(Rule::R1); }

// Rejects none or several lower-case x: xx=1 and X=2 fail, 2x=4 passes.
Fault CheckOneUnknown(const Equation& equation) {
    return HoldsOne(equation, UnknownChar) ? Pass : Broke(Rule::R2);
}

// Rejects a text with no digit and no decimal point: x=y fails, x=. passes.
Fault CheckHasNumber(const Equation& equation) {
    return FirstIn(equation, NumberChars, 1, equation.size()) == 0 ? Broke(Rule::R3) : Pass;
}

// Rejects any character outside the 21 permitted ones: x=2,5 fails, x=2.5 passes.
Fault CheckPermittedChars(const Equation& equation) {
    return AllIn(equation, PermittedChars) ? Pass : Broke(Rule::R4);
}

// Rejects unequal numbers of "(" and ")" in the whole text: 2·x=(4 fails, (x)=4 passes.
Fault CheckBalancedWhole(const Equation& equation) {
    return Balanced(equation, 1, equation.size()) ? Pass : Broke(Rule::R5);
}

// Rejects a half with unequal numbers of "(" and ")": (2=x) fails, )2(=x passes.
Fault CheckBalancedHalves(const Equation& equation) {
    const Pos q = equation.EqualsPos();
    const bool balanced = q == 0 ? Balanced(equation, 1, equation.size())
                                 : Balanced(equation, 1, q - 1) && Balanced(equation, q + 1, equation.size());
    return balanced ? Pass : Broke(Rule::R6);
}

void MarkOneEquals(const Fault&, RunState& run, Marks& marks) { MarkAllButFirst(run, EqualsChar, marks); }

// With no x, the letters, since one of them is most likely the x meant.
void MarkOneUnknown(const Fault&, RunState& run, Marks& marks) {
    const Equation& e = run.equation;
    if (CountIn(e, UnknownChar) != 0) return MarkAllButFirst(run, UnknownChar, marks);
    for (Pos i = 1; i <= e.size(); ++i) {
        if (IsLetter(e.text()[static_cast<std::size_t>(i - 1)])) AddMark(marks, i, i);
    }
}

void MarkPermittedChars(const Fault&, RunState& run, Marks& marks) {
    const Plane permitted = run.equation.In(PermittedChars);
    RoomForMarks(marks, run.equation, 1, run.equation.size(), [&](std::size_t w) { return ~permitted.At(w); });
    EachWhere(run.equation, 1, run.equation.size(), [&](std::size_t w) { return ~permitted.At(w); },
              [&](Pos i) { AddMark(marks, i, i); });
    run.marksApart = NoTwoTouch(run.equation, 1, run.equation.size(),
                                [&](std::size_t w, int offset) { return ~permitted.At(w, offset); });
}

void MarkBalancedWhole(const Fault&, RunState& run, Marks& marks) {
    MarkUnpartnered(run.equation, 1, run.equation.size(), run.openings, marks);
}

void MarkBalancedHalves(const Fault&, RunState& run, Marks& marks) {
    const Equation& e = run.equation;
    const Pos q = e.EqualsPos();
    if (q == 0) return MarkUnpartnered(e, 1, e.size(), run.openings, marks);
    // R5 passed, so when one half's counts differ, so do the other's.
    MarkUnpartnered(e, 1, q - 1, run.openings, marks);
    MarkUnpartnered(e, q + 1, e.size(), run.openings, marks);
}

// Only a run of "=" is clearly one typed twice: x==2. Two apart, as in x=2=3, may be two
// equations; but one of two that stands first or last, with a side on one hand only, has
// nothing to say: =x+1=5 and x+1=5= are x+1=5.
void MendOneEquals(const Fault&, RunState& run, Edits& edits) {
    const Equation& e = run.equation;
    const Pos first = e.EqualsPos();
    if (first == 0) return;
    Pos last = first;
    while (e.Is(last + 1, EqualsChar)) ++last;
    const Pos after = FirstIn(e, EqualsChar, last + 1, e.size());
    if (last == first) {
        // Of two: only the first at the start or the second at the end is looked at again.
        if (after == 0 || (first != 1 && after != e.size()) || FirstIn(e, EqualsChar, after + 1, e.size()) != 0) return;
        if ((first == 1) != (after == e.size())) Remove(edits, first == 1 ? first : after);
        return;
    }
    if (after != 0) return;
    for (Pos i = first + 1; i <= last; ++i) Remove(edits, i);
}

namespace {

// Where the depth of positions from..to, counted from 0, first falls below 0; 0 if never.
Pos FirstUnopened(const Equation& e, Pos from, Pos to) {
    Pos depth = 0;
    for (Pos i = from; i <= to; ++i) {
        if (e.Is(i, OpeningParen)) ++depth;
        else if (e.Is(i, ClosingParen) && --depth < 0) return i;
    }
    return 0;
}

// A side from..to with one "(" more: the "(" it opens last and never closes, when its
// others are all closed; else 0.
Pos OpenAtEnd(const Equation& e, Pos from, Pos to) {
    Pos depth = 0;
    Pos depthBeforeLast = -1;  // before its last "("
    Pos last = 0;
    for (Pos i = from; i <= to; ++i) {
        if (e.Is(i, OpeningParen)) {
            depthBeforeLast = depth++;
            last = i;
        } else if (e.Is(i, ClosingParen) && --depth < 0) {
            return 0;
        }
    }
    return depthBeforeLast == 0 ? last : 0;
}

}  // namespace

// A half that opens one "(" last and never closes it closes it at its end, before the "="
// or at the end of the text: 2·(x+1=4 is most likely 2·(x+1)=4, though the ")" may be
// meant sooner, as in 2·(x+1+3=8, so the student must look. Where the other side is
// right, one side's ")" typed twice at its end, or "(" typed twice at its start, is
// typed once: 3·(x+1))=6, ((x+1)·2=8; and a ")" with no "(" anywhere goes, as in x+1)=3.
// The student must look at each.
void MendBalancedWhole(const Fault&, RunState& run, Edits& edits) {
    const Equation& e = run.equation;
    const Pos q = e.EqualsPos();
    if (q == 0) return;
    // The counts come first, a word at a time: only a side with one parenthesis more or
    // less is walked.
    const Pos sides[2][2] = {{1, q - 1}, {q + 1, e.size()}};
    const Pos surplus[2] = {Surplus(e, 1, q - 1), Surplus(e, q + 1, e.size())};
    run.mendUnsure = true;
    for (int side = 0; side < 2; ++side) {
        const auto [from, to] = sides[side];
        if (surplus[1 - side] != 0) continue;
        if (surplus[side] == 1) {
            if (OpenAtEnd(e, from, to) != 0) return InsertBefore(edits, to + 1, u")");
            const Pos first = FirstIn(e, OpeningParen, from, to);
            if (e.Is(first + 1, OpeningParen) && FirstUnopened(e, first + 1, to) == 0) return Remove(edits, first);
        } else if (surplus[side] == -1) {
            if (CountIn(e, OpeningParen) == 0 && CountIn(e, ClosingParen) == 1)
                return Remove(edits, FirstIn(e, ClosingParen, from, to));
            const Pos unopened = FirstUnopened(e, from, to);
            if (e.Is(unopened - 1, ClosingParen) && CountIn(e, ClosingParen, unopened + 1, to) == 0 &&
                CountIn(e, OpeningParen, unopened + 1, to) == 0)
                return Remove(edits, unopened);
        }
    }
}

// Both sides right as a whole, but the "(" a side opens last closed by the other side's
// last character: the ")" moves to before the "=", as in 2·(x+1=8) for 2·(x+1)=8; a pair
// round the whole equation goes, as in (2=x). The student must look.
void MendBalancedHalves(const Fault&, RunState& run, Edits& edits) {
    const Equation& e = run.equation;
    const Pos q = e.EqualsPos();
    const Pos n = e.size();
    if (q == 0 || Surplus(e, 1, q - 1) != 1 || !e.Is(n, ClosingParen)) return;
    const Pos opening = OpenAtEnd(e, 1, q - 1);
    if (opening == 0 || FirstUnopened(e, q + 1, n) != n) return;
    run.mendUnsure = true;
    if (opening == 1) {
        Remove(edits, 1);
    } else {
        InsertBefore(edits, q, u")");
    }
    Remove(edits, n);
}

// A single letter where there is no x is the x meant: X=5, 2a+3=11.
void MendOneUnknown(const Fault&, RunState& run, Edits& edits) {
    const Equation& e = run.equation;
    if (CountIn(e, UnknownChar) != 0) return;
    Pos letter = 0;
    for (Pos i = 1; i <= e.size(); ++i) {
        if (!IsLetter(e.text()[static_cast<std::size_t>(i - 1)])) continue;
        if (letter != 0) return;
        letter = i;
    }
    if (letter == 0) return;
    Replace(edits, letter, u"x");
    // Right after a number, m, g and l may be a unit, 2l two litres, rather than the unknown;
    // a tab or a no-break space between them, as a blank, parts them no more.
    const TextView t = e.text();
    const auto at = static_cast<std::size_t>(letter - 1);
    std::size_t before = at;
    while (before > 0 && (t[before - 1] == u'\t' || t[before - 1] == u'\u00A0')) --before;
    const char16_t c = t[at];
    if ((c == u'm' || c == u'g' || c == u'l') && before > 0 && e.Is(static_cast<Pos>(before), NumberChars))
        run.mendUnsure = true;
}

namespace {

// The edits, written from to on, of the unit at i that is not permitted and is no plain
// look-alike (look, or none): a power mark, a fraction, a unit; where they end. done: the
// units up to it have their edits, and it moves past those written here; run.mendUnsure is
// set for a rewrite the student must look at. Kept apart from the loop over the commas
// and the plain look-alikes, which are most of what a long entry holds.
[[gnu::noinline]] Edit* UncommonEdits(TextView t, Pos i, const LookAlike* look, Edit* to, Pos& done, RunState& run) {
    const auto at = static_cast<std::size_t>(i - 1);
    const auto size = static_cast<Pos>(t.size());
    // The power mark at i, its last unit at i + length - 1, as "/"; after a number's x, the
    // x and its power in parentheses, to the end of the exponent's digits, or of the mark
    // itself for ², ³, ¹; with no digit after ^ or **, no edit, as no one place closes them.
    const auto power = [&](Pos length, TextView replacement, bool exponentFollows) {
        if (!RaisesProductsUnknown(t, at)) {
            *to++ = Replacement(i, replacement);
            for (Pos k = 1; k < length; ++k) *to++ = Replacement(i + k, {});
            return;
        }
        Pos close = i + length;
        if (exponentFollows) {
            while (close <= size && IsDigit(t[static_cast<std::size_t>(close - 1)])) ++close;
            if (close == i + length) return;
        }
        *to++ = Insertion(i - 1, u"\u00B7");
        *to++ = Insertion(i - 1, u"(", true);
        *to++ = Replacement(i, replacement);
        for (Pos k = 1; k < length; ++k) *to++ = Replacement(i + k, {});
        *to++ = Insertion(close, u")");
    };
    const char16_t c = t[at];
    if (c == u'*') {  // the first of **
        power(2, u"/", true);
        done = i + 1;
    } else if (look != nullptr) {
        power(1, look->replacement, look->hint == kCaret);
    } else if (const std::u16string_view fraction = FractionOf(c); !fraction.empty()) {
        // Against a digit, x or a point it would be read with them, as 1½ is one and a half.
        const char16_t left = at == 0 ? u'=' : t[at - 1];
        const char16_t right = at + 1 == t.size() ? u'=' : t[at + 1];
        if (IsDigit(left) || left == u'.' || IsLetter(left)) return to;
        const bool alone = (left == u'=' || left == u'(') && (right == u'=' || right == u')');
        *to++ = Replacement(i, alone ? fraction.substr(1, 3) : fraction);
    } else if (const std::size_t unit = UnitAt(t, at); unit != 0) {
        for (Pos k = 0; k < static_cast<Pos>(unit); ++k) *to++ = Replacement(i + k, {});
        done = i + static_cast<Pos>(unit) - 1;
        run.mendUnsure = true;
    }
    return to;
}

}  // namespace

// Each look-alike becomes the character it stands for, ** a power as ^ is, a fraction the
// division it is; "Svar:" before the answer and a unit after it go, which the student must
// look at, as they were written for someone reading the answer. Others stay for the student.
void MendPermittedChars(const Fault&, RunState& run, Edits& edits) {
    const Equation& e = run.equation;
    const TextView t = e.text();
    const Plane permitted = e.In(PermittedChars);
    const Plane number = e.In(NumberChars);
    const Plane point = e.In(PointChar);
    const auto digitsAt = [&](std::size_t w, int offset) { return number.At(w, offset) & ~point.At(w, offset); };
    const auto notPermitted = [&](std::size_t w) { return ~permitted.At(w); };
    const Stretch s(e, 1, e.size());
    if (s.empty()) return;
    // Room for an edit at each unit not permitted, written through a pointer, and for the
    // few more that the ":" of "Svar:" and the parentheses of 3x² take: x stands once.
    constexpr std::size_t kMoreEdits = 4;
    const std::size_t had = edits.size();
    edits.resize(had + static_cast<std::size_t>(CountWhere(e, 1, e.size(), notPermitted)) + kMoreEdits);
    Edit* out = edits.data() + had;
    bool inPlace = true;  // every edit so far a point for a comma between two digits
    Pos done = 0;         // the units up to here have their edits: "Svar:", a unit, the second * of **
    if (const std::size_t word = AnswerWordLength(t); word != 0) {
        for (Pos i = 1; i <= static_cast<Pos>(word); ++i) *out++ = Replacement(i, {});
        done = static_cast<Pos>(word);
        inPlace = false;
        run.mendUnsure = true;
    }
    for (std::size_t w = s.first(); w <= s.last(); ++w) {
        const Word bad = notPermitted(w) & s.Mask(w);
        if (bad == 0) continue;
        // Where each stands between two digits, each is most likely a comma for a point:
        // written as one, and read again one by one if one is not.
        const Word betweenDigits = digitsAt(w, -1) & digitsAt(w, 1);
        if ((bad & ~betweenDigits) == 0) {
            Edit* const start = out;
            unsigned commas = 1;
            for (Word hits = bad; hits != 0; hits &= hits - 1) {
                const Pos i = static_cast<Pos>(w) * kWordBits + std::countr_zero(hits);
                commas &= t[static_cast<std::size_t>(i - 1)] == kCommaForPoint.unit;
                *out++ = Replacement(i, kCommaForPoint.replacement);
            }
            if (commas) continue;
            out = start;
        }
        inPlace = false;
        for (Word hits = bad; hits != 0; hits &= hits - 1) {
            const Pos i = static_cast<Pos>(w) * kWordBits + std::countr_zero(hits);
            if (i <= done) continue;
            const auto at = static_cast<std::size_t>(i - 1);
            const LookAlike* look = LookAlikeAt(t, at);
            const bool power = look != nullptr && (look->hint == kCaret || look->hint == kSuperscript ||
                                                   (look->unit == u'*' && at + 1 < t.size() && t[at + 1] == u'*'));
            if (look != nullptr && !power) {
                *out++ = Replacement(i, look->replacement);
                continue;
            }
            out = UncommonEdits(t, i, look, out, done, run);
        }
    }
    edits.resize(static_cast<std::size_t>(out - edits.data()));
    // Two digits stand around each point, so no two of them touch.
    run.editsInPlace = inPlace;
}

// A number typed as one fraction character is a number: x=½ is x=1:2, as R4's mend writes it.
void MendFractionForNumber(const Fault& fault, RunState& run, Edits& edits) {
    const TextView t = run.equation.text();
    for (const char16_t c : t) {
        if (!FractionOf(c).empty()) return MendPermittedChars(fault, run, edits);
    }
}

}  // namespace lirn
