// Toolbar dispatch by button key, and the tab strip's quick links.
#include "browser/frmbrowser.h"

#include "app/program.h"
#include "browser/browsercontrol.h"
#include "browser/dialogs.h"
#include "browser/makersite.h"
#include "browser/settingsstore.h"
#include "favorites/favoriteslots.h"
#include "links/destinations.h"

#include <QAction>
#include <QTabBar>

void frmBrowser::Toolbar1_ButtonClick(QAction *button)
{
    const QString key = button->data().toString();
    if (key == QLatin1String("back")) {
        if (!WebBrowser1->GoBack())
            m_program.dialogs().message(this, QStringLiteral("Your as back as your gonna get!"),
                                        QStringLiteral("Turnbuckle"));
    } else if (key == QLatin1String("forward")) {
        if (!WebBrowser1->GoForward())
            m_program.dialogs().message(this, QStringLiteral("Your as foward as your gonna get!"),
                                        QStringLiteral("Turnbuckle"));
    } else if (key == QLatin1String("stop")) {
        WebBrowser1->Stop();
    } else if (key == QLatin1String("refresh")) {
        WebBrowser1->Refresh();
    } else if (key == QLatin1String("home")) {
        // Read at each click: a new home page counts from the next click on.
        WebBrowser1->Navigate(m_program.store().read(QStringLiteral("Home"), QStringLiteral("Address"),
                                                     QString::fromLatin1(makersite::startPage)));
    } else if (key == QLatin1String("wwf")) {
        WebBrowser1->Navigate(QString::fromLatin1(destinations::kFederation));
    } else if (const favoriteslots::Slot *slot = favoriteslots::byButtonKey(key)) {
        useSlot(slot->number);
    }
}

void frmBrowser::TabStrip1_Click()
{
    WebBrowser1->Navigate(TabStrip1->tabData(TabStrip1->currentIndex()).toString());
}
