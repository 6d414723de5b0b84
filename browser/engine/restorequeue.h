// Restored pages load one after another, the front window's first: twenty
// restored windows must not start twenty renderers before the first page is on
// screen. A page the user brings up loads at once, ahead of the rest.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

class BrowserControl;

class RestoreQueue : public QObject
{
    Q_OBJECT
public:
    // A page that does not finish within `patienceMs` lets the next one start anyway.
    explicit RestoreQueue(int patienceMs = 5000, QObject *parent = nullptr);

    // Queues a page restorePage was given; the first one loads at once, each next one
    // when the one before has loaded.
    void add(BrowserControl *page);
    // Its window was shown in front, or its tab picked: it loads now.
    void bringUp(BrowserControl *page);

signals:
    // `page`'s turn has come in the queue: it loads now.
    void turnCame(BrowserControl *page);

private:
    void loadNext();

    QList<QPointer<BrowserControl>> m_waiting;
    QPointer<BrowserControl> m_loading;
    QMetaObject::Connection m_finished;
    QTimer m_patience;
};
