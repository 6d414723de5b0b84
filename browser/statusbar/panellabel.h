// A panel of the status bar: a label whose text changes while the window around it
// sits still (the clock every second, the progress and status on every page load
// and every link the pointer crosses).
#pragma once

#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QRawFont>

class PanelLabel : public QLabel
{
public:
    explicit PanelLabel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // From one character's glyph to the next one's, kerning included; not plain
    // when shaping the two makes anything but their own two glyphs.
    struct Step
    {
        QPointF offset;
        bool plain;
    };

    // False when the text needs more than one glyph per character from the label's
    // own font (shaping, a fallback font) or is not laid out left to right: the
    // label paints those itself.
    bool drawText(QPainter &painter);
    quint32 glyphFor(QChar c); // 0: none of its own
    static quint32 pairKey(QChar first, QChar second);
    void learnSteps(const QString &text);
    // Whether each character of text shapes into its own glyph of the label's font,
    // and where they go.
    bool shapesPlainly(const QString &text, QList<QPointF> *positions);
    void forget();

    QPixmap m_face; // background and frame at the current size
    QRawFont m_font;
    QHash<char16_t, quint32> m_glyphs;
    static constexpr qsizetype kMostSteps = 16384;
    QHash<quint32, Step> m_steps; // by both characters
};
