/*
 * Loads a sound plugin at the first play() and passes this and later calls on to it.
 */
#include "sound/moduleplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace sound {

QStringList moduleFolders()
{
    const QDir programs(QCoreApplication::applicationDirPath());
    return {programs.path(), QDir::cleanPath(programs.filePath(QStringLiteral(TURNBUCKLE_SOUND_MODULE_FROM_PROGRAM)))};
}

ModulePlayer::ModulePlayer(QStringList folders)
    : m_folders(std::move(folders))
{
}

ModulePlayer::~ModulePlayer()
{
    // The module itself stays mapped: unloading Qt Multimedia under its own threads
    // is not safe, and the process is ending anyway.
    delete m_module.data();
}

void ModulePlayer::play(const QString &source)
{
    if (!m_tried)
        load();
    if (m_player)
        m_player->play(source);
}

void ModulePlayer::load()
{
    // Set before the search, so a failed one is not repeated at every sound.
    m_tried = true;
    for (const QString &folder : std::as_const(m_folders)) {
        const QString path = QDir(folder).filePath(QLatin1String(kModuleFile));
        if (!QFileInfo(path).isFile())
            continue;
        QPluginLoader loader(path);
        m_module = loader.instance();
        // The cast gives null both for a module that failed to load and for one without this
        // interface; either way the next folder is tried. On success both members point to the
        // same object, which the destructor deletes.
        if ((m_player = qobject_cast<SoundPlayer *>(m_module.data())))
            return;
        m_module = nullptr;
        qWarning("turnbuckle: the sound module %s did not load: %s", qPrintable(path),
                 qPrintable(loader.errorString()));
    }
}

} // namespace sound
