#include "doubled_parens.h"

#include <bit>

namespace lirn {

namespace {

// A pair of adjacent or once-separated openings whose inner one is closed by a ")" that
// another ")" follows at once, all on one side of "=". The inner opening's match is the
// ")" where the count of open parentheses first falls back, found for all with one stack.
// The planes say which openings could be the inner one and which ")" another follows, so
// the stack holds positions alone and the text is never read.
Fault FirstDoubledPair(const Equation& equation, std::vector<std::size_t>& openings) {
    const Pos q = equation.EqualsPos();  // 0 without "="
    const Plane opening = equation.In(OpeningParen);
    const Plane closing = equation.In(ClosingParen);
    // An opening right after another, or one past it with no ")" between.
    const auto innerOpening = [&](std::size_t word) {
        return opening.At(word) & (opening.At(word, -1) | (opening.At(word, -2) & ~closing.At(word, -1)));
    };
    const auto closedTwice = [&](std::size_t word) { return closing.At(word) & closing.At(word, 1); };
    // No pair can be doubled without both: then nothing needs matching.
    if (FirstWhere(equation, 1, equation.size(), innerOpening) == 0 || FirstWhere(equation, 1, equation.size(), closedTwice) == 0)
        return Pass;
    // At most one opening open for each "(": the stack is sized once.
    const auto most = static_cast<std::size_t>(CountIn(equation, OpeningParen)) + 1;
    if (openings.size() < most) openings.resize(most);
    std::size_t* const bottom = openings.data();
    std::size_t* top = bottom;
    for (std::size_t word = 0; word < equation.Words(); ++word) {
        const Word opens = opening.At(word);
        const Word twice = closedTwice(word);
        // Only the parentheses matter, so only they are visited.
        for (Word parens = opens | closing.At(word); parens != 0; parens &= parens - 1) {
            const int bit = std::countr_zero(parens);
            const Pos i = static_cast<Pos>(word) * kWordBits + bit;  // 1-based
            if ((opens >> bit) & 1) {
                *top++ = static_cast<std::size_t>(i);
            } else if (top != bottom) {
                const auto inner = static_cast<Pos>(*--top);
                if (!((twice >> bit) & 1)) continue;
                const auto w = static_cast<std::size_t>(inner / kWordBits);
                if (!((innerOpening(w) >> (inner % kWordBits)) & 1)) continue;
                const Pos outer = equation.Is(inner - 1, OpeningParen) ? inner - 1 : inner - 2;
                if (q == 0 || q > i || q < outer) return Broke(Rule::R20, DoubledPair{outer, inner, i});
            }
        }
    }
    return Pass;
}

}  // namespace

// Rejects two pairs of parentheses around one group: 2·((x+1))=5 fails, (2·(x+1))=5 passes.
Fault CheckDoubledParens(const Equation& equation, std::vector<std::size_t>& openings) {
    return FirstDoubledPair(equation, openings);
}

void MarkDoubledParens(const Fault& fault, RunState&, Marks& marks) {
    const auto [outer, inner, innerClose] = fault.Payload<DoubledPair>();
    if (inner == outer + 1) {
        AddMark(marks, outer, inner);
    } else {
        AddMark(marks, outer, outer);
        AddMark(marks, inner, inner);
    }
    AddMark(marks, innerClose, innerClose + 1);
}

// The outer pair goes: (-(x+1)) keeps its meaning as -(x+1), where dropping the inner pair would not.
// Before a power it stays: a sign binds looser than a power, so -(8+3)/8 is no (-(8+3))/8.
void MendDoubledParens(const Fault& fault, RunState& run, Edits& edits) {
    const DoubledPair pair = fault.Payload<DoubledPair>();
    const Equation& e = run.equation;
    if (!PairMayGo(e, pair.outer, pair.innerClose + 1)) return;
    const char16_t after = CharAt(e, pair.innerClose + 2);
    if (e.Is(pair.outer + 1, SignChars) && (after == u'/' || after == u'\\')) return;
    Remove(edits, pair.outer);
    Remove(edits, pair.innerClose + 1);
}

}  // namespace lirn
