#include "placement_rules.h"

#include <bit>
#include <iterator>

namespace lirn {
namespace {

// An operation followed by a sign: the start of a depth holding two signs.
bool TwoSignsAfter(const Equation& e, Pos p) { return e.Is(p + 1, OperationChars) && e.Is(p + 2, SignChars); }

// One adjacency scan of R16: every inner position whose character is of the
// scan's kind gets its left test, then its right test.
struct AdjacencyScan {
    const CharClass* kind;
    const CharClass* leftNeighbour;
    ParenAdjacencyMessage leftMessage;
    const CharClass* rightNeighbour;  // none: no right test
    ParenAdjacencyMessage rightMessage;
};

constexpr AdjacencyScan kAdjacencyScans[] = {
    {&OperandChars, &ClosingParen, kLeftOfNumber, &OpeningParen, kRightOfNumber},
    {&NonSignOperationChars, &OpeningParen, kLeftOfOperation, &ClosingParen, kRightOfOperation},
    {&OpeningParen, &ClosingParen, kLeftOfParen, &ClosingParen, kRightOfParen},
    {&ClosingParen, &OpeningParen, kLeftOfParen, nullptr, kLeftOfParen},  // no right test: its message unused
};

// The first operation that another operation follows against the rule, or 0:
// an operation not after one, followed by an operation that is no sign or that a
// third operation follows, or by a sign that one follows.
Pos FirstCrowdedOperation(const Equation& e) {
    const Plane operation = e.In(OperationChars);
    const Plane sign = e.In(SignChars);
    return FirstWhere(e, 2, e.size() - 2, [&](std::size_t w) {
        const Word nextSign = sign.At(w, 1);
        const Word nextOperation = operation.At(w, 1);
        const Word afterOperation = operation.At(w, 2);
        return operation.At(w) & ~operation.At(w, -1) &
               ((nextSign & afterOperation) | (nextOperation & afterOperation) | (nextOperation & ~nextSign));
    });
}

// The half that breaks R11 or R12 (0 the unknown, 1 the known), and the rule; an empty half is skipped.
Fault FirstBoundaryFault(TextView unknownHalf, TextView knownHalf) {
    const TextView halves[] = {unknownHalf, knownHalf};
    for (Pos which = 0; which < 2; ++which) {
        const TextView half = halves[which];
        if (half.empty()) continue;
        if (!In(HalfStartChars, half.front())) return Broke(Rule::R11, BoundaryHalf{which});
        if (!In(HalfEndChars, half.back())) return Broke(Rule::R12, BoundaryHalf{which});
    }
    return Pass;
}

// The sign that follows "(" and comes before a second sign and "(", or 0.
Pos FirstSignBetweenOpenings(const Equation& e) {
    const Plane sign = e.In(SignChars);
    const Plane opening = e.In(OpeningParen);
    return FirstWhere(e, 2, e.size() - 2, [&](std::size_t w) {
        return sign.At(w) & opening.At(w, -1) & sign.At(w, 1) & opening.At(w, 2);
    });
}

// Where a depth starts with two signs: 0 for the start of the text, else the "="
// or the "(" it starts after; -1 for none.
Pos FirstDoubleSignStart(const Equation& e) {
    if (TwoSignsAfter(e, 0)) return 0;
    if (TwoSignsAfter(e, e.EqualsPos())) return e.EqualsPos();
    const Plane opening = e.In(OpeningParen);
    const Plane operation = e.In(OperationChars);
    const Plane sign = e.In(SignChars);
    const Pos j = FirstWhere(e, 1, e.size() - 2, [&](std::size_t w) {
        return opening.At(w) & operation.At(w, 1) & sign.At(w, 2);
    });
    return j != 0 ? j : -1;
}

// The first ")" and the first "(" (or 0) of the first half whose first ")" comes before
// its first "("; not found when no half's does.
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

// R16's first finding: its message and the two characters its test looked at. The
// four scans run one after the other, so the first scan with a finding gives it; they
// are made in one walk over the words, which keeps each scan's first hit and ends once
// the first scan has one, as no later scan can come before it.
Fault FirstAdjacencyHit(const Equation& e) {
    constexpr std::size_t kScans = std::size(kAdjacencyScans);
    const Pos from = 2;
    const Pos to = e.size() - 1;
    if (from > to) return Pass;
    Pos first[kScans] = {};
    for (auto w = static_cast<std::size_t>(from / kWordBits); w <= static_cast<std::size_t>(to / kWordBits) && first[0] == 0;
         ++w) {
        const Word span = Span(w, from, to);
        for (std::size_t k = 0; k < kScans; ++k) {
            const AdjacencyScan& scan = kAdjacencyScans[k];
            if (first[k] != 0) continue;
            Word hits = e.In(*scan.kind).At(w) & e.In(*scan.leftNeighbour).At(w, -1);
            if (scan.rightNeighbour != nullptr) hits |= e.In(*scan.kind).At(w) & e.In(*scan.rightNeighbour).At(w, 1);
            if ((hits &= span) != 0) first[k] = static_cast<Pos>(w) * kWordBits + std::countr_zero(hits);
        }
    }
    for (std::size_t k = 0; k < kScans; ++k) {
        const Pos i = first[k];
        if (i == 0) continue;
        const AdjacencyScan& scan = kAdjacencyScans[k];
        if (e.Is(i - 1, *scan.leftNeighbour)) return Fault(Rule::R16, FaultSpan{i - 1, i}, scan.leftMessage);
        return Fault(Rule::R16, FaultSpan{i, i + 1}, scan.rightMessage);
    }
    return Pass;
}

}  // namespace

// Rejects an operation followed by a second one, unless that is one sign: 2·--3 fails, 2·-3 passes.
Fault CheckLoneOperations(const Equation& equation) {
    const Pos i = FirstCrowdedOperation(equation);
    return i != 0 ? Broke(Rule::R7, OperationCrowd{i}) : Pass;
}

// Rejects a half that begins or ends with the wrong character, the half with x first: ·3=x+ fails on x+, 3=x passes.
Fault CheckHalfBoundaries(TextView unknownHalf, TextView knownHalf) {
    return FirstBoundaryFault(unknownHalf, knownHalf);
}

// Rejects two signs framed by opening parentheses: (+-(x)=1 fails, (-(x))=1 passes.
Fault CheckSignBetweenOpenings(const Equation& equation) {
    const Pos i = FirstSignBetweenOpenings(equation);
    return i != 0 ? Broke(Rule::R13, SignsBetweenOpenings{i}) : Pass;
}

// Rejects two signs before the first operand of a depth: x=--3 fails, x=-3 passes.
Fault CheckSignBeforeFirstOperand(const Equation& equation) {
    const Pos p = FirstDoubleSignStart(equation);
    return p >= 0 ? Broke(Rule::R14, DoubleSignStart{p}) : Pass;
}

// Rejects a half whose first ")" comes before its first "(": x)+(3=5 fails, (x)+3=5 passes.
Fault CheckOpeningFirst(const Equation& equation) {
    const ClosingFirstHalf half = FirstClosingFirstHalf(equation);
    return half.found ? Broke(Rule::R15, ClosingBeforeOpening{half.closing, half.opening}) : Pass;
}

// Rejects a parenthesis of the wrong kind beside a number, an operation or a parenthesis: x=3(2+1) fails, x=3·(2+1) passes.
Fault CheckParenAdjacency(const Equation& equation) { return FirstAdjacencyHit(equation); }

void MarkLoneOperations(const Fault& fault, RunState& run, Marks& marks) {
    const Pos i = fault.Payload<OperationCrowd>().first;
    Pos last = i + 1;
    while (run.equation.Is(last + 1, OperationChars)) ++last;
    AddMark(marks, i, last);
}

void MarkHalfBoundaries(const Fault& fault, RunState& run, Marks& marks) {
    const TextView half = fault.Payload<BoundaryHalf>().half == 0 ? run.halves.unknownHalf : run.halves.knownHalf;
    const Pos start = StartOf(run.equation, half);
    const Pos at = fault.rule == Rule::R11 ? start : start + static_cast<Pos>(half.size()) - 1;
    AddMark(marks, at, at);
}

void MarkSignBetweenOpenings(const Fault& fault, RunState&, Marks& marks) {
    const Pos sign = fault.Payload<SignsBetweenOpenings>().firstSign;
    AddMark(marks, sign - 1, sign + 2);
}

void MarkSignBeforeFirstOperand(const Fault& fault, RunState&, Marks& marks) {
    const Pos p = fault.Payload<DoubleSignStart>().before;
    AddMark(marks, p == 0 ? 1 : p, p + 2);
}

void MarkOpeningFirst(const Fault& fault, RunState&, Marks& marks) {
    const auto [closing, opening] = fault.Payload<ClosingBeforeOpening>();
    AddMark(marks, closing, closing);
    if (opening != 0) AddMark(marks, opening, opening);
}

namespace {

// A run of signs from first on, where one may stand, is the sign of their product: x+-+3 is
// x-3, x-+-2 is x+2. A plus where the run starts a side or a parenthesis goes, as in x=--3
// for x=3, but ++ keeps one. Two minus signs in a row may be one typed twice, so a run with
// them the student must look at; +- and -+ are clear.
void MendSignRun(RunState& run, Pos first, Edits& edits) {
    const Equation& e = run.equation;
    const TextView t = e.text();
    const auto at = [&](Pos i) { return t[static_cast<std::size_t>(i - 1)]; };
    Pos last = first;
    int minus = at(first) == u'-';
    bool doubled = false;
    bool mixed = false;
    for (; e.Is(last + 1, SignChars); ++last) {
        minus += at(last + 1) == u'-';
        doubled |= at(last) == u'-' && at(last + 1) == u'-';
        mixed |= at(last + 1) != at(first);
    }
    const bool negative = minus % 2 == 1;
    const bool starts = first == 1 || e.Is(first - 1, OpeningParen) || e.Is(first - 1, EqualsChar);
    if (starts && !negative && minus > 0) {
        for (Pos j = first; j <= last; ++j) Remove(edits, j);
    } else {
        if (mixed || at(first) != (negative ? u'-' : u'+')) Replace(edits, first, negative ? u"-" : u"+");
        for (Pos j = first + 1; j <= last; ++j) Remove(edits, j);
    }
    run.mendUnsure = doubled;
}

}  // namespace

// A crowd of one operation typed over again, such as 2··3, is that operation once; one of
// signs alone the sign they make.
void MendLoneOperations(const Fault& fault, RunState& run, Edits& edits) {
    const Equation& e = run.equation;
    const TextView t = e.text();
    const Pos i = fault.Payload<OperationCrowd>().first;
    Pos last = i + 1;
    while (e.Is(last + 1, OperationChars)) ++last;
    if (e.Is(i, SignChars) && CountIn(e, SignChars, i, last) == last - i + 1) return MendSignRun(run, i, edits);
    for (Pos j = i + 1; j <= last; ++j) {
        if (t[static_cast<std::size_t>(j - 1)] != t[static_cast<std::size_t>(i - 1)]) return;
    }
    for (Pos j = i + 1; j <= last; ++j) Remove(edits, j);
}

void MendSignBetweenOpenings(const Fault& fault, RunState& run, Edits& edits) {
    MendSignRun(run, fault.Payload<SignsBetweenOpenings>().firstSign, edits);
}

void MendSignBeforeFirstOperand(const Fault& fault, RunState& run, Edits& edits) {
    MendSignRun(run, fault.Payload<DoubleSignStart>().before + 1, edits);
}

// A number against "(", or ")" against a number or "(", is a product: 3(2+1) is 3·(2+1).
// A number after ")" may be a power written without its "/", as (x+1)2 for (x+1)², so the
// student must look at that one.
void MendParenAdjacency(const Fault& fault, RunState& run, Edits& edits) {
    const Equation& e = run.equation;
    const auto [left, right] = fault.Payload<FaultSpan>();
    const bool leftEnds = e.Is(left, OperandChars) || e.Is(left, ClosingParen);
    const bool rightStarts = e.Is(right, OperandChars) || e.Is(right, OpeningParen);
    if (!leftEnds || !rightStarts || (e.Is(left, OperandChars) && e.Is(right, OperandChars))) return;
    InsertBefore(edits, right, u"\u00B7");
    run.mendUnsure = e.Is(left, ClosingParen) && e.Is(right, NumberChars);
}

}  // namespace lirn
