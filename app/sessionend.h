// The end of the desktop session: a logout or shutdown sends SIGTERM (or SIGHUP
// when the terminal goes) and the session manager may ask the application to
// quit. Each ends the program in order, as Exit does, so the engine writes its
// cookies and cache and the process exits with code 0.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

class SessionEnd : public QObject
{
    Q_OBJECT
public:
    // `endProgram` runs on the event loop, once, whichever way the end comes.
    explicit SessionEnd(std::function<void()> endProgram, QObject *parent = nullptr);
    ~SessionEnd() override;

    // The end came before the event loop ran, which a quit cannot stop.
    bool ended() const { return m_ended; }

private:
    void end();

    std::function<void()> m_endProgram;
    QSocketNotifier *m_notifier = nullptr;
    bool m_ended = false;
};
