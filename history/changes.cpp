/*
 * Applies each change as SQL on the writer's connection and keeps visits, its word index
 * visit_words and the list in words in step. The variant picks the overload; the page overloads
 * read the old row first, because its texts and rank key are what take its index entry out. A
 * false return can leave a change half applied, so the caller must roll back. The remembered words
 * and the next id mirror uncommitted state, so rolledBack() has to follow that rollback.
 */
#include "history/changes.h"

#include "history/frecency.h"
#include "history/sqlrows.h"
#include "history/wordindex.h"
#include "storage/sqlbind.h"
#include "storage/wordmatch.h"

#include <QSqlDatabase>

namespace history {

using storage::run;
namespace wordmatch = storage::wordmatch;

namespace {
// Enough for the words of a long history; past it the list in the file answers.
constexpr qsizetype kMostWordsRemembered = 200000;
} // namespace

// Whatever is not named here counts as a download change to HistoryStore, so a new kind of page
// change has to be added.
bool changesVisits(const Change &change)
{
    return std::holds_alternative<RecordVisit>(change) || std::holds_alternative<SetTitle>(change)
           || std::holds_alternative<RemoveVisit>(change) || std::holds_alternative<ClearVisits>(change);
}

ChangeApplier::ChangeApplier(QSqlDatabase &db)
    : m_db(db), m_findVisit(db), m_insertVisit(db), m_updateVisit(db), m_insertWords(db), m_deleteWords(db),
      m_learnWord(db), m_wordUsed(db), m_forgetWord(db)
{
    m_findVisit.setForwardOnly(true);
    m_wordUsed.setForwardOnly(true);
    m_findVisit.prepare(QStringLiteral("SELECT id, title, frecency, rank_key FROM visits WHERE url = ?"));
    m_insertVisit.prepare(QStringLiteral("INSERT INTO visits(id, url, title, last_visit, visit_count, frecency, rank_key)"
                                         " VALUES(?, ?, ?, ?, 1, ?, ?)"));
    // A visit that arrives late does not move the page back: with 5000 stored and 3000 bound,
    // last_visit stays 5000 while the count still grows by one.
    m_updateVisit.prepare(QStringLiteral("UPDATE visits SET title = ?, last_visit = max(last_visit, ?),"
                                         " visit_count = visit_count + 1, frecency = ?, rank_key = ? WHERE id = ?"));
    // The word index keeps no copy of the texts: taking a page out of it needs the
    // very texts it was put in with.
    m_insertWords.prepare(QStringLiteral("INSERT INTO visit_words(rowid, title, url) VALUES(?, ?, ?)"));
    m_deleteWords.prepare(QStringLiteral("INSERT INTO visit_words(visit_words, rowid, title, url)"
                                         " VALUES('delete', ?, ?, ?)"));
    m_learnWord.prepare(QStringLiteral("INSERT OR IGNORE INTO words(word) VALUES(?)"));
    m_wordUsed.prepare(QStringLiteral("SELECT 1 FROM visit_words WHERE visit_words MATCH ? LIMIT 1"));
    m_forgetWord.prepare(QStringLiteral("DELETE FROM words WHERE word = ?"));
}

// A word remembered from the undone transaction would make learnWords skip an insert the file now
// lacks. Zero makes nextId read the highest id again.
void ChangeApplier::rolledBack()
{
    m_listed.clear();
    m_nextId = 0;
}

bool ChangeApplier::learnWords(const QString &text)
{
    for (const QString &word : wordmatch::words(text)) {
        if (!wordindex::isListed(word) || m_listed.contains(word))
            continue;
        if (!run(m_learnWord, {word}))
            return false;
        // Forgetting the whole set costs only repeated inserts, which OR IGNORE turns into
        // nothing.
        if (m_listed.size() >= kMostWordsRemembered)
            m_listed.clear();
        m_listed.insert(word);
    }
    return true;
}

// Call this after the index has changed: an entry still holding the old text would count as a use
// and keep its words listed.
bool ChangeApplier::forgetWords(const QString &text)
{
    for (const QString &word : wordmatch::words(text)) {
        // A lookup that fails counts as still in use: the word stays and the change goes on.
        if (!wordindex::isListed(word) || !run(m_wordUsed, {wordmatch::quoted(word)}))
            continue;
        const bool used = m_wordUsed.next();
        m_wordUsed.finish();
        if (used)
            continue;
        if (!run(m_forgetWord, {word}))
            return false;
        // Otherwise a later page with this word would not put it back in the table.
        m_listed.remove(word);
    }
    return true;
}

bool ChangeApplier::apply(const Change &change)
{
    // Each alternative needs its own overload: one without would convert back to Change and call
    // this function forever.
    return std::visit([this](const auto &c) { return apply(c); }, change);
}

// The result tells whether the lookup ran; an unknown address is a success with exists left false.
bool ChangeApplier::findVisit(const QString &url, Found *found)
{
    if (!run(m_findVisit, {url}))
        return false;
    found->exists = m_findVisit.next();
    if (found->exists) {
        found->id = m_findVisit.value(0).toLongLong();
        found->title = m_findVisit.value(1).toString();
        found->score = m_findVisit.value(2).toDouble();
        found->rankKey = m_findVisit.value(3).toLongLong();
    }
    m_findVisit.finish();
    return true;
}

// The id is needed before the insert because the rank key contains it. The table is read once,
// then counted on from: a highest id of 41 gives 42, then 43.
bool ChangeApplier::nextId(qint64 *id)
{
    if (m_nextId == 0) {
        QSqlQuery last(m_db);
        if (!last.exec(QStringLiteral("SELECT coalesce(max(id), 0) + 1 FROM visits")) || !last.next())
            return false;
        m_nextId = last.value(0).toLongLong();
    }
    *id = m_nextId++;
    return true;
}

bool ChangeApplier::apply(const RecordVisit &c)
{
    Found old;
    if (!findVisit(c.url, &old))
        return false;
    if (old.exists) {
        const QString title = c.title.isEmpty() ? old.title : c.title;
        // Scores are logarithms, so a second visit at the same moment as the first adds ln 2,
        // about 0.69, rather than doubling the score.
        const double score = frecency::afterVisit(old.score, c.when);
        const qint64 key = frecency::rankKey(score, old.id);
        const bool retitled = title != old.title;
        // The score changes with every visit and the key with it, so the index entry moves even
        // when the title stays. It must leave under the old key and old title before it enters
        // under the new ones. New words are learned first; words both titles share survive
        // forgetWords because the new entry already holds them. The address is the same, so its
        // words need nothing.
        return run(m_deleteWords, {old.rankKey, old.title, c.url})
               && run(m_updateVisit, {title, c.when, score, key, old.id}) && run(m_insertWords, {key, title, c.url})
               && (!retitled || (learnWords(title) && forgetWords(old.title)));
    }
    qint64 id = 0;
    if (!nextId(&id))
        return false;
    const double score = frecency::afterVisit(frecency::none(), c.when);
    // For example, score 2.0 and id 7 give step 2 * 65536 = 131072 and key 131072 * 2^32 + 7.
    const qint64 key = frecency::rankKey(score, id);
    return run(m_insertVisit, {id, c.url, c.title, c.when, score, key}) && run(m_insertWords, {key, c.title, c.url})
           && learnWords(c.title) && learnWords(c.url);
}

bool ChangeApplier::apply(const SetTitle &c)
{
    Found old;
    if (!findVisit(c.url, &old))
        return false;
    // Nothing to do is a success, since false would fail the caller's transaction.
    if (!old.exists || c.title.isEmpty() || c.title == old.title)
        return true;
    QSqlQuery update(m_db);
    update.prepare(QStringLiteral("UPDATE visits SET title = ? WHERE id = ?"));
    // A title is no visit, so the entry goes back under the same rank key.
    return run(m_deleteWords, {old.rankKey, old.title, c.url}) && run(update, {c.title, old.id})
           && run(m_insertWords, {old.rankKey, c.title, c.url}) && learnWords(c.title) && forgetWords(old.title);
}

bool ChangeApplier::apply(const RemoveVisit &c)
{
    QSqlQuery find(m_db);
    find.prepare(QStringLiteral("SELECT url, title, rank_key FROM visits WHERE id = ?"));
    if (!run(find, {c.id}))
        return false;
    if (!find.next())
        return true;
    const QString url = find.value(0).toString();
    const QString title = find.value(1).toString();
    const qint64 key = find.value(2).toLongLong();
    find.finish();
    QSqlQuery remove(m_db);
    remove.prepare(QStringLiteral("DELETE FROM visits WHERE id = ?"));
    // The index entry goes first, so that forgetWords no longer finds this page using its own
    // words.
    return run(m_deleteWords, {key, title, url}) && run(remove, {c.id}) && forgetWords(title) && forgetWords(url);
}

// The index has no stored texts to delete row by row, so FTS5's own command empties it. m_nextId
// is kept, and ids go on from where they were.
bool ChangeApplier::apply(const ClearVisits &)
{
    QSqlQuery query(m_db);
    m_listed.clear();
    return query.exec(QStringLiteral("DELETE FROM visits"))
           && query.exec(QStringLiteral("INSERT INTO visit_words(visit_words) VALUES('delete-all')"))
           && query.exec(QStringLiteral("DELETE FROM words"));
}

bool ChangeApplier::apply(const AddDownload &c)
{
    // The id comes last in the column list to match the UPDATE below, where it is in the WHERE
    // clause; runDownload binds both in one order. An id already present has its row replaced.
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO downloads(url, file_name, folder, started, received, total,"
                                 " state, reason, id) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    return runDownload(query, c.record);
}

bool ChangeApplier::apply(const UpdateDownload &c)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("UPDATE downloads SET url = ?, file_name = ?, folder = ?, started = ?, received = ?,"
                                 " total = ?, state = ?, reason = ? WHERE id = ?"));
    return runDownload(query, c.record);
}

bool ChangeApplier::apply(const RemoveDownload &c)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM downloads WHERE id = ?"));
    return run(query, {c.id});
}

bool ChangeApplier::runDownload(QSqlQuery &query, const DownloadRecord &r)
{
    return run(query, {r.url, r.fileName, r.folder, storage::msecs(r.started), r.receivedBytes, r.totalBytes,
                       sqlrows::stateName(r.state), r.reason, r.id});
}

} // namespace history
