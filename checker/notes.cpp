#include "notes.h"

namespace lirn {

void WriteNotes(const Equation&, std::u16string_view, std::vector<std::u16string>& notes) { notes.clear(); }

}  // namespace lirn
