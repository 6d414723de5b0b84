/*
 * Builds varied session states from a number and reads the number back from one. The number seeds
 * the generator behind the random values and is also stored as the milliseconds of `savedAt` past
 * a fixed moment. A test can thus tell which session it loaded: make(42) is saved 42 ms after
 * kEpoch, and numberOf() returns 42.
 */
#include "support/sessionsample.h"

#include "support/hostiletext.h"

#include <QRandomGenerator>

namespace sessionsample {
namespace {
const QDateTime kEpoch = QDateTime::fromMSecsSinceEpoch(1700000000000).toUTC();

sessions::SavedWindow window(QRandomGenerator &rng, qint64 number, int w)
{
    sessions::SavedWindow window;
    // The size tells windows apart: open ones are 400 to 404 wide, closed ones 500 to 509.
    window.geometry = QRect(int(rng.bounded(2000)), int(rng.bounded(1000)), 400 + w, 300 + w);
    window.maximized = rng.bounded(2) == 1;
    for (int p = 0, pages = 1 + int(rng.bounded(4)); p < pages; ++p) {
        sessions::SavedPage page;
        page.address = QStringLiteral("https://sample.test/%1/%2/%3").arg(number).arg(w).arg(p);
        page.title = hostiletext::make(rng, 200);
        // From nothing to a history of many entries; never all one byte.
        page.engineHistory = QByteArray(int(rng.bounded(20000)), '\0');
        for (char &c : page.engineHistory)
            c = char(rng.bounded(256));
        page.zoomFactor = 0.5 + 0.25 * double(rng.bounded(8));
        window.pages.append(page);
    }
    // There is at least one page, so the bound is never zero and the index is valid.
    window.currentPage = int(rng.bounded(quint32(window.pages.size())));
    return window;
}
} // namespace

sessions::SessionState make(qint64 number)
{
    // Every draw moves the generator on, so adding or reordering one changes the values after it.
    QRandomGenerator rng(quint32(number * 7919 + 1));
    sessions::SessionState state;
    state.savedAt = kEpoch.addMSecs(number);
    state.run.startedAt = kEpoch;
    state.run.quickUncleanEndsBefore = int(rng.bounded(3));
    for (int w = 0, windows = 1 + int(rng.bounded(5)); w < windows; ++w)
        state.windows.append(window(rng, number, w));
    state.frontWindow = int(rng.bounded(quint32(state.windows.size())));
    // Up to ten closed windows, numbered from 1 and one second apart; offsetting by 100 keeps
    // their addresses distinct from those of open windows.
    for (int c = 0, closed = int(rng.bounded(11)); c < closed; ++c)
        state.closed.append({quint64(c + 1), kEpoch.addSecs(c), window(rng, number, 100 + c)});
    return state;
}

std::optional<qint64> numberOf(const sessions::SessionState &state)
{
    if (!state.savedAt.isValid())
        return std::nullopt;
    return kEpoch.msecsTo(state.savedAt);
}

} // namespace sessionsample
