#include "operand_rules.h"

namespace lirn {
namespace {

constexpr TextView kPointFirst = u"Stikket skal ikke stå først i tall.";
constexpr TextView kPointLast = u"Stikket skal ikke stå sist i tall.";
constexpr TextView kOnePoint = u"Det skal kun være ett stikk i tall.";
constexpr TextView kParenAroundNumber = u"Det skal ikke være parentes kring tall.";
constexpr TextView kUnknownAsDigit = u"Virkerer kan ikke brukes som enkelttal i tall.";
constexpr TextView kParenAroundHalf = u"Det skal ikke være parentes kring halvlirn med kun ett kest.";

constexpr TextView kScanChars = u"0123456789.x";

using Pos = std::ptrdiff_t;

// Calls f(run) for every maximal run of class characters, left to right.
template <class F>
void ForEachRun(TextView classText, TextView text, F f) {
    std::size_t i = 0;
    while (i < text.size()) {
        if (!In(classText, text[i])) {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        while (i < text.size() && In(classText, text[i])) ++i;
        f(text.substr(begin, i - begin));
    }
}

long long RunCount(TextView classText, TextView text) {
    long long count = 0;
    ForEachRun(classText, text, [&](TextView) { ++count; });
    return count;
}

// Walks the stretches of the operand scan; f(start, end, fragment) returns false to stop.
// The fragment buffer is reused from stretch to stretch.
template <class F>
void ForEachStretch(TextView w, F f) {
    const Pos length = static_cast<Pos>(w.size());
    if (length < 2) return;
    Text fragment;
    Pos s = 2;  // the first stretch is always made; later ones start before the last position
    do {
        fragment.assign(1, static_cast<char16_t>(At(w, s - 1)));
        Pos p = s;
        for (;; ++p) {
            const int c = At(w, p);
            if (In(kScanChars, c)) fragment.push_back(static_cast<char16_t>(c));
            if (In(RunEndChars, c) || p == length) break;
        }
        fragment.push_back(static_cast<char16_t>(At(w, p)));
        if (!f(s, p, TextView{fragment})) return;
        s = p + 1;
    } while (s < length);
}

}  // namespace

Text SplitOperandRuns(TextView classText, TextView text) {
    Text list;
    ForEachRun(classText, text, [&](TextView run) {
        list.append(run);
        list.push_back(u'#');
    });
    return list;
}

Text CountOperandRuns(TextView classText, TextView text) { return DecimalText(RunCount(classText, text)); }

std::vector<ScanStretch> OperandScan(TextView text) {
    std::vector<ScanStretch> stretches;
    ForEachStretch(text, [&](Pos s, Pos e, TextView fragment) {
        stretches.push_back({s, e, Text{fragment}});
        return true;
    });
    return stretches;
}

// Rejects a misplaced or second decimal point in an operand run, run by run: x=.5 and x=1.2.3 fail, x=1.5 passes.
TextView CheckDecimalPoints(TextView equationText) {
    TextView verdict;
    ForEachRun(OperandChars, equationText, [&](TextView run) {
        if (!verdict.empty()) return;
        if (run.front() == u'.')
            verdict = kPointFirst;
        else if (run.back() == u'.')
            verdict = kPointLast;
        else if (const auto first = run.find(u'.'); first != TextView::npos && run.find(u'.', first + 1) != TextView::npos)
            verdict = kOnePoint;
    });
    return verdict;
}

// Rejects parentheses around a bare number and x used as a digit: x=(5) and 12x=5 fail, 2x=5 passes.
TextView CheckOperandFragments(TextView equationText) {
    TextView verdict;
    ForEachStretch(equationText, [&](Pos, Pos, TextView fragment) {
        if (fragment.size() > 1 && fragment.front() == u'(' && fragment.back() == u')')
            verdict = kParenAroundNumber;
        else if (fragment.size() > 3 && fragment.find(Unknown) != TextView::npos)
            verdict = kUnknownAsDigit;
        return verdict.empty();
    });
    return verdict;
}

// Rejects a signed single operand in parentheses as a whole half: x=(-5) fails, x=2·(-5) passes.
TextView CheckParenthesisedHalf(TextView equationText) {
    const TextView& w = equationText;
    const auto eq = w.find(u'=');
    const Pos q = eq == TextView::npos ? 0 : static_cast<Pos>(eq) + 1;
    const auto [left, right] = LeftRightHalves(w);
    // Each half's runs are counted once, not once per stretch.
    const long long leftRuns = RunCount(OperandChars, left);
    const long long rightRuns = RunCount(OperandChars, right);
    TextView verdict;
    ForEachStretch(w, [&](Pos s, Pos e, TextView) {
        const long long runs = e < q ? leftRuns : rightRuns;
        if (At(w, e - 3) == u'(' && In(SignChars, At(w, s - 1)) && At(w, e) == u')' && runs == 1)
            verdict = kParenAroundHalf;
        return verdict.empty();
    });
    return verdict;
}

}  // namespace lirn
