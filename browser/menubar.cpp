// The menu bar as created: one row per entry, nested by depth.
#include "browser/frmbrowser.h"

#include <QMenu>
#include <QMenuBar>

namespace {

struct MenuEntry
{
    const char *name;
    const char *caption; // "-" is a separator
    int depth;           // 0 on the menu bar
    bool visible;
    void (frmBrowser::*handler)();
    bool checkable;      // the engine entries carry check marks
};

using F = frmBrowser;

const MenuEntry kMenuBar[] = {
    {"mnufile", "File", 0, true, nullptr, false},
    {"mnusetmypage", "&Set My Home Page ", 1, true, &F::mnusetmypage_Click, false},
    {"mnusepset", "-", 1, true, nullptr, false},
    {"mnuchangecolorscheme", "Change color scheme", 1, true, nullptr, false},
    {"mnuaddressbar", "Address Bar", 2, true, nullptr, false},
    {"mnuchangefontcoloraddressbar", "Change Font Color", 3, true, &F::mnuchangefontcoloraddressbar_Click, false},
    {"mnuchangebackgroundcoloraddressbar", "Change Background Color", 3, true, &F::mnuchangebackgroundcoloraddressbar_Click, false},
    {"mnusearchbox", "Search Box", 2, true, nullptr, false},
    {"mnuchangefontcolorsearchbox", "Change Font Color", 3, true, &F::mnuchangefontcolorsearchbox_Click, false},
    {"mnuchangebackgroundcolorsearchbox", "Change Background Color", 3, true, &F::mnuchangebackgroundcolorsearchbox_Click, false},
    {"mnusepcustomizexit", "-", 1, true, nullptr, false},
    {"mnuexit", "E&xit", 1, true, &F::mnuexit_Click, false},
    {"mnuintegratedsearchengine", "Integrated &Search Engine", 0, true, nullptr, false},
    {"mnuyahoo", "Yahoo", 1, true, &F::mnuyahoo_Click, true},
    {"mnugoogle", "Google", 1, true, &F::mnugoogle_Click, true},
    {"mnuexcite", "Excite", 1, true, &F::mnuexcite_Click, true},
    {"mnusearchcom", "Search.com", 1, true, &F::mnusearchcom_Click, true},
    {"mnudogpile", "Dogpile", 1, true, &F::mnudogpile_Click, true},
    {"mnualtavista", "Alta Vista", 1, true, &F::mnualtavista_Click, true},
    {"mnugotosearch", "Goto (Overture)", 1, true, &F::mnugotosearch_Click, true},
    {"mnuseekways", "Seekways", 1, true, &F::mnuseekways_Click, true},
    {"mnuabc", "ABC", 1, false, &F::mnuabc_Click, true},
    {"mnusepnews", "-", 1, true, nullptr, false},
    {"mnucbsnewssearch", "CBS News Search", 1, true, &F::mnucbsnewssearch_Click, true},
    {"mnufoxnewssearch", "Fox News Search", 1, false, &F::mnufoxnewssearch_Click, true},
    {"mnucnnnewssearch", "CNN News Search", 1, true, &F::mnucnnnewssearch_Click, true},
    {"mnunbcsearch", "NBC News Search", 1, true, &F::mnunbcsearch_Click, true},
    {"mnueditmyfavorites", "&Edit My Favorite Buttons", 0, true, nullptr, false},
    {"mnu1", "&1", 1, true, &F::mnu1_Click, false},
    {"mnu2", "&2", 1, true, &F::mnu2_Click, false},
    {"mnu3", "&3", 1, true, &F::mnu3_Click, false},
    {"mnu4", "&4", 1, true, &F::mnu4_Click, false},
    {"mnu5", "&5", 1, true, &F::mnu5_Click, false},
    {"mnu6", "&6", 1, true, &F::mnu6_Click, false},
    {"mnu7", "&7", 1, true, &F::mnu7_Click, false},
    {"mnu8", "&8", 1, true, &F::mnu8_Click, false},
    {"mnu9", "&9", 1, true, &F::mnu9_Click, false},
    {"mnu10", "1&0", 1, true, &F::mnu10_Click, false},
    {"mnufavoritebuttons", "&Favorite Buttons", 0, true, nullptr, false},
    {"mnuf1", "&1", 1, true, &F::mnuf1_Click, false},
    {"mnuf2", "&2", 1, true, &F::mnuf2_Click, false},
    {"mnuf3", "&3", 1, true, &F::mnuf3_Click, false},
    {"mnuf4", "&4", 1, true, &F::mnuf4_Click, false},
    {"mnuf5", "&5", 1, true, &F::mnuf5_Click, false},
    {"mnuf6", "&6", 1, true, &F::mnuf6_Click, false},
    {"mnuf7", "&7", 1, true, &F::mnuf7_Click, false},
    {"mnuf8", "&8", 1, true, &F::mnuf8_Click, false},
    {"mnuf9", "&9", 1, true, &F::mnuf9_Click, false},
    {"mnuf10", "1&0", 1, true, &F::mnuf10_Click, false},
    {"mnuwwfcom", "&WWE.com", 0, true, &F::mnuwwfcom_Click, false},
    {"mnuwrestlers", "Wrestlers", 0, true, nullptr, false},
    {"mnuperformer1", "John Cena", 1, true, &F::mnuperformer1_Click, false},
    {"mnuperformer2", "Roman Reigns", 1, true, &F::mnuperformer2_Click, false},
    {"mnuperformer3", "The Undertaker", 1, true, &F::mnuperformer3_Click, false},
    {"mnuperformer4", "Rey Mysterio", 1, true, &F::mnuperformer4_Click, false},
    {"mnuperformer5", "Triple H", 1, true, &F::mnuperformer5_Click, false},
    {"mnuperformer6", "Randy Orton", 1, true, &F::mnuperformer6_Click, false},
    {"mnuperformer7", "CM Punk", 1, true, &F::mnuperformer7_Click, false},
    {"mnuperformer8", "Seth Rollins", 1, true, &F::mnuperformer8_Click, false},
    {"mnuperformer9", "Becky Lynch", 1, true, &F::mnuperformer9_Click, false},
    {"mnuperformer10", "Rhea Ripley", 1, true, &F::mnuperformer10_Click, false},
    {"mnuperformer11", "Cody Rhodes", 1, true, &F::mnuperformer11_Click, false},
    {"mnurestofthewwflockerroom", "The rest of the WWE Locker Room", 1, true, &F::mnurestofthewwflockerroom_Click, false},
    {"mnua", "&Help", 0, true, nullptr, false},
    {"mnuturnbucklehelphelp", "Turnbuckle &Help", 1, true, &F::mnuturnbucklehelphelp_Click, false},
    {"mnugetmy", "-", 1, true, nullptr, false},
    {"mnuaboutturnbuckle", "&About Turnbuckle", 1, true, &F::mnuaboutturnbuckle_Click, false},
};

bool opensSubmenu(const MenuEntry *entry, const MenuEntry *end)
{
    return entry + 1 != end && (entry + 1)->depth > entry->depth;
}

} // namespace

void frmBrowser::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    // The open menu at each depth; depth 0 is the bar itself.
    QList<QWidget *> parents{bar};
    const MenuEntry *end = std::end(kMenuBar);
    for (const MenuEntry *e = std::begin(kMenuBar); e != end; ++e) {
        parents.resize(e->depth + 1);
        QWidget *parent = parents.last();
        const QString name = QString::fromLatin1(e->name);
        const QString caption = QString::fromLatin1(e->caption);
        QAction *action = nullptr;
        if (opensSubmenu(e, end)) {
            auto *menu = new QMenu(caption, parent);
            menu->setObjectName(name + QStringLiteral("Menu"));
            action = menu->menuAction();
            parents.append(menu);
        } else if (caption == QLatin1String("-")) {
            action = new QAction(parent);
            action->setSeparator(true);
        } else {
            action = new QAction(caption, parent);
        }
        action->setObjectName(name);
        action->setVisible(e->visible);
        action->setCheckable(e->checkable);
        if (e->handler)
            connect(action, &QAction::triggered, this, e->handler);
        parent->addAction(action);
    }
}

QAction *frmBrowser::menuEntry(const QString &name) const
{
    return menuBar()->findChild<QAction *>(name);
}
