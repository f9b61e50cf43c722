#include "window_texts.h"

#include <string>
#include <vector>

#include "lirn/app_texts.h"

namespace lirn {

QString WindowText(std::string_view key, Language language) {
    const std::string_view text = AppText(key, language);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString WindowText(std::string_view key, Language language,
                   std::initializer_list<std::pair<std::string_view, QString>> values) {
    // The library fills UTF-8: the values go there and back, a few short texts at a time.
    std::vector<std::string> utf8;
    utf8.reserve(values.size());
    for (const auto& value : values) utf8.push_back(value.second.toStdString());
    std::vector<std::pair<std::string_view, std::string_view>> named;
    named.reserve(values.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) named.emplace_back(values.begin()[i].first, utf8[i]);
    return QString::fromStdString(FillText(AppText(key, language), named));
}

}  // namespace lirn
