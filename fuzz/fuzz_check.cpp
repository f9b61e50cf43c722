// Feeds arbitrary entries to the checker: every run must end with one of the
// known texts, the same one twice, and the same one the step-by-step form gives.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "check_run.h"
#include "reference_check.h"

namespace {

// Written out here, not taken from the checker, so a changed message is caught.
constexpr std::u16string_view kResults[] = {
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

// The permitted characters and the blank: most inputs become entries that get
// past the first rules.
constexpr std::u16string_view kAlphabet = u"x0123456789.+-·:/\\=() ";

constexpr std::size_t kReferenceLimit = 64;

std::u16string Entry(const std::uint8_t* data, std::size_t size) {
    std::u16string entry;
    if (size == 0) return entry;
    if (data[0] % 8 != 0) {
        for (std::size_t i = 1; i < size; ++i) entry.push_back(kAlphabet[data[i] % kAlphabet.size()]);
    } else {
        // Raw 16-bit code units, lone surrogates and all.
        for (std::size_t i = 1; i + 1 < size; i += 2)
            entry.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    return entry;
}

void Dump(const char* what, std::u16string_view text) {
    std::fprintf(stderr, "%s:", what);
    for (char16_t c : text) std::fprintf(stderr, " %04X", static_cast<unsigned>(c));
    std::fprintf(stderr, "\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string entry = Entry(data, size);
    const std::u16string result = lirn::CheckEquation(entry);
    bool known = false;
    for (std::u16string_view r : kResults) known |= r == result;
    if (!known) {
        Dump("entry", entry);
        Dump("unknown result", result);
        std::abort();
    }
    if (lirn::CheckEquation(entry) != result) {
        Dump("entry", entry);
        std::abort();
    }
    if (entry.size() <= kReferenceLimit) {
        const std::u16string expected = lirn::reference::CheckEquationStepByStep(entry);
        if (expected != result) {
            Dump("entry", entry);
            Dump("checker", result);
            Dump("step by step", expected);
            std::abort();
        }
    }
    return 0;
}
