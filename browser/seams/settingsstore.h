// The per-user settings store: text values addressed by section and key. Every
// window of the process shares one, and follows what the others write to it.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSettings>
#include <QString>
#include <initializer_list>
#include <memory>

class SettingsStore : public QObject
{
    Q_OBJECT
public:
    struct Setting
    {
        QString section;
        QString key;
        QString value;
    };

    // The user's own store (on Linux $XDG_CONFIG_HOME/Turnbuckle/Turnbuckle.conf).
    SettingsStore();
    // A store kept in the given file; tests and tools point it at a scratch folder.
    explicit SettingsStore(const QString &iniFile);
    // Waits for the writes behind.
    ~SettingsStore();

    // The stored text when the key exists, even when empty; otherwise `fallback`.
    QString read(const QString &section, const QString &key, const QString &fallback) const;

    // Durable before it returns: the file is replaced atomically, so a kill at any
    // moment leaves the old or the new store, never a torn one. Returns false when
    // the store could not be written; the other values are left as they were.
    bool write(const QString &section, const QString &key, const QString &value);
    // Several values in one such replacement: all of them land, or none does.
    bool write(std::initializer_list<Setting> settings);

    // For a write on the path of something the user waits for: returns at once.
    // The values read back at once in this process and reach the disk shortly
    // after, on a thread of the store's own: in the order written, each call's
    // values in one atomic replacement, as write() puts them.
    void writeBehind(std::initializer_list<Setting> settings);
    // Waits until every write behind is on disk; false when one could not be written.
    bool flush();

    QString fileName() const;

signals:
    // A write through this store, durable or behind, gave `key` of `section` a new value.
    void changed(const QString &section, const QString &key);

private:
    struct FileStamp
    {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const FileStamp &o) const
        {
            return exists == o.exists && size == o.size && modified == o.modified;
        }
    };
    static FileStamp stampOf(const QString &fileName);
    FileStamp fileStamp() const;
    // Whether QSettings may parse the file as it is now: looked at again whenever it
    // changed since this store last read or wrote it, and set aside when it holds a
    // value of a type the program never writes. A file that could not be set aside
    // is neither read nor written again.
    bool admitFile();

    class Writer;
    std::unique_ptr<QSettings> m_settings;
    // Values written behind and not yet read back from the file, by path.
    QHash<QString, QString> m_behind;
    std::unique_ptr<Writer> m_writer;
    // The file as this store last read or wrote it.
    FileStamp m_syncedStamp;
    bool m_admitted = false;
    bool m_refused = false;
};
