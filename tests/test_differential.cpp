// The fast checker against the step-by-step reference, message for message, on generated entries;
// and every finding held to what any finding must satisfy, its safe mend to the entry's meaning.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "lirn/check_run.h"
#include "entry_generator.h"
#include "finding_checks.h"
#include "reference_check.h"
#include "result_texts.h"
#include "text_printing.h"

namespace lirn {
namespace {

using messages::kResultTexts;
using test::Utf8;

constexpr std::uint64_t kSeeds[] = {20240611, 7, 0x5EED};
constexpr int kEntriesPerSeed = 40'000;
constexpr int kMaxReported = 20;
// Entries behind a prefix of 0 to 200 characters, so that what the rules look for also
// stands across the checker's words of 64 positions.
constexpr int kShiftedPerSeed = 30'000;
// Safe mends that change what the entry means, as (98)4 made 984 or 7:(4x) made 7:4x would: none.
constexpr int kMostMeaningChanged = 0;

// The generator's entry behind a run of "1+", "(" or others, now and then edited once
// more, so that the edit lands in the prefix too. The runs of signs and of blanks put a
// sign after a sign, and a blank, on each side of a word's edge.
std::u16string Shifted(reference::EntryGenerator& generator, std::uint64_t& state) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const auto bits = static_cast<unsigned>(state >> 33);
    constexpr std::u16string_view kPieces[] = {u"(", u"1·", u"1+", u"1+", u"(-", u"1·-", u"1 +", u"-+"};
    const std::u16string_view piece = kPieces[bits % 8];
    std::u16string entry;
    for (unsigned k = (bits >> 3) % 100; k > 0; --k) entry.append(piece);
    entry.append(generator.Next());
    return (bits >> 10) % 3 == 0 ? generator.Mutated(std::move(entry)) : entry;
}

struct Outcomes {
    std::u16string entry;
    std::u16string checker;
    std::u16string reference;
    std::string findingProblem;  // empty when the finding agrees with the message and its marks are sound
    std::u16string meaningChanged;  // the safe mend that changes what the entry means; else empty
};

std::vector<Outcomes> ComputeOutcomes() {
    std::vector<Outcomes> out;
    Checker checker;
    Finding kept;
    for (const std::uint64_t seed : kSeeds) {
        reference::EntryGenerator generator(seed);
        std::uint64_t state = seed;
        for (int i = 0; i < kEntriesPerSeed + kShiftedPerSeed; ++i) {
            std::u16string entry = i < kEntriesPerSeed ? generator.Next() : Shifted(generator, state);
            Outcomes o{entry, CheckEquation(entry), reference::CheckEquationStepByStep(entry), {}, {}};
            const Finding finding = checker.Check(entry);
            o.findingProblem = finding.message != o.checker ? "its message differs"
                                                            : reference::FindingProblem(entry, finding);
            if (!reference::MendMeaningProblem(entry, finding).empty()) o.meaningChanged = finding.mend->entry;
            // Into one Finding entry after entry, as lirn-check does, whatever the last one left in it.
            checker.Check(entry, kept);
            if (const std::string part = reference::FindingDifference(kept, finding);
                o.findingProblem.empty() && !part.empty())
                o.findingProblem = "checked into a kept finding, its " + part + " differs";
            out.push_back(std::move(o));
        }
    }
    return out;
}

std::size_t IndexOf(std::u16string_view text) {
    return static_cast<std::size_t>(std::find(kResultTexts.begin(), kResultTexts.end(), text) - kResultTexts.begin());
}

// Counts every difference and prints the first few.
class Differences {
public:
    explicit Differences(const char* what) : what_(what) {}
    int Count() const { return count_; }
    void Add(const Outcomes& o, std::u16string_view expected) {
        if (++count_ > kMaxReported) return;
        ADD_FAILURE() << what_ << "\n  entry:     \"" << Utf8(o.entry) << "\"\n  checker:   " << Utf8(o.checker)
                      << "\n  reference: " << Utf8(expected);
    }

private:
    const char* what_;
    int count_ = 0;
};

void CompareWithChecker(const std::vector<Outcomes>& outcomes) {
    Differences differences("checker and reference differ");
    for (const Outcomes& o : outcomes) {
        if (o.checker != o.reference) differences.Add(o, o.reference);
    }
    EXPECT_EQ(differences.Count(), 0);
}

void CheckFindings(const std::vector<Outcomes>& outcomes) {
    int count = 0;
    for (const Outcomes& o : outcomes) {
        if (o.findingProblem.empty() || ++count > kMaxReported) continue;
        ADD_FAILURE() << "unsound finding: " << o.findingProblem << "\n  entry: \"" << Utf8(o.entry) << "\"";
    }
    EXPECT_EQ(count, 0);
}

// Safe mends that change the meaning: the first few printed, no more of them than today.
void CheckMendMeanings(const std::vector<Outcomes>& outcomes) {
    int count = 0;
    for (const Outcomes& o : outcomes) {
        if (o.meaningChanged.empty() || ++count > kMaxReported) continue;
        std::cout << "  a safe mend changes the meaning: \"" << Utf8(o.entry) << "\" -> \"" << Utf8(o.meaningChanged) << "\"\n";
    }
    std::cout << "  " << count << " safe mends change the meaning\n";
    EXPECT_LE(count, kMostMeaningChanged);
}

// Prints how many entries end with each text, and fails when a text is never reached or unknown.
void CountResultTexts(const std::vector<Outcomes>& outcomes) {
    std::array<int, kResultTexts.size()> counts{};
    std::size_t longest = 0;
    for (const Outcomes& o : outcomes) {
        longest = std::max(longest, o.entry.size());
        const std::size_t index = IndexOf(o.reference);
        ASSERT_LT(index, kResultTexts.size()) << "unknown result \"" << Utf8(o.reference) << "\" for \""
                                              << Utf8(o.entry) << "\"";
        ++counts[index];
    }
    std::cout << "  " << outcomes.size() << " entries, the longest " << longest << " characters\n";
    for (std::size_t i = 0; i < kResultTexts.size(); ++i) {
        std::cout << "  " << counts[i] << "\t" << Utf8(kResultTexts[i]) << "\n";
        EXPECT_GT(counts[i], 0) << "never reached: " << Utf8(kResultTexts[i]);
    }
}

// One test, so that the entries are generated and checked once.
TEST(Differential, CheckerMatchesStepByStepReference) {
    const std::vector<Outcomes> outcomes = ComputeOutcomes();
    CompareWithChecker(outcomes);
    CheckFindings(outcomes);
    CheckMendMeanings(outcomes);
    CountResultTexts(outcomes);
}

}  // namespace
}  // namespace lirn
