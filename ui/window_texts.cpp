#include "window_texts.h"

#include <algorithm>

#include "lirn/app_texts.h"

namespace lirn {

QString WindowText(std::string_view key, Language language) {
    const std::string_view text = AppText(key, language);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Filled(QStringView pattern, std::initializer_list<std::pair<QStringView, QString>> values) {
    QString filled;
    qsizetype at = 0;
    while (at < pattern.size()) {
        const qsizetype open = pattern.indexOf(u'{', at);
        const qsizetype close = open < 0 ? -1 : pattern.indexOf(u'}', open);
        if (close < 0) break;
        filled += pattern.mid(at, open - at);
        const QStringView name = pattern.mid(open + 1, close - open - 1);
        const auto* value = std::find_if(values.begin(), values.end(), [&](const auto& v) { return v.first == name; });
        filled += value != values.end() ? value->second : pattern.mid(open, close - open + 1).toString();
        at = close + 1;
    }
    filled += pattern.mid(at);
    return filled;
}

}  // namespace lirn
