// Each message in a student's words: the messages keep the rule book's own (lirn, kest,
// gjerning …), which a 13-year-old has never met. One explanation a message, in the order
// of the rule's messages.
#pragma once

#include <span>
#include <string_view>

#include "rule.h"

namespace lirn {

inline constexpr std::u16string_view kOneEqualsExplanations[] = {
    u"Likningen skal ha nøyaktig ett likhetstegn «=», med én side til venstre og én til høyre for det."};
inline constexpr std::u16string_view kOneUnknownExplanations[] = {
    u"Den ukjente skrives som liten x, og x skal stå bare ett sted i likningen."};
inline constexpr std::u16string_view kHasNumberExplanations[] = {
    u"Likningen må ha minst ett tall skrevet med sifre, for eksempel 5 eller 0.5."};
inline constexpr std::u16string_view kPermittedExplanations[] = {
    u"Likningen har et tegn som ikke kan brukes i Lirn: bare x, sifrene 0–9, punktum og + - · : / \\ = ( ) er lov."};
inline constexpr std::u16string_view kBalancedWholeExplanations[] = {
    u"Det er ikke like mange «(» som «)» i likningen: hver parentes som åpnes, må også lukkes."};
inline constexpr std::u16string_view kBalancedHalvesExplanations[] = {
    u"En parentes må åpnes og lukkes på samme side av «=»: hver side skal ha like mange «(» som «)»."};
inline constexpr std::u16string_view kLoneOperationsExplanations[] = {
    u"To regnetegn står rett etter hverandre. Bare et fortegn, + eller -, kan stå rett etter et annet regnetegn, som i "
    u"2·-3."};
inline constexpr std::u16string_view kPointFirstExplanations[] = {
    u"Et tall kan ikke begynne med desimalpunktet: det skal stå et siffer foran punktet, som i 0.5."};
inline constexpr std::u16string_view kPointLastExplanations[] = {
    u"Et tall kan ikke slutte med desimalpunktet: det skal stå et siffer etter punktet."};
inline constexpr std::u16string_view kOnePointExplanations[] = {u"Et tall kan ha bare ett desimalpunkt."};
inline constexpr std::u16string_view kHalfStartExplanations[] = {
    u"Hver side av likningen skal begynne med et tall, x, en «(» eller et fortegn, + eller -."};
inline constexpr std::u16string_view kHalfEndExplanations[] = {
    u"Hver side av likningen skal slutte med et tall, x eller en «)»."};
inline constexpr std::u16string_view kSignBetweenOpeningsExplanations[] = {
    u"Mellom to «(» som står etter hverandre, kan det bare stå ett fortegn."};
inline constexpr std::u16string_view kSignBeforeFirstOperandExplanations[] = {
    u"Først på en side av likningen, og rett etter en «(», kan det bare stå ett fortegn foran tallet eller x."};
inline constexpr std::u16string_view kOpeningFirstExplanations[] = {
    u"På hver side av likningen skal en parentes åpnes med «(» før den lukkes med «)»."};
inline constexpr std::u16string_view kParenAdjacencyExplanations[] = {
    u"Rett etter en «)» kan det ikke stå et tall: det må stå et regnetegn mellom dem.",
    u"Rett foran en «(» kan det ikke stå et tall: det må stå et regnetegn mellom dem, som i 3·(x+1).",
    u"Rett etter en «(» kan det ikke stå · : / eller \\: en parentes begynner med et tall, x eller et fortegn.",
    u"Rett foran en «)» kan det ikke stå et regnetegn: en parentes slutter med et tall, x eller en «)».",
    u"En «)» og en «(» kan ikke stå rett etter hverandre: det må stå et regnetegn mellom dem.",
    u"En parentes kan ikke være tom: det må stå noe mellom «(» og «)».",
};
inline constexpr std::u16string_view kParenAroundNumberExplanations[] = {
    u"Et tall eller x alene skal ikke stå i parentes: parentesene trengs ikke."};
inline constexpr std::u16string_view kUnknownAsDigitExplanations[] = {
    u"x står inne i et tall, som om x var et siffer. Ganging skrives ut i Lirn: 12·x, ikke 12x."};
inline constexpr std::u16string_view kParenAroundHalfExplanations[] = {
    u"En side av likningen som bare er ett tall eller x, med eller uten fortegn, skal ikke stå i parentes."};
inline constexpr std::u16string_view kDoubledParensExplanations[] = {
    u"To parentespar står rundt det samme: ett par er nok."};
inline constexpr std::u16string_view kOperationMixingExplanations[] = {
    u"Pluss eller minus står sammen med ganging, deling eller opphøying, uten parentes rundt det som skal regnes "
    u"først. I Lirn viser parenteser alltid hva som regnes først.",
    u"Ganging står sammen med deling eller opphøying, uten parentes rundt det som skal regnes først. I Lirn viser "
    u"parenteser alltid hva som regnes først.",
    u"Deling står sammen med opphøying, uten parentes rundt det som skal regnes først. I Lirn viser parenteser "
    u"alltid hva som regnes først.",
    u"Opphøying, /, står sammen med omvendt opphøying, \\, uten parentes rundt det som skal regnes først. I Lirn "
    u"viser parenteser alltid hva som regnes først.",
};

// The explanations of a rule's messages, indexed as they are.
constexpr std::span<const std::u16string_view> ExplanationsOf(Rule rule) {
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
        case Rule::None: break;
    }
    return {};
}

}  // namespace lirn
