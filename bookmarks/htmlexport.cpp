#include "bookmarks/htmlexport.h"

#include <QSaveFile>

namespace bookmarks::htmlexport {

namespace {

constexpr char kHead[] = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                         "<!-- This is an automatically generated file.\n"
                         "     It will be read and overwritten.\n"
                         "     DO NOT EDIT! -->\n"
                         "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"
                         "<TITLE>Bookmarks</TITLE>\n"
                         "<H1>Bookmarks</H1>\n"
                         "<DL><p>\n";
// Past this depth lines are not indented further: the file stays linear in size.
constexpr int kMostIndent = 32;

QByteArray escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

QByteArray indent(qsizetype depth)
{
    return QByteArray(4 * std::min<qsizetype>(depth, kMostIndent), ' ');
}

QByteArray seconds(const QDateTime &time)
{
    return QByteArray::number(time.isValid() ? time.toSecsSinceEpoch() : 0);
}

} // namespace

QByteArray document(const QList<Bookmark> &items)
{
    QByteArray out(kHead);
    QStringList open{QLatin1String(kRootId)}; // the folders whose <DL> is open
    for (const Bookmark &item : items) {
        while (open.size() > 1 && open.last() != item.folder) {
            open.removeLast();
            out += indent(open.size()) + "</DL><p>\n";
        }
        out += indent(open.size());
        if (item.isFolder) {
            out += "<DT><H3 ADD_DATE=\"" + seconds(item.added) + "\">" + escaped(item.title) + "</H3>\n";
            out += indent(open.size()) + "<DL><p>\n";
            open.append(item.id);
            continue;
        }
        out += "<DT><A HREF=\"" + escaped(item.url) + "\" ADD_DATE=\"" + seconds(item.added) + "\"";
        if (!item.keyword.isEmpty())
            out += " SHORTCUTURL=\"" + escaped(item.keyword) + "\"";
        out += ">" + escaped(item.title) + "</A>\n";
    }
    while (!open.isEmpty()) {
        open.removeLast();
        out += indent(open.size()) + "</DL><p>\n";
    }
    return out;
}

QString write(const QList<Bookmark> &items, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    file.write(document(items));
    return file.commit() ? QString() : file.errorString();
}

} // namespace bookmarks::htmlexport
