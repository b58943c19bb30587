/*
 * Leads the user through sending a VAT return's invoices to the online tax service, as a wizard of
 * four pages: welcome, confirmation, progress and finish. The welcome step links the company to an
 * account by its e-mail address, then the rows of the return are turned into invoice records and
 * totalled for confirmation, and the connection sends them while calling back to claim and record
 * them. One transaction and statement, made in FormCreate, serve the reads and the saving of the
 * account; a claim on an invoice has a transaction of its own. Buttons, captions and counters are
 * derived afresh from the current page and the connection's state, so a change of either is
 * followed by UpdatePage. FormCreate must have run before any page is used, because the
 * constructor builds just the controls.
 */
#include "tax/OnlinePajakForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "net/HttpClient.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "tax/OnlinePajakBrowser.h"
#include "tax/PPN1106DM.h"
#include "tax/PPN1106ExportPage.h"
#include "tax/TaxText.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QKeyEvent>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

namespace PRS = ProjectResourceString;

namespace OnlinePajakFormDetail {

QLabel* Label(QWidget* parent, const char* name, const QString& text, bool wrap = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setWordWrap(wrap);
    return l;
}

QString Money(Currency value)
{
    return FormatCurrUnits(QStringLiteral("#,##0.##"), value.Raw(), FormatSettings());
}

// The statement's transaction rolled back on every way out.
struct TRollback {
    // Not owned: the transaction must outlive the guard.
    TIBTransaction* T;
    // After a Commit the transaction is no longer open and this does nothing. The same test lets a
    // guard be set up before StartTransaction, as SaveServiceIdentity does, and still cover a
    // start that fails.
    ~TRollback()
    {
        if (T->InTransaction())
            T->Rollback();
    }
};

} // namespace OnlinePajakFormDetail

using OnlinePajakFormDetail::Label;

// Takes the settings from where they are stored; the other constructor takes them from the caller,
// and both then build the window in the same way.
TfrmOnlinePajak::TfrmOnlinePajak(QWidget* owner, TIBDatabase* database, TdmPPN1106& module)
    : TfrmOnlinePajak(owner, database, module, TOnlinePajakSettings::Read())
{
}

// Builds the window without touching the database. The invoice list, connection, transaction and
// statement do not exist until FormCreate, so code that can run earlier has to test for them, as
// UpdatePage does with FConnection.
TfrmOnlinePajak::TfrmOnlinePajak(QWidget* owner, TIBDatabase* database, TdmPPN1106& module,
                                 const TOnlinePajakSettings& settings)
    : TAnchestorForm(owner), FDatabase(database), FModule(module), FSettings(settings)
{
    setObjectName(QStringLiteral("frmOnlinePajak"));
    SetCaption(QStringLiteral(" Ekspor OnlinePajak"));
    SetDefaultCloseAction(caFree);
    // The default opener is the desktop's browser. It is a replaceable function, and the links
    // reach it through OpenLink, which checks the address first.
    OnOpenLink = [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); };
    BuildControls();
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    resize(640, 460);
    SetOwnSizeDialog();
}

TfrmOnlinePajak::~TfrmOnlinePajak()
{
    // FormDestroy drops the connection, so one is found here just when that step has not run; a
    // running upload is then told to stop before its callbacks lose the form.
    if (FConnection)
        FConnection->Cancel();
}

// Makes a flat push button that looks like a link, so it can take the focus and be pressed from
// the keyboard. The layout is left to the caller; the parent owns the button.
QPushButton* TfrmOnlinePajak::AddLink(QWidget* parent, const char* name, const QString& caption,
                                      const std::function<void()>& onClick)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // A link: blue, underlined while the mouse is over it.
    b->setStyleSheet(QStringLiteral("QPushButton { color: #0645ad; border: none; text-align: left; padding: 0px; }"
                                    "QPushButton:hover { text-decoration: underline; }"
                                    "QPushButton:focus { text-decoration: underline; }"));
    // The click goes through RunGuarded, as for the other buttons, because handlers here report
    // trouble by throwing and Qt does not support an exception leaving a slot. The function is
    // captured by value, since the caller's temporary is gone by the time of a click.
    connect(b, &QPushButton::clicked, this, [onClick] { RunGuarded(onClick); });
    return b;
}

