#include "counting_rules.h"

namespace lirn {
namespace {

constexpr RuleResult kOneEquals = u"Lirnet skal ha ett likhetstegn.";
constexpr RuleResult kOneUnknown = u"Lirnet skal ha én nufe som x.";
constexpr RuleResult kHasNumber = u"Lirnet skal minst ha ett innfallig kest.";
constexpr RuleResult kPermitted = u"Bruk kun tegnene; x0123456789.+-·:/\\=().";
constexpr RuleResult kBalancedWhole = u"Det skal være like mange `(` som `)` i lirnet.";
constexpr RuleResult kBalancedHalves = u"Det skal være like mange `(` som `)` i hvert halvlirn.";

// How many positions from..to (1-based, inclusive) are in the class.
Pos CountIn(const Equation& e, const CharClass& cls, Pos from, Pos to) {
    Pos count = 0;
    for (Pos i = from; i <= to; ++i) count += e.Is(i, cls);
    return count;
}

Pos CountIn(const Equation& e, const CharClass& cls) { return CountIn(e, cls, 1, e.size()); }

bool Balanced(const Equation& e, Pos from, Pos to) {
    Pos excess = 0;
    for (Pos i = from; i <= to; ++i) excess += e.Is(i, OpeningParen) - e.Is(i, ClosingParen);
    return excess == 0;
}

}  // namespace

// Rejects none or several "=": x=2=3 fails, x=2 passes.
RuleResult CheckOneEquals(const Equation& equation) { return CountIn(equation, EqualsChar) == 1 ? Pass : kOneEquals; }

// Rejects none or several lower-case x: xx=1 and X=2 fail, 2x=4 passes.
RuleResult CheckOneUnknown(const Equation& equation) {
    return CountIn(equation, UnknownChar) == 1 ? Pass : kOneUnknown;
}

// Rejects a text with no digit and no decimal point: x=y fails, x=. passes.
RuleResult CheckHasNumber(const Equation& equation) { return CountIn(equation, NumberChars) == 0 ? kHasNumber : Pass; }

// Rejects any character outside the 21 permitted ones: x=2,5 fails, x=2.5 passes.
RuleResult CheckPermittedChars(const Equation& equation) {
    return CountIn(equation, PermittedChars) == equation.size() ? Pass : kPermitted;
}

// Rejects unequal numbers of "(" and ")" in the whole text: 2·x=(4 fails, (x)=4 passes.
RuleResult CheckBalancedWhole(const Equation& equation) {
    return Balanced(equation, 1, equation.size()) ? Pass : kBalancedWhole;
}

// Rejects a half with unequal numbers of "(" and ")": (2=x) fails, )2(=x passes.
RuleResult CheckBalancedHalves(const Equation& equation) {
    const Pos q = equation.EqualsPos();
    const bool balanced = q == 0 ? Balanced(equation, 1, equation.size())
                                 : Balanced(equation, 1, q - 1) && Balanced(equation, q + 1, equation.size());
    return balanced ? Pass : kBalancedHalves;
}

}  // namespace lirn
