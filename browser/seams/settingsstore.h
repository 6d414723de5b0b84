// The per-user settings store: text values addressed by section and key.
#pragma once

#include <QDateTime>
#include <QSettings>
#include <QString>
#include <initializer_list>
#include <memory>

class SettingsStore
{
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

    // The stored text when the key exists, even when empty; otherwise `fallback`.
    QString read(const QString &section, const QString &key, const QString &fallback) const;

    // Durable before it returns: the file is replaced atomically, so a kill at any
    // moment leaves the old or the new store, never a torn one. Returns false when
    // the store could not be written; the other values are left as they were.
    bool write(const QString &section, const QString &key, const QString &value);
    // Several values in one such replacement: all of them land, or none does.
    bool write(std::initializer_list<Setting> settings);

    QString fileName() const;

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
    FileStamp fileStamp() const;

    std::unique_ptr<QSettings> m_settings;
    // The file as this store last read or wrote it.
    FileStamp m_syncedStamp;
};