// Creates the four pages and the button row and fills the member pointers the other methods use.
// The pages must be added in the order they are walked through, because btnPriorClick steps back
// by tab index.
void TfrmOnlinePajak::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // With the tab bar hidden, the pages change through code alone, so a click on a tab cannot
    // pass by the checks in btnNextClick.
    PageControl->tabBar()->hide();
    PageControl->setDocumentMode(true);
    layout->addWidget(PageControl, 1);

    // ---- welcome
    tsWelcome = new QWidget(PageControl);
    tsWelcome->setObjectName(QStringLiteral("tsWelcome"));
    {
        auto* v = new QVBoxLayout(tsWelcome);
        lblLogo = Label(tsWelcome, "lblLogo", QStringLiteral("OnlinePajak"));
        QFont f = lblLogo->font();
        f.setPointSizeF(f.pointSizeF() * 1.8);
        f.setBold(true);
        lblLogo->setFont(f);
        v->addWidget(lblLogo);
        lblWelcome = Label(tsWelcome, "lblWelcome",
                           QStringLiteral("OnlinePajak merupakan sebuah aplikasi perpajakan yang dikembangkan oleh PT. "
                                          "Archilles Advanced Systems untuk menghitung, menyetor dan melaporkan pajak "
                                          "perusahaan Anda. OnlinePajak telah disahkan sebagai Penyedia Jasa Aplikasi "
                                          "(ASP) resmi yang dapat menyalurkan Surat Pemberitahuan secara elektronik ke "
                                          "Direktorat Jenderal Pajak dengan Surat Keputusan No. KEP-25/RJ/2015. "
                                          "Informasi lebih lanjut mengenai OnlinePajak dapat dibaca melalui website"),
                           true);
        v->addWidget(lblWelcome);
        lblTitleLink = AddLink(tsWelcome, "lblTitleLink", FSettings.HomePage, [this] { OpenLink(FSettings.HomePage); });
        // Without a home page the link would show an empty caption, so it is hidden. The other
        // links have fixed captions and stay; with no address behind them, OpenLink raises a
        // message.
        lblTitleLink->setVisible(!FSettings.HomePage.isEmpty());
        v->addWidget(lblTitleLink);
        btnShowDocumentation = AddLink(tsWelcome, "btnShowDocumentation", QStringLiteral("Petunjuk Integrasi"),
                                       [this] { OpenLink(FSettings.IntegrationGuide); });
        v->addWidget(btnShowDocumentation);
        auto* g = new QGridLayout;
        labelEmail = Label(tsWelcome, "labelEmail", QStringLiteral("&e-mail"));
        editEmail = new QLineEdit(tsWelcome);
        editEmail->setObjectName(QStringLiteral("editEmail"));
        editEmail->setMaxLength(32);
        labelEmail->setBuddy(editEmail);
        btnRegister = new QPushButton(QStringLiteral("&Register"), tsWelcome);
        btnRegister->setObjectName(QStringLiteral("btnRegister"));
        // In a Qt dialog an auto-default button can take the Enter key from the default one.
        // Turning this off here and on the other plain buttons leaves Enter to btnNext.
        btnRegister->setAutoDefault(false);
        connect(btnRegister, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnRegisterClick(); }); });
        btnEditEmail = AddLink(tsWelcome, "btnEditEmail", QStringLiteral("Ganti Alamat e-mail"), [this] { btnEditEmailClick(); });
        lblAPIToken = Label(tsWelcome, "lblAPIToken", QStringLiteral("Alamat e-mail:"));
        edtAPIToken = new QLineEdit(tsWelcome);
        edtAPIToken->setObjectName(QStringLiteral("edtAPIToken"));
        edtAPIToken->setMaxLength(32);
        // The service's user ID is no text for the screen.
        edtAPIToken->setEchoMode(QLineEdit::Password);
        g->addWidget(labelEmail, 0, 0);
        g->addWidget(editEmail, 0, 1);
        g->addWidget(btnRegister, 0, 2);
        g->addWidget(btnEditEmail, 1, 0, 1, 3);
        g->addWidget(lblAPIToken, 2, 0);
        g->addWidget(edtAPIToken, 2, 1);
        g->setColumnStretch(1, 1);
        v->addLayout(g);
        // The text is fixed; FormCreate decides whether it is seen, by whether the settings are
        // complete.
        lblNotSetUp = Label(tsWelcome, "lblNotSetUp", TaxText::OP_NOT_SET_UP.Text(), true);
        lblNotSetUp->setStyleSheet(QStringLiteral("color: #b00020;"));
        v->addWidget(lblNotSetUp);
        v->addStretch(1);
    }
    PageControl->addTab(tsWelcome, QStringLiteral("Welcome"));

    // ---- confirmation
    tsConfirmation = new QWidget(PageControl);
    tsConfirmation->setObjectName(QStringLiteral("tsConfirmation"));
    {
        auto* v = new QVBoxLayout(tsConfirmation);
        auto* g = new QGridLayout;
        // Adds a caption and a bold value label in grid row r. The value parameter is a reference
        // to the member pointer, so the call both creates the label and stores it where UpdatePage
        // later writes the figure.
        const auto row = [&](int r, const char* captionName, const char* caption, QLabel*& value, const char* valueName) {
            g->addWidget(Label(tsConfirmation, captionName, QString::fromUtf8(caption)), r, 0);
            value = Label(tsConfirmation, valueName, QString());
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            QFont bold = value->font();
            bold.setBold(true);
            value->setFont(bold);
            g->addWidget(value, r, 1);
        };
        row(0, "lblInvoiceCountCaption", "Jumlah Faktur", lblConfirmInvoiceCount, "lblConfirmInvoiceCount");
        row(1, "lblTotalSalesCaption", "Nilai Penjualan", lblConfirmTotalSales, "lblConfirmTotalSales");
        row(2, "lblTotalPurchaseCaption", "Nilai Pembelian", lblConfirmTotalPurchase, "lblConfirmTotalPurchase");
        row(3, "lblEmailCaption", "Email", lblConfirmAPIToken, "lblConfirmAPIToken");
        g->setColumnStretch(1, 1);
        v->addLayout(g);
        lblConfirmNotes = Label(tsConfirmation, "lblConfirmNotes", QString(), true);
        lblConfirmNotes->setStyleSheet(QStringLiteral("color: #8a4b00;"));
        v->addWidget(lblConfirmNotes);
        v->addWidget(Label(tsConfirmation, "lblConfirmText1",
                           QStringLiteral("Data faktur pembelian dan penjualan yang Anda pilih akan diunggah ke server "
                                          "OnlinePajak. Setelah unggah data berhasil, Anda harus"),
                           true));
        lblLoginLink = AddLink(tsConfirmation, "lblLoginLink", QStringLiteral("login ke akun OnlinePajak"),
                               [this] { OpenLink(FSettings.WebApplication); });
        v->addWidget(lblLoginLink);
        v->addWidget(Label(tsConfirmation, "lblConfirmText2", QStringLiteral("untuk melakukan pelaporan pajak ke Dirjen Pajak."), true));
        auto* h = new QHBoxLayout;
        cbToS = new QCheckBox(QStringLiteral("Saya sudah membaca dan menye&tujui"), tsConfirmation);
        cbToS->setObjectName(QStringLiteral("cbToS"));
        // Ticking the box must refresh the page, since UpdatePage is what enables the Start
        // button.
        connect(cbToS, &QCheckBox::toggled, this, [this] { RunGuarded([this] { UpdatePage(); }); });
        lblToS = AddLink(tsConfirmation, "lblToS", QStringLiteral("syarat dan ketentuan layanan ini"),
                         [this] { OpenLink(FSettings.TermsPage); });
        h->addWidget(cbToS);
        h->addWidget(lblToS);
        h->addStretch(1);
        v->addLayout(h);
        v->addStretch(1);
    }
    PageControl->addTab(tsConfirmation, QStringLiteral("Confirmation"));

    // ---- progress
    tsProgress = new QWidget(PageControl);
    tsProgress->setObjectName(QStringLiteral("tsProgress"));
    {
        auto* v = new QVBoxLayout(tsProgress);
        v->addStretch(1);
        v->addWidget(Label(tsProgress, "lblProgressTitle", QStringLiteral("Menggunggah Data ke server OnlinePajak")));
        lblProgressPercent = Label(tsProgress, "lblProgressPercent", QStringLiteral("0%"));
        v->addWidget(lblProgressPercent);
        ProgressBar = new QProgressBar(tsProgress);
        ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
        // The range matches GetProgressPercent, so ShowProgress can pass the percentage on
        // unscaled.
        ProgressBar->setRange(0, 100);
        ProgressBar->setTextVisible(false);
        v->addWidget(ProgressBar);
        lblProgressInvoice = Label(tsProgress, "lblProgressInvoice", QString());
        v->addWidget(lblProgressInvoice);
        v->addStretch(2);
    }
    PageControl->addTab(tsProgress, QStringLiteral("Progress"));

    // ---- finish
    tsFinish = new QWidget(PageControl);
    tsFinish->setObjectName(QStringLiteral("tsFinish"));
    {
        auto* v = new QVBoxLayout(tsFinish);
        v->addWidget(Label(tsFinish, "lblFinishTitle", QStringLiteral("Proses Unggah Data ke OnlinePajak Telah Selesai")));
        lblSuccessCount = Label(tsFinish, "lblSuccessCount", QString());
        lblFailCount = Label(tsFinish, "lblFailCount", QString());
        lblStopped = Label(tsFinish, "lblStopped", QString(), true);
        ErrorList = new QPlainTextEdit(tsFinish);
        ErrorList->setObjectName(QStringLiteral("ErrorList"));
        ErrorList->setReadOnly(true);
        // UpdatePage puts one failure on a line; without wrapping, a long message stays one line
        // and is read with the scroll bar.
        ErrorList->setLineWrapMode(QPlainTextEdit::NoWrap);
        ErrorList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        ErrorList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        v->addWidget(lblSuccessCount);
        v->addWidget(lblFailCount);
        v->addWidget(lblStopped);
        v->addWidget(ErrorList, 1);
    }
    PageControl->addTab(tsFinish, QStringLiteral("Finish"));

    // ---- buttons
    auto* buttons = new QHBoxLayout;
    btnAppOnlinePajak = new QPushButton(QStringLiteral("Buka &OnlinePajak"), this);
    btnAppOnlinePajak->setObjectName(QStringLiteral("btnAppOnlinePajak"));
    btnAppOnlinePajak->setAutoDefault(false);
    connect(btnAppOnlinePajak, &QPushButton::clicked, this, [this] { RunGuarded([this] { OpenLink(FSettings.WebApplication); }); });
    btnPrior = new QPushButton(QStringLiteral("&Previous"), this);
    btnPrior->setObjectName(QStringLiteral("btnPrior"));
    btnPrior->setAutoDefault(false);
    btnNext = new QPushButton(TaxText::OP_NEXT.Text(), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    btnCancel->setProperty("Cancel", true);
    buttons->addWidget(btnAppOnlinePajak);
    buttons->addStretch(1);
    buttons->addWidget(btnPrior);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnPrior, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnPriorClick(); }); });
    connect(btnNext, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnNextClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnCancelClick(); }); });

    // The timer is not started here but in StartUpload, once the upload call has returned. Its
    // ticks bring the wizard to the finish page.
    ProgressTimer = new QTimer(this);
    ProgressTimer->setObjectName(QStringLiteral("ProgressTimer"));
    ProgressTimer->setInterval(1000);
    connect(ProgressTimer, &QTimer::timeout, this, [this] { RunGuarded([this] { ProgressTimerTimer(); }); });
}

