// The changes the store's writer applies, each a plain value that crosses from the
// caller's thread to the writer's, and the statements that apply them.
#pragma once

#include "history/records.h"

#include <QSet>
#include <QSqlQuery>
#include <variant>

class QSqlDatabase;

namespace history {

struct RecordVisit
{
    QString url;
    QString title;
    qint64 when = 0; // ms since the epoch
};
struct SetTitle
{
    QString url;
    QString title;
};
struct RemoveVisit
{
    qint64 id = 0;
};
struct ClearVisits
{
};
struct AddDownload
{
    DownloadRecord record;
};
struct UpdateDownload
{
    DownloadRecord record;
};
struct RemoveDownload
{
    QString id;
};
using Change = std::variant<RecordVisit, SetTitle, RemoveVisit, ClearVisits, AddDownload, UpdateDownload, RemoveDownload>;

bool changesVisits(const Change &change);

// Applies changes on one connection, inside the caller's transaction, with its
// statements prepared once.
class ChangeApplier
{
public:
    using Change = history::Change;
    explicit ChangeApplier(QSqlDatabase &db);
    bool apply(const Change &change);
    // After a rollback: what it remembers of the file may not be there.
    void rolledBack();

private:
    bool apply(const RecordVisit &c);
    bool apply(const SetTitle &c);
    bool apply(const RemoveVisit &c);
    bool apply(const ClearVisits &c);
    bool apply(const AddDownload &c);
    bool apply(const UpdateDownload &c);
    bool apply(const RemoveDownload &c);
    struct Found
    {
        bool exists = false;
        qint64 id = 0;
        QString title;
        double score = 0;
        qint64 rankKey = 0;
    };
    bool findVisit(const QString &url, Found *found);
    bool nextId(qint64 *id);
    // The list of words follows the pages: words of a page come in with it, and a
    // word leaves once no page holds it, so nothing of a removed page stays behind.
    bool learnWords(const QString &text);
    bool forgetWords(const QString &text);
    bool runDownload(QSqlQuery &query, const DownloadRecord &record);

    QSqlDatabase &m_db;
    QSqlQuery m_findVisit;
    QSqlQuery m_insertVisit;
    QSqlQuery m_updateVisit;
    QSqlQuery m_insertWords;
    QSqlQuery m_deleteWords;
    QSqlQuery m_learnWord;
    QSqlQuery m_wordUsed;
    QSqlQuery m_forgetWord;
    QSet<QString> m_listed; // words known to be in the list, up to a bound
    qint64 m_nextId = 0; // 0: not read yet
};

} // namespace history
