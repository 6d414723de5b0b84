// A page's own dialogs: alert, confirm and prompt. Each belongs to the page's window
// and holds only the page, never the program: an alert is shown without waiting
// (the page goes on at once, as it would after OK), and a page that keeps raising
// them is offered, from its second one on, to show no more of them.
//
// Confirm and prompt must give the page its answer before the engine's call
// returns, and the engine runs nothing of any page until it does: the answer is
// waited for, and while the question is open every page stands still. Closing the
// window ends the wait, as Cancel.
#pragma once

#include "browser/seams/dialogs.h"

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QUrl>

#include <memory>

class QEventLoop;
class QWebEnginePage;

class PageDialogs : public QObject
{
    Q_OBJECT
public:
    PageDialogs(QWebEnginePage *page, Dialogs &dialogs);
    ~PageDialogs() override;

    void alert(const QUrl &origin, const QString &text);
    bool confirm(const QUrl &origin, const QString &text);
    // True and the typed text in `typed` on OK.
    bool prompt(const QUrl &origin, const QString &text, const QString &initial, QString *typed);

    // Alerts shown one after another, at most this many waiting; more are dropped.
    static constexpr int kWaitingAlerts = 3;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Waiting;

    // The question for one more dialog of the page, or none when the user said no more.
    std::optional<Dialogs::Ask> nextAsk(const QUrl &origin, const QString &text, Dialogs::Ask::Buttons buttons);
    void showNextAlert();
    Dialogs::Answer wait(const Dialogs::Ask &ask);
    void heard(const Dialogs::Answer &answer);
    void followOrigin(const QUrl &url);
    QWidget *pageArea() const;

    QWebEnginePage *m_page;
    Dialogs &m_dialogs;
    // Counted, and silenced, for the site on screen; a new site starts afresh.
    QString m_site;
    int m_shown = 0;
    bool m_silenced = false;
    QQueue<Dialogs::Ask> m_alerts;
    bool m_alertOpen = false;
    std::shared_ptr<Waiting> m_waiting;
    QPointer<QWidget> m_watchedWindow;
};
