// The settings store over QSettings: one INI group per section.
#include "browser/seams/settingsstore.h"

#include "browser/seams/storedtypes.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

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

// A file with a value QSettings would decode into a type of its own is damaged: it
// goes aside under a name of its own, never deleted, and the store starts anew. True
// when the file may be handed to QSettings.
bool setAsideWhenForeign(const QString &storeFile)
{
    QFile file(storeFile);
    if (!file.open(QIODevice::ReadOnly) || !storedtypes::holdsForeignType(file.readAll()))
        return true;
    file.close();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = storeFile + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = storeFile + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    const bool moved = QFile::rename(storeFile, aside);
    std::fprintf(stderr, "turnbuckle: the settings %s hold a value of a kind Turnbuckle never writes; %s\n",
                 qPrintable(storeFile),
                 moved ? qPrintable(QStringLiteral("set aside as %1, new settings started").arg(aside))
                       : "it cannot be moved aside, so the settings are not read or written this time");
    return moved;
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

// The thread of the writes behind: one batch after another, in order, through a
// QSettings of its own on the same file (the lock file keeps it apart from others).
class SettingsStore::Writer
{
public:
    using Batch = QList<std::pair<QString, QVariant>>; // path, stored form

    Writer(const QString &fileName, QSettings::Format format, const FileStamp &checked)
        : m_checked(checked), m_thread([this, fileName, format] { run(fileName, format); })
    {
    }

    ~Writer()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    void post(Batch batch)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(std::move(batch));
        }
        m_changed.notify_all();
    }

    // Waits until the queue is written; false if a batch failed since the last drain.
    bool drain()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return m_queue.empty() && !m_busy; });
        const bool ok = !m_failed;
        m_failed = false;
        return ok;
    }

private:
    void run(const QString &fileName, QSettings::Format format)
    {
        QSettings settings(fileName, format);
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            // The queue is written out before the thread stops.
            m_changed.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_queue.empty())
                return;
            const Batch batch = std::move(m_queue.front());
            m_queue.pop_front();
            m_busy = true;
            lock.unlock();
            clearAnonymousLock(fileName);
            // The sync reads the file again when it changed, and decodes all of it.
            bool ok = (stampOf(fileName) == m_checked || setAsideWhenForeign(fileName));
            if (ok) {
                for (const auto &[path, value] : batch)
                    settings.setValue(path, value);
                settings.sync();
                ok = settings.status() == QSettings::NoError;
                m_checked = stampOf(fileName);
            }
            lock.lock();
            m_busy = false;
            m_failed = m_failed || !ok;
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_queue;
    bool m_busy = false;
    bool m_failed = false;
    bool m_stop = false;
    // The file as this thread last found it safe to parse, or wrote it.
    FileStamp m_checked;
    std::thread m_thread; // last: it starts once the rest exists
};

SettingsStore::SettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                             kApplication, kApplication)),
      m_syncedStamp(fileStamp())
{
    admitFile();
}

SettingsStore::SettingsStore(const QString &iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)), m_syncedStamp(fileStamp())
{
    admitFile();
}

SettingsStore::~SettingsStore()
{
    flush();
}

QString SettingsStore::read(const QString &section, const QString &key, const QString &fallback) const
{
    const QString k = path(section, key);
    if (const auto behind = m_behind.constFind(k); behind != m_behind.cend())
        return *behind;
    if (m_refused || !m_settings->contains(k))
        return fallback;
    return textOf(m_settings->value(k));
}

bool SettingsStore::write(const QString &section, const QString &key, const QString &value)
{
    return write({{section, key, value}});
}

bool SettingsStore::write(std::initializer_list<Setting> settings)
{
    // After every write behind, in order; the file then holds them too.
    flush();
    if (m_refused)
        return false;
    // Handlers rewrite values that rarely change (the address bar's counter on every
    // navigation), and a durable write blocks the engine's thread for a disk flush.
    // The file's stamp tells whether another process changed it since this one looked.
    const bool held = std::all_of(settings.begin(), settings.end(), [this](const Setting &s) {
        const QString k = path(s.section, s.key);
        return m_settings->contains(k) && textOf(m_settings->value(k)) == s.value;
    });
    if (held && fileStamp() == m_syncedStamp)
        return m_settings->status() == QSettings::NoError;
    if (!admitFile())
        return false;
    clearAnonymousLock(m_settings->fileName());
    for (const Setting &s : settings)
        m_settings->setValue(path(s.section, s.key), storedForm(s.value));
    m_settings->sync();
    m_syncedStamp = fileStamp();
    // Reads see the new values even when the file could not be written, so the
    // listeners hear of them either way.
    for (const Setting &s : settings)
        emit changed(s.section, s.key);
    return m_settings->status() == QSettings::NoError;
}

void SettingsStore::writeBehind(std::initializer_list<Setting> settings)
{
    if (!m_writer)
        m_writer = std::make_unique<Writer>(m_settings->fileName(), m_settings->format(), m_syncedStamp);
    Writer::Batch batch;
    for (const Setting &s : settings) {
        const QString k = path(s.section, s.key);
        m_behind.insert(k, s.value);
        batch.append({k, storedForm(s.value)});
    }
    // Refused, the file is left alone; the values still read back in this process.
    if (!m_refused)
        m_writer->post(std::move(batch));
    for (const Setting &s : settings)
        emit changed(s.section, s.key);
}

bool SettingsStore::flush()
{
    if (m_refused)
        return m_behind.isEmpty();
    if (!m_writer || m_behind.isEmpty())
        return true;
    const bool drained = m_writer->drain();
    if (!admitFile())
        return false;
    // Read back what the writer put in the file.
    m_settings->sync();
    m_behind.clear();
    m_syncedStamp = fileStamp();
    return drained;
}

SettingsStore::FileStamp SettingsStore::stampOf(const QString &fileName)
{
    const QFileInfo file(fileName);
    return {file.exists(), file.size(), file.lastModified()};
}

SettingsStore::FileStamp SettingsStore::fileStamp() const
{
    return stampOf(m_settings->fileName());
}

bool SettingsStore::admitFile()
{
    if (m_refused || (m_admitted && fileStamp() == m_syncedStamp))
        return !m_refused;
    m_refused = !setAsideWhenForeign(m_settings->fileName());
    m_admitted = true;
    // Set aside, the file is gone: the parse of it goes too.
    m_settings->sync();
    m_syncedStamp = fileStamp();
    return !m_refused;
}

QString SettingsStore::fileName() const
{
    return m_settings->fileName();
}
