// The check run: blanks out, rules R1 to R21 in their fixed order, first failure wins.
#pragma once

#include "text.h"

namespace lirn {

inline constexpr TextView VerdictText = u"Lirnet er rett.";

struct Halves {
    Text unknownHalf;  // the half that holds x
    Text knownHalf;    // the other half; empty when "=" stands first or last
    friend bool operator==(const Halves&, const Halves&) = default;
};

// The entry text without its blanks (U+0020 only).
Text RemoveBlanks(TextView entryText);

// The pieces around "=" sorted into the half with x and the other one.
Halves SplitHalves(TextView equationText);

// The message of the first rule the entry breaks, or "Lirnet er rett.".
Text CheckEquation(TextView entryText);

}  // namespace lirn
