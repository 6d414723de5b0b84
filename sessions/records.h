// What a session keeps: the normal windows of a run (never a private one), each
// with its pages, the windows closed lately, and how the run that wrote it is
// going. A page's back and forward history is the engine's own serialisation,
// kept as opaque bytes: only the engine reads it.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QRect>
#include <QString>

namespace sessions {

struct SavedPage
{
    // The page on screen, for the lists that show a session and for a start whose
    // engine cannot read the history any more.
    QString address;
    QString title;
    QByteArray engineHistory;
    double zoomFactor = 1.0;

    bool operator==(const SavedPage &other) const
    {
        return address == other.address && title == other.title && engineHistory == other.engineHistory
               && zoomFactor == other.zoomFactor;
    }
};

struct SavedWindow
{
    // The window's place and size when it is not maximised, on the desktop's coordinates.
    QRect geometry;
    bool maximized = false;
    QList<SavedPage> pages;
    int currentPage = 0;

    bool operator==(const SavedWindow &other) const
    {
        return geometry == other.geometry && maximized == other.maximized && pages == other.pages
               && currentPage == other.currentPage;
    }
};

struct ClosedWindow
{
    // Tells it apart in a list that changes while a page shows it.
    quint64 id = 0;
    QDateTime closedAt;
    SavedWindow window;

    bool operator==(const ClosedWindow &other) const
    {
        return id == other.id && closedAt == other.closedAt && window == other.window;
    }
};

// The run that wrote the session, so that the next start knows how it ended.
struct RunRecord
{
    QDateTime startedAt;
    bool endedCleanly = false;
    bool outlivedFirstMinute = false;
    // How many runs in a row, just before this one, ended uncleanly within their first minute.
    int quickUncleanEndsBefore = 0;

    bool operator==(const RunRecord &other) const
    {
        return startedAt == other.startedAt && endedCleanly == other.endedCleanly
               && outlivedFirstMinute == other.outlivedFirstMinute
               && quickUncleanEndsBefore == other.quickUncleanEndsBefore;
    }
};

struct SessionState
{
    RunRecord run;
    // When it was written: the windows of a run that ended cleanly were closed then.
    QDateTime savedAt;
    // Oldest first; frontWindow is the one the user was in last (-1: none).
    QList<SavedWindow> windows;
    int frontWindow = -1;
    // Most recent first.
    QList<ClosedWindow> closed;
    // A session a start offered on the recovery page instead of restoring it; kept
    // until the user opens it from there.
    QList<SavedWindow> offered;

    bool operator==(const SessionState &other) const
    {
        return run == other.run && savedAt == other.savedAt && windows == other.windows && frontWindow == other.frontWindow
               && closed == other.closed && offered == other.offered;
    }
};

} // namespace sessions
