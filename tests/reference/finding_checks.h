// What every finding must satisfy whatever the entry, for the differential test and the fuzz target.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lirn/check_run.h"
#include "meaning.h"

namespace lirn::reference {

// Empty when the marks lie inside the text, sorted, apart and not touching, none with one
// half of a surrogate pair and not the other; else what is wrong.
inline std::string MarksProblem(std::u16string_view text, const std::vector<Mark>& marks) {
    const auto high = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    const auto low = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    std::size_t previousLast = 0;
    for (const Mark& m : marks) {
        if (m.first < 1 || m.last < m.first || m.last > text.size()) return "a mark outside the entry";
        if (m.first <= previousLast) return "marks out of order or overlapping";
        if (previousLast != 0 && m.first == previousLast + 1) return "touching marks not joined";
        if ((m.first >= 2 && high(text[m.first - 2]) && low(text[m.first - 1])) ||
            (m.last < text.size() && high(text[m.last - 1]) && low(text[m.last])))
            return "a mark splits a surrogate pair";
        previousLast = m.last;
    }
    return {};
}

inline bool HasLetter(std::u16string_view text) {
    for (const char16_t c : text) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7))
            return true;
    }
    return false;
}

// Empty when the finding is sound: marks inside the entry, sorted and apart, and present
// exactly when the rule can point at something; a hint and an example exactly when a rule
// broke; and a mend only then, which is a change whose recorded outcome is what checking
// it gives. Else what is wrong.
inline std::string FindingProblem(std::u16string_view entry, const Finding& finding) {
    if (std::string problem = MarksProblem(entry, finding.marks); !problem.empty()) return problem;
    // R1 points at the surplus "=", R2 at the surplus x or, with none, at the letters meant as it.
    const bool noUnknown = entry.find(u'x') == std::u16string_view::npos;
    const bool nothingToMark = finding.rule.empty() || finding.rule == "R3" ||
                               (finding.rule == "R1" && entry.find(u'=') == std::u16string_view::npos) ||
                               (finding.rule == "R2" && noUnknown && !HasLetter(entry));
    if (nothingToMark != finding.marks.empty()) return nothingToMark ? "marks where none belong" : "no marks";
    // A broken rule always says what to do and shows its example; the verdict neither.
    if (finding.rule.empty() != finding.hint.empty()) return finding.rule.empty() ? "a hint for the verdict" : "no hint";
    if (finding.rule.empty() != finding.example.failing.empty() || finding.rule.empty() != finding.example.passing.empty())
        return finding.rule.empty() ? "an example for the verdict" : "no example";
    // The message in everyday words exactly when there is one to explain; a note says something.
    if (finding.rule.empty() != finding.explanation.empty())
        return finding.rule.empty() ? "an explanation for the verdict" : "no explanation";
    for (const std::u16string& note : finding.notes) {
        if (note.empty()) return "an empty note";
    }
    if (!finding.mend) return {};
    const Mend& mend = *finding.mend;
    if (finding.rule.empty()) return "a mend for the verdict";
    if (mend.entry == entry) return "a mend that changes nothing";
    if (std::string problem = MarksProblem(mend.entry, mend.changed); !problem.empty()) return "changed: " + problem;
    const Finding again = Check(mend.entry);
    if (Outcome{again.rule, again.message, again.marks} != mend.outcome) return "a mend whose outcome is not its check's";
    return {};
}

// Entries longer than this are not read for their meaning: it would cost the fuzz target
// more than the check, and a pupil's line is far shorter.
inline constexpr std::size_t kLongestRead = 200;

// Empty when the finding's mend, if safe, keeps what the entry means where both can be read
// (an unsure one offers the likely meaning, which may be another); else what is wrong.
inline std::string MendMeaningProblem(std::u16string_view entry, const Finding& finding) {
    if (!finding.mend || finding.mend->applicability != Applicability::Safe || entry.size() > kLongestRead ||
        finding.mend->entry.size() > kLongestRead)
        return {};
    return MeaningKept(entry, finding.mend->entry) ? std::string() : "a safe mend that changes the meaning";
}

// Empty when two findings agree in every part; else the first part that differs.
inline std::string FindingDifference(const Finding& a, const Finding& b) {
    if (a.rule != b.rule || a.message != b.message) return "rule or message";
    if (a.marks != b.marks) return "marks";
    if (a.hint != b.hint || a.example.failing != b.example.failing || a.example.passing != b.example.passing)
        return "hint or example";
    if (a.explanation != b.explanation || a.notes != b.notes) return "explanation or notes";
    if (a.mend.has_value() != b.mend.has_value()) return "whether there is a mend";
    if (a.mend && (a.mend->entry != b.mend->entry || a.mend->changed != b.mend->changed ||
                   a.mend->outcome != b.mend->outcome || a.mend->applicability != b.mend->applicability))
        return "mend";
    return {};
}

}  // namespace lirn::reference
