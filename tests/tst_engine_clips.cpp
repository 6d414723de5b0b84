// Clips of a match play in the real engine: H.264 with AAC in MP4, VP9 with Opus in
// WebM, and the H.264 clip again through Media Source Extensions. ffmpeg makes them
// at test time and a server on this machine serves them; each waits for a click,
// plays to its end with picture and sound decoded, and the one shown in full screen
// hands the screen back on Esc.
#include "browser/engine/webenginebrowser.h"
#include "browser/window/frmbrowser.h"
#include "support/localserver.h"
#include "support/pageinput.h"
#include "support/testmain.h"
#include "support/testprogram.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebEngineView>

namespace {
struct Clip
{
    const char *name;
    const char *file;
    const char *contentType;
    // ffmpeg's options for the codecs and the container.
    const char *encoding;
    // Empty: the clip is the video's address. Else the type a MediaSource buffer is
    // made for, and the page appends the clip to it.
    const char *sourceBufferType;
    bool fullScreen;
};

constexpr Clip kClips[] = {
    {"H.264 + AAC in MP4", "clip.mp4", "video/mp4",
     "-c:v libx264 -profile:v baseline -pix_fmt yuv420p -c:a aac -movflags +faststart", "", false},
    {"VP9 + Opus in WebM", "clip.webm", "video/webm",
     "-c:v libvpx-vp9 -deadline realtime -cpu-used 8 -pix_fmt yuv420p -c:a libopus", "", true},
    {"H.264 + AAC through Media Source Extensions", "fragmented.mp4", "video/mp4",
     "-c:v libx264 -profile:v baseline -level 3.0 -pix_fmt yuv420p -c:a aac "
     "-movflags frag_keyframe+empty_moov+default_base_moof",
     "video/mp4; codecs=\"avc1.42E01E, mp4a.40.2\"", false},
};

// One second of a test picture and a tone.
constexpr char kSource[] = "-f lavfi -i testsrc=size=160x120:rate=25:duration=1 "
                           "-f lavfi -i sine=frequency=440:duration=1 -shortest";

// The page of one clip: a Play button, the video, and what the video reported.
constexpr char kPage[] = R"(<!DOCTYPE html><html><head><title>Clip</title></head><body>
<button id="play" style="font-size: 40px">Play</button>
<video id="clip" width="320" height="240"></video>
<script>
const clip = document.getElementById('clip');
const seen = window.seen = {times: [], ended: false, error: null};
clip.addEventListener('timeupdate', () => seen.times.push(clip.currentTime));
clip.addEventListener('ended', () => { seen.ended = true; });
clip.addEventListener('error', () => { seen.error = 'media error ' + clip.error.code + ': ' + clip.error.message; });
const file = '%1', bufferType = '%2', fullScreen = %3;
if (!bufferType) {
  clip.src = file;
} else if (!MediaSource.isTypeSupported(bufferType)) {
  seen.error = 'Media Source Extensions refuse ' + bufferType;
} else {
  const source = new MediaSource();
  clip.src = URL.createObjectURL(source);
  source.addEventListener('sourceopen', async () => {
    const buffer = source.addSourceBuffer(bufferType);
    buffer.addEventListener('updateend', () => source.endOfStream(), {once: true});
    buffer.appendBuffer(await (await fetch(file)).arrayBuffer());
  }, {once: true});
}
document.getElementById('play').addEventListener('click', () => {
  if (fullScreen)
    clip.requestFullscreen();
  clip.play().catch(e => { seen.error = 'play: ' + e.message; });
});
</script></body></html>)";
} // namespace

class TestEngineClips : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void clipPlaysToItsEndOnAClick_data();
    void clipPlaysToItsEndOnAClick();

private:
    QVariant js(const QString &script) { return pageinput::js(m_program->engine()->view(), script); }

    QTemporaryDir m_clips;
    LocalServer m_server;
    std::unique_ptr<TestProgram> m_program;
};

