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
    TextView equationText;
    HalfViews halves;
};

// A step either forms shared facts or tests a rule; an empty result means go on.
struct RuleStep {
    const char* label;
    TextView (*apply)(Run&);
};

constexpr RuleStep kRuleTable[] = {
    {"R1", [](Run& r) { return CheckOneEquals(r.equationText); }},
    {"R2", [](Run& r) { return CheckOneUnknown(r.equationText); }},
    {"R3", [](Run& r) { return CheckHasNumber(r.equationText); }},
    {"R4", [](Run& r) { return CheckPermittedChars(r.equationText); }},
    {"R5", [](Run& r) { return CheckBalancedWhole(r.equationText); }},
    {"R6", [](Run& r) { return CheckBalancedHalves(r.equationText); }},
    {"R7", [](Run& r) { return CheckLoneOperations(r.equationText); }},
    {"R8-R10", [](Run& r) { return CheckDecimalPoints(r.equationText); }},
    {"halves", [](Run& r) {
         r.halves = SplitHalfViews(r.equationText);
         return TextView{};
     }},
    {"R11-R12", [](Run& r) { return CheckHalfBoundaries(r.halves.unknownHalf, r.halves.knownHalf); }},
    {"R13", [](Run& r) { return CheckSignBetweenOpenings(r.equationText); }},
    {"R14", [](Run& r) { return CheckSignBeforeFirstOperand(r.equationText); }},
    {"R15", [](Run& r) { return CheckOpeningFirst(r.equationText); }},
    {"R16", [](Run& r) { return CheckParenAdjacency(r.equationText); }},
    {"R17-R18", [](Run& r) { return CheckOperandFragments(r.equationText); }},
    {"R19", [](Run& r) { return CheckParenthesisedHalf(r.equationText); }},
    {"R20", [](Run& r) { return CheckDoubledParens(r.equationText); }},
    {"halves", [](Run& r) {
         r.halves = SplitHalfViews(r.equationText);
         return TextView{};
     }},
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
    Run run{equationText, {}};
    for (const RuleStep& step : kRuleTable) {
        if (const TextView message = step.apply(run); !message.empty()) return Text{message};
    }
    return Text{VerdictText};
}

}  // namespace lirn
