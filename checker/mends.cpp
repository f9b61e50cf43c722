#include "mends.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "check_workspace.h"
#include "entry_positions.h"

namespace lirn {
namespace {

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

// The rewritten entry in mend checked, into mend's outcome; whether it mends the fault: false
// when the fault stays where it was, at moved, where the rewrite put the finding's first
// marked unit. A rewrite grown past what marks can hold is no mend.
bool Mends(detail::CheckWorkspace& w, const Finding& finding, std::size_t moved, Mend& mend) {
    if (mend.entry.size() > kMostMarkedUnits) return false;
    OutcomeInto(w, mend.entry, mend.outcome);
    return !FaultStays(finding, mend, moved);
}

}  // namespace

void MendFault(detail::CheckWorkspace& w, RunState& run, const RuleDescriptor& rule, const Fault& fault,
               std::u16string_view entryText, Finding& finding) {
    if (rule.mend == nullptr) {
        finding.mend.reset();
        return;
    }
    MendScratch& s = w.mends;
    // Both rewrites are written before either is checked, which ends this run's state.
    s.edits.clear();
    run.editsInPlace = false;
    run.mendUnsure = false;
    rule.mend(fault, run, s.edits);
    const bool inPlace = run.editsInPlace;
    const Applicability plainSureness = run.mendUnsure ? Applicability::Unsure : Applicability::Safe;
    s.fullerEdits.clear();
    run.mendUnsure = false;
    if (rule.fuller.mend != nullptr && !s.edits.empty()) rule.fuller.mend(fault, run, s.fullerEdits);
    const Applicability fullerSureness = run.mendUnsure ? Applicability::Unsure : Applicability::Safe;
    if (s.edits.empty()) {
        finding.mend.reset();
        return;
    }
    // Without blanks the edits are in the entry's units already.
    const Edits* edits = &s.edits;
    const Edits* fullerEdits = &s.fullerEdits;
    if (!w.kept.kept.empty()) {
        ToEntryEdits(s.edits, entryText.size(), w.kept, s.entryEdits);
        ToEntryEdits(s.fullerEdits, entryText.size(), w.kept, s.fullerEntryEdits);
        if (s.edits.capacity() > Checker::kKeptEdits) Edits().swap(s.edits);  // what they were mapped from
        edits = &s.entryEdits;
        fullerEdits = &s.fullerEntryEdits;
    }
    const auto moved = [&](const Edits& by) { return finding.marks.empty() ? 0 : Moved(by, finding.marks.front().first); };
    if (!finding.mend) finding.mend.emplace();
    Mend& mend = *finding.mend;
    Rewrite(entryText, *edits, mend, inPlace);
    mend.applicability = plainSureness;
    const std::size_t movedTo = moved(*edits);
    // Millions of edits are no longer needed once they are written: they go before the
    // rewrite is checked, when its marks are made. Fewer stay for the next entry.
    for (Edits* held : {&s.edits, &s.entryEdits}) {
        if (held->capacity() > Checker::kKeptEdits) Edits().swap(*held);
    }
    if (!Mends(w, finding, movedTo, mend)) {
        finding.mend.reset();
        return;
    }
    if (!fullerEdits->empty() && rule.fuller.wanted(mend)) {
        Rewrite(entryText, *fullerEdits, s.fuller, false);
        s.fuller.applicability = fullerSureness;
        if (Mends(w, finding, moved(*fullerEdits), s.fuller) && rule.fuller.better(s.fuller)) std::swap(mend, s.fuller);
    }
}

}  // namespace lirn
