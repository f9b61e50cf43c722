// The 30 texts a check can end with, written out apart from the checker, so that a
// changed message shows up as a difference. Every test and the reference take them from here.
#pragma once

#include <array>
#include <string_view>

namespace lirn::messages {

using Message = std::u16string_view;

// ExactlyOne gives this when the entry has no "=" or has more than one.
inline constexpr Message kR1 = u"Lirnet skal ha ett likhetstegn.";
// Given when x is missing or appears more than once.
inline constexpr Message kR2 = u"Lirnet skal ha én nufe som x.";
// Given when the entry has no digit and no ".".
inline constexpr Message kR3 = u"Lirnet skal minst ha ett innfallig kest.";
// Lists the permitted characters in the same order as kPermittedChars, which R4 compares against.
inline constexpr Message kR4 = u"Bruk kun tegnene; x0123456789.+-\u00B7:/\\=().";
inline constexpr Message kR5 = u"Det skal være like mange `(` som `)` i lirnet.";
// Reached only when the whole entry balances, since R5 runs first, but a half does not.
inline constexpr Message kR6 = u"Det skal være like mange `(` som `)` i hvert halvlirn.";
inline constexpr Message kR7 = u"Hver gjerning skal stå for seg selv, men kan ha et ejomtegn på høyresiden.";
// R8 and R9 on the next line cover a "." standing first or last in an operand run.
inline constexpr Message kR8 = u"Stikket skal ikke stå først i tall.";
inline constexpr Message kR9 = u"Stikket skal ikke stå sist i tall.";
// Given when an operand run still holds a "." after its first one is deleted.
inline constexpr Message kR10 = u"Det skal kun være ett stikk i tall.";
inline constexpr Message kR11 = u"Ejom, tall eller begynnelsesparentes skal stå først i halvlirn.";
inline constexpr Message kR12 = u"Tall eller endelsesparentes skal stå sist i halvlirn.";
inline constexpr Message kR13 = u"Kun ett ejom mellom begynnelsesparenteser.";
inline constexpr Message kR14 = u"Kun ett ejom fremfor første kest i lag.";
inline constexpr Message kR15 = u"Alltid skal `(` stå før `)` i halvlirn.";
inline constexpr Message kR16LeftOfNumber = u"Alltid `(` dersom parentes står til venstre for tall.";
inline constexpr Message kR16RightOfNumber = u"Alltid `(` dersom parentes står til høyre for tall.";
inline constexpr Message kR16LeftOfOperation = u"Alltid `(` dersom parentes står til venstre for gjerning.";
inline constexpr Message kR16RightOfOperation = u"Alltid `(` dersom parentes står til høyre for gjerning.";
// Also the message for "()" seen from its ")".
inline constexpr Message kR16LeftOfParen = u"Alltid `(` dersom parentes står til venstre for `(`.";
// Only the scan of "(" gives this, when ")" follows the "(".
inline constexpr Message kR16RightOfParen = u"Alltid `(` dersom parentes står til høyre for `(`.";
// Given for a scan fragment that opens with "(" and closes with ")".
inline constexpr Message kR17 = u"Det skal ikke være parentes kring tall.";
inline constexpr Message kR18 = u"Virkerer kan ikke brukes som enkelttal i tall.";
inline constexpr Message kR19 = u"Det skal ikke være parentes kring halvlirn med kun ett kest.";
inline constexpr Message kR20 = u"Lirnet kan ikke inneholde tvefoldige parenteser.";
// MixingTests tries the four R21 messages in the order they stand here.
inline constexpr Message kR21Adding =
    u"Tillegging ogell fratrekking kan ikke stå sammen med andre gjerninger enn seg selv innbyrdes det samme laget.";
inline constexpr Message kR21Multiplying =
    u"Ganging kan ikke stå sammen med andre gjerningar enn seg selv innbyrdes det samme laget.";
inline constexpr Message kR21Dividing = u"Deling kan ikke stå sammen med andre gjerningar innbyrdes det samme laget.";
inline constexpr Message kR21Raising = u"Opphøying kan ikke stå sammen med andre gjerningar innbyrdes det samme laget.";
// This is the one result that is not a rule message.
inline constexpr Message kVerdict = u"Lirnet er rett.";

// Every text a run can end with, in rule order, the verdict last.
inline constexpr std::array<Message, 30> kResultTexts = {
    kR1,  kR2,  kR3,  kR4,  kR5,  kR6,  kR7,  kR8,  kR9,  kR10,
    kR11, kR12, kR13, kR14, kR15,
    kR16LeftOfNumber, kR16RightOfNumber, kR16LeftOfOperation, kR16RightOfOperation, kR16LeftOfParen, kR16RightOfParen,
    kR17, kR18, kR19, kR20,
    kR21Adding, kR21Multiplying, kR21Dividing, kR21Raising,
    kVerdict,
};

}  // namespace lirn::messages
