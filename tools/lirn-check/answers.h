// lirn-check's output: the answers with rule and marks (--format=json and
// --explain), the list of rules, and the writing they share with plain text.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lirn/app_texts.h"
#include "lirn/caret_lines.h"
#include "lirn/check_run.h"
#include "lirn/language.h"

namespace lirn_check {

inline constexpr int kAllRight = 0;
inline constexpr int kSomeWrong = 1;
inline constexpr int kUsageOrInput = 2;

// The language of lirn-check's own lines, chosen once before anything is written: an
// error may come from where no writer is at hand to ask.
void SetLanguage(lirn::Language language);
lirn::Language OwnLanguage();

// The catalogue's text under key in lirn-check's language, filled in.
inline std::string Text(std::string_view key,
                        std::initializer_list<std::pair<std::string_view, std::string_view>> values = {}) {
    return lirn::FillText(lirn::AppText(key, OwnLanguage()), values);
}

// Where the entries come from, which names an entry in an explanation and an error.
enum class Source : std::uint8_t { Lines, Arguments };

// "line 3" or "argument 3", in lirn-check's language.
std::string Where(Source source, unsigned long long number);

[[noreturn]] void OutputFailed();

// Inline: plain text writes every line through here.
// Everything lirn-check writes comes here in large pieces, so it goes to the descriptor
// at once, with no copy into stdio's buffer on the way.
inline void Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) OutputFailed();
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
}

inline int Finish(int status) {
    if (std::fflush(stdout) != 0) OutputFailed();
    return status;
}

std::string Utf8(std::u16string_view text);

// Writes an entry's finding as a JSON object or, for people, as the rule, the
// message, the entry and carets under its marks.
class FindingWriter {
public:
    // Its own words in lirn-check's language; the finding's are the checker's.
    FindingWriter(bool json, bool colour, Source source);

    // Checks the entry (bytes is the same in UTF-8) and writes its answer;
    // true when it breaks a rule.
    bool Answer(lirn::Checker& checker, std::u16string_view entry, std::string_view bytes, unsigned long long number);

    // The answer for a finding of the entry: what Answer writes once it has checked.
    void WriteAnswer(const lirn::Finding& finding, std::u16string_view entry, std::string_view bytes,
                     unsigned long long number);

private:
    void WriteJson(const lirn::Finding& finding, std::u16string_view entry, std::string_view bytes,
                   unsigned long long number);
    void WriteExplanation(const lirn::Finding& finding, std::u16string_view entry, unsigned long long number);
    void WriteMend(const lirn::Mend& mend, const lirn::CaretStyle& style);
    // Each appends to out_, and writes out_ out whenever it holds a block.
    void AppendMarks(std::u16string_view entry, const std::vector<lirn::Mark>& marks);
    void AppendJsonString(std::string_view bytes);
    void AppendJsonString(std::u16string_view units);
    void AppendRule(std::string_view key, std::string_view rule);
    void AppendJsonNotes(const std::vector<std::u16string>& notes);
    void AppendUtf8(std::u16string_view units);
    void AppendShownText(std::u16string_view units);
    void AppendCaretLines(std::u16string_view entry, const std::vector<lirn::Mark>& marks,
                          const lirn::CaretStyle& style, std::string_view indent = {}, bool plus = false);
    void AppendNumber(std::size_t n);
    void Spill();
    // Each message and explanation encoded once: only 30 of each exist.
    const std::string& Encoded(std::u16string_view message);

    bool json_;
    bool colour_;
    Source source_;
    std::string explanationLabel_;  // "forklaring: " and the others, in the language
    std::string hintLabel_;
    std::string noteLabel_;
    std::string thenLabel_;
    std::unordered_map<const char16_t*, std::string> encoded_;  // UTF-8, or a JSON string
    std::string out_;
    lirn::Spill spill_;  // writes out_ out, for the caret lines
    lirn::Finding finding_;  // checked into line after line, its buffers kept
};

// Every rule's messages, "R16\t<message>" a line, or one JSON object a rule, its hints
// and explanations in lirn-check's language.
void WriteRules(bool json);

}  // namespace lirn_check
