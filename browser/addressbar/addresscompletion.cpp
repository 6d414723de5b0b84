// Completion in the address bar: asked at each keystroke, shown when the newest answer comes.
#include "browser/addressbar/addresscompletion.h"

#include "history/historystore.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include <algorithm>

namespace {
constexpr int kAddressRole = Qt::UserRole;
} // namespace

AddressCompletion::AddressCompletion(history::HistoryStore *store, QComboBox *addressBar, QWidget *area)
    : QObject(addressBar), m_store(store), m_addressBar(addressBar), m_list(new QTreeWidget(area))
{
    m_list->setObjectName(QStringLiteral("addressCompletion"));
    m_list->setAccessibleName(QStringLiteral("Visited pages"));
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
    if (m_store)
        connect(m_store, &history::HistoryStore::completed, this, &AddressCompletion::answered);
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
    if (!m_store || text.trimmed().isEmpty()) {
        close();
        return;
    }
    m_ticket = m_store->complete(text, kRows);
    m_asking = true;
}

void AddressCompletion::answered(quint64 ticket, const QList<history::Visit> &visits)
{
    // An answer to an older keystroke, or to one the user has sent or closed since.
    if (!m_asking || ticket != m_ticket)
        return;
    m_list->clear();
    if (visits.isEmpty()) {
        m_list->hide();
        return;
    }
    for (const history::Visit &visit : visits.mid(0, kRows)) {
        auto *item = new QTreeWidgetItem(m_list, {visit.title.isEmpty() ? visit.url : visit.title, visit.url});
        item->setData(0, kAddressRole, visit.url);
        item->setToolTip(0, visit.title);
        item->setToolTip(1, visit.url);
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
    m_asking = false;
    m_list->hide();
    m_list->clear();
}
