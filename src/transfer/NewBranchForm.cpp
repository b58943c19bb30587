/*
 * Turns a press of Create into one run of TNewBranchFile and reports how it ended. The file name
 * is completed with its extension when focus leaves the field and again at the press, then goes
 * with the two check boxes into a branch object that lives just for that press. An empty name is
 * raised out of the click to RunGuarded, while a failed run is caught in the click and shown,
 * leaving the window open. The registration at the end hands the form its database.
 */
#include "transfer/NewBranchForm.h"
#include "transfer/BranchCopyText.h"
#include "transfer/NewBranch.h"

#include "core/CompanyServices.h"
#include "core/DatabaseDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtGui/QFocusEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmExportNewBranch::TfrmExportNewBranch(TIBDatabase* database, QWidget* owner) : TAnchestorForm(owner), FDatabase(database)
{
    setObjectName(QStringLiteral("frmExportNewBranch"));
    SetCaption(QStringLiteral("Create New Branch"));
    auto* layout = new QVBoxLayout(this);
    auto* fileRow = new QHBoxLayout;
    auto* fileLabel = new QLabel(QStringLiteral("&FileName"), this);
    fileLabel->setObjectName(QStringLiteral("lblFileName"));
    edtFileName = new QLineEdit(QStringLiteral("NewBranch.GDB"), this);
    edtFileName->setObjectName(QStringLiteral("edtFileName"));
    fileLabel->setBuddy(edtFileName);
    fileRow->addWidget(fileLabel);
    fileRow->addWidget(edtFileName, 1);
    layout->addLayout(fileRow);
    auto* optional = new QGroupBox(QStringLiteral("Optional Data"), this);
    optional->setObjectName(QStringLiteral("lblOptionalData"));
    auto* ol = new QVBoxLayout(optional);
    cbImportCustomer = new QCheckBox(QStringLiteral("Import C&ustomers"), optional);
    cbImportCustomer->setObjectName(QStringLiteral("cbImportCustomer"));
    cbImportVendor = new QCheckBox(QStringLiteral("Import &Vendors"), optional);
    cbImportVendor->setObjectName(QStringLiteral("cbImportVendor"));
    ol->addWidget(cbImportCustomer);
    ol->addWidget(cbImportVendor);
    layout->addWidget(optional);
    BranchProgressBar = new QProgressBar(this);
    BranchProgressBar->setObjectName(QStringLiteral("BranchProgressBar"));
    BranchProgressBar->setValue(0);
    layout->addWidget(BranchProgressBar);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnExport = new QPushButton(QStringLiteral("C&reate"), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnExport->setDefault(true);
    BitBtn1 = new QPushButton(QStringLiteral("&Cancel"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setProperty("Cancel", true);
    buttons->addWidget(btnExport);
    buttons->addWidget(BitBtn1);
    layout->addLayout(buttons);
    resize(440, 260);

    edtFileName->installEventFilter(this);
    connect(btnExport, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnExportClick(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Close(); });
}

TfrmExportNewBranch::~TfrmExportNewBranch() = default;

// A blank field stays blank: WithExtension would turn it into ".GDB", and the empty check in
// btnExportClick would let that through. "North" becomes "North.GDB" and "old.gdb" stays as typed,
// so running this twice changes nothing more.
void TfrmExportNewBranch::edtFileNameExit()
{
    const QString name = edtFileName->text().trimmed();
    edtFileName->setText(name.isEmpty() ? name : TNewBranchFile::WithExtension(name));
}

bool TfrmExportNewBranch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtFileName && event->type() == QEvent::FocusOut) {
        // When FocusOut arrives, focusWidget() already gives the widget gaining focus. A move
        // within this window, or to no widget at all, completes the name; a move to another window
        // of the application leaves the text alone.
        QWidget* next = QApplication::focusWidget();
        if (!next || next->window() == window())
            edtFileNameExit();
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void TfrmExportNewBranch::btnExportClick()
{
    // The press can come while the field still has focus, so the name is completed here as well.
    edtFileNameExit();
    const QString name = edtFileName->text().trimmed();
    if (name.isEmpty()) {
        edtFileName->setFocus();
        throw Exception(Format(BranchCopyText::STR_NOT_ENTERED.Text(), {BranchCopyText::STR_FILE_NAME.Text()}));
    }
    TNewBranchFile branch(FDatabase, GetDBInfo());
    branch.ImportCustomers = cbImportCustomer->isChecked();
    branch.ImportVendors = cbImportVendor->isChecked();
    branch.ProgressBar = BranchProgressBar;
    // The hook runs after the options are set, so it can override them, and before Create, which
    // reads them.
    if (OnPrepare)
        OnPrepare(branch);
    btnExport->setEnabled(false);
    QString made, failure;
    try {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        made = branch.Create(name);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // Override cursors stack, so the one set above is taken off once on both paths, before a
    // message box opens.
    QGuiApplication::restoreOverrideCursor();
    btnExport->setEnabled(true);
    // isNull() and not isEmpty(): an exception with no text still gives an empty, non-null string
    // and must count as a failure.
    if (!failure.isNull()) {
        // The window stays open: the clerk may choose another name and try again.
        MessageDlg(Format(BranchCopyText::STR_BRANCH_FAILED_WHY.Text(), {failure}), TMsgDlgType::mtError, mbOK);
        return;
    }
    MessageDlg(Format(BranchCopyText::STR_BRANCH_CREATED.Text(), {made}), TMsgDlgType::mtInformation, mbOK);
    Close();
}

void RegisterNewBranchForm()
{
    // GetIBDatabase() is called when a page is created, not at registration, so each window gets
    // what it returns at that moment.
    RegisterPageForm(QStringLiteral("TfrmExportNewBranch"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmExportNewBranch>(GetIBDatabase());
    });
}
