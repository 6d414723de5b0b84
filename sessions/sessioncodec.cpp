/*
 * Turns a SessionState into bytes and back. encode lays the state out as a payload, with magic and
 * format in front and a digest behind; decode checks these first and parses the payload only once
 * the digest matches. The read and write helpers mirror each other field by field, so a change on
 * one side needs the same change on the other, and a new kFormat. Reading gives a whole state or
 * none, and the verdict tells which kind of failure it was.
 */
#include "sessions/sessioncodec.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

namespace sessions::sessioncodec {
namespace {

// "TBss": a Turnbuckle session. A later format gets a new number, which this
// program reads as another program's file and sets aside rather than overwrite.
constexpr quint32 kMagic = 0x54427373;
constexpr quint32 kFormat = 1;
// Fixed, so that every Qt the program builds on reads what another wrote.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;
constexpr QCryptographicHash::Algorithm kDigest = QCryptographicHash::Sha256;
// More than any real session holds; a count beyond it is no session of ours.
constexpr qint32 kMaxCount = 100000;

void write(QDataStream &out, const SavedWindow &window)
{
    // size() is wider than 32 bits on 64-bit systems; the cast fixes the width that readCount
    // takes back.
    out << window.geometry << window.maximized << qint32(window.currentPage) << qint32(window.pages.size());
    for (const SavedPage &page : window.pages)
        out << page.address << page.title << page.engineHistory << page.zoomFactor;
}

void write(QDataStream &out, const QList<SavedWindow> &windows)
{
    out << qint32(windows.size());
    for (const SavedWindow &window : windows)
        write(out, window);
}

bool readCount(QDataStream &in, qint32 *count)
{
    in >> *count;
    // Checked before a loop relies on it: -1 and 100001 are refused, 0 gives an empty list.
    return in.status() == QDataStream::Ok && *count >= 0 && *count <= kMaxCount;
}

bool read(QDataStream &in, SavedWindow *window)
{
    qint32 current = 0, pages = 0;
    in >> window->geometry >> window->maximized >> current;
    if (!readCount(in, &pages))
        return false;
    window->currentPage = current;
    // The count may promise more than the bytes hold: with 50000 announced and two pages present,
    // the third read sets ReadPastEnd and the loop ends.
    for (qint32 i = 0; i < pages && in.status() == QDataStream::Ok; ++i) {
        SavedPage page;
        in >> page.address >> page.title >> page.engineHistory >> page.zoomFactor;
        window->pages.append(page);
    }
    return in.status() == QDataStream::Ok;
}

bool read(QDataStream &in, QList<SavedWindow> *windows)
{
    qint32 count = 0;
    if (!readCount(in, &count))
        return false;
    for (qint32 i = 0; i < count; ++i) {
        SavedWindow window;
        if (!read(in, &window))
            return false;
        windows->append(window);
    }
    return true;
}

QByteArray payloadOf(const SessionState &state)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << state.savedAt << state.run.startedAt << state.run.endedCleanly << state.run.outlivedFirstMinute
        << qint32(state.run.quickUncleanEndsBefore) << qint32(state.frontWindow);
    write(out, state.windows);
    out << qint32(state.closed.size());
    for (const ClosedWindow &closed : state.closed) {
        out << closed.id << closed.closedAt;
        write(out, closed.window);
    }
    write(out, state.offered);
    return bytes;
}

std::optional<SessionState> stateOf(const QByteArray &payload)
{
    QDataStream in(payload);
    in.setVersion(kStreamVersion);
    SessionState state;
    qint32 uncleanEnds = 0, front = 0, closed = 0;
    in >> state.savedAt >> state.run.startedAt >> state.run.endedCleanly >> state.run.outlivedFirstMinute >> uncleanEnds >> front;
    state.run.quickUncleanEndsBefore = uncleanEnds;
    state.frontWindow = front;
    if (!read(in, &state.windows) || !readCount(in, &closed))
        return std::nullopt;
    for (qint32 i = 0; i < closed; ++i) {
        ClosedWindow window;
        in >> window.id >> window.closedAt;
        // Also catches a failed read of the id or the time, as the stream keeps its first error
        // status.
        if (!read(in, &window.window))
            return std::nullopt;
        state.closed.append(window);
    }
    // Bytes left over mean the payload does not have the layout read here, so the whole state is
    // dropped.
    if (!read(in, &state.offered) || !in.atEnd())
        return std::nullopt;
    return state;
}

} // namespace

QByteArray encode(const SessionState &state)
{
    const QByteArray payload = payloadOf(state);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    // A QByteArray is streamed with its length in front, which tells decode where the payload ends
    // and the digest begins.
    out << kMagic << kFormat << payload << QCryptographicHash::hash(payload, kDigest);
    return bytes;
}

std::optional<SessionState> decode(const QByteArray &bytes, Verdict *verdict)
{
    QDataStream in(bytes);
    in.setVersion(kStreamVersion);
    quint32 magic = 0, format = 0;
    in >> magic >> format;
    // A six-byte file ends inside the format number and is Damaged; our magic followed by format 2
    // is Foreign.
    if (in.status() != QDataStream::Ok || magic != kMagic || format != kFormat) {
        // Too short to say whose it is: what our own writer never leaves.
        *verdict = in.status() == QDataStream::Ok ? Verdict::Foreign : Verdict::Damaged;
        return std::nullopt;
    }
    // From here on the verdict stays Damaged unless stateOf succeeds, so the early return need not
    // set it.
    QByteArray payload, digest;
    in >> payload >> digest;
    *verdict = Verdict::Damaged;
    if (in.status() != QDataStream::Ok || !in.atEnd() || digest != QCryptographicHash::hash(payload, kDigest))
        return std::nullopt;
    std::optional<SessionState> state = stateOf(payload);
    if (state)
        *verdict = Verdict::Ours;
    return state;
}

} // namespace sessions::sessioncodec
