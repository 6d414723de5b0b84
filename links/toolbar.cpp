// The toolbar's presses, and the tab strip's quick links.
#include "browser/frmbrowser.h"

#include "browser/catalogue.h"
#include "browser/engine/browsercontrol.h"
#include "browser/rows.h"
#include "browser/seams/dialogs.h"
#include "browser/settingkeys.h"
#include "links/destinations.h"

#include <QAction>
#include <QTabBar>

// Looks the button's key up in the catalogue's toolbar table and lets the row's press choose the
// handler, so what a button does is decided by its row and not by its position.
void frmBrowser::Toolbar1_ButtonClick(QAction *button)
{
    // A button's key names its row; separators have none and do nothing.
    const catalogue::ToolbarButton *row =
        rows::find(catalogue::kToolbar, &catalogue::ToolbarButton::key, button->data().toString());
    if (!row)
        return;
    // There is no default case, which lets compilers that check enum switches warn when a new
    // press is not handled.
    switch (row->press) {
    case catalogue::Press::Nothing:
        break;
    case catalogue::Press::Back:
        goBack();
        break;
    case catalogue::Press::Forward:
        goForward();
        break;
    case catalogue::Press::Stop:
        stopLoading();
        break;
    case catalogue::Press::Refresh:
        refreshPage();
        break;
    case catalogue::Press::Home:
        goHome();
        break;
    case catalogue::Press::Favorite:
        // Favorite buttons share one press, so the row's slot tells openFavorite() which of them
        // was meant.
        openFavorite(row->slot);
        break;
    case catalogue::Press::Federation:
        WebBrowser1->navigate(QLatin1String(destinations::kFederation));
        break;
    }
}

void frmBrowser::goBack()
{
    // The attempt is also the test: the page returns false when it did not go back, and that
    // brings the message.
    if (!WebBrowser1->goBack())
        dialogs().message(this, QStringLiteral("Your as back as your gonna get!"), QStringLiteral("Turnbuckle"));
}

void frmBrowser::goForward()
{
    if (!WebBrowser1->goForward())
        dialogs().message(this, QStringLiteral("Your as foward as your gonna get!"), QStringLiteral("Turnbuckle"));
}

void frmBrowser::stopLoading()
{
    WebBrowser1->stop();
}

void frmBrowser::refreshPage()
{
    WebBrowser1->reload();
}

void frmBrowser::goHome()
{
    // Read at each click: a new home page counts from the next click on.
    WebBrowser1->navigate(settingkeys::read(store(), settingkeys::kHomeAddress));
}

void frmBrowser::restoreTabs()
{
    // The strip must already hold its first tab. On an empty strip these two calls do nothing, and
    // the loop would put the second destination at index 0.
    TabStrip1->setTabText(0, QLatin1String(destinations::kTabs[0].caption));
    TabStrip1->setTabData(0, settingkeys::read(store(), settingkeys::kHomeAddress));
    for (std::size_t i = 1; i < destinations::kTabs.size(); ++i) {
        // The address goes to the index addTab() returns, so it stays with its caption whatever
        // the strip held before. Each call of restoreTabs() appends the tabs again.
        const int tab = TabStrip1->addTab(QLatin1String(destinations::kTabs[i].caption));
        TabStrip1->setTabData(tab, QLatin1String(destinations::kTabs[i].address));
    }
}

void frmBrowser::TabStrip1_Click()
{
    // With no tab in the strip the index is -1 and the data converts to an empty string, which is
    // then what navigate() gets.
    WebBrowser1->navigate(TabStrip1->tabData(TabStrip1->currentIndex()).toString());
}
