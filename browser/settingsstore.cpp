// The settings store over QSettings: one INI group per section.
#include "browser/settingsstore.h"

#include <QFileInfo>

namespace {
constexpr char kApplication[] = "Turnbuckle";

QString path(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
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
    return m_settings->value(k).toString();
}

bool SettingsStore::write(const QString &section, const QString &key, const QString &value)
{
    const QString k = path(section, key);
    // Handlers rewrite values that rarely change (the address bar's counter on every
    // navigation), and a durable write blocks the engine's thread for a disk flush.
    // The file's stamp tells whether another process changed it since this one looked.
    if (m_settings->contains(k) && m_settings->value(k).toString() == value && fileStamp() == m_syncedStamp)
        return m_settings->status() == QSettings::NoError;
    m_settings->setValue(k, value);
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
