#include "paren_table.h"

#include <algorithm>
#include <vector>

namespace lirn {
namespace {

constexpr char16_t kEntryMark = u'#';
constexpr char16_t kValueMark = u'\u00A4';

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
    if (const std::size_t at = FindFirst(table, search); at != TextView::npos) rest = table.substr(at + search.size());
    if (const std::size_t end = rest.find(kEntryMark); end != TextView::npos) rest = rest.substr(0, end);
    return Text{rest};
}

Text ReverseText(TextView text) { return Text{text.rbegin(), text.rend()}; }

namespace {

constexpr TextView kDoubledParens = u"Lirnet kan ikke inneholde tvefoldige parenteser.";

}  // namespace

// Rejects two pairs of parentheses around one group: 2·((x+1))=5 fails, (2·(x+1))=5 passes.
// A pair of adjacent or once-separated openings whose inner one is closed by a ")" that
// another ")" follows at once, all on one side of "=". The inner opening's match is the
// ")" where the count of open parentheses first falls back, found for all with one stack.
TextView CheckDoubledParens(const Equation& equation) {
    const TextView w = equation.text();
    const bool hasEquals = equation.EqualsPos() != 0;
    const std::size_t q = static_cast<std::size_t>(equation.EqualsPos()) - 1;  // 0-based
    std::vector<std::size_t> open;
    open.reserve(static_cast<std::size_t>(std::count(w.begin(), w.end(), u'(')));  // one allocation
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (w[i] == u'(') {
            open.push_back(i);
        } else if (w[i] == u')' && !open.empty()) {
            const std::size_t inner = open.back();
            open.pop_back();
            // The parenthesis before the inner opening, with at most one other character between.
            std::size_t outer;
            if (inner >= 1 && w[inner - 1] == u'(')
                outer = inner - 1;
            else if (inner >= 2 && w[inner - 1] != u')' && w[inner - 2] == u'(')
                outer = inner - 2;
            else
                continue;
            const bool closedTwice = i + 1 < w.size() && w[i + 1] == u')';
            const bool oneSide = !hasEquals || q > i || q < outer;
            if (closedTwice && oneSide) return kDoubledParens;
        }
    }
    return {};
}

}  // namespace lirn
