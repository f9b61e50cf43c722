#include "lirn/check_run.h"

#include <algorithm>
#include <vector>

#include "counting_rules.h"
#include "doubled_parens.h"
#include "equation.h"
#include "mixing_rules.h"
#include "operand_rules.h"
#include "placement_rules.h"
#include "rule_catalogue.h"
#include "rule_result.h"

namespace lirn {

// What a check needs beyond its entry, kept from check to check.
struct detail::CheckWorkspace {
    std::u16string equationText;
    Equation equation;
    std::vector<std::size_t> openings;  // R20's stack
    MixingStack groups;                 // R21's stack
    std::vector<std::size_t> kept;      // the entry position of each equation position, for marks
    std::vector<Mark> marks;            // the marks as they are made, before the finding gets its copy
};

namespace {

// What one run shares between its steps.
struct Run {
    detail::CheckWorkspace& w;
    Halves halves;
};

// A step either forms shared facts or tests a rule.
struct RuleStep {
    const char* label;
    RuleResult (*apply)(Run&);
};

// Forms the halves afresh from the equation text; never fails.
RuleResult FormHalves(Run& r) {
    r.halves = SplitHalves(r.w.equation.text());
    return Pass;
}

constexpr RuleStep kRuleTable[] = {
    {"R1", [](Run& r) { return CheckOneEquals(r.w.equation); }},
    {"R2", [](Run& r) { return CheckOneUnknown(r.w.equation); }},
    {"R3", [](Run& r) { return CheckHasNumber(r.w.equation); }},
    {"R4", [](Run& r) { return CheckPermittedChars(r.w.equation); }},
    {"R5", [](Run& r) { return CheckBalancedWhole(r.w.equation); }},
    {"R6", [](Run& r) { return CheckBalancedHalves(r.w.equation); }},
    {"R7", [](Run& r) { return CheckLoneOperations(r.w.equation); }},
    {"R8-R10", [](Run& r) { return CheckDecimalPoints(r.w.equation); }},
    {"halves", FormHalves},
    {"R11-R12", [](Run& r) { return CheckHalfBoundaries(r.halves.unknownHalf, r.halves.knownHalf); }},
    {"R13", [](Run& r) { return CheckSignBetweenOpenings(r.w.equation); }},
    {"R14", [](Run& r) { return CheckSignBeforeFirstOperand(r.w.equation); }},
    {"R15", [](Run& r) { return CheckOpeningFirst(r.w.equation); }},
    {"R16", [](Run& r) { return CheckParenAdjacency(r.w.equation); }},
    {"R17-R18", [](Run& r) { return CheckOperandFragments(r.w.equation); }},
    {"R19", [](Run& r) { return CheckParenthesisedHalf(r.w.equation); }},
    {"R20", [](Run& r) { return CheckDoubledParens(r.w.equation, r.w.openings); }},
    {"halves", FormHalves},
    {"R21", [](Run& r) { return CheckOperationMixing(r.halves.unknownHalf, r.halves.knownHalf, r.w.groups); }},
};

}  // namespace

std::u16string RemoveBlanks(std::u16string_view entryText) {
    std::u16string out(entryText.size(), u'\0');
    out.resize(static_cast<std::size_t>(std::remove_copy(entryText.begin(), entryText.end(), out.begin(), u' ') -
                                        out.begin()));
    return out;
}

Halves SplitHalves(std::u16string_view equationText) {
    Halves halves;
    std::size_t begin = 0;
    while (begin < equationText.size()) {
        const auto eq = equationText.find(u'=', begin);
        const std::size_t end = eq == std::u16string_view::npos ? equationText.size() : eq;
        const std::u16string_view piece = equationText.substr(begin, end - begin);
        if (!piece.empty()) (piece.find(u'x') != std::u16string_view::npos ? halves.unknownHalf : halves.knownHalf) = piece;
        begin = end + 1;
    }
    return halves;
}

Checker::Checker() : workspace_(std::make_unique<detail::CheckWorkspace>()) {}
Checker::~Checker() = default;

namespace {

// The first rule's message, or Pass, with the halves as the rules saw them.
struct Outcome {
    RuleResult result = Pass;
    Halves halves;
};

Outcome RunRules(detail::CheckWorkspace& w, std::u16string_view entryText) {
    // Blanks out into the kept buffer: assign keeps its capacity.
    w.equationText.assign(entryText);
    w.equationText.erase(std::remove(w.equationText.begin(), w.equationText.end(), u' '), w.equationText.end());
    w.equation.Assign(w.equationText);
    Run run{w, {}};
    for (const RuleStep& step : kRuleTable) {
        if (const RuleResult result = step.apply(run); result != Pass) return {result, run.halves};
    }
    return {Pass, run.halves};
}

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Equation positions to entry positions; then widened so that no mark splits a
// surrogate pair of the entry, sorted, and merged where they overlap.
void ToEntryPositions(std::u16string_view entry, std::vector<std::size_t>& kept, std::vector<Mark>& marks) {
    kept.clear();
    for (std::size_t i = 0; i < entry.size(); ++i) {
        if (entry[i] != u' ') kept.push_back(i + 1);
    }
    for (Mark& m : marks) {
        m.first = kept[m.first - 1];
        m.last = kept[m.last - 1];
        if (m.first >= 2 && IsLow(entry[m.first - 1]) && IsHigh(entry[m.first - 2])) --m.first;
        if (m.last < entry.size() && IsHigh(entry[m.last - 1]) && IsLow(entry[m.last])) ++m.last;
    }
    // The markers give their marks in order but for a few; sorting only then keeps this linear.
    const auto byFirst = [](const Mark& a, const Mark& b) { return a.first < b.first; };
    if (!std::is_sorted(marks.begin(), marks.end(), byFirst)) std::sort(marks.begin(), marks.end(), byFirst);
    std::size_t out = 0;
    for (const Mark& m : marks) {
        if (out > 0 && m.first <= marks[out - 1].last)
            marks[out - 1].last = std::max(marks[out - 1].last, m.last);
        else
            marks[out++] = m;
    }
    marks.resize(out);
}

}  // namespace

std::u16string_view Checker::CheckEquation(std::u16string_view entryText) {
    const RuleResult result = RunRules(*workspace_, entryText).result;
    return result == Pass ? VerdictText : result;
}

Finding Checker::Check(std::u16string_view entryText) {
    detail::CheckWorkspace& w = *workspace_;
    const Outcome outcome = RunRules(w, entryText);
    if (outcome.result == Pass) return {{}, VerdictText, {}};
    const RuleEntry& rule = EntryFor(outcome.result);
    Finding finding{rule.info.id, outcome.result, {}};
    if (rule.mark != nullptr) {
        // Made in a kept buffer, so a finding with many marks costs one allocation of its own.
        w.marks.clear();
        rule.mark(MarkInput{w.equation, outcome.halves, outcome.result, w.openings, w.groups}, w.marks);
        ToEntryPositions(entryText, w.kept, w.marks);
        finding.marks.assign(w.marks.begin(), w.marks.end());
    }
    return finding;
}

std::u16string CheckEquation(std::u16string_view entryText) {
    Checker checker;
    return std::u16string(checker.CheckEquation(entryText));
}

Finding Check(std::u16string_view entryText) {
    Checker checker;
    return checker.Check(entryText);
}

}  // namespace lirn
