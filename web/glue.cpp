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

// check gives {rule, message, marks, places, hint, failing, passing, mend}: rule is ""
// for the verdict; marks are [first, last, first, last, …], 1-based and inclusive, in code points of the entry, as lirn-check
// --format=json counts them; places says where in words ("Tegn 3–5."), "" without marks.
// One flat Uint32Array, not an array per mark: a full entry can have thousands, and each
// val call crosses into JavaScript.
val FlatMarks(std::u16string_view entry, const std::vector<lirn::Mark>& marks) {
    static std::vector<std::uint32_t> flat;  // its size is kept too
    flat.clear();
    for (const lirn::Mark& mark : lirn::CodePointMarks(entry, marks)) {
        flat.push_back(static_cast<std::uint32_t>(mark.first));
        flat.push_back(static_cast<std::uint32_t>(mark.last));
    }
    // A view into the wasm memory is only good until the next allocation: copy it.
    return val(emscripten::typed_memory_view(flat.size(), flat.data())).call<val>("slice");
}

// mend is null, or {entry, changed, outcome: {rule, message, marks}}: changed and the
// outcome's marks flat as above, in code points of the mended entry.
val Check(const std::u16string& entry) {
    const lirn::Finding finding = PageChecker().Check(entry);
    val result = val::object();
    result.set("rule", std::string(finding.rule));
    result.set("message", std::u16string(finding.message));
    result.set("marks", FlatMarks(entry, finding.marks));
    result.set("places", lirn::PlacesText(entry, finding.marks));
    result.set("hint", std::u16string(finding.hint));
    result.set("failing", std::u16string(finding.example.failing));
    result.set("passing", std::u16string(finding.example.passing));
    val mend = val::null();
    if (finding.mend) {
        const lirn::Mend& m = *finding.mend;
        val outcome = val::object();
        outcome.set("rule", std::string(m.outcome.rule));
        outcome.set("message", std::u16string(m.outcome.message));
        outcome.set("marks", FlatMarks(m.entry, m.outcome.marks));
        mend = val::object();
        mend.set("entry", m.entry);
        mend.set("changed", FlatMarks(m.entry, m.changed));
        mend.set("outcome", outcome);
    }
    result.set("mend", mend);
    return result;
}

}  // namespace

EMSCRIPTEN_BINDINGS(lirn) { emscripten::function("check", &Check); }
