/*
 * Builds menu actions from the fixed table of destinations; a triggered action sends the page in
 * front to its address. The public builders all go through entry(), which looks the page up at the
 * trigger, so an entry follows whichever page is in front by then.
 */
#include "links/linkmenus.h"

#include "browser/namedmenu.h"
#include "browser/pages/pageholder.h"
#include "links/destinations.h"

#include <QAction>
#include <QMenu>

LinkMenus::LinkMenus(PageHolder &pages, QObject *parent) : QObject(parent), m_pages(pages) {}

QAction *LinkMenus::entry(const destinations::MenuLink &link, QWidget *parent)
{
    auto *action = new QAction(QLatin1String(link.caption), parent);
    action->setObjectName(QLatin1String(link.entry));
    // The lambda keeps a reference to link, so the row must outlive the action; the rows in
    // destinations are constants that last as long as the program.
    connect(action, &QAction::triggered, this,
            [this, &link] { m_pages.current()->navigate(QLatin1String(link.address)); });
    return action;
}

QAction *LinkMenus::federationEntry(QWidget *parent)
{
    return entry(destinations::kFederationEntry, parent);
}

QMenu *LinkMenus::wrestlersMenu(QWidget *parent)
{
    QMenu *menu = namedmenu::make("mnuwrestlers", QStringLiteral("Wrestlers"), parent);
    for (const destinations::MenuLink &link : destinations::kWrestlers)
        menu->addAction(entry(link, menu));
    return menu;
}

QAction *LinkMenus::helpEntry(QWidget *parent)
{
    return entry(destinations::kHelpEntry, parent);
}
