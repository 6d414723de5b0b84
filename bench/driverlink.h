// The line protocol between bench/run and the programs it drives. In on stdin:
// "navigate ADDRESS", "quit", and for the program only "window" (a new main window),
// "tab" (a new tab), "background ADDRESS" (a link opened in a tab behind) and
// "switch" (the tab beside in front, left and right by turns). Out on stdout:
// "EVENT NANOSECONDS", stamped with the monotonic clock the script reads too.
#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

class DriverLink : public QObject
{
    Q_OBJECT
public:
    explicit DriverLink(QObject *parent = nullptr);

    static void report(const char *event);

signals:
    void navigate(const QString &address);
    void newWindow();
    void newTab();
    void backgroundTab(const QString &address);
    void switchTab();
    // Also sent when stdin closes: the script is gone.
    void quit();

private:
    void readCommands();

    QSocketNotifier *m_notifier;
    QByteArray m_pending;
};
