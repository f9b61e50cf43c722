#include "check_run.h"

#include <algorithm>
#include <iterator>

#include "counting_rules.h"
#include "mixing_rules.h"
#include "operand_rules.h"
#include "paren_table.h"
#include "placement_rules.h"

namespace lirn {
namespace {

struct HalfViews {
    TextView unknownHalf;
    TextView knownHalf;
};

// Later pieces overwrite earlier ones, as the piece-by-piece split does.
HalfViews SplitHalfViews(TextView equationText) {
    HalfViews halves;
    std::size_t begin = 0;
    while (begin < equationText.size()) {
        const auto eq = equationText.find(u'=', begin);
        const std::size_t end = eq == TextView::npos ? equationText.size() : eq;
        const TextView piece = equationText.substr(begin, end - begin);
        if (!piece.empty()) (piece.find(Unknown) != TextView::npos ? halves.unknownHalf : halves.knownHalf) = piece;
        begin = end + 1;
    }
    return halves;
}

// What one run shares between its steps.
struct Run {
    const Equation& equation;
    HalfViews halves;
};

// A step either forms shared facts or tests a rule; an empty result means go on.
struct RuleStep {
    const char* label;
    TextView (*apply)(Run&);
};

// Forms the halves afresh from the equation text; never fails.
TextView FormHalves(Run& r) {
    r.halves = SplitHalfViews(r.equation.text());
    return {};
}

constexpr RuleStep kRuleTable[] = {
    {"R1", [](Run& r) { return CheckOneEquals(r.equation); }},
    {"R2", [](Run& r) { return CheckOneUnknown(r.equation); }},
    {"R3", [](Run& r) { return CheckHasNumber(r.equation); }},
    {"R4", [](Run& r) { return CheckPermittedChars(r.equation); }},
    {"R5", [](Run& r) { return CheckBalancedWhole(r.equation); }},
    {"R6", [](Run& r) { return CheckBalancedHalves(r.equation); }},
    {"R7", [](Run& r) { return CheckLoneOperations(r.equation); }},
    {"R8-R10", [](Run& r) { return CheckDecimalPoints(r.equation); }},
    {"halves", FormHalves},
    {"R11-R12", [](Run& r) { return CheckHalfBoundaries(r.halves.unknownHalf, r.halves.knownHalf); }},
    {"R13", [](Run& r) { return CheckSignBetweenOpenings(r.equation); }},
    {"R14", [](Run& r) { return CheckSignBeforeFirstOperand(r.equation); }},
    {"R15", [](Run& r) { return CheckOpeningFirst(r.equation); }},
    {"R16", [](Run& r) { return CheckParenAdjacency(r.equation); }},
    {"R17-R18", [](Run& r) { return CheckOperandFragments(r.equation); }},
    {"R19", [](Run& r) { return CheckParenthesisedHalf(r.equation); }},
    {"R20", [](Run& r) { return CheckDoubledParens(r.equation); }},
    {"halves", FormHalves},
    {"R21", [](Run& r) { return CheckOperationMixing(r.halves.unknownHalf, r.halves.knownHalf); }},
};

}  // namespace

Text RemoveBlanks(TextView entryText) {
    Text out(entryText.size(), u'\0');
    out.resize(static_cast<std::size_t>(std::remove_copy(entryText.begin(), entryText.end(), out.begin(), Blank) - out.begin()));
    return out;
}

Halves SplitHalves(TextView equationText) {
    const HalfViews views = SplitHalfViews(equationText);
    return {Text{views.unknownHalf}, Text{views.knownHalf}};
}

Text CheckEquation(TextView entryText) {
    const Text equationText = RemoveBlanks(entryText);
    const Equation equation(equationText);
    Run run{equation, {}};
    for (const RuleStep& step : kRuleTable) {
        if (const TextView message = step.apply(run); !message.empty()) return Text{message};
    }
    return Text{VerdictText};
}

}  // namespace lirn
