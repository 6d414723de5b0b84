// A browser control without an engine: every navigation ends at once, in the
// engine's order of notifications, and is recorded.
#pragma once

#include "browser/engine/browsercontrol.h"

#include <QStringList>
#include <QWidget>

class FakeBrowser : public BrowserControl
{
    Q_OBJECT
public:
    explicit FakeBrowser(QWidget *parent);

    QWidget *widget() override { return m_widget; }
    void navigate(const QString &address) override;
    bool goBack() override;
    bool goForward() override;
    void stop() override { ++stops; }
    void reload() override { ++refreshes; }
    QString address() const override;
    QString title() const override;
    void zoom(int step) override { zooms << step; }
    void find(const QString &text) override { finds << text; }
    void print(QPrinter *printer) override;
    void clearData(const ClearChoice &what) override { clears << what; }
    void exitFullScreen() override { emit fullScreenRequested(false); }
    void allowAdsOn(const QStringList &sites) override { adsAllowedOn = sites; }
    void checkSpellingIn(const QStringList &languages) override { spellingLanguages = languages; }
    Security security() const override { return m_security; }
    void rememberHandOuts(const QStringList &choices) override { handOutChoices = choices; }

    // The page on screen came as `security` says, as the engine would report it.
    void reportSecurity(Security security)
    {
        m_security = security;
        emit securityChanged(security);
    }

    // The page title the fake reports for an address.
    static QString titleFor(const QString &address) { return QStringLiteral("Title of ") + address; }

    QStringList navigations;
    int stops = 0;
    int refreshes = 0;
    QList<int> zooms;
    QStringList finds;
    // The file of each print; empty for a printer.
    QStringList prints;
    QStringList adsAllowedOn;
    QStringList spellingLanguages;
    QList<ClearChoice> clears;
    QStringList handOutChoices;

private:
    void show(int index);

    QWidget *m_widget;
    Security m_security = Security::None;
    QStringList m_history;
    int m_index = -1;
};
