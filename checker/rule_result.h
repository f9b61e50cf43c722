// What a rule answers: its message when the text breaks it, or Pass.
#pragma once

#include <string_view>

namespace lirn {

// A rule's message; every message is a fixed text that outlives any check.
using RuleResult = std::u16string_view;

// The answer of a rule the text keeps; no message is empty.
inline constexpr RuleResult Pass{};

}  // namespace lirn
