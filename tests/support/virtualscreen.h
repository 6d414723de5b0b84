// An X server of the test's own (Xvfb), for a program that must run on a real X
// display rather than the offscreen platform.
#pragma once

#include <QProcess>
#include <QString>

class VirtualScreen
{
public:
    // Starts the server; display() is empty when Xvfb is missing or did not start,
    // and failure() says why.
    VirtualScreen();
    ~VirtualScreen();

    // ":N", for DISPLAY.
    QString display() const { return m_display; }
    QString failure() const { return m_failure; }

private:
    QProcess m_server;
    QString m_display;
    QString m_failure;
};
