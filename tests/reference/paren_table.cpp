/*
 * Keeps the paren table as one flat text and reads it back. BuildParenTable walks the parentheses
 * with ForEachParenDepth and writes every depth cell, then every position cell, each as
 * "#row,col¤value", and closes with one "#". CellValue turns a "[row,col]" key into the search
 * text "#row,col¤", finds it with FindFirst and cuts the value off at the next "#".
 */
#include "paren_table.h"

#include <algorithm>
#include <vector>

namespace lirn::reference {
namespace {

constexpr char16_t kEntryMark = u'#';
constexpr char16_t kValueMark = u'\u00A4';

// Row 3, column '2' and value 4 append "#3,2¤4"; the "#" that closes the value comes from the next
// cell or from the final mark.
void AppendEntry(Text& out, long long row, char16_t column, long long value) {
    out += kEntryMark;
    out += DecimalText(row);
    out += u',';
    out += column;
    out += kValueMark;
    out += DecimalText(value);
}

}  // namespace

std::size_t FindFirst(TextView text, TextView pattern) {
    if (pattern.empty()) return 0;
    if (pattern.size() > text.size()) return TextView::npos;
    // Knuth-Morris-Pratt: border[i] is the longest proper border of pattern[0..i].
    std::vector<std::size_t> border(pattern.size(), 0);
    for (std::size_t i = 1, k = 0; i < pattern.size(); ++i) {
        while (k > 0 && pattern[i] != pattern[k]) k = border[k - 1];
        if (pattern[i] == pattern[k]) ++k;
        border[i] = k;
    }
    for (std::size_t i = 0, k = 0; i < text.size(); ++i) {
        while (k > 0 && text[i] != pattern[k]) k = border[k - 1];
        if (text[i] == pattern[k]) ++k;
        if (k == pattern.size()) return i + 1 - k;
    }
    return TextView::npos;
}

Text BuildParenTable(TextView parenChars, TextView text) {
    long long row = 0;
    Text depths;
    Text positions;
    ForEachParenDepth(parenChars, text, [&](long long position, long long depth) {
        ++row;
        AppendEntry(depths, row, u'1', depth);
        AppendEntry(positions, row, u'2', position);
    });
    // Without parentheses there are no cells, so there is no closing mark either.
    if (depths.empty()) return {};
    depths += positions;
    depths += kEntryMark;
    return depths;
}

Text CellValue(TextView table, TextView cellKey) {
    const TextView inner = cellKey.size() < 2 ? TextView{} : cellKey.substr(1, cellKey.size() - 2);
    Text search;
    search.reserve(inner.size() + 2);
    search += kEntryMark;
    search += inner;
    search += kValueMark;
    TextView rest = table;
    // A missing key leaves rest as the whole table, and the cut below keeps only what precedes its
    // first "#".
    if (const std::size_t at = FindFirst(table, search); at != TextView::npos) rest = table.substr(at + search.size());
    if (const std::size_t end = rest.find(kEntryMark); end != TextView::npos) rest = rest.substr(0, end);
    return Text{rest};
}

Text ReverseText(TextView text) { return Text{text.rbegin(), text.rend()}; }

}  // namespace lirn::reference
