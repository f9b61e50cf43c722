// Feeds arbitrary entries to the checker: every run must end with one of the
// known texts, the same one from a Checker that has checked every earlier input,
// and the same one the step-by-step form gives; and no safe mend may change what the
// entry means.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lirn/check_run.h"
#include "finding_checks.h"
#include "reference_check.h"
#include "result_texts.h"

namespace {

// The permitted characters and the blank: most inputs become entries that get
// past the first rules.
constexpr std::u16string_view kAlphabet = u"x0123456789.+-·:/\\=() ";

// Long enough for entries over several of the checker's words of 64 positions.
constexpr std::size_t kReferenceLimit = 256;

std::u16string Entry(const std::uint8_t* data, std::size_t size) {
    std::u16string entry;
    if (size == 0) return entry;
    if (data[0] % 8 != 0) {
        for (std::size_t i = 1; i < size; ++i) entry.push_back(kAlphabet[data[i] % kAlphabet.size()]);
    } else {
        // Raw 16-bit code units, lone surrogates and all.
        for (std::size_t i = 1; i + 1 < size; i += 2)
            entry.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    return entry;
}

void Dump(const char* what, std::u16string_view text) {
    std::fprintf(stderr, "%s:", what);
    for (char16_t c : text) std::fprintf(stderr, " %04X", static_cast<unsigned>(c));
    std::fprintf(stderr, "\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string entry = Entry(data, size);
    const std::u16string result = lirn::CheckEquation(entry);
    bool known = false;
    for (std::u16string_view r : lirn::messages::kResultTexts) known |= r == result;
    if (!known) {
        Dump("entry", entry);
        Dump("unknown result", result);
        std::abort();
    }
    // Kept across inputs, so that whatever an earlier input left in its buffers shows.
    static lirn::Checker reused;
    if (const std::u16string_view again = reused.CheckEquation(entry); again != result) {
        Dump("entry", entry);
        Dump("checker", result);
        Dump("reused checker", again);
        std::abort();
    }
    // The finding: the same message, sound marks, and the same finding twice.
    const lirn::Finding finding = reused.Check(entry);
    const std::string problem = lirn::reference::FindingProblem(entry, finding);
    if (finding.message != result || !problem.empty()) {
        Dump("entry", entry);
        Dump("finding's message", finding.message);
        std::fprintf(stderr, "rule %.*s: %s\n", static_cast<int>(finding.rule.size()), finding.rule.data(),
                     problem.c_str());
        std::abort();
    }
    if (const lirn::Finding again = lirn::Check(entry); again.rule != finding.rule || again.marks != finding.marks) {
        Dump("entry", entry);
        std::fprintf(stderr, "a second check gives other marks\n");
        std::abort();
    }
    // Into one Finding kept across inputs, as lirn-check checks: the same finding.
    static lirn::Finding kept;
    reused.Check(entry, kept);
    if (const std::string part = lirn::reference::FindingDifference(kept, finding); !part.empty()) {
        Dump("entry", entry);
        std::fprintf(stderr, "checked into a kept finding, its %s differs\n", part.c_str());
        std::abort();
    }
    if (const std::string changed = lirn::reference::MendMeaningProblem(entry, finding); !changed.empty()) {
        Dump("entry", entry);
        Dump("mend", finding.mend->entry);
        std::fprintf(stderr, "rule %.*s: %s\n", static_cast<int>(finding.rule.size()), finding.rule.data(),
                     changed.c_str());
        std::abort();
    }
    if (entry.size() <= kReferenceLimit) {
        const std::u16string expected = lirn::reference::CheckEquationStepByStep(entry);
        if (expected != result) {
            Dump("entry", entry);
            Dump("checker", result);
            Dump("step by step", expected);
            std::abort();
        }
    }
    return 0;
}
