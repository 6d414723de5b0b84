// A typed host tried over https first: it falls back to http only when https
// cannot connect, and the page's owner hears the two loads as one.
#pragma once

#include <QUrl>

class QWebEngineLoadingInfo;

class HttpsFirst
{
public:
    // What a notice of the engine's load means while an attempt runs.
    enum class Verdict {
        PassOn,   // tell the window, as for any load
        FallBack, // https could not connect: load httpAddress() and tell nothing
        Swallow,  // the start of the http load, which the window has heard already
    };

    // The https address about to be loaded.
    void attempt(const QUrl &https);
    // Another navigation took the attempt's place.
    void forget() { m_https.clear(); }
    Verdict judge(const QWebEngineLoadingInfo &info);
    // The attempt's address over http.
    QUrl httpAddress() const;

private:
    QUrl m_https;
    bool m_started = false;
    bool m_fellBack = false;
};
