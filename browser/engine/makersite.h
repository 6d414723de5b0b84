// The maker's own pages, built into the program so that the default home page, the
// quiz and the help work offline and in tests.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>

class QWebEngineProfile;

namespace makersite {

inline constexpr char scheme[] = "fernwick";
inline constexpr char domainName[] = "fernwick://home";

inline constexpr char homePage[] = "fernwick://home/";
inline constexpr char startPage[] = "fernwick://home/wrestling/";
inline constexpr char quizPage[] = "fernwick://home/trivia/";
inline constexpr char helpPage[] = "fernwick://home/turnbuckle/turnbucklehelp.htm";

// Must run before the QApplication exists: the engine reads its scheme list once,
// when it starts.
void registerMakerScheme();

// Pages made when asked for, by path: their HTML goes into the frame of the help.
using GeneratedPages = QHash<QString, std::function<QByteArray()>>;

// Serves the pages to every view of the profile; the handler belongs to the profile.
void installMakerPages(QWebEngineProfile *profile, const GeneratedPages &generated = {});

} // namespace makersite
