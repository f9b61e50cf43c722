/*
 * Checks an entry against the writing rules R1 to R21, one literal step at a time. Run strips the
 * blanks, tries the rules in a fixed order and returns the first non-empty message, or kVerdict
 * when every rule passes. Each rule works on its own copy with 1-based positions. CharAt gives
 * kNoCharacter outside the text, so a test one past either end simply fails. The text operations
 * that several rules share are exported as well. R20 and R21 read positions and depths back from
 * paren tables built by BuildParenTable.
 */
#include "reference_check.h"

#include <vector>

#include "depth_groups.h"
#include "paren_table.h"
#include "result_texts.h"

namespace lirn::reference {
namespace {

using Text = std::u16string;
using View = std::u16string_view;

// The class texts, typed here afresh rather than taken from the checker, so that a slip in either copy
// shows up as a difference; the messages come from the tests' own catalogue.
constexpr View kOperandChars = u"0123456789ABCDEFGHK.xyz";
// These are the two operations that may also stand as a sign; R7, R13, R14 and GroupOperations
// treat them apart from the others.
constexpr View kSignChars = u"+-";
constexpr View kOperatorChars = u"+-\u00B7:/\\=";
constexpr View kParenChars = u"()";
constexpr View kOperationChars = u"+-\u00B7:/\\";
// These characters end a stretch in OperandScan. Digits, "." and x are not among them, so they
// keep a stretch going.
constexpr View kRunEndChars = u"+-\u00B7:/\\()=";
// These are what R11 lets a half begin with; the next line is what R12 lets a half end with. "x+1"
// passes both, "·x" fails R11 and "x+" fails R12.
constexpr View kHalfStartChars = u"+-(0123456789x";
constexpr View kHalfEndChars = u")0123456789x";
constexpr View kNonSignOperationChars = u"\u00B7:/\\";
// R3 passes on any one of these.
constexpr View kNumberChars = u"0123456789.";
// These are the characters OperandScan copies into a fragment.
constexpr View kScanChars = u"0123456789.x";
// R4 compares in this order.
constexpr char16_t kPermittedChars[] = {u'x', u'0', u'1', u'2', u'3', u'4', u'5', u'6', u'7', u'8', u'9',
                                        u'.', u'+', u'-', u'\u00B7', u':', u'/', u'\\', u'=', u'(', u')'};

using namespace lirn::messages;

// A rule's outcome: its message, or empty for a pass.
using Outcome = View;
// Every rule result is tested with empty(), so no message may be empty.
constexpr Outcome kPass{};

// ---- Literal text helpers: 1-based positions, and "no character" outside the text. ----

constexpr int kNoCharacter = -1;

// Position 0 and any position past the end both give kNoCharacter. PositionOfFirst returns 0 for
// "none", so callers can index with its result without checking bounds.
int CharAt(View t, long long position) {
    if (position < 1 || position > static_cast<long long>(t.size())) return kNoCharacter;
    return t[static_cast<std::size_t>(position - 1)];
}

long long Length(View t) { return static_cast<long long>(t.size()); }

// Rejecting kNoCharacter first keeps every out-of-text position out of every class.
bool IsIn(View classText, int c) {
    if (c == kNoCharacter) return false;
    for (const char16_t member : classText) {
        if (member == c) return true;
    }
    return false;
}

// The position of the first c, 0 when there is none.
long long PositionOfFirst(View t, char16_t c) {
    for (long long i = 1; i <= Length(t); ++i) {
        if (CharAt(t, i) == c) return i;
    }
    return 0;
}

bool Holds(View t, char16_t c) { return PositionOfFirst(t, c) != 0; }

bool HoldsText(View t, View part) { return t.find(part) != View::npos; }

// Deleting outside the text does nothing.
void DeleteAt(Text& t, long long position) {
    // Position 0 from a failed PositionOfFirst lands here as well, so DeleteFirst of an absent
    // character leaves t unchanged.
    if (position >= 1 && position <= Length(t)) t.erase(static_cast<std::size_t>(position - 1), 1);
}

void DeleteFirst(Text& t, char16_t c) { DeleteAt(t, PositionOfFirst(t, c)); }

// Digits are collected lowest first and reversed at the end: -42 collects "24", then adds "-", and
// returns "-42".
Text Decimal(long long value) {
    if (value == 0) return u"0";
    Text reversed;
    const bool negative = value < 0;
    for (long long v = negative ? -value : value; v > 0; v /= 10) reversed += static_cast<char16_t>(u'0' + v % 10);
    if (negative) reversed += u'-';
    return Text{reversed.rbegin(), reversed.rend()};
}

// A decimal text as an integer. Only decimal texts reach this in the run; anything else reads as 0.
long long Integer(View t) {
    long long value = 0;
    long long sign = 1;
    std::size_t i = 0;
    if (!t.empty() && t[0] == u'-') {
        sign = -1;
        i = 1;
    }
    // An empty text or a lone "-" reads as 0.
    if (i == t.size()) return 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9') return 0;
        // From 10^14 on, further digits are ignored, which keeps the value far inside the long
        // long range.
        if (value < 100'000'000'000'000LL) value = value * 10 + (t[i] - u'0');
    }
    return sign * value;
}

// The text before the first "=" and the text after it.
Text LeftHalfOf(View t) {
    // With no "=", the whole text is the left half and the right half is empty; "2x=4" gives "2x"
    // and "4".
    const long long q = PositionOfFirst(t, u'=');
    return Text{t.substr(0, static_cast<std::size_t>(q == 0 ? Length(t) : q - 1))};
}

Text RightHalfOf(View t) {
    const long long q = PositionOfFirst(t, u'=');
    return q == 0 ? Text{} : Text{t.substr(static_cast<std::size_t>(q))};
}

// ---- Blanks and halves ----

Text RemoveBlanks(View entryText) {
    Text t{entryText};
    // Find the first blank and delete it, until there is none.
    while (Holds(t, u' ')) DeleteFirst(t, u' ');
    return t;
}

}  // namespace

