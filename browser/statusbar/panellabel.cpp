// A label repaints by laying out and shaping its whole text and drawing its frame
// through the style, which is most of what a ticking clock costs an idle window,
// and what a page load's status costs the user-interface thread the engine waits on.
// The panel keeps its frame as a picture, each character's glyph of the label's
// font and the step from one glyph to the next as shaping puts it, and draws the
// glyphs where the label would put its text.
#include "browser/statusbar/panellabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <QVarLengthArray>

#include <algorithm>
#include <iterator>

PanelLabel::PanelLabel(QWidget *parent)
    : QLabel(parent)
{
    // Its face holds the background: the window need not fill it first (a second
    // painter on every tick).
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PanelLabel::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_face.isNull() || m_face.devicePixelRatio() != devicePixelRatioF()) {
        m_face = QPixmap(size() * devicePixelRatioF());
        m_face.setDevicePixelRatio(devicePixelRatioF());
        QPainter facePainter(&m_face);
        facePainter.fillRect(rect(), palette().brush(backgroundRole()));
        drawFrame(&facePainter);
    }
    painter.drawPixmap(0, 0, m_face);
    if (drawText(painter))
        return;
    painter.end();
    QLabel::paintEvent(event);
}

bool PanelLabel::drawText(QPainter &painter)
{
    const QString shown = text();
    const QFont shownFont = font();
    if (!isEnabled() || layoutDirection() != Qt::LeftToRight || wordWrap()
        || alignment() != (Qt::AlignLeft | Qt::AlignVCenter)
        || (textFormat() != Qt::PlainText && Qt::mightBeRichText(shown))
        || shownFont.letterSpacing() != 0 || shownFont.wordSpacing() != 0
        || shownFont.capitalization() != QFont::MixedCase)
        return false;

    for (const QChar c : shown) {
        if (glyphFor(c) == 0)
            return false;
    }
    QVarLengthArray<quint32, 32> indexes;
    QVarLengthArray<QPointF, 32> positions;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QPointF position;
        if (i > 0) {
            auto step = m_steps.constFind(pairKey(shown[i - 1], shown[i]));
            if (step == m_steps.constEnd()) {
                learnSteps(shown);
                step = m_steps.constFind(pairKey(shown[i - 1], shown[i]));
            }
            if (!step->plain)
                return false;
            position = positions.back() + step->offset;
        }
        indexes.append(glyphFor(shown[i]));
        positions.append(position);
    }

    // Where the label puts plain text: its contents less margins, then the indent a
    // framed label gets, centred on the font's height.
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    int indent = this->indent();
    const QFontMetricsF metrics(shownFont, this);
    if (indent < 0 && frameWidth())
        indent = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
    if (indent > 0)
        area.setLeft(area.left() + indent);
    const QPointF origin(area.left(), area.top() + (area.height() - metrics.height()) / 2 + metrics.ascent());

    QGlyphRun run;
    run.setRawFont(m_font);
    run.setRawData(indexes.constData(), positions.constData(), int(indexes.size()));
    // As a label's text: cut off at its area only when it does not fit there; a
    // glyph that reaches a little past the start of the text ("T") shows whole.
    if (!indexes.isEmpty()) {
        const QList<QPointF> last = m_font.advancesForGlyphIndexes(QList<quint32>{indexes.back()});
        if (positions.back().x() + last.value(0).x() > area.width() || metrics.height() > area.height())
            painter.setClipRect(area);
    }
    painter.setPen(palette().color(foregroundRole()));
    painter.drawGlyphRun(origin, run);
    return true;
}

quint32 PanelLabel::glyphFor(QChar c)
{
    const auto known = m_glyphs.constFind(c.unicode());
    if (known != m_glyphs.constEnd())
        return *known;
    if (!m_font.isValid())
        m_font = QRawFont::fromFont(QFont(font(), this));
    // Scripts that shape (joining, reordering, combining marks) and characters the
    // font lacks are left to the label, which shapes and falls back.
    static constexpr QChar::Script kUnshaped[] = {QChar::Script_Common, QChar::Script_Latin,
                                                  QChar::Script_Greek, QChar::Script_Cyrillic};
    quint32 index = 0;
    int count = 1;
    if (c.isSurrogate() || !c.isPrint() || c.isMark()
        || std::find(std::begin(kUnshaped), std::end(kUnshaped), c.script()) == std::end(kUnshaped)
        || !m_font.glyphIndexesForChars(&c, 1, &index, &count) || count != 1)
        index = 0;
    m_glyphs.insert(c.unicode(), index);
    return index;
}

quint32 PanelLabel::pairKey(QChar first, QChar second)
{
    return quint32(first.unicode()) << 16 | second.unicode();
}

void PanelLabel::learnSteps(const QString &text)
{
    // Every pair of the text's characters and the digits, which a clock soon shows
    // all of, shaped at once: one layout where each new second would need its own.
    // The status shows any text: past a bound, start again rather than keep every
    // pair ever seen.
    if (m_steps.size() > kMostSteps)
        m_steps.clear();
    QString chars;
    for (const QChar c : text + QStringLiteral("0123456789")) {
        if (!chars.contains(c) && glyphFor(c) != 0)
            chars += c;
    }
    QString pairs;
    for (const QChar first : chars) {
        for (const QChar second : chars)
            pairs += QString{first} + second;
    }
    QList<QPointF> positions;
    if (shapesPlainly(pairs, &positions)) {
        for (qsizetype i = 1; i < pairs.size(); ++i)
            m_steps.insert(pairKey(pairs[i - 1], pairs[i]), Step{positions[i] - positions[i - 1], true});
        return;
    }
    // A ligature or a substitution somewhere: the text's own pairs one by one, to
    // find where (every pair of a long status text would be thousands of layouts).
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QString pair = text.mid(i - 1, 2);
        if (m_steps.contains(pairKey(pair[0], pair[1])))
            continue;
        const bool plain = shapesPlainly(pair, &positions);
        m_steps.insert(pairKey(pair[0], pair[1]), Step{plain ? positions[1] - positions[0] : QPointF(), plain});
    }
}

bool PanelLabel::shapesPlainly(const QString &text, QList<QPointF> *positions)
{
    QTextLayout layout(text, font(), this);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> indexes;
    positions->clear();
    for (const QGlyphRun &run : layout.glyphRuns()) {
        if (run.rawFont() != m_font)
            return false;
        indexes += run.glyphIndexes();
        *positions += run.positions();
    }
    QList<quint32> own;
    for (const QChar c : text)
        own.append(glyphFor(c));
    return indexes == own;
}

void PanelLabel::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
    case QEvent::ActivationChange:
    case QEvent::EnabledChange:
        forget();
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}

void PanelLabel::resizeEvent(QResizeEvent *event)
{
    m_face = QPixmap();
    QLabel::resizeEvent(event);
}

void PanelLabel::forget()
{
    m_face = QPixmap();
    m_font = QRawFont();
    m_glyphs.clear();
    m_steps.clear();
}
