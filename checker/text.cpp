#include "text.h"

namespace lirn {

Text DecimalText(long long value) {
    Text out;
    const bool negative = value < 0;
    unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        out.insert(out.begin(), static_cast<char16_t>(u'0' + v % 10));
        v /= 10;
    } while (v != 0);
    if (negative) out.insert(out.begin(), u'-');
    return out;
}

SideHalves LeftRightHalves(TextView t) noexcept {
    const auto q = t.find(u'=');
    if (q == TextView::npos) return {t, TextView{}};
    return {t.substr(0, q), t.substr(q + 1)};
}

}  // namespace lirn