// The inner loop takes characters until it deletes an "=" or empties work, so each pass yields the
// piece before the next "=". A piece with x goes to unknownHalf and any other piece to knownHalf,
// a later piece overwriting an earlier one. Empty pieces, as before a leading "=", are skipped.
// "3=x+1" gives unknownHalf "x+1" and knownHalf "3".
Halves SplitHalves(View equationText) {
    Text work{equationText};
    Halves halves;
    do {
        Text piece;
        bool taken = false;
        do {
            taken = false;
            if (!work.empty() && work[0] != u'=') {
                piece += work[0];
                taken = true;
            }
            DeleteAt(work, 1);
        } while (taken);
        if (!piece.empty()) {
            if (Holds(piece, u'x')) {
                halves.unknownHalf = piece;
            } else {
                halves.knownHalf = piece;
            }
        }
    } while (!work.empty());
    return halves;
}

namespace {

// ---- R1 to R6 ----

// R1 and R2: delete the first, then look again.
Outcome ExactlyOne(View equationText, char16_t c, Outcome message) {
    // Fails when c is absent, or when c is still present after its first occurrence is deleted.
    Text work{equationText};
    if (!Holds(work, c)) return message;
    DeleteFirst(work, c);
    if (Holds(work, c)) return message;
    return kPass;
}

Outcome RuleR3(View equationText) {
    const Text work{equationText};
    for (long long i = 1; i <= Length(work); ++i) {
        if (IsIn(kNumberChars, CharAt(work, i))) return kPass;
    }
    return kR3;
}

Outcome RuleR4(View equationText) {
    // Each character must equal one of kPermittedChars; the first character that matches none
    // fails the rule.
    const Text work{equationText};
    for (long long i = 1; i <= Length(work); ++i) {
        bool matched = false;
        for (const char16_t permitted : kPermittedChars) {
            if (CharAt(work, i) == permitted) {
                matched = true;
                break;
            }
        }
        if (!matched) return kR4;
    }
    return kPass;
}

// Counts c by deleting the first one until none is left.
long long CountByDeleting(Text& work, char16_t c) {
    // Empties work of c while it counts, one deletion for each occurrence.
    long long count = 0;
    do {
        if (Holds(work, c)) {
            ++count;
            DeleteFirst(work, c);
        }
    } while (Holds(work, c));
    return count;
}

Outcome RuleR5(View equationText) {
    Text work{equationText};
    // Both counts run on one copy; deleting every "(" first leaves the ")" count unchanged.
    const long long openCount = CountByDeleting(work, u'(');
    const long long closeCount = CountByDeleting(work, u')');
    return openCount != closeCount ? kR5 : kPass;
}

// Positions in the shrinking copy, taken afresh at every test.
long long CountBeforeEquals(Text& work, char16_t c) {
    // Counts and deletes c while its first occurrence lies before the first "="; an absent c gives
    // 0 < q, enters the loop and stops at once with 0. On "(x)=(2)", "(" counts 1 and leaves
    // "x)=(2)", then ")" counts 1 and leaves "x=(2)".
    long long count = 0;
    if (PositionOfFirst(work, c) < PositionOfFirst(work, u'=')) {
        do {
            if (Holds(work, c)) {
                ++count;
                DeleteFirst(work, c);
            }
        } while (!(PositionOfFirst(work, c) > PositionOfFirst(work, u'=') || !Holds(work, c)));
    }
    return count;
}

long long CountAfterEquals(Text& work, char16_t c) {
    // By now every c left of "=" has been deleted, so the remaining ones all stand right of it and
    // are counted by deleting.
    return PositionOfFirst(work, c) > PositionOfFirst(work, u'=') ? CountByDeleting(work, c) : 0;
}

Outcome RuleR6(View equationText) {
    // The four counts share one copy and must run in this order, because the right counts depend
    // on the left ones having been deleted.
    Text work{equationText};
    const long long openLeft = CountBeforeEquals(work, u'(');
    const long long closeLeft = CountBeforeEquals(work, u')');
    const long long openRight = CountAfterEquals(work, u'(');
    const long long closeRight = CountAfterEquals(work, u')');
    return openLeft == closeLeft && openRight == closeRight ? kPass : kR6;
}

// ---- R7 ----

Outcome RuleR7(View equationText) {
    const Text w{equationText};
    const long long n = Length(w);
    // With fewer than four characters there is no position from 2 to n-2 to test.
    if (n < 4) return kPass;
    // An operation at i with no operation just before it fails when it is followed by a sign and
    // then an operation, by two operations, or by a non-sign operation. "x=2·:3" fails at "·",
    // while "x=2·-3" passes. Operations in the last two positions are not tested.
    for (long long i = 2; i <= n - 2; ++i) {
        if (!IsIn(kOperationChars, CharAt(w, i))) continue;
        if (IsIn(kOperationChars, CharAt(w, i - 1))) continue;
        const int next = CharAt(w, i + 1);
        const int afterNext = CharAt(w, i + 2);
        if (IsIn(kSignChars, next) && IsIn(kOperationChars, afterNext)) return kR7;
        if (IsIn(kOperationChars, next) && IsIn(kOperationChars, afterNext)) return kR7;
        if (IsIn(kOperationChars, next) && !IsIn(kSignChars, next)) return kR7;
    }
    return kPass;
}

// ---- R8 to R10 ----

}  // namespace

