// Each message in a student's words: the messages keep the rule book's own (lirn, kest,
// gjerning …), which a 13-year-old has never met. One explanation a message, in the order
// of the rule's messages.
#pragma once

#include <span>
#include <string_view>

#include "rule.h"

namespace lirn {

// Each name binds a reference to one rule's table of explanations in the text catalogue, R1
// through R21 in order, so the switch below names the tables by what each rule checks rather than
// by number; the tables themselves are not copied.
inline constexpr const auto& kOneEqualsExplanations = text::R1_explanation;
inline constexpr const auto& kOneUnknownExplanations = text::R2_explanation;
inline constexpr const auto& kHasNumberExplanations = text::R3_explanation;
inline constexpr const auto& kPermittedExplanations = text::R4_explanation;
inline constexpr const auto& kBalancedWholeExplanations = text::R5_explanation;
inline constexpr const auto& kBalancedHalvesExplanations = text::R6_explanation;
inline constexpr const auto& kLoneOperationsExplanations = text::R7_explanation;
inline constexpr const auto& kPointFirstExplanations = text::R8_explanation;
inline constexpr const auto& kPointLastExplanations = text::R9_explanation;
inline constexpr const auto& kOnePointExplanations = text::R10_explanation;
inline constexpr const auto& kHalfStartExplanations = text::R11_explanation;
inline constexpr const auto& kHalfEndExplanations = text::R12_explanation;
inline constexpr const auto& kSignBetweenOpeningsExplanations = text::R13_explanation;
inline constexpr const auto& kSignBeforeFirstOperandExplanations = text::R14_explanation;
inline constexpr const auto& kOpeningFirstExplanations = text::R15_explanation;
inline constexpr const auto& kParenAdjacencyExplanations = text::R16_explanation;
inline constexpr const auto& kParenAroundNumberExplanations = text::R17_explanation;
inline constexpr const auto& kUnknownAsDigitExplanations = text::R18_explanation;
inline constexpr const auto& kParenAroundHalfExplanations = text::R19_explanation;
inline constexpr const auto& kDoubledParensExplanations = text::R20_explanation;
inline constexpr const auto& kOperationMixingExplanations = text::R21_explanation;

// The explanations of a rule's messages, indexed as they are, in each language.
constexpr Localized ExplanationsOf(Rule rule) {
    // Each rule has one case and there is no default, so a Rule enumerator left out of the switch
    // can draw the compiler's warning about an unhandled enumeration value.
    switch (rule) {
        case Rule::R1: return kOneEqualsExplanations;
        case Rule::R2: return kOneUnknownExplanations;
        case Rule::R3: return kHasNumberExplanations;
        case Rule::R4: return kPermittedExplanations;
        case Rule::R5: return kBalancedWholeExplanations;
        case Rule::R6: return kBalancedHalvesExplanations;
        case Rule::R7: return kLoneOperationsExplanations;
        case Rule::R8: return kPointFirstExplanations;
        case Rule::R9: return kPointLastExplanations;
        case Rule::R10: return kOnePointExplanations;
        case Rule::R11: return kHalfStartExplanations;
        case Rule::R12: return kHalfEndExplanations;
        case Rule::R13: return kSignBetweenOpeningsExplanations;
        case Rule::R14: return kSignBeforeFirstOperandExplanations;
        case Rule::R15: return kOpeningFirstExplanations;
        case Rule::R16: return kParenAdjacencyExplanations;
        case Rule::R17: return kParenAroundNumberExplanations;
        case Rule::R18: return kUnknownAsDigitExplanations;
        case Rule::R19: return kParenAroundHalfExplanations;
        case Rule::R20: return kDoubledParensExplanations;
        case Rule::R21: return kOperationMixingExplanations;
        // Rule::None has no explanations: it breaks out to the empty value below. So would any
        // value of Rule that none of the cases names.
        case Rule::None: break;
    }
    // A value-initialised Localized is the result for None, and for anything the switch does not
    // return from.
    return {};
}

}  // namespace lirn
