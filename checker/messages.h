// Every message a rule can give, each written once: the rules return these
// texts, and the rule catalogue lists them.
#pragma once

#include "rule_result.h"

namespace lirn {

// R1 to R6
inline constexpr RuleResult kOneEquals = u"Lirnet skal ha ett likhetstegn.";
// Each message is a UTF-16 literal. Its accented letters and the middle dot all lie below D800, so
// no message holds a surrogate half.
inline constexpr RuleResult kOneUnknown = u"Lirnet skal ha én nufe som x.";
inline constexpr RuleResult kHasNumber = u"Lirnet skal minst ha ett innfallig kest.";
// Among the characters listed are the six that kRoles gives an operation bit: +, -, ·, :, / and \.
inline constexpr RuleResult kPermitted = u"Bruk kun tegnene; x0123456789.+-·:/\\=().";
inline constexpr RuleResult kBalancedWhole = u"Det skal være like mange `(` som `)` i lirnet.";
inline constexpr RuleResult kBalancedHalves = u"Det skal være like mange `(` som `)` i hvert halvlirn.";

// R7 and R11 to R16
inline constexpr RuleResult kLoneOperations = u"Hver gjerning skal stå for seg selv, men kan ha et ejomtegn på høyresiden.";
// Twelve texts stand under this heading for seven rules, so some of these rules give one of
// several texts.
inline constexpr RuleResult kHalfStart = u"Ejom, tall eller begynnelsesparentes skal stå først i halvlirn.";
inline constexpr RuleResult kHalfEnd = u"Tall eller endelsesparentes skal stå sist i halvlirn.";
inline constexpr RuleResult kSignBetweenOpenings = u"Kun ett ejom mellom begynnelsesparenteser.";
inline constexpr RuleResult kSignBeforeFirstOperand = u"Kun ett ejom fremfor første kest i lag.";
inline constexpr RuleResult kOpeningFirst = u"Alltid skal `(` stå før `)` i halvlirn.";
inline constexpr RuleResult kParenLeftOfNumber = u"Alltid `(` dersom parentes står til venstre for tall.";
inline constexpr RuleResult kParenRightOfNumber = u"Alltid `(` dersom parentes står til høyre for tall.";
inline constexpr RuleResult kParenLeftOfOperation = u"Alltid `(` dersom parentes står til venstre for gjerning.";
inline constexpr RuleResult kParenRightOfOperation = u"Alltid `(` dersom parentes står til høyre for gjerning.";
inline constexpr RuleResult kParenLeftOfParen = u"Alltid `(` dersom parentes står til venstre for `(`.";
inline constexpr RuleResult kParenRightOfParen = u"Alltid `(` dersom parentes står til høyre for `(`.";

// R8 to R10 and R17 to R19
inline constexpr RuleResult kPointFirst = u"Stikket skal ikke stå først i tall.";
inline constexpr RuleResult kPointLast = u"Stikket skal ikke stå sist i tall.";
inline constexpr RuleResult kOnePoint = u"Det skal kun være ett stikk i tall.";
inline constexpr RuleResult kParenAroundNumber = u"Det skal ikke være parentes kring tall.";
inline constexpr RuleResult kUnknownAsDigit = u"Virkerer kan ikke brukes som enkelttal i tall.";
inline constexpr RuleResult kParenAroundHalf = u"Det skal ikke være parentes kring halvlirn med kun ett kest.";

// R20
inline constexpr RuleResult kDoubledParens = u"Lirnet kan ikke inneholde tvefoldige parenteser.";

// R21
inline constexpr RuleResult kAddingMixed =
    u"Tillegging ogell fratrekking kan ikke stå sammen med andre gjerninger enn seg selv innbyrdes det samme laget.";
// These four follow the order of MixMessage's tests, which gives indices 0 to 3: first + or - with
// any other kind, then ·, then :, then /.
inline constexpr RuleResult kMultiplyingMixed =
    u"Ganging kan ikke stå sammen med andre gjerningar enn seg selv innbyrdes det samme laget.";
// MendOperationMixing sends this index, 2, to MendOthersMixing, as it does index 1 above.
inline constexpr RuleResult kDividingMixed = u"Deling kan ikke stå sammen med andre gjerningar innbyrdes det samme laget.";
inline constexpr RuleResult kRaisingMixed = u"Opphøying kan ikke stå sammen med andre gjerningar innbyrdes det samme laget.";

}  // namespace lirn
