#include "meaning.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>

namespace lirn::reference {
namespace {

// The entry as tokens: the school's signs already turned into Lirn's where they mean the same.
struct Token {
    enum class Kind : std::uint8_t { Number, X, Plus, Minus, Times, Divide, Power, Root, Open, Close, Equals, Superscript };
    Kind kind;
    double number = 0;  // a Number's value, a Superscript's exponent
};
using Kind = Token::Kind;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7); }

// ⁰ … ⁹ as 0 … 9; else -1.
int SuperscriptDigit(char16_t c) {
    switch (c) {
        case u'\u2070': return 0;
        case u'\u00B9': return 1;
        case u'\u00B2': return 2;
        case u'\u00B3': return 3;
        default: return c >= u'\u2074' && c <= u'\u2079' ? c - u'\u2070' : -1;
    }
}

double VulgarFraction(char16_t c) { return c == u'½' ? 0.5 : c == u'¼' ? 0.25 : c == u'¾' ? 0.75 : -1; }

// Without "Svar:" and the blanks, X as x, and one sign for each of the school's ways to write
// an operation; "**" as "^".
std::u16string Normalised(std::u16string_view entry) {
    const std::size_t start = entry.find_first_not_of(u' ');
    if (start != std::u16string_view::npos) entry.remove_prefix(start);
    if (entry.starts_with(u"Svar:") || entry.starts_with(u"svar:")) entry.remove_prefix(5);
    std::u16string out;
    for (std::size_t i = 0; i < entry.size(); ++i) {
        const char16_t c = entry[i];
        switch (c) {
            case u' ': case u'\t': case u'\u00A0': break;
            case u'X': out.push_back(u'x'); break;
            case u'−': case u'–': case u'—': out.push_back(u'-'); break;
            case u'×': case u'∙': case u'⋅': out.push_back(u'·'); break;
            case u'*':
                if (i + 1 < entry.size() && entry[i + 1] == u'*') {
                    out.push_back(u'^');
                    ++i;
                } else {
                    out.push_back(u'·');
                }
                break;
            case u'÷': out.push_back(u':'); break;
            case u'[': case u'{': out.push_back(u'('); break;
            case u']': case u'}': out.push_back(u')'); break;
            default: out.push_back(c);
        }
    }
    return out;
}

// The units a pupil writes after a number, the longer first where one begins another.
constexpr std::u16string_view kUnits[] = {u"cm", u"mm", u"km", u"kg", u"kr", u"m", u"g", u"l"};

// How many units a unit right at text's start takes, one that no letter follows; else 0.
std::size_t UnitLength(std::u16string_view text) {
    for (const std::u16string_view unit : kUnits) {
        if (text.starts_with(unit) && (text.size() == unit.size() || !IsLetter(text[unit.size()]))) return unit.size();
    }
    return 0;
}

bool EndsOperand(const std::vector<Token>& tokens) {
    if (tokens.empty()) return false;
    const Kind k = tokens.back().kind;
    return k == Kind::Number || k == Kind::X || k == Kind::Close || k == Kind::Superscript;
}

