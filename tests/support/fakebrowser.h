// A browser control without an engine: every navigation ends at once, in the
// engine's order of notifications, and is recorded.
#pragma once

#include "browser/engine/browsercontrol.h"

#include <QStringList>
#include <QWidget>

#include <optional>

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
    // The history is the list of addresses and the index, as bytes the fake alone reads.
    sessions::SavedPage savedPage() const override;
    void restorePage(const sessions::SavedPage &page) override;
    bool loadRestoredPage() override;

    // While set, a load (navigation, step, restore) ends only at finishLoad(), as
    // the engine's do a while later.
    bool holdLoads = false;
    void finishLoad();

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
    // The addresses of the restored pages that loaded, in order.
    QStringList restoredLoads;

private:
    void show(int index);

    QWidget *m_widget;
    QStringList m_history;
    int m_index = -1;
    double m_zoomFactor = 1.0;
    std::optional<sessions::SavedPage> m_restored;
    bool m_loading = false;
};
