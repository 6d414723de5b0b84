// Favorite buttons: editing a slot, and using it (go there, or add the page on screen).
#include "browser/frmbrowser.h"

#include "app/program.h"
#include "browser/browsercontrol.h"
#include "browser/dialogs.h"
#include "browser/settingsstore.h"
#include "favorites/favoriteslots.h"

#include <QAction>

const favoriteslots::Slot *favoriteslots::byButtonKey(const QString &buttonKey)
{
    for (const Slot &slot : kSlots) {
        if (buttonKey == QLatin1String(slot.buttonKey))
            return &slot;
    }
    return nullptr;
}

namespace {
const favoriteslots::Slot &slotNumber(int number)
{
    return favoriteslots::kSlots[std::size_t(number - 1)];
}
} // namespace

void frmBrowser::editSlot(int number)
{
    const favoriteslots::Slot &slot = slotNumber(number);
    const QString home = QStringLiteral("Home");
    const QString stored = m_program.store().read(home, QLatin1String(slot.key), QString());
    const QString typed = m_program.dialogs().inputText(this, QLatin1String(slot.prompt),
                                                        QLatin1String(slot.title), stored);
    if (typed.isEmpty())
        return;
    m_program.store().write(home, QLatin1String(slot.key), typed);
    showSlotAddress(slot.buttonPosition, typed);
}

void frmBrowser::useSlot(int number)
{
    const favoriteslots::Slot &slot = slotNumber(number);
    const QString home = QStringLiteral("Home");
    const QString stored = m_program.store().read(home, QLatin1String(slot.key), QString());
    if (!stored.isEmpty()) {
        WebBrowser1->Navigate(stored);
        return;
    }
    const QString address = WebBrowser1->LocationURL();
    if (address.isEmpty()) {
        // Storing the empty text would report success for nothing and lose the
        // button's default tooltip for good.
        m_program.dialogs().message(
            this, QStringLiteral("There is no page on screen to add to favorite button %1.").arg(number),
            QStringLiteral("Turnbuckle"));
        return;
    }
    m_program.store().write(home, QLatin1String(slot.key), address);
    m_program.dialogs().message(this, QStringLiteral("You added ") + address + QLatin1String(slot.addedSuffix),
                                WebBrowser1->LocationName() + QStringLiteral(" was added to your favorites"));
    showSlotAddress(slot.buttonPosition, address);
}

void frmBrowser::showSlotAddress(int buttonPosition, const QString &address)
{
    QAction *button = toolbarButton(buttonPosition);
    button->setToolTip(address);
    button->setProperty("tag", address);
}

void frmBrowser::mnu1_Click() { editSlot(1); }
void frmBrowser::mnu2_Click() { editSlot(2); }
void frmBrowser::mnu3_Click() { editSlot(3); }
void frmBrowser::mnu4_Click() { editSlot(4); }
void frmBrowser::mnu5_Click() { editSlot(5); }
void frmBrowser::mnu6_Click() { editSlot(6); }
void frmBrowser::mnu7_Click() { editSlot(7); }
void frmBrowser::mnu8_Click() { editSlot(8); }
void frmBrowser::mnu9_Click() { editSlot(9); }
void frmBrowser::mnu10_Click() { editSlot(10); }
void frmBrowser::mnuf1_Click() { useSlot(1); }
void frmBrowser::mnuf2_Click() { useSlot(2); }
void frmBrowser::mnuf3_Click() { useSlot(3); }
void frmBrowser::mnuf4_Click() { useSlot(4); }
void frmBrowser::mnuf5_Click() { useSlot(5); }
void frmBrowser::mnuf6_Click() { useSlot(6); }
void frmBrowser::mnuf7_Click() { useSlot(7); }
void frmBrowser::mnuf8_Click() { useSlot(8); }
void frmBrowser::mnuf9_Click() { useSlot(9); }
void frmBrowser::mnuf10_Click() { useSlot(10); }
