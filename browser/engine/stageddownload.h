// A download that runs before the user has said where it goes. The engine wants a
// download's folder before its handler returns, and the user's answer comes later:
// so the engine writes it into a folder of the program's own, and the file moves to
// where the user said once both the answer and the last byte are in; an answer of
// no removes it. Nothing lands among the user's files before the user says so.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWebEngineDownloadRequest;

class StagedDownload : public QObject
{
    Q_OBJECT
public:
    // Accepts `download`, inside the engine's handler, into the staging folder; the
    // download owns the result, so it lands even after its page is gone. `name` is
    // the plain file name it is offered under.
    StagedDownload(QWebEngineDownloadRequest *download, const QString &name);

    QWebEngineDownloadRequest *request() const { return m_download; }
    QString name() const { return m_name; }
    // Where it goes: the file moves there as soon as it is complete.
    void placeAt(const QString &target);
    // Cancelled, and whatever was written removed.
    void discard();
    // Held while the user is asked whether to have it at all, or let go on.
    void hold();
    void release();

    QString target() const { return m_target; }
    // The folder the engine writes into until the file has a place.
    static QString stagingFolder();

signals:
    // Complete and at its place (`placed`), or it could not be moved there.
    void landed(bool placed);

private:
    void finished();
    void land();

    QPointer<QWebEngineDownloadRequest> m_download;
    QString m_name;
    QString m_staged;
    QString m_target;
    bool m_complete = false;
    bool m_discarded = false;
};
