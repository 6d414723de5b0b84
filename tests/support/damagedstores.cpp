/*
 * Builds a table of broken settings stores, pairing each kind of damage with what is expected to
 * survive it. Nothing is damaged until a case's make is called with a path; until then the case
 * only carries its recipe and the bytes it needs. The truncated, unreadable and read-only cases
 * start from a healthy store written through SettingsStore, while many others spell out their
 * bytes here.
 */
#include "support/damagedstores.h"

#include "browser/seams/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace damagedstores {

const QString kAnyMark = QStringLiteral("*");

namespace {

void writeBytes(const QString &file, const QByteArray &bytes)
{
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(bytes);
}

// Lets writeHealthy fill a scratch file and reads it back, so the bytes have the layout
// SettingsStore really writes. The store is local to writeHealthy and already destroyed when the
// reading starts. Gives an empty array when the file cannot be opened.
QByteArray healthyBytes()
{
    const QString scratch = QDir::temp().filePath(QStringLiteral("turnbuckle-healthy-%1.conf")
                                                      .arg(QRandomGenerator::global()->generate()));
    writeHealthy(scratch);
    QFile in(scratch);
    const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    // Closed before the removal, since some platforms refuse to delete an open file.
    in.close();
    QFile::remove(scratch);
    return bytes;
}

auto bytes(const QByteArray &content)
{
    // Captured by value: the recipe runs long after the caller's temporary array is gone.
    return [content](const QString &file) { writeBytes(file, content); };
}

} // namespace

void writeHealthy(const QString &file)
{
    SettingsStore store(file);
    store.write("Home", "Engine", "google");
    store.write("Home", "Address", QString::fromUtf8("https://home.test/ä?x=1,2"));
    for (int n = 1; n <= 10; ++n)
        store.write("Home", QStringLiteral("Address%1").arg(n), QStringLiteral("https://slot%1.test/").arg(n));
    // Must differ from the design's text colour, because cases that keep this line expect
    // designTextColour to be false.
    store.write("Home", "Addressbarfontcolor", "255");
    store.write("Home", "Searchboxbackgroundcolor", "65280");
    store.write("MRURL", "0", "https://recent.test/");
    store.write("cbocount", "count", "0");
}

QList<Case> cases()
{
    QByteArray random(4096, '\0');
    // The fixed seed yields the same bytes on every run, so a failure can be repeated.
    QRandomGenerator rng(7);
    for (char &c : random)
        c = char(rng.bounded(256));
    const QByteArray healthy = healthyBytes();
    // The key and its equals sign take 9 bytes, so 12 keeps three bytes of the value and no line
    // end.
    const QByteArray cut = healthy.left(healthy.indexOf("Address5=") + 12);

    // Which keys come before the cut depends on the order the store wrote them in, so the
    // truncated case works out its expectations from the bytes that are left. In the entries with
    // trailing flags, the first is needsUnprivileged and the second setAside; the hostile value
    // passes false, true to set only the latter.
    return {
        {"truncated mid-line", [cut](const QString &f) { writeBytes(f, cut); },
         cut.contains("Engine=google\n") ? "mnugoogle" : "mnuyahoo",
         !cut.contains("Addressbarfontcolor=255\n")},
        {"truncated mid-character", bytes("[Home]\nEngine=google\nAddress1=caf\xc3"), "mnugoogle", true},
        {"random bytes", bytes(random), "mnuyahoo", true},
        {"random bytes after a section", bytes("[Home]\n" + random), "mnuyahoo", true},
        {"invalid UTF-8", bytes("[Home]\nAddress1=\xff\xfe\xc3(\xed\xa0\x80\nEngine=dogpile\n"), "mnudogpile", true},
        {"10 MB value", bytes("[Home]\nEngine=excite\nAddress2=" + QByteArray(10 * 1024 * 1024, 'w') + "\n"),
         "mnuexcite", true},
        {"duplicate keys and sections",
         bytes("[Home]\nEngine=google\nAddress1=first\n[MRURL]\n0=a\n[Home]\nEngine=dogpile\nAddress1=second\n"),
         "mnudogpile", true},
        {"keys in other case", bytes("[home]\nengine=google\n[HOME]\nENGINE=excite\n"), "mnuyahoo", true},
        {"unknown engine", bytes("[Home]\nEngine=Yahoo\n"), "", true},
        {"engine key of 100 KB", bytes("[Home]\nEngine=" + QByteArray(100 * 1024, 'g') + "\n"), "", true},
        {"non-numeric colour", bytes("[Home]\nAddressbarfontcolor=red\nSearchboxfontcolor=0x00ff\n"), "mnuyahoo", true},
        {"negative colour", bytes("[Home]\nAddressbarfontcolor=-1\n"), "mnuyahoo", true},
        {"colour out of range", bytes("[Home]\nAddressbarfontcolor=16777216\n"), "mnuyahoo", true},
        {"colour beyond 64 bits", bytes("[Home]\nAddressbarfontcolor=99999999999999999999999\n"), "mnuyahoo", true},
        // A string list of 2^31 - 1 items, and a type nobody registered: nothing of the
        // file is decoded, not even the healthy engine key after them.
        {"hostile serialized value",
         bytes("[Home]\nAddress3=@Variant(\\0\\0\\0\\xb\\x7f\\xff\\xff\\xff)\n"
               "Address1=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x10QWhatever\\0)\nAddress2=@ByteArray(\\xff)\n"
               "Engine=google\n"),
         "mnuyahoo", true, false, true},
        {"unquoted commas", bytes("[Home]\nEngine=google,dogpile\nAddress3=a,b\n"), "", true},
        {"file is a folder", [](const QString &f) { QDir().mkpath(f); }, "mnuyahoo", true},
        {"unreadable file",
         [healthy](const QString &f) {
             writeBytes(f, healthy);
             // Taken away only after the writing; with write permission alone, even the owner
             // cannot read the file.
             QFile::setPermissions(f, QFileDevice::WriteOwner);
         },
         "mnuyahoo", true, true},
        {"read-only folder",
         [healthy](const QString &f) {
             writeBytes(f, healthy);
             // The folder loses its write permission, not the file, so the settings can still be
             // read. The file has to be in place first, as none can be created afterwards.
             QFile::setPermissions(QFileInfo(f).path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                          | QFileDevice::ReadOther | QFileDevice::ExeOther);
         },
         "mnugoogle", false, true},
    };
}

// Finds the copies by name, as the store's own file name followed by ".damaged-" and any ending,
// in the same folder. Returns paths that include the folder, or an empty list when nothing was set
// aside.
QStringList setAsideFiles(const QString &file)
{
    const QFileInfo info(file);
    QStringList found;
    for (const QString &name : info.dir().entryList({info.fileName() + QStringLiteral(".damaged-*")}, QDir::Files))
        found << info.dir().filePath(name);
    return found;
}

} // namespace damagedstores
