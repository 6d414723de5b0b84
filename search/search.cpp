// Search box: keywords to the chosen service; Enter in the box searches.
#include "browser/frmbrowser.h"

#include "browser/engine/browsercontrol.h"
#include "browser/settingkeys.h"
#include "search/enginecatalogue.h"

#include <QLineEdit>
#include <QPushButton>

void frmBrowser::Command1_Click()
{
    // Read afresh: a choice in the engine menu counts from the next search on.
    const QString stored = settingkeys::read(store(), settingkeys::kEngine);
    const enginecatalogue::Engine *engine = enginecatalogue::find(stored);
    if (!engine)
        return;
    WebBrowser1->navigate(enginecatalogue::queryAddress(*engine, Text1->text()));
}

void frmBrowser::Text1_GotFocus()
{
    Command2->setDefault(false);
    Command1->setDefault(true);
}

void frmBrowser::Text1_KeyPress(int &)
{
    // Typing in the search box claims Enter for Search, as gaining the focus does.
    Text1_GotFocus();
}
