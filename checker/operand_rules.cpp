#include "operand_rules.h"

#include <span>

#include "mixing_rules.h"

namespace lirn {
namespace {

// Operand runs of positions from..to of the equation: the run starts, and from itself when it is an operand.
long long OperandRunCount(const Equation& e, Pos from, Pos to) {
    const Plane operand = e.In(OperandChars);
    return CountWhere(e, from, to, [&](std::size_t w) { return operand.At(w) & ~operand.At(w, -1); }) +
           (from <= to && e.Is(from, OperandChars) && e.Is(from - 1, OperandChars));
}

// The first operand run whose decimal points break a rule: the rule, and the run's first and last position.
// A run breaks one when a point starts it, ends it, or follows another point of the run; the
// first such point lies in the first run at fault.
Fault FirstPointFault(const Equation& equation) {
    const Plane operand = equation.In(OperandChars);
    const Plane point = equation.In(PointChar);
    const Pos n = equation.size();
    CarryingAdd add;  // a point's carry runs through the digits after it to the next point or the run's end
    const Pos at = FirstWhere(equation, 1, n, [&](std::size_t w) {
        const Word startsOrEnds = ~operand.At(w, -1) | ~operand.At(w, 1);
        const Word digits = operand.At(w) & ~point.At(w);
        const Word pointAfterPoint = add(digits, point.At(w, -1)) & point.At(w);
        return point.At(w) & (startsOrEnds | pointAfterPoint);
    });
    if (at == 0) return Pass;
    const Pos first = LastWhere(equation, 1, at, [&](std::size_t w) { return operand.At(w) & ~operand.At(w, -1); });
    const Pos last = FirstWhere(equation, at, n, [&](std::size_t w) { return operand.At(w) & ~operand.At(w, 1); });
    if (equation.Is(first, PointChar)) return Broke(Rule::R8, FaultSpan{first, last});
    if (equation.Is(last, PointChar)) return Broke(Rule::R9, FaultSpan{first, last});
    return Broke(Rule::R10, FaultSpan{first, last});
}

// The stretch of the operand scan around position p: the stretch whose fragment holds it,
// or none (start 0). A stretch runs from after the end of the one before (from 2 for
// the first) to the next end of a run, or to the last position; none starts at the last.
struct StretchEnds {
    Pos start = 0;
    Pos end = 0;
};

StretchEnds StretchAround(const Equation& e, Pos p) {
    const Pos n = e.size();
    const Pos from = p < 2 ? 2 : p;
    Pos end = FirstIn(e, RunEndChars, from, n - 1);
    if (end == 0) end = n;
    const Plane runEnd = e.In(RunEndChars);
    const Pos before = LastWhere(e, 2, from - 1, [&](std::size_t w) { return runEnd.At(w); });
    const Pos start = before == 0 ? 2 : before + 1;
    if (n < 2 || (start > 2 && start >= n) || (p > end)) return {};
    return {start, end};
}

// The first stretch that breaks R17 or R18, and what it marks: "(", the number and ")";
// or the number x stands in, the scan characters from the one before the stretch to its end.
// R17's stretches are found for all at once: "(", characters that end no run, ")". R18 needs
// an x in the fragment, so only the stretches around an x are read.
Fault FirstFragmentFault(const Equation& equation) {
    const Pos n = equation.size();
    if (n < 2) return Pass;
    const Plane runEnd = equation.In(RunEndChars);
    const Plane opening = equation.In(OpeningParen);
    const Plane closing = equation.In(ClosingParen);
    CarryingAdd add;  // from each "(" over what ends no run to the next run end
    Pos bare = FirstWhere(equation, 2, n, [&](std::size_t w) {
        return add(~runEnd.At(w), opening.At(w, -1)) & runEnd.At(w) & closing.At(w);
    });
    // A last ")" right after "(" has no stretch of its own, unless it is the first.
    if (bare == n && n > 2 && equation.Is(n - 1, OpeningParen)) bare = 0;
    Fault digit;
    for (Pos x = FirstIn(equation, UnknownChar, 1, n); x != 0 && !digit && (bare == 0 || x < bare);
         x = FirstIn(equation, UnknownChar, x + 1, n)) {
        const StretchEnds st = StretchAround(equation, x);
        if (st.start == 0 || (bare != 0 && st.end >= bare)) continue;
        if (CountIn(equation, ScanChars, st.start, st.end) + 2 > 3) {
            digit = Broke(Rule::R18, FaultSpan{equation.Is(st.start - 1, ScanChars) ? st.start - 1 : st.start,
                                               equation.Is(st.end, ScanChars) ? st.end : st.end - 1});
        }
    }
    if (digit) return digit;
    if (bare == 0) return Pass;
    // Nothing between the "(" and the ")" ends a run, so the "(" is the last one before.
    return Broke(Rule::R17, FaultSpan{LastWhere(equation, 1, bare - 1, [&](std::size_t w) { return opening.At(w); }), bare});
}

// The first stretch that closes a half of one signed operand in parentheses: "(", the sign, the operand, ")".
// Such a stretch ends at a ")" three after a "(", its fragment starting at the sign just before it or two before.
Fault FirstHalfInParens(const Equation& w) {
    const Pos q = w.EqualsPos();
    const Pos n = w.size();
    // Each half's runs are counted once, not once per stretch.
    const long long leftRuns = OperandRunCount(w, 1, q == 0 ? n : q - 1);
    const long long rightRuns = q == 0 ? 0 : OperandRunCount(w, q + 1, n);
    const Plane opening = w.In(OpeningParen);
    const Plane closing = w.In(ClosingParen);
    const Plane sign = w.In(SignChars);
    const Plane runEnd = w.In(RunEndChars);
    const auto closes = [&](std::size_t i) {
        return closing.At(i) & opening.At(i, -3) & (sign.At(i, -1) | (sign.At(i, -2) & ~runEnd.At(i, -1)));
    };
    const auto first = [&](Pos from, Pos to) {
        Pos e = FirstWhere(w, from, to, closes);
        // A ")" last, right after the sign, has no stretch of its own.
        if (e == n && !(w.Is(n - 2, SignChars) && !w.Is(n - 1, RunEndChars))) e = 0;
        return e;
    };
    Pos e = 0;
    if (q > 0 && leftRuns == 1) e = first(4, q - 1);
    if (e == 0 && rightRuns == 1) e = first(q > 4 ? q : 4, n);
    return e != 0 ? Broke(Rule::R19, FaultSpan{e - 3, e}) : Pass;
}

// Whether a mark of a meets one of b.
bool Overlap(std::span<const Mark> a, std::span<const Mark> b) {
    for (const Mark& m : a) {
        for (const Mark& n : b) {
            if (m.first <= n.last && n.first <= m.last) return true;
        }
    }
    return false;
}

}  // namespace

// Rejects a misplaced or second decimal point in an operand run, run by run: x=.5 and x=1.2.3 fail, x=1.5 passes.
Fault CheckDecimalPoints(const Equation& equation) { return FirstPointFault(equation); }

// Rejects parentheses around a bare number and x used as a digit: x=(5) and 12x=5 fail, 2x=5 passes.
Fault CheckOperandFragments(const Equation& equation) { return FirstFragmentFault(equation); }

// Rejects a signed single operand in parentheses as a whole half: x=(-5) fails, x=2·(-5) passes.
Fault CheckParenthesisedHalf(const Equation& equation) { return FirstHalfInParens(equation); }

void MarkDecimalPoints(const Fault& fault, RunState& run, Marks& marks) {
    const auto [first, last] = fault.Payload<FaultSpan>();
    run.marksApart = true;
    if (fault.rule == Rule::R8) return AddMark(marks, first, first);
    if (fault.rule == Rule::R9) return AddMark(marks, last, last);
    const Plane points = run.equation.In(PointChar);
    RoomForMarks(marks, run.equation, first, last, [&](std::size_t w) { return points.At(w); });
    EachWhere(run.equation, first, last, [&](std::size_t w) { return points.At(w); }, [&](Pos i) { AddMark(marks, i, i); });
    run.marksApart = NoTwoTouch(run.equation, first, last, [&](std::size_t w, int offset) { return points.At(w, offset); });
}

// .5 is 0.5, and 5. is 5: only a point next to a digit is clearly a number's. Two points
// that touch, as the only ones of a number, are one typed twice: 1..5 is 1.5.
void MendDecimalPoints(const Fault& fault, RunState& run, Edits& edits) {
    const Equation& e = run.equation;
    const TextView t = e.text();
    const auto digitAt = [&](Pos i) { return i >= 1 && i <= e.size() && t[static_cast<std::size_t>(i - 1)] >= u'0' &&
                                             t[static_cast<std::size_t>(i - 1)] <= u'9'; };
    const auto [first, last] = fault.Payload<FaultSpan>();
    if (fault.rule == Rule::R8 && digitAt(first + 1)) {
        // Right after ")" the point starts no number: (x-1).4 is (x-1)·4, most likely.
        if (first > 1 && e.Is(first - 1, ClosingParen)) {
            Replace(edits, first, u"\u00B7");
            run.mendUnsure = true;
        } else {
            InsertBefore(edits, first, u"0", true);
        }
    }
    if (fault.rule == Rule::R9 && digitAt(last - 1)) Remove(edits, last);
    if (fault.rule == Rule::R10) {
        const Pos point = FirstIn(e, PointChar, first, last);
        if (e.Is(point + 1, PointChar) && CountIn(e, PointChar, point + 2, last) == 0 && digitAt(point - 1) &&
            digitAt(point + 2))
            Remove(edits, point + 1);
    }
}

// 12x is 12·x: a "·" on each side of the x that touches the number. A point between x and
// a digit is most likely a "·" too: x.2 is x·2, 2.x is 2·x, not x·0.2 and 2·x by way of 2.·x;
// the student must look. Beside ":", "/" or "\" which comes first is anyone's guess: 1:3x
// may be 1:(3·x) or (1:3)·x, and 12x/2 may mean 12x:2; so these get no mend.
void MendUnknownAsDigit(const Fault& fault, RunState& run, Edits& edits) {
    const Equation& e = run.equation;
    const auto [first, last] = fault.Payload<FaultSpan>();
    const TextView t = e.text();
    const auto at = [&](Pos i) { return i >= 1 && i <= e.size() ? t[static_cast<std::size_t>(i - 1)] : u'='; };
    // A sign between changes nothing of that: 4:+x2 and 97\-x2 are as 4:x2.
    Pos before = first - 1;
    while (e.Is(before, SignChars)) --before;
    if (at(before) == u':' || at(before) == u'/' || at(before) == u'\\') return;
    if (at(last + 1) == u'/' || at(last + 1) == u'\\') return;
    Pos x = first;
    while (x <= last && !e.Is(x, UnknownChar)) ++x;
    if (x > last) return;
    // A lambda may not name a structured binding in every compiler the page is built with.
    const Pos from = first;
    const Pos to = last;
    const auto pointBetween = [&](Pos point, Pos digit) {
        return point >= from && point <= to && digit >= from && digit <= to && e.Is(point, PointChar) &&
               e.Is(digit, NumberChars) && !e.Is(digit, PointChar);
    };
    if (pointBetween(x - 1, x - 2)) {
        Replace(edits, x - 1, u"\u00B7");
        run.mendUnsure = true;
    } else if (x > first) {
        InsertBefore(edits, x, u"\u00B7");
    }
    if (pointBetween(x + 1, x + 2)) {
        Replace(edits, x + 1, u"\u00B7");
        run.mendUnsure = true;
    } else if (x < last) {
        InsertBefore(edits, x + 1, u"\u00B7");
    }
}

// The same, with the product in parentheses, for where it stands among + and -.
void MendUnknownAsDigitInGroup(const Fault& fault, RunState& run, Edits& edits) {
    const auto [first, last] = fault.Payload<FaultSpan>();
    InsertBefore(edits, first, u"(", true);
    MendUnknownAsDigit(fault, run, edits);
    InsertBefore(edits, last + 1, u")");
}

// R21 breaks at what the plain mend put in: parentheses round the product may end the mixing there.
bool MixesAtTheProduct(const Mend& plain) {
    return plain.outcome.rule == kRuleR21.name && Overlap(plain.outcome.marks, plain.changed);
}

// Only where they do: else R21's own mend of the plain product puts the whole chain in
// parentheses, as in 3·12·x+1=5.
bool EndsTheMixing(const Mend& fuller) { return fuller.outcome.rule != kRuleR21.name; }

}  // namespace lirn
