// What a rule is to the run: a step that answers with a typed fault, a marker that
// draws the fault, and one descriptor that holds both with the rule's texts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "equation.h"
#include "lirn/check_run.h"
#include "lirn/finding.h"
#include "lirn/language.h"
#include "lirn_texts.h"
#include "scratch.h"

namespace lirn {

// A table of texts in each language, read by Language: the catalogue's, made from po/.
// Read at run time as UTF-16; the compile-time checks read its UTF-8.
class Localized {
public:
    constexpr Localized() = default;
    template <class Table>
        requires requires(const Table& t) { t.utf8; }
    constexpr Localized(const Table& table)  // NOLINT: a table is one
        : table_(&table), read_([](const void* t, std::size_t l) { return (*static_cast<const Table*>(t))[l]; }) {
        for (std::size_t l = 0; l < text::kLanguages; ++l) utf8_[l] = table.utf8[l];
    }
    std::span<const std::u16string_view> operator[](Language language) const {
        return read_ == nullptr ? std::span<const std::u16string_view>() : read_(table_, static_cast<std::size_t>(language));
    }
    constexpr std::span<const std::string_view> Utf8(Language language) const {
        return utf8_[static_cast<std::size_t>(language)];
    }

private:
    const void* table_ = nullptr;
    std::span<const std::u16string_view> (*read_)(const void*, std::size_t) = nullptr;
    std::array<std::span<const std::string_view>, text::kLanguages> utf8_{};
};

enum class Rule : std::uint8_t {
    None,
    R1, R2, R3, R4, R5, R6, R7, R8, R9, R10, R11, R12, R13, R14, R15, R16, R17, R18, R19, R20, R21,
};

// Where a step found its fault, for the marker and the mender to read without searching
// again: a struct of the rule's own that names up to three positions (1-based in the
// equation text, or what the rule says), each a Pos.
template <class P>
concept FaultPayload = std::is_aggregate_v<P> && sizeof(P) % sizeof(Pos) == 0 && sizeof(P) <= 3 * sizeof(Pos);

// A step's answer: the rule that broke, which of its messages, and the rule's payload,
// read back as the type it was written as. None: the text keeps every rule the step decides.
class Fault {
public:
    constexpr Fault() noexcept = default;
    explicit constexpr Fault(Rule broken, std::uint8_t which = 0) noexcept : rule(broken), message(which) {}
    // A payload's positions in the order it names them. Both ways are always inlined: the
    // page's build, for size, inlines nothing unasked, and a call for each cost it 0.9 KB.
    template <FaultPayload P>
    [[gnu::always_inline]] constexpr Fault(Rule broken, const P& payload, std::uint8_t which = 0) noexcept
        : rule(broken), message(which) {
        if constexpr (sizeof(P) == sizeof(Pos)) {
            const auto [a] = payload;
            at_[0] = a;
        } else if constexpr (sizeof(P) == 2 * sizeof(Pos)) {
            const auto [a, b] = payload;
            at_[0] = a;
            at_[1] = b;
        } else {
            const auto [a, b, c] = payload;
            at_[0] = a;
            at_[1] = b;
            at_[2] = c;
        }
    }

    explicit constexpr operator bool() const noexcept { return rule != Rule::None; }
    // The payload the step wrote, read as the type it was written as.
    template <FaultPayload P>
    [[gnu::always_inline]] constexpr P Payload() const noexcept {
        if constexpr (sizeof(P) == sizeof(Pos)) return P{at_[0]};
        else if constexpr (sizeof(P) == 2 * sizeof(Pos)) return P{at_[0], at_[1]};
        else return P{at_[0], at_[1], at_[2]};
    }

