#include "operand_rules.h"

namespace lirn {
namespace {

constexpr TextView kPointFirst = u"Stikket skal ikke stå først i tall.";
constexpr TextView kPointLast = u"Stikket skal ikke stå sist i tall.";
constexpr TextView kOnePoint = u"Det skal kun være ett stikk i tall.";
constexpr TextView kParenAroundNumber = u"Det skal ikke være parentes kring tall.";
constexpr TextView kUnknownAsDigit = u"Virkerer kan ikke brukes som enkelttal i tall.";
constexpr TextView kParenAroundHalf = u"Det skal ikke være parentes kring halvlirn med kun ett kest.";

constexpr CharClass kScanChars{u"0123456789.x"};

using Pos = std::ptrdiff_t;

// Calls f(run) for every maximal run of class characters, left to right.
template <class Class, class F>
void ForEachRun(const Class& classText, TextView text, F f) {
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

template <class Class>
long long RunCount(const Class& classText, TextView text) {
    long long count = 0;
    ForEachRun(classText, text, [&](TextView) { ++count; });
    return count;
}

// What the rules need of one stretch's fragment, without building it.
struct Stretch {
    Pos start;
    Pos end;
    Pos collected;  // the fragment is two characters longer
    bool hasUnknown;
    int before;
    int last;
};

// Walks the stretches of the operand scan; f(stretch) returns false to stop.
template <class F>
void ForEachStretch(TextView w, F f) {
    const Pos length = static_cast<Pos>(w.size());
    if (length < 2) return;
    Pos s = 2;  // the first stretch is always made; later ones start before the last position
    do {
        Stretch st{s, s, 0, false, At(w, s - 1), NoChar};
        for (Pos p = s;; ++p) {
            const int c = At(w, p);
            if (In(kScanChars, c)) {
                ++st.collected;
                st.hasUnknown |= c == Unknown;
            }
            if (In(RunEndChars, c) || p == length) {
                st.end = p;
                st.last = c;
                break;
            }
        }
        st.hasUnknown |= st.before == Unknown || st.last == Unknown;
        if (!f(st)) return;
        s = st.end + 1;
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
    ForEachStretch(text, [&](const Stretch& st) {
        Text fragment(1, static_cast<char16_t>(st.before));
        for (Pos p = st.start; p <= st.end; ++p) {
            if (In(kScanChars, At(text, p))) fragment.push_back(text[static_cast<std::size_t>(p - 1)]);
        }
        fragment.push_back(static_cast<char16_t>(st.last));
        stretches.push_back({st.start, st.end, std::move(fragment)});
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
    ForEachStretch(equationText, [&](const Stretch& st) {
        const Pos fragmentLength = st.collected + 2;
        if (fragmentLength > 1 && st.before == u'(' && st.last == u')')
            verdict = kParenAroundNumber;
        else if (fragmentLength > 3 && st.hasUnknown)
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
    ForEachStretch(w, [&](const Stretch& st) {
        const Pos s = st.start;
        const Pos e = st.end;
        const long long runs = e < q ? leftRuns : rightRuns;
        if (At(w, e - 3) == u'(' && In(SignChars, At(w, s - 1)) && At(w, e) == u')' && runs == 1)
            verdict = kParenAroundHalf;
        return verdict.empty();
    });
    return verdict;
}

}  // namespace lirn
