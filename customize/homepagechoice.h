// The user's home page: the File menu's "Set My Home Page" entry, which asks for the
// address and stores it; the quick links and the search box follow the store.
#pragma once

#include <QObject>

class Dialogs;
class QAction;
class QWidget;
class SettingsStore;

class HomePageChoice : public QObject
{
    Q_OBJECT
public:
    HomePageChoice(QWidget *window, SettingsStore &store, Dialogs &dialogs);

    QAction *entry(QWidget *parent);
    void ask();

private:
    QWidget *m_window;
    SettingsStore &m_store;
    Dialogs &m_dialogs;
};
