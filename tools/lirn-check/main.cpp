// lirn-check: the checker's messages for entries given as arguments or read line by line.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <utf8.h>

#include "answers.h"
#include "summary.h"
#include "lirn/check_run.h"

namespace {

using namespace lirn_check;

// --help, a paragraph a text in the catalogue.
std::string Help() {
    constexpr std::string_view kParagraphs[] = {"cli/help/Usage", "cli/help/Options", "cli/help/Reading",
                                                "cli/help/Json",  "cli/help/Explain", "cli/help/Summary",
                                                "cli/help/Exit"};
    std::string out;
    for (const std::string_view key : kParagraphs) {
        if (!out.empty()) out += '\n';
        out.append(Text(key)).push_back('\n');
    }
    return out;
}

// Checks entries and writes their answers. Plain text, a message a line, stays
// here, in the same unit as the loop that reads the lines: it is the hot path.
// Cache lines of its own: two of them check at once, and what one writes for every line
// would otherwise slow what the other reads for every line.
class alignas(64) LineChecker {
public:
    // findings writes the answers instead when given.
    // summary counts the answers instead, to be written by Done.
    LineChecker(std::unique_ptr<FindingWriter> findings, std::unique_ptr<ClassSummary> summary)
        : findings_(std::move(findings)), summary_(std::move(summary)) {
        checker_.SetLanguage(OwnLanguage());
    }
    // Plain text held, not written: the answers wait for TakeAnswers.
    struct Held {};
    explicit LineChecker(Held) : held_(true) { checker_.SetLanguage(OwnLanguage()); }

    // Lines that each end with LF, a CR before it dropped; number counts them on. False at
    // the first that is not valid UTF-8, with number at it.
    bool CheckLines(std::string_view lines, unsigned long long& number) {
        for (std::size_t begin = 0; begin < lines.size();) {
            const std::size_t lf = lines.find('\n', begin);
            std::string_view bytes = lines.substr(begin, lf - begin);
            if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
            if (!CheckLine(bytes, ++number)) return false;
            begin = lf + 1;
        }
        return true;
    }

    // The plain answers go out in batches: one write for many lines.
    void Flush() {
        if (held_) return;
        Write(out_);
        out_.clear();
    }

    // The held answers of the lines after this one's, written after its own.
    void TakeAnswers(LineChecker& held) {
        Flush();
        Write(held.out_);
        held.out_.clear();
        anyWrong_ = anyWrong_ || held.anyWrong_;
    }

    // False when the bytes are not valid UTF-8, or too long for the marks JSON and
    // --explain give: Refusal says which.
    bool CheckLine(std::string_view bytes, unsigned long long number) {
        if (!Decode(bytes)) {
            Flush();  // the answers so far come out before the error
            return false;
        }
        if (findings_) {
            // Marks count in 32 bits: a longer line is refused, never marked wrong.
            tooLong_ = entryLength_ > lirn::kMostMarkedUnits;
            if (tooLong_) return false;
            if (findings_->Answer(checker_, Entry(), bytes, number)) anyWrong_ = true;
            return true;
        }
        // Only 30 messages exist, each a fixed text, so each is encoded once;
        // and the marks cost time, so plain text and the summary never ask for them.
        // The summary's tally checks the entry and gives the message back.
        const std::u16string_view message =
            summary_ ? summary_->Add(checker_, Entry(), number) : checker_.CheckEquation(Entry());
        // The verdict comes back as the one text it is, so its address tells it at once.
        if (message.data() != lirn::VerdictText.data() && message != lirn::VerdictText) anyWrong_ = true;
        if (summary_) return true;
        out_.append(Encoded(message));
        if (out_.size() >= kOutBatch) Flush();
        return true;
    }

    // Why the line CheckLine gave false for was not answered: the key of its error.
    std::string_view Refusal() const { return tooLong_ ? "cli/error/TooLong" : "cli/error/NotUtf8"; }

