#pragma once

class QCoreApplication;

namespace sprache {

// Makes everything the user reads German whatever the desktop's locale: Qt's own dialogs,
// buttons and context menus, and numbers in the program's messages ("1.000.000").
void deutschEinstellen(QCoreApplication& app);

} // namespace sprache
