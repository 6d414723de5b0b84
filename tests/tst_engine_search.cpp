// A search as the real engine receives it: the request it is about to send is
// caught and blocked, so the address is seen exactly and nothing leaves the machine.
#include "browser/window/frmbrowser.h"
#include "browser/engine/webenginebrowser.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

namespace {

// Records and blocks every request that would go over the network.
class BlockingInterceptor : public QWebEngineUrlRequestInterceptor
{
public:
    // Schemes other than http and https pass untouched. Blocked addresses are sorted by whether
    // they were to fill the main frame, and are kept in encoded form so that the escaping can be
    // compared byte for byte.
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        const QString scheme = info.requestUrl().scheme();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            return;
        info.block(true);
        if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
            mainFrame << info.requestUrl().toEncoded();
        else
            other << info.requestUrl().toEncoded();
    }
    QList<QByteArray> mainFrame;
    QList<QByteArray> other;
};

} // namespace

// Types keywords into the program's search box and compares the address the engine was about to
// request with the expected bytes.
class TestEngineSearch : public QObject
{
    Q_OBJECT
private slots:
    void engineRequestsTheQueryAddress_data();
    void engineRequestsTheQueryAddress();
};

void TestEngineSearch::engineRequestsTheQueryAddress_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("expected");

    // A space becomes a plus sign, so a typed plus has to become %2B; the accented letter becomes
    // its two UTF-8 bytes, %C3%A9.
    QTest::newRow("google, awkward keywords")
        << "google" << QString::fromUtf8("AT&T #1 50% off? a=b C++ Méx")
        << QByteArray("https://www.google.com/search?q=AT%26T+%231+50%25+off%3F+a%3Db+C%2B%2B+M%C3%A9x");
    QTest::newRow("overture, odd fixed path")
        << "overture" << "cena"
        << QByteArray("https://www.overture.com/d/search/;$sessionid$KXRMTQZBWNFHGVCLPJDSYEA"
                      "?type=home&tm=1&Keywords=cena");
    // Keys without a value, such as izch, stay bare. The typed ampersand and equals sign are
    // escaped, so they cannot add a second key.
    QTest::newRow("cnn, bare keys in the query")
        << "cnnnews" << "x&key=y"
        << QByteArray("https://cnn.looksmart.com/r_search?l&izch&qc=&col=cnni&qm=0&st=1&nh=10&rf=1"
                      "&venue=all&keyword=&qp=&search=0&key=x%26key%3Dy");
}

void TestEngineSearch::engineRequestsTheQueryAddress()
{
    QFETCH(QString, engine);
    QFETCH(QString, typed);
    QFETCH(QByteArray, expected);

    TestProgram p(TestProgram::WithEngine);
    p.store->write("Home", "Engine", engine);
    frmBrowser &w = p.window();
    BlockingInterceptor interceptor;
    QWebEngineProfile *profile = p.engine()->view()->page()->profile();
    profile->setUrlRequestInterceptor(&interceptor);
    // The home page first, so that its load cannot replace the search. The window's
    // control tells of it once the window asks for it, at once when it is already in.
    QSignalSpy loaded(controls::page(w), &BrowserControl::loadFinished);
    p.start();
    QVERIFY(!loaded.isEmpty() || loaded.wait(20000));

    controls::searchBox(w)->setText(typed);
    controls::searchButton(w)->click();

    QTRY_VERIFY_WITH_TIMEOUT(!interceptor.mainFrame.isEmpty(), 20000);
    QCOMPARE(interceptor.mainFrame, QList<QByteArray>{expected});
    QVERIFY(interceptor.other.isEmpty());

    profile->setUrlRequestInterceptor(nullptr);
}

TURNBUCKLE_TEST_MAIN(TestEngineSearch)
#include "tst_engine_search.moc"
