// The checker for the web page: one function, check(entry), for JavaScript.
#include <emscripten/bind.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lirn/check_run.h"
#include "lirn/render.h"

namespace {

using emscripten::val;

// One checker for the page's life, so its buffers are kept from check to check.
lirn::Checker& PageChecker() {
    static lirn::Checker checker;
    return checker;
}

// {rule, message, marks, places}: rule is "" for the verdict; marks are [first, last,
// first, last, …], 1-based and inclusive, in code points of the entry, as lirn-check
// --format=json counts them; places says where in words ("Tegn 3–5."), "" without marks.
// One flat Uint32Array, not an array per mark: a full entry can have thousands, and each
// val call crosses into JavaScript.
val Check(const std::u16string& entry) {
    static std::vector<std::uint32_t> flat;  // its size is kept too
    const lirn::Finding finding = PageChecker().Check(entry);
    flat.clear();
    for (const lirn::Mark& mark : lirn::CodePointMarks(entry, finding.marks)) {
        flat.push_back(static_cast<std::uint32_t>(mark.first));
        flat.push_back(static_cast<std::uint32_t>(mark.last));
    }
    val result = val::object();
    result.set("rule", std::string(finding.rule));
    result.set("message", std::u16string(finding.message));
    // A view into the wasm memory is only good until the next allocation: copy it.
    result.set("marks", val(emscripten::typed_memory_view(flat.size(), flat.data())).call<val>("slice"));
    result.set("places", lirn::PlacesText(entry, finding.marks));
    result.set("hint", std::u16string(finding.hint));
    result.set("failing", std::u16string(finding.example.failing));
    result.set("passing", std::u16string(finding.example.passing));
    return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(lirn) { emscripten::function("check", &Check); }
