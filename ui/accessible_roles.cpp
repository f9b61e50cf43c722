#include "accessible_roles.h"

#include <QAccessibleWidget>

#include "Unit1.h"
#include "Unit2.h"

namespace lirn {
namespace {

// Qt asks with each class name from the most derived up, so this answers for exactly these two.
QAccessibleInterface* WindowRoles(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    if (className == QLatin1String(TForm1::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QLatin1String(TForm2::staticMetaObject.className())) {
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(WindowRoles);
        return true;
    }();
    (void)installed;
}

}  // namespace lirn
