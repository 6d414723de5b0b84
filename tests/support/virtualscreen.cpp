/*
 * Runs an Xvfb process for as long as the object lives. The constructor blocks until the server
 * has reported its display number or failed, so display() and failure() are settled once it
 * returns.
 */
#include "support/virtualscreen.h"

#include <QStandardPaths>

VirtualScreen::VirtualScreen()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        m_failure = QStringLiteral("Xvfb is not installed (Debian package xvfb; scripts/setup installs it)");
        return;
    }
    // The server picks a free display and says which on the descriptor given.
    m_server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("1280x1024x24")});
    if (!m_server.waitForStarted()) {
        m_failure = m_server.errorString();
        return;
    }
    QByteArray number;
    // The number may come in parts; the newline marks it complete. Silence for 20 s or the
    // server's exit ends the loop too.
    while (!number.contains('\n') && m_server.waitForReadyRead(20000))
        number += m_server.readAllStandardOutput();
    bool numbered = false;
    number.trimmed().toUInt(&numbered);
    if (!numbered) {
        m_failure = QString::fromLocal8Bit(m_server.readAllStandardError());
        return;
    }
    // Output of "57\n" becomes ":57".
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
}

VirtualScreen::~VirtualScreen()
{
    m_server.terminate();
    m_server.waitForFinished(10000);
}
