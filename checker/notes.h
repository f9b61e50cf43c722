// What an entry may not say as its writer meant, whatever the check finds: "/" and "\"
// are powers in Lirn, where a student may mean division.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "equation.h"
#include "lirn/language.h"

namespace lirn {

// The notes for the entry whose equation this is, in the language, into notes; none for most entries.
void WriteNotes(const Equation& equation, std::u16string_view entry, Language language, std::vector<std::u16string>& notes);

}  // namespace lirn
