// Per-entry cost of a check in-process and through lirn-check, for every long
// family at 4,096 and 32,767 characters, beside the floor: one pass that looks
// up the class bits of each character and sums them.
//   bench_cli PATH-TO-LIRN-CHECK [--short | --findings | --formats | --memory]
//     --short: only the batch of short entries; --findings: only Check on the failing families;
//     --formats: the short entries through each format; --memory: the most memory a long line
//     holds in each format (neither of these two runs without being asked)
// CPU time throughout (the child's user + system time for lirn-check, both its threads),
// and for the batch also the time it takes, from start to end; medians of five rounds.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "char_classes.h"
#include "entry_families.h"
#include "entry_generator.h"
#include "lirn/check_run.h"

extern char** environ;

namespace {

using namespace lirn::families;

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds per call of f, repeated for at least 0.1 s of CPU time.
template <class F>
double PerCall(F f) {
    long calls = 0;
    const double start = CpuSeconds();
    double now = start;
    do {
        for (int i = 0; i < 16; ++i) f();
        calls += 16;
        now = CpuSeconds();
    } while (now - start < 0.1);
    return (now - start) / static_cast<double>(calls);
}

volatile unsigned long gSink;

unsigned long ClassPass(std::u16string_view text) {
    unsigned long sum = 0;
    for (char16_t c : text) sum += lirn::BitsOf(c);
    return sum;
}

std::string Utf8(std::u16string_view text) {
    std::string out;
    for (char16_t c : text) {  // the families hold no surrogates
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

struct CliTime {
    double cpu;   // user + system, every thread
    double wall;  // from start to end
    long maxRssKb;  // the most memory it held at once, as getrusage counts it
};

double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The seconds lirn-check takes on a file, its output to output; option, when given, its one option.
CliTime CliSeconds(const char* cli, const char* input, const char* output = "/dev/null", const char* option = nullptr) {
    const double start = WallSeconds();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char* argv[] = {const_cast<char*>(cli), const_cast<char*>(option), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, cli, &actions, nullptr, argv, environ) != 0) {
        std::perror("bench_cli: cannot start lirn-check");
        std::exit(2);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double wall = WallSeconds() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "bench_cli: lirn-check failed on %s\n", input);
        std::exit(2);
    }
    const auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), wall, usage.ru_maxrss};
}

struct Family {
    const char* name;
    Entry (*make)(std::size_t);
};

constexpr Family kFamilies[] = {
    {"nested `(((x+1)+1)…+1)=2`", Nested},
    {"deep known half `x=((…(1+1)+1)…+1)`", DeepKnownHalf},
    {"siblings `x+(1+2)+(1+2)…=2`", Siblings},
    {"flat `x+1+1…+1=2`", Flat},
    {"doubled-pair candidates `x+((1+1)+(1+1))+…=2`", DoubledCandidates},
    {"one long number `x=111…1`", LongNumber},
    {"nested, every group mixing `((x·1+1)·1+1)…=2`", NestedMixed},
};

struct Row {
    double inProcess, cli, floor;
};

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// An input file for lirn-check in /tmp, written a piece at a time and gone with its owner.
class InputFile {
public:
    explicit InputFile(const char* stem) : path_(std::string("/tmp/") + stem + ".XXXXXX") { fd_ = mkstemp(path_.data()); }
    ~InputFile() { unlink(path_.c_str()); }
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    void Put(std::string_view bytes) {
        if (write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            std::perror("bench_cli: cannot write the input");
            std::exit(2);
        }
    }
    // One entry a line, in UTF-8; gives how many bytes.
    std::size_t PutLines(const std::vector<Entry>& entries) {
        std::string text;
        for (const Entry& entry : entries) text.append(Utf8(entry)).push_back('\n');
        Put(text);
        return text.size();
    }
    // Before lirn-check reads it.
    const char* Done() {
        close(fd_);
        return path_.c_str();
    }

private:
    std::string path_;
    int fd_;
};

// In-process, floor and lirn-check take turns, five rounds, so that a busy
// moment of the machine falls on all of them alike; medians of the rounds.
Row Measure(const char* cli, const Entry& entry) {
    lirn::Checker checker;
    const double first = PerCall([&] { gSink = checker.CheckEquation(entry).size(); });
    // Enough lines for about half a second of checking.
    const long lines = std::max(200L, static_cast<long>(0.5 / first));
    InputFile file("bench_cli");
    std::string line = Utf8(entry);
    line.push_back('\n');
    for (long i = 0; i < lines; ++i) file.Put(line);
    const char* path = file.Done();
    std::vector<double> inProcess, cliTimes, floors;
    for (int round = 0; round < 5; ++round) {
        inProcess.push_back(PerCall([&] { gSink = checker.CheckEquation(entry).size(); }));
        floors.push_back(PerCall([&] { gSink = ClassPass(entry); }));
        cliTimes.push_back(CliSeconds(cli, path).cpu / static_cast<double>(lines));
    }
    return {Median(inProcess), Median(cliTimes), Median(floors)};
}

