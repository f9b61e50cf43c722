#include "placement_rules.h"

#include <iterator>

namespace lirn {
namespace {

constexpr RuleResult kLoneOperations = u"Hver gjerning skal stå for seg selv, men kan ha et ejomtegn på høyresiden.";
constexpr RuleResult kHalfStart = u"Ejom, tall eller begynnelsesparentes skal stå først i halvlirn.";
constexpr RuleResult kHalfEnd = u"Tall eller endelsesparentes skal stå sist i halvlirn.";
constexpr RuleResult kSignBetweenOpenings = u"Kun ett ejom mellom begynnelsesparenteser.";
constexpr RuleResult kSignBeforeFirstOperand = u"Kun ett ejom fremfor første kest i lag.";
constexpr RuleResult kOpeningFirst = u"Alltid skal `(` stå før `)` i halvlirn.";
constexpr RuleResult kParenLeftOfNumber = u"Alltid `(` dersom parentes står til venstre for tall.";
constexpr RuleResult kParenRightOfNumber = u"Alltid `(` dersom parentes står til høyre for tall.";
constexpr RuleResult kParenLeftOfOperation = u"Alltid `(` dersom parentes står til venstre for gjerning.";
constexpr RuleResult kParenRightOfOperation = u"Alltid `(` dersom parentes står til høyre for gjerning.";
constexpr RuleResult kParenLeftOfParen = u"Alltid `(` dersom parentes står til venstre for `(`.";
constexpr RuleResult kParenRightOfParen = u"Alltid `(` dersom parentes står til høyre for `(`.";

// An operation followed by a sign: the start of a depth holding two signs.
bool TwoSignsAfter(const Equation& e, Pos p) { return e.Is(p + 1, OperationChars) && e.Is(p + 2, SignChars); }

// One adjacency scan of R16: every inner position whose character is of the
// scan's kind gets its left test, then its right test.
struct AdjacencyScan {
    std::uint16_t kind;
    std::uint16_t leftNeighbour;   // 0: no left test
    RuleResult leftMessage;
    std::uint16_t rightNeighbour;  // 0: no right test
    RuleResult rightMessage;
};

constexpr AdjacencyScan kAdjacencyScans[] = {
    {OperandChars.bit(), ClosingParen.bit(), kParenLeftOfNumber, OpeningParen.bit(), kParenRightOfNumber},
    {NonSignOperationChars.bit(), OpeningParen.bit(), kParenLeftOfOperation, ClosingParen.bit(), kParenRightOfOperation},
    {OpeningParen.bit(), ClosingParen.bit(), kParenLeftOfParen, ClosingParen.bit(), kParenRightOfParen},
    {ClosingParen.bit(), OpeningParen.bit(), kParenLeftOfParen, 0, {}},
};

// The first of positions from..to in the class, or 0.
Pos FirstIn(const Equation& e, const CharClass& cls, Pos from, Pos to) {
    for (Pos i = from; i <= to; ++i) {
        if (e.Is(i, cls)) return i;
    }
    return 0;
}

// Whether the first "(" of positions from..to stands after its first ")",
// a missing one counting as position 0.
bool ClosingFirst(const Equation& e, Pos from, Pos to) {
    return FirstIn(e, OpeningParen, from, to) > FirstIn(e, ClosingParen, from, to);
}

}  // namespace

// Rejects an operation followed by a second one, unless that is one sign: 2·--3 fails, 2·-3 passes.
RuleResult CheckLoneOperations(const Equation& equation) {
    const Equation& e = equation;
    const Pos n = e.size();
    if (n < 4) return Pass;
    for (Pos i = 2; i <= n - 2; ++i) {
        if (!e.Is(i, OperationChars) || e.Is(i - 1, OperationChars)) continue;
        const bool nextSign = e.Is(i + 1, SignChars);
        const bool nextOperation = e.Is(i + 1, OperationChars);
        const bool afterOperation = e.Is(i + 2, OperationChars);
        if ((nextSign && afterOperation) || (nextOperation && afterOperation) || (nextOperation && !nextSign))
            return kLoneOperations;
    }
    return Pass;
}

// Rejects a half that begins or ends with the wrong character, the half with x first: ·3=x+ fails on x+, 3=x passes.
RuleResult CheckHalfBoundaries(TextView unknownHalf, TextView knownHalf) {
    for (const TextView half : {unknownHalf, knownHalf}) {
        if (half.empty()) continue;
        if (!In(HalfStartChars, half.front())) return kHalfStart;
        if (!In(HalfEndChars, half.back())) return kHalfEnd;
    }
    return Pass;
}

// Rejects two signs framed by opening parentheses: (+-(x)=1 fails, (-(x))=1 passes.
RuleResult CheckSignBetweenOpenings(const Equation& equation) {
    const Equation& e = equation;
    const Pos n = e.size();
    if (n < 4) return Pass;
    for (Pos i = 2; i <= n - 2; ++i) {
        if (e.Is(i, SignChars) && e.Is(i - 1, OpeningParen) && e.Is(i + 1, SignChars) && e.Is(i + 2, OpeningParen))
            return kSignBetweenOpenings;
    }
    return Pass;
}

// Rejects two signs before the first operand of a depth: x=--3 fails, x=-3 passes.
RuleResult CheckSignBeforeFirstOperand(const Equation& equation) {
    const Equation& e = equation;
    if (TwoSignsAfter(e, 0)) return kSignBeforeFirstOperand;
    if (TwoSignsAfter(e, e.EqualsPos())) return kSignBeforeFirstOperand;
    for (Pos j = 1; j <= e.size() - 2; ++j) {
        if (e.Is(j, OpeningParen) && TwoSignsAfter(e, j)) return kSignBeforeFirstOperand;
    }
    return Pass;
}

// Rejects a half whose first ")" comes before its first "(": x)+(3=5 fails, (x)+3=5 passes.
RuleResult CheckOpeningFirst(const Equation& equation) {
    const Pos q = equation.EqualsPos();
    const Pos n = equation.size();
    const bool wrong = q == 0 ? ClosingFirst(equation, 1, n)
                              : ClosingFirst(equation, 1, q - 1) || ClosingFirst(equation, q + 1, n);
    return wrong ? kOpeningFirst : Pass;
}

// Rejects a parenthesis of the wrong kind beside a number, an operation or a parenthesis: x=3(2+1) fails, x=3·(2+1) passes.
RuleResult CheckParenAdjacency(const Equation& equation) {
    // The four scans run one after the other; one pass that keeps each scan's
    // first finding gives the same answer.
    const Equation& e = equation;
    const Pos n = e.size();
    constexpr std::uint16_t anyKind =
        OperandChars.bit() | NonSignOperationChars.bit() | OpeningParen.bit() | ClosingParen.bit();
    RuleResult found[std::size(kAdjacencyScans)];
    for (Pos i = 2; i <= n - 1; ++i) {
        const std::uint16_t bits = e.Bits(i);
        if (!(bits & anyKind)) continue;
        // The four kinds share no character.
        std::size_t k = 0;
        while (!(bits & kAdjacencyScans[k].kind)) ++k;
        const AdjacencyScan& scan = kAdjacencyScans[k];
        if (!found[k].empty()) continue;
        if (e.Bits(i - 1) & scan.leftNeighbour)
            found[k] = scan.leftMessage;
        else if (e.Bits(i + 1) & scan.rightNeighbour)
            found[k] = scan.rightMessage;
        if (!found[0].empty()) return found[0];  // nothing can come before the first scan
    }
    for (const RuleResult message : found) {
        if (!message.empty()) return message;
    }
    return Pass;
}

}  // namespace lirn
