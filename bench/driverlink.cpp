/*
 * Turns lines on stdin into Qt signals and stamps events on stdout. The notifier calls
 * readCommands() from the event loop; it gathers bytes in m_pending and emits a signal for each
 * complete line it recognises, ignoring others.
 */
#include "bench/driverlink.h"

#include <QSocketNotifier>
#include <chrono>
#include <cstdio>
#include <unistd.h>

DriverLink::DriverLink(QObject *parent)
    // A notifier wakes the loop only when a line arrives, so the idle figures stay clean.
    : QObject(parent), m_notifier(new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, &DriverLink::readCommands);
}

void DriverLink::report(const char *event)
{
    // Taken before the printing, so the stamp leaves out the cost of output.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%s %lld\n", event,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    // Stdout into a pipe is block-buffered; unflushed, the line would reach the reader late.
    std::fflush(stdout);
}

void DriverLink::readCommands()
{
    char buffer[4096];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
        // At end of input stdin stays readable, so an enabled notifier would fire endlessly.
        m_notifier->setEnabled(false);
        emit quit();
        return;
    }
    // A read may end mid-line: "tab\nswi" emits newTab and keeps "swi" for the next read.
    m_pending.append(buffer, got);
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
        const QString line = QString::fromUtf8(m_pending.left(end)).trimmed();
        m_pending.remove(0, end + 1);
        if (line.startsWith(QLatin1String("navigate ")))
            emit navigate(line.mid(9));
        else if (line == QLatin1String("window"))
            emit newWindow();
        else if (line == QLatin1String("tab"))
            emit newTab();
        else if (line.startsWith(QLatin1String("background ")))
            emit backgroundTab(line.mid(11));
        else if (line == QLatin1String("switch"))
            emit switchTab();
        else if (line == QLatin1String("quit"))
            emit quit();
    }
}
