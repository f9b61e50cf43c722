#include "mixing_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace lirn {
namespace {

constexpr TextView kAddingMixed =
    u"Tillegging ogell fratrekking kan ikke stå sammen med andre gjerninger enn seg selv innbyrdes det samme laget.";
constexpr TextView kMultiplyingMixed =
    u"Ganging kan ikke stå sammen med andre gjerningar enn seg selv innbyrdes det samme laget.";
constexpr TextView kDividingMixed = u"Deling kan ikke stå sammen med andre gjerningar innbyrdes det samme laget.";
constexpr TextView kRaisingMixed = u"Opphøying kan ikke stå sammen med andre gjerningar innbyrdes det samme laget.";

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
TextView MixMessage(std::uint8_t s) {
    constexpr std::uint8_t all = kPlus | kMinus | kTimes | kDivide | kRaise | kLower;
    if ((s & (kPlus | kMinus)) && (s & (kTimes | kDivide | kRaise | kLower))) return kAddingMixed;
    if ((s & kTimes) && (s & (all & ~kTimes))) return kMultiplyingMixed;
    if ((s & kDivide) && (s & (all & ~kDivide))) return kDividingMixed;
    if ((s & kRaise) && (s & (all & ~kRaise))) return kRaisingMixed;
    return {};
}

// What a group has seen of its own content so far. A sign right after "(" or
// right after an operator is a sign, not an operation; the character after such
// a dropped sign is always taken as it stands.
struct GroupState {
    std::ptrdiff_t depth;
    std::size_t openIndex;
    bool signDropsHere = true;  // at the start, or right after an operator
    std::uint8_t operations = 0;

    // Feeds one character that stands directly in the group ('#' for a nested group);
    // returns whether it counts as an operation of the group.
    bool Take(char16_t c) {
        const std::uint8_t role = RoleOf(c);
        const bool dropped = signDropsHere && (role & kSign);
        signDropsHere = !dropped && (role & kOperator);
        const std::uint8_t operation = dropped ? 0 : role & kOperationBits;
        operations |= operation;
        return operation != 0;
    }
};

struct MixFinding {
    TextView message;
    std::ptrdiff_t depth = 0;
    std::size_t openIndex = 0;
};

// Walks "(" + half + ")" once. Groups of depth 1 or more are judged when they close;
// the deepest failing group wins, and the leftmost among equals, as a depth-by-depth
// walk from the deepest level would meet it first.
TextView FirstMixInHalf(TextView half) {
    std::vector<GroupState> enclosing;  // the open groups around the current one
    enclosing.reserve(static_cast<std::size_t>(std::count(half.begin(), half.end(), u'(')));  // one allocation
    GroupState current{1, 0};  // the wrapping group
    bool inGroup = true;
    std::ptrdiff_t level = 1;  // opened minus closed parentheses so far
    MixFinding best;
    auto close = [&] {
        if (current.depth >= 1) {  // depths below 1 are never visited
            const TextView message = MixMessage(current.operations);
            if (!message.empty() && (best.message.empty() || current.depth > best.depth ||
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
                current.Take(u'#');
                enclosing.push_back(current);
            }
            current = GroupState{level + 1, i + 1};
            inGroup = true;
            ++level;
        } else if (c == u')') {
            --level;
            if (inGroup) close();  // else it closes nothing: what follows lies outside every group
        } else if (inGroup) {
            current.Take(c);
        }
    }
    if (inGroup) close();  // the wrapping ")"
    return best.message;
}

}  // namespace

Text GroupOperations(TextView group) {
    Text s;
    if (group.size() < 2) return s;
    GroupState g{1, 0};
    std::ptrdiff_t nested = 0;
    for (std::size_t i = 1; i + 1 < group.size(); ++i) {
        const char16_t c = group[i];
        if (c == u'(') {
            if (nested++ == 0) g.Take(u'#');
        } else if (c == u')') {
            if (nested > 0) --nested;
        } else if (nested == 0) {
            if (g.Take(c)) s.push_back(c);
        }
    }
    return s;
}

// Rejects a group whose own operations mix kinds: x+2·3=5 fails, x+(2·3)=5 passes.
TextView CheckOperationMixing(TextView unknownHalf, TextView knownHalf) {
    if (const TextView m = FirstMixInHalf(unknownHalf); !m.empty()) return m;
    return FirstMixInHalf(knownHalf);
}

}  // namespace lirn
