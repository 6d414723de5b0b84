// The address bar's own parts, on the main window with the fake browser: the mark
// of the page's security, as a screen reader reads it too, and pastes that lose a
// leading javascript:.
#include "browser/addressbar/securitymark.h"
#include "browser/window/frmbrowser.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

using Security = BrowserControl::Security;
Q_DECLARE_METATYPE(BrowserControl::Security)

class TestAddressSafety : public QObject
{
    Q_OBJECT
private slots:
    void markShowsSecurity_data();
    void markShowsSecurity();
    void markFollowsEachPage();
    void pasteLosesScriptScheme_data();
    void pasteLosesScriptScheme();
    void typedScriptStays();
};

namespace {
SecurityMark *markOf(frmBrowser &w)
{
    return controls::addressBar(w)->lineEdit()->findChild<SecurityMark *>();
}

QString accessibleName(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}
} // namespace

void TestAddressSafety::markShowsSecurity_data()
{
    QTest::addColumn<Security>("security");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("picture");
    QTest::newRow("secure") << Security::Secure << "Secure connection" << "" << true;
    QTest::newRow("not secure") << Security::NotSecure << "Not secure" << "Not secure" << false;
    QTest::newRow("certificate refused") << Security::CertificateRefused << "Certificate refused" << "" << true;
}

void TestAddressSafety::markShowsSecurity()
{
    QFETCH(Security, security);
    QFETCH(QString, name);
    QFETCH(QString, words);
    QFETCH(bool, picture);
    TestProgram t;
    frmBrowser &w = t.start();
    SecurityMark *mark = markOf(w);
    QVERIFY(mark);
    QVERIFY(!mark->isVisible());
    QCOMPARE(controls::addressBar(w)->lineEdit()->textMargins().left(), 0);

    t.fake()->reportSecurity(security);
    QVERIFY(mark->isVisible());
    QCOMPARE(mark->security(), security);
    QCOMPARE(accessibleName(mark), name);
    QCOMPARE(mark->text(), words);
    QCOMPARE(!mark->pixmap().isNull(), picture);
    QVERIFY(!mark->toolTip().isEmpty());
    // At the start of the field, and the typed text begins after it.
    QCOMPARE(mark->geometry().left(), 0);
    QCOMPARE(controls::addressBar(w)->lineEdit()->textMargins().left(), mark->width());
    QVERIFY(mark->width() > 0);

    // The program's own pages and local files: no mark, and the text starts at the edge again.
    t.fake()->reportSecurity(Security::None);
    QVERIFY(!mark->isVisible());
    QCOMPARE(controls::addressBar(w)->lineEdit()->textMargins().left(), 0);
}

void TestAddressSafety::markFollowsEachPage()
{
    TestProgram t;
    frmBrowser &w = t.start();
    SecurityMark *mark = markOf(w);
    for (Security security : {Security::NotSecure, Security::Secure, Security::CertificateRefused, Security::NotSecure}) {
        t.fake()->reportSecurity(security);
        QCOMPARE(mark->security(), security);
    }
    // The width follows what the mark shows, so the text never runs under it.
    const int wordsWidth = mark->width();
    t.fake()->reportSecurity(Security::Secure);
    QVERIFY(mark->width() < wordsWidth);
    QCOMPARE(controls::addressBar(w)->lineEdit()->textMargins().left(), mark->width());
}

void TestAddressSafety::pasteLosesScriptScheme_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Ctrl+V, script") << "keys" << "javascript:alert(document.cookie)" << "alert(document.cookie)";
    QTest::newRow("Ctrl+V, address") << "keys" << "http://fansite.test/" << "http://fansite.test/";
    QTest::newRow("menu, script") << "menu" << " JavaScript:alert(1)" << "alert(1)";
    QTest::newRow("middle button, script") << "selection" << "javascript:alert(1)" << "alert(1)";
    QTest::newRow("Paste and Go, script") << "paste and go" << "javascript:alert(1)" << "alert(1)";
}

void TestAddressSafety::pasteLosesScriptScheme()
{
    QFETCH(QString, how);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    TestProgram t;
    frmBrowser &w = t.start();
    QLineEdit *field = controls::addressBar(w)->lineEdit();
    field->clear();
    field->setFocus();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(pasted);
    const qsizetype sentBefore = t.fake()->navigations.size();
    if (how == QLatin1String("keys")) {
        QTest::keySequence(field, QKeySequence::Paste);
    } else if (how == QLatin1String("menu") || how == QLatin1String("paste and go")) {
        QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(field, &open);
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        const QList<QAction *> entries = menu->actions();
        const auto paste = std::find_if(entries.cbegin(), entries.cend(), [&how](const QAction *entry) {
            return how == QLatin1String("menu") ? entry->text().startsWith(QLatin1String("&Paste"))
                                                : entry->objectName() == QLatin1String("pasteAndGo");
        });
        QVERIFY(paste != entries.cend());
        (*paste)->trigger();
        menu->close();
    } else {
        if (!clipboard->supportsSelection())
            QSKIP("this platform has no selection to paste with the middle button (X11 has)");
        clipboard->setText(pasted, QClipboard::Selection);
        QTest::mouseClick(field, Qt::MiddleButton, {}, QPoint(5, field->height() / 2));
    }
    if (how == QLatin1String("paste and go")) {
        // Sent, as words for the search service, once the bookmarks said it is no keyword.
        QTRY_COMPARE(t.fake()->navigations.size(), sentBefore + 1);
        QVERIFY(t.fake()->navigations.last().contains(QLatin1String("alert")));
    } else {
        QCOMPARE(field->text(), shown);
    }
    // What is sent is made of what is shown: an address as it is, the rest as words
    // for the search service, and never the script.
    controls::surfButton(w)->click();
    if (shown.startsWith(QLatin1String("http")))
        QCOMPARE(t.fake()->navigations.last(), shown);
    for (const QString &sent : t.fake()->navigations)
        QVERIFY2(!sent.contains(QLatin1String("javascript:"), Qt::CaseInsensitive), qPrintable(sent));
}

void TestAddressSafety::typedScriptStays()
{
    TestProgram t;
    frmBrowser &w = t.start();
    QLineEdit *field = controls::addressBar(w)->lineEdit();
    field->clear();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("javascript:document.title='typed'"));
    QCOMPARE(field->text(), QStringLiteral("javascript:document.title='typed'"));
    controls::surfButton(w)->click();
    QCOMPARE(t.fake()->navigations.last(), QStringLiteral("javascript:document.title='typed'"));
}

TURNBUCKLE_TEST_MAIN(TestAddressSafety)
#include "tst_addresssafety.moc"