// Consumes a copy of the text from the front, one character at a time.
Text SplitOperandRuns(View classText, View text) {
    // Each inner pass deletes the front character, including the one outside the class that ends
    // the run, so separators never reach the result; an empty run adds nothing.
    Text result;
    Text remaining{text};
    while (!remaining.empty()) {
        Text run;
        bool belonged = false;
        do {
            const int first = CharAt(remaining, 1);
            belonged = IsIn(classText, first);
            if (belonged) run += static_cast<char16_t>(first);
            DeleteAt(remaining, 1);
        } while (belonged);
        if (!run.empty()) {
            result += run;
            result += u'#';
        }
    }
    return result;
}

namespace {

Outcome RulesR8ToR10(View equationText) {
    // Every run, the last one included, ends with "#", so each pass cuts one run off the front.
    Text runs = SplitOperandRuns(kOperandChars, equationText);
    if (runs.empty()) return kPass;
    do {
        const long long mark = PositionOfFirst(runs, u'#');
        const long long end = mark == 0 ? Length(runs) + 1 : mark;
        Text run = runs.substr(0, static_cast<std::size_t>(end - 1));
        runs.erase(0, static_cast<std::size_t>(mark == 0 ? Length(runs) : mark));
        // ".5" fails R8 and "5." fails R9. "2.5.1", with one "." deleted, still holds one and
        // fails R10.
        if (CharAt(run, 1) == u'.') return kR8;
        if (CharAt(run, Length(run)) == u'.') return kR9;
        DeleteFirst(run, u'.');
        if (Holds(run, u'.')) return kR10;
    } while (!runs.empty());
    return kPass;
}

// ---- R11, R12 ----

Outcome RulesR11R12(const Halves& halves) {
    // The half with x is tested first, so its message wins; an empty half is skipped.
    for (const Text* half : {&halves.unknownHalf, &halves.knownHalf}) {
        if (half->empty()) continue;
        if (!IsIn(kHalfStartChars, CharAt(*half, 1))) return kR11;
        if (!IsIn(kHalfEndChars, CharAt(*half, Length(*half)))) return kR12;
    }
    return kPass;
}

// ---- R13, R14 ----

Outcome RuleR13(View equationText) {
    const Text w{equationText};
    const long long n = Length(w);
    if (n < 4) return kPass;
    // Fails on "(", sign, sign, "(" when the first sign stands at positions 2 to n-2, as in
    // "(-+(".
    for (long long i = 2; i <= n - 2; ++i) {
        if (IsIn(kSignChars, CharAt(w, i)) && CharAt(w, i - 1) == u'(' && IsIn(kSignChars, CharAt(w, i + 1)) &&
            CharAt(w, i + 2) == u'(') {
            return kR13;
        }
    }
    return kPass;
}

Outcome RuleR14(View equationText) {
    {
        // Three places are tested in turn: the start of the text, just after "=", and just after
        // each "(". An operation there that is followed by a sign fails. "x=+-2" passes R1 to R13
        // and fails in the second block.
        const Text w{equationText};
        if (IsIn(kOperationChars, CharAt(w, 1)) && IsIn(kSignChars, CharAt(w, 2))) return kR14;
    }
    {
        const Text w{equationText};
        // R1 has ensured exactly one "=", so p is at least 1.
        const long long p = PositionOfFirst(w, u'=');
        if (IsIn(kOperationChars, CharAt(w, p + 1)) && IsIn(kSignChars, CharAt(w, p + 2))) return kR14;
    }
    {
        const Text w{equationText};
        const long long n = Length(w);
        for (long long j = 1; j <= n - 2; ++j) {
            if (CharAt(w, j) != u'(') continue;
            if (IsIn(kOperationChars, CharAt(w, j + 1)) && IsIn(kSignChars, CharAt(w, j + 2))) return kR14;
        }
    }
    return kPass;
}

// ---- R15, R16 ----

Outcome RuleR15(View equationText) {
    for (const Text& half : {LeftHalfOf(equationText), RightHalfOf(equationText)}) {
        // A first "(" that comes after the first ")" fails. A half with ")" but no "(" has a = 0
        // and passes this test.
        const long long a = PositionOfFirst(half, u'(');
        const long long b = PositionOfFirst(half, u')');
        if (a > b) return kR15;
    }
    return kPass;
}

// One scan of R16: c(i) of the scan's kind gets its left test, then its right test.
struct AdjacencyScan {
    // Picks the middle characters that a scan tests.
    bool (*isKind)(int c);
    // This is the left neighbour that fails the scan with leftMessage.
    char16_t leftFails;
    Outcome leftMessage;
    char16_t rightFails;  // 0: the scan makes no right test
    Outcome rightMessage;
};

Outcome RuleR16(View equationText) {
    // The scans run in this order and the first failure returns, so an operand's left test comes
    // before any operation test. The last scan looks only to the left of ")", where "(" means
    // "()", and it shares kR16LeftOfParen with the third scan.
    static const AdjacencyScan scans[] = {
        {[](int c) { return IsIn(kOperandChars, c); }, u')', kR16LeftOfNumber, u'(', kR16RightOfNumber},
        {[](int c) { return IsIn(kNonSignOperationChars, c); }, u'(', kR16LeftOfOperation, u')', kR16RightOfOperation},
        {[](int c) { return c == u'('; }, u')', kR16LeftOfParen, u')', kR16RightOfParen},
        {[](int c) { return c == u')'; }, u'(', kR16LeftOfParen, 0, kPass},
    };
    for (const AdjacencyScan& scan : scans) {
        const Text w{equationText};
        const long long n = Length(w);
        // Only inner positions are tested, so both neighbours lie in the text.
        for (long long i = 2; i <= n - 1; ++i) {
            if (!scan.isKind(CharAt(w, i))) continue;
            if (CharAt(w, i - 1) == scan.leftFails) return scan.leftMessage;
            if (scan.rightFails != 0 && CharAt(w, i + 1) == scan.rightFails) return scan.rightMessage;
        }
    }
    return kPass;
}

// ---- R17 to R19 ----

}  // namespace