    // After the last entry: writes the summary, if one is kept.
    int Done() {
        Flush();
        if (summary_) summary_->Write();
        return anyWrong_ ? kSomeWrong : kAllRight;
    }

private:
    // UTF-8 to UTF-16 in one validating pass into entry_, which only grows, so a line costs
    // no filling of it: ASCII as it stands, up to eight bytes at a time where it can, a two-byte
    // sequence such as "·" at once, anything else through utfcpp's checked decoder.
    bool Decode(std::string_view bytes) {
        if (entry_.size() < bytes.size()) entry_.resize(bytes.size());  // never more code units than bytes
        char16_t* out = entry_.data();
        const char* it = bytes.data();
        const char* const end = it + bytes.size();
        // Four bytes spread to four 16-bit lanes: the units, in order, on either byte order,
        // since a word is stored in the order it was loaded.
        const auto widen = [](std::uint64_t four) {
            four = (four | (four << 16)) & 0x0000FFFF0000FFFFull;
            return (four | (four << 8)) & 0x00FF00FF00FF00FFull;
        };
        // Of eight bytes loaded as a word, the first four are its low half on a little-endian
        // machine and its high half on a big-endian one.
        constexpr bool big = std::endian::native == std::endian::big;
        while (it != end) {
            if (end - it >= 8) {
                std::uint64_t eight;
                std::memcpy(&eight, it, sizeof eight);
                // All eight are written; of a mix, only the ASCII before the first other byte
                // counts, and the rest is written over. Units never outrun bytes, so they fit.
                const std::uint64_t first = big ? eight >> 32 : eight & 0xFFFFFFFFull;
                const std::uint64_t second = big ? eight & 0xFFFFFFFFull : eight >> 32;
                const std::uint64_t units[2] = {widen(first), widen(second)};
                std::memcpy(out, units, sizeof units);
                const std::uint64_t high = eight & 0x8080808080808080ull;
                const int ascii = high == 0 ? 8 : (big ? std::countl_zero(high) : std::countr_zero(high)) / 8;
                out += ascii;
                it += ascii;
                if (ascii == 8) continue;
            } else if (end - it >= 4) {
                std::uint32_t four;
                std::memcpy(&four, it, sizeof four);
                if ((four & 0x80808080u) == 0) {
                    const std::uint64_t units = widen(four);
                    std::memcpy(out, &units, sizeof units);
                    out += 4;
                    it += 4;
                    continue;
                }
            }
            const auto byte = static_cast<unsigned char>(*it);
            if (byte < 0x80) {
                *out++ = byte;
                ++it;
                continue;
            }
            // C2 to DF and one continuation byte: always valid, never overlong.
            if (byte >= 0xC2 && byte <= 0xDF && end - it >= 2 && (static_cast<unsigned char>(it[1]) & 0xC0) == 0x80) {
                *out++ = static_cast<char16_t>(((byte & 0x1F) << 6) | (static_cast<unsigned char>(it[1]) & 0x3F));
                it += 2;
                continue;
            }
            std::uint32_t cp = 0;
            try {
                cp = utf8::next(it, end);
            } catch (const utf8::exception&) {
                return false;  // ends the run, so the cost of the throw does not matter
            }
            if (cp > 0xFFFF) {
                cp -= 0x10000;
                *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
                *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
            } else {
                *out++ = static_cast<char16_t>(cp);
            }
        }
        entryLength_ = static_cast<std::size_t>(out - entry_.data());
        return true;
    }

    // The message and its line ending in UTF-8. Each message is a text of its own with
    // an address of its own, so a small table on the address finds it.
    const std::string& Encoded(std::u16string_view message) {
        const auto key = reinterpret_cast<std::uintptr_t>(message.data());
        for (std::size_t slot = (key >> 3) % kSlots;; slot = (slot + 1) % kSlots) {
            EncodedMessage& e = encoded_[slot];
            if (e.message == message.data()) return e.text;
            if (e.message == nullptr) {
                e.message = message.data();
                e.text = Utf8(message) + '\n';
                return e.text;
            }
        }
    }

