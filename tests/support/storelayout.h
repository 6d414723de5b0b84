// The store's layout as tests see it: every key the program keeps, sequences of
// writes to them, and the whole store read back from a fresh parse of its file.
#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace storelayout {

using Key = QPair<QString, QString>; // section, key
// The keys present and their values.
using State = QMap<Key, QString>;

struct Write
{
    Key key;
    QString value;
};

// Every key of the layout: Home/Engine, the ten slots, the home page, the four
// colours, MRURL/0 and cbocount/count.
QList<Key> keys();

// `count` writes, the same for the same seed, to the keys whose position in
// keys() is `part` modulo `parts` (so writers with different parts never share
// a key). Values are engine keys, colour texts, addresses and awkward texts.
QList<Write> sequence(quint32 seed, int count, int part = 0, int parts = 1);

// The store after `writes` applied in order to `state`.
State apply(State state, const QList<Write> &writes);

// Every key of the layout as a fresh parse of `file` sees it: the file is copied
// under a name no store of this process has opened, so no cached copy answers.
// `parsed` is false when the store reports a format or access error.
State read(const QString &file, bool *parsed = nullptr);

} // namespace storelayout
