// Time per check for long entries of several shapes and for typical ones.
#include <benchmark/benchmark.h>

#include <string>

#include "check_run.h"

namespace {

using Entry = std::u16string;

Entry Repeat(std::u16string_view piece, std::size_t times) {
    Entry out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out.append(piece);
    return out;
}

Entry Join(std::u16string_view a, std::u16string_view b, std::u16string_view c = {}) {
    Entry out;
    out.reserve(a.size() + b.size() + c.size());
    out.append(a).append(b).append(c);
    return out;
}

// Closes an entry with "=" and a number of 2s, so that it is exactly n characters long.
Entry Closed(Entry left, std::size_t n) {
    left.push_back(u'=');
    left.append(n > left.size() ? n - left.size() : 1, u'2');
    return left;
}

// (((x+1)+1)…+1)=2
Entry Nested(std::size_t n) {
    const std::size_t k = (n - 3) / 4;
    return Closed(Join(Repeat(u"(", k), u"x", Repeat(u"+1)", k)), n);
}

// x+(1+2)+(1+2)…=2
Entry Siblings(std::size_t n) { return Closed(Join(u"x", Repeat(u"+(1+2)", (n - 3) / 6)), n); }

// x+1+1…+1=2
Entry Flat(std::size_t n) { return Closed(Join(u"x", Repeat(u"+1", (n - 3) / 2)), n); }

// x+((1+1)+(1+1))+((1+1)+(1+1))…=2: every "((" starts a candidate for doubled parentheses.
Entry DoubledCandidates(std::size_t n) { return Closed(Join(u"x", Repeat(u"+((1+1)+(1+1))", (n - 3) / 16)), n); }

// x=111…1
Entry LongNumber(std::size_t n) { return Join(u"x=", Entry(n - 2, u'1')); }

// ((…((x·1+1)·1+1)…)=2: every group mixes, so every group is judged and the
// deepest failing one must be kept until the end of the half.
Entry NestedMixed(std::size_t n) {
    const std::size_t k = (n - 3) / 6;
    return Closed(Join(Repeat(u"(", k), u"x", Repeat(u"·1+1)", k)), n);
}

template <Entry (*Make)(std::size_t)>
void BM_Family(benchmark::State& state) {
    const Entry entry = Make(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(lirn::CheckEquation(entry));
    state.counters["chars"] = static_cast<double>(entry.size());
    state.SetLabel(std::string(lirn::CheckEquation(entry) == lirn::VerdictText ? "right" : "rule broken"));
}

#define LIRN_FAMILY(f) BENCHMARK_TEMPLATE(BM_Family, f)->Arg(4096)->Arg(32767)->Unit(benchmark::kMicrosecond)
LIRN_FAMILY(Nested);
LIRN_FAMILY(Siblings);
LIRN_FAMILY(Flat);
LIRN_FAMILY(DoubledCandidates);
LIRN_FAMILY(LongNumber);
LIRN_FAMILY(NestedMixed);

void BM_Typical(benchmark::State& state, std::u16string_view entry) {
    for (auto _ : state) benchmark::DoNotOptimize(lirn::CheckEquation(entry));
}
BENCHMARK_CAPTURE(BM_Typical, right, u"2·(x+3)=10");
BENCHMARK_CAPTURE(BM_Typical, mixed, u"2·(x+3·(4-1))=10");
BENCHMARK_CAPTURE(BM_Typical, signs, u"-(x+1)·-2=6");
BENCHMARK_CAPTURE(BM_Typical, doubled, u"2·((x+1))=5");
BENCHMARK_CAPTURE(BM_Typical, empty, u"");

}  // namespace

BENCHMARK_MAIN();
