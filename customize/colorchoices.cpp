/*
 * Offers the colour targets as menu entries and carries a picked colour to its field and to the
 * store. choose() paints through the function handed in for the field and then writes;
 * restoreColors() goes the other way, from the store to the fields. A field whose paint function
 * is not set yet is skipped, so the functions must be handed over before the colours are restored.
 */
#include "customize/colorchoices.h"

#include "browser/namedmenu.h"
#include "browser/seams/dialogs.h"
#include "browser/settingkeys.h"
#include "customize/colorscheme.h"

#include <QAction>
#include <QMenu>

namespace {
struct FieldMenu
{
    const char *name;
    const char *caption;
    bool addressBar; // the targets of this field
};

constexpr FieldMenu kFieldMenus[] = {
    {"mnuaddressbar", "Address Bar", true},
    {"mnusearchbox", "Search Box", false},
};
} // namespace

ColorChoices::ColorChoices(QWidget *window, SettingsStore &store, Dialogs &dialogs)
    : QObject(window), m_window(window), m_choices(store, this), m_dialogs(dialogs)
{
    QStringList keys;
    for (const colorscheme::Target &target : colorscheme::kTargets)
        keys << QLatin1String(target.key);
    // Whichever key has changed, the callback reads and paints all targets again.
    m_choices.followHome(keys, [this] { restoreColors(); });
}

QMenu *ColorChoices::menu(QWidget *parent)
{
    QMenu *scheme = namedmenu::make("mnuchangecolorscheme", QStringLiteral("Change color scheme"), parent);
    for (const FieldMenu &field : kFieldMenus) {
        QMenu *targets = namedmenu::make(field.name, QLatin1String(field.caption), scheme);
        scheme->addMenu(targets);
        for (const colorscheme::Target &target : colorscheme::kTargets) {
            // Sorts the one target list into the two submenus: each field takes the two of the
            // four rows whose flag matches its own.
            if (target.addressBar != field.addressBar)
                continue;
            QAction *entry = targets->addAction(QLatin1String(target.caption));
            entry->setObjectName(QLatin1String(target.menuEntry));
            // Holding the target by reference is sound because it is a row of a constant table
            // that outlives the menu.
            connect(entry, &QAction::triggered, this, [this, &target] { choose(target); });
        }
    }
    return scheme;
}

// The function returned may be empty, so callers test it before calling.
const ColorChoices::Paint &ColorChoices::painter(const colorscheme::Target &target) const
{
    return target.addressBar ? m_paintAddressBar : m_paintSearchBox;
}

void ColorChoices::restoreColors()
{
    // A stored colour is applied whatever it is; an absent one leaves the design
    // colour, except that text starts black.
    for (const colorscheme::Target &target : colorscheme::kTargets) {
        const bool isText = target.role == QPalette::Text;
        // The default for text is given in stored form, "0" for black, so it takes the same path
        // through fromStored() as a saved colour.
        const QString stored = settingkeys::readHome(m_choices.store(), target.key,
                                                     isText ? colorscheme::toStored(Qt::black) : QString());
        const std::optional<QColor> color = colorscheme::fromStored(stored);
        if (color && painter(target))
            painter(target)(target.role, *color);
    }
}

void ColorChoices::choose(const colorscheme::Target &target)
{
    // m_current is both the colour the picker starts from and where it puts the answer. On false,
    // nothing is painted or stored.
    if (!m_dialogs.chooseColor(m_window, m_current))
        return;
    if (painter(target))
        painter(target)(target.role, m_current);
    m_choices.writeOwn(
        [&] { settingkeys::writeHome(m_choices.store(), target.key, colorscheme::toStored(m_current)); });
}
