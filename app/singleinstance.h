// One running program per user and data folder: two processes on one engine
// profile would corrupt its databases. A later start asks the running one to come
// to the front, with the address it was given if any, and ends.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QUrl>

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    enum class Claim {
        First,    // no other start runs: this one listens for later starts
        Raised,   // the running start brought its window to the front (and opened the address)
        NoAnswer, // something holds the name but did not answer within two seconds
    };

    // The name for this user and this data folder; needs the application's names set.
    static QString nameForUser();

    explicit SingleInstance(const QString &name, QObject *parent = nullptr);
    // `address` empty: only the window is asked for.
    Claim claim(const QUrl &address = QUrl());

signals:
    // A later start asked for the window, and to open `address` when not empty.
    void raiseRequested(const QUrl &address);

private:
    void answer(class QLocalSocket *socket);

    QString m_name;
    QLocalServer m_server;
};