    Rule rule = Rule::None;
    std::uint8_t message = 0;

private:
    Pos at_[3] = {0, 0, 0};
};

inline constexpr Fault Pass{};

constexpr Fault Broke(Rule rule) noexcept { return Fault(rule); }
template <FaultPayload P>
constexpr Fault Broke(Rule rule, const P& payload) noexcept { return Fault(rule, payload); }

// The payload of the rules whose marker marks one stretch, first to last: R8 to R10's
// operand run, R16's two characters, R17's and R19's parentheses with what they hold,
// and the number R18 finds x written into.
struct FaultSpan {
    Pos first;
    Pos last;
};

// What the steps of one run share; the stacks are scratch that a Checker keeps.
struct RunState {
    const Equation& equation;
    Halves halves;                       // formed afresh before the rules that ask for them
    std::vector<std::size_t>& openings;  // R5, R6 and R20
    MixingStack& groups;                 // R21
    // Set by a marker that knows its marks come in order with a unit or more between each
    // two: then nothing needs to be sorted or joined.
    bool marksApart = false;
    // Set by a mender whose edits each put one unit in place of the one they replace, with
    // a unit or more between each two: the rewrite then writes them over a copy of the
    // entry, with a stretch apiece, and looks at none of them first.
    bool editsInPlace = false;
    // Set by a mender whose rewrite is the likely meaning rather than the certain one.
    bool mendUnsure = false;
    Language language = Language::Nb;  // of the hint and the notes
};

using Step = Fault (*)(RunState&);
using Marks = std::vector<Mark>;
using Marker = void (*)(const Fault&, RunState&, Marks&);

// One change of a mend, in units of the equation text counted from 0: unit begin
// replaced by text, or text put in before it. Without blanks these are the entry's units
// as they stand. Put in between two characters that blanks part, text sits against the
// one before, or with withNext against the one after, as an opening parenthesis belongs
// to what it opens. 16 bytes: a mend may hold an edit for every other unit of a long entry,
// and one is only made of an entry that marks can hold, so begin fits in 32 bits.
struct Edit {
    const char16_t* textData;
    std::uint32_t begin;
    std::uint16_t textSize;  // a mender's texts are a few units
    bool replaces;           // unit begin goes; else the text goes in before it
    bool withNext;
    TextView text() const noexcept { return {textData, textSize}; }
    std::size_t end() const noexcept { return std::size_t{begin} + replaces; }  // of what is replaced, past it
};
static_assert(sizeof(Edit) <= 16);

// A vector's allocator that leaves what resize adds unwritten, for a buffer whose
// elements are each written before they are read.
template <class T>
struct UnfilledAllocator : std::allocator<T> {
    UnfilledAllocator() = default;
    template <class U>
    explicit UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};

// A mender that may write an edit for most units of a long entry makes room for them at
// once and writes each with no check for room.
using Edits = std::vector<Edit, UnfilledAllocator<Edit>>;
// Writes, in order of position, the edits of the rewrite that is clearly what was meant
// by the fault; none when no one rewrite is.
using Mender = void (*)(const Fault&, RunState&, Edits&);
// A second, fuller rewrite that a rule offers in place of its plain mend where checking
// the plain one shows that it falls short: written beside it, tried where wanted says so
// of the plain mend checked, and offered where it mends the fault too and better says so
// of it checked.
struct FullerMend {
    Mender mend = nullptr;
    bool (*wanted)(const Mend& plain) = nullptr;
    bool (*better)(const Mend& fuller) = nullptr;
};

// Everything about one rule. Rules that one pass decides between share its step and
// stand together in the run table, each after the first saying so; the step runs once
// for all of them.
struct RuleDescriptor {
    Rule id;
    std::string_view name;
    std::span<const std::u16string_view> messages;  // Fault::message indexes these
    // One plain sentence a student can act on, for each message in the same order, then the
    // templates WriteHint fills with the entry's own characters for particular faults; in
    // each language, in the same order.
    Localized hints;
    Step step;
    // Decided by the same step as the rule before it: the step runs once for both.
    bool stepOfRuleBefore = false;
    bool formsHalves = false;  // the halves are formed afresh before the step
    Marker mark = nullptr;     // none for a rule about the whole entry
    std::string_view marks;    // what the marks show, in words
    Mender mend = nullptr;     // none where no rewrite is safe to offer
    FullerMend fuller = {};    // none for most rules
    std::string_view mends = {};  // what the mend does, in words; empty without one
    std::string_view unsureMends = {};  // which of those rewrites are unsure, in words; empty when none is
    std::u16string_view failing;
    std::u16string_view passing;
};

// The 1-based position in the equation text of the first character of a half.
inline Pos StartOf(const Equation& e, TextView half) { return static_cast<Pos>(half.data() - e.text().data()) + 1; }

inline void AddMark(Marks& marks, Pos first, Pos last) {
    marks.push_back({static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last)});
}