// The order matters: ReadCompany needs the transaction and the statement, the edits are filled
// from what it read, and UpdateIdentityControls then judges by the text in the edit. UpdatePage
// comes last, when the list and the connection it reads are there.
void TfrmOnlinePajak::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    FInvoiceList = std::make_unique<TInvoiceListOP>(this);
    FConnection = std::make_unique<TOnlinePajakSvrConn>(FSettings);
    // The callbacks capture this form, so the connection must not outlive it; FormDestroy resets
    // it for that reason.
    FConnection->OnAccepted = [this](const TInvoiceOP& invoice) { RecordAccepted(invoice); };
    FConnection->OnClaim = [this](const TInvoiceOP& invoice) { return ClaimInvoice(invoice); };
    FConnection->OnProgress = [this] { ShowProgress(); };
    FUploadFinished = false;
    Trans = std::make_unique<TIBTransaction>();
    // In Firebird terms: each statement sees what others have committed so far, a row with an
    // uncommitted change is read in its last committed version, and a conflicting write fails at
    // once instead of waiting.
    Trans->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    Trans->SetDefaultDatabase(FDatabase);
    SQL = std::make_unique<TIBSQL>();
    SQL->SetDatabase(FDatabase);
    SQL->SetTransaction(Trans.get());
    ReadCompany();
    editEmail->setText(FServiceEmail);
    edtAPIToken->setText(FServiceUserId);
    lblNotSetUp->setVisible(!FSettings.IsSetUp());
    PageControl->setCurrentWidget(tsWelcome);
    UpdateIdentityControls();
    UpdatePage();
}

