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
    void Navigate(const QString &address) override;
    bool GoBack() override;
    bool GoForward() override;
    void Stop() override { ++stops; }
    void Refresh() override { ++refreshes; }
    QString LocationURL() const override;
    QString LocationName() const override;
    QObject *Application() override { return this; }
    void Zoom(int step) override { zooms << step; }
    void Find(const QString &text) override { finds << text; }
    void Print(QPrinter *printer) override;
    void ClearData(const ClearChoice &what) override { clears << what; }
    void ExitFullScreen() override { emit FullScreenRequested(false); }
    void AllowAdsOn(const QStringList &sites) override { adsAllowedOn = sites; }
    void CheckSpellingIn(const QStringList &languages) override { spellingLanguages = languages; }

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

private:
    void show(int index);

    QWidget *m_widget;
    QStringList m_history;
    int m_index = -1;
};
