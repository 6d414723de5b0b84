// The built program (TURNBUCKLE_BINARY) started in a scratch home of its own, on
// the offscreen platform unless told another, optionally as an unprivileged user.
#pragma once

#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

class ProgramRun
{
public:
    // `home` empty: a scratch home of its own; else another run's home, for a
    // second start beside it.
    explicit ProgramRun(const QString &home = QString());
    ~ProgramRun();

    // The store file the program will use; write it before start().
    QString storeFile() const;
    // The user other than root to run as, when this process is root and the
    // machine has one and a way to switch; empty otherwise.
    static QString unprivilegedUser();
    // Empty when `user` can run the program from this run's scratch home (it gets a
    // copy of the binary there, since the build may lie in a folder closed to
    // others); otherwise why not.
    QString unreachableBy(const QString &user);

    QString home() const { return m_homePath; }

    // Runs `binary` in place of the built program (TURNBUCKLE_BINARY), say a copy of
    // it in another folder.
    void setBinary(const QString &binary) { m_binary = binary; }

    // A variable for the next start(), in place of the scratch one of that name
    // (QT_QPA_PLATFORM, say) or beside them (WAYLAND_DISPLAY, say).
    void setVariable(const QString &name, const QString &value) { m_variables.insert(name, value); }

    // `asUser` empty: as this process's user.
    bool start(const QString &asUser = QString(), const QStringList &arguments = QStringList());
    // The program's own pid (not that of the user switch).
    qint64 programPid() const;
    QByteArray output(); // stdout and stderr so far, merged
    void stop();

    QProcess process;

private:
    QString binaryFor(const QString &user);
    // The run's TMPDIR, inside its home.
    QString tempFolder() const;

    QTemporaryDir m_home;
    QString m_homePath;
    QString m_binary = qEnvironmentVariable("TURNBUCKLE_BINARY");
    QByteArray m_output;
    QMap<QString, QString> m_variables;
};
