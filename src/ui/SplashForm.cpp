/*
 * Builds the splash window in code and supplies the notice, version text and frame as free
 * functions that other windows can call too. The constructor lays out the picture, title, rule and
 * two empty labels. FormShow then fills those labels, so the texts are looked up when the window
 * is shown and not when it is built. Painting runs the base form first and draws the frame over
 * it.
 */
#include "ui/SplashForm.h"

#include "core/UtilitySettings.h"
#include "rtl/ResString.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/IconTheme.h"

#include <QtCore/QDate>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace SplashText {
// ProgramVersionText fills the four markers from the lowest number up, so a translation may move
// them about but must keep all four.
constinit TResString SPLASH_VERSION{"SPLASH_VERSION", "Version: %1.%2.%3. Build %4"};
constinit TResString COPYRIGHT{"ABOUT_COPYRIGHT", "Copyright © 2005-%1 Norvane. All rights reserved."};

// The message tables translate these texts.
const TResStringGroup SplashFormTexts{&SPLASH_VERSION, &COPYRIGHT};
} // namespace SplashText

namespace {
// A small window of its own, not a page filling the main window.
constexpr QSize SplashSize(480, 210);
} // namespace

QString MakerNotice()
{
    // The year is read at each call: in 2031 the span reads 2005-2031.
    return SplashText::COPYRIGHT.Text().arg(QDate::currentDate().year());
}

QString ProgramVersionText(const QString& pattern)
{
    int major = 0, minor = 0, release = 0, build = 0;
    try {
        GetFileVersion(QString(), major, minor, release, build);
    } catch (const std::exception&) {
        // A process that has not set the program's version: the version this program was
        // built as.
        const QStringList parts = QStringLiteral(KESTROVA_PROGRAM_VERSION).split(QLatin1Char('.'));
        // All four numbers are assigned again, so nothing half-filled by the failed call survives.
        // A missing part reads as an empty string and becomes 0: "5.1" gives 5, 1, 0 and build 0.
        major = parts.value(0).toInt();
        minor = parts.value(1).toInt();
        release = parts.value(2).toInt();
        build = parts.value(3).toInt();
    }
    return pattern.arg(major).arg(minor).arg(release).arg(build);
}

void DrawProgramWindowFrame(QWidget* window)
{
    // A painter on a widget works only during its paint event, so call this from paintEvent.
    QPainter painter(window);
    painter.setPen(QPen(QColor(0x1E, 0x63, 0xC4), 2));
    // The pen is 2 pixels wide and centred on the line. Insetting by 1 keeps both pixels inside
    // the window, where an outline on the very edge would lose half its width.
    painter.drawRect(window->rect().adjusted(1, 1, -1, -1));
}

TfrmSplash::TfrmSplash(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmSplash"));
    SetCaption(QStringLiteral("Splash"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setSpacing(16);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgSplash"));
    SetTag(picture, 9999);
    picture->setPixmap(ProgramPicture(QStringLiteral("Pictures/Mark.svg")).pixmap(QSize(80, 80), devicePixelRatioF()));
    head->addWidget(picture, 0, Qt::AlignVCenter);
    auto* title = new QLabel(QStringLiteral("KESTROVA 5"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 14);
    title->setFont(f);
    QPalette tp = title->palette();
    tp.setColor(QPalette::WindowText, QColor(0x15, 0x3E, 0x75));
    title->setPalette(tp);
    SetTag(title, 9999);
    head->addWidget(title, 1, Qt::AlignVCenter);
    layout->addLayout(head);
    auto* rule = new QLabel(this);
    rule->setObjectName(QStringLiteral("imgRule"));
    SetTag(rule, 9999);
    rule->setFixedHeight(3);
    // A label does not fill its background by itself; without this the rule's Window colour set
    // below would not show.
    rule->setAutoFillBackground(true);
    QPalette rp = rule->palette();
    rp.setColor(QPalette::Window, QColor(0x2F, 0x80, 0xED));
    rule->setPalette(rp);
    layout->addWidget(rule);
    FVersion = new QLabel(this);
    FVersion->setObjectName(QStringLiteral("lblVersion"));
    layout->addWidget(FVersion);
    FNotice = new QLabel(this);
    FNotice->setObjectName(QStringLiteral("lblCopyright"));
    layout->addWidget(FNotice);
    // The notice is longer in Indonesian than the window is wide: it takes a second line.
    FNotice->setWordWrap(true);
    SetColor(0x00FFFFFF);
    setFixedSize(SplashSize);
}

void TfrmSplash::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    RemovePageTab(this);
    // Applied again after the base class's creation step, so that this size is the last one set.
    setFixedSize(SplashSize);
}

void TfrmSplash::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    FVersion->setText(ProgramVersionText(SplashText::SPLASH_VERSION.Text()));
    FNotice->setText(MakerNotice());
}

void TfrmSplash::paintEvent(QPaintEvent* event)
{
    TAnchestorForm::paintEvent(event);
    DrawProgramWindowFrame(this);
}
