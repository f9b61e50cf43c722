#include "doubled_parens.h"

#include <bit>

namespace lirn {

namespace {

// A pair of adjacent or once-separated openings whose inner one is closed by a ")" that
// another ")" follows at once, all on one side of "=". The inner opening's match is the
// ")" where the count of open parentheses first falls back, found for all with one stack.
Fault FirstDoubledPair(const Equation& equation, std::vector<std::size_t>& openings) {
    const TextView w = equation.text();
    const bool hasEquals = equation.EqualsPos() != 0;
    const std::size_t q = static_cast<std::size_t>(equation.EqualsPos()) - 1;  // 0-based
    openings.clear();
    const Plane opening = equation.In(OpeningParen);
    const Plane closing = equation.In(ClosingParen);
    // No pair can be doubled without an inner opening right after, or one past, another
    // opening, and a ")" that another follows at once: without both, nothing is matched.
    const auto innerOpening = [&](std::size_t word) {
        return opening.At(word) & (opening.At(word, -1) | (opening.At(word, -2) & ~closing.At(word, -1)));
    };
    const auto closedTwice = [&](std::size_t word) { return closing.At(word) & closing.At(word, 1); };
    if (FirstWhere(equation, 1, equation.size(), innerOpening) == 0 || FirstWhere(equation, 1, equation.size(), closedTwice) == 0)
        return Pass;
    for (std::size_t word = 0; word < equation.Words(); ++word) {
        // Only the parentheses matter, so only they are read.
        for (Word parens = opening.At(word) | closing.At(word); parens != 0; parens &= parens - 1) {
            const std::size_t i = word * kWordBits + static_cast<std::size_t>(std::countr_zero(parens)) - 1;  // 0-based
            if (w[i] == u'(') {
                openings.push_back(i);
            } else if (w[i] == u')' && !openings.empty()) {
                const std::size_t inner = openings.back();
                openings.pop_back();
                // The parenthesis before the inner opening, with at most one other character between.
                std::size_t outer;
                if (inner >= 1 && w[inner - 1] == u'(')
                    outer = inner - 1;
                else if (inner >= 2 && w[inner - 1] != u')' && w[inner - 2] == u'(')
                    outer = inner - 2;
                else
                    continue;
                const bool closedTwice = i + 1 < w.size() && w[i + 1] == u')';
                const bool oneSide = !hasEquals || q > i || q < outer;
                if (closedTwice && oneSide)
                    return Broke(Rule::R20, static_cast<Pos>(outer) + 1, static_cast<Pos>(inner) + 1, static_cast<Pos>(i) + 1);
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
    const Pos outer = fault.at[0];
    const Pos inner = fault.at[1];
    const Pos innerClose = fault.at[2];  // the next ")" closes outer
    if (inner == outer + 1) {
        AddMark(marks, outer, inner);
    } else {
        AddMark(marks, outer, outer);
        AddMark(marks, inner, inner);
    }
    AddMark(marks, innerClose, innerClose + 1);
}

// The outer pair goes: (-(x+1)) keeps its meaning as -(x+1), where dropping the inner pair would not.
void MendDoubledParens(const Fault& fault, RunState&, Edits& edits) {
    Remove(edits, fault.at[0]);
    Remove(edits, fault.at[2] + 1);
}

}  // namespace lirn
