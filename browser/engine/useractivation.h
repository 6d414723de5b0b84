// Whether the user has just acted on a page: pressed a key or a button over it, or
// sent it an address. A page may do one thing that wants a click (start a download,
// take the full screen) per such act, and none of them on its own.
#pragma once

#include <QElapsedTimer>
#include <QObject>

class QWebEngineView;

class UserActivation : public QObject
{
    Q_OBJECT
public:
    // Watches `view` and the widgets the engine puts inside it to take the input.
    explicit UserActivation(QWebEngineView *view);

    // The user sent the page an address. It counts for what that address brings (a
    // download), not for what the page it opens then does: it lapses when that page shows.
    void noteSent();
    // True at most once per act, and only for a while after it.
    bool consume();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QObject *widget);

    QElapsedTimer m_sinceInput;
    bool m_input = false;
    bool m_sent = false;
};
