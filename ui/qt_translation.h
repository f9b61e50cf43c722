// Qt's own words in the window (the entry line's context menu and the like) in the
// window's language.
#pragma once

#include <QTranslator>

#include "lirn/language.h"

namespace lirn {

// Answers Qt's texts from the catalogue's qt/<context>/<source text> keys: Debian has
// no Bokmål translation of Qt, and Nynorsk's may lack an item.
class CatalogueTranslator : public QTranslator {
public:
    explicit CatalogueTranslator(Language language, QObject* parent = nullptr);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    Language language_;
};

// Puts Qt's texts in the language for the application, from now on: for Nynorsk Qt's
// own translation and the catalogue behind it, for Bokmål the catalogue, for English
// Qt's source texts. It takes back what an earlier call installed.
void InstallQtTranslation(Language language);

}  // namespace lirn
