// The settings store over QSettings: one INI group per section.
#include "browser/settingsstore.h"

namespace {
constexpr char kApplication[] = "Turnbuckle";

QString path(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}
} // namespace

SettingsStore::SettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             kApplication, kApplication))
{
}

SettingsStore::SettingsStore(const QString &iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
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
    m_settings->setValue(path(section, key), value);
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString SettingsStore::fileName() const
{
    return m_settings->fileName();
}
