// The maker's own pages, built into the program so that the default home page, the
// quiz and the help work offline and in tests.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>

class BookmarksPages;
class HistoryPages;
class QUrl;
class QWebEngineProfile;
class QWebEngineUrlRequestJob;

namespace makersite {

inline constexpr char scheme[] = "fernwick";
inline constexpr char domainName[] = "fernwick://home";

inline constexpr char homePage[] = "fernwick://home/";
inline constexpr char startPage[] = "fernwick://home/wrestling/";
inline constexpr char quizPage[] = "fernwick://home/trivia/";
inline constexpr char helpPage[] = "fernwick://home/turnbuckle/turnbucklehelp.htm";
// What a private window opens on: what it keeps and what it does not.
inline constexpr char privatePage[] = "fernwick://home/private/";
// What the user visited, downloaded and bookmarked, and the windows of the last
// session that a start did not bring back: hosts of their own, so that a web page
// may still link to the maker's pages while these stay the user's alone.
inline constexpr char historyPage[] = "fernwick://history/";
inline constexpr char downloadsPage[] = "fernwick://downloads/";
inline constexpr char sessionPage[] = "fernwick://session/";
inline constexpr char bookmarksPage[] = "fernwick://bookmarks/";

// Answers `job` with `body`, kept alive as long as the job.
void reply(QWebEngineUrlRequestJob *job, const char *mimeType, const QByteArray &body);

// Whether `url` is the history, the downloads, the session or the bookmarks page, or
// anything under them.
bool isUsersOwn(const QUrl &url);

// Must run before the QApplication exists: the engine reads its scheme list once,
// when it starts.
void registerMakerScheme();

// Pages made when asked for, by path: their HTML goes into the frame of the help.
using GeneratedPages = QHash<QString, std::function<QByteArray()>>;

// The handlers of the user's own pages; one not given leaves its pages unserved.
struct UsersPages
{
    HistoryPages *history = nullptr; // the history, the downloads and the session pages
    BookmarksPages *bookmarks = nullptr;
};

// Serves the pages to every view of the profile; the handler belongs to the profile.
void installMakerPages(QWebEngineProfile *profile, const GeneratedPages &generated = {},
                       const UsersPages &usersOwn = {});

} // namespace makersite
