/*
 * Shows a small frameless window with a spinner and a progress bar while the data upgrade runs on
 * the same thread. ShowUpgradeVer3 creates the window, lets it paint and calls its RunUpgrade,
 * which builds the data module and runs the driver on the window's own bar. The module's closing
 * message comes back through WndProc and closes the window; closing frees it, and its destructor
 * deletes the module before it posts the caller's notice. That message waits in the queue, so
 * ShowUpgradeVer3 can return while the window still exists.
 */
#include "dbadmin/UpgradeVer3Form.h"

#include "core/UtilitySettings.h"
#include "dbadmin/UpgradeUnit.h"
#include "dbadmin/UpgradeVer3DM.h"
#include "ui/NvFormProp.h"
#include "ui/NvLanguage.h"
#include "vcl/Dialogs.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

#include <exception>

namespace UpgradeVer3FormDetail {

// The QPointer turns null by itself when the window is destroyed, so nothing has to clear it; a
// newer window replaces the entry.
QPointer<TfrmUpgradeVer3>& Current()
{
    static QPointer<TfrmUpgradeVer3> window;
    return window;
}

} // namespace UpgradeVer3FormDetail

// ------------------------------------------------------------------ the animation

TUpgradeAnimation::TUpgradeAnimation(QWidget* parent) : QWidget(parent), FTimer(new QTimer(this))
{
    setFixedSize(48, 48);
    FTimer->setInterval(80);
    // Twelve frames of 80 ms make one turn in just under a second. The upgrade holds the thread,
    // so frames advance only when it lets pending events run.
    QObject::connect(FTimer, &QTimer::timeout, this, [this] {
        FFrame = (FFrame + 1) % 12;
        update();
    });
}

void TUpgradeAnimation::Start()
{
    FTimer->start();
}

void TUpgradeAnimation::Stop()
{
    FTimer->stop();
}

bool TUpgradeAnimation::Running() const
{
    return FTimer->isActive();
}

void TUpgradeAnimation::paintEvent(QPaintEvent* /*event*/)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    const QColor base = palette().color(QPalette::Highlight);
    for (int i = 0; i < 12; ++i) {
        QColor c = base;
        // The bar just behind FFrame is brightest and the ones before it fade. With FFrame 3, bar
        // 2 gives 11 and alpha 1.0, bar 1 gives 10 and about 0.92, bar 3 gives 0 and 0.15. Adding
        // 12 keeps the remainder from going negative.
        c.setAlphaF(0.15 + 0.85 * double((i - FFrame + 12) % 12) / 11.0);
        p.save();
        p.rotate(30.0 * i);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        // Each bar lies 10 to 20 pixels from the centre, so it stays inside the 48-pixel square at
        // every angle.
        p.drawRoundedRect(QRectF(-2.5, -20, 5, 10), 2, 2);
        p.restore();
    }
}

// ------------------------------------------------------------------ the window

