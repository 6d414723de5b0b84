#include "history/historyfile.h"

#include "storage/wordmatch.h"

namespace history {

namespace {

// The word index has no copy of the texts (visits holds them), no positions and
// no sizes (no phrase is ever asked for, nothing ranked by them); its entries sit
// under each page's rank key, so the best matches come first. Prefix indexes
// answer the first three letters typed; beyond them, the words a typed word can
// grow into come from the list of words, and the index is asked for those words,
// which it reads lazily, best first, where a long prefix would have it gather
// every match before the first answer.
const char *const kSchema[] = {
    "CREATE TABLE visits(id INTEGER PRIMARY KEY, url TEXT NOT NULL UNIQUE, title TEXT NOT NULL DEFAULT '',"
    " last_visit INTEGER NOT NULL, visit_count INTEGER NOT NULL, frecency REAL NOT NULL,"
    " rank_key INTEGER NOT NULL)",
    "CREATE INDEX visits_by_last_visit ON visits(last_visit)",
    "CREATE VIRTUAL TABLE visit_words USING fts5(title, url, content='', detail=none, columnsize=0,"
    " tokenize='" TURNBUCKLE_WORD_TOKENIZER "', prefix='1 2 3')",
    "CREATE TABLE words(word TEXT PRIMARY KEY) WITHOUT ROWID",
    "CREATE TABLE downloads(id TEXT PRIMARY KEY, url TEXT NOT NULL, file_name TEXT NOT NULL,"
    " folder TEXT NOT NULL, started INTEGER NOT NULL, received INTEGER NOT NULL, total INTEGER NOT NULL,"
    " state TEXT NOT NULL, reason TEXT NOT NULL DEFAULT '')",
    "CREATE INDEX downloads_by_started ON downloads(started)",
};
const char *const kTables[] = {"visits", "visit_words", "words", "downloads"};
// Downloads the last run left running ended with it.
const char *const kOnOpen[] = {"UPDATE downloads SET state = 'interrupted' WHERE state = 'running'"};

} // namespace

// "TBhs" in the file's header. The writer's page cache keeps the indexes a visit
// touches in memory.
const storage::FileKind kHistoryFile = {
    "the history", "pages visited are not kept", 0x54426873, 1,
    storage::statements(kSchema), storage::statements(kTables), storage::statements(kOnOpen), 8192,
};

} // namespace history
