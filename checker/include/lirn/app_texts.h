// The programs' own texts, lirn-check's and the window's, from the catalogue in po/.
#pragma once

#include <string_view>

#include "lirn/language.h"

namespace lirn {

// The text under key in the language, UTF-8 and fixed; the key itself where the
// catalogue has none, which the tests do not let pass.
std::string_view AppText(std::string_view key, Language language);

}  // namespace lirn