// A whole finding in-process, marks, hint and mend included, beside the floor, taking
// turns as above, for the families that break a rule.
void MeasureFindings() {
    constexpr Family failing[] = {
        {"nested, every group mixing `((x·1+1)·1+1)…=2` (R21, mended and checked again)", NestedMixed},
        {"many foreign `x=1,1,1…` (R4, a mark and a mend for every comma)", ManyForeign},
        {"many equals `x=1=1=1…` (R1, a mark for every \"=\" after the first)", ManyEquals},
        {"unclosed `x=1+(1+(1…` (R5, a mark for every \"(\")", Unclosed},
    };
    std::printf("| finding (`Checker::Check`) | chars | marks | a new Finding | into a kept Finding | floor | "
                "new / floor | kept / floor |\n|---|---|---|---|---|---|---|---|\n");
    for (const Family& family : failing) {
        for (const std::size_t size : {std::size_t{4096}, std::size_t{32767}}) {
            const Entry entry = family.make(size);
            lirn::Checker checker;
            const std::size_t marks = checker.Check(entry).marks.size();
            lirn::Finding kept;
            std::vector<double> checks, intoKept, floors;
            for (int round = 0; round < 5; ++round) {
                checks.push_back(PerCall([&] { gSink = checker.Check(entry).marks.size(); }));
                intoKept.push_back(PerCall([&] {
                    checker.Check(entry, kept);
                    gSink = kept.marks.size();
                }));
                floors.push_back(PerCall([&] { gSink = ClassPass(entry); }));
            }
            const double check = Median(checks);
            const double into = Median(intoKept);
            const double floor = Median(floors);
            std::printf("| %s | %zu | %zu | %.1f µs | %.1f µs | %.2f µs | %.1f | %.1f |\n", family.name, size, marks,
                        check * 1e6, into * 1e6, floor * 1e6, check / floor, into / floor);
        }
        std::fflush(stdout);
    }
}

// The differential test's mixed entries of up to 40 characters, most failing early:
// where the fixed cost of a check shows.
std::vector<Entry> ShortEntries(std::size_t count) {
    std::vector<Entry> out;
    lirn::reference::EntryGenerator generator(20240611);
    while (out.size() < count) {
        Entry entry = generator.Next();
        if (entry.size() <= 40) out.push_back(std::move(entry));
    }
    return out;
}

// Checks a second in-process, and lines a second through lirn-check with its text
// output written to a file, over 1,000,000 short entries.
void MeasureShort(const char* cli) {
    const std::vector<Entry> entries = ShortEntries(1'000'000);
    lirn::Checker checker;
    std::vector<double> inProcess, cliTimes, cliWalls;
    InputFile file("bench_cli_short");
    const std::size_t bytes = file.PutLines(entries);
    const char* input = file.Done();
    const std::string output = std::string(input) + ".out";
    for (int round = 0; round < 5; ++round) {
        const double start = CpuSeconds();
        std::size_t sum = 0;
        for (const Entry& entry : entries) sum += checker.CheckEquation(entry).size();
        gSink = sum;
        inProcess.push_back((CpuSeconds() - start) / static_cast<double>(entries.size()));
        const CliTime cliTime = CliSeconds(cli, input, output.c_str());
        cliTimes.push_back(cliTime.cpu / static_cast<double>(entries.size()));
        cliWalls.push_back(cliTime.wall / static_cast<double>(entries.size()));
    }
    unlink(output.c_str());
    const double perCheck = Median(inProcess);
    const double perLine = Median(cliTimes);
    const double wallPerLine = Median(cliWalls);
    std::printf("| generated mixed, up to 40 chars, 1,000,000 lines (%.1f MB) | in-process %.0f ns a check, %.2f "
                "million a second | lirn-check to a file %.2f million lines a second, %.0f ns of CPU a line |\n",
                static_cast<double>(bytes) * 1e-6, perCheck * 1e9, 1e-6 / perCheck, 1e-6 / wallPerLine,
                perLine * 1e9);
}