// Room at once for the marks of a long stretch, as many more as bits(w) finds from..to:
// grown by doubling, millions of marks would be copied, and held twice while they were.
template <class F>
void RoomForMarks(Marks& marks, const Equation& e, Pos from, Pos to, F bits) {
    constexpr Pos kCountedFrom = Pos{1} << 12;  // a short entry's few marks cost less uncounted
    if (to - from < kCountedFrom) return;
    marks.reserve(marks.size() + static_cast<std::size_t>(CountWhere(e, from, to, bits)));
}

// Whether no two neighbours among positions from..to both have a bit in bits(w, offset),
// a word of a plane read offset positions on: marks of those positions, one apiece,
// then lie apart.
template <class F>
bool NoTwoTouch(const Equation& e, Pos from, Pos to, F bits) {
    return FirstWhere(e, from + 1, to, [&](std::size_t w) { return bits(w, 0) & bits(w, -1); }) == 0;
}

// The marker of a rule whose step found the one stretch to mark.
inline void MarkFaultSpan(const Fault& fault, RunState& run, Marks& marks) {
    const auto [first, last] = fault.Payload<FaultSpan>();
    AddMark(marks, first, last);
    run.marksApart = true;
}

// The edits of a mender, at 1-based positions from 1 to n, or n + 1 for what goes in at the end.
inline Edit Replacement(Pos at, TextView text) {
    return {text.data(), static_cast<std::uint32_t>(at - 1), static_cast<std::uint16_t>(text.size()), true, false};
}
inline Edit Insertion(Pos at, TextView text, bool withNext = false) {
    return {text.data(), static_cast<std::uint32_t>(at - 1), static_cast<std::uint16_t>(text.size()), false, withNext};
}
inline void Replace(Edits& edits, Pos at, TextView text) { edits.push_back(Replacement(at, text)); }
inline void Remove(Edits& edits, Pos at) { Replace(edits, at, {}); }
inline void InsertBefore(Edits& edits, Pos at, TextView text, bool withNext = false) {
    edits.push_back(Insertion(at, text, withNext));
}

// The character at 1-based position i, or "=" outside the text.
inline char16_t CharAt(const Equation& e, Pos i) {
    return i >= 1 && i <= e.size() ? e.text()[static_cast<std::size_t>(i - 1)] : u'=';
}

// Whether the pair at opening and closing can go with what it holds read as before: not
// where a number, x or another pair stands against it outside, as (98)4 would be 984 and
// 1(-5) 1-5.
inline bool PairMayGo(const Equation& e, Pos opening, Pos closing) {
    return !e.Is(opening - 1, OperandChars) && !e.Is(opening - 1, ClosingParen) && !e.Is(closing + 1, OperandChars) &&
           !e.Is(closing + 1, OpeningParen);
}

// The mender of a rule whose fault is a pair of parentheses that should go: the stretch's ends.
// A product written without "·", as 62x, holds together only inside its pair: 7:(4x) is
// 7:(4·x), where 7:4x reads (7:4)·x, and (62x)\3 is no 62·(x\3); there the pair stays.
inline void RemoveFaultParens(const Fault& fault, RunState& run, Edits& edits) {
    const auto [opening, closing] = fault.Payload<FaultSpan>();
    const Equation& e = run.equation;
    if (!PairMayGo(e, opening, closing)) return;
    // More operand characters than digits and points, and more than one: x beside a number.
    const Pos operands = CountIn(e, OperandChars, opening + 1, closing - 1);
    const bool product = operands > 1 && operands > CountIn(e, NumberChars, opening + 1, closing - 1);
    const auto divides = [&](Pos i) { const char16_t c = CharAt(e, i); return c == u':' || c == u'/' || c == u'\\'; };
    Pos before = opening - 1;  // past a sign, as in 8:+(2x)
    while (e.Is(before, SignChars)) --before;
    if (product && (divides(before) || divides(closing + 1))) return;
    Remove(edits, opening);
    Remove(edits, closing);
}

}  // namespace lirn
