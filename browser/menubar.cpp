// The menu bar as created: one row per entry, nested by depth. The window's own
// entries are connected here; each subsystem connects the entries it owns.
#include "browser/frmbrowser.h"

#include <QMenu>
#include <QMenuBar>

namespace {

// One row of the flat list that createMenus turns into a tree. A row does not name its parent: its
// place in the list and its depth give it, so moving a row can put it in another menu.
struct MenuEntry
{
    // Becomes the action's object name, the key menuEntry searches by, so it must be unique in the
    // table and match the strings passed there.
    const char *name;
    const char *caption; // "-" is a separator; nullptr: the subsystem that owns the
                         // entry gives its caption and what it does
    int depth;           // 0 on the menu bar
    // A hidden row still gets its action, so menuEntry finds it like the others.
    bool visible;
};

// Rows stand in display order, with children right after their parent. Depth may rise by at most
// one from a row to the next, or createMenus would find a null parent; it may fall by more, as
// from mnuchangebackgroundcolorsearchbox at 3 to mnusepwindows at 1.
const MenuEntry kMenuBar[] = {
    {"mnufile", "File", 0, true},
    {"mnusetmypage", "&Set My Home Page ", 1, true},
    {"mnusepset", "-", 1, true},
    {"mnuchangecolorscheme", "Change color scheme", 1, true},
    {"mnuaddressbar", "Address Bar", 2, true},
    {"mnuchangefontcoloraddressbar", nullptr, 3, true},
    {"mnuchangebackgroundcoloraddressbar", nullptr, 3, true},
    {"mnusearchbox", "Search Box", 2, true},
    {"mnuchangefontcolorsearchbox", nullptr, 3, true},
    {"mnuchangebackgroundcolorsearchbox", nullptr, 3, true},
    {"mnusepwindows", "-", 1, true},
    {"mnunewwindow", "New &Window", 1, true},
    {"mnunewprivatewindow", "New &Private Window", 1, true},
    {"mnuhistory", "&History", 1, true},
    {"mnudownloads", "&Downloads", 1, true},
    {"mnusepcustomizexit", "-", 1, true},
    {"mnuexit", "E&xit", 1, true},
    {"mnuintegratedsearchengine", "Integrated &Search Engine", 0, true},
    {"mnuyahoo", nullptr, 1, true},
    {"mnugoogle", nullptr, 1, true},
    {"mnuexcite", nullptr, 1, true},
    {"mnusearchcom", nullptr, 1, true},
    {"mnudogpile", nullptr, 1, true},
    {"mnualtavista", nullptr, 1, true},
    {"mnugotosearch", nullptr, 1, true},
    {"mnuseekways", nullptr, 1, true},
    {"mnuabc", nullptr, 1, false},
    {"mnusepnews", "-", 1, true},
    {"mnucbsnewssearch", nullptr, 1, true},
    {"mnufoxnewssearch", nullptr, 1, false},
    {"mnucnnnewssearch", nullptr, 1, true},
    {"mnunbcsearch", nullptr, 1, true},
    {"mnueditmyfavorites", "&Edit My Favorite Buttons", 0, true},
    {"mnu1", nullptr, 1, true},
    {"mnu2", nullptr, 1, true},
    {"mnu3", nullptr, 1, true},
    {"mnu4", nullptr, 1, true},
    {"mnu5", nullptr, 1, true},
    {"mnu6", nullptr, 1, true},
    {"mnu7", nullptr, 1, true},
    {"mnu8", nullptr, 1, true},
    {"mnu9", nullptr, 1, true},
    {"mnu10", nullptr, 1, true},
    {"mnufavoritebuttons", "&Favorite Buttons", 0, true},
    {"mnuf1", nullptr, 1, true},
    {"mnuf2", nullptr, 1, true},
    {"mnuf3", nullptr, 1, true},
    {"mnuf4", nullptr, 1, true},
    {"mnuf5", nullptr, 1, true},
    {"mnuf6", nullptr, 1, true},
    {"mnuf7", nullptr, 1, true},
    {"mnuf8", nullptr, 1, true},
    {"mnuf9", nullptr, 1, true},
    {"mnuf10", nullptr, 1, true},
    {"mnuwwfcom", nullptr, 0, true},
    {"mnuwrestlers", "Wrestlers", 0, true},
    {"mnuperformer1", nullptr, 1, true},
    {"mnuperformer2", nullptr, 1, true},
    {"mnuperformer3", nullptr, 1, true},
    {"mnuperformer4", nullptr, 1, true},
    {"mnuperformer5", nullptr, 1, true},
    {"mnuperformer6", nullptr, 1, true},
    {"mnuperformer7", nullptr, 1, true},
    {"mnuperformer8", nullptr, 1, true},
    {"mnuperformer9", nullptr, 1, true},
    {"mnuperformer10", nullptr, 1, true},
    {"mnuperformer11", nullptr, 1, true},
    {"mnurestofthewwflockerroom", nullptr, 1, true},
    {"mnua", "&Help", 0, true},
    {"mnuturnbucklehelphelp", nullptr, 1, true},
    {"mnugetmy", "-", 1, true},
    {"mnuaboutturnbuckle", "&About Turnbuckle", 1, true},
};

// A deeper next row is what makes an entry a submenu. mnuchangecolorscheme at depth 1 comes before
// mnuaddressbar at 2 and gets a menu; mnuwwfcom at 0 comes before mnuwrestlers at 0 and stays a
// plain action on the bar.
bool opensSubmenu(const MenuEntry *entry, const MenuEntry *end)
{
    // The end test comes first because the last row has no next row to read.
    return entry + 1 != end && (entry + 1)->depth > entry->depth;
}

} // namespace