// Reads the company's name, taxpayer number and linked account once, for the life of the window.
// If the table has no row the fields keep their empty values, and btnNextClick stops at the
// missing number.
void TfrmOnlinePajak::ReadCompany()
{
    Trans->StartTransaction();
    OnlinePajakFormDetail::TRollback rollback{Trans.get()};
    if (ReadOneRow(*SQL, QStringLiteral("SELECT TaxCompanyName, Memo, OnlinePajakUserId, OnlinePajakEmail FROM Company"))) {
        FCompanyTaxName = SQL->Fields(0).AsString().trimmed();
        // The taxpayer number is the second part of the memo, split at the bar: "x|01.234|y" gives
        // "01.234". A memo without a bar has one part and gives an empty number.
        const QStringList memo = SQL->Fields(1).AsString().split(QLatin1Char('|'));
        FCompanyNPWP = memo.size() > 1 ? memo.at(1).trimmed() : QString();
        FServiceUserId = SQL->Fields(2).AsString().trimmed();
        FServiceEmail = SQL->Fields(3).AsString().trimmed();
        // A user ID is of use just together with the address it belongs to. Without an address it
        // is dropped, so the company counts as not linked.
        if (FServiceEmail.isEmpty())
            FServiceUserId.clear();
    }
    SQL->Close();
    // An absent number must stay empty and not be padded into something that looks like one, since
    // btnNextClick and UpdateIdentityControls take an empty text to mean that there is no number.
    if (!FCompanyNPWP.isEmpty())
        FCompanyNPWP = FormatNPWP(FCompanyNPWP);
}

void TfrmOnlinePajak::FormActivate(QObject* sender)
{
    TAnchestorForm::FormActivate(sender);
    UpdatePage();
}

void TfrmOnlinePajak::ApplySkin()
{
    // The base class goes first, so that the two colours set below have the last word.
    TAnchestorForm::ApplySkin();
    lblSuccessCount->setStyleSheet(QStringLiteral("color: #1b7f1b;"));
    lblFailCount->setStyleSheet(QStringLiteral("color: #b00020;"));
}

// Takes things down in order: an open claim is rolled back first, so its invoice can be sent
// later, then the list and the connection go, and the base class comes last.
void TfrmOnlinePajak::FormDestroy(QObject* sender)
{
    ReleaseClaim();
    FInvoiceList.reset();
    FConnection.reset();
    if (LanguageForm1)
        LanguageForm1->ReleaseLanguage();
    TAnchestorForm::FormDestroy(sender);
}

// Asks for confirmation on the progress page alone. When an upload is running the close is refused
// for now and remembered in FCloseAfterUpload, which btnNextClick acts on after the upload call
// has come back.
void TfrmOnlinePajak::FormCloseQuery(QObject* sender, bool& canClose)
{
    TAnchestorForm::FormCloseQuery(sender, canClose);
    if (!canClose || PageControl->currentWidget() != tsProgress)
        return;
    if (MessageDlg(TaxText::OP_CLOSE_UPLOADING.Text(), TMsgDlgType::mtWarning, mbYes | mbCancel) != mrYes) {
        canClose = false;
        return;
    }
    // Tested after the question and not before, since the upload may have ended while the message
    // was open. In that case canClose stays true and the window closes right away.
    if (FConnection && FConnection->Uploading()) {
        // The invoice being sent is answered first; the window closes when the upload stops.
        FConnection->Cancel();
        FCloseAfterUpload = true;
        canClose = false;
    }
}

// While Cancel is visible, Esc is left to the base class. UpdatePage hides Cancel on the finish
// page, and there this method has to deal with the key itself.
void TfrmOnlinePajak::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !btnCancel->isVisible()) {
        // The finish page ends as Finish ends it.
        if (PageControl->currentWidget() == tsFinish && btnNext->isVisible())
            btnNext->click();
        else
            Close();
        return;
    }
    TAnchestorForm::keyPressEvent(event);
}

// A blank address raises a message instead of starting the browser with nothing. With OnOpenLink
// empty, a valid address is passed over quietly.
void TfrmOnlinePajak::OpenLink(const QString& address)
{
    if (address.trimmed().isEmpty())
        throw Exception(TaxText::OP_LINK_NOT_SET.Text());
    if (OnOpenLink)
        OnOpenLink(address);
}

// Throws when the service settings are incomplete. Register and Next call it before they use the
// connection.
void TfrmOnlinePajak::CheckSetUp() const
{
    if (!FSettings.IsSetUp())
        throw Exception(TaxText::OP_NOT_SET_UP.Text());
}

// The company counts as linked when the edit holds an address and a user ID is known. Then the
// address field gives way to the link for changing it. With an address but no ID, the field stays
// open for editing.
void TfrmOnlinePajak::UpdateIdentityControls()
{
    const bool e = !editEmail->text().trimmed().isEmpty();
    const bool u = !FServiceUserId.trimmed().isEmpty();
    btnEditEmail->setVisible(e && u);
    lblAPIToken->setVisible(false);
    edtAPIToken->setVisible(false);
    labelEmail->setVisible(!(e && u));
    editEmail->setVisible(!(e && u));
    // Registration sends the company's name and taxpayer number along, so the button is withheld
    // while either is missing, and also once both address and ID are present.
    btnRegister->setVisible(!FCompanyTaxName.isEmpty() && !FCompanyNPWP.isEmpty() &&
                            (FServiceUserId.isEmpty() || FServiceEmail.isEmpty()));
}

// Just reopens the address field. The stored link stays in force until btnRegisterClick replaces
// it, and until then btnNextClick refuses an address that differs from the linked one.
void TfrmOnlinePajak::btnEditEmailClick()
{
    labelEmail->show();
    editEmail->show();
    btnRegister->show();
    btnEditEmail->hide();
    editEmail->setFocus();
}

QString TfrmOnlinePajak::PageCaption() const
{
    QWidget* page = PageControl->currentWidget();
    if (page == tsWelcome)
        return QStringLiteral(" Ekspor Online Pajak");
    if (page == tsConfirmation)
        return QStringLiteral(" Konfirmasi Unggah Data");
    if (page == tsFinish)
        return QStringLiteral(" Proses Unggah Selesai");
    // The progress page has no title of its own.
    return QString();
}

