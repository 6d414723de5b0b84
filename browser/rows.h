// The one look-up over the program's tables: the row whose field holds a value.
#pragma once

#include <QString>
#include <iterator>

namespace rows {

inline bool same(const char *field, const QString &value)
{
    return field && value == QLatin1String(field);
}

template <class T>
bool same(const T &field, const T &value)
{
    return field == value;
}

// The first row of `table` whose `field` equals `value`, or none.
template <class Table, class Row, class Field, class Value>
const Row *find(const Table &table, Field Row::*field, const Value &value)
{
    for (const Row &row : table) {
        if (same(row.*field, value))
            return &row;
    }
    return nullptr;
}

} // namespace rows
