// Used by the step-by-step reference and its tests only.
// Taking the parenthesised groups of a text out of its paren table, depth by depth.
// Rows, columns, depths and positions pass between these as decimal texts.
#pragma once

#include "table_text.h"

namespace lirn::reference {

// The key of the first cell, in table order, whose whole value is value: depth cells come first,
// but a position cell can match too (9 finds [4,2] when the fourth parenthesis stands at 9). "[]" for none.
Text FindCellKey(TextView table, TextView value);

// The row of a key: [12,2] gives 12, and [] gives ].
Text KeyRow(TextView key);

// [r,c] gives [r,c+1]: [3,1] gives [3,2].
Text NextColumnKey(TextView key);

// The table without the two cells of row; later rows are numbered one lower.
Text DeleteRow(TextView table, TextView row);

// The deepest depth the table's depth rule gives the parentheses of text; "0" when none is above 0.
Text MaxParenDepth(TextView parenChars, TextView text);

// The first group at depth of text, both parentheses included; table is the paren table of text.
Text ExtractGroup(TextView text, TextView table, TextView depth);

// The table without the rows of the first two parentheses at depth, the ones ExtractGroup used.
Text RemoveGroupRows(TextView table, TextView depth);

}  // namespace lirn::reference
