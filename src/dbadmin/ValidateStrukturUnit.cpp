/*
 * Runs the repair engine's quick validation on a company file while a wait window shows how far it
 * has come. The engine reports its steps through OnStatus, which leads to Progress; that hands the
 * text to the caller's panel, moves both bars and lets the window repaint, since Validate does not
 * return to the event loop before the check ends. Server, path and connection have to be set
 * before Validate, which turns the engine's result code into yes or no. DatabaseFileCutShort
 * stands apart and reads the file's bytes without the engine.
 */
#include "dbadmin/ValidateStrukturUnit.h"

#include <QtCore/QFile>
#include "dbadmin/DbAdminText.h"
#include "vcl/Dialogs.h"
#include "vcl/Graphics.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QVBoxLayout>

namespace {
constinit TResString STR_VALIDATE_WAIT{"STR_VALIDATE_WAIT", "Please Wait ! KESTROVA is validating the database's structure"};

// The message tables translate these texts.
const TResStringGroup ValidateStrukturUnitTexts{&STR_VALIDATE_WAIT};

// Without an application object there are no events to serve, so the call does nothing. User input
// is delivered here too, so handlers of other windows can run in the middle of a validation.
void VsuPump()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
} // namespace

TfrmValidateDBStructure::TfrmValidateDBStructure(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmValidateDBStructure"));
    SetCaption(QStringLiteral("Database's Validation"));
    auto* layout = new QVBoxLayout(this);
    FHeader = new QFrame(this);
    FHeader->setObjectName(QStringLiteral("GradientHeaderPanel"));
    auto* inner = new QVBoxLayout(FHeader);
    FlblWait = new QLabel(FHeader);
    FlblWait->setObjectName(QStringLiteral("lblWait"));
    FlblProgress = new QLabel(FHeader);
    FlblProgress->setObjectName(QStringLiteral("lblProgress"));
    FBar = new QProgressBar(FHeader);
    FBar->setObjectName(QStringLiteral("WiiProgressBar"));
    FBar->setRange(0, 100);
    FBar->setValue(0);
    inner->addWidget(FlblWait);
    inner->addWidget(FlblProgress);
    inner->addWidget(FBar);
    layout->addWidget(FHeader);
    resize(460, 130);
}

void TfrmValidateDBStructure::ApplyColorScheme()
{
    TAnchestorForm::ApplyColorScheme();
    // The header runs from the main colour to the second and back (mirrored), framed in the
    // border colour.
    const QString main = ColorToQColor(SchemeBase()).name();
    const QString second = ColorToQColor(SchemeGradientEnd()).name();
    const QString border = ColorToQColor(SchemeLabel()).name();
    FHeader->setStyleSheet(QStringLiteral("#GradientHeaderPanel { border: 1px solid %3; background: qlineargradient(x1:0, y1:0, "
                                          "x2:1, y2:0, stop:0 %1, stop:0.5 %2, stop:1 %1); }")
                               .arg(main, second, border));
}

TValidateStrukturUnit::TValidateStrukturUnit(bool showMessages)
    : FWait(std::make_unique<TfrmValidateDBStructure>()), FEngine(std::make_unique<TRepairDB>()), FShowMessages(showMessages)
{
    FWait->AfterConstruction();
    FWait->show();
    FWait->raise();
    FWait->activateWindow();
    FWait->lblWait()->setText(STR_VALIDATE_WAIT.Text());
    // The window has to be painted before Validate keeps the thread busy.
    VsuPump();
    // The handler holds this object's address, so the unit must stay where it was built for as
    // long as the engine lives.
    FEngine->OnStatus = [this](const QString& text) { Progress(text); };
}

TValidateStrukturUnit::~TValidateStrukturUnit()
{
    // The engine goes first because its status handler writes to the wait window.
    FEngine.reset();
    FProgressBar = nullptr;
    FWait.reset();
}

void TValidateStrukturUnit::SetServerName(const QString& name)
{
    FServerName = name;
    FEngine->SetServer(name);
}

