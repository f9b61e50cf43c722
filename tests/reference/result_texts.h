// The 30 texts a check can end with, written out apart from the checker, so that a
// changed message shows up as a difference.
#pragma once

#include <array>
#include <string_view>

namespace lirn::reference {

// Every text a run can end with, in rule order; the last six come from R20, R21 and the verdict.
inline constexpr std::array<std::u16string_view, 30> kResultTexts = {
    u"Lirnet skal ha ett likhetstegn.",
    u"Lirnet skal ha én nufe som x.",
    u"Lirnet skal minst ha ett innfallig kest.",
    u"Bruk kun tegnene; x0123456789.+-·:/\\=().",
    u"Det skal være like mange `(` som `)` i lirnet.",
    u"Det skal være like mange `(` som `)` i hvert halvlirn.",
    u"Hver gjerning skal stå for seg selv, men kan ha et ejomtegn på høyresiden.",
    u"Stikket skal ikke stå først i tall.",
    u"Stikket skal ikke stå sist i tall.",
    u"Det skal kun være ett stikk i tall.",
    u"Ejom, tall eller begynnelsesparentes skal stå først i halvlirn.",
    u"Tall eller endelsesparentes skal stå sist i halvlirn.",
    u"Kun ett ejom mellom begynnelsesparenteser.",
    u"Kun ett ejom fremfor første kest i lag.",
    u"Alltid skal `(` stå før `)` i halvlirn.",
    u"Alltid `(` dersom parentes står til venstre for tall.",
    u"Alltid `(` dersom parentes står til høyre for tall.",
    u"Alltid `(` dersom parentes står til venstre for gjerning.",
    u"Alltid `(` dersom parentes står til høyre for gjerning.",
    u"Alltid `(` dersom parentes står til venstre for `(`.",
    u"Alltid `(` dersom parentes står til høyre for `(`.",
    u"Det skal ikke være parentes kring tall.",
    u"Virkerer kan ikke brukes som enkelttal i tall.",
    u"Det skal ikke være parentes kring halvlirn med kun ett kest.",
    u"Lirnet kan ikke inneholde tvefoldige parenteser.",
    u"Tillegging ogell fratrekking kan ikke stå sammen med andre gjerninger enn seg selv innbyrdes det samme laget.",
    u"Ganging kan ikke stå sammen med andre gjerningar enn seg selv innbyrdes det samme laget.",
    u"Deling kan ikke stå sammen med andre gjerningar innbyrdes det samme laget.",
    u"Opphøying kan ikke stå sammen med andre gjerningar innbyrdes det samme laget.",
    u"Lirnet er rett.",
};

}  // namespace lirn::reference
