#include "placement_rules.h"

#include <iterator>

namespace lirn {
namespace {

// An operation followed by a sign: the start of a depth holding two signs.
bool TwoSignsAfter(const Equation& e, Pos p) { return e.Is(p + 1, OperationChars) && e.Is(p + 2, SignChars); }

// One adjacency scan of R16: every inner position whose character is of the
// scan's kind gets its left test, then its right test.
struct AdjacencyScan {
    ClassBits kind;
    ClassBits leftNeighbour;   // 0: no left test
    ParenAdjacencyMessage leftMessage;
    ClassBits rightNeighbour;  // 0: no right test
    ParenAdjacencyMessage rightMessage;
};

constexpr AdjacencyScan kAdjacencyScans[] = {
    {OperandChars.bit(), ClosingParen.bit(), kLeftOfNumber, OpeningParen.bit(), kRightOfNumber},
    {NonSignOperationChars.bit(), OpeningParen.bit(), kLeftOfOperation, ClosingParen.bit(), kRightOfOperation},
    {OpeningParen.bit(), ClosingParen.bit(), kLeftOfParen, ClosingParen.bit(), kRightOfParen},
    {ClosingParen.bit(), OpeningParen.bit(), kLeftOfParen, 0, kLeftOfParen},  // no right test: its message unused
};

// The scan a character belongs to is the one whose kind holds it, so no two may share one.
consteval bool KindsShareNoCharacter() {
    for (unsigned c = 0; c < 256; ++c) {
        int kinds = 0;
        for (const AdjacencyScan& scan : kAdjacencyScans) kinds += (BitsOf(static_cast<char16_t>(c)) & scan.kind) != 0;
        if (kinds > 1) return false;
    }
    return true;
}
static_assert(KindsShareNoCharacter(), "a character of two of R16's kinds would get only the first scan's tests");

// The first of positions from..to in the class, or 0.
Pos FirstIn(const Equation& e, const CharClass& cls, Pos from, Pos to) {
    for (Pos i = from; i <= to; ++i) {
        if (e.Is(i, cls)) return i;
    }
    return 0;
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

// The half that breaks R11 or R12 (0 the unknown, 1 the known), and the rule; an empty half is skipped.
Fault FirstBoundaryFault(TextView unknownHalf, TextView knownHalf) {
    const TextView halves[] = {unknownHalf, knownHalf};
    for (Pos which = 0; which < 2; ++which) {
        const TextView half = halves[which];
        if (half.empty()) continue;
        if (!In(HalfStartChars, half.front())) return Broke(Rule::R11, which);
        if (!In(HalfEndChars, half.back())) return Broke(Rule::R12, which);
    }
    return Pass;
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

// The first ")" and the first "(" (or 0) of the first half whose first ")" comes before
// its first "("; {0, 0} when there is none.
struct ClosingFirstHalf {
    bool found = false;
    Pos closing = 0;
    Pos opening = 0;
};

ClosingFirstHalf FirstClosingFirstHalf(const Equation& e) {
    const Pos q = e.EqualsPos();
    const Pos n = e.size();
    const auto test = [&](Pos from, Pos to) {
        const Pos closing = FirstIn(e, ClosingParen, from, to);
        const Pos opening = FirstIn(e, OpeningParen, from, to);  // a missing one counts as position 0
        return opening > closing ? ClosingFirstHalf{true, closing, opening} : ClosingFirstHalf{};
    };
    if (q == 0) return test(1, n);
    if (const ClosingFirstHalf left = test(1, q - 1); left.found) return left;
    return test(q + 1, n);
}

// R16's first finding: its message and the two characters its test looked at.
Fault FirstAdjacencyHit(const Equation& e) {
    // The four scans run one after the other; one pass that keeps each scan's
    // first finding gives the same answer.
    const Pos n = e.size();
    constexpr ClassBits anyKind =
        OperandChars.bit() | NonSignOperationChars.bit() | OpeningParen.bit() | ClosingParen.bit();
    Fault found[std::size(kAdjacencyScans)];
    const auto hit = [](ParenAdjacencyMessage message, Pos first) { return Fault{Rule::R16, message, {first, first + 1, 0}}; };
    for (Pos i = 2; i <= n - 1; ++i) {
        const ClassBits bits = e.Bits(i);
        if (!(bits & anyKind)) continue;
        std::size_t k = 0;  // the kinds share no character
        while (!(bits & kAdjacencyScans[k].kind)) ++k;
        const AdjacencyScan& scan = kAdjacencyScans[k];
        if (found[k]) continue;
        if (e.Bits(i - 1) & scan.leftNeighbour)
            found[k] = hit(scan.leftMessage, i - 1);
        else if (e.Bits(i + 1) & scan.rightNeighbour)
            found[k] = hit(scan.rightMessage, i);
        if (found[0]) return found[0];  // nothing can come before the first scan
    }
    for (const Fault& fault : found) {
        if (fault) return fault;
    }
    return Pass;
}

}  // namespace

// Rejects an operation followed by a second one, unless that is one sign: 2·--3 fails, 2·-3 passes.
Fault CheckLoneOperations(const Equation& equation) {
    const Pos i = FirstCrowdedOperation(equation);
    return i != 0 ? Broke(Rule::R7, i) : Pass;
}

// Rejects a half that begins or ends with the wrong character, the half with x first: ·3=x+ fails on x+, 3=x passes.
Fault CheckHalfBoundaries(TextView unknownHalf, TextView knownHalf) {
    return FirstBoundaryFault(unknownHalf, knownHalf);
}

// Rejects two signs framed by opening parentheses: (+-(x)=1 fails, (-(x))=1 passes.
Fault CheckSignBetweenOpenings(const Equation& equation) {
    const Pos i = FirstSignBetweenOpenings(equation);
    return i != 0 ? Broke(Rule::R13, i) : Pass;
}

// Rejects two signs before the first operand of a depth: x=--3 fails, x=-3 passes.
Fault CheckSignBeforeFirstOperand(const Equation& equation) {
    const Pos p = FirstDoubleSignStart(equation);
    return p >= 0 ? Broke(Rule::R14, p) : Pass;
}

// Rejects a half whose first ")" comes before its first "(": x)+(3=5 fails, (x)+3=5 passes.
Fault CheckOpeningFirst(const Equation& equation) {
    const ClosingFirstHalf half = FirstClosingFirstHalf(equation);
    return half.found ? Broke(Rule::R15, half.closing, half.opening) : Pass;
}

// Rejects a parenthesis of the wrong kind beside a number, an operation or a parenthesis: x=3(2+1) fails, x=3·(2+1) passes.
Fault CheckParenAdjacency(const Equation& equation) { return FirstAdjacencyHit(equation); }

void MarkLoneOperations(const Fault& fault, RunState& run, Marks& marks) {
    const Pos i = fault.at[0];
    Pos last = i + 1;
    while (run.equation.Is(last + 1, OperationChars)) ++last;
    AddMark(marks, i, last);
}

void MarkHalfBoundaries(const Fault& fault, RunState& run, Marks& marks) {
    const TextView half = fault.at[0] == 0 ? run.halves.unknownHalf : run.halves.knownHalf;
    const Pos start = StartOf(run.equation, half);
    const Pos at = fault.rule == Rule::R11 ? start : start + static_cast<Pos>(half.size()) - 1;
    AddMark(marks, at, at);
}

void MarkSignBetweenOpenings(const Fault& fault, RunState&, Marks& marks) {
    AddMark(marks, fault.at[0] - 1, fault.at[0] + 2);
}

void MarkSignBeforeFirstOperand(const Fault& fault, RunState&, Marks& marks) {
    const Pos p = fault.at[0];
    AddMark(marks, p == 0 ? 1 : p, p + 2);
}

void MarkOpeningFirst(const Fault& fault, RunState&, Marks& marks) {
    AddMark(marks, fault.at[0], fault.at[0]);
    if (fault.at[1] != 0) AddMark(marks, fault.at[1], fault.at[1]);
}

// A crowd of one operation typed over again, such as 2··3, is that operation once.
void MendLoneOperations(const Fault& fault, RunState& run, Edits& edits) {
    const Equation& e = run.equation;
    const TextView t = e.text();
    const Pos i = fault.at[0];
    Pos last = i + 1;
    while (e.Is(last + 1, OperationChars)) ++last;
    for (Pos j = i + 1; j <= last; ++j) {
        if (t[static_cast<std::size_t>(j - 1)] != t[static_cast<std::size_t>(i - 1)]) return;
    }
    for (Pos j = i + 1; j <= last; ++j) Remove(edits, j);
}

// A number against "(", or ")" against a number or "(", is a product: 3(2+1) is 3·(2+1).
void MendParenAdjacency(const Fault& fault, RunState& run, Edits& edits) {
    const Equation& e = run.equation;
    const Pos left = fault.at[0];
    const Pos right = fault.at[1];
    const bool leftEnds = e.Is(left, OperandChars) || e.Is(left, ClosingParen);
    const bool rightStarts = e.Is(right, OperandChars) || e.Is(right, OpeningParen);
    if (leftEnds && rightStarts && !(e.Is(left, OperandChars) && e.Is(right, OperandChars)))
        InsertBefore(edits, right, u"\u00B7");
}

}  // namespace lirn
