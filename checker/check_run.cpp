#include "lirn/check_run.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "equation.h"
#include "rule.h"
#include "run_table.h"

namespace lirn {

namespace {

// The entry position of each equation position, 1-based; an entry without blanks, the
// common case, needs no table.
struct EntryPositions {
    // Empty when the entry has no blanks; in 32 bits, as marks are.
    std::vector<std::uint32_t, UnfilledAllocator<std::uint32_t>> kept;
    std::size_t count = 0;  // how many equation positions there are

    // hasBlanks: what reading the entry into planes found; units: the equation's, made of
    // the entry's units that are no blanks, so the table is sized at once and written
    // through a pointer.
    void Read(std::u16string_view entry, bool hasBlanks, std::size_t units) {
        kept.clear();
        count = entry.size();
        if (!hasBlanks) return;
        kept.resize(units);
        std::uint32_t* out = kept.data();
        for (std::size_t i = 0; i < entry.size(); ++i) {
            if (entry[i] != u' ') *out++ = static_cast<std::uint32_t>(i + 1);
        }
        count = units;
    }
    std::size_t operator[](std::size_t p) const { return kept.empty() ? p : kept[p - 1]; }
};

}  // namespace

// What a check needs beyond its entry, kept from check to check.
struct detail::CheckWorkspace {
    std::u16string equationText;
    Equation equation;
    std::vector<std::size_t> openings;  // R5's, R6's and R20's stack
    MixingStack groups;                 // R21's stack
    bool entryHasBlanks = false;        // of the entry last run
    EntryPositions kept;                // for marks and mends
    std::vector<Mark> marks;            // the marks as they are made, before the finding gets its copy
    Mend fuller;                        // the fuller of two mends, while it is weighed
    std::u16string ownMend;             // an entry that was the reused finding's mend
    Edits edits;             // a mend's, in equation units
    Edits fullerEdits;       // the fuller mend's, where the rule has one
    Edits entryEdits;        // the same in entry units, for an entry with blanks
    Edits fullerEntryEdits;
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

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Whether the entry holds a unit of a surrogate pair, D800 to DFFF: a loop with no
// early exit, which the compiler turns into vectors, in 16-bit lanes as the units are.
bool HasSurrogate(std::u16string_view entry) {
    std::uint16_t found = 0;
    for (const char16_t c : entry) found |= static_cast<std::uint16_t>((c & 0xF800) == 0xD800 ? 0xFFFF : 0);
    return found != 0;
}

// Equation positions to entry positions; then widened so that no mark splits a
// surrogate pair of the entry, sorted, and joined where they overlap or touch. Apart:
// the marker found them in order with a unit or more between each two, which the
// blanks only widen. surrogates: whether a mark may end on one half of a pair without
// the other.
void ToEntryPositions(std::u16string_view entry, const EntryPositions& kept, std::vector<Mark>& marks, bool apart,
                      bool surrogates) {
    if (!kept.kept.empty()) {
        for (Mark& m : marks) {
            m.first = static_cast<std::uint32_t>(kept[m.first]);
            m.last = static_cast<std::uint32_t>(kept[m.last]);
        }
    }
    if (!marks.empty() && surrogates && HasSurrogate(entry)) {
        for (Mark& m : marks) {
            if (m.first >= 2 && IsLow(entry[m.first - 1]) && IsHigh(entry[m.first - 2])) --m.first;
            if (m.last < entry.size() && IsHigh(entry[m.last - 1]) && IsLow(entry[m.last])) ++m.last;
        }
    } else if (apart) {
        return;
    }
    // The markers give their marks in order and apart but for a few: one look along
    // them tells, and then there is nothing to sort or join.
    const auto touches = [](const Mark& a, const Mark& b) { return b.first <= std::size_t{a.last} + 1; };
    if (std::adjacent_find(marks.begin(), marks.end(), touches) == marks.end()) return;
    // Sorting only then keeps this linear.
    const auto byFirst = [](const Mark& a, const Mark& b) { return a.first < b.first; };
    if (!std::is_sorted(marks.begin(), marks.end(), byFirst)) std::sort(marks.begin(), marks.end(), byFirst);
    std::size_t out = 0;
    for (const Mark& m : marks) {
        if (out > 0 && m.first <= std::size_t{marks[out - 1].last} + 1)
            marks[out - 1].last = std::max(marks[out - 1].last, m.last);
        else
            marks[out++] = m;
    }
    marks.resize(out);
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

// A mend's edits in the units of an entry with blanks, in order.
void ToEntryEdits(const Edits& edits, std::size_t entrySize, const EntryPositions& kept, Edits& out) {
    out.clear();
    out.reserve(edits.size());
    for (const Edit& edit : edits) {
        const std::size_t first = std::size_t{edit.begin} + 1;
        std::size_t begin = 0;
        if (edit.replaces) {
            begin = kept[first] - 1;
        } else if (first > kept.count) {
            begin = kept.count == 0 ? entrySize : kept[kept.count];
        } else if (edit.withNext || first == 1) {
            begin = kept[first] - 1;
        } else {
            begin = kept[first - 1];
        }
        Edit mapped = edit;
        mapped.begin = static_cast<std::uint32_t>(begin);  // the entry is one marks can hold
        out.push_back(mapped);
    }
}

// The stretches a rewrite puts in, joined where they touch, into changed: written through
// a pointer into a buffer sized for one an edit, which fills only what it gains, and cut
// to what was written at the end. The stretch being joined is kept aside and written once
// it is whole, so that no edit waits to read back what the one before it wrote.
class ChangedStretches {
public:
    ChangedStretches(std::vector<Mark>& changed, std::size_t edits) : changed_(changed) {
        if (changed.size() < edits) changed.resize(edits);
        out_ = changed.data();
    }
    // Past kMostMarkedUnits the mend is dropped, so what is written there does not matter.
    void Note(std::size_t first, std::size_t last) {
        if (run_.last != 0 && std::size_t{run_.last} + 1 == first) {
            run_.last = static_cast<std::uint32_t>(last);
            return;
        }
        if (run_.last != 0) *out_++ = run_;
        run_ = {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last)};
    }
    void End() {
        if (run_.last != 0) *out_++ = run_;
        changed_.resize(static_cast<std::size_t>(out_ - changed_.data()));
    }

private:
    std::vector<Mark>& changed_;
    Mark* out_;
    Mark run_{0, 0};
};

// The entry with the edits, in its units, made; and the stretches they put in, into mend's
// entry and changed. inPlace: as RunState::editsInPlace says of them.
void Rewrite(std::u16string_view entry, const Edits& edits, Mend& mend, bool inPlace) {
    const std::size_t count = edits.size();
    if (inPlace) {
        mend.changed.resize(count);
        Mark* const changed = mend.changed.data();
        mend.entry.assign(entry);
        char16_t* const to = mend.entry.data();
        for (std::size_t i = 0; i < count; ++i) {
            to[edits[i].begin] = edits[i].textData[0];
            changed[i] = {edits[i].begin + 1, edits[i].begin + 1};
        }
        return;
    }
    {
        // While the edits keep the length they replace, as a point for a comma, they are
        // written over a copy of the entry.
        ChangedStretches changed(mend.changed, count);
        mend.entry.assign(entry);
        char16_t* const to = mend.entry.data();
        std::size_t i = 0;
        for (; i < count; ++i) {
            const Edit& edit = edits[i];
            if (edit.textSize != std::uint32_t{edit.replaces}) break;
            if (edit.textSize == 0) continue;
            to[edit.begin] = edit.textData[0];
            changed.Note(edit.begin + 1, edit.begin + 1);
        }
        if (i == count) return changed.End();
    }
    // One changes it: the entry is written afresh, in place, so that many edits of a
    // character or two each cost no call apiece.
    ChangedStretches changed(mend.changed, count);
    std::size_t grows = 0;
    for (const Edit& edit : edits) grows += edit.textSize;
    mend.entry.resize(entry.size() + grows);
    char16_t* out = mend.entry.data();
    const auto put = [&out](std::u16string_view piece) {
        if (piece.size() > 8) {
            out = std::copy(piece.begin(), piece.end(), out);
            return;
        }
        for (std::size_t k = 0; k < 8 && k < piece.size(); ++k) *out++ = piece[k];
    };
    std::size_t from = 0;
    for (const Edit& edit : edits) {
        put(entry.substr(from, edit.begin - from));
        if (edit.textSize != 0) {
            const auto first = static_cast<std::size_t>(out - mend.entry.data()) + 1;
            put(edit.text());
            changed.Note(first, static_cast<std::size_t>(out - mend.entry.data()));
        }
        from = edit.end();
    }
    put(entry.substr(from));
    mend.entry.resize(static_cast<std::size_t>(out - mend.entry.data()));
    changed.End();
}

// Where unit p of the entry stands once the edits are made; for a unit they replaced,
// where its replacement starts.
std::size_t Moved(const Edits& edits, std::size_t p) {
    std::ptrdiff_t shift = 0;
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const Edit& edit = edits[i];
        if (edit.begin >= p) break;
        if (edit.end() >= p) return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(edit.begin) + shift) + 1;
        shift += static_cast<std::ptrdiff_t>(edit.textSize) - static_cast<std::ptrdiff_t>(edit.replaces);
    }
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(p) + shift);
}

