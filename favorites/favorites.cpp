// Favorite buttons: editing a slot, using it (go there, or add the page on
// screen), and the slots' tooltips at load and whenever a window changes a slot.
#include "browser/frmbrowser.h"

#include "browser/engine/browsercontrol.h"
#include "browser/seams/dialogs.h"
#include "browser/settingkeys.h"
#include "favorites/favoriteslots.h"

#include <QAction>

namespace {
// Slot 1 is row 0, so `number` runs from 1 to the count of rows, and the rows must be sorted by
// their numbers.
const favoriteslots::Slot &slotNumber(int number)
{
    Q_ASSERT(number >= 1 && std::size_t(number) <= favoriteslots::kSlots.size());
    return favoriteslots::kSlots[std::size_t(number - 1)];
}
} // namespace

// Ties each row of kSlots to two menu entries looked up by name, and gathers the rows' keys so
// that one followHomeKeys call covers them all.
void frmBrowser::wireFavoriteMenus()
{
    QStringList keys;
    for (const favoriteslots::Slot &slot : favoriteslots::kSlots) {
        QAction *edit = menuEntry(QLatin1String(slot.editEntry));
        QAction *use = menuEntry(QLatin1String(slot.useEntry));
        edit->setText(QLatin1String(slot.caption));
        use->setText(QLatin1String(slot.caption));
        // Capturing `slot` by reference works because it names a row of kSlots, which outlasts the
        // loop; a copy local to the loop would not.
        connect(edit, &QAction::triggered, this, [this, &slot] { editFavorite(slot.number); });
        connect(use, &QAction::triggered, this, [this, &slot] { openFavorite(slot.number); });
        keys << QLatin1String(slot.key);
    }
    followHomeKeys(keys, &frmBrowser::restoreFavoriteTooltips);
}

// Passes the startup tooltip as the fallback, so a slot with nothing stored shows that text
// instead of an address.
void frmBrowser::restoreFavoriteTooltips()
{
    for (const favoriteslots::Slot &slot : favoriteslots::kSlots) {
        favoriteButton(slot.number)
            ->setToolTip(settingkeys::readHome(store(), slot.key, QLatin1String(slot.startupTooltip)));
    }
}

void frmBrowser::editFavorite(int number)
{
    const favoriteslots::Slot &slot = slotNumber(number);
    const QString stored = settingkeys::readHome(store(), slot.key, QString());
    // keptAddress runs before the test for empty, so the test, the store and the tooltip all see
    // the same text.
    const QString typed = settingkeys::keptAddress(
        dialogs().inputText(this, QLatin1String(slot.prompt), QLatin1String(slot.title), stored));
    if (typed.isEmpty())
        return;
    writeOwnChoice([&] { settingkeys::writeHome(store(), slot.key, typed); });
    showSlotAddress(number, typed);
}

// The same click fills or visits: the first one on an empty slot stores the page on screen, and
// the next one navigates there. Changing a filled slot is left to editFavorite.
void frmBrowser::openFavorite(int number)
{
    const favoriteslots::Slot &slot = slotNumber(number);
    const QString stored = settingkeys::readHome(store(), slot.key, QString());
    if (!stored.isEmpty()) {
        WebBrowser1->navigate(stored);
        return;
    }
    // Taken in its kept form from the start, so the private window's question names exactly what
    // would be written.
    const QString address = settingkeys::keptAddress(WebBrowser1->address());
    if (address.isEmpty()) {
        // Storing the empty text would report success for nothing and lose the
        // button's default tooltip for good.
        dialogs().message(this,
                          QStringLiteral("There is no page on screen to add to favorite button %1.").arg(number),
                          QStringLiteral("Turnbuckle"));
        return;
    }
    // The store outlives a private window, and this click would keep its page there.
    if (isPrivate()
        && !dialogs().question(this,
                               QStringLiteral("This is a private window. Add %1 to favorite button %2? "
                                              "The address will be kept after the window closes.")
                                   .arg(address)
                                   .arg(number),
                               QStringLiteral("Turnbuckle")))
        return;
    // Reached only with an address that is not empty and, in a private window, after a yes; the
    // write precedes the message that reports it.
    writeOwnChoice([&] { settingkeys::writeHome(store(), slot.key, address); });
    dialogs().message(this, QStringLiteral("You added ") + address + QLatin1String(slot.addedSuffix),
                      WebBrowser1->title() + QStringLiteral(" was added to your favorites"));
    showSlotAddress(number, address);
}

// editFavorite and openFavorite call this after their write, with the text they stored, so the
// button changes without another read of the store.
void frmBrowser::showSlotAddress(int slot, const QString &address)
{
    QAction *button = favoriteButton(slot);
    button->setToolTip(address);
    button->setProperty("tag", address);
}
