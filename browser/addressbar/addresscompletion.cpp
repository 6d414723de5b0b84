// Completion in the address bar: asked at each keystroke, shown when the newest answer comes.
#include "browser/addressbar/addresscompletion.h"

#include "browser/addressbar/completionsources.h"
#include "browser/artwork.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>

namespace {
constexpr int kAddressRole = Qt::UserRole;
} // namespace

AddressCompletion::AddressCompletion(history::HistoryStore *store, bookmarks::BookmarkStore *bookmarks,
                                     QComboBox *addressBar, QWidget *area)
    : QObject(addressBar), m_sources(new CompletionSources(store, bookmarks, this)), m_addressBar(addressBar),
      m_list(new QTreeWidget(area))
{
    m_list->setObjectName(QStringLiteral("addressCompletion"));
    m_list->setAccessibleName(QStringLiteral("Bookmarks and visited pages"));
    m_list->setColumnCount(2);
    m_list->setHeaderHidden(true);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The typing stays in the address bar; the list is chosen from by keys sent there.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->hide();
    connect(m_addressBar->lineEdit(), &QLineEdit::textEdited, this, &AddressCompletion::typed);
    connect(m_sources, &CompletionSources::answered, this, &AddressCompletion::answered);
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        choose(m_list->indexOfTopLevelItem(item));
        emit chosen();
    });
}

bool AddressCompletion::isOpen() const
{
    return m_list->isVisible();
}

void AddressCompletion::typed(const QString &text)
{
    m_typed = text;
    if (m_sources->offersNothing() || text.trimmed().isEmpty()) {
        close();
        return;
    }
    m_sources->ask(text, kRows);
}

void AddressCompletion::answered(const QList<CompletionRow> &rows)
{
    m_list->clear();
    if (rows.isEmpty()) {
        m_list->hide();
        return;
    }
    for (const CompletionRow &row : rows) {
        auto *item = new QTreeWidgetItem(m_list, {row.title.isEmpty() ? row.url : row.title, row.url});
        item->setData(0, kAddressRole, row.url);
        item->setToolTip(0, row.title);
        item->setToolTip(1, row.url);
        if (row.bookmarked)
            item->setIcon(0, artwork::drawnIcon(QStringLiteral(":/art/marks/bookmarked.svg")));
    }
    place();
    m_list->show();
    m_list->raise();
}

void AddressCompletion::place()
{
    // Under the address bar and as wide, as a list that belongs to it.
    QWidget *area = m_list->parentWidget();
    const QPoint under = m_addressBar->mapTo(area, QPoint(0, m_addressBar->height()));
    const int width = m_addressBar->width();
    const int rows = m_list->topLevelItemCount();
    const int height = rows * m_list->sizeHintForRow(0) + 2 * m_list->frameWidth();
    m_list->setGeometry(under.x(), under.y(), width, height);
    m_list->header()->resizeSection(0, width * 2 / 5);
}

bool AddressCompletion::takesShortcut(const QKeyEvent *key)
{
    const bool open = isOpen();
    if (key->key() == Qt::Key_Escape && !open)
        close();
    return open && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_Escape);
}

bool AddressCompletion::keyPress(const QKeyEvent *key)
{
    if (!isOpen())
        return false;
    const int rows = m_list->topLevelItemCount();
    const int current = m_list->currentItem() ? m_list->indexOfTopLevelItem(m_list->currentItem()) : -1;
    switch (key->key()) {
    case Qt::Key_Down:
        moveTo(std::min(current + 1, rows - 1));
        return true;
    case Qt::Key_Up:
        // Up from the first row leaves the list: Enter sends the typed text again.
        moveTo(current - 1);
        return true;
    case Qt::Key_Escape:
        moveTo(-1);
        close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        choose(current);
        return false;
    default:
        return false;
    }
}

void AddressCompletion::moveTo(int row)
{
    QTreeWidgetItem *item = m_list->topLevelItem(row);
    m_list->setCurrentItem(item);
    // Set, not typed: the list stays on the question the typed text asked.
    m_addressBar->setEditText(item ? item->data(0, kAddressRole).toString() : m_typed);
}

void AddressCompletion::choose(int row)
{
    if (const QTreeWidgetItem *item = m_list->topLevelItem(row))
        m_addressBar->setEditText(item->data(0, kAddressRole).toString());
    close();
}

void AddressCompletion::close()
{
    // A late answer to the typing must not open the list again.
    m_sources->drop();
    m_list->hide();
    m_list->clear();
}
