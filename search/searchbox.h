// The search box: "Search the Internet:", the keyword field and Search, which sends
// the keywords to the service chosen in the Integrated Search Engine menu. The menu
// is built here too: one checkable entry per service, the chosen one stored at once.
#pragma once

#include "browser/choicefollower.h"

#include <QObject>
#include <QPalette>
#include <utility>
#include <vector>

class PageHolder;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;
namespace enginecatalogue {
struct Engine;
}

class SearchBox : public QObject
{
    Q_OBJECT
public:
    SearchBox(QWidget *client, PageHolder &pages, SettingsStore &store);

    // The Integrated Search Engine menu, for the menu bar.
    QMenu *engineMenu(QWidget *parent);
    // At load, and whenever another window chooses: the stored service's check mark,
    // and the user's own home page on Search's tooltip.
    void restoreChoices();

    // Sends the keywords to the chosen service; an empty box sends nothing.
    void search();
    // Sends `words` to the chosen service, as the address bar asks.
    void searchFor(const QString &words);
    void selectEngine(const enginecatalogue::Engine &engine);
    // Ctrl+K, Ctrl+E: the field with its text selected.
    void focus();
    void showSearchAsDefault(bool shown);
    void setColor(QPalette::ColorRole role, const QColor &color);
    QColor color(QPalette::ColorRole role) const;

    QWidget *firstControl() const;
    QWidget *lastControl() const;

signals:
    // The field took the focus or was typed in: Enter now searches.
    void claimsEnter();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void markStoredEngine();
    void showHomeOnButton();

    PageHolder &m_pages;
    ChoiceFollower m_choices;
    QLabel *m_label;
    QLineEdit *m_field;
    QPushButton *m_search;
    std::vector<std::pair<const enginecatalogue::Engine *, QAction *>> m_engineEntries;
};
