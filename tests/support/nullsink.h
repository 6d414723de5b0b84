// A sound server of the test's own with one device that plays into nothing (the
// sound server's null sink), so that sounds really play on a machine without a
// sound card. Its socket lies in a scratch folder; PULSE_SERVER points a client at it.
#pragma once

#include <QProcess>
#include <QTemporaryDir>

class NullSink
{
public:
    // Starts the server and waits until it takes clients; failure() says why not.
    NullSink();
    ~NullSink();

    QString failure() const { return m_failure; }
    // "unix:PATH", the value a client's PULSE_SERVER takes.
    QString address() const;
    // Points this process's own sound client at the server.
    void useInThisProcess() const;

private:
    QTemporaryDir m_folder;
    QProcess m_server;
    QString m_failure;
};
