#include "qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QList>
#include <QPointer>

#include <string>

#include "window_texts.h"

namespace lirn {

CatalogueTranslator::CatalogueTranslator(Language language, QObject* parent)
    : QTranslator(parent), language_(language) {}

QString CatalogueTranslator::translate(const char* context, const char* sourceText, const char* disambiguation,
                                       int /*n*/) const {
    // A text told apart by its disambiguation is not the one the key names.
    if (!context || !sourceText || (disambiguation && *disambiguation)) return {};
    const std::string key = std::string("qt/") + context + '/' + sourceText;
    const QString text = WindowText(key, language_);
    // The catalogue answers with the key where it has no text.
    return text == QLatin1String(key.data(), static_cast<qsizetype>(key.size())) ? QString() : text;
}

void InstallQtTranslation(Language language) {
    static QList<QPointer<QTranslator>> installed;
    for (const QPointer<QTranslator>& translator : installed) {
        QCoreApplication::removeTranslator(translator);
        delete translator.data();
    }
    installed.clear();
    if (language == Language::En) return;
    auto* app = QCoreApplication::instance();
    // The last installed is asked first.
    installed.append(new CatalogueTranslator(language, app));
    if (language == Language::Nn) {
        auto* qt = new QTranslator(app);
        if (qt->load(QStringLiteral("qtbase_nn"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            installed.append(qt);
        } else {
            delete qt;
        }
    }
    for (QTranslator* translator : installed) QCoreApplication::installTranslator(translator);
}

}  // namespace lirn
