#include "depth_groups.h"

#include <algorithm>
#include <optional>

#include "paren_table.h"

namespace lirn::reference {
namespace {

constexpr char16_t kEntryMark = u'#';
constexpr char16_t kValueMark = u'\u00A4';

// A decimal text ("-" then digits, or digits) as an integer; nothing for any other text.
// Saturates far beyond any row or position, so adding one never overflows.
std::optional<long long> DecimalValue(TextView t) {
    constexpr long long kLimit = 1'000'000'000'000'000LL;
    const bool negative = !t.empty() && t.front() == u'-';
    if (negative) t.remove_prefix(1);
    if (t.empty()) return std::nullopt;
    long long value = 0;
    for (const char16_t c : t) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = std::min(kLimit, value * 10 + (c - u'0'));
    }
    return negative ? -value : value;
}

}  // namespace

Text FindCellKey(TextView table, TextView value) {
    Text search;
    search.reserve(value.size() + 2);
    search += kValueMark;
    search += value;
    search += kEntryMark;
    TextView before = table;
    if (const std::size_t at = FindFirst(table, search); at != TextView::npos) before = table.substr(0, at);
    // The part after the last "#" (the whole text when it has none) is "row,col".
    if (const std::size_t mark = before.rfind(kEntryMark); mark != TextView::npos) before.remove_prefix(mark + 1);
    Text key;
    key.reserve(before.size() + 2);
    key += u'[';
    key += before;
    key += u']';
    return key;
}

Text KeyRow(TextView key) {
    if (!key.empty()) key.remove_prefix(1);
    return Text{key.substr(0, key.find(u','))};
}

Text NextColumnKey(TextView key) {
    const TextView afterOpening = key.empty() ? key : key.substr(1);
    const TextView row = afterOpening.substr(0, afterOpening.find(u','));
    TextView column;
    if (const std::size_t comma = key.rfind(u','); comma != TextView::npos && comma + 2 < key.size()) {
        column = key.substr(comma + 1, key.size() - comma - 2);
    }
    // A column that is no number (as in [] or [3,x]) reads as 0, so the key gets column 1.
    Text next;
    next += u'[';
    next += row;
    next += u',';
    next += DecimalText(DecimalValue(column).value_or(0) + 1);
    next += u']';
    return next;
}

Text DeleteRow(TextView table, TextView row) {
    // A row that is no number deletes nothing; so does an entry whose own row is no number, which stays as it is.
    const std::optional<long long> target = DecimalValue(row);
    if (!target) return Text{table};
    Text out;
    out.reserve(table.size());
    std::size_t begin = 0;
    while (begin <= table.size()) {
        std::size_t end = table.find(kEntryMark, begin);
        if (end == TextView::npos) end = table.size();
        const TextView entry = table.substr(begin, end - begin);
        begin = end + 1;
        if (entry.empty()) continue;
        const std::size_t comma = std::min(entry.find(u','), entry.size());
        const std::optional<long long> r = DecimalValue(entry.substr(0, comma));
        if (!r || *r < *target) {
            out += kEntryMark;
            out += entry;
        } else if (*r > *target) {
            out += kEntryMark;
            out += DecimalText(*r - 1);
            out += entry.substr(comma);
        }
    }
    if (!out.empty()) out += kEntryMark;
    return out;
}

Text MaxParenDepth(TextView parenChars, TextView text) {
    long long deepest = 0;
    ForEachParenDepth(parenChars, text, [&](long long, long long depth) { deepest = std::max(deepest, depth); });
    return DecimalText(deepest);
}

Text ExtractGroup(TextView text, TextView table, TextView depth) {
    // A depth held by fewer than two depth cells finds an absent cell, whose value "" reads as 0:
    // the stretch is then cut to what lies inside the text, usually nothing.
    const Text key = FindCellKey(table, depth);
    const long long first = DecimalValue(CellValue(table, NextColumnKey(key))).value_or(0);
    const Text rest = DeleteRow(table, KeyRow(key));
    const long long last = DecimalValue(CellValue(rest, NextColumnKey(FindCellKey(rest, depth)))).value_or(0);
    const long long from = std::max(first, 1LL);
    const long long to = std::min(last, static_cast<long long>(text.size()));
    if (to < from) return {};
    return Text{text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1))};
}

Text RemoveGroupRows(TextView table, TextView depth) {
    // A depth without a second depth cell deletes whatever FindCellKey names next: a position cell's row, or nothing.
    const Text once = DeleteRow(table, KeyRow(FindCellKey(table, depth)));
    return DeleteRow(once, KeyRow(FindCellKey(once, depth)));
}

}  // namespace lirn::reference
