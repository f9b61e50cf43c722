// Used by the step-by-step reference and its tests only.
// The paren table: one row per parenthesis of a text, its depth in column 1 and its position in column 2,
// kept as a plain text "#row,col¤value…#" and read cell by cell.
#pragma once

#include <cstddef>

#include "table_text.h"

namespace lirn::reference {

// The table of the parentheses of text; parenChars holds the opening, then the closing parenthesis.
// (a)(b) gives #1,1¤1#2,1¤1#3,1¤1#4,1¤1#1,2¤1#2,2¤3#3,2¤4#4,2¤6#; a text without parentheses gives "".
// Depths follow the table's own rule, so a leading ")" gets -1: )( gives the depths -1, -1.
Text BuildParenTable(TextView parenChars, TextView text);

// Calls f(position, depth) for every parenthesis of text, left to right, with its 1-based
// position and the depth the table records for it: an opening after an opening goes one
// deeper, a closing after a closing one shallower, and any other pair stays level.
template <class F>
void ForEachParenDepth(TextView parenChars, TextView text, F f) {
    // A missing parenthesis character matches nothing; when both are the same, it counts as opening.
    const int opening = At(parenChars, 1);
    const int closing = At(parenChars, 2);
    enum class Kind { None, Opening, Closing } previous = Kind::None;
    long long depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int c = text[i];
        if (c == opening) {
            if (previous != Kind::Closing) ++depth;
            previous = Kind::Opening;
        } else if (c == closing) {
            if (previous != Kind::Opening) --depth;
            previous = Kind::Closing;
        } else {
            continue;
        }
        f(static_cast<long long>(i) + 1, depth);
    }
}

// The value of the cell that cellKey ("[row,col]") names, or "" when the table has no such cell
// (strictly: the part of the table before its first "#", which is "" for every built table).
Text CellValue(TextView table, TextView cellKey);

// The characters of text in reverse order.
Text ReverseText(TextView text);

// Index of the first occurrence of pattern in text, or npos; linear in both, so the table
// searches stay linear whatever the key or value looks like.
std::size_t FindFirst(TextView text, TextView pattern);

}  // namespace lirn::reference
