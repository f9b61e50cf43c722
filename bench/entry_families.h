// Long entries of several shapes, for the benchmarks and the window's limit test.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lirn::families {

using Entry = std::u16string;

inline Entry Repeat(std::u16string_view piece, std::size_t times) {
    Entry out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out.append(piece);
    return out;
}

inline Entry Join(std::u16string_view a, std::u16string_view b, std::u16string_view c = {}) {
    Entry out;
    out.reserve(a.size() + b.size() + c.size());
    out.append(a).append(b).append(c);
    return out;
}

// Closes an entry with "=" and a number of 2s, so that it is exactly n characters long.
inline Entry Closed(Entry left, std::size_t n) {
    left.push_back(u'=');
    left.append(n > left.size() ? n - left.size() : 1, u'2');
    return left;
}

// (((x+1)+1)…+1)=2
inline Entry Nested(std::size_t n) {
    const std::size_t k = (n - 3) / 4;
    return Closed(Join(Repeat(u"(", k), u"x", Repeat(u"+1)", k)), n);
}

// x=((…(1+1)+1)…+1): the nesting in the half without x.
inline Entry DeepKnownHalf(std::size_t n) {
    const std::size_t k = (n - 3) / 4;
    // The innermost number takes up what the groups leave, so that the entry is n long.
    return Join(Join(u"x=", Repeat(u"(", k)), Entry(n - 2 - 4 * k, u'1'), Repeat(u"+1)", k));
}

// x+(1+2)+(1+2)…=2
inline Entry Siblings(std::size_t n) { return Closed(Join(u"x", Repeat(u"+(1+2)", (n - 3) / 6)), n); }

// x+1+1…+1=2
inline Entry Flat(std::size_t n) { return Closed(Join(u"x", Repeat(u"+1", (n - 3) / 2)), n); }

// x+((1+1)+(1+1))+((1+1)+(1+1))…=2: every "((" starts a candidate for doubled parentheses.
inline Entry DoubledCandidates(std::size_t n) { return Closed(Join(u"x", Repeat(u"+((1+1)+(1+1))", (n - 3) / 16)), n); }

// x=111…1
inline Entry LongNumber(std::size_t n) { return Join(u"x=", Entry(n - 2, u'1')); }

// ((…((x·1+1)·1+1)…)=2: every group mixes, so every group is judged and the
// deepest failing one must be kept until the end of the half.
inline Entry NestedMixed(std::size_t n) {
    const std::size_t k = (n - 3) / 6;
    return Closed(Join(Repeat(u"(", k), u"x", Repeat(u"·1+1)", k)), n);
}

// Entries whose finding has a mark for every second character or so.
// x=1,1,1…: R4 marks every comma.
inline Entry ManyForeign(std::size_t n) { return Join(u"x=1", Repeat(u",1", (n - 3) / 2)); }

// x=1=1=1…: R1 marks every "=" after the first.
inline Entry ManyEquals(std::size_t n) { return Join(u"x", Repeat(u"=1", (n - 1) / 2)); }

// x=(1+(1+(1…: R5 marks every "(", none of which is closed.
inline Entry Unclosed(std::size_t n) { return Join(u"x=1", Repeat(u"+(1", (n - 3) / 3)); }

}  // namespace lirn::families
