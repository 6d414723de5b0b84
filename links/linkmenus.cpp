// Menu entries that lead to one fixed page each.
#include "browser/frmbrowser.h"

#include "browser/engine/browsercontrol.h"
#include "links/destinations.h"

#include <QAction>

void frmBrowser::wireLinkMenus()
{
    for (const destinations::MenuLink &link : destinations::kMenuLinks) {
        QAction *entry = menuEntry(QLatin1String(link.entry));
        entry->setText(QLatin1String(link.caption));
        connect(entry, &QAction::triggered, this, [this, &link] { goToDestination(link); });
    }
}

void frmBrowser::goToDestination(const destinations::MenuLink &link)
{
    WebBrowser1->navigate(QLatin1String(link.address));
}
