// For the tests' checker only: a load past the end of wasm memory, which traps as an
// engine's fault would, with the same RuntimeError; test/hooks.js calls it in a check.
#include <emscripten/bind.h>

#include <cstdint>

namespace {

std::uint32_t LoadPastTheEnd() {
    // The last word of the 4 GB a wasm32 address can name: a memory never grows that far.
    return *reinterpret_cast<const volatile std::uint32_t*>(std::uintptr_t{0xFFFFFFFC});
}

}  // namespace

EMSCRIPTEN_BINDINGS(lirn_traps) { emscripten::function("loadPastTheEnd", &LoadPastTheEnd); }
