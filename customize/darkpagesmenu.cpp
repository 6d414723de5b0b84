/*
 * Builds the submenu for dark pages and keeps its check marks equal to the stored choice. Picking
 * an entry writes to the store through m_choices, and showChoice then reads the store again to set
 * the marks, so the store and not the menu is the record of the choice. The constructor subscribes
 * to both setting keys and to the desktop's scheme, so a change from elsewhere ends in the same
 * showChoice.
 */
#include "customize/darkpagesmenu.h"

#include "browser/engine/desktopscheme.h"
#include "browser/engine/schemefeatures.h"
#include "browser/namedmenu.h"
#include "browser/profilechoices.h"
#include "browser/settingkeys.h"

#include <QActionGroup>
#include <QMenu>

namespace {
struct StateEntry
{
    reading::DarkPages pages; // what picking the entry chooses
    const char *name;
    const char *caption;
};

// showChoice pairs m_stateEntries with these rows by index, so menu() must add one action per row,
// in this order.
constexpr StateEntry kStateEntries[] = {
    {reading::DarkPages::FollowDesktop, "mnudarkpagesdesktop", "Follow the &Desktop"},
    {reading::DarkPages::Always, "mnudarkpagesalways", "&Always"},
    {reading::DarkPages::Never, "mnudarkpagesnever", "&Never"},
};

struct WhenPhrase
{
    reading::ChangeApplies when;
    const char *phrase;
};

constexpr WhenPhrase kWhenPhrases[] = {
    {reading::ChangeApplies::ToOpenPages, "to open pages at once"},
    {reading::ChangeApplies::AtNextStart, "at the next start"},
};

// Looks the time up in kWhenPhrases; a value without a row there gives an empty text.
QString phrase(reading::ChangeApplies when)
{
    for (const WhenPhrase &row : kWhenPhrases) {
        if (row.when == when)
            return QLatin1String(row.phrase);
    }
    return QString();
}
} // namespace

DarkPagesMenu::DarkPagesMenu(QObject *window, SettingsStore &store) : QObject(window), m_choices(store, this)
{
    m_choices.follow({settingkeys::kDarkPages, settingkeys::kDarkenPages}, [this] { showChoice(); });
    // Following the desktop, the pages are dark while the desktop is.
    desktopscheme::follow(this, [this] { showChoice(); });
}

// Names the time once when both match, and otherwise gives each its own clause: AtNextStart with
// ToOpenPages reads "Pages turn dark or light at the next start; darkening applies to open pages
// at once".
QString DarkPagesMenu::whenChangesApply(reading::ChangeApplies darkPages, reading::ChangeApplies darkening)
{
    if (darkPages == darkening)
        return QStringLiteral("Changes apply ") + phrase(darkPages);
    return QStringLiteral("Pages turn dark or light ") + phrase(darkPages) + QStringLiteral("; darkening applies ")
           + phrase(darkening);
}

QMenu *DarkPagesMenu::menu(QWidget *parent)
{
    m_menu = namedmenu::make("mnudarkpages", QStringLiteral("Dark Pages"), parent);
    QAction *entry = m_menu->menuAction();
    entry->setCheckable(true);
    // The entry opens its submenu; a screen reader's press would tick it instead.
    connect(entry, &QAction::triggered, this, &DarkPagesMenu::showChoice);

    auto *states = new QActionGroup(m_menu);
    for (const StateEntry &row : kStateEntries) {
        QAction *state = m_menu->addAction(QLatin1String(row.caption));
        state->setObjectName(QLatin1String(row.name));
        state->setCheckable(true);
        states->addAction(state);
        connect(state, &QAction::triggered, this, [this, pages = row.pages] { choose(pages); });
        m_stateEntries << state;
    }
    namedmenu::addSeparator(m_menu, "mnusepdarken");
    m_darkenEntry = m_menu->addAction(QStringLiteral("Darken Pages Without a Dark Style"));
    m_darkenEntry->setObjectName(QStringLiteral("mnudarkenpages"));
    m_darkenEntry->setCheckable(true);
    connect(m_darkenEntry, &QAction::triggered, this, &DarkPagesMenu::chooseDarkening);
    namedmenu::addSeparator(m_menu, "mnusepdarkpageswhen");
    QAction *when = m_menu->addAction(
        whenChangesApply(reading::kDarkPagesChangeApplies, reading::whenDarkeningChangeApplies(kSchemeFeatures)));
    when->setObjectName(QStringLiteral("mnudarkpageswhen"));
    when->setEnabled(false);
    // font() returns a copy, so the italic one has to be set back on the entry.
    QFont note = when->font();
    note.setItalic(true);
    when->setFont(note);
    showChoice();
    return m_menu;
}

void DarkPagesMenu::choose(reading::DarkPages pages)
{
    m_choices.writeOwn(
        [&] { settingkeys::write(m_choices.store(), settingkeys::kDarkPages, QLatin1String(reading::storedText(pages))); });
    showChoice();
}

// `darken` is the entry's state after the click, as triggered passes the new checked value.
void DarkPagesMenu::chooseDarkening(bool darken)
{
    m_choices.writeOwn([&] {
        settingkeys::write(m_choices.store(), settingkeys::kDarkenPages,
                           QLatin1String(darken ? reading::kDarkenOn : reading::kDarkenOff));
    });
    showChoice();
}

void DarkPagesMenu::showChoice()
{
    // The constructor's subscriptions can call this before menu() has made anything to mark.
    if (!m_menu)
        return;
    const reading::SchemeChoice choice = ProfileChoices::schemeAtStart(m_choices.store());
    // The top mark tells the outcome, not the choice: under FollowDesktop it depends on the
    // desktop's current scheme, while the state entries show which of the three was picked.
    m_menu->menuAction()->setChecked(reading::pagesDark(choice.pages, desktopscheme::current()));
    // setChecked emits toggled, not triggered, so setting the marks does not run choose or
    // chooseDarkening.
    for (qsizetype i = 0; i < m_stateEntries.size(); ++i)
        m_stateEntries[i]->setChecked(kStateEntries[i].pages == choice.pages);
    m_darkenEntry->setChecked(choice.darken);
}
