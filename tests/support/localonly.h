// Keeps an engine test off the internet: every request for an outside host is
// sent to one page of the local server instead.
#pragma once

#include <QWebEngineUrlRequestInterceptor>

class LocalServer;

class LocalOnly : public QWebEngineUrlRequestInterceptor
{
public:
    // Outside requests go to `server`'s path /outside.
    explicit LocalOnly(const LocalServer &server);
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

    int redirected = 0;

private:
    const LocalServer &m_server;
};