// The rewrite left the fault where it was: the same rule, first marked at the same
// character, which the rewrite moved to moved.
bool FaultStays(const Finding& finding, const Mend& mend, std::size_t moved) {
    const Outcome& next = mend.outcome;
    if (next.rule != finding.rule) return false;
    if (finding.marks.empty() || next.marks.empty()) return finding.marks.empty() == next.marks.empty();
    return next.marks.front().first == moved;
}

bool Overlap(const std::vector<Mark>& a, const std::vector<Mark>& b) {
    for (const Mark& m : a) {
        for (const Mark& n : b) {
            if (m.first <= n.last && n.first <= m.last) return true;
        }
    }
    return false;
}

}  // namespace

std::u16string_view Checker::CheckEquation(std::u16string_view entryText) {
    detail::CheckWorkspace& w = Workspace();
    RunState run{w.equation, {}, w.openings, w.groups};
    const Fault fault = RunRules(w, run, entryText);
    return fault ? MessageOf(fault) : VerdictText;
}

void Checker::OutcomeInto(std::u16string_view entryText, Outcome& outcome, bool reuse) {
    detail::CheckWorkspace& w = Workspace();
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
    MarkFault(w, run, rule, fault, entryText, reuse ? outcome.marks : w.marks);
    if (!reuse) outcome.marks.assign(w.marks.begin(), w.marks.end());
}