// Sets the buttons, captions, totals and result texts from the current page, the flags and the
// connection's counters. It changes none of that state, so it can be called at any time after
// FormCreate, also repeatedly, and it is how btnNextClick restores the buttons it disabled.
void TfrmOnlinePajak::UpdatePage()
{
    QWidget* page = PageControl->currentWidget();
    SetCaption(PageCaption());
    btnPrior->setEnabled(page != tsWelcome);
    // On the welcome page the button is shown but disabled; on the progress and finish pages it is
    // hidden, so the user cannot step back into an upload.
    btnPrior->setVisible(page == tsWelcome || page == tsConfirmation);
    btnNext->setEnabled(true);
    if (page == tsFinish)
        btnNext->setText(TaxText::OP_FINISH.Text());
    else if (page == tsConfirmation) {
        btnNext->setText(TaxText::OP_START.Text());
        // Start needs the terms accepted and no failed upload behind it. Nothing in the wizard
        // clears FUploadFailed, so after an upload that broke off with an exception a new attempt
        // takes a new window.
        btnNext->setEnabled(cbToS->isChecked() && !FUploadFailed);
    } else
        btnNext->setText(TaxText::OP_NEXT.Text());
    btnNext->setVisible(page != tsProgress);
    // Cancel also stops a running upload after the invoice being sent.
    btnCancel->setVisible(page == tsWelcome || page == tsConfirmation || page == tsProgress);
    // Once the stop has been asked for, the button is greyed, as a second press would add nothing.
    btnCancel->setEnabled(!(page == tsProgress && FConnection && FConnection->CancelRequested()));
    btnAppOnlinePajak->setVisible(page == tsFinish);
    // The account the invoices go to.
    lblConfirmAPIToken->setText(FServiceEmail.isEmpty() ? editEmail->text() : FServiceEmail);
    lblConfirmInvoiceCount->setText(QStringLiteral("%1 %2").arg(FInvoiceCount).arg(TaxText::OP_INVOICE_WORD.Text()));
    lblConfirmTotalSales->setText(OnlinePajakFormDetail::Money(FConfirmSalesTotal));
    lblConfirmTotalPurchase->setText(OnlinePajakFormDetail::Money(FConfirmPurchaseTotal));
    // The refused invoices are listed one per line, and the count of those sent before, if any, is
    // put ahead of them.
    QStringList notes = FRefused;
    if (FSkippedCount > 0)
        notes.prepend(Format(TaxText::OP_SKIPPED.Text(), {FSkippedCount}));
    lblConfirmNotes->setText(notes.join(QLatin1Char('\n')));
    lblConfirmNotes->setVisible(!notes.isEmpty());
    if (FConnection) {
        lblSuccessCount->setText(Format(TaxText::OP_SUCCESS_COUNT.Text(), {FConnection->SuccessCount}));
        lblFailCount->setText(Format(TaxText::OP_FAIL_COUNT.Text(), {FConnection->FailCount}));
        lblFailCount->setVisible(FConnection->FailCount > 0);
        QStringList failures;
        FConnection->GetFailures(failures);
        ErrorList->setVisible(!failures.isEmpty());
        ErrorList->setPlainText(failures.join(QLatin1Char('\n')));
        // What is neither accepted, failed nor taken by another upload was not sent. With 10
        // invoices, 6 accepted, 1 failed and 1 taken, 2 are left.
        const int unsent = FInvoiceList ? FInvoiceList->Count() - FConnection->SuccessCount - FConnection->FailCount -
                                              FConnection->TakenCount
                                        : 0;
        // TotalSteps keeps the text away while no upload has been started, when all invoices would
        // count as unsent. During a run the condition can hold as well, but the label sits on the
        // finish page and is not seen then.
        const bool stopped = FConnection->TotalSteps > 0 && !FConnection->IsFinished() && unsent > 0;
        QStringList stoppedLines;
        if (stopped)
            stoppedLines << Format(TaxText::OP_CANCELLED.Text(), {unsent});
        if (FConnection->TakenCount > 0)
            stoppedLines << Format(TaxText::OP_TAKEN.Text(), {FConnection->TakenCount});
        lblStopped->setText(stoppedLines.join(QLatin1Char('\n')));
        lblStopped->setVisible(!stoppedLines.isEmpty());
    }
}

// The page is switched first, because UpdatePage works from the current page.
void TfrmOnlinePajak::ShowPage(QWidget* page)
{
    PageControl->setCurrentWidget(page);
    UpdatePage();
}

// Looks for a user ID already registered for FServiceEmail and, if there is one, overwrites
// FServiceUserId with it. The caller must have opened the statement's transaction, and must keep
// its own copy of the ID if it still needs it.
bool TfrmOnlinePajak::FindRegisteredUserId(TIBSQL& sql)
{
    if (FServiceEmail.isEmpty())
        return false;
    const QString email = FServiceEmail.toLower();
    // The address is bound, never pasted into the statement.
    ExecSQLValues(sql, QStringLiteral("select EMAIL, USERID from ONLINE_PAJAK where lower(EMAIL) = ? order by ID desc"), {email});
    bool found = false;
    while (!sql.Eof()) {
        // Rows come newest first, and one without a user ID is passed over: if ID 7 is blank and
        // ID 5 holds a value, 5 is taken. The address is compared in lower case, the form in which
        // SaveServiceIdentity stores it.
        if (sql.Fields(0).AsString() == email && !sql.Fields(1).AsString().trimmed().isEmpty()) {
            FServiceUserId = sql.Fields(1).AsString().trimmed();
            found = true;
            break;
        }
        sql.Next();
    }
    sql.Close();
    return found;
}

