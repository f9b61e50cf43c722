#include "placement_rules.h"

#include <iterator>

namespace lirn {
namespace {

constexpr TextView kLoneOperations = u"Hver gjerning skal stå for seg selv, men kan ha et ejomtegn på høyresiden.";
constexpr TextView kHalfStart = u"Ejom, tall eller begynnelsesparentes skal stå først i halvlirn.";
constexpr TextView kHalfEnd = u"Tall eller endelsesparentes skal stå sist i halvlirn.";
constexpr TextView kSignBetweenOpenings = u"Kun ett ejom mellom begynnelsesparenteser.";
constexpr TextView kSignBeforeFirstOperand = u"Kun ett ejom fremfor første kest i lag.";
constexpr TextView kOpeningFirst = u"Alltid skal `(` stå før `)` i halvlirn.";
constexpr TextView kParenLeftOfNumber = u"Alltid `(` dersom parentes står til venstre for tall.";
constexpr TextView kParenRightOfNumber = u"Alltid `(` dersom parentes står til høyre for tall.";
constexpr TextView kParenLeftOfOperation = u"Alltid `(` dersom parentes står til venstre for gjerning.";
constexpr TextView kParenRightOfOperation = u"Alltid `(` dersom parentes står til høyre for gjerning.";
constexpr TextView kParenLeftOfParen = u"Alltid `(` dersom parentes står til venstre for `(`.";
constexpr TextView kParenRightOfParen = u"Alltid `(` dersom parentes står til høyre for `(`.";

using Pos = std::ptrdiff_t;

Pos Length(TextView t) { return static_cast<Pos>(t.size()); }

bool IsChar(int c, char16_t want) { return c == want; }

// An operation followed by a sign: the start of a depth holding two signs.
bool TwoSignsAfter(TextView t, Pos p) {
    return In(OperationChars, At(t, p + 1)) && In(SignChars, At(t, p + 2));
}

// One adjacency scan of R16: every inner position whose character is of the
// scan's kind gets its left test, then its right test.
struct AdjacencyScan {
    int leftNeighbour;   // NoChar: no left test
    TextView leftMessage;
    int rightNeighbour;  // NoChar: no right test
    TextView rightMessage;
};

constexpr AdjacencyScan kAdjacencyScans[] = {
    {u')', kParenLeftOfNumber, u'(', kParenRightOfNumber},           // a number
    {u'(', kParenLeftOfOperation, u')', kParenRightOfOperation},     // an operation other than a sign
    {u')', kParenLeftOfParen, u')', kParenRightOfParen},             // "("
    {u'(', kParenLeftOfParen, NoChar, {}},                           // ")"
};

// Which scan of R16 looks at c, or -1.
int AdjacencyScanOf(int c) {
    if (In(OperandChars, c)) return 0;
    if (In(NonSignOperationChars, c)) return 1;
    if (c == u'(') return 2;
    if (c == u')') return 3;
    return -1;
}

}  // namespace

// Rejects an operation followed by a second one, unless that is one sign: 2·--3 fails, 2·-3 passes.
TextView CheckLoneOperations(TextView equationText) {
    const TextView& t = equationText;
    const Pos n = Length(t);
    if (n < 4) return {};
    for (Pos i = 2; i <= n - 2; ++i) {
        if (!In(OperationChars, At(t, i)) || In(OperationChars, At(t, i - 1))) continue;
        const int next = At(t, i + 1);
        const int after = At(t, i + 2);
        if ((In(SignChars, next) && In(OperationChars, after)) || (In(OperationChars, next) && In(OperationChars, after)) ||
            (In(OperationChars, next) && !In(SignChars, next)))
            return kLoneOperations;
    }
    return {};
}

// Rejects a half that begins or ends with the wrong character, the half with x first: ·3=x+ fails on x+, 3=x passes.
TextView CheckHalfBoundaries(TextView unknownHalf, TextView knownHalf) {
    for (const TextView half : {unknownHalf, knownHalf}) {
        if (half.empty()) continue;
        if (!In(HalfStartChars, half.front())) return kHalfStart;
        if (!In(HalfEndChars, half.back())) return kHalfEnd;
    }
    return {};
}

// Rejects two signs framed by opening parentheses: (+-(x)=1 fails, (-(x))=1 passes.
TextView CheckSignBetweenOpenings(TextView equationText) {
    const TextView& t = equationText;
    const Pos n = Length(t);
    if (n < 4) return {};
    for (Pos i = 2; i <= n - 2; ++i) {
        if (In(SignChars, At(t, i)) && IsChar(At(t, i - 1), u'(') && In(SignChars, At(t, i + 1)) &&
            IsChar(At(t, i + 2), u'('))
            return kSignBetweenOpenings;
    }
    return {};
}

// Rejects two signs before the first operand of a depth: x=--3 fails, x=-3 passes.
TextView CheckSignBeforeFirstOperand(TextView equationText) {
    const TextView& t = equationText;
    const Pos n = Length(t);
    if (In(OperationChars, At(t, 1)) && In(SignChars, At(t, 2))) return kSignBeforeFirstOperand;
    const auto eq = t.find(u'=');
    const Pos p = eq == TextView::npos ? 0 : static_cast<Pos>(eq) + 1;
    if (TwoSignsAfter(t, p)) return kSignBeforeFirstOperand;
    for (Pos j = 1; j <= n - 2; ++j) {
        if (IsChar(At(t, j), u'(') && TwoSignsAfter(t, j)) return kSignBeforeFirstOperand;
    }
    return {};
}

// Rejects a half whose first ")" comes before its first "(": x)+(3=5 fails, (x)+3=5 passes.
TextView CheckOpeningFirst(TextView equationText) {
    const auto [left, right] = LeftRightHalves(equationText);
    for (const TextView half : {left, right}) {
        const auto open = half.find(u'(');
        const auto close = half.find(u')');
        const Pos a = open == TextView::npos ? 0 : static_cast<Pos>(open) + 1;
        const Pos b = close == TextView::npos ? 0 : static_cast<Pos>(close) + 1;
        if (a > b) return kOpeningFirst;
    }
    return {};
}

// Rejects a parenthesis of the wrong kind beside a number, an operation or a parenthesis: x=3(2+1) fails, x=3·(2+1) passes.
TextView CheckParenAdjacency(TextView equationText) {
    // The four scans run one after the other; one pass that keeps each scan's
    // first finding gives the same answer.
    const TextView& t = equationText;
    const Pos n = Length(t);
    TextView found[std::size(kAdjacencyScans)];
    for (Pos i = 2; i <= n - 1; ++i) {
        const int k = AdjacencyScanOf(At(t, i));
        if (k < 0 || !found[k].empty()) continue;
        const AdjacencyScan& scan = kAdjacencyScans[k];
        if (scan.leftNeighbour != NoChar && At(t, i - 1) == scan.leftNeighbour)
            found[k] = scan.leftMessage;
        else if (scan.rightNeighbour != NoChar && At(t, i + 1) == scan.rightNeighbour)
            found[k] = scan.rightMessage;
        if (k == 0 && !found[0].empty()) return found[0];  // nothing can come before the first scan
    }
    for (const TextView message : found) {
        if (!message.empty()) return message;
    }
    return {};
}

}  // namespace lirn
