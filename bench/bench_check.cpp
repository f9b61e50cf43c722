// Time per check for long entries of several shapes and for typical ones.
#include <benchmark/benchmark.h>

#include <string>

#include "lirn/check_run.h"
#include "entry_families.h"

namespace {

using namespace lirn::families;

// Instantiated once per family maker, so each family shows up as its own benchmark under the
// maker's name.
template <Entry (*Make)(std::size_t)>
void BM_Family(benchmark::State& state) {
    // range(0) is the entry's length in characters: 4096 or 32767, as registered below.
    const Entry entry = Make(static_cast<std::size_t>(state.range(0)));
    lirn::Checker checker;  // as lirn-check and the window keep theirs
    // Only the checker's CheckEquation is timed; the entry is built once, before the loop.
    for (auto _ : state) benchmark::DoNotOptimize(checker.CheckEquation(entry));
    state.counters["chars"] = static_cast<double>(entry.size());
    // The label uses the free CheckEquation outside the timed loop: "right" when its result equals
    // VerdictText.
    state.SetLabel(std::string(lirn::CheckEquation(entry) == lirn::VerdictText ? "right" : "rule broken"));
}

// Each family is registered at both lengths, reported in microseconds.
#define LIRN_FAMILY(f) BENCHMARK_TEMPLATE(BM_Family, f)->Arg(4096)->Arg(32767)->Unit(benchmark::kMicrosecond)
LIRN_FAMILY(Nested);
LIRN_FAMILY(Siblings);
LIRN_FAMILY(Flat);
LIRN_FAMILY(DoubledCandidates);
LIRN_FAMILY(LongNumber);
LIRN_FAMILY(NestedMixed);
LIRN_FAMILY(DeepKnownHalf);

// The whole finding, marks included; the last four families break a rule and mark where.
template <Entry (*Make)(std::size_t)>
void BM_Finding(benchmark::State& state) {
    const Entry entry = Make(static_cast<std::size_t>(state.range(0)));
    lirn::Checker checker;
    for (auto _ : state) benchmark::DoNotOptimize(checker.Check(entry));
    // Marks come from one more Check after timing, so counting them costs the timed loop nothing.
    state.counters["marks"] = static_cast<double>(checker.Check(entry).marks.size());
}

// The same into one Finding, as lirn-check checks line after line.
template <Entry (*Make)(std::size_t)>
void BM_FindingInto(benchmark::State& state) {
    const Entry entry = Make(static_cast<std::size_t>(state.range(0)));
    lirn::Checker checker;
    // Kept across iterations, so each Check refills the same Finding instead of building a new
    // one.
    lirn::Finding finding;
    for (auto _ : state) {
        checker.Check(entry, finding);
        benchmark::DoNotOptimize(finding);
    }
}

// Registers both ways of getting a finding at each length, so a new Finding and a kept one compare
// side by side.
#define LIRN_FINDING(f)                                                                             \
    BENCHMARK_TEMPLATE(BM_Finding, f)->Arg(4096)->Arg(32767)->Unit(benchmark::kMicrosecond);         \
    BENCHMARK_TEMPLATE(BM_FindingInto, f)->Arg(4096)->Arg(32767)->Unit(benchmark::kMicrosecond)
LIRN_FINDING(Nested);
LIRN_FINDING(NestedMixed);
LIRN_FINDING(ManyForeign);
LIRN_FINDING(ManyEquals);
LIRN_FINDING(Unclosed);

void BM_Typical(benchmark::State& state, std::u16string_view entry) {
    lirn::Checker checker;
    for (auto _ : state) benchmark::DoNotOptimize(checker.CheckEquation(entry));
}
BENCHMARK_CAPTURE(BM_Typical, right, u"2·(x+3)=10");
BENCHMARK_CAPTURE(BM_Typical, mixed, u"2·(x+3·(4-1))=10");
BENCHMARK_CAPTURE(BM_Typical, signs, u"-(x+1)·-2=6");
BENCHMARK_CAPTURE(BM_Typical, doubled, u"2·((x+1))=5");
// An empty entry shows the fixed cost of a check that has no characters to scan.
BENCHMARK_CAPTURE(BM_Typical, empty, u"");

}  // namespace

BENCHMARK_MAIN();
