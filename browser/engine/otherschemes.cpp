// Handing addresses to the desktop: Qt's own way first, xdg-open where the
// platform has none (offscreen, minimal, VNC), so that it happens once either way.
#include "browser/engine/otherschemes.h"

#include <QDesktopServices>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {
// The length is a template parameter so that lists of different sizes share this.
template <std::size_t N>
bool listed(const std::array<const char *, N> &schemes, const QString &scheme)
{
    return std::any_of(schemes.cbegin(), schemes.cend(),
                       [&scheme](const char *s) { return scheme.compare(QLatin1String(s), Qt::CaseInsensitive) == 0; });
}

#ifdef Q_OS_UNIX
// The Name= of a desktop entry's main group, or the entry's own name without one.
QString nameInEntry(const QString &entry)
{
    // An entry that is not found gives an empty path; opening it fails and the fallback below
    // applies.
    QFile file(QStandardPaths::locate(QStandardPaths::ApplicationsLocation, entry));
    if (file.open(QIODevice::ReadOnly)) {
        bool inMainGroup = false;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            // Later groups, such as an entry's actions, have a Name= of their own that must not be
            // taken. Translated lines like "Name[de]=" do not match the prefix either.
            if (line.startsWith(QLatin1Char('[')))
                inMainGroup = line == QLatin1String("[Desktop Entry]");
            else if (inMainGroup && line.startsWith(QLatin1String("Name=")))
                return line.mid(5).trimmed();
        }
    }
    // "mail.desktop" becomes "mail".
    QString name = entry;
    name.remove(QLatin1String(".desktop"));
    return name;
}
#endif
} // namespace

bool otherschemes::engineShows(const QString &scheme)
{
    return listed(kEngineSchemes, scheme);
}

bool otherschemes::forTheDesktop(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !scheme.isEmpty() && !engineShows(scheme) && !listed(kNeverHandedOut, scheme);
}

bool otherschemes::handOut(const QUrl &url)
{
    // Checked here as well because a remembered answer in HandOuts::offer comes straight to this
    // call.
    if (!forTheDesktop(url))
        return false;
    if (QDesktopServices::openUrl(url))
        return true;
#ifdef Q_OS_UNIX
    // True means that xdg-open started, not that a program took the address.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
#else
    return false;
#endif
}

void otherschemes::findProgram(const QString &scheme, QObject *context, std::function<void(const QString &name)> found)
{
#ifdef Q_OS_UNIX
    // The desktop's own table of handlers, as xdg-open reads it.
    auto *query = new QProcess(context);
    // With context as parent and receiver, its end also ends the query, and found is then not
    // called.
    QObject::connect(query, &QProcess::finished, context, [query, found] {
        const QString entry = QString::fromUtf8(query->readAllStandardOutput()).trimmed();
        query->deleteLater();
        found(entry.isEmpty() ? QString() : nameInEntry(entry));
    });
    QObject::connect(query, &QProcess::errorOccurred, context, [query, found](QProcess::ProcessError error) {
        // Other errors, such as a crash, do not stop finished from coming; answering here too
        // would call found twice.
        if (error != QProcess::FailedToStart)
            return;
        query->deleteLater();
        found(QString());
    });
    query->start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                               QStringLiteral("x-scheme-handler/") + scheme.toLower()});
#else
    // Deferred to the event loop, so that found runs after this returns here too.
    QTimer::singleShot(0, context, [found] { found(QString()); });
#endif
}
