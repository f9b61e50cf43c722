#include "doubled_parens.h"

#include "messages.h"

namespace lirn {

namespace {

// The four parentheses of the first doubled pair, 1-based; outer is 0 for none.
struct DoubledPair {
    Pos outer = 0;
    Pos inner = 0;
    Pos innerClose = 0;  // the ")" that matches inner; the next ")" closes outer
};

// A pair of adjacent or once-separated openings whose inner one is closed by a ")" that
// another ")" follows at once, all on one side of "=". The inner opening's match is the
// ")" where the count of open parentheses first falls back, found for all with one stack.
DoubledPair FirstDoubledPair(const Equation& equation, std::vector<std::size_t>& openings) {
    const TextView w = equation.text();
    const bool hasEquals = equation.EqualsPos() != 0;
    const std::size_t q = static_cast<std::size_t>(equation.EqualsPos()) - 1;  // 0-based
    openings.clear();
    for (std::size_t i = 0; i < w.size(); ++i) {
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
                return {static_cast<Pos>(outer) + 1, static_cast<Pos>(inner) + 1, static_cast<Pos>(i) + 1};
        }
    }
    return {};
}

}  // namespace

// Rejects two pairs of parentheses around one group: 2·((x+1))=5 fails, (2·(x+1))=5 passes.
RuleResult CheckDoubledParens(const Equation& equation, std::vector<std::size_t>& openings) {
    return FirstDoubledPair(equation, openings).outer != 0 ? kDoubledParens : Pass;
}

void MarkDoubledParens(const MarkInput& in, Marks& marks) {
    const DoubledPair pair = FirstDoubledPair(in.equation, in.openings);
    if (pair.inner == pair.outer + 1) {
        AddMark(marks, pair.outer, pair.inner);
    } else {
        AddMark(marks, pair.outer, pair.outer);
        AddMark(marks, pair.inner, pair.inner);
    }
    AddMark(marks, pair.innerClose, pair.innerClose + 1);
}

}  // namespace lirn
