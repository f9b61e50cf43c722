#include "mixing_rules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <utility>
#include <vector>

namespace lirn {
namespace {

// One bit per operation character.
enum : std::uint8_t { kPlus = 1, kMinus = 2, kTimes = 4, kDivide = 8, kRaise = 16, kLower = 32 };

// What a character is to a group: its operation bit, and whether it is a sign or an operator.
enum : std::uint8_t { kOperationBits = 63, kSign = 64, kOperator = 128 };

consteval std::array<std::uint8_t, 256> BuildRoles() {
    std::array<std::uint8_t, 256> roles{};
    const std::pair<char16_t, std::uint8_t> operations[] = {
        {u'+', kPlus}, {u'-', kMinus}, {u'\u00B7', kTimes}, {u':', kDivide}, {u'/', kRaise}, {u'\\', kLower}};
    for (const auto& [c, bit] : operations) roles[c] = bit;
    for (char16_t c : SignChars.text()) roles[c] |= kSign;
    for (char16_t c : OperatorChars.text()) roles[c] |= kOperator;
    return roles;
}
constexpr std::array<std::uint8_t, 256> kRoles = BuildRoles();

std::uint8_t RoleOf(char16_t c) { return c < kRoles.size() ? kRoles[c] : 0; }

// Which of R21's messages the first of the four tests that holds for an operation set gives, or -1.
// "-" mixes exactly as "+" does: with "·", ":", "/" or "\" the first test holds either way.
constexpr int MixMessage(std::uint8_t s) {
    constexpr std::uint8_t all = kPlus | kMinus | kTimes | kDivide | kRaise | kLower;
    if ((s & (kPlus | kMinus)) && (s & (kTimes | kDivide | kRaise | kLower))) return 0;
    if ((s & kTimes) && (s & (all & ~kTimes))) return 1;
    if ((s & kDivide) && (s & (all & ~kDivide))) return 2;
    if ((s & kRaise) && (s & (all & ~kRaise))) return 3;
    return -1;
}

// Feeds one character that stands directly in the group ('#' for a nested group)
// and returns whether it counts as an operation of the group. A sign right after
// "(" or right after an operator is a sign, not an operation; the character after
// such a dropped sign is always taken as it stands.
bool Take(OpenGroup& g, char16_t c) {
    const std::uint8_t role = RoleOf(c);
    const bool dropped = g.signDropsHere && (role & kSign);
    g.signDropsHere = !dropped && (role & kOperator);
    const std::uint8_t operation = dropped ? 0 : role & kOperationBits;
    g.operations |= operation;
    return operation != 0;
}

struct MixFinding {
    int message = -1;
    std::ptrdiff_t depth = 0;
    std::size_t openIndex = 0;
};

// The message of every operation set, so that judging a group is one look-up.
consteval std::array<std::int8_t, 64> BuildMessages() {
    std::array<std::int8_t, 64> messages{};
    for (std::size_t s = 0; s < 64; ++s) messages[s] = static_cast<std::int8_t>(MixMessage(static_cast<std::uint8_t>(s)));
    return messages;
}
constexpr std::array<std::int8_t, 64> kMessages = BuildMessages();

// The signs of positions 64w to 64w + 63 that are signs, not operations: right after
// "(", at the half's start, or right after an operation that was not itself such a sign.
// carry is whether position 64w - 1 was one, and becomes that of position 64w + 63.
Word DroppedSigns(const Equation& e, std::size_t w, Pos first, Pos last, Word& carry) {
    const Word signs = e.In(SignChars).At(w) & Span(w, first, last);
    const Word afterSign = e.In(SignChars).At(w, -1);
    const Word afterOpening = e.In(OpeningParen).At(w, -1) | Span(w, first, first);
    const Word afterOperation = e.In(OperationChars).At(w, -1);
    // After anything but a sign the answer stands on its own; after a sign it hangs on
    // whether that one dropped, so those few are read in order.
    Word dropped = signs & (afterOpening | (afterOperation & ~afterSign));
    for (Word chained = signs & afterSign & ~afterOpening; chained != 0; chained &= chained - 1) {
        const int bit = std::countr_zero(chained);
        const Word before = bit == 0 ? carry : (dropped >> (bit - 1)) & 1;
        dropped |= (~before & 1) << bit;
    }
    carry = dropped >> (kWordBits - 1);
    return dropped;
}

// Walks "(" + half + ")" once. Groups of depth 1 or more are judged when they close;
// the deepest failing group wins, and the leftmost among equals, as a depth-by-depth
// walk from the deepest level would meet it first: of two groups at one depth, the one
// that closes first also opened first. Only the parentheses and the operations other
// than + and - are read one by one; for + and -, which mix with the others alike, a
// group needs to know only that one of them is its own. A group's depth is always the
// count of open parentheses, so the stack keeps only what else it has.
MixFinding FirstMixInHalf(const Equation& equation, TextView half, MixingStack& enclosing) {
    MixFinding best;
    if (half.empty()) return best;
    const Pos first = StartOf(equation, half);
    const Pos last = first + static_cast<Pos>(half.size()) - 1;
    // At most one group open around another for each "(": the stack is sized once.
    const auto deepest = static_cast<std::size_t>(CountIn(equation, OpeningParen, first, last)) + 1;
    if (enclosing.size() < deepest) enclosing.resize(deepest, OpenGroup{0, 0});
    OpenGroup* const bottom = enclosing.data();
    OpenGroup* top = bottom;  // the groups open around the current one lie below it
    // The current group, the wrapping one at first.
    std::size_t openIndex = 0;
    std::uint8_t operations = 0;
    bool inGroup = true;
    std::ptrdiff_t level = 1;  // opened minus closed parentheses so far: the current group's depth
    const auto judge = [&] {
        const int message = kMessages[operations];
        if (message >= 0 && level > best.depth) best = {message, level, openIndex};  // depths below 1 are never visited
    };
    const Plane opening = equation.In(OpeningParen);
    const Plane closing = equation.In(ClosingParen);
    const Plane sign = equation.In(SignChars);
    const Plane others = equation.In(NonSignOperationChars);
    const TextView text = equation.text();
    Word droppedCarry = 0;
    for (auto w = static_cast<std::size_t>(first / kWordBits); w <= static_cast<std::size_t>(last / kWordBits); ++w) {
        const Word span = Span(w, first, last);
        // A group no deeper than the one found cannot win, nor can any group outside
        // every group: until a "(" opens one deeper, only the depth needs keeping. What
        // the groups passed over would have held is left as it was; none is judged a winner.
        if (level <= best.depth && (opening.At(w) & span) == 0) {
            level -= Ones(closing.At(w) & span);
            continue;
        }
        const Word dropped = DroppedSigns(equation, w, first, last, droppedCarry);
        const Word signs = sign.At(w) & span & ~dropped;  // the signs that are operations
        const Word opens = opening.At(w);
        const Word closes = closing.At(w);
        // The other operations are never dropped.
        const Word all = (opens | closes | others.At(w)) & span;
        // A sign carries up through the positions that are no event to the first event
        // above it: those events have a sign of the group's before them; a carry out of
        // the word means signs after its last event.
        const Word carried = ~all + signs;
        const Word signFirst = carried & all;
        const bool signsLast = carried < signs;
        for (Word events = all; events != 0; events &= events - 1) {
            const int bit = std::countr_zero(events);
            if (((signFirst >> bit) & 1) && inGroup) operations |= kPlus;
            if ((opens >> bit) & 1) {
                // A run of openings at once: each after the first opens a group with nothing
                // in it yet, in the group the one before opened.
                const int run = std::countr_one((opens & all) >> bit);
                if (inGroup) *top++ = OpenGroup{0, openIndex, false, operations};
                const auto index = static_cast<std::size_t>(static_cast<Pos>(w) * kWordBits + bit - first) + 1;
                for (int j = 1; j < run; ++j) *top++ = OpenGroup{0, index + static_cast<std::size_t>(j) - 1, false, 0};
                openIndex = index + static_cast<std::size_t>(run) - 1;
                operations = 0;
                inGroup = true;
                level += run;
                events &= ~(((Word{1} << (run - 1)) - 1) << bit);  // the loop takes the last
            } else if ((closes >> bit) & 1) {
                if (inGroup) {
                    judge();
                    inGroup = top != bottom;
                    if (inGroup) {
                        --top;
                        openIndex = top->openIndex;
                        operations = top->operations;
                    }
                }  // else it closes nothing: what follows lies outside every group
                --level;
                const Word ahead = events & (events - 1);
                if (level <= best.depth && (ahead & opens) == 0) {  // as above, to the word's end
                    level -= Ones(ahead & closes);
                    break;
                }
            } else if (inGroup) {
                operations |= static_cast<std::uint8_t>(kRoles[text[static_cast<std::size_t>(static_cast<Pos>(w) * kWordBits + bit - 1)]] & kOperationBits);
            }
        }
        if (signsLast && inGroup) operations |= kPlus;
    }
    if (inGroup) judge();  // the wrapping ")"
    return best;
}

}  // namespace

// Rejects a group whose own operations mix kinds: x+2·3=5 fails, x+(2·3)=5 passes.
Fault CheckOperationMixing(const Equation& equation, TextView unknownHalf, TextView knownHalf, MixingStack& stack) {
    const TextView halves[] = {unknownHalf, knownHalf};
    for (Pos which = 0; which < 2; ++which) {
        // Only "+" and "-" never mix, so a half without the others has no group to judge.
        if (halves[which].empty()) continue;
        const Pos first = StartOf(equation, halves[which]);
        if (FirstIn(equation, NonSignOperationChars, first, first + static_cast<Pos>(halves[which].size()) - 1) == 0) continue;
        const MixFinding found = FirstMixInHalf(equation, halves[which], stack);
        if (found.message >= 0) {
            return Fault(Rule::R21, MixedGroup{which, static_cast<Pos>(found.openIndex), static_cast<Pos>(found.depth)},
                         static_cast<std::uint8_t>(found.message));
        }
    }
    return Pass;
}

void MarkOperationMixing(const Fault& fault, RunState& run, Marks& marks) {
    const MixedGroup found = fault.Payload<MixedGroup>();
    const TextView half = found.half == 0 ? run.halves.unknownHalf : run.halves.knownHalf;
    const auto openIndex = static_cast<std::size_t>(found.openIndex);
    const Pos offset = StartOf(run.equation, half);  // the position of half[0]
    // The wrapping group is the whole half and has no parentheses of its own;
    // any other group starts at half[openIndex - 1].
    std::size_t i = 0;
    if (openIndex != 0) {
        i = openIndex;
        AddMark(marks, offset + static_cast<Pos>(i) - 1, offset + static_cast<Pos>(i) - 1);
    }
    // Every operation the group counts as its own mixes with another kind there.
    OpenGroup group{found.depth, openIndex};
    std::ptrdiff_t nested = 0;
    for (; i < half.size(); ++i) {
        const char16_t c = half[i];
        if (c == u'(') {
            if (nested++ == 0) Take(group, u'#');
        } else if (c == u')') {
            if (nested-- == 0) {  // the group's own ")"
                if (openIndex != 0) AddMark(marks, offset + static_cast<Pos>(i), offset + static_cast<Pos>(i));
                return;
            }
        } else if (nested == 0 && Take(group, c)) {
            AddMark(marks, offset + static_cast<Pos>(i), offset + static_cast<Pos>(i));
        }
    }
}

namespace {

// Each operand of the group the fault is in, left to right: the index in the half of its
// first character, a sign before it with it, and of its last, and the operation before it,
// 0 for the first.
template <class F>
void EachOperand(const MixedGroup& found, TextView half, F visit) {
    const auto openIndex = static_cast<std::size_t>(found.openIndex);
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t signStart = none;
    std::uint8_t before = 0;
    OpenGroup group{found.depth, openIndex};
    const auto plain = [&](std::size_t i) { return i < half.size() && RoleOf(half[i]) == 0 && half[i] != u'(' && half[i] != u')'; };
    for (std::size_t i = openIndex; i < half.size(); ++i) {
        const char16_t c = half[i];
        if (c == u')') break;  // the group's own
        const std::size_t first = i;
        if (c == u'(') {
            Take(group, u'#');
            for (std::ptrdiff_t nested = 1; nested > 0;) nested += half[++i] == u'(' ? 1 : half[i] == u')' ? -1 : 0;
        } else if (RoleOf(c) != 0) {
            if (!Take(group, c)) {
                if (signStart == none) signStart = i;  // a sign of the next operand
            } else {
                before = RoleOf(c) & kOperationBits;
            }
            continue;
        } else {
            Take(group, c);
            while (plain(i + 1)) ++i;
        }
        visit(signStart != none ? signStart : first, i, before);
        signStart = none;
        before = 0;
    }
}

// Where "·" or ":" mixes with the others, what school reads first gets parentheses: a power
// chain, then the "·" and ":" left to right, a run of one of them at a time: x/2·3 is
// (x/2)·3 and x·2:4 (x·2):4, the same either way; x:2·3 is (x:2)·3 only as school reads it,
// and many a pupil means x:(2·3), so that one is unsure. A chain of "/" with "\" gets none.
void MendOthersMixing(const MixedGroup& found, RunState& run, Edits& edits) {
    const TextView half = found.half == 0 ? run.halves.unknownHalf : run.halves.knownHalf;
    const Pos offset = StartOf(run.equation, half);
    constexpr std::uint8_t power = kRaise | kLower;
    // First how many runs of "·" or ":" there are, and whether a chain mixes "/" with "\".
    int runs = 0;
    std::uint8_t last = 0;       // the last "·" or ":"
    std::uint8_t firstRun = 0;   // the kind of the first run
    std::uint8_t chainKinds = 0; // the powers of the current chain
    bool mixedChain = false;
    EachOperand(found, half, [&](std::size_t, std::size_t, std::uint8_t before) {
        if (before & power) {
            chainKinds |= before;
            mixedChain |= chainKinds == power;
            return;
        }
        chainKinds = 0;
        if (before == 0) return;
        if (before != last) ++runs;
        if (firstRun == 0) firstRun = before;
        last = before;
    });
    if (mixedChain || runs == 0) return;
    run.mendUnsure = runs > 2 || (runs == 2 && firstRun == kDivide);
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t pendingFirst = none;  // the operand before, whose ends wait for the operation after it
    std::size_t pendingLast = 0;
    std::uint8_t pendingBefore = 0;
    std::uint8_t runKind = 0;
    const auto settle = [&](std::uint8_t after) {
        if (pendingFirst == none) return;
        if ((after & power) && !(pendingBefore & power))
            InsertBefore(edits, offset + static_cast<Pos>(pendingFirst), u"(", true);
        if ((pendingBefore & power) && !(after & power)) InsertBefore(edits, offset + static_cast<Pos>(pendingLast) + 1, u")");
        if (!(after & power) && after != 0) {
            if (runKind != 0 && after != runKind) InsertBefore(edits, offset + static_cast<Pos>(pendingLast) + 1, u")");
            runKind = after;
        }
    };
    EachOperand(found, half, [&](std::size_t first, std::size_t lastIndex, std::uint8_t before) {
        if (pendingFirst == none) {
            for (int k = 1; k < runs; ++k) InsertBefore(edits, offset + static_cast<Pos>(first), u"(", true);
        }
        settle(before);
        pendingFirst = first;
        pendingLast = lastIndex;
        pendingBefore = before;
    });
    settle(0);
}

}  // namespace

// Where + and - mix with the others, the others bind first, as students learn: each chain
// of operands joined by "·", ":", "/" or "\" gets parentheses, left to right, in the group
// the fault is in: x+2·3=5 is x+(2·3)=5. Where the others mix among themselves, as above;
// "/" with "\" alone gets no mend.
void MendOperationMixing(const Fault& fault, RunState& run, Edits& edits) {
    if (fault.message == 1 || fault.message == 2) return MendOthersMixing(fault.Payload<MixedGroup>(), run, edits);
    if (fault.message != 0) return;
    const MixedGroup found = fault.Payload<MixedGroup>();
    const TextView half = found.half == 0 ? run.halves.unknownHalf : run.halves.knownHalf;
    const auto openIndex = static_cast<std::size_t>(found.openIndex);
    const Pos offset = StartOf(run.equation, half);
    constexpr std::uint8_t binding = kTimes | kDivide | kRaise | kLower;
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::size_t chainStart = none;  // the chain's first operand, with a sign before it
    std::size_t chainEnd = 0;       // the last character of the chain's last operand
    std::size_t signStart = none;   // a sign that begins the next operand
    bool binds = false;             // the chain has an operation that binds first
    const auto endChain = [&] {
        if (chainStart != none && binds) {
            InsertBefore(edits, offset + static_cast<Pos>(chainStart), u"(", true);
            InsertBefore(edits, offset + static_cast<Pos>(chainEnd) + 1, u")");
        }
        chainStart = signStart = none;
        binds = false;
    };
    const auto operand = [&](std::size_t first, std::size_t last) {
        if (chainStart == none) chainStart = signStart != none ? signStart : first;
        signStart = none;
        chainEnd = last;
    };
    OpenGroup group{found.depth, openIndex};
    for (std::size_t i = openIndex; i < half.size(); ++i) {
        const char16_t c = half[i];
        if (c == u')') break;  // the group's own
        if (c == u'(') {
            Take(group, u'#');
            const std::size_t first = i;
            for (std::ptrdiff_t nested = 1; nested > 0;) nested += half[++i] == u'(' ? 1 : half[i] == u')' ? -1 : 0;
            operand(first, i);
            continue;
        }
        const std::uint8_t role = RoleOf(c);
        const bool operation = Take(group, c);
        if (role == 0) {
            operand(i, i);
        } else if (!operation) {
            if (chainStart == none && signStart == none) signStart = i;  // a sign of the next operand
        } else if (role & binding) {
            binds = true;
        } else {
            endChain();
        }
    }
    endChain();
}

}  // namespace lirn
