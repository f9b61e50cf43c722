#include "lirn/check_run.h"

#include <algorithm>
#include <vector>

#include "equation.h"
#include "rule.h"
#include "run_table.h"

namespace lirn {

// What a check needs beyond its entry, kept from check to check.
struct detail::CheckWorkspace {
    std::u16string equationText;
    Equation equation;
    std::vector<std::size_t> openings;  // R5's, R6's and R20's stack
    MixingStack groups;                 // R21's stack
    std::vector<std::size_t> kept;      // the entry position of each equation position, for marks
    std::vector<Mark> marks;            // the marks as they are made, before the finding gets its copy
};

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
Checker::Checker(Checker&& other) noexcept = default;
Checker& Checker::operator=(Checker&& other) noexcept = default;

detail::CheckWorkspace& Checker::Workspace() {
    if (!workspace_) workspace_ = std::make_unique<detail::CheckWorkspace>();  // moved from
    return *workspace_;
}

namespace {

// The first rule the text breaks, or Pass; the run's state stays for the marker.
Fault RunRules(detail::CheckWorkspace& w, RunState& run, std::u16string_view entryText) {
    // Blanks out into the kept buffer: assign keeps its capacity.
    w.equationText.assign(entryText);
    w.equationText.erase(std::remove(w.equationText.begin(), w.equationText.end(), u' '), w.equationText.end());
    w.equation.Assign(w.equationText);
    for (const detail::RunStep& step : kRunSteps) {
        if (step.formsHalves) run.halves = SplitHalves(w.equation.text());
        if (const Fault fault = step.step(run)) return fault;
    }
    return Pass;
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
    detail::CheckWorkspace& w = Workspace();
    RunState run{w.equation, {}, w.openings, w.groups};
    const Fault fault = RunRules(w, run, entryText);
    return fault ? MessageOf(fault) : VerdictText;
}

Finding Checker::Check(std::u16string_view entryText) {
    detail::CheckWorkspace& w = Workspace();
    RunState run{w.equation, {}, w.openings, w.groups};
    const Fault fault = RunRules(w, run, entryText);
    if (!fault) return {{}, VerdictText, {}, {}, {}};
    const RuleDescriptor& rule = DescriptorOf(fault.rule);
    Finding finding{rule.name, rule.messages[fault.message], {}, HintOf(fault, run), {rule.failing, rule.passing}};
    if (rule.mark != nullptr) {
        // Made in a kept buffer, so a finding with many marks costs one allocation of its own.
        w.marks.clear();
        rule.mark(fault, run, w.marks);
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
