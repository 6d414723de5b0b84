#include "app/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace commandline {

namespace {
// The engine reads everything after this marker itself; QCommandLineParser would
// take its switches for unknown options of ours.
constexpr char kEngineArgs[] = "--webEngineArgs";
constexpr char kImportBookmarks[] = "import-bookmarks";

QUrl addressOf(const QString &text, const QString &workingFolder)
{
    // An address with its scheme is taken as written: the lenient reading would
    // mend a broken one into some other address.
    const QUrl url = text.contains(QLatin1String("://")) ? QUrl(text, QUrl::StrictMode)
                                                        : QUrl::fromUserInput(text, workingFolder);
    const bool needsHost = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    if (!url.isValid() || (needsHost && url.host().isEmpty()) || !mayOpen(url))
        return QUrl();
    return url;
}
} // namespace

bool asksForImport(int argc, char **argv)
{
    const QByteArray option = QByteArray("--") + kImportBookmarks;
    for (int i = 1; i < argc && qstrcmp(argv[i], kEngineArgs) != 0; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == option || argument.startsWith(option + '='))
            return true;
    }
    return false;
}

bool mayOpen(const QUrl &address)
{
    return address.scheme() != QLatin1String("javascript");
}

Request parse(const QStringList &arguments, const QString &workingFolder)
{
    QStringList ours = arguments;
    const qsizetype engine = ours.indexOf(QLatin1String(kEngineArgs));
    if (engine >= 0)
        ours.erase(ours.begin() + engine, ours.end());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A web browser for professional-wrestling fans."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption importBookmarks(
        QLatin1String(kImportBookmarks),
        QStringLiteral("Import the bookmarks of another browser from <file> (a bookmarks HTML file, a places.sqlite"
                       " or a Chromium Bookmarks file), say how many it took, and end."),
        QStringLiteral("file"));
    parser.addOption(importBookmarks);
    parser.addPositionalArgument(QStringLiteral("address"),
                                 QStringLiteral("Web address or file to open instead of the home page."),
                                 QStringLiteral("[address...]"));
    Request request;
    if (!parser.parse(ours)) {
        request.complaint = parser.errorText();
        return request;
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    request.bookmarksFile = parser.value(importBookmarks);
    const QStringList addresses = parser.positionalArguments();
    if (addresses.isEmpty())
        return request;
    request.address = addressOf(addresses.first(), workingFolder);
    if (request.address.isEmpty())
        request.complaint = QStringLiteral("cannot open \"%1\": not an address or a file").arg(addresses.first());
    return request;
}

} // namespace commandline
