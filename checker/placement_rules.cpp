#include "placement_rules.h"

#include <iterator>

#include "messages.h"

namespace lirn {
namespace {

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

// The first operation that another operation follows against the rule, or 0.
Pos FirstCrowdedOperation(const Equation& e) {
    const Pos n = e.size();
    for (Pos i = 2; i <= n - 2; ++i) {
        if (!e.Is(i, OperationChars) || e.Is(i - 1, OperationChars)) continue;
        const bool nextSign = e.Is(i + 1, SignChars);
        const bool nextOperation = e.Is(i + 1, OperationChars);
        const bool afterOperation = e.Is(i + 2, OperationChars);
        if ((nextSign && afterOperation) || (nextOperation && afterOperation) || (nextOperation && !nextSign)) return i;
    }
    return 0;
}

// The half that breaks R11 or R12, and the message it gets; an empty half is skipped.
struct BoundaryFault {
    TextView half;
    RuleResult message = Pass;
};

BoundaryFault FirstBoundaryFault(TextView unknownHalf, TextView knownHalf) {
    for (const TextView half : {unknownHalf, knownHalf}) {
        if (half.empty()) continue;
        if (!In(HalfStartChars, half.front())) return {half, kHalfStart};
        if (!In(HalfEndChars, half.back())) return {half, kHalfEnd};
    }
    return {};
}

// The sign that follows "(" and comes before a second sign and "(", or 0.
Pos FirstSignBetweenOpenings(const Equation& e) {
    const Pos n = e.size();
    for (Pos i = 2; i <= n - 2; ++i) {
        if (e.Is(i, SignChars) && e.Is(i - 1, OpeningParen) && e.Is(i + 1, SignChars) && e.Is(i + 2, OpeningParen))
            return i;
    }
    return 0;
}

// Where a depth starts with two signs: 0 for the start of the text, else the "="
// or the "(" it starts after; -1 for none.
Pos FirstDoubleSignStart(const Equation& e) {
    if (TwoSignsAfter(e, 0)) return 0;
    if (TwoSignsAfter(e, e.EqualsPos())) return e.EqualsPos();
    for (Pos j = 1; j <= e.size() - 2; ++j) {
        if (e.Is(j, OpeningParen) && TwoSignsAfter(e, j)) return j;
    }
    return -1;
}

// The bounds of the first half whose first ")" comes before its first "(", or {0, 0}.
struct Span {
    Pos from = 0;
    Pos to = 0;
};

Span FirstClosingFirstHalf(const Equation& e) {
    const Pos q = e.EqualsPos();
    const Pos n = e.size();
    if (q == 0) return ClosingFirst(e, 1, n) ? Span{1, n} : Span{};
    if (ClosingFirst(e, 1, q - 1)) return {1, q - 1};
    if (ClosingFirst(e, q + 1, n)) return {q + 1, n};
    return {};
}

// R16's first finding: its message and the two characters its test looked at.
struct AdjacencyHit {
    RuleResult message = Pass;
    Pos first = 0;
    Pos last = 0;
};

AdjacencyHit FirstAdjacencyHit(const Equation& e) {
    // The four scans run one after the other; one pass that keeps each scan's
    // first finding gives the same answer.
    const Pos n = e.size();
    constexpr std::uint16_t anyKind =
        OperandChars.bit() | NonSignOperationChars.bit() | OpeningParen.bit() | ClosingParen.bit();
    AdjacencyHit found[std::size(kAdjacencyScans)];
    for (Pos i = 2; i <= n - 1; ++i) {
        const std::uint16_t bits = e.Bits(i);
        if (!(bits & anyKind)) continue;
        // The four kinds share no character.
        std::size_t k = 0;
        while (!(bits & kAdjacencyScans[k].kind)) ++k;
        const AdjacencyScan& scan = kAdjacencyScans[k];
        if (found[k].message != Pass) continue;
        if (e.Bits(i - 1) & scan.leftNeighbour)
            found[k] = {scan.leftMessage, i - 1, i};
        else if (e.Bits(i + 1) & scan.rightNeighbour)
            found[k] = {scan.rightMessage, i, i + 1};
        if (found[0].message != Pass) return found[0];  // nothing can come before the first scan
    }
    for (const AdjacencyHit& hit : found) {
        if (hit.message != Pass) return hit;
    }
    return {};
}

}  // namespace

// Rejects an operation followed by a second one, unless that is one sign: 2·--3 fails, 2·-3 passes.
RuleResult CheckLoneOperations(const Equation& equation) {
    return FirstCrowdedOperation(equation) != 0 ? kLoneOperations : Pass;
}

// Rejects a half that begins or ends with the wrong character, the half with x first: ·3=x+ fails on x+, 3=x passes.
RuleResult CheckHalfBoundaries(TextView unknownHalf, TextView knownHalf) {
    return FirstBoundaryFault(unknownHalf, knownHalf).message;
}

// Rejects two signs framed by opening parentheses: (+-(x)=1 fails, (-(x))=1 passes.
RuleResult CheckSignBetweenOpenings(const Equation& equation) {
    return FirstSignBetweenOpenings(equation) != 0 ? kSignBetweenOpenings : Pass;
}

// Rejects two signs before the first operand of a depth: x=--3 fails, x=-3 passes.
RuleResult CheckSignBeforeFirstOperand(const Equation& equation) {
    return FirstDoubleSignStart(equation) >= 0 ? kSignBeforeFirstOperand : Pass;
}

// Rejects a half whose first ")" comes before its first "(": x)+(3=5 fails, (x)+3=5 passes.
RuleResult CheckOpeningFirst(const Equation& equation) {
    return FirstClosingFirstHalf(equation).from != 0 ? kOpeningFirst : Pass;
}

// Rejects a parenthesis of the wrong kind beside a number, an operation or a parenthesis: x=3(2+1) fails, x=3·(2+1) passes.
RuleResult CheckParenAdjacency(const Equation& equation) { return FirstAdjacencyHit(equation).message; }

void MarkLoneOperations(const MarkInput& in, Marks& marks) {
    const Pos i = FirstCrowdedOperation(in.equation);
    Pos last = i + 1;
    while (in.equation.Is(last + 1, OperationChars)) ++last;
    AddMark(marks, i, last);
}

void MarkHalfBoundaries(const MarkInput& in, Marks& marks) {
    const BoundaryFault fault = FirstBoundaryFault(in.halves.unknownHalf, in.halves.knownHalf);
    const Pos start = StartOf(in.equation, fault.half);
    const Pos at = fault.message == kHalfStart ? start : start + static_cast<Pos>(fault.half.size()) - 1;
    AddMark(marks, at, at);
}

void MarkSignBetweenOpenings(const MarkInput& in, Marks& marks) {
    const Pos i = FirstSignBetweenOpenings(in.equation);
    AddMark(marks, i - 1, i + 2);
}

void MarkSignBeforeFirstOperand(const MarkInput& in, Marks& marks) {
    const Pos p = FirstDoubleSignStart(in.equation);
    AddMark(marks, p == 0 ? 1 : p, p + 2);
}

void MarkOpeningFirst(const MarkInput& in, Marks& marks) {
    const Span half = FirstClosingFirstHalf(in.equation);
    const Pos closing = FirstIn(in.equation, ClosingParen, half.from, half.to);
    const Pos opening = FirstIn(in.equation, OpeningParen, half.from, half.to);
    AddMark(marks, closing, closing);
    if (opening != 0) AddMark(marks, opening, opening);
}

void MarkParenAdjacency(const MarkInput& in, Marks& marks) {
    const AdjacencyHit hit = FirstAdjacencyHit(in.equation);
    AddMark(marks, hit.first, hit.last);
}

}  // namespace lirn