void TValidateStrukturUnit::SetDatabasePath(const QString& path)
{
    FDatabasePath = path;
    FEngine->SetDatabaseFile(path);
}

void TValidateStrukturUnit::SetConnection(const TDBInfo& info)
{
    FConnection = info;
    FEngine->SetConnection(info);
}

void TValidateStrukturUnit::SetProgressBar(QProgressBar* bar)
{
    // The bar stays the caller's and must outlive its use here; null detaches it.
    FProgressBar = bar;
    if (bar) {
        bar->setMaximum(100);
        bar->setValue(0);
    }
}

void TValidateStrukturUnit::Progress(const QString& text)
{
    if (StatusPanel)
        StatusPanel(text);
    // The number of steps is not known beforehand, so a bar counts texts, one point each, and
    // rests at its maximum from the hundredth on.
    if (FProgressBar)
        FProgressBar->setValue(std::min(FProgressBar->value() + 1, FProgressBar->maximum()));
    FWait->lblProgress()->setText(text);
    QProgressBar* own = FWait->WiiProgressBar();
    own->setValue(std::min(own->value() + 1, own->maximum()));
    VsuPump();
    // The pause follows the repaint, so the new text is on screen while the thread sleeps; at 100
    // ms, 30 texts add 3 seconds.
    if (PauseMs > 0)
        QThread::msleep(PauseMs);
}

QString TValidateStrukturUnit::Location() const
{
    const QString server = FServerName.trimmed().isEmpty() ? QStringLiteral("LOCALHOST") : FServerName.toUpper();
    return server + QLatin1Char(':') + FDatabasePath.toUpper();
}

bool DatabaseFileCutShort(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The header page begins with the page header (16 bytes), followed by the page size.
    constexpr qint64 PageSizeAt = 16;
    const QByteArray head = file.read(PageSizeAt + 2);
    if (head.size() < PageSizeAt + 2)
        return false;
    // The size is stored low byte first: the bytes 0x00 0x20 give 8192. A file of 20000 bytes then
    // leaves 20000 % 8192 = 3616 and counts as cut short, one of 16384 leaves 0.
    const qint64 pageSize = qint64(uchar(head[PageSizeAt])) | (qint64(uchar(head[PageSizeAt + 1])) << 8);
    const bool powerOfTwo = pageSize >= 1024 && (pageSize & (pageSize - 1)) == 0;
    return powerOfTwo && file.size() % pageSize != 0;
}

bool TValidateStrukturUnit::Validate()
{
    try {
        FEngine->QuickValidate(FResultCode);
    } catch (...) {
        // The caller's bar is filled on failure as well, so it does not stay half way when the
        // exception passes on.
        if (FProgressBar)
            FProgressBar->setValue(FProgressBar->maximum());
        VsuPump();
        throw;
    }
    if (FProgressBar)
        FProgressBar->setValue(FProgressBar->maximum());
    VsuPump();
    // This code passes just as an empty one does, but ResultCode keeps it, so a caller can still
    // tell the two apart.
    if (FResultCode == QLatin1String("-2"))
        return true;
    if (FResultCode.isEmpty())
        return true;
    if (FShowMessages) {
        FWait->WiiProgressBar()->setEnabled(false);
        MessageDlg(DbAdminText::STR_STRUCTURE_ERRORS.Text().replace(QLatin1String("%s"), Location()), TMsgDlgType::mtError, mbOK);
    }
    return false;
}

QString ValidateCompanyStructure(const QString& server, const QString& path, const TDBInfo& info,
                                 const std::function<void(const QString&)>& status)
{
    // With false no dialog appears. The yes or no of Validate is dropped here, so the caller has
    // to judge the returned code itself.
    TValidateStrukturUnit unit(false);
    unit.StatusPanel = status;
    unit.SetServerName(server);
    unit.SetDatabasePath(path);
    unit.SetConnection(info);
    unit.Validate();
    return unit.ResultCode();
}
