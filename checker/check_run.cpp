#include "lirn/check_run.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <utility>

#include "check_workspace.h"
#include "entry_positions.h"
#include "equation.h"
#include "explanations.h"
#include "hints.h"
#include "mends.h"
#include "notes.h"
#include "rule.h"
#include "run_table.h"

namespace lirn {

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

// SplitHalves of the equation's text, found in its planes.
Halves HalvesOf(const Equation& e) {
    Halves halves;
    const Pos n = e.size();
    for (Pos begin = 1; begin <= n;) {
        const Pos eq = FirstIn(e, EqualsChar, begin, n);
        const Pos end = eq == 0 ? n : eq - 1;
        if (end >= begin) {
            const TextView piece = e.text().substr(static_cast<std::size_t>(begin - 1), static_cast<std::size_t>(end - begin + 1));
            (FirstIn(e, UnknownChar, begin, end) != 0 ? halves.unknownHalf : halves.knownHalf) = piece;
        }
        begin = end + 2;
    }
    return halves;
}

// The place of the first step that needs the halves: they are formed there, once.
consteval std::size_t FirstHalvesStep() {
    for (std::size_t i = 0; i < kRunSteps.size(); ++i) {
        if (kRunSteps[i].formsHalves) return i;
    }
    return kRunSteps.size();
}

// The steps in order, each called by name rather than through the table at run time,
// so that a short entry pays for no calls it could not foresee.
template <std::size_t... I>
Fault RunSteps(RunState& run, std::index_sequence<I...>) {
    Fault fault = Pass;
    const auto step = [&]<std::size_t i>(std::integral_constant<std::size_t, i>) {
        if constexpr (i == FirstHalvesStep()) run.halves = HalvesOf(run.equation);
        constexpr Step call = kRunSteps[i].step;
        // Copied out only when the step fails: the step writes its answer a field at a
        // time, and a copy of it all at once would wait for those stores after every step.
        const Fault answer = call(run);
        if (!answer) return false;
        fault = answer;
        return true;
    };
    (step(std::integral_constant<std::size_t, I>()) || ...);
    return fault;
}

// The first rule the text breaks, or Pass; the run's state stays for the marker.
Fault RunRules(detail::CheckWorkspace& w, RunState& run, std::u16string_view entryText) {
    // The entry is read as it stands: without a blank, the common case, it is the
    // equation, and it outlives the check. Else the blanks go out into the kept buffer,
    // whose capacity carries over, and that is read.
    w.equation.Assign(entryText);
    w.entryHasBlanks = w.equation.HasBlanks();
    if (w.entryHasBlanks) {
        w.equationText.assign(entryText);
        w.equationText.erase(std::remove(w.equationText.begin(), w.equationText.end(), u' '), w.equationText.end());
        w.equation.Assign(w.equationText);
    }
    return RunSteps(run, std::make_index_sequence<kRunSteps.size()>());
}

// The rule's marks of the fault, in entry positions, into marks.
void MarkFault(const detail::CheckWorkspace& w, RunState& run, const RuleDescriptor& rule, const Fault& fault,
               std::u16string_view entry, std::vector<Mark>& marks) {
    marks.clear();
    if (rule.mark == nullptr) return;
    run.marksApart = false;
    rule.mark(fault, run, marks);
    // A rule after R4 sees only units that R4 permits, and blanks: none is half of a pair.
    // R4 permits neither half, so it marks both of every pair, and the two marks join.
    ToEntryPositions(entry, w.kept, marks, run.marksApart, fault.rule < Rule::R4);
}

// The finding of a check of the entry, into finding, whose buffers are written as they stand.
void CheckInto(detail::CheckWorkspace& w, std::u16string_view entryText, Language language, Finding& finding) {
    if (entryText.size() > kMostMarkedUnits) throw std::length_error("lirn::Checker::Check: an entry too long to mark");
    if (finding.mend && !entryText.empty() && std::less_equal<>()(finding.mend->entry.data(), entryText.data()) &&
        std::less<>()(entryText.data(), finding.mend->entry.data() + finding.mend->entry.size())) {
        // The entry is the finding's own mend, whose buffer this check writes: read a copy.
        w.ownMend.assign(entryText);
        entryText = w.ownMend;
    }
    RunState run{w.equation, {}, w.openings, w.groups};
    run.language = language;
    const Fault fault = RunRules(w, run, entryText);
    finding.marks.clear();
    // Before the mend, whose check takes the equation over.
    WriteNotes(w.equation, entryText, language, finding.notes);
    if (!fault) {
        finding.rule = {};
        finding.message = VerdictText;
        finding.hint.clear();
        finding.explanation = {};
        finding.example = {};
        finding.mend.reset();
        return;
    }
    const RuleDescriptor& rule = DescriptorOf(fault.rule);
    finding.rule = rule.name;
    finding.message = rule.messages[fault.message];
    finding.explanation = ExplanationsOf(fault.rule)[language][fault.message];
    finding.example = ExampleOf(fault, run);
    w.kept.Read(entryText, w.entryHasBlanks, w.equation.text().size());
    MarkFault(w, run, rule, fault, entryText, finding.marks);
    WriteHint(fault, run, entryText, finding.marks, finding.hint);
    MendFault(w, run, rule, fault, entryText, finding);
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
    Finding& kept = w.finding;
    CheckInto(w, entryText, language_, kept);
    // The marks are made in a buffer the Checker keeps and copied out at their size, so that
    // a finding with many marks costs one allocation of its own; the mend is made anew.
    return {kept.rule, kept.message, kept.marks, kept.hint, kept.explanation, kept.notes, kept.example, std::move(kept.mend)};
}

void Checker::Check(std::u16string_view entryText, Finding& finding) {
    CheckInto(Workspace(), entryText, language_, finding);
}

void OutcomeInto(detail::CheckWorkspace& w, std::u16string_view entryText, Outcome& outcome) {
    RunState run{w.equation, {}, w.openings, w.groups};
    const Fault fault = RunRules(w, run, entryText);
    if (!fault) {
        outcome = {{}, VerdictText, {}};
        return;
    }
    const RuleDescriptor& rule = DescriptorOf(fault.rule);
    outcome.rule = rule.name;
    outcome.message = rule.messages[fault.message];
    w.kept.Read(entryText, w.entryHasBlanks, w.equation.text().size());
    MarkFault(w, run, rule, fault, entryText, outcome.marks);
}

std::u16string CheckEquation(std::u16string_view entryText) {
    Checker checker;
    return std::u16string(checker.CheckEquation(entryText));
}

Finding Check(std::u16string_view entryText, Language language) {
    Checker checker;
    checker.SetLanguage(language);
    return checker.Check(entryText);
}

}  // namespace lirn
