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
    QIcon icon() const override { return QIcon(); }
    bool isLoading() const override { return false; }
    bool isAudible() const override { return audible; }
    bool isMuted() const override { return muted; }
    void setMuted(bool mute) override;
    void zoom(int step) override { zooms << step; }
    void print(std::unique_ptr<QPrinter> printer) override;
    bool isPrinting() const override { return false; }
    void exitFullScreen() override { emit fullScreenRequested(false); }

    // The page title the fake reports for an address.
    static QString titleFor(const QString &address) { return QStringLiteral("Title of ") + address; }
    // Plays sound (or stops), as a page with a clip does.
    void playSound(bool playing);

    QStringList navigations;
    int stops = 0;
    int refreshes = 0;
    QList<int> zooms;
    QStringList finds;
    // The file of each print; empty for a printer.
    QStringList prints;
    bool audible = false;
    bool muted = false;

protected:
    void findText(const QString &text) override { finds << text; }

private:
    void show(int index);

    QWidget *m_widget;
    QStringList m_history;
    int m_index = -1;
};
