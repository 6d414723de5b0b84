// The colours of the address bar and the search box: the File menu's "Change color
// scheme" entries, the colour picker (one current colour for every target) and the
// stored colours, shown in every window. The two fields paint themselves: this part
// is handed how.
#pragma once

#include "browser/choicefollower.h"

#include <QColor>
#include <QObject>
#include <QPalette>
#include <functional>

class Dialogs;
class QMenu;
class QWidget;
namespace colorscheme {
struct Target;
}

class ColorChoices : public QObject
{
    Q_OBJECT
public:
    using Paint = std::function<void(QPalette::ColorRole role, const QColor &color)>;

    ColorChoices(QWidget *window, SettingsStore &store, Dialogs &dialogs);

    void paintAddressBarWith(Paint paint) { m_paintAddressBar = std::move(paint); }
    void paintSearchBoxWith(Paint paint) { m_paintSearchBox = std::move(paint); }

    // "Change color scheme", for the File menu.
    QMenu *menu(QWidget *parent);
    // At load, and whenever another window chooses: the stored colours.
    void restoreColors();
    void choose(const colorscheme::Target &target);

private:
    const Paint &painter(const colorscheme::Target &target) const;

    QWidget *m_window;
    ChoiceFollower m_choices;
    Dialogs &m_dialogs;
    Paint m_paintAddressBar;
    Paint m_paintSearchBox;
    // The picker opens on the colour chosen last, for whichever target.
    QColor m_current = Qt::black;
};
