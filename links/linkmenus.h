// The menu entries that lead to one fixed page each: the federation's site, the
// Wrestlers menu and the help.
#pragma once

#include <QObject>

class PageHolder;
class QAction;
class QMenu;
class QWidget;
namespace destinations {
struct MenuLink;
}

class LinkMenus : public QObject
{
    Q_OBJECT
public:
    LinkMenus(PageHolder &pages, QObject *parent);

    // "&WWE.com", on the menu bar itself.
    QAction *federationEntry(QWidget *parent);
    QMenu *wrestlersMenu(QWidget *parent);
    // "Turnbuckle &Help", for the Help menu.
    QAction *helpEntry(QWidget *parent);

private:
    QAction *entry(const destinations::MenuLink &link, QWidget *parent);

    PageHolder &m_pages;
};
