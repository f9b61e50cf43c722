#include "notes.h"

#include <cstddef>

#include "char_classes.h"
#include "fill.h"
#include "lirn_texts.h"

namespace lirn {
namespace {

constexpr std::size_t kLongestShown = 16;  // an operand longer than this is shown as a/b

bool IsOperandUnit(char16_t c) { return (c >= u'0' && c <= u'9') || c == u'.' || c == u'x'; }

// The operand that ends just before at (0-based): a number, x, or a group in
// parentheses; empty where none does, or where it is too long to show.
TextView OperandBefore(TextView text, std::size_t at) {
    std::size_t begin = at;
    if (begin > 0 && text[begin - 1] == u')') {
        int depth = 0;
        while (begin > 0) {
            const char16_t c = text[--begin];
            depth += c == u')' ? 1 : c == u'(' ? -1 : 0;
            if (depth == 0) break;
        }
        if (depth != 0) return {};
    } else {
        while (begin > 0 && IsOperandUnit(text[begin - 1])) --begin;
    }
    if (at - begin > kLongestShown) return {};
    return text.substr(begin, at - begin);
}

// The operand that starts just after at, with its sign.
TextView OperandAfter(TextView text, std::size_t at) {
    std::size_t end = at + 1;
    if (end < text.size() && (text[end] == u'-' || text[end] == u'+')) ++end;
    if (end < text.size() && text[end] == u'(') {
        int depth = 0;
        for (; end < text.size(); ++end) {
            depth += text[end] == u'(' ? 1 : text[end] == u')' ? -1 : 0;
            if (depth == 0) break;
        }
        if (depth != 0) return {};
        ++end;
    } else {
        const std::size_t digits = end;
        while (end < text.size() && IsOperandUnit(text[end])) ++end;
        if (end == digits) return {};
    }
    if (end - (at + 1) > kLongestShown) return {};
    return text.substr(at + 1, end - (at + 1));
}

// "⁴" for "4", where every unit is a digit; else empty.
std::u16string Superscript(TextView digits) {
    static constexpr char16_t kSuper[] = u"\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079";
    std::u16string out;
    for (const char16_t c : digits) {
        if (c < u'0' || c > u'9') return {};
        out.push_back(kSuper[c - u'0']);
    }
    return out;
}

// The operands either side of the operation at: the entry's where both can be shown, else a
// plain example's.
struct Operands {
    TextView base;
    TextView exponent;
};
Operands OperandsAt(TextView text, std::size_t at, Operands example) {
    const Operands entry{OperandBefore(text, at), OperandAfter(text, at)};
    return entry.base.empty() || entry.exponent.empty() ? example : entry;
}

constexpr std::string_view kNoteNames[] = {"base", "exponent", "raised"};
consteval bool NotesAreSound() {
    for (const auto& notes : text::checker_note.utf8) {
        for (const std::string_view note : notes) {
            if (!NamesOnly(note, kNoteNames)) return false;
        }
    }
    return true;
}
static_assert(NotesAreSound(), "a note's braces must name its base, exponent or raised form");

namespace keys = text::checker_note_keys;

// "I Lirn betyr / opphøying: x/4 er x⁴ …", with the first a/b of the entry where it has one.
std::u16string PowerNote(TextView text, std::size_t at, Language language) {
    const auto [base, exponent] = OperandsAt(text, at, {u"x", u"4"});
    const auto& notes = text::checker_note[static_cast<std::size_t>(language)];
    const std::u16string exponentRaised = Superscript(exponent);
    // Room at once for the sentence, which names each operand three times.
    std::u16string note;
    note.reserve(notes[keys::kPowerRaised].size() + 4 * (base.size() + exponent.size()));
    if (!exponentRaised.empty() && base.size() == 1) {
        const std::u16string raised = std::u16string(base) + exponentRaised;
        FillTemplate(notes[keys::kPowerRaised], {{u"base", base}, {u"exponent", exponent}, {u"raised", raised}}, note);
    } else {
        FillTemplate(notes[keys::kPower], {{u"base", base}, {u"exponent", exponent}}, note);
    }
    return note;
}

// The same for "\", the inverse of raising to a power.
std::u16string RootNote(TextView text, std::size_t at, Language language) {
    const auto [base, exponent] = OperandsAt(text, at, {u"8", u"3"});
    std::u16string note;
    note.reserve(text::checker_note[static_cast<std::size_t>(language)][keys::kRoot].size() + 4 * (base.size() + exponent.size()));
    FillTemplate(text::checker_note[static_cast<std::size_t>(language)][keys::kRoot],
                 {{u"base", base}, {u"exponent", exponent}}, note);
    return note;
}

}  // namespace

void WriteNotes(const Equation& equation, std::u16string_view, Language language, std::vector<std::u16string>& notes) {
    notes.clear();
    // "/" and "\" are among the operations that are not signs; most entries have none,
    // and the planes find the few there are without reading every unit.
    const TextView text = equation.text();
    const Pos n = equation.size();
    bool power = false;
    bool root = false;
    for (Pos p = FirstIn(equation, NonSignOperationChars, 1, n); p != 0 && !(power && root);
         p = p < n ? FirstIn(equation, NonSignOperationChars, p + 1, n) : 0) {
        const auto at = static_cast<std::size_t>(p - 1);
        if (text[at] == u'/' && !power) {
            notes.push_back(PowerNote(text, at, language));
            power = true;
        } else if (text[at] == u'\\' && !root) {
            notes.push_back(RootNote(text, at, language));
            root = true;
        }
    }
}

}  // namespace lirn
