#include "operand_rules.h"

namespace lirn {
namespace {

constexpr TextView kPointFirst = u"Stikket skal ikke stå først i tall.";
constexpr TextView kPointLast = u"Stikket skal ikke stå sist i tall.";
constexpr TextView kOnePoint = u"Det skal kun være ett stikk i tall.";
constexpr TextView kParenAroundNumber = u"Det skal ikke være parentes kring tall.";
constexpr TextView kUnknownAsDigit = u"Virkerer kan ikke brukes som enkelttal i tall.";
constexpr TextView kParenAroundHalf = u"Det skal ikke være parentes kring halvlirn med kun ett kest.";

// Calls f(first, last) with the 1-based bounds of every maximal run of positions
// 1..n for which inClass holds, left to right; f returns false to stop.
template <class InClass, class F>
void ForEachRun(Pos n, InClass inClass, F f) {
    Pos i = 1;
    while (i <= n) {
        if (!inClass(i)) {
            ++i;
            continue;
        }
        const Pos first = i;
        while (i <= n && inClass(i)) ++i;
        if (!f(first, i - 1)) return;
    }
}

long long RunCount(TextView classText, TextView text) {
    long long count = 0;
    ForEachRun(static_cast<Pos>(text.size()), [&](Pos i) { return In(classText, text[static_cast<std::size_t>(i - 1)]); },
               [&](Pos, Pos) { return ++count, true; });
    return count;
}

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

}  // namespace

Text SplitOperandRuns(TextView classText, TextView text) {
    Text list;
    ForEachRun(static_cast<Pos>(text.size()), [&](Pos i) { return In(classText, text[static_cast<std::size_t>(i - 1)]); },
               [&](Pos first, Pos last) {
                   list.append(text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)));
                   list.push_back(u'#');
                   return true;
               });
    return list;
}

Text CountOperandRuns(TextView classText, TextView text) { return DecimalText(RunCount(classText, text)); }

std::vector<ScanStretch> OperandScan(TextView text) {
    std::vector<ScanStretch> stretches;
    const Equation w(text);
    ForEachStretch(w, [&](const Stretch& st) {
        Text fragment(1, text[static_cast<std::size_t>(st.start - 2)]);
        for (Pos p = st.start; p <= st.end; ++p) {
            if (w.Is(p, ScanChars)) fragment.push_back(text[static_cast<std::size_t>(p - 1)]);
        }
        fragment.push_back(text[static_cast<std::size_t>(st.end - 1)]);
        stretches.push_back({st.start, st.end, std::move(fragment)});
        return true;
    });
    return stretches;
}

// Rejects a misplaced or second decimal point in an operand run, run by run: x=.5 and x=1.2.3 fail, x=1.5 passes.
TextView CheckDecimalPoints(const Equation& equation) {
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
        if (t[static_cast<std::size_t>(first - 1)] == u'.') return kPointFirst;
        if (t[static_cast<std::size_t>(i - 2)] == u'.') return kPointLast;
        if (points > 1) return kOnePoint;
    }
    return {};
}

// Rejects parentheses around a bare number and x used as a digit: x=(5) and 12x=5 fail, 2x=5 passes.
TextView CheckOperandFragments(const Equation& equation) {
    TextView verdict;
    ForEachStretch(equation, [&](const Stretch& st) {
        const Pos fragmentLength = st.collected + 2;
        if (fragmentLength > 1 && (st.before & OpeningParen.bit()) && (st.last & ClosingParen.bit()))
            verdict = kParenAroundNumber;
        else if (fragmentLength > 3 && st.hasUnknown)
            verdict = kUnknownAsDigit;
        return verdict.empty();
    });
    return verdict;
}

// Rejects a signed single operand in parentheses as a whole half: x=(-5) fails, x=2·(-5) passes.
TextView CheckParenthesisedHalf(const Equation& equation) {
    const Equation& w = equation;
    const Pos q = w.EqualsPos();
    // Each half's runs are counted once, not once per stretch.
    const long long leftRuns = OperandRunCount(w, 1, q == 0 ? w.size() : q - 1);
    const long long rightRuns = q == 0 ? 0 : OperandRunCount(w, q + 1, w.size());
    TextView verdict;
    ForEachStretch(w, [&](const Stretch& st) {
        const long long runs = st.end < q ? leftRuns : rightRuns;
        if (st.end - 3 >= 0 && w.Is(st.end - 3, OpeningParen) && (st.before & SignChars.bit()) &&
            (st.last & ClosingParen.bit()) && runs == 1)
            verdict = kParenAroundHalf;
        return verdict.empty();
    });
    return verdict;
}

}  // namespace lirn
