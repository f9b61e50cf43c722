#include "operand_rules.h"

#include "messages.h"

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
    std::uint16_t before;  // class bits of the fragment's first and last characters
    std::uint16_t last;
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
            const std::uint16_t bits = w.Bits(p);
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

// The first operand run whose decimal points break a rule, and the message.
struct PointFault {
    RuleResult message = Pass;
    Pos first = 0;
    Pos last = 0;
};

PointFault FirstPointFault(const Equation& equation) {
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
        if (t[static_cast<std::size_t>(first - 1)] == u'.') return {kPointFirst, first, i - 1};
        if (t[static_cast<std::size_t>(i - 2)] == u'.') return {kPointLast, first, i - 1};
        if (points > 1) return {kOnePoint, first, i - 1};
    }
    return {};
}

// The first stretch that breaks R17 or R18, and the message.
struct FragmentFault {
    RuleResult message = Pass;
    Stretch stretch{};
};

FragmentFault FirstFragmentFault(const Equation& equation) {
    FragmentFault fault;
    ForEachStretch(equation, [&](const Stretch& st) {
        const Pos fragmentLength = st.collected + 2;
        if (fragmentLength > 1 && (st.before & OpeningParen.bit()) && (st.last & ClosingParen.bit()))
            fault = {kParenAroundNumber, st};
        else if (fragmentLength > 3 && st.hasUnknown)
            fault = {kUnknownAsDigit, st};
        return fault.message == Pass;
    });
    return fault;
}

// The first stretch that closes a half of one signed operand in parentheses, if any.
FragmentFault FirstHalfInParens(const Equation& w) {
    const Pos q = w.EqualsPos();
    // Each half's runs are counted once, not once per stretch.
    const long long leftRuns = OperandRunCount(w, 1, q == 0 ? w.size() : q - 1);
    const long long rightRuns = q == 0 ? 0 : OperandRunCount(w, q + 1, w.size());
    FragmentFault fault;
    ForEachStretch(w, [&](const Stretch& st) {
        const long long runs = st.end < q ? leftRuns : rightRuns;
        if (st.end - 3 >= 0 && w.Is(st.end - 3, OpeningParen) && (st.before & SignChars.bit()) &&
            (st.last & ClosingParen.bit()) && runs == 1)
            fault = {kParenAroundHalf, st};
        return fault.message == Pass;
    });
    return fault;
}

}  // namespace

// Rejects a misplaced or second decimal point in an operand run, run by run: x=.5 and x=1.2.3 fail, x=1.5 passes.
RuleResult CheckDecimalPoints(const Equation& equation) { return FirstPointFault(equation).message; }

// Rejects parentheses around a bare number and x used as a digit: x=(5) and 12x=5 fail, 2x=5 passes.
RuleResult CheckOperandFragments(const Equation& equation) { return FirstFragmentFault(equation).message; }

// Rejects a signed single operand in parentheses as a whole half: x=(-5) fails, x=2·(-5) passes.
RuleResult CheckParenthesisedHalf(const Equation& equation) { return FirstHalfInParens(equation).message; }

void MarkDecimalPoints(const MarkInput& in, Marks& marks) {
    const PointFault fault = FirstPointFault(in.equation);
    if (fault.message == kPointFirst) return AddMark(marks, fault.first, fault.first);
    if (fault.message == kPointLast) return AddMark(marks, fault.last, fault.last);
    const TextView t = in.equation.text();
    for (Pos i = fault.first; i <= fault.last; ++i) {
        if (t[static_cast<std::size_t>(i - 1)] == u'.') AddMark(marks, i, i);
    }
}

void MarkOperandFragments(const MarkInput& in, Marks& marks) {
    const FragmentFault fault = FirstFragmentFault(in.equation);
    const Stretch& st = fault.stretch;
    if (fault.message == kParenAroundNumber) return AddMark(marks, st.start - 1, st.end);
    // The number x stands in: the scan characters from the one before the stretch to its end.
    const Pos first = (st.before & ScanChars.bit()) ? st.start - 1 : st.start;
    const Pos last = (st.last & ScanChars.bit()) ? st.end : st.end - 1;
    AddMark(marks, first, last);
}

void MarkParenthesisedHalf(const MarkInput& in, Marks& marks) {
    const Stretch& st = FirstHalfInParens(in.equation).stretch;
    AddMark(marks, st.end - 3, st.end);
}

}  // namespace lirn