// Each stretch starts at s and walks p to the next kRunEndChars character or to the end of the
// text. Its fragment is the character before s, then the scan characters from s to p, then the
// character at p. "x=(2)" gives (2,2,"x="), (3,3,"=(") and (4,5,"(2)").
std::vector<Stretch> OperandScan(View w) {
    std::vector<Stretch> stretches;
    const long long length = Length(w);
    // The walk below would never stop on a text shorter than two characters; none reaches it in the run.
    if (length < 2) return stretches;
    long long s = 2;
    while (true) {
        Text fragment;
        if (CharAt(w, s - 1) != kNoCharacter) fragment += static_cast<char16_t>(CharAt(w, s - 1));
        long long p = s;
        while (true) {
            if (IsIn(kScanChars, CharAt(w, p))) fragment += static_cast<char16_t>(CharAt(w, p));
            if (IsIn(kRunEndChars, CharAt(w, p)) || p == length) break;
            ++p;
        }
        const long long e = p;
        fragment += static_cast<char16_t>(CharAt(w, e));
        stretches.push_back({s, e, fragment});
        // The next stretch starts after e; when that would be the last character or beyond it, the
        // scan ends.
        if (e + 1 < length) {
            s = e + 1;
        } else {
            break;
        }
    }
    return stretches;
}

