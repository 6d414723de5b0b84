// The view of a browser control's page. While it holds a restored page that has not
// loaded yet, showing the view leaves the engine's page unshown: the engine sets up
// a page the moment it is shown, and with it a renderer for an empty document, so
// twenty restored windows would start twenty renderers before their turn came.
#pragma once

#include <QWebEngineView>

class PageView : public QWebEngineView
{
    Q_OBJECT
public:
    using QWebEngineView::QWebEngineView;

    // On: the page stays unshown, whatever the view does. Off: the page is shown
    // exactly when the view is.
    void keepPageUnshown(bool keep);

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_keepUnshown = false;
};
