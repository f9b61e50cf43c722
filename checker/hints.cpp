#include "hints.h"

#include <array>
#include <cstddef>

#include "run_table.h"

namespace lirn {
namespace {

constexpr std::array<Example, std::size(kRules)> kOwnExamples = [] {
    std::array<Example, std::size(kRules)> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = {kRules[i].failing, kRules[i].passing};
    return out;
}();

}  // namespace

void WriteHint(const Fault& fault, RunState& run, std::u16string_view, std::span<const Mark>, std::u16string& hint) {
    hint.assign(HintOf(fault, run));
}

Example ExampleOf(const Fault& fault, RunState&) { return ExamplesOf(fault.rule).front(); }

std::span<const Example> ExamplesOf(Rule rule) {
    return std::span<const Example>(kOwnExamples).subspan(static_cast<std::size_t>(rule) - 1, 1);
}

}  // namespace lirn
