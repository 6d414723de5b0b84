// The history and the downloads pages, opened in the window by keys and the File menu.
#include "browser/frmbrowser.h"

#include "browser/engine/browsercontrol.h"
#include "browser/engine/makersite.h"

void frmBrowser::showHistory()
{
    WebBrowser1->navigate(QLatin1String(makersite::historyPage));
}

void frmBrowser::showDownloads()
{
    WebBrowser1->navigate(QLatin1String(makersite::downloadsPage));
}
