// Clearing browsing data: the user picks the kinds, the engine clears them.
#include "browser/frmbrowser.h"

#include "browser/engine/browsercontrol.h"
#include "browser/seams/dialogs.h"

void frmBrowser::clearBrowsingData()
{
    // Only the engine's data: favorites, recent addresses and colours live in the
    // store, which this never touches.
    const std::optional<ClearChoice> choice = dialogs().chooseDataToClear(this);
    if (choice)
        WebBrowser1->ClearData(*choice);
}
