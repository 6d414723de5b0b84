// Menus as the program names them: the entry that opens a menu carries the menu's
// name, and the menu itself the name with "Menu" after it.
#pragma once

#include <QAction>
#include <QMenu>

namespace namedmenu {

inline QMenu *make(const char *name, const QString &caption, QWidget *parent)
{
    auto *menu = new QMenu(caption, parent);
    menu->setObjectName(QLatin1String(name) + QStringLiteral("Menu"));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

inline void addSeparator(QMenu *menu, const char *name)
{
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

} // namespace namedmenu
