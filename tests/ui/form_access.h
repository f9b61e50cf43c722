// Shared by the tests that read the main window's entry line: the line itself, its text as
// the checker takes it, and what a screen reader is told of a widget.
#pragma once

#include <QAccessible>
#include <QLineEdit>
#include <QString>

#include <cstddef>
#include <string_view>

#include "Unit1.h"
#include "marked_line_edit.h"

inline lirn::MarkedLineEdit* Entry(lirn::TForm1& form) {
    return dynamic_cast<lirn::MarkedLineEdit*>(form.findChild<QLineEdit*>(QStringLiteral("Edit1")));
}

inline std::u16string_view ToView(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

inline QString Description(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description);
}