// The same short entries through each format: lines a second, medians of five rounds.
void MeasureFormats(const char* cli) {
    const std::vector<Entry> entries = ShortEntries(1'000'000);
    InputFile file("bench_cli_formats");
    file.PutLines(entries);
    const char* input = file.Done();
    const std::string output = std::string(input) + ".out";
    std::printf("| format, 1,000,000 short lines | lines a second | CPU a line |\n|---|---|---|\n");
    for (const char* option : {"--format=text", "--format=json", "--explain", "--summary"}) {
        std::vector<double> cpu, wall;
        for (int round = 0; round < 5; ++round) {
            const CliTime t = CliSeconds(cli, input, output.c_str(), option);
            cpu.push_back(t.cpu / static_cast<double>(entries.size()));
            wall.push_back(t.wall / static_cast<double>(entries.size()));
        }
        std::printf("| %s | %.2f million | %.0f ns |\n", option, 1e-6 / Median(wall), Median(cpu) * 1e9);
        std::fflush(stdout);
    }
    unlink(output.c_str());
}

// The most memory lirn-check holds at once on one long line of 10 MB, in each format, as a
// multiple of the line, which should stay under 25: a comma between every two digits, each
// marked and mended, the same with blanks between all, and commas alone (R3, no mark).
// Each line is written to its file a block at a time: a child's most memory counts its
// parent's before the exec, so this one never holds a line whole.
void MeasureMemory(const char* cli) {
    struct Line {
        const char* name;
        std::string_view head;
        std::string_view piece;  // repeated after the head
        std::size_t times;
    };
    const Line lines[] = {{"`x=1,1,1…` (5 million commas)", "x=1", ",1", 5'000'000},
                          {"`x = 1 , 1 , 1…` (2.5 million commas)", "x = 1", " , 1", 2'500'000},
                          {"`x=,,,…` (10 million commas)", "x=", ",", 10'000'000}};
    std::printf("| line | bytes | format | max RSS | × the line |\n|---|---|---|---|---|\n");
    for (const Line& line : lines) {
        InputFile file("bench_cli_memory");
        constexpr std::size_t kPerBlock = 1 << 14;
        std::string block;
        for (std::size_t i = 0; i < kPerBlock; ++i) block += line.piece;
        file.Put(line.head);
        for (std::size_t left = line.times; left > 0;) {
            const std::size_t n = std::min(left, kPerBlock);
            file.Put(std::string_view(block).substr(0, n * line.piece.size()));
            left -= n;
        }
        file.Put("\n");
        const char* input = file.Done();
        const std::size_t bytes = line.head.size() + line.times * line.piece.size() + 1;
        for (const char* option : {"--format=text", "--format=json", "--explain", "--summary"}) {
            const long kb = CliSeconds(cli, input, "/dev/null", option).maxRssKb;
            std::printf("| %s | %zu | %s | %.1f MB | %.1f |\n", line.name, bytes, option,
                        static_cast<double>(kb) * 1024e-6, static_cast<double>(kb) * 1024 / static_cast<double>(bytes));
            std::fflush(stdout);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view only = argc == 3 ? argv[2] : "";
    if (argc != 2 && only != "--short" && only != "--findings" && only != "--formats" && only != "--memory") {
        std::fprintf(stderr, "usage: bench_cli PATH-TO-LIRN-CHECK [--short | --findings | --formats | --memory]\n");
        return 2;
    }
    if (only == "--formats") {
        MeasureFormats(argv[1]);
        return 0;
    }
    if (only == "--memory") {
        MeasureMemory(argv[1]);
        return 0;
    }
    if (only == "--short") {
        MeasureShort(argv[1]);
        return 0;
    }
    if (only == "--findings") {
        MeasureFindings();
        return 0;
    }
    std::printf("| entry | chars | in-process | lirn-check per line | CLI / in-process | floor | in-process / floor | "
                "CLI / floor |\n|---|---|---|---|---|---|---|---|\n");
    for (const Family& family : kFamilies) {
        Row rows[2];
        const std::size_t sizes[2] = {4096, 32767};
        for (int i = 0; i < 2; ++i) {
            const Row r = rows[i] = Measure(argv[1], family.make(sizes[i]));
            std::printf("| %s | %zu | %.1f µs | %.1f µs | %.2f | %.2f µs | %.1f | %.1f |\n", family.name, sizes[i],
                        r.inProcess * 1e6, r.cli * 1e6, r.cli / r.inProcess, r.floor * 1e6, r.inProcess / r.floor,
                        r.cli / r.floor);
        }
        std::printf("| %s | growth 4,096 → 32,767 | %.1f× | %.1f× | | %.1f× | | |\n", family.name,
                    rows[1].inProcess / rows[0].inProcess, rows[1].cli / rows[0].cli, rows[1].floor / rows[0].floor);
        std::fflush(stdout);
    }
    std::printf("\n");
    MeasureFindings();
    std::printf("\n");
    MeasureShort(argv[1]);
    return 0;
}
