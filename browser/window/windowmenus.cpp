// The menu bar: each part brings its own menu or entries, each row with what it does;
// the File menu's window entries and the Help menu's About are the window's own.
#include "browser/window/frmbrowser.h"

#include "browser/namedmenu.h"
#include "browser/window/windowentries.h"
#include "customize/colorchoices.h"
#include "customize/darkpagesmenu.h"
#include "customize/homepagechoice.h"
#include "favorites/favoritebuttons.h"
#include "links/linkmenus.h"
#include "search/searchbox.h"

#include <QMenu>
#include <QMenuBar>

// The order of these calls is the order on the bar. The parts asked for menus must exist by now,
// and the shortcuts can be installed only afterwards, because fileMenu() registers the actions
// they look up.
void frmBrowser::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    bar->setAccessibleName(QStringLiteral("Menu bar"));
    bar->addMenu(fileMenu());
    bar->addMenu(m_searchBox->engineMenu(bar));
    bar->addMenu(m_favorites->editMenu(bar));
    bar->addMenu(m_favorites->useMenu(bar));
    bar->addAction(m_linkMenus->federationEntry(bar));
    bar->addMenu(m_linkMenus->wrestlersMenu(bar));
    bar->addMenu(helpMenu());
}

QMenu *frmBrowser::fileMenu()
{
    QMenu *file = namedmenu::make("mnufile", QStringLiteral("File"), menuBar());
    // Actions are registered under the address of their entry, not its name. The shortcut table
    // points at the same constants, so a copy of an entry would not be found.
    const auto add = [this, file](const windowentries::Entry &entry) {
        QAction *action = file->addAction(QLatin1String(entry.caption));
        action->setObjectName(QLatin1String(entry.name));
        connect(action, &QAction::triggered, this, [this, run = entry.run] { run(*this); });
        m_entryActions.insert(&entry, action);
        if (entry.checkMark)
            followCheckMark(action, entry);
    };
    file->addAction(m_homePage->entry(file));
    namedmenu::addSeparator(file, "mnusepset");
    file->addMenu(m_colors->menu(file));
    namedmenu::addSeparator(file, "mnusepwindows");
    for (const windowentries::Entry *entry : windowentries::kWindowGroup)
        add(*entry);
    // Nothing to reopen until a normal window has closed.
    connect(file, &QMenu::aboutToShow, this, [this] {
        // The seam is a callable that may be unset, so it is tested before it is called; unset or
        // without a valid time, the entry is disabled. The lookup is used unchecked and relies on
        // kWindowGroup listing this entry.
        m_entryActions.value(&windowentries::kReopenClosedWindow)
            ->setEnabled(m_seams.lastWindowClosedAt && m_seams.lastWindowClosedAt().isValid());
    });
    file->addMenu(m_darkPages->menu(file));
    namedmenu::addSeparator(file, "mnusepcustomizexit");
    add(windowentries::kExit);
    return file;
}

QMenu *frmBrowser::helpMenu()
{
    QMenu *help = namedmenu::make("mnua", QStringLiteral("&Help"), menuBar());
    help->addAction(m_linkMenus->helpEntry(help));
    namedmenu::addSeparator(help, "mnugetmy");
    QAction *about = help->addAction(QStringLiteral("&About Turnbuckle"));
    about->setObjectName(QStringLiteral("mnuaboutturnbuckle"));
    connect(about, &QAction::triggered, this, [this] { m_seams.openAbout(this); });
    return help;
}

// Null for an entry that the File menu has not added.
QAction *frmBrowser::menuAction(const windowentries::Entry &entry) const
{
    return m_entryActions.value(&entry);
}

void frmBrowser::followCheckMark(QAction *action, const windowentries::Entry &entry)
{
    // The lambdas below outlive this call but may hold the key by reference, since it belongs to a
    // constant entry and not to this function.
    const settingkeys::Key &mark = *entry.checkMark;
    const auto show = [this, action, &mark] {
        // Only the exact text "true" checks the entry; "1" or "True" leaves it unchecked.
        // setChecked() emits toggled but not triggered, so showing a stored mark does not run the
        // entry and write it back.
        action->setChecked(settingkeys::read(*m_seams.store, mark) == QLatin1String("true"));
    };
    action->setCheckable(true);
    show();
    // With the action as context, the connection ends when the action is destroyed.
    connect(m_seams.store, &SettingsStore::changed, action, [&mark, show](const QString &section, const QString &key) {
        if (section == QLatin1String(mark.section) && key == QLatin1String(mark.key))
            show();
    });
}

// Only for entries with a checkMark, which is dereferenced here. An entry without an action writes
// nothing.
void frmBrowser::keepCheckMark(const windowentries::Entry &entry)
{
    if (QAction *action = menuAction(entry))
        settingkeys::write(*m_seams.store, *entry.checkMark, QLatin1String(action->isChecked() ? "true" : "false"));
}