// Links the company to the address typed in. An ID already known in the database is taken over
// without a browser; otherwise the registration page is opened and the ID arrives through
// UserIdReceived while ShowModal is running.
void TfrmOnlinePajak::btnRegisterClick()
{
    const QString email = editEmail->text().trimmed();
    if (email.isEmpty()) {
        editEmail->setFocus();
        throw Exception(Format(PRS::MSG_ERROR_EMPTY.Text(), {TaxText::OP_EMAIL_REGISTER.Text()}));
    }
    if (email == FServiceEmail)
        return;
    CheckSetUp();
    const QString oldEmail = FServiceEmail, oldUserId = FServiceUserId;
    FServiceEmail = email;
    FServiceUserId.clear();
    bool found = false;
    {
        // The transaction is shared, so a leftover one is ended before the lookup starts its own.
        // The block ends the lookup's transaction before the browser opens, so none stays open
        // while the user fills in the page.
        if (Trans->InTransaction())
            Trans->Rollback();
        Trans->StartTransaction();
        OnlinePajakFormDetail::TRollback rollback{Trans.get()};
        found = FindRegisteredUserId(*SQL);
    }
    if (found) {
        SaveServiceIdentity();
        return;
    }
    const QUrl page = FConnection->RegistrationAddress(FCompanyTaxName, FCompanyNPWP, FServiceEmail,
                                                       TOnlinePajakSvrConn::CallbackAddress());
    // The page's address carries the key and the company's identity: over TLS unless the
    // service stands on this machine.
    if (!page.isValid() || !IsSecureOrLoopback(page)) {
        // Nothing was registered, so the previous link is put back before the message is raised.
        FServiceEmail = oldEmail;
        FServiceUserId = oldUserId;
        // The query, path and user information are cut from the address shown, which leaves the
        // scheme and host without the key or the company's data.
        throw Exception(Format(TaxText::OP_NOT_SECURE.Text(), {page.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemovePath)}));
    }
    auto* browser = new TfrmBrowser(nullptr, TOnlinePajakSvrConn::CallbackAddress(), page.toString(QUrl::FullyEncoded));
    FBrowser = browser;
    // Must be set before ShowModal: the page is loaded when the window is shown, and the browser
    // window lets navigations pass unexamined while OnUserId is empty.
    browser->OnUserId = [this](const QString& address) { UserIdReceived(address); };
    browser->AfterConstruction();
    if (OnBrowserCreated)
        OnBrowserCreated(browser);
    browser->ShowModal();
    // Closed by the clerk or by the callback: the window and its browser go now.
    if (FBrowser)
        delete FBrowser.data();
}

// Runs inside the browser's navigation event. The browser window has stored the ID before it
// calls, so it is read from there and the address is not parsed again. Setting the modal result
// ends ShowModal in btnRegisterClick, which then deletes the window.
void TfrmOnlinePajak::UserIdReceived(const QString& /*address*/)
{
    if (!FBrowser)
        return;
    FServiceUserId = FBrowser->UserId();
    FBrowser->SetModalResult(mrOk);
    SaveServiceIdentity();
}

// Writes the address and user ID to the company and, for an address not yet registered, to
// ONLINE_PAJAK. Both writes share one transaction, so they are kept together or not at all. A
// failure is shown here and not passed on to the caller.
void TfrmOnlinePajak::SaveServiceIdentity()
{
    if (Trans->InTransaction())
        Trans->Rollback();
    OnlinePajakFormDetail::TRollback rollback{Trans.get()};
    try {
        Trans->StartTransaction();
        ExecSQLValues(*SQL, QStringLiteral("UPDATE Company SET OnlinePajakEmail = ?, OnlinePajakUserId = ?"),
                      {FServiceEmail, FServiceUserId});
        // FindRegisteredUserId replaces FServiceUserId with the ID it finds. Here just the yes or
        // no is wanted, so the ID being saved is set aside and put back before the insert uses it.
        const QString userId = FServiceUserId;
        const bool known = FindRegisteredUserId(*SQL);
        FServiceUserId = userId;
        if (!known && !FServiceEmail.isEmpty())
            ExecSQLValues(*SQL,
                          QStringLiteral("insert into ONLINE_PAJAK(ID, EMAIL, USERID) values((select Id from "
                                         "getOnlinePajakId), ?, ?)"),
                          {FServiceEmail.toLower(), FServiceUserId});
        // The commit ends the transaction, which leaves the rollback guard with nothing to do.
        Trans->Commit();
        // Follows the commit, so after a failed save the hidden field still holds its former text;
        // the finish page compares against it.
        edtAPIToken->setText(FServiceUserId);
    } catch (const std::exception& e) {
        MessageDlg(QString::fromUtf8(e.what()), TMsgDlgType::mtError, mbOK);
    }
    UpdateIdentityControls();
}

// Collects the invoices of this return that the service has already accepted. It runs in the
// caller's open transaction and closes the statement, which LoadInvoices then uses for the rows.
QSet<QString> TfrmOnlinePajak::AcceptedBefore()
{
    QSet<QString> keys;
    ExecSQLValues(*SQL, QStringLiteral("select INVOICETYPE, INVOICEID from ONLINE_PAJAK_UPLOADED where PPNID = ?"),
                  {FModule.RecordID()});
    while (!SQL->Eof()) {
        // The type letter is part of the key because sales and purchase invoices are numbered in
        // separate tables: sales invoice 120 gives "A120" and purchase invoice 120 gives "B120".
        keys.insert(SQL->Fields(0).AsString().trimmed() + QString::number(SQL->Fields(1).AsInteger()));
        SQL->Next();
    }
    SQL->Close();
    return keys;
}

