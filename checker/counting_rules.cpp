#include "counting_rules.h"

#include <algorithm>

namespace lirn {
namespace {

constexpr TextView kOneEquals = u"Lirnet skal ha ett likhetstegn.";
constexpr TextView kOneUnknown = u"Lirnet skal ha én nufe som x.";
constexpr TextView kHasNumber = u"Lirnet skal minst ha ett innfallig kest.";
constexpr TextView kPermitted = u"Bruk kun tegnene; x0123456789.+-·:/\\=().";
constexpr TextView kBalancedWhole = u"Det skal være like mange `(` som `)` i lirnet.";
constexpr TextView kBalancedHalves = u"Det skal være like mange `(` som `)` i hvert halvlirn.";

constexpr CharClass kNumberChars{u"0123456789."};
constexpr CharClass kPermittedChars{u"x0123456789.+-·:/\\=()"};

std::ptrdiff_t Count(TextView t, char16_t c) { return std::count(t.begin(), t.end(), c); }

bool Balanced(TextView t) { return Count(t, u'(') == Count(t, u')'); }

}  // namespace

// Rejects none or several "=": x=2=3 fails, x=2 passes.
TextView CheckOneEquals(TextView equationText) {
    return Count(equationText, u'=') == 1 ? TextView{} : kOneEquals;
}

// Rejects none or several lower-case x: xx=1 and X=2 fail, 2x=4 passes.
TextView CheckOneUnknown(TextView equationText) {
    return Count(equationText, Unknown) == 1 ? TextView{} : kOneUnknown;
}

// Rejects a text with no digit and no decimal point: x=y fails, x=. passes.
TextView CheckHasNumber(TextView equationText) {
    return std::none_of(equationText.begin(), equationText.end(), [](char16_t c) { return In(kNumberChars, c); })
               ? kHasNumber
               : TextView{};
}

// Rejects any character outside the 21 permitted ones: x=2,5 fails, x=2.5 passes.
TextView CheckPermittedChars(TextView equationText) {
    return std::all_of(equationText.begin(), equationText.end(), [](char16_t c) { return In(kPermittedChars, c); })
               ? TextView{}
               : kPermitted;
}

// Rejects unequal numbers of "(" and ")" in the whole text: 2·x=(4 fails, (x)=4 passes.
TextView CheckBalancedWhole(TextView equationText) {
    return Balanced(equationText) ? TextView{} : kBalancedWhole;
}

// Rejects a half with unequal numbers of "(" and ")": (2=x) fails, )2(=x passes.
TextView CheckBalancedHalves(TextView equationText) {
    const auto [left, right] = LeftRightHalves(equationText);
    return Balanced(left) && Balanced(right) ? TextView{} : kBalancedHalves;
}

}  // namespace lirn
