// The settings store over QSettings: one INI group per section.
#include "browser/seams/settingsstore.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>
#include <QThread>
#include <algorithm>

namespace {
constexpr char kApplication[] = "Turnbuckle";
// Marks a text kept as UTF-16 code units: the byte-order mark, which UTF-8 text
// written by hand never starts with.
constexpr char kCodeUnits[] = "\xff\xfe";

QString path(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

// The file is UTF-8, which has no form for a lone surrogate; such a text keeps
// its code units instead, so it still reads back exactly as written.
QVariant storedForm(const QString &value)
{
    if (value.isValidUtf16())
        return value;
    QByteArray units(kCodeUnits);
    for (const QChar c : value) {
        units.append(char(c.unicode() & 0xff));
        units.append(char(c.unicode() >> 8));
    }
    return units;
}

// A writer killed between creating its lock file and writing its process id in
// it leaves an empty lock that names nobody, and the store would wait 30 seconds
// for it to age before the next write. A live writer fills its lock in
// microseconds, so a lock still empty after a short grace is such a leftover.
void clearAnonymousLock(const QString &storeFile)
{
    constexpr int kGraceMs = 100;
    const QString lockPath = storeFile + QLatin1String(".lock");
    QFileInfo lock(lockPath);
    if (!lock.exists() || lock.size() != 0)
        return;
    // The probe below breaks a lock only once it is older than the grace; wait
    // until it surely is, with room for the clock's granularity.
    const qint64 age = qMax<qint64>(0, lock.lastModified().msecsTo(QDateTime::currentDateTime()));
    if (age < 2 * kGraceMs)
        QThread::msleep(2 * kGraceMs - age);
    QLockFile probe(lockPath);
    probe.setStaleLockTime(kGraceMs);
    if (probe.tryLock(0))
        probe.unlock();
}

QString textOf(const QVariant &stored)
{
    switch (stored.typeId()) {
    case QMetaType::QStringList:
        // A hand-edited value with an unquoted comma parses as a list.
        return stored.toStringList().join(QLatin1Char(','));
    case QMetaType::QByteArray: {
        const QByteArray bytes = stored.toByteArray();
        if (bytes.startsWith(kCodeUnits) && bytes.size() % 2 == 0) {
            QString text;
            for (qsizetype i = 2; i < bytes.size(); i += 2)
                text.append(QChar(char16_t(uchar(bytes[i]) | uchar(bytes[i + 1]) << 8)));
            return text;
        }
        return QString::fromUtf8(bytes);
    }
    default:
        return stored.toString();
    }
}
} // namespace

SettingsStore::SettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             kApplication, kApplication)),
      m_syncedStamp(fileStamp())
{
}

SettingsStore::SettingsStore(const QString &iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)), m_syncedStamp(fileStamp())
{
}

QString SettingsStore::read(const QString &section, const QString &key, const QString &fallback) const
{
    const QString k = path(section, key);
    if (!m_settings->contains(k))
        return fallback;
    return textOf(m_settings->value(k));
}

bool SettingsStore::write(const QString &section, const QString &key, const QString &value)
{
    return write({{section, key, value}});
}

bool SettingsStore::write(std::initializer_list<Setting> settings)
{
    // Handlers rewrite values that rarely change (the address bar's counter on every
    // navigation), and a durable write blocks the engine's thread for a disk flush.
    // The file's stamp tells whether another process changed it since this one looked.
    const bool held = std::all_of(settings.begin(), settings.end(), [this](const Setting &s) {
        const QString k = path(s.section, s.key);
        return m_settings->contains(k) && textOf(m_settings->value(k)) == s.value;
    });
    if (held && fileStamp() == m_syncedStamp)
        return m_settings->status() == QSettings::NoError;
    clearAnonymousLock(m_settings->fileName());
    for (const Setting &s : settings)
        m_settings->setValue(path(s.section, s.key), storedForm(s.value));
    m_settings->sync();
    m_syncedStamp = fileStamp();
    return m_settings->status() == QSettings::NoError;
}

SettingsStore::FileStamp SettingsStore::fileStamp() const
{
    const QFileInfo file(m_settings->fileName());
    return {file.exists(), file.size(), file.lastModified()};
}

QString SettingsStore::fileName() const
{
    return m_settings->fileName();
}