// Builds the upload list once per window, so going back and pressing Next again keeps it.
// FInvoicesLoaded is set at the end: after a failure halfway the next try starts over, which is
// why the list, the refusals and the count are cleared first.
void TfrmOnlinePajak::LoadInvoices()
{
    if (FInvoicesLoaded)
        return;
    FInvoiceList->Clear();
    FRefused.clear();
    FSkippedCount = 0;
    if (Trans->InTransaction())
        Trans->Rollback();
    Trans->StartTransaction();
    OnlinePajakFormDetail::TRollback rollback{Trans.get()};
    // Read completely before the rows are walked, since the filling functions use the same
    // statement.
    const QSet<QString> accepted = AcceptedBefore();
    const int year = FModule.Header().Int(QStringLiteral("PPNYEAR"));
    const auto walk = [&](TPPNList& list, bool purchase) {
        for (const TPPNListRow& row : list.Rows) {
            // A row is taken when it is an invoice within the date filter, has a positive tax type
            // and carries data type 1 in at least one of its two taxes. Types 0 and 1 pass, 0 and
            // 0 do not.
            if (!row.IsInvoice || !FModule.RowInDateFilter(row) || !(row.Tax1DataType == 1 || row.Tax2DataType == 1) ||
                row.TaxType <= 0)
                continue;
            if (accepted.contains((purchase ? QStringLiteral("B") : QStringLiteral("A")) + QString::number(row.InvoiceId))) {
                // Counted after the filter, so the figure shown covers just those invoices that
                // would otherwise have been sent.
                ++FSkippedCount;
                continue;
            }
            TInvoiceOP* record = FInvoiceList->AddInvoice();
            if (purchase)
                FillPurchaseInvoiceOP(*record, row, year, *SQL);
            else
                FillSalesInvoiceOP(*record, row, year, *SQL);
        }
    };
    walk(FModule.SalesList(), false);
    walk(FModule.PurchaseList(), true);
    // An invoice whose line values cannot be computed is named and kept back.
    for (int i = FInvoiceList->Count() - 1; i >= 0; --i) {
        const TInvoiceOP* record = FInvoiceList->Items(i);
        if (record->RefusalReason.isEmpty())
            continue;
        // Walking from the end keeps the indexes still to be visited valid after a removal, and
        // prepending restores the list order: with 2 and 5 refused, 5 is met first but 2 is listed
        // first. The text is made before Remove, which destroys the record.
        FRefused.prepend(Format(TaxText::OP_REFUSED.Text(), {record->invoiceNumber, record->RefusalReason}));
        FInvoiceList->Remove(i);
    }
    FInvoicesLoaded = true;
    // Counted and summed after the refused records are gone, so the confirmation page shows what
    // will be sent.
    FInvoiceCount = FInvoiceList->Count();
    FConfirmSalesTotal = FInvoiceList->SalesTotal();
    FConfirmPurchaseTotal = FInvoiceList->PurchaseTotal();
}

bool TfrmOnlinePajak::ClaimInvoice(const TInvoiceOP& invoice)
{
    // The record is written before the invoice is sent and committed once it is accepted: while
    // it is held, another user's upload of the same return cannot write it and passes the
    // invoice over; once committed, it stands for every later upload.
    ReleaseClaim();
    // A transaction apart from Trans, so that an accepted invoice can be committed by itself. With
    // nowait, an insert that collides with another user's open claim fails at once and the upload
    // goes on to the next invoice.
    auto t = std::make_unique<TIBTransaction>();
    t->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    t->SetDefaultDatabase(FDatabase);
    t->StartTransaction();
    try {
        // Declared inside the try block, so the statement is gone before its transaction is rolled
        // back or handed to FClaim.
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(t.get());
        ExecSQLValues(q,
                      QStringLiteral("insert into ONLINE_PAJAK_UPLOADED (PPNID, INVOICETYPE, INVOICEID, INVOICENO, "
                                     "USERID, UPLOADTIME) values (?, ?, ?, ?, ?, ?)"),
                      {FModule.RecordID(), invoice.invoiceType, invoice.InvoiceId, invoice.invoiceNumber.left(30),
                       FServiceUserId.left(60), QVariant::fromValue(Now())});
    } catch (const std::exception& e) {
        if (t->InTransaction())
            t->Rollback();
        // Held by another upload, or accepted by one meanwhile: not sent from here.
        if (IsRowHeldError(e) || IsUniqueKeyError(e))
            return false;
        // Any other database error is no sign of a competing upload. It goes up to the caller
        // instead of passing for an invoice taken elsewhere.
        throw;
    }
    // From here FClaim keeps the uncommitted row alive until RecordAccepted commits it or
    // ReleaseClaim rolls it back. At most one claim is held at a time.
    FClaim = std::move(t);
    return true;
}

// The claim held is the one for the invoice just answered, so the argument is not needed. If the
// commit throws, FClaim is still set and the next ReleaseClaim rolls it back.
void TfrmOnlinePajak::RecordAccepted(const TInvoiceOP& invoice)
{
    (void)invoice;
    // Kept at once: an upload cut short later still knows it.
    if (FClaim && FClaim->InTransaction())
        FClaim->Commit();
    FClaim.reset();
}

// Does nothing when no claim is held, so it can be called freely: before a new claim, at the end
// of an upload and when the window is destroyed. After RecordAccepted there is nothing left to
// undo.
void TfrmOnlinePajak::ReleaseClaim()
{
    // The invoice was refused, or its answer never came: it may be sent again.
    if (FClaim && FClaim->InTransaction())
        FClaim->Rollback();
    FClaim.reset();
}

void TfrmOnlinePajak::ShowProgress()
{
    if (!FConnection)
        return;
    const int percent = FConnection->GetProgressPercent();
    ProgressBar->setValue(percent);
    lblProgressPercent->setText(QString::number(percent) + QLatin1Char('%'));
    // StartedCount counts from 1 and the list from 0: with 3 started, the record at index 2 is
    // shown. Before the first invoice the index is -1 and the label keeps its text.
    const int index = FConnection->StartedCount - 1;
    if (index >= 0 && index < FInvoiceList->Count())
        lblProgressInvoice->setText(FInvoiceList->Items(index)->invoiceNumber);
}

void TfrmOnlinePajak::StartUpload()
{
    // Releases the claim of a last invoice that was not accepted, whether UploadInvoices returns
    // or throws. Without it the row would stay held and block other users until the window is
    // closed.
    struct TRelease {
        TfrmOnlinePajak* F;
        ~TRelease() { F->ReleaseClaim(); }
    } release{this};
    FConnection->UploadInvoices(*FInvoiceList, FServiceUserId);
    // Not reached when the upload throws; btnNextClick then goes back to the confirmation page,
    // and the timer must not turn it to the finish page.
    ProgressTimer->start();
}