namespace {

Outcome RulesR17R18(View equationText) {
    const Text w{equationText};
    for (const Stretch& stretch : OperandScan(w)) {
        const Text& f = stretch.fragment;
        // "x=(2)" fails R17 on the fragment "(2)", and "12x+1=5" fails R18 on the fragment "12x+".
        if (Length(f) > 1 && CharAt(f, 1) == u'(' && CharAt(f, Length(f)) == u')') return kR17;
        if (Length(f) > 3 && Holds(f, u'x')) return kR18;
    }
    return kPass;
}

}  // namespace

// Takes characters from the front; a character outside the class is dropped and ends the run.
Text CountOperandRuns(View classText, View text) {
    // Counts the runs that SplitOperandRuns would list: "x=(2.5+3)·4" gives "4".
    long long count = 0;
    Text t{text};
    do {
        Text run;
        while (true) {
            if (t.empty()) break;
            const int first = CharAt(t, 1);
            DeleteAt(t, 1);
            if (!IsIn(classText, first)) break;
            run += static_cast<char16_t>(first);
        }
        if (!run.empty()) ++count;
    } while (!t.empty());
    return Decimal(count);
}

namespace {

Outcome RuleR19(View equationText) {
    const Text w{equationText};
    const long long q = PositionOfFirst(w, u'=');
    for (const Stretch& stretch : OperandScan(w)) {
        // This is the character three before the stretch's end, or kNoCharacter when end is below
        // 4.
        const int marked = CharAt(w, stretch.end - 3);
        // A stretch that ends before "=" is judged in the left half, and any other stretch in the
        // right half.
        const Text half = stretch.end < q ? LeftHalfOf(w) : RightHalfOf(w);
        const long long count = Integer(CountOperandRuns(kOperandChars, half));
        // Fails when a sign stands before the stretch, "(" stands three before its end and ")" at
        // its end, and its half holds exactly one operand run.
        if (marked == u'(' && IsIn(kSignChars, CharAt(w, stretch.start - 1)) && CharAt(w, stretch.end) == u')' &&
            count == 1) {
            return kR19;
        }
    }
    return kPass;
}

// ---- R20 ----

Text CellKey(long long row, View columnPart) {
    // Joins "[row" with the given ",col]" into the key that CellValue expects: row 2 and ",1]"
    // give "[2,1]".
    Text key = u"[";
    key += Decimal(row);
    key += columnPart;
    return key;
}

Outcome RuleR20(View equationText) {
    const Text w{equationText};
    const long long q = PositionOfFirst(w, u'=');
    // n counts the parentheses, and each one has one row in the table.
    long long n = 0;
    for (long long i = 1; i <= Length(w); ++i) {
        if (CharAt(w, i) == kParenChars[0] || CharAt(w, i) == kParenChars[1]) ++n;
    }
    if (n == 0) return kPass;
    const Text table = BuildParenTable(kParenChars, w);
    // Each lookup searches the table afresh, and a row past the table reads as 0.
    const auto pos = [&](long long row) { return Integer(CellValue(table, CellKey(row, u",2]"))); };
    const auto depth = [&](long long row) { return Integer(CellValue(table, CellKey(row, u",1]"))); };
    const auto parenAt = [&](long long row) { return CharAt(w, pos(row)); };
    // Looks for rows i and i+1 that open and rows k and k+1 that close, with "=" outside them, the
    // openings one or two apart and the closings adjacent. Every row between must be deeper than
    // row i+1, and rows i+1 to k must balance. Then k-i of 2, or more than 3 with "(" at row i+2
    // and ")" at row k-1, fails. On "x=((2))" rows 1 to 4 sit at positions 3, 4, 6 and 7, and i=1,
    // k=3 give m=2.
    for (long long i = 1; i <= n - 1; ++i) {
        for (long long k = 1; k <= n - 1; ++k) {
            if (!(k >= i + 2)) continue;
            if (!(parenAt(i) == u'(' && parenAt(i + 1) == u'(' && parenAt(k) == u')' && parenAt(k + 1) == u')')) continue;
            if (!(q > pos(k) || q < pos(i))) continue;
            const long long openingGap = pos(i + 1) - pos(i);
            if (!((openingGap == 1 || openingGap == 2) && pos(k + 1) - pos(k) == 1)) continue;
            // Depths compared row by row as integers, whatever their size or sign.
            bool deeper = true;
            for (long long r = i + 2; r <= k - 1; ++r) {
                if (!(depth(r) > depth(i + 1))) {
                    deeper = false;
                    break;
                }
            }
            if (!deeper) continue;
            long long openings = 0;
            long long closings = 0;
            for (long long r = i + 1; r <= k; ++r) {
                if (parenAt(r) == kParenChars[0]) ++openings;
                if (parenAt(r) == kParenChars[1]) ++closings;
            }
            if (openings != closings) continue;
            const long long m = k - i;
            if (m == 2) return kR20;
            if (m > 3 && parenAt(i + 2) == u'(' && parenAt(k - 1) == u')') return kR20;
        }
    }
    return kPass;
}

// ---- R21 ----

// "1¤" + depth + "#": some depth cell holds the depth.
bool HoldsDepthCell(View table, long long depth) { return HoldsText(table, u"1\u00A4" + Decimal(depth) + u"#"); }

}  // namespace

