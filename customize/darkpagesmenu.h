// Dark pages in the File menu: "Dark Pages", checked while the stored choice makes
// pages dark, with a submenu of the choice's three states, "Darken Pages Without a
// Dark Style", and a line that says when a change reaches the pages. The choices
// live in the store; the engine and the profiles take them from there, and every
// window's menu follows it.
#pragma once

#include "browser/choicefollower.h"
#include "reading/schemechoice.h"

#include <QObject>

class QAction;
class QMenu;
class QWidget;

class DarkPagesMenu : public QObject
{
    Q_OBJECT
public:
    DarkPagesMenu(QObject *window, SettingsStore &store);

    // The entry with its submenu, for the File menu; made once.
    QMenu *menu(QWidget *parent);
    void choose(reading::DarkPages pages);
    void chooseDarkening(bool darken);

    // What the menu's last line says, for these times a change takes.
    static QString whenChangesApply(reading::ChangeApplies darkPages, reading::ChangeApplies darkening);

private:
    // The check marks as the store has the choice.
    void showChoice();

    ChoiceFollower m_choices;
    QMenu *m_menu = nullptr;
    QList<QAction *> m_stateEntries; // in the order of the states' rows
    QAction *m_darkenEntry = nullptr;
};
