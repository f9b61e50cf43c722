// Lirn's start-up: the application, its name, the main window, the message loop.
#include <QApplication>

#include <cstdio>

#include "Unit1.h"

namespace {

// Without any display Qt aborts with a long plugin error; one plain line says more.
bool NoDisplay() {
    return qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
    if (NoDisplay()) {
        std::fputs("lirn: no display (DISPLAY and WAYLAND_DISPLAY are unset); without one, try: xvfb-run -a lirn\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    // A window without a parent has its own task bar entry, so the main window needs nothing more.
    // The title goes into the application name, not the display name: Qt appends a
    // display name to every window caption.
    QApplication::setApplicationName(QStringLiteral("Lirn"));
    QApplication::setApplicationVersion(QStringLiteral(LIRN_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(LIRN_APP_ID));
    lirn::TForm1 form1;
    form1.show();
    return QApplication::exec();
}
