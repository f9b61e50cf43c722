#include "mixing_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "messages.h"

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

// The message of the first of the four tests that holds for an operation set.
RuleResult MixMessage(std::uint8_t s) {
    constexpr std::uint8_t all = kPlus | kMinus | kTimes | kDivide | kRaise | kLower;
    if ((s & (kPlus | kMinus)) && (s & (kTimes | kDivide | kRaise | kLower))) return kAddingMixed;
    if ((s & kTimes) && (s & (all & ~kTimes))) return kMultiplyingMixed;
    if ((s & kDivide) && (s & (all & ~kDivide))) return kDividingMixed;
    if ((s & kRaise) && (s & (all & ~kRaise))) return kRaisingMixed;
    return Pass;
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
    RuleResult message = Pass;
    std::ptrdiff_t depth = 0;
    std::size_t openIndex = 0;
};

// Walks "(" + half + ")" once. Groups of depth 1 or more are judged when they close;
// the deepest failing group wins, and the leftmost among equals, as a depth-by-depth
// walk from the deepest level would meet it first.
MixFinding FirstMixInHalf(TextView half, MixingStack& enclosing) {
    enclosing.clear();         // the open groups around the current one
    OpenGroup current{1, 0};  // the wrapping group
    bool inGroup = true;
    std::ptrdiff_t level = 1;  // opened minus closed parentheses so far
    MixFinding best;
    auto close = [&] {
        if (current.depth >= 1) {  // depths below 1 are never visited
            const RuleResult message = MixMessage(current.operations);
            if (message != Pass && (best.message == Pass || current.depth > best.depth ||
                                     (current.depth == best.depth && current.openIndex < best.openIndex)))
                best = {message, current.depth, current.openIndex};
        }
        inGroup = !enclosing.empty();
        if (inGroup) {
            current = enclosing.back();
            enclosing.pop_back();
        }
    };
    for (std::size_t i = 0; i < half.size(); ++i) {
        const char16_t c = half[i];
        if (c == u'(') {
            if (inGroup) {
                Take(current, u'#');
                enclosing.push_back(current);
            }
            current = OpenGroup{level + 1, i + 1};
            inGroup = true;
            ++level;
        } else if (c == u')') {
            --level;
            if (inGroup) close();  // else it closes nothing: what follows lies outside every group
        } else if (inGroup) {
            Take(current, c);
        }
    }
    if (inGroup) close();  // the wrapping ")"
    return best;
}

}  // namespace

// Rejects a group whose own operations mix kinds: x+2·3=5 fails, x+(2·3)=5 passes.
RuleResult CheckOperationMixing(TextView unknownHalf, TextView knownHalf, MixingStack& stack) {
    if (const RuleResult m = FirstMixInHalf(unknownHalf, stack).message; m != Pass) return m;
    return FirstMixInHalf(knownHalf, stack).message;
}

void MarkOperationMixing(const MarkInput& in, Marks& marks) {
    TextView half = in.halves.unknownHalf;
    MixFinding found = FirstMixInHalf(half, in.groups);
    if (found.message == Pass) {
        half = in.halves.knownHalf;
        found = FirstMixInHalf(half, in.groups);
    }
    const Pos offset = StartOf(in.equation, half);  // the position of half[0]
    // The wrapping group is the whole half and has no parentheses of its own;
    // any other group starts at half[openIndex - 1].
    std::size_t i = 0;
    if (found.openIndex != 0) {
        i = found.openIndex;
        AddMark(marks, offset + static_cast<Pos>(i) - 1, offset + static_cast<Pos>(i) - 1);
    }
    // Every operation the group counts as its own mixes with another kind there.
    OpenGroup group{found.depth, found.openIndex};
    std::ptrdiff_t nested = 0;
    for (; i < half.size(); ++i) {
        const char16_t c = half[i];
        if (c == u'(') {
            if (nested++ == 0) Take(group, u'#');
        } else if (c == u')') {
            if (nested-- == 0) {  // the group's own ")"
                if (found.openIndex != 0) AddMark(marks, offset + static_cast<Pos>(i), offset + static_cast<Pos>(i));
                return;
            }
        } else if (nested == 0 && Take(group, c)) {
            AddMark(marks, offset + static_cast<Pos>(i), offset + static_cast<Pos>(i));
        }
    }
}

}  // namespace lirn
