/*
 * Builds random test entries from one splitmix64 stream seeded in the constructor, so a seed
 * always replays the same entries. Equation builders first write templates in which "N" marks each
 * operand place. PlaceUnknown turns one "N" into a form of x, and every remaining "N" then becomes
 * a fresh Operand. The int budget passed by reference through Expression, Term and Half is shared
 * across the recursion, so a whole side uses up one count of operand places. Next chooses which
 * builder runs, by weights out of 1000.
 */
#include "entry_generator.h"

#include <algorithm>
#include <string_view>

namespace lirn::reference {

namespace {

// Joins pieces by appending them: gcc 12 at -O2 and above warns falsely (-Wrestrict)
// about a literal + std::u16string&& concatenation.
template <class... Pieces>
std::u16string Concat(const Pieces&... pieces) {
    // The fold appends every piece in argument order, so Concat(u"(", e, u")") gives "(" + e +
    // ")".
    std::u16string out;
    (out.append(pieces), ...);
    return out;
}

// These are the 21 characters Mutated and RandomString draw from. The second set leaves out x and
// "=" so that RandomString can insert exactly one of each.
constexpr std::u16string_view kPermitted = u"x0123456789.+-\u00B7:/\\=()";
constexpr std::u16string_view kPermittedButXAndEquals = u"0123456789.+-\u00B7:/\\()";
// Characters R4 refuses, and the blank, which never reaches the rules; "#" and "¤" are the table's own marks.
constexpr std::u16string_view kOthers = u" \tXyaA,#\u00A4\u00A0";
constexpr std::u16string_view kOperations = u"+-\u00B7:/\\";
constexpr std::u16string_view kDigits = u"0123456789";
// Where an operand goes; replaced by a number or by the x form before the text is returned.
constexpr char16_t kOperandSlot = u'N';
// Kinds of a group: "+" stands for + and - together; "?" for operations drawn one by one.
constexpr std::u16string_view kGroupKinds = u"+\u00B7:/\\";

}  // namespace

EntryGenerator::EntryGenerator(std::uint64_t seed) : state_(seed) {}

std::uint64_t EntryGenerator::Bits() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// With bound 0 this returns 0 without advancing the state.
std::uint64_t EntryGenerator::Below(std::uint64_t bound) { return bound == 0 ? 0 : Bits() % bound; }

bool EntryGenerator::Chance(unsigned percent) { return Below(100) < percent; }

char16_t EntryGenerator::PickFrom(std::u16string_view chars) { return chars[Below(chars.size())]; }

std::u16string EntryGenerator::Operand() {
    // One digit, a second one 25% of the time, and 15% of the time a decimal part, so at most four
    // characters such as "47.3".
    std::u16string number(1, PickFrom(kDigits));
    if (Chance(25)) number += PickFrom(kDigits);
    if (Chance(15)) {
        number += u'.';
        number += PickFrom(kDigits);
    }
    return number;
}

std::u16string EntryGenerator::Term(int depth, int& budget, char16_t kind, bool group) {
    // Unless a group is forced, this gives a bare slot at depth 4 or more, when budget is 1 or
    // less, or 65% of the time. Each slot spends one unit of budget.
    if (!group && (depth >= 4 || budget <= 1 || !Chance(35))) {
        --budget;
        return std::u16string(1, kOperandSlot);
    }
    // For shape 0–3 a single operand is wrapped, 4–7 is ((…)), 8–11 is (-(…)), 12–14 is (((…)opN))
    // but only at depth 0 or 1, and every other shape is one pair.
    const std::uint64_t shape = Below(100);
    if (shape < 4) {
        --budget;
        return Chance(50) ? u"(N)" : u"(-N)";
    }
    std::u16string inner = Expression(depth + 1, budget, Chance(90) ? 2 : 1);
    if (shape < 8) return u"((" + inner + u"))";
    if (shape < 12) return u"(-(" + inner + u"))";
    if (shape < 15 && depth + 2 < 4) {
        --budget;
        // The added operation follows the group's kind. For "?" and "+" it is drawn from + and -.
        const char16_t op = kind == u'?' || kind == u'+' ? PickFrom(u"+-") : kind;
        return u"(((" + inner + u")" + op + u"N))";
    }
    return u"(" + inner + u")";
}

std::u16string EntryGenerator::Expression(int depth, int& budget, int minTerms) {
    const char16_t kind = Chance(55) ? PickFrom(kGroupKinds) : u'?';
    int terms = 1;
    // If r is below 30 there is one term, from 30 to 74 two, and from 75 up three; minTerms then
    // raises that count.
    if (const std::uint64_t r = Below(100); r >= 30) terms = r < 75 ? 2 : 3;
    terms = std::max(terms, minTerms);
    std::u16string text;
    if (Chance(15)) text += PickFrom(u"+-");
    text += Term(depth, budget, kind, false);
    // Running out of budget stops the loop early, so a side can have fewer terms than were drawn.
    for (int t = 1; t < terms && budget > 0; ++t) {
        if (kind == u'?') {
            text += PickFrom(kOperations);
        } else if (kind == u'+') {
            text += PickFrom(u"+-");
        } else {
            text += kind;
        }
        if (Chance(10)) text += PickFrom(u"+-");
        text += Term(depth, budget, kind, false);
    }
    return text;
}

std::u16string EntryGenerator::Half(int& budget) {
    const std::uint64_t shape = Below(100);
    if (shape < 4) {
        --budget;
        return Chance(50) ? u"(-N)" : u"(+N)";
    }
    // Expression is given at least two terms here, so the outer pair always encloses an operation.
    if (shape < 8) return Concat(u"(", Expression(1, budget, 2), u")");
    if (shape < 14) {
        // Closes one to three parentheses too early and opens them again later, as in (1+2)))+(((x+3):
        // the depths of the whole text go below 1, and below 0 when more than one closes early.
        const int k = 1 + static_cast<int>(Below(3));
        // These separate budgets of 3 leave the caller's budget untouched. Because group is true,
        // each Term returns a parenthesised group.
        int first = 3;
        int second = 3;
        // For k = 2 this can give "(N+N)))·(((N)". After "(N+N)" the depth is 0, and the two extra
        // ")" take it to -2.
        std::u16string text = Term(1, first, u'?', true) + std::u16string(k, u')') + PickFrom(kOperations);
        if (Chance(50)) text += Concat(u"N", std::u16string(1, PickFrom(kOperations)));
        return text + std::u16string(k, u'(') + Term(1, second, u'?', true);
    }
    return Expression(0, budget, 1);
}

std::u16string EntryGenerator::DeepEquation() {
    // Nesting past depth 9, where depths take two digits.
    int budget = 4;
    std::u16string half = Term(0, budget, u'?', true);
    const char16_t kind = PickFrom(kGroupKinds);
    const auto operation = [&] { return kind == u'+' ? PickFrom(u"+-") : kind; };
    // The forced group is wrapped 7 to 11 more times. Each level puts an operand on the left or
    // the right of it.
    for (int level = 7 + static_cast<int>(Below(5)); level > 0; --level) {
        half = Chance(50) ? Concat(u"(N", std::u16string(1, operation()), half, u")")
                          : Concat(u"(", half, std::u16string(1, operation()), u"N)");
    }
    if (Chance(50)) half = Concat(u"N", std::u16string(1, operation()), half);
    // x must be placed before operands are filled in, so it takes a slot rather than a digit.
    PlaceUnknown(half);
    std::u16string equation = Chance(50) ? half + u"=N" : u"N=" + half;
    std::u16string out;
    for (const char16_t c : equation) out += c == kOperandSlot ? Operand() : std::u16string(1, c);
    return out;
}

void EntryGenerator::PlaceUnknown(std::u16string& half) {
    std::size_t slots = 0;
    for (const char16_t c : half) slots += c == kOperandSlot ? 1 : 0;
    std::size_t chosen = Below(slots);
    for (std::size_t i = 0; i < half.size(); ++i) {
        // Short-circuiting means chosen is only counted down at slots, so the slot with index
        // chosen is replaced. When there are no slots, the text stays unchanged.
        if (half[i] != kOperandSlot || chosen-- != 0) continue;
        static constexpr std::u16string_view kForms[] = {u"2x", u"x2", u"12x", u"x.5", u"3x"};
        const std::u16string form = Chance(94) ? std::u16string(u"x") : std::u16string(kForms[Below(5)]);
        half.replace(i, 1, form);
        return;
    }
}

std::u16string EntryGenerator::WellFormedEquation() {
    while (true) {
        // The unknown side gets a budget of 2 to 5 and the known side 1 to 4. The known side is
        // empty 4% of the time, which gives entries such as "x+3=".
        int budget = 2 + static_cast<int>(Below(4));
        std::u16string unknown = Half(budget);
        budget = 1 + static_cast<int>(Below(4));
        std::u16string known = Chance(4) ? std::u16string{} : Half(budget);
        PlaceUnknown(unknown);
        std::u16string equation = Chance(50) ? unknown + u"=" + known : known + u"=" + unknown;
        std::u16string out;
        for (const char16_t c : equation) out += c == kOperandSlot ? Operand() : std::u16string(1, c);
        // An entry longer than 30 UTF-16 units is thrown away and both sides are drawn again.
        if (out.size() <= 30) return out;
    }
}

std::u16string EntryGenerator::Mutated(std::u16string text) {
    const auto anyChar = [&] { return Chance(92) ? PickFrom(kPermitted) : PickFrom(kOthers); };
    // One edit 65% of the time, two about 26% (35% × 75%), and three about 9%.
    const int edits = Chance(65) ? 1 : Chance(75) ? 2 : 3;
    for (int n = 0; n < edits; ++n) {
        // at is drawn once per edit, before the kind. Insertion draws its own position from size+1
        // so that it can append at the end.
        const std::size_t at = Below(text.size());
        switch (Below(5)) {
            case 0:  // insert
                text.insert(text.begin() + static_cast<std::ptrdiff_t>(Below(text.size() + 1)), anyChar());
                break;
            case 1:  // delete
                if (!text.empty()) text.erase(at, 1);
                break;
            case 2:  // replace
                if (!text.empty()) text[at] = anyChar();
                break;
            case 3:  // double
                if (!text.empty()) text.insert(at, 1, text[at]);
                break;
            default:  // move
                if (!text.empty()) {
                    const char16_t c = text[at];
                    text.erase(at, 1);
                    text.insert(text.begin() + static_cast<std::ptrdiff_t>(Below(text.size() + 1)), c);
                }
                break;
        }
    }
    return text;
}

std::u16string EntryGenerator::RandomString() {
    const std::size_t length = 1 + Below(8);
    std::u16string text;
    if (Chance(40)) {
        for (std::size_t i = 0; i < length; ++i) text += PickFrom(kPermitted);
        return text;
    }
    // When length is 1 or 2 this loop adds nothing, so the result is "=x" or "x=". This branch
    // therefore always has at least two characters.
    for (std::size_t i = 2; i < length; ++i) text += PickFrom(kPermittedButXAndEquals);
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(Below(text.size() + 1)), u'=');
    text.insert(text.begin() + static_cast<std::ptrdiff_t>(Below(text.size() + 1)), u'x');
    return text;
}

std::u16string EntryGenerator::Next() {
    // Out of 1000 draws: 350 well-formed, 460 mutated, 175 random strings, 10 deep, and 5 mutated
    // deep.
    const std::uint64_t kind = Below(1000);
    if (kind < 350) return WellFormedEquation();
    if (kind < 810) return Mutated(WellFormedEquation());
    if (kind < 985) return RandomString();
    if (kind < 995) return DeepEquation();
    return Mutated(DeepEquation());
}

}  // namespace lirn::reference
