// The paren table: one row per parenthesis of a text, its depth in column 1 and its position in column 2,
// kept as a plain text "#row,col¤value…#" and read cell by cell.
#pragma once

#include <cstddef>

#include "text.h"

namespace lirn {

// The table of the parentheses of text; parenChars holds the opening, then the closing parenthesis.
// (a)(b) gives #1,1¤1#2,1¤1#3,1¤1#4,1¤1#1,2¤1#2,2¤3#3,2¤4#4,2¤6#; a text without parentheses gives "".
// Depths follow the table's own rule, so a leading ")" gets -1: )( gives the depths -1, -1.
Text BuildParenTable(TextView parenChars, TextView text);

// The value of the cell that cellKey ("[row,col]") names, or "" when the table has no such cell
// (strictly: the part of the table before its first "#", which is "" for every built table).
Text CellValue(TextView table, TextView cellKey);

// The characters of text in reverse order.
Text ReverseText(TextView text);

// Index of the first occurrence of pattern in text, or npos; linear in both, so the table
// searches stay linear whatever the key or value looks like.
std::size_t FindFirst(TextView text, TextView pattern);

// R20: returns its message when two pairs of parentheses enclose one group, else an empty view.
TextView CheckDoubledParens(const Equation& equation);

}  // namespace lirn