// The text as tokens; none where a character has no reading there. A point or a comma
// between digits is the decimal point; a point between other operands, as in x.2, times.
std::optional<std::vector<Token>> Tokens(std::u16string_view s) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    const auto at = [&s](std::size_t k) { return k < s.size() ? s[k] : u'\0'; };
    const auto isPoint = [](char16_t c) { return c == u'.' || c == u','; };
    while (i < s.size()) {
        const char16_t c = s[i];
        if (IsDigit(c) || (c == u'.' && IsDigit(at(i + 1)) && !EndsOperand(tokens))) {
            std::size_t end = i;
            while (IsDigit(at(end))) ++end;
            std::string digits(s.begin() + static_cast<std::ptrdiff_t>(i), s.begin() + static_cast<std::ptrdiff_t>(end));
            if (isPoint(at(end)) && IsDigit(at(end + 1))) {
                digits.push_back('.');
                for (++end; IsDigit(at(end)); ++end) digits.push_back(static_cast<char>(at(end)));
                if (isPoint(at(end)) && IsDigit(at(end + 1))) return std::nullopt;  // 1.2.3
            }
            double value = std::strtod(digits.c_str(), nullptr);  // past 1e308 an infinity, as no value
            if (const double part = VulgarFraction(at(end)); part >= 0) {  // 1½
                value += part;
                ++end;
            }
            tokens.push_back({Kind::Number, value});
            i = end + UnitLength(s.substr(end));
            continue;
        }
        if (const double part = VulgarFraction(c); part >= 0) {
            tokens.push_back({Kind::Number, part});
            i = i + 1 + UnitLength(s.substr(i + 1));
            continue;
        }
        if (SuperscriptDigit(c) >= 0) {
            double exponent = 0;
            for (; i < s.size() && SuperscriptDigit(s[i]) >= 0; ++i) exponent = exponent * 10 + SuperscriptDigit(s[i]);
            tokens.push_back({Kind::Superscript, exponent});
            continue;
        }
        ++i;
        switch (c) {
            case u'x': tokens.push_back({Kind::X}); break;
            case u'+': tokens.push_back({Kind::Plus}); break;
            case u'-': tokens.push_back({Kind::Minus}); break;
            case u'·': tokens.push_back({Kind::Times}); break;
            case u':': tokens.push_back({Kind::Divide}); break;
            case u'/': case u'^': tokens.push_back({Kind::Power}); break;
            case u'\\': tokens.push_back({Kind::Root}); break;
            case u'(': tokens.push_back({Kind::Open}); break;
            case u')': tokens.push_back({Kind::Close}); break;
            case u'=': tokens.push_back({Kind::Equals}); break;
            case u'.': {
                // 5. as 5, at the end or before a sign; x.2, 3.x, (x+1).2 as times.
                const char16_t next = at(i);
                const bool operandNext = IsDigit(next) || next == u'x' || next == u'(';
                if (!EndsOperand(tokens) || next == u'.') return std::nullopt;
                if (operandNext) tokens.push_back({Kind::Times});
                break;
            }
            default: return std::nullopt;
        }
    }
    return tokens;
}

// Reads one side's tokens into steps by the usual precedence: powers (right to left) over · and
// : (left to right), a product written without a sign (3x, 2(x+1)) being one with "·", so that
// 1:3x is (1:3)·x; over + and -. A sign before an operand binds looser than a power: -x² is -(x²).
class Parser {
public:
    Parser(const std::vector<Token>& tokens, std::size_t begin, std::size_t end, Side& side)
        : tokens_(tokens), at_(begin), end_(end), steps_(side.steps) {}

    bool Whole() { return Sum() && at_ == end_; }

private:
    static constexpr int kDeepest = 400;  // nesting past this is no pupil's line, and would cost stack

    bool Next(Kind kind) {
        if (at_ < end_ && tokens_[at_].kind == kind) {
            ++at_;
            return true;
        }
        return false;
    }
    bool StartsOperand() const {
        if (at_ >= end_) return false;
        const Kind k = tokens_[at_].kind;
        return k == Kind::Number || k == Kind::X || k == Kind::Open;
    }
    void Emit(Step::Kind kind) { steps_.push_back({kind}); }

    bool Sum() {
        if (!Term()) return false;
        while (true) {
            if (Next(Kind::Plus)) {
                if (!Term()) return false;
                Emit(Step::Kind::Add);
            } else if (Next(Kind::Minus)) {
                if (!Term()) return false;
                Emit(Step::Kind::Subtract);
            } else {
                return true;
            }
        }
    }
    bool Term() {
        if (!Factor()) return false;
        while (true) {
            if (Next(Kind::Times) || StartsOperand()) {
                if (!Factor()) return false;
                Emit(Step::Kind::Multiply);
            } else if (Next(Kind::Divide)) {
                if (!Factor()) return false;
                Emit(Step::Kind::Divide);
            } else {
                return true;
            }
        }
    }
    // An operand of · or :, or of + and -, with any signs before it: 2·-3, 5--3.
    bool Factor() {
        if (++depth_ > kDeepest) return false;
        bool ok = false;
        if (Next(Kind::Minus)) {
            ok = Factor();
            Emit(Step::Kind::Negate);
        } else if (Next(Kind::Plus)) {
            ok = Factor();
        } else {
            ok = Power();
        }
        --depth_;
        return ok;
    }
    bool Power() {
        if (!Primary()) return false;
        while (at_ < end_ && tokens_[at_].kind == Kind::Superscript) {
            steps_.push_back({Step::Kind::Number, tokens_[at_++].number});
            Emit(Step::Kind::Power);
        }
        if (Next(Kind::Power)) {
            if (!Exponent()) return false;
            Emit(Step::Kind::Power);
        } else if (Next(Kind::Root)) {
            if (!Exponent()) return false;
            Emit(Step::Kind::Root);
        }
        return true;
    }
    bool Exponent() {
        if (++depth_ > kDeepest) return false;
        bool ok = false;
        if (Next(Kind::Minus)) {
            ok = Exponent();
            Emit(Step::Kind::Negate);
        } else if (Next(Kind::Plus)) {
            ok = Exponent();
        } else {
            ok = Power();
        }
        --depth_;
        return ok;
    }
    bool Primary() {
        if (at_ >= end_) return false;
        const Token& t = tokens_[at_];
        if (t.kind == Kind::Number) {
            steps_.push_back({Step::Kind::Number, t.number});
            ++at_;
            return true;
        }
        if (t.kind == Kind::X) {
            Emit(Step::Kind::X);
            ++at_;
            return true;
        }
        if (t.kind != Kind::Open || ++depth_ > kDeepest) return false;
        ++at_;
        const bool ok = Sum() && Next(Kind::Close);
        --depth_;
        return ok;
    }

