// An entry and carets under its marks, drawn for a terminal: the lines lirn-check
// --explain prints. Widths come from utf8proc, so this is lirn::terminal's, not built for the page.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "lirn/finding.h"

namespace lirn {

// What goes around each mark's carets, such as colour codes; nothing by default.
struct CaretStyle {
    std::string_view before;
    std::string_view after;
};

// Two lines in UTF-8, without line ends.
struct CaretLines {
    // The entry as it should stand on a terminal: each tab as spaces to the next
    // multiple of 8 columns, each control character as its picture (U+2400 on; C1
    // controls and lone surrogates as U+FFFD), so nothing moves the cursor.
    std::string shown;
    // "^" under a single character, "^~~" under a stretch, by the columns a terminal
    // gives each character (East Asian wide ones two); empty without marks. A mark on a
    // zero-width character gets one column, that of the character it sits on, or the
    // next free one when an earlier mark took that.
    std::string carets;
};

// The marks as Checker::Check gives them: UTF-16 units of the entry.
CaretLines DrawCarets(std::u16string_view entry, std::span<const Mark> marks, CaretStyle style = {});

// Takes what is drawn so far, whenever there is a block of it, and leaves out empty.
using Spill = std::function<void(std::string& out)>;

// DrawCarets's lines one at a time, for an entry of any length: each is drawn onto out
// and given to spill a block at a time, so that no line is ever held whole; the last of
// it stays in out. The caret line is empty, and has no place, when there are no marks.
void DrawShownLine(std::u16string_view entry, std::string& out, const Spill& spill);
void DrawCaretLine(std::u16string_view entry, std::span<const Mark> marks, CaretStyle style, std::string& out,
                   const Spill& spill);

}  // namespace lirn