TfrmUpgradeVer3::TfrmUpgradeVer3(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction,
                                 HWND notifyWindow, unsigned notifyMessage)
    : TAnchestorForm(owner), FDatabase(database), FTransaction(transaction), FNotifyWindow(notifyWindow),
      FNotifyMessage(notifyMessage)
{
    setObjectName(QStringLiteral("frmUpgradeVer3"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(300, 120);
    SetKeyPreview(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Raised);
    layout->addWidget(Panel1);
    auto* inner = new QVBoxLayout(Panel1);
    inner->setContentsMargins(8, 8, 8, 8);

    RxGIFAnimator1 = new TUpgradeAnimation(Panel1);
    RxGIFAnimator1->setObjectName(QStringLiteral("RxGIFAnimator1"));
    inner->addWidget(RxGIFAnimator1, 0, Qt::AlignHCenter);

    Label1 = new QLabel(QStringLiteral("Upgrading data . . ."), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setAlignment(Qt::AlignCenter);
    inner->addWidget(Label1);

    ProgBar = new QProgressBar(Panel1);
    ProgBar->setObjectName(QStringLiteral("ProgBar"));
    ProgBar->setToolTip(QStringLiteral("Upgrade progress"));
    ProgBar->setTextVisible(false);
    // An empty range shows the bar as busy until RunUpgrade gives it a real one.
    ProgBar->setRange(0, 0);
    inner->addWidget(ProgBar, 0, Qt::AlignBottom);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    FormProperty = TNvFormProperty::NewForDialog(this);
    UpgradeVer3FormDetail::Current() = this;
}

TfrmUpgradeVer3::~TfrmUpgradeVer3()
{
    // FormDestroy may have released the language already; the flag keeps it from being released
    // twice.
    if (!FLanguageReleased)
        LanguageForm1->ReleaseLanguage();
    // The module (and with it the driver) goes before the caller hears of the end.
    delete FDataModule;
    FDataModule = nullptr;
    // Goes to the caller's window with lParam 0, unlike the module's lParam 2, which is addressed
    // to this window.
    if (FNotifyWindow > 0 && FNotifyMessage > 0)
        PostMessage(FNotifyWindow, FNotifyMessage, 0, 0);
}

void TfrmUpgradeVer3::FormCreate(QObject* /*sender*/)
{
    LoadColorScheme();
    ApplySkin();
    FormProperty->ApplyPreferredFont(logicalDpiY());
    LanguageForm1->LoadLanguage();
}

void TfrmUpgradeVer3::FormShow(QObject* /*sender*/)
{
    // Centred on the window it stands in front of (the screen while there is none).
    QRect area;
    // ShowUpgradeVer3 passes no owner, so there the main window is the one to centre on.
    if (const QWidget* owner = parentWidget() ? parentWidget() : GetMainWindow())
        area = owner->frameGeometry();
    else if (const QScreen* screen = this->screen())
        area = screen->availableGeometry();
    if (area.isValid())
        move(area.center() - QPoint(width() / 2, height() / 2));
    RxGIFAnimator1->Start();
}

void TfrmUpgradeVer3::FormCloseQuery(QObject* /*sender*/, bool& canClose)
{
    // Holds the window open while the driver, which uses its progress bar, lets events run.
    canClose = !FRunning;
}

void TfrmUpgradeVer3::FormClose(QObject* /*sender*/, TCloseAction& action)
{
    RxGIFAnimator1->Stop();
    // Freeing on close is what leads to the destructor, and so to the caller's notice.
    action = caFree;
}

void TfrmUpgradeVer3::FormDestroy(QObject* /*sender*/)
{
    LanguageForm1->ReleaseLanguage();
    FLanguageReleased = true;
}

void TfrmUpgradeVer3::FormKeyDown(QObject* /*sender*/, int& key, Qt::KeyboardModifiers /*shift*/)
{
    // The window takes keys first and does nothing with them: Esc does not close it.
    key = 0;
}

void TfrmUpgradeVer3::WndProc(const TMessageEvent& message)
{
    if (message.Msg == WM_NV_UPGRADEPROGRESS) {
        // Other lParam values are swallowed here and do not reach the base class.
        if (message.LParam == 2)
            Close();
        return;
    }
    TAnchestorForm::WndProc(message);
}

bool TfrmUpgradeVer3::RunUpgrade()
{
    QCoreApplication::processEvents();
    // Must come before the module is built: the driver's constructor sets the maximum to the
    // pending work, which a later call here would overwrite.
    ProgBar->setRange(0, 100);
    ProgBar->setValue(0);
    FRunning = true;
    // Clears the flag also when the run raises. The closing message is posted while the flag is
    // still set, but is handled only after this returns, when FormCloseQuery lets it through.
    struct Over {
        bool& running;
        ~Over() { running = false; }
    } over{FRunning};
    // If this constructor raises, FDataModule stays null; ShowUpgradeVer3 takes that as the sign
    // that it must post the closing message itself.
    FDataModule = new TdmUpgradeVer3(this, FDatabase, FTransaction, Handle(), WM_NV_UPGRADEPROGRESS, ProgBar);
    return FDataModule->RunUpgrade();
}

TfrmUpgradeVer3* CurrentUpgradeWindow()
{
    return UpgradeVer3FormDetail::Current().data();
}

// Returns 1 when the run ended without an exception, even if a step failed and RunUpgrade gave
// False, and -1 when it raised.
int ShowUpgradeVer3(TIBDatabase* database, TIBTransaction* transaction, HWND notifyWindow, unsigned notifyMessage)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // A guarded pointer, because the window frees itself on close and the handlers below still
    // test it.
    QPointer<TfrmUpgradeVer3> window;
    int result = -1;
    try {
        window = new TfrmUpgradeVer3(nullptr, database, transaction, notifyWindow, notifyMessage);
        window->AfterConstruction();
        window->show();
        window->raise();
        QCoreApplication::processEvents();
        window->RunUpgrade();
        result = 1;
    } catch (const EUpgradeCompanyHeld& e) {
        // Another program is upgrading this file (or another user holds the company row):
        // nothing ran here, the steps stay pending, and the user is told why.
        if (window && !window->DataModule())
            PostMessage(window->Handle(), WM_NV_UPGRADEPROGRESS, 0, 2);
        // The wait cursor goes before the message box opens, so the user can answer it with a
        // normal one; the early return skips the restore at the end.
        QGuiApplication::restoreOverrideCursor();
        MessageDlg(e.Message(), TMsgDlgType::mtWarning, mbOK);
        return -1;
    } catch (const std::exception& e) {
        qWarning().noquote() << "The data upgrade stopped:" << e.what()
                             << "- its unfinished steps run again at the next opening";
        // A window whose module never got to post its closing message still closes.
        if (window && !window->DataModule())
            PostMessage(window->Handle(), WM_NV_UPGRADEPROGRESS, 0, 2);
        result = -1;
    }
    QGuiApplication::restoreOverrideCursor();
    return result;
}
