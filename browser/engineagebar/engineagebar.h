// The bar across the top of the first window's page that says the engine's security
// fixes are more than a year old, what that means and what to do: not a dialog, so the
// page can be read and used meanwhile. "Don't show again for this engine" keeps the
// engine's name in the store; another engine is told of afresh.
#pragma once

#include "engineage/engineage.h"

#include <QFrame>

class QLabel;
class QPushButton;
class QToolButton;
class SettingsStore;

class EngineAgeBar : public QFrame
{
    Q_OBJECT
public:
    // Lays the bar over the top of `page`, when `engine` is outdated and the user has
    // not chosen "Don't show again" for it; null otherwise. The bar follows the page's
    // size and goes with it.
    static EngineAgeBar *showOver(QWidget *page, SettingsStore &store, const engineage::Report &engine);

    QLabel *lblEngineAge;
    QPushButton *cmdDontShowAgain;
    QToolButton *cmdCloseBar;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    EngineAgeBar(QWidget *page, SettingsStore &store, const engineage::Report &engine);
    void place();
    void dontShowAgain();

    QWidget *m_page;
    SettingsStore &m_store;
    QString m_engine;
};