    struct EncodedMessage {
        const char16_t* message = nullptr;
        std::string text;
    };
    static constexpr std::size_t kSlots = 64;  // twice as many as there are texts
    static constexpr std::size_t kOutBatch = 1 << 16;

    std::unique_ptr<FindingWriter> findings_;
    std::unique_ptr<ClassSummary> summary_;
    lirn::Checker checker_;  // its buffers, and entry_, keep their size from line to line
    std::u16string entry_;
    std::size_t entryLength_ = 0;  // the line's units at the start of entry_
    std::u16string_view Entry() const { return {entry_.data(), entryLength_}; }
    std::array<EncodedMessage, kSlots> encoded_;
    std::string out_;
    bool anyWrong_ = false;
    bool held_ = false;
    bool tooLong_ = false;
};

int Fail(const LineChecker& checker, Source source, unsigned long long n) {
    Finish(kUsageOrInput);
    std::fprintf(stderr, "lirn-check: %s\n", Text(checker.Refusal(), {{"where", Where(source, n)}}).c_str());
    return kUsageOrInput;
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "lirn-check: %s\n", message.c_str());
    return kUsageOrInput;
}

// The options a "--word" may be, for the nearest to a mistyped one.
constexpr std::string_view kOptionNames[] = {"--format", "--explain", "--color", "--summary",
                                             "--rules",  "--lang",    "--help",  "--version"};

// Edits (a unit put in, taken out or changed) from a to b.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// A "--word" before the first TEXT is an option: a mistyped one would otherwise be checked
// as an entry, and the input it was meant for left unread.
std::string UnknownOption(std::string_view arg) {
    const std::string_view name = arg.substr(0, arg.find('='));
    // The one option it begins, as "--summ" does; else the nearest by two edits at most,
    // so that "--x" is not taken for "--rules".
    std::string_view nearest;
    int begun = 0;
    for (const std::string_view option : kOptionNames) {
        if (option.starts_with(name)) {
            nearest = option;
            ++begun;
        }
    }
    if (begun != 1) {
        nearest = {};
        std::size_t best = 3;
        for (const std::string_view option : kOptionNames) {
            const std::size_t distance = EditDistance(name, option);
            if (distance < best) {
                best = distance;
                nearest = option;
            }
        }
    }
    if (!nearest.empty()) return Text("cli/error/DidYouMean", {{"arg", arg}, {"option", nearest}});
    return Text("cli/error/TextAfterDashes", {{"arg", arg}});
}

// Lines of plain text in blocks this large are checked on two cores.
constexpr std::size_t kSplitAt = 1 << 17;
constexpr std::size_t kReadBlock = 1 << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // U+FEFF in UTF-8

// Checks the second half of each block on a thread of its own, kept for the whole run:
// a thread started anew for each block gave back much of the gain when measured.
class SecondHalf {
public:
    // Throws std::system_error when no thread is to be had.
    SecondHalf() : thread_([this] { Run(); }) {}
    ~SecondHalf() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            quit_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    void Start(std::string_view lines) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            lines_ = lines;
            working_ = true;
        }
        changed_.notify_all();
    }

    // After Start: whether every line was valid UTF-8, and how many lines it checked.
    bool Wait(unsigned long long& count) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return !working_; });
        count = counted_;
        return valid_;
    }

    // The answers held, for the first half's checker to write after its own.
    LineChecker& Checker() { return checker_; }

private:
    void Run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return quit_ || working_; });
            if (quit_) return;
            const std::string_view lines = lines_;
            lock.unlock();
            unsigned long long counted = 0;
            const bool valid = checker_.CheckLines(lines, counted);
            lock.lock();
            counted_ = counted;
            valid_ = valid;
            working_ = false;
            changed_.notify_all();
        }
    }

    LineChecker checker_{LineChecker::Held{}};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string_view lines_;
    unsigned long long counted_ = 0;
    bool valid_ = true;
    bool working_ = false;
    bool quit_ = false;
    std::thread thread_;  // last: it starts once the rest is made
};

