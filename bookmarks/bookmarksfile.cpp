#include "bookmarks/bookmarksfile.h"

#include "storage/wordmatch.h"

namespace bookmarks {

namespace {

// One table holds folders and bookmarks: the public id is the store's own (given
// before the write lands), n the row's number, in the order the items came, which
// the word index uses as its own. A removed item keeps its row, marked with the
// time of its removal, until the undo is surely over; the word index holds the
// live bookmarks alone, and triggers keep it so (it keeps no copy of the texts, so
// taking a row out of it needs the very texts it went in with, in that order). Its
// prefix indexes answer the one to three letters the address bar asks with at each
// keystroke: without them such a prefix gathers every word it starts, and among
// the words of real titles and addresses (every "www", "com", "the") that took the
// address bar three times as long as the history's 100,000 pages; an import lands a
// quarter later with them, well within its second.
const char *const kSchema[] = {
    "CREATE TABLE bookmarks(n INTEGER PRIMARY KEY, id TEXT NOT NULL UNIQUE, folder TEXT NOT NULL,"
    " is_folder INTEGER NOT NULL, position INTEGER NOT NULL, title TEXT NOT NULL DEFAULT '',"
    " url TEXT NOT NULL DEFAULT '', added INTEGER NOT NULL, keyword TEXT NOT NULL DEFAULT '',"
    " removed INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX bookmarks_in_folder ON bookmarks(folder, position)",
    "CREATE INDEX bookmarks_by_url ON bookmarks(url)",
    "CREATE UNIQUE INDEX bookmarks_by_keyword ON bookmarks(keyword) WHERE keyword <> '' AND removed = 0",
    "CREATE VIRTUAL TABLE bookmark_words USING fts5(title, url, content='bookmarks', content_rowid='n',"
    " detail=column, tokenize='" TURNBUCKLE_WORD_TOKENIZER "', prefix='1 2 3')",
    "CREATE TRIGGER bookmark_words_added AFTER INSERT ON bookmarks WHEN new.is_folder = 0 AND new.removed = 0"
    " BEGIN INSERT INTO bookmark_words(rowid, title, url) VALUES(new.n, new.title, new.url); END",
    "CREATE TRIGGER bookmark_words_deleted AFTER DELETE ON bookmarks WHEN old.is_folder = 0 AND old.removed = 0"
    " BEGIN INSERT INTO bookmark_words(bookmark_words, rowid, title, url) VALUES('delete', old.n, old.title, old.url);"
    " END",
    "CREATE TRIGGER bookmark_words_changed AFTER UPDATE OF title, url, removed ON bookmarks BEGIN"
    " INSERT INTO bookmark_words(bookmark_words, rowid, title, url)"
    " SELECT 'delete', old.n, old.title, old.url WHERE old.is_folder = 0 AND old.removed = 0;"
    " INSERT INTO bookmark_words(rowid, title, url)"
    " SELECT new.n, new.title, new.url WHERE new.is_folder = 0 AND new.removed = 0; END",
    "INSERT INTO bookmarks(id, folder, is_folder, position, title, added) VALUES('root', '', 1, 0, 'Bookmarks', 0)",
};
const char *const kTables[] = {"bookmarks", "bookmark_words"};
// What was removed a day ago can no longer be undone by anyone: a page that
// offered the undo is long gone.
const char *const kOnOpen[] = {
    "DELETE FROM bookmarks WHERE removed > 0 AND removed < (CAST(strftime('%s', 'now') AS INTEGER) - 86400) * 1000",
};

} // namespace

// "TBbm" in the file's header.
const storage::FileKind kBookmarksFile = {
    "the bookmarks", "bookmarks are not kept", 0x5442626d, 2,
    storage::statements(kSchema), storage::statements(kTables), storage::statements(kOnOpen), 2048,
};

} // namespace bookmarks
