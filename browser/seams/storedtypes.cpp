// The values of an INI file as QSettings reads them, without decoding any: its line
// reader (quotes, comments, escaped line ends) and its unescaping of a value into a
// text or a list, followed step by step, so that what is checked here is exactly
// what QSettings would hand to its decoder.
#include "browser/seams/storedtypes.h"

#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <array>

namespace storedtypes {
namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isSpecial(char c)
{
    return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\';
}

int digitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

struct Line
{
    QByteArrayView text;
    qsizetype equals = -1; // within text
};

// The next line from `pos`, as QSettings' readIniLine finds it: an equals sign, a
// line end or a comment inside quotes belongs to the value, and a backslash takes
// the character after it (a line end too) along.
bool nextLine(QByteArrayView data, qsizetype &pos, Line &line)
{
    qsizetype start = pos;
    while (start < data.size() && isSpace(data[start]))
        ++start;
    qsizetype equals = -1;
    bool inQuotes = false;
    qsizetype i = start;
    while (i < data.size()) {
        const char c = data[i++];
        if (!isSpecial(c))
            continue;
        if (c == '=') {
            if (!inQuotes && equals == -1)
                equals = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                break;
            }
        } else if (c == '\\') {
            if (i < data.size()) {
                const char escaped = data[i++];
                if (i < data.size()) {
                    const char after = data[i];
                    if ((escaped == '\n' && after == '\r') || (escaped == '\r' && after == '\n'))
                        ++i;
                }
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else if (i == start + 1) { // ';' starting a line: a comment
            while (i < data.size() && data[i] != '\n' && data[i] != '\r')
                ++i;
            while (i < data.size() && isSpace(data[i]))
                ++i;
            start = i;
        } else if (!inQuotes) { // ';' after text: the line ends before it
            --i;
            break;
        }
    }
    pos = i;
    line = {data.sliced(start, i - start), equals < 0 ? -1 : equals - start};
    return i > start;
}

void chopTrailingSpaces(QString &text, qsizetype limit)
{
    while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
}

const char *unescapedCode(char code)
{
    static constexpr std::array<std::array<char, 2>, 11> kEscapes{{{'a', '\a'}, {'b', '\b'}, {'f', '\f'},
        {'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'v', '\v'}, {'"', '"'}, {'?', '?'}, {'\'', '\''}, {'\\', '\\'}}};
    for (const auto &escape : kEscapes) {
        if (code == escape[0])
            return &escape[1];
    }
    return nullptr;
}

// A value unescaped as QSettings' iniUnescapedStringList does it: one text, or the
// items of a list when an unquoted comma splits it. Trailing blanks are dropped from
// an item that was not quoted, but not when the value ends inside an escape.
QStringList unescaped(QByteArrayView value)
{
    QStringList items;
    QString text;
    bool inQuotes = false;
    bool quoted = false;
    bool endsInEscape = false;
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    qsizetype i = 0;
    // Blanks after this point of the text are the ones an item may lose at its end.
    qsizetype chopLimit = 0;
    const auto skipBlanks = [&] {
        while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
            ++i;
        chopLimit = text.size();
    };
    skipBlanks();
    while (i < value.size()) {
        const char c = value[i];
        if (c == '\\') {
            if (++i >= value.size()) {
                endsInEscape = true;
                break;
            }
            const char code = value[i++];
            if (const char *known = unescapedCode(code)) {
                text += QLatin1Char(*known);
                chopLimit = text.size();
                continue;
            }
            int base = 0;
            char16_t number = 0;
            if (code == 'x') {
                if (i >= value.size()) {
                    endsInEscape = true;
                    break;
                }
                base = digitValue(value[i], 16) >= 0 ? 16 : 0;
            } else if (digitValue(code, 8) >= 0) {
                base = 8;
                number = char16_t(digitValue(code, 8));
            } else if ((code == '\n' || code == '\r') && i < value.size()
                       && (value[i] == '\n' || value[i] == '\r') && value[i] != code) {
                ++i;
            }
            if (base) {
                while (i < value.size() && digitValue(value[i], base) >= 0)
                    number = char16_t(number * base + digitValue(value[i++], base));
                text += QChar(number);
                if (i >= value.size()) {
                    endsInEscape = true;
                    break;
                }
            }
            chopLimit = text.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
        } else if (c == ',' && !inQuotes) {
            if (!quoted)
                chopTrailingSpaces(text, chopLimit);
            items.append(text);
            text.clear();
            quoted = false;
            ++i;
            skipBlanks();
        } else {
            qsizetype end = i + 1;
            while (end < value.size() && value[end] != '\\' && value[end] != '"' && value[end] != ',')
                ++end;
            text += fromUtf8(value.sliced(i, end - i));
            i = end;
        }
    }
    if (!quoted && !endsInEscape)
        chopTrailingSpaces(text, chopLimit);
    items.append(text);
    return items;
}

// What QSettings' stringToVariant turns into something other than a text or bytes.
bool decodesToForeignType(const QString &item)
{
    if (item == QLatin1String("@Invalid()"))
        return true;
    if (!item.startsWith(u'@') || !item.endsWith(u')'))
        return false;
    for (const char *type : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("}) {
        if (item.startsWith(QLatin1String(type)))
            return true;
    }
    return false;
}

} // namespace

bool holdsForeignType(QByteArrayView ini)
{
    if (ini.startsWith("\xef\xbb\xbf"))
        ini = ini.sliced(3);
    qsizetype pos = 0;
    Line line;
    while (nextLine(ini, pos, line)) {
        if (line.text.startsWith('[') || line.equals < 0)
            continue;
        const QStringList items = unescaped(line.text.sliced(line.equals + 1));
        for (const QString &item : items) {
            if (decodesToForeignType(item))
                return true;
        }
    }
    return false;
}

} // namespace storedtypes
