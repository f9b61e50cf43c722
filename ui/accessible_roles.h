// The roles screen readers get for Lirn's own windows, which Qt 6.4 would call plain
// containers ("filler" on AT-SPI) since they are bare QWidgets.
#pragma once

namespace lirn {

// The main window a window, the About box a dialog. Once per program; before the
// windows are first asked for, so their constructors call it.
void InstallAccessibleRoles();

}  // namespace lirn