// The lines' answers; with a second half to check them, those of many lines on two cores,
// the bytes out the same as from one.
bool CheckLines(LineChecker& checker, SecondHalf* second, std::string_view lines, unsigned long long& number) {
    const std::size_t cut = second != nullptr && lines.size() >= kSplitAt ? lines.find('\n', lines.size() / 2) + 1 : 0;
    if (cut == 0 || cut == lines.size()) return checker.CheckLines(lines, number);
    second->Start(lines.substr(cut));
    const bool firstValid = checker.CheckLines(lines.substr(0, cut), number);
    checker.Flush();  // while the second half may still be checked
    unsigned long long secondLines = 0;
    const bool secondValid = second->Wait(secondLines);
    if (!firstValid) return false;  // the answers after the bad line are never written
    checker.TakeAnswers(second->Checker());
    number += secondLines;
    return secondValid;
}

int CheckStandardInput(LineChecker& checker, SecondHalf* second) {
    // The unfinished last line stays at the front; a long line doubles the room to read into.
    // Not filled first, so that a long line's room is only touched as far as it is read.
    std::size_t room = kReadBlock;
    auto buffer = std::make_unique_for_overwrite<char[]>(room);
    std::size_t kept = 0;
    unsigned long long lineNumber = 0;
    bool atStart = true;
    for (;;) {
        if (room - kept < kReadBlock / 2) {
            auto larger = std::make_unique_for_overwrite<char[]>(2 * room);
            std::memcpy(larger.get(), buffer.get(), kept);
            buffer = std::move(larger);
            room *= 2;
        }
        const std::size_t got = std::fread(buffer.get() + kept, 1, room - kept, stdin);
        if (got == 0) break;
        // A file saved by Notepad begins with a byte-order mark: no part of the first entry.
        // fread comes back short only at the end of the input, so the first read holds all of it.
        std::size_t fresh = kept;  // where the new bytes begin
        kept += got;
        if (atStart && std::string_view(buffer.get(), kept).starts_with(kByteOrderMark)) {
            kept -= kByteOrderMark.size();
            std::memmove(buffer.get(), buffer.get() + kByteOrderMark.size(), kept);
        }
        atStart = false;
        // Only the new bytes are searched, from their end, so a long line costs linear time.
        const std::size_t lf = std::string_view(buffer.get() + fresh, kept - fresh).rfind('\n');
        if (lf == std::string_view::npos) continue;
        const std::size_t end = fresh + lf + 1;
        if (!CheckLines(checker, second, std::string_view(buffer.get(), end), lineNumber)) {
            return Fail(checker, Source::Lines, lineNumber);
        }
        std::memmove(buffer.get(), buffer.get() + end, kept - end);
        kept -= end;
    }
    if (std::ferror(stdin)) {
        const int error = errno;
        Finish(kUsageOrInput);
        std::fprintf(stderr, "lirn-check: %s\n", Text("cli/error/CannotRead", {{"reason", std::strerror(error)}}).c_str());
        return kUsageOrInput;
    }
    // A last line without LF still counts; a CR of its own is not a line ending.
    if (kept > 0) {
        ++lineNumber;
        if (!checker.CheckLine(std::string_view(buffer.get(), kept), lineNumber)) {
            return Fail(checker, Source::Lines, lineNumber);
        }
    }
    return checker.Done();
}

// no-color.org: NO_COLOR set and not empty turns colour off, unless asked for.
bool UseColour(std::string_view when) {
    if (when == "always") return true;
    if (when == "never") return false;
    const char* noColour = std::getenv("NO_COLOR");
    return isatty(STDOUT_FILENO) == 1 && (noColour == nullptr || *noColour == '\0');
}

