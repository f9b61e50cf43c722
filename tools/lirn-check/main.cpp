// lirn-check: the checker's messages for entries given as arguments or read line by line.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include <utf8.h>

#include "lirn/check_run.h"

namespace {

constexpr int kAllRight = 0;
constexpr int kSomeWrong = 1;
constexpr int kUsageOrInput = 2;

constexpr char kHelp[] =
    "Usage: lirn-check [--] [TEXT...]\n"
    "Checks each TEXT, an equation in x, against the writing rules and prints\n"
    "its message on a line of its own. With no TEXT, checks every line of\n"
    "standard input (UTF-8) instead.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "  --             end of options; every later argument is a TEXT\n"
    "\n"
    "Options are only read before the first TEXT, so a TEXT may begin with '-'.\n"
    "Exit status: 0 when every TEXT is written right, 1 when at least one breaks\n"
    "a rule, 2 on input that is not valid UTF-8 or output that cannot be written.\n";

// Standard output closed by the reader (as in "lirn-check < big | head -1") ends
// the run quietly; any other write failure is reported.
[[noreturn]] void OutputFailed() {
    const int error = errno;
    if (error != EPIPE) std::fprintf(stderr, "lirn-check: cannot write the answers: %s\n", std::strerror(error));
    std::_Exit(kUsageOrInput);
}

void Write(const char* data, std::size_t size) {
    if (std::fwrite(data, 1, size, stdout) != size) OutputFailed();
}

int Finish(int status) {
    if (std::fflush(stdout) != 0) OutputFailed();
    return status;
}

// Checks entries and writes their messages as UTF-8 lines; only 30 messages
// exist, each a fixed text, so each is encoded once.
class LineChecker {
public:
    // False when the bytes are not valid UTF-8.
    bool CheckLine(std::string_view bytes) {
        if (!Decode(bytes)) return false;
        const std::u16string_view message = checker_.CheckEquation(entry_);
        if (message != lirn::VerdictText) anyWrong_ = true;
        auto [it, added] = encoded_.try_emplace(message.data());
        if (added) {
            utf8::unchecked::utf16to8(message.begin(), message.end(), std::back_inserter(it->second));
            it->second.push_back('\n');
        }
        Write(it->second.data(), it->second.size());
        return true;
    }

    int Status() const { return anyWrong_ ? kSomeWrong : kAllRight; }

private:
    // UTF-8 to UTF-16 in one validating pass into entry_, which keeps its size:
    // ASCII as it stands, anything else through utfcpp's checked decoder.
    bool Decode(std::string_view bytes) {
        entry_.resize(bytes.size());  // never more code units than bytes
        char16_t* out = entry_.data();
        const char* it = bytes.data();
        const char* const end = it + bytes.size();
        while (it != end) {
            const auto byte = static_cast<unsigned char>(*it);
            if (byte < 0x80) {
                *out++ = byte;
                ++it;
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
        entry_.resize(static_cast<std::size_t>(out - entry_.data()));
        return true;
    }

    lirn::Checker checker_;  // its buffers, and entry_, keep their size from line to line
    std::u16string entry_;
    std::unordered_map<const char16_t*, std::string> encoded_;
    bool anyWrong_ = false;
};

int Fail(const char* what, unsigned long long n) {
    Finish(kUsageOrInput);
    std::fprintf(stderr, "lirn-check: %s %llu: not valid UTF-8\n", what, n);
    return kUsageOrInput;
}

int CheckStandardInput(LineChecker& checker) {
    std::string pending;
    char chunk[1 << 16];
    unsigned long long lineNumber = 0;
    auto line = [&](std::string_view bytes) {
        ++lineNumber;
        if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
        return checker.CheckLine(bytes);
    };
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, stdin);
        if (got == 0) break;
        // Only the new bytes are searched, so a long line costs linear time.
        std::size_t begin = 0;
        std::size_t from = pending.size();
        pending.append(chunk, got);
        for (std::size_t lf; (lf = pending.find('\n', from)) != std::string::npos; begin = from = lf + 1) {
            if (!line(std::string_view(pending).substr(begin, lf - begin))) return Fail("line", lineNumber);
        }
        pending.erase(0, begin);
    }
    if (std::ferror(stdin)) {
        const int error = errno;
        Finish(kUsageOrInput);
        std::fprintf(stderr, "lirn-check: cannot read standard input: %s\n", std::strerror(error));
        return kUsageOrInput;
    }
    // A last line without LF still counts; a CR of its own is not a line ending.
    if (!pending.empty()) {
        ++lineNumber;
        if (!checker.CheckLine(pending)) return Fail("line", lineNumber);
    }
    return checker.Status();
}

}  // namespace

int main(int argc, char** argv) {
    static char outBuffer[1 << 16];
    std::setvbuf(stdout, outBuffer, _IOFBF, sizeof outBuffer);
    std::signal(SIGPIPE, SIG_IGN);

    int first = 1;
    for (; first < argc; ++first) {
        const std::string_view arg = argv[first];
        if (arg == "--") {
            ++first;
            break;
        }
        if (arg == "-h" || arg == "--help") {
            Write(kHelp, sizeof kHelp - 1);
            return Finish(kAllRight);
        }
        if (arg == "--version") {
            constexpr char version[] = "lirn-check " LIRN_VERSION "\n";
            Write(version, sizeof version - 1);
            return Finish(kAllRight);
        }
        break;
    }

    LineChecker checker;
    if (first >= argc) return Finish(CheckStandardInput(checker));
    for (int i = first; i < argc; ++i) {
        if (!checker.CheckLine(argv[i])) return Fail("argument", static_cast<unsigned long long>(i - first + 1));
    }
    return Finish(checker.Status());
}
