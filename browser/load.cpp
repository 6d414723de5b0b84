// Main window load: every persisted choice applied before the window is shown
// (each subsystem restores its own, and again whenever a window changes it); the
// first activation, or the first show, brings the home page.
#include "browser/frmbrowser.h"

#include "browser/cascade.h"
#include "browser/engine/browsercontrol.h"
#include "browser/settingkeys.h"
#include "browser/twips.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>

void frmBrowser::Form_Load()
{
    UCmoreToolbar->setVisible(true);

    restoreEngineChoice();
    restoreFavoriteTooltips();
    restoreColors();
    WebBrowser1->allowAdsOn(settingkeys::read(store(), settingkeys::kAdsAllowedOn).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    WebBrowser1->rememberHandOuts(settingkeys::read(store(), settingkeys::kHandOutChoices).split(QLatin1Char(' '), Qt::SkipEmptyParts));
    restoreSpelling();

    m_recentCount = 0;
    setToolbarImages();
    m_firstActivation = true;

    restoreTabs();

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // In twips, without clamping: a screen smaller than the window puts it partly off.
        const float screenWidth = twips::fromPixels(screen->geometry().width());
        const float screenHeight = twips::fromPixels(screen->geometry().height());
        const float left = (screenWidth - twips::fromPixels(frameGeometry().width())) / 2;
        const float top = (screenHeight - twips::fromPixels(frameGeometry().height())) / 2 - 85;
        move(screen->geometry().topLeft() + QPoint(twips::toPixels(left), twips::toPixels(top)));
    }

    Combo1->addItem(settingkeys::read(store(), settingkeys::kRecentAddress));
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString());
}

void frmBrowser::restoreSpelling()
{
    WebBrowser1->checkSpellingIn(
        settingkeys::read(store(), settingkeys::kSpellingLanguages).split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

void frmBrowser::followHomeKeys(const QStringList &keys, void (frmBrowser::*restore)())
{
    connect(m_seams.store, &SettingsStore::changed, this,
            [this, keys, restore](const QString &section, const QString &key) {
                if (!m_writingOwnChoice && section == QLatin1String(settingkeys::kHome) && keys.contains(key))
                    (this->*restore)();
            });
}

void frmBrowser::writeOwnChoice(const std::function<void()> &write)
{
    m_writingOwnChoice = true;
    write();
    m_writingOwnChoice = false;
}

void frmBrowser::placeAfter(const QWidget &opener)
{
    if (const QScreen *screen = opener.screen())
        move(cascade::next(opener.frameGeometry(), frameGeometry().size(), screen->availableGeometry()));
}

void frmBrowser::Form_Activate()
{
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    if (!m_firstAddress.isEmpty()) {
        WebBrowser1->navigate(m_firstAddress);
        return;
    }
    // Tab 1 is already the current tab, so selecting it would raise no click.
    if (TabStrip1->currentIndex() == 0)
        TabStrip1_Click();
    else
        TabStrip1->setCurrentIndex(0);
}