// Builds the tree in one pass over the table, then connects by name, which works only once the
// actions exist.
void frmBrowser::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    bar->setAccessibleName(QStringLiteral("Menu bar"));
    // The open menu at each depth; depth 0 is the bar itself.
    QList<QWidget *> parents{bar};
    const MenuEntry *end = std::end(kMenuBar);
    for (const MenuEntry *e = std::begin(kMenuBar); e != end; ++e) {
        // Closes the menus deeper than this row, leaving its parent last. At mnusearchbox, depth
        // 2, the list holds the bar and the File, color scheme and Address Bar menus; cutting it
        // to three drops Address Bar, so the color scheme menu is the parent.
        parents.resize(e->depth + 1);
        QWidget *parent = parents.last();
        const QString name = QString::fromLatin1(e->name);
        const QString caption = QString::fromLatin1(e->caption);
        QAction *action = nullptr;
        if (opensSubmenu(e, end)) {
            auto *menu = new QMenu(caption, parent);
            menu->setObjectName(name + QStringLiteral("Menu"));
            // The menu's own action stands for it in the parent, so the naming, visibility and
            // adding below serve submenus and plain entries alike.
            action = menu->menuAction();
            // Lands at index depth + 1, where a child row looks for its parent.
            parents.append(menu);
        } else if (e->caption && caption == QLatin1String("-")) {
            action = new QAction(parent);
            action->setSeparator(true);
        } else {
            // A null caption gives an empty text here, which stays until the owning subsystem sets
            // one.
            action = new QAction(caption, parent);
        }
        action->setObjectName(name);
        action->setVisible(e->visible);
        // Being the action's QObject parent does not display it; adding it does, in table order.
        parent->addAction(action);
    }
    // A name missing from the table makes menuEntry return null, and the connect then fails with
    // only a run-time warning.
    connect(menuEntry(QStringLiteral("mnuexit")), &QAction::triggered, this, &frmBrowser::mnuexit_Click);
    connect(menuEntry(QStringLiteral("mnuaboutturnbuckle")), &QAction::triggered, this,
            [this] { m_seams.openAbout(this); });
}

// Searches every level below the bar, since an action belongs to the menu that holds it; null when
// no action has the name.
QAction *frmBrowser::menuEntry(const QString &name) const
{
    return menuBar()->findChild<QAction *>(name);
}