    const std::vector<Token>& tokens_;
    std::size_t at_;
    std::size_t end_;
    std::vector<Step>& steps_;
    int depth_ = 0;
};

// b\n: the number that raised to n gives b, for a negative b too where n is odd.
double RootOf(double base, double n) {
    if (base < 0 && std::fmod(n, 2) != 0 && std::trunc(n) == n) return -std::pow(-base, 1 / n);
    return std::pow(base, 1 / n);
}

bool Close(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)}); }

// The sides agree wherever both have a value.
bool SameSide(const Side& a, const Side& b) {
    static constexpr std::array<double, 5> kAt = {0.37, 1.9, -2.3, 5.1, 11};
    for (const double x : kAt) {
        const double u = a.At(x);
        const double v = b.At(x);
        if (std::isfinite(u) && std::isfinite(v) && !Close(u, v)) return false;
    }
    return true;
}

}  // namespace

double Side::At(double x) const {
    std::vector<double> stack;
    stack.reserve(steps.size());
    for (const Step& step : steps) {
        if (step.kind == Step::Kind::Number || step.kind == Step::Kind::X) {
            stack.push_back(step.kind == Step::Kind::X ? x : step.number);
            continue;
        }
        if (step.kind == Step::Kind::Negate) {
            stack.back() = -stack.back();
            continue;
        }
        const double b = stack.back();
        stack.pop_back();
        double& a = stack.back();
        switch (step.kind) {
            case Step::Kind::Add: a += b; break;
            case Step::Kind::Subtract: a -= b; break;
            case Step::Kind::Multiply: a *= b; break;
            case Step::Kind::Divide: a /= b; break;
            case Step::Kind::Power: a = std::pow(a, b); break;
            case Step::Kind::Root: a = RootOf(a, b); break;
            default: break;
        }
    }
    return stack.size() == 1 ? stack.back() : std::nan("");
}

std::optional<Reading> Read(std::u16string_view entry) {
    // A letter left other than x is another unknown, or a word: nothing a teacher reads as the equation.
    const std::optional<std::vector<Token>> tokens = Tokens(Normalised(entry));
    if (!tokens) return std::nullopt;
    const auto equals = std::find_if(tokens->begin(), tokens->end(), [](const Token& t) { return t.kind == Kind::Equals; });
    if (equals == tokens->end() ||
        std::find_if(equals + 1, tokens->end(), [](const Token& t) { return t.kind == Kind::Equals; }) != tokens->end())
        return std::nullopt;
    const auto split = static_cast<std::size_t>(equals - tokens->begin());
    Reading reading;
    if (!Parser(*tokens, 0, split, reading.left).Whole() ||
        !Parser(*tokens, split + 1, tokens->size(), reading.right).Whole())
        return std::nullopt;
    return reading;
}

bool SameMeaning(const Reading& a, const Reading& b) {
    return (SameSide(a.left, b.left) && SameSide(a.right, b.right)) ||
           (SameSide(a.left, b.right) && SameSide(a.right, b.left));
}

bool MeaningKept(std::u16string_view entry, std::u16string_view rewrite) {
    const std::optional<Reading> before = Read(entry);
    if (!before) return true;
    const std::optional<Reading> after = Read(rewrite);
    return !after || SameMeaning(*before, *after);
}

}  // namespace lirn::reference
