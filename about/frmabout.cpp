// The About window: opened from the Help menu, one at a time.
#include "about/frmabout.h"

#include "browser/artwork.h"
#include "browser/designfont.h"
#include "browser/engine/makersite.h"
#include "browser/seams/soundplayer.h"
#include "browser/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// The etched rule across the artwork, drawn above every other control.
class EtchedRule : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // The widget spans the whole dialog but paints just these two strips and fills no background,
    // so the controls beneath stay visible.
    void paintEvent(QPaintEvent *) override
    {
        // Filled rows rather than pen strokes: a 2-pixel pen is centred on its row
        // and would cover the grey line it is meant to sit under.
        QPainter painter(this);
        const int right = twips::toPixels(5654);
        const int grey = twips::toPixels(90);
        const int white = twips::toPixels(105);
        painter.fillRect(QRect(QPoint(grey, twips::toPixels(2445)), QPoint(right, twips::toPixels(2445))),
                         QColor(128, 128, 128));
        // The + 1 makes this strip end in the same column as the grey one: from column 7 to 376 it
        // is 376 - 7 + 1 = 370 pixels wide.
        painter.fillRect(QRect(white, twips::toPixels(2460), right - white + 1, 2), Qt::white);
    }
};

QLabel *whiteLabel(const QString &text, QWidget *parent, const char *name, QRect geometry)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAutoFillBackground(true);
    // Text starts at the top left of the label's box, as the layout was drawn.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

frmAbout::frmAbout(const Seams &seams)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_seams(seams)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Turnbuckle"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(twips::toPixels(6405), twips::toPixels(5010));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    setFont(designfont::font(designfont::kDefaultSize));

    Picture1 = whiteLabel(QString(), this, "Picture1", twips::rect(240, 120, 495, 495));
    Picture1->setPixmap(artwork::programIcon().pixmap(32, 32));
    Picture1->setAccessibleName(QStringLiteral("Turnbuckle icon"));

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(twips::rect(1080, 0, 4875, 3750));
    Image1->setPixmap(artwork::splash(devicePixelRatioF()));
    Image1->setAccessibleName(QStringLiteral("Turnbuckle artwork"));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(QStringLiteral("fernwick - Developer of customized web browsers"));

    Label4 = whiteLabel(QStringLiteral("Developed by:"), this, "Label4", twips::rect(120, 4080, 1095, 255));

    Lblme = whiteLabel(QStringLiteral("fernwick"), this, "Lblme", twips::rect(1320, 4080, 1815, 375));
    Lblme->setFont(designfont::font(9.75, true));
    Lblme->setCursor(Qt::PointingHandCursor);
    Lblme->setToolTip(QStringLiteral("Visit ") + QLatin1String(makersite::domainName));

    Label1 = whiteLabel(QStringLiteral("\u00A9 fernwick. All rights reserved."), this, "Label1",
                        twips::rect(240, 4680, 2415, 255));
    QPalette blue = Label1->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 192));
    Label1->setPalette(blue);
    Label1->setCursor(Qt::PointingHandCursor);

    // In the strip between the artwork and the maker's name, small and grey, so the
    // window keeps its drawn look.
    lblEngine = whiteLabel(m_seams.engine.versions.summary(), this, "lblEngine", twips::rect(240, 3780, 5925, 240));
    lblEngine->setFont(designfont::font(7));
    QPalette grey = lblEngine->palette();
    grey.setColor(QPalette::WindowText, QColor(96, 96, 96));
    lblEngine->setPalette(grey);
    lblEngine->setToolTip(m_seams.engine.versions.details());
    lblEngine->setAccessibleDescription(m_seams.engine.versions.details());

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(twips::rect(4560, 4320, 1380, 345));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    Line1 = new EtchedRule(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setGeometry(rect());
    Line1->setAttribute(Qt::WA_TransparentForMouseEvents);

    setTabOrder(cmdOK, Label1);
    setTabOrder(Label1, Lblme);
    setTabOrder(Lblme, Picture1);
    setTabOrder(Picture1, Label4);

    for (QLabel *link : {Image1, Label1, Lblme})
        link->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &frmAbout::Timer1_Timer);
    Timer1->start();
}

void frmAbout::Form_Load()
{
    // The frame's size is known only once the window exists on the platform; without
    // it the window would be centred by its inner size and sit off-centre.
    create();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The screen's own origin is added because it need not be 0,0 with several monitors. A
        // window 440 wide on a 1920 wide screen at x 0 goes to (1920 - 440) / 2 = 740.
        const QRect area = screen->geometry();
        const QSize outer = frameGeometry().size();
        move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
    }
    m_seams.sound->play(QLatin1String(kSound));
}

void frmAbout::Form_QueryUnload() {}

void frmAbout::Timer1_Timer()
{
    // The generator gives 0 up to but not including 1, so the rounded result lies in 0 to 255; 0.5
    // becomes 127.5 and then 128.
    const auto component = [this] { return int(std::lround(m_colours.generateDouble() * 255)); };
    // Drawn in separate statements to fix their order; as arguments of one call they could be
    // evaluated in any order, and the colours might then differ between compilers.
    const int red = component();
    const int green = component();
    const int blue = component();
    QPalette palette = Lblme->palette();
    palette.setColor(QPalette::WindowText, QColor(red, green, blue));
    Lblme->setPalette(palette);
}

void frmAbout::visitMaker()
{
    // Goes to the main window that opened About, or to a normal one when that is gone; About stays
    // open.
    m_seams.navigateMain(QLatin1String(makersite::homePage));
}

void frmAbout::Image1_Click() { visitMaker(); }
void frmAbout::Label1_Click() { visitMaker(); }
void frmAbout::Lblme_Click() { visitMaker(); }

void frmAbout::cmdOK_Click()
{
    // Program hides the window and deletes it later, from the event loop, so this object is still
    // alive when the handler returns.
    m_seams.closeAbout();
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == Image1)
            Image1_Click();
        else if (watched == Label1)
            Label1_Click();
        else if (watched == Lblme)
            Lblme_Click();
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::closeEvent(QCloseEvent *event)
{
    Form_QueryUnload();
    event->accept();
    // The title bar's close button ends up here, not in cmdOK_Click(), so the window is released
    // here as well. Program clears its pointer on the first call, which makes a repeated one do
    // nothing.
    m_seams.closeAbout();
}

void frmAbout::reject()
{
    // Esc presses OK: the button is the window's cancel button too.
    cmdOK_Click();
}
