#include "operand_rules.h"

namespace lirn {
namespace {

// Operand runs of positions from..to of the equation.
long long OperandRunCount(const Equation& e, Pos from, Pos to) {
    long long count = 0;
    for (Pos i = from; i <= to; ++i) count += e.Is(i, OperandChars) && (i == from || !e.Is(i - 1, OperandChars));
    return count;
}

// What the rules need of one stretch's fragment, without building it.
struct Stretch {
    Pos start;
    Pos end;
    Pos collected;  // the fragment is two characters longer
    bool hasUnknown;
    ClassBits before;  // class bits of the fragment's first and last characters
    ClassBits last;
};

// Walks the stretches of the operand scan; f(stretch) returns false to stop.
template <class F>
void ForEachStretch(const Equation& w, F f) {
    const Pos length = w.size();
    if (length < 2) return;
    Pos s = 2;  // the first stretch is always made; later ones start before the last position
    do {
        Stretch st{s, s, 0, false, w.Bits(s - 1), 0};
        for (Pos p = s;; ++p) {
            const ClassBits bits = w.Bits(p);
            if (bits & ScanChars.bit()) {
                ++st.collected;
                st.hasUnknown |= (bits & UnknownChar.bit()) != 0;
            }
            if ((bits & RunEndChars.bit()) || p == length) {
                st.end = p;
                st.last = bits;
                break;
            }
        }
        st.hasUnknown |= ((st.before | st.last) & UnknownChar.bit()) != 0;
        if (!f(st)) return;
        s = st.end + 1;
    } while (s < length);
}

// The first operand run whose decimal points break a rule: the rule, and the run's first and last position.
Fault FirstPointFault(const Equation& equation) {
    const TextView t = equation.text();
    const Pos n = equation.size();
    for (Pos i = 1; i <= n;) {
        if (!equation.Is(i, OperandChars)) {
            ++i;
            continue;
        }
        const Pos first = i;
        int points = 0;
        for (; i <= n && equation.Is(i, OperandChars); ++i) points += t[static_cast<std::size_t>(i - 1)] == u'.';
        if (t[static_cast<std::size_t>(first - 1)] == u'.') return Broke(Rule::R8, first, i - 1);
        if (t[static_cast<std::size_t>(i - 2)] == u'.') return Broke(Rule::R9, first, i - 1);
        if (points > 1) return Broke(Rule::R10, first, i - 1);
    }
    return Pass;
}

// The first stretch that breaks R17 or R18, and what it marks: "(", the number and ")";
// or the number x stands in, the scan characters from the one before the stretch to its end.
Fault FirstFragmentFault(const Equation& equation) {
    Fault fault;
    ForEachStretch(equation, [&](const Stretch& st) {
        const Pos fragmentLength = st.collected + 2;
        if (fragmentLength > 1 && (st.before & OpeningParen.bit()) && (st.last & ClosingParen.bit())) {
            fault = Broke(Rule::R17, st.start - 1, st.end);
        } else if (fragmentLength > 3 && st.hasUnknown) {
            fault = Broke(Rule::R18, (st.before & ScanChars.bit()) ? st.start - 1 : st.start,
                          (st.last & ScanChars.bit()) ? st.end : st.end - 1);
        }
        return !fault;
    });
    return fault;
}

// The first stretch that closes a half of one signed operand in parentheses: "(", the sign, the operand, ")".
Fault FirstHalfInParens(const Equation& w) {
    const Pos q = w.EqualsPos();
    // Each half's runs are counted once, not once per stretch.
    const long long leftRuns = OperandRunCount(w, 1, q == 0 ? w.size() : q - 1);
    const long long rightRuns = q == 0 ? 0 : OperandRunCount(w, q + 1, w.size());
    Fault fault;
    ForEachStretch(w, [&](const Stretch& st) {
        const long long runs = st.end < q ? leftRuns : rightRuns;
        if (st.end - 3 >= 0 && w.Is(st.end - 3, OpeningParen) && (st.before & SignChars.bit()) &&
            (st.last & ClosingParen.bit()) && runs == 1)
            fault = Broke(Rule::R19, st.end - 3, st.end);
        return !fault;
    });
    return fault;
}

}  // namespace

// Rejects a misplaced or second decimal point in an operand run, run by run: x=.5 and x=1.2.3 fail, x=1.5 passes.
Fault CheckDecimalPoints(const Equation& equation) { return FirstPointFault(equation); }

// Rejects parentheses around a bare number and x used as a digit: x=(5) and 12x=5 fail, 2x=5 passes.
Fault CheckOperandFragments(const Equation& equation) { return FirstFragmentFault(equation); }

// Rejects a signed single operand in parentheses as a whole half: x=(-5) fails, x=2·(-5) passes.
Fault CheckParenthesisedHalf(const Equation& equation) { return FirstHalfInParens(equation); }

void MarkDecimalPoints(const Fault& fault, RunState& run, Marks& marks) {
    const Pos first = fault.at[0];
    const Pos last = fault.at[1];
    if (fault.rule == Rule::R8) return AddMark(marks, first, first);
    if (fault.rule == Rule::R9) return AddMark(marks, last, last);
    const TextView t = run.equation.text();
    for (Pos i = first; i <= last; ++i) {
        if (t[static_cast<std::size_t>(i - 1)] == u'.') AddMark(marks, i, i);
    }
}

// .5 is 0.5, and 5. is 5: only a point next to a digit is clearly a number's.
void MendDecimalPoints(const Fault& fault, RunState& run, Edits& edits) {
    const Equation& e = run.equation;
    const TextView t = e.text();
    const auto digitAt = [&](Pos i) { return i >= 1 && i <= e.size() && t[static_cast<std::size_t>(i - 1)] >= u'0' &&
                                             t[static_cast<std::size_t>(i - 1)] <= u'9'; };
    if (fault.rule == Rule::R8 && digitAt(fault.at[0] + 1)) InsertBefore(edits, fault.at[0], u"0", true);
    if (fault.rule == Rule::R9 && digitAt(fault.at[1] - 1)) Remove(edits, fault.at[1]);
}

// 12x is 12·x: a "·" on each side of the x that touches the number.
void MendUnknownAsDigit(const Fault& fault, RunState& run, Edits& edits) {
    const Equation& e = run.equation;
    const Pos first = fault.at[0];
    const Pos last = fault.at[1];
    Pos x = first;
    while (x <= last && !e.Is(x, UnknownChar)) ++x;
    if (x > last) return;
    if (x > first) InsertBefore(edits, x, u"\u00B7");
    if (x < last) InsertBefore(edits, x + 1, u"\u00B7");
}

// The same, with the product in parentheses, for where it stands among + and -.
void MendUnknownAsDigitInGroup(const Fault& fault, RunState& run, Edits& edits) {
    InsertBefore(edits, fault.at[0], u"(", true);
    MendUnknownAsDigit(fault, run, edits);
    InsertBefore(edits, fault.at[1] + 1, u")");
}

}  // namespace lirn
