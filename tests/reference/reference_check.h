// The check run as a literal, step-by-step reading of the writing rules: every rule consumes its own
// copy exactly as the rule text says, with no shortcut. Slow on purpose; the fast checker is compared to it.
#pragma once

#include <string>
#include <string_view>

namespace lirn::reference {

// The message of the first rule the entry breaks (R1 to R21), or "Lirnet er rett.".
std::u16string CheckEquationStepByStep(std::u16string_view entryText);

}  // namespace lirn::reference
