// Clearing browsing data: the user picks the kinds, the engine and the history clear them.
#include "browser/frmbrowser.h"

#include "browser/engine/browsercontrol.h"
#include "browser/seams/dialogs.h"
#include "history/historystore.h"

void frmBrowser::clearBrowsingData()
{
    // The engine's data, and the program's history of visited pages: favorites,
    // recent addresses and colours live in the settings store, which this never touches.
    const std::optional<ClearChoice> choice = dialogs().chooseDataToClear(this);
    if (!choice)
        return;
    if (choice->history && m_seams.history)
        m_seams.history->clearVisits();
    WebBrowser1->clearData(*choice);
}