// Does the work of the current page and moves on: welcome checks and loads, confirmation uploads,
// finish closes. A check that fails throws or shows a message and the page stays, except where the
// wizard cannot go on and closes.
void TfrmOnlinePajak::btnNextClick()
{
    struct TBusy {
        TfrmOnlinePajak* F;
        THourGlass Glass;
        // Disabled at once because events are still handled during the upload, and a second click
        // would enter this method again.
        explicit TBusy(TfrmOnlinePajak* f) : F(f) { F->btnNext->setEnabled(false); }
        // Runs on every way out, exceptions included, and gives the button the state that fits the
        // page then shown.
        ~TBusy() { F->UpdatePage(); }
    } busy(this);
    QWidget* page = PageControl->currentWidget();
    if (page == tsFinish) {
        // The hidden field is filled when the ID is read or committed, so a difference points to
        // an ID not yet stored. It is worth storing once at least one invoice has been accepted
        // under it.
        if (FConnection->SuccessCount > 0 && edtAPIToken->text() != FServiceUserId)
            SaveServiceIdentity();
        Close();
        return;
    }
    if (page == tsWelcome) {
        if (editEmail->text().trimmed().isEmpty()) {
            editEmail->setFocus();
            throw Exception(Format(PRS::MSG_ERROR_EMPTY.Text(), {TaxText::OP_EMAIL_NEXT.Text()}));
        }
        CheckSetUp();
        // The number is read just once, in FormCreate, and cannot be entered here, so the wizard
        // closes instead of waiting for it.
        if (FCompanyNPWP.isEmpty()) {
            MessageDlg(TaxText::OP_NPWP_MISSING.Text(), TMsgDlgType::mtError, mbOK);
            Close();
            return;
        }
        // An address typed in place of the linked one is not linked until Register: the
        // invoices would go to the account of the other address.
        if (FServiceUserId.isEmpty() ||
            editEmail->text().trimmed().compare(FServiceEmail.trimmed(), Qt::CaseInsensitive) != 0) {
            if (btnRegister->isVisible())
                btnRegister->setFocus();
            throw Exception(TaxText::OP_NOT_LINKED.Text());
        }
        // May leave the list empty, when all rows were filtered out, sent before or refused. The
        // message then names the last two cases before the window closes.
        LoadInvoices();
        if (FInvoiceList->Count() > 0) {
            ShowPage(tsConfirmation);
            return;
        }
        QString message = TaxText::OP_NOTHING_TO_UPLOAD.Text();
        if (FSkippedCount > 0)
            message += QStringLiteral("\r\n\r\n") + Format(TaxText::OP_SKIPPED.Text(), {FSkippedCount});
        for (const QString& line : FRefused)
            message += QStringLiteral("\r\n") + line;
        MessageDlg(message, TMsgDlgType::mtError, mbOK);
        Close();
        return;
    }
    if (page == tsConfirmation) {
        // UpdatePage already disables Start while the box is clear; this check keeps the rule for
        // any other way into the method.
        if (!cbToS->isChecked()) {
            cbToS->setFocus();
            throw Exception(TaxText::OP_TOS.Text());
        }
        // The window stays responsive while the requests run: the progress page follows them
        // and Cancel stops after the invoice being sent.
        ShowPage(tsProgress);
        ShowProgress();
        try {
            StartUpload();
        } catch (...) {
            // Takes the user back to the confirmation page with Start disabled. The exception is
            // thrown on afterwards, so the reason still gets reported.
            FUploadFailed = true;
            ShowPage(tsConfirmation);
            if (FCloseAfterUpload) {
                FCloseAfterUpload = false;
                // A close asked for during the upload is carried out from the event loop, after
                // this handler and its guard have finished with the form.
                QTimer::singleShot(0, this, [this] { Close(); });
            }
            throw;
        }
        if (FCloseAfterUpload) {
            FCloseAfterUpload = false;
            // FormCloseQuery asks its question on the progress page. Leaving that page first keeps
            // the user, who has already answered it, from being asked again.
            PageControl->setCurrentWidget(tsFinish);
            QTimer::singleShot(0, this, [this] { Close(); });
        }
        return;
    }
    // Next is hidden on the progress page unless ProgressTimerTimer has failed and shown it again;
    // it is then the way to the results.
    if (page == tsProgress)
        ShowPage(tsFinish);
}

void TfrmOnlinePajak::btnPriorClick()
{
    // Relies on the order of the tabs: from confirmation, index 1, it goes to welcome, index 0,
    // and there it stops.
    const int i = PageControl->currentIndex();
    if (i > 0)
        ShowPage(PageControl->widget(i - 1));
}

// During an upload this just asks for the stop and keeps the window open, so the results can still
// be shown. Otherwise it closes, by way of FormCloseQuery.
void TfrmOnlinePajak::btnCancelClick()
{
    if (PageControl->currentWidget() == tsProgress && FConnection && FConnection->Uploading()) {
        FConnection->Cancel();
        UpdatePage();
        return;
    }
    Close();
}

// Works in two ticks: one sees that the upload has ended and draws the final percentage, the next
// turns to the finish page. At one tick a second, the last state stays readable for about a
// second.
void TfrmOnlinePajak::ProgressTimerTimer()
{
    try {
        if (FUploadFinished) {
            ProgressTimer->stop();
            ShowPage(tsFinish);
            return;
        }
        // A stopped upload ends as well: the finish page tells what was sent.
        FUploadFinished = FConnection->IsFinished() || !FConnection->Uploading();
        ShowProgress();
        repaint();
    } catch (...) {
        // Stopped before the message opens, because the message box handles events and further
        // ticks could fail again and pile up more messages.
        ProgressTimer->stop();
        btnNext->setVisible(true);
        MessageDlg(TaxText::OP_PROGRESS_FAILED.Text(), TMsgDlgType::mtError, mbOK);
        throw;
    }
}

void ShowOnlinePajakWizard(QWidget* owner, TdmPPN1106& module, TIBDatabase* database)
{
    // The window frees itself on closing, so it may be gone when ShowModal returns. The guarded
    // pointer is then null, and the delete covers the case where it still exists.
    QPointer<TfrmOnlinePajak> wizard = CreateForm<TfrmOnlinePajak>(owner, database, module);
    wizard->ShowModal();
    if (wizard)
        delete wizard.data();
}

// Hands the wizard over as a function, so the code that opens it needs no knowledge of this form.
// It has to run before the wizard is first asked for.
void RegisterOnlinePajakWizard()
{
    SetOnlinePajakWizard(ShowOnlinePajakWizard);
}
