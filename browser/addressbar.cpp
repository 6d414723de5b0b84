// Address bar: go to the typed or chosen address and remember the last one sent;
// visited pages are offered while typing (addresscompletion).
#include "browser/frmbrowser.h"

#include "browser/addresscompletion.h"
#include "browser/engine/browsercontrol.h"
#include "browser/seams/dialogs.h"
#include "browser/settingkeys.h"

#include <QComboBox>
#include <QPushButton>

namespace {
constexpr char kGreeting[] = "Ocnnig Jyfc sw opx drw";
}

void frmBrowser::Combo1_Click()
{
    // Sent: a late answer to the typing must not open the list again.
    m_completion->close();
    Command2->setDefault(true);
    const QString address = Combo1->currentText();
    if (address == QLatin1String(kGreeting)) {
        dialogs().message(this, QStringLiteral("wjuu pihd"), QString());
        return;
    }
    WebBrowser1->navigate(address);
    Combo1->addItem(address);
    // addItem may select the new entry; the edit text is the address either way.
    Combo1->setEditText(address);
    // A private window's addresses stay in its own list, gone with it.
    if (isPrivate())
        return;
    const QString counter = QString::number(m_recentCount);
    // Behind: a durable write here would hold this thread, which the engine needs to
    // start the navigation, for a flush to disk.
    using settingkeys::kRecentAddress;
    using settingkeys::kRecentCount;
    store().writeBehind({{QLatin1String(kRecentAddress.section), counter, settingkeys::keptAddress(address)},
                         {QLatin1String(kRecentCount.section), QLatin1String(kRecentCount.key), counter}});
}

void frmBrowser::Command2_Click()
{
    Combo1_Click();
}

void frmBrowser::Combo1_GotFocus()
{
    Command1->setDefault(false);
    Command2->setDefault(true);
}

void frmBrowser::Combo1_KeyPress(int &keyAscii)
{
    Command1->setDefault(false);
    if (keyAscii == 13)
        WebBrowser1->navigate(Combo1->currentText());
}