// The language of the hints, the explanations and lirn-check's own lines: the last
// --lang among the options, else the environment's as gettext reads it. Read before the
// other options, so that an error in them is written in it too. False on a language
// Lirn does not speak, with the error written.
bool ChooseLanguage(int argc, char** argv) {
    const auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string_view(value == nullptr ? "" : value);
    };
    SetLanguage(lirn::ChooseLanguage({variable("LANGUAGE"), variable("LC_ALL"), variable("LC_MESSAGES"),
                                      variable("LANG")}));
    std::optional<std::string_view> asked;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--" || !arg.starts_with("--")) {
            if (arg == "-h") continue;
            break;
        }
        if (arg == "--lang") asked = std::string_view();
        if (arg.starts_with("--lang=")) asked = arg.substr(7);
    }
    if (!asked) return true;
    const std::optional<lirn::Language> language = lirn::LanguageOfTag(*asked);
    // Only the tags --help names: "nynorsk" or "nn_NO" belong to the environment's ways.
    if (!language || lirn::TagOf(*language) != *asked) {
        UsageError(Text("cli/error/UnknownLanguage", {{"lang", *asked}}));
        return false;
    }
    SetLanguage(*language);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    static char outBuffer[1 << 16];
    std::setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);
    std::signal(SIGPIPE, SIG_IGN);

    if (!ChooseLanguage(argc, argv)) return kUsageOrInput;
    bool json = false;
    bool explain = false;
    bool rules = false;
    bool summary = false;
    std::string_view colour = "auto";
    int first = 1;
    for (; first < argc; ++first) {
        const std::string_view arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        if (arg == "-h" || arg == "--help") {
            Write(Help());
            return Finish(kAllRight);
        }
        if (arg == "--version") {
            Write("lirn-check " LIRN_VERSION "\n");
            return Finish(kAllRight);
        }
        // "--name" and "--name=value" are options only for the names below;
        // anything else stays the first entry, as it always was.
        const std::string_view name = arg.substr(0, arg.find('='));
        const bool hasValue = name.size() < arg.size();
        const std::string_view value = hasValue ? arg.substr(name.size() + 1) : std::string_view();
        if (name == "--format") {
            if (!hasValue || (value != "text" && value != "json")) {
                return UsageError(Text("cli/error/UseFormat", {{"arg", arg}}));
            }
            json = value == "json";
        } else if (name == "--color") {
            if (!hasValue || (value != "auto" && value != "always" && value != "never")) {
                return UsageError(Text("cli/error/UseColor", {{"arg", arg}}));
            }
            colour = value;
        } else if (name == "--lang") {
            // chosen already, before any of the others
        } else if (name == "--explain" || name == "--rules" || name == "--summary") {
            if (hasValue) return UsageError(Text("cli/error/UseAlone", {{"arg", arg}, {"option", name}}));
            (name == "--explain" ? explain : name == "--rules" ? rules : summary) = true;
        } else if (arg.starts_with("--")) {
            return UsageError(UnknownOption(arg));
        } else {
            break;
        }
    }
    if (explain && json) return UsageError(Text("cli/error/ExplainJson"));
    if (explain && summary) return UsageError(Text("cli/error/ExplainSummary"));
    if (rules) {
        if (summary) return UsageError(Text("cli/error/RulesSummary"));
        if (first < argc) return UsageError(Text("cli/error/RulesText"));
        WriteRules(json);
        return Finish(kAllRight);
    }

    const bool fromStandardInput = first >= argc;
    const Source source = fromStandardInput ? Source::Lines : Source::Arguments;
    std::unique_ptr<FindingWriter> findings;
    std::unique_ptr<ClassSummary> classSummary;
    if (summary) {
        classSummary = std::make_unique<ClassSummary>(json, source);
    } else if (json || explain) {
        findings = std::make_unique<FindingWriter>(json, explain && UseColour(colour), source);
    }
    const bool plain = !findings && !classSummary;
    LineChecker checker(std::move(findings), std::move(classSummary));
    if (fromStandardInput) {
        std::unique_ptr<SecondHalf> second;
        try {
            if (plain) second = std::make_unique<SecondHalf>();
        } catch (const std::system_error&) {
            // no second thread: one core checks every line
        }
        return Finish(CheckStandardInput(checker, second.get()));
    }
    for (int i = first; i < argc; ++i) {
        const auto number = static_cast<unsigned long long>(i - first + 1);
        if (!checker.CheckLine(argv[i], number)) return Fail(checker, Source::Arguments, number);
    }
    return Finish(checker.Done());
}