bool Checker::MendInto(const Finding& finding, std::size_t moved, Mend& mend, bool reuse) {
    OutcomeInto(mend.entry, mend.outcome, reuse);
    return !FaultStays(finding, mend, moved);
}

Finding Checker::Check(std::u16string_view entryText) {
    Finding finding;
    CheckInto(entryText, finding, false);
    return finding;
}

void Checker::Check(std::u16string_view entryText, Finding& finding) { CheckInto(entryText, finding, true); }

void Checker::CheckInto(std::u16string_view entryText, Finding& finding, bool reuse) {
    if (entryText.size() > kMostMarkedUnits) throw std::length_error("lirn::Checker::Check: an entry too long to mark");
    detail::CheckWorkspace& w = Workspace();
    if (finding.mend && !entryText.empty() && std::less_equal<>()(finding.mend->entry.data(), entryText.data()) &&
        std::less<>()(entryText.data(), finding.mend->entry.data() + finding.mend->entry.size())) {
        // The entry is the finding's own mend, whose buffer this check writes: read a copy.
        w.ownMend.assign(entryText);
        entryText = w.ownMend;
    }
    RunState run{w.equation, {}, w.openings, w.groups};
    const Fault fault = RunRules(w, run, entryText);
    finding.marks.clear();
    if (!fault) {
        finding.rule = {};
        finding.message = VerdictText;
        finding.hint = {};
        finding.example = {};
        finding.mend.reset();
        return;
    }
    const RuleDescriptor& rule = DescriptorOf(fault.rule);
    finding.rule = rule.name;
    finding.message = rule.messages[fault.message];
    finding.hint = HintOf(fault, run);
    finding.example = {rule.failing, rule.passing};
    // Without reuse they are made in a kept buffer, so that a finding with many marks
    // costs one allocation of its own.
    w.kept.Read(entryText, w.entryHasBlanks, w.equation.text().size());
    MarkFault(w, run, rule, fault, entryText, reuse ? finding.marks : w.marks);
    if (!reuse) finding.marks.assign(w.marks.begin(), w.marks.end());
    if (rule.mend == nullptr) {
        finding.mend.reset();
        return;
    }
    // Both rewrites are written before either is checked, which ends this run's state.
    w.edits.clear();
    run.editsInPlace = false;
    rule.mend(fault, run, w.edits);
    const bool inPlace = run.editsInPlace;
    w.fullerEdits.clear();
    if (rule.mendWhenMixed != nullptr && !w.edits.empty()) rule.mendWhenMixed(fault, run, w.fullerEdits);
    if (w.edits.empty()) {
        finding.mend.reset();
        return;
    }
    // Without blanks the edits are in the entry's units already.
    const Edits* edits = &w.edits;
    const Edits* fullerEdits = &w.fullerEdits;
    if (!w.kept.kept.empty()) {
        ToEntryEdits(w.edits, entryText.size(), w.kept, w.entryEdits);
        ToEntryEdits(w.fullerEdits, entryText.size(), w.kept, w.fullerEntryEdits);
        if (w.edits.capacity() > kKeptEdits) Edits().swap(w.edits);  // what they were mapped from
        edits = &w.entryEdits;
        fullerEdits = &w.fullerEntryEdits;
    }
    const auto moved = [&](const Edits& by) { return finding.marks.empty() ? 0 : Moved(by, finding.marks.front().first); };
    if (!finding.mend) finding.mend.emplace();
    Mend& mend = *finding.mend;
    Rewrite(entryText, *edits, mend, inPlace);
    const std::size_t movedTo = moved(*edits);
    // Millions of edits are no longer needed once they are written: they go before the
    // rewrite is checked, when its marks are made. Fewer stay for the next entry.
    for (Edits* held : {&w.edits, &w.entryEdits}) {
        if (held->capacity() > kKeptEdits) Edits().swap(*held);
    }
    if (mend.entry.size() > kMostMarkedUnits || !MendInto(finding, movedTo, mend, reuse)) {
        finding.mend.reset();
        return;
    }
    if (!fullerEdits->empty() && mend.outcome.rule == kRuleR21.name && Overlap(mend.outcome.marks, mend.changed)) {
        // Only where the parentheses end the mixing: else R21's own mend of the plain product
        // puts the whole chain in parentheses, as in 3·12·x+1=5.
        Rewrite(entryText, *fullerEdits, w.fuller, false);
        if (w.fuller.entry.size() <= kMostMarkedUnits && MendInto(finding, moved(*fullerEdits), w.fuller, reuse) &&
            w.fuller.outcome.rule != kRuleR21.name)
            std::swap(mend, w.fuller);
    }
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