// Blanks every nested group with "#", deepest depth first down to depth 2, starting at the
// position the table gives, so only the group's own characters stay. It then drops the sign at
// position 2 and each sign after an operator, removes the outer parentheses and keeps the
// operations that are left. "(-2+-3·x)" gives "+·".
Text GroupOperations(View group) {
    Text w{group};
    Text t2 = BuildParenTable(kParenChars, w);
    long long d2 = Integer(MaxParenDepth(kParenChars, w));
    // Blank the nested groups, deepest first.
    while (d2 > 1) {
        while (HoldsDepthCell(t2, d2)) {
            const long long p = Integer(CellValue(t2, NextColumnKey(FindCellKey(t2, Decimal(d2)))));
            const Text inner = ExtractGroup(w, t2, Decimal(d2));
            for (long long j = 0; j < Length(inner); ++j) {
                if (p + j >= 1 && p + j <= Length(w)) w[static_cast<std::size_t>(p + j - 1)] = u'#';
            }
            t2 = RemoveGroupRows(t2, Decimal(d2));
        }
        d2 = d2 - 1;
    }
    // The leading sign.
    if (Length(w) >= 2 && IsIn(kSignChars, CharAt(w, 2))) DeleteAt(w, 2);
    // One sign after each operation; the bound is taken once, on the text before the scan.
    const long long last = Length(w) - 1;
    for (long long j = 1; j <= last; ++j) {
        if (IsIn(kOperatorChars, CharAt(w, j)) && IsIn(kSignChars, CharAt(w, j + 1))) DeleteAt(w, j + 1);
    }
    // The group's own parentheses.
    DeleteAt(w, 1);
    DeleteAt(w, Length(w));
    Text operations;
    for (long long j = 1; j <= Length(w); ++j) {
        if (IsIn(kOperationChars, CharAt(w, j))) operations += static_cast<char16_t>(CharAt(w, j));
    }
    return operations;
}

