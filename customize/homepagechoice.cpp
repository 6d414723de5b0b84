/*
 * Makes the menu entry whose click runs ask, which prompts for an address and writes it to the
 * store; nothing here updates a page or a tab itself.
 */
#include "customize/homepagechoice.h"

#include "browser/seams/dialogs.h"
#include "browser/settingkeys.h"

#include <QAction>
#include <QWidget>

HomePageChoice::HomePageChoice(QWidget *window, SettingsStore &store, Dialogs &dialogs)
    : QObject(window), m_window(window), m_store(store), m_dialogs(dialogs)
{
}

QAction *HomePageChoice::entry(QWidget *parent)
{
    auto *action = new QAction(QStringLiteral("&Set My Home Page "), parent);
    action->setObjectName(QStringLiteral("mnusetmypage"));
    connect(action, &QAction::triggered, this, &HomePageChoice::ask);
    return action;
}

void HomePageChoice::ask()
{
    const QString typed = m_dialogs.inputText(m_window, QStringLiteral("Enter the URL of your homepage "),
                                              QStringLiteral("Enter the URL of your homepage"), QString());
    // An empty answer writes nothing, so the stored address cannot be cleared from here.
    if (typed.isEmpty())
        return;
    settingkeys::write(m_store, settingkeys::kHomeAddress, settingkeys::keptAddress(typed));
}