void TestEngineClips::initTestCase()
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        QSKIP("no ffmpeg to make the clips with: install it (Debian: ffmpeg; scripts/setup does)");
    for (const Clip &clip : kClips) {
        const QString output = m_clips.filePath(QLatin1String(clip.file));
        QProcess make;
        make.setProcessChannelMode(QProcess::MergedChannels);
        make.start(ffmpeg, QStringList{"-v", "error", "-y"} + QString::fromLatin1(kSource).split(' ')
                               + QString::fromLatin1(clip.encoding).split(' ') + QStringList{output});
        QVERIFY2(make.waitForFinished(60000) && make.exitCode() == 0, make.readAll().constData());
        QFile made(output);
        QVERIFY(made.open(QIODevice::ReadOnly));
        LocalServer::Reply reply;
        reply.contentType = clip.contentType;
        reply.body = made.readAll();
        m_server.route(QByteArray("/") + clip.file, reply);
        const QString page = QString::fromLatin1(kPage).arg(QLatin1String(clip.file), QLatin1String(clip.sourceBufferType),
                                                            QLatin1String(clip.fullScreen ? "true" : "false"));
        m_server.route(QByteArray("/") + clip.file + ".html", LocalServer::Reply{200, "text/html; charset=utf-8",
                                                                                 page.toUtf8(), {}, 0, {}});
    }
}

void TestEngineClips::init()
{
    m_program = std::make_unique<TestProgram>(TestProgram::WithEngine);
    QVERIFY(m_program->startAndWaitForHome());
}

void TestEngineClips::cleanup()
{
    m_program.reset();
}

void TestEngineClips::clipPlaysToItsEndOnAClick_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(std::size(kClips)); ++i)
        QTest::newRow(kClips[i].name) << i;
}

void TestEngineClips::clipPlaysToItsEndOnAClick()
{
    QFETCH(int, index);
    const Clip &clip = kClips[index];
    frmBrowser &window = m_program->window();
    QVERIFY(m_program->load(m_server.url(QStringLiteral("/%1.html").arg(QLatin1String(clip.file)))));
    QTRY_VERIFY(js(QStringLiteral("clip.readyState >= HTMLMediaElement.HAVE_METADATA || seen.error !== null")).toBool());
    QCOMPARE(js(QStringLiteral("String(seen.error)")).toString(), QStringLiteral("null"));
    // Nothing plays by itself.
    QVERIFY(js(QStringLiteral("clip.paused && clip.currentTime === 0")).toBool());

    pageinput::click(m_program->engine()->view(), QStringLiteral("#play"));
    if (clip.fullScreen)
        QTRY_VERIFY_WITH_TIMEOUT(window.isFullScreen(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(js(QStringLiteral("seen.ended || seen.error !== null")).toBool(), 30000);
    QCOMPARE(js(QStringLiteral("String(seen.error)")).toString(), QStringLiteral("null"));
    // Its time ran from the start to the end, with picture and sound decoded.
    QVERIFY2(js(QStringLiteral("seen.times.some(t => t > 0 && t < clip.duration - 0.2)")).toBool(),
             qPrintable(js(QStringLiteral("JSON.stringify(seen.times)")).toString()));
    QVERIFY(js(QStringLiteral("Math.abs(clip.currentTime - clip.duration) < 0.1")).toBool());
    QVERIFY(js(QStringLiteral("clip.webkitVideoDecodedByteCount > 0 && clip.webkitAudioDecodedByteCount > 0"))
                .toBool());

    if (clip.fullScreen) {
        QVERIFY(window.isFullScreen());
        QTest::keyClick(&window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!window.isFullScreen(), 20000);
        QTRY_VERIFY(js(QStringLiteral("document.fullscreenElement === null")).toBool());
    }
}

TURNBUCKLE_TEST_MAIN(TestEngineClips)
#include "tst_engine_clips.moc"