namespace {

// The tests run in a fixed order and the first hit wins: "+·" gives kR21Adding, "·:" gives
// kR21Multiplying, ":\" gives kR21Dividing and "/\" gives kR21Raising. Only + and - together, or a
// single kind of operation, pass.
Outcome MixingTests(View s) {
    const auto holdsAny = [&](View chars) {
        for (const char16_t c : chars) {
            if (Holds(s, c)) return true;
        }
        return false;
    };
    if (holdsAny(u"+-") && holdsAny(u"\u00B7:/\\")) return kR21Adding;
    if (holdsAny(u"+-:/\\") && holdsAny(u"\u00B7")) return kR21Multiplying;
    if (holdsAny(u":") && holdsAny(u"+-\u00B7/\\")) return kR21Dividing;
    if (holdsAny(u"/") && holdsAny(u"+-\u00B7:\\")) return kR21Raising;
    return kPass;
}

// Wraps each half in parentheses so that the whole half is itself a group. It then takes out
// groups from the deepest depth up, removing their rows from the table, and tests the operations
// that stand directly in each group.
Outcome RuleR21(const Halves& halves) {
    for (const Text* half : {&halves.unknownHalf, &halves.knownHalf}) {
        const Text h = u"(" + *half + u")";
        Text t = BuildParenTable(kParenChars, h);
        long long d = Integer(MaxParenDepth(kParenChars, h));
        // d starts at 1 or more, as h begins with "("; counting down to 0 ends the walk.
        while (d > 0) {
            while (HoldsDepthCell(t, d)) {
                const Text g = ExtractGroup(h, t, Decimal(d));
                t = RemoveGroupRows(t, Decimal(d));
                const Text s = GroupOperations(g);
                if (const Outcome message = MixingTests(s); !message.empty()) return message;
            }
            d = d - 1;
        }
    }
    return kPass;
}

// ---- The run ----

Text Run(View entryText) {
    // Blanks are stripped once. Each later rule runs only if every rule before it passed, so R14
    // can rely on the "=" that R1 ensures, and OperandScan always gets at least the two characters
    // "=" and "x".
    const Text equationText = RemoveBlanks(entryText);
    Outcome outcome = ExactlyOne(equationText, u'=', kR1);
    if (outcome.empty()) outcome = ExactlyOne(equationText, u'x', kR2);
    if (outcome.empty()) outcome = RuleR3(equationText);
    if (outcome.empty()) outcome = RuleR4(equationText);
    if (outcome.empty()) outcome = RuleR5(equationText);
    if (outcome.empty()) outcome = RuleR6(equationText);
    if (outcome.empty()) outcome = RuleR7(equationText);
    if (outcome.empty()) outcome = RulesR8ToR10(equationText);
    // The halves are split afresh here for R11 and R12, and again for R21.
    if (outcome.empty()) outcome = RulesR11R12(SplitHalves(equationText));
    if (outcome.empty()) outcome = RuleR13(equationText);
    if (outcome.empty()) outcome = RuleR14(equationText);
    if (outcome.empty()) outcome = RuleR15(equationText);
    if (outcome.empty()) outcome = RuleR16(equationText);
    if (outcome.empty()) outcome = RulesR17R18(equationText);
    if (outcome.empty()) outcome = RuleR19(equationText);
    if (outcome.empty()) outcome = RuleR20(equationText);
    if (outcome.empty()) outcome = RuleR21(SplitHalves(equationText));
    return Text{outcome.empty() ? kVerdict : outcome};
}

}  // namespace

// Returns a message from lirn::messages, or kVerdict, as an owned string.
std::u16string CheckEquationStepByStep(std::u16string_view entryText) { return Run(entryText); }

}  // namespace lirn::reference
