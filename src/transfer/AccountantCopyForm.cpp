/*
 * Builds the accountant's copy wizard as three stacked pages with one shared row of buttons, and
 * hands the input of the last page to a data module that makes the copy. Next and Previous only
 * move the page index, after which ShowButtons brings the buttons, the focus and the default
 * button into line with it. Bad input is refused by throwing, and the clicks of Next, Previous and
 * Create Copy run inside RunGuarded. FormCreate has to run before a copy can be made, because it
 * creates the module that the last step fills and calls.
 */
#include "transfer/AccountantCopyForm.h"
#include "transfer/BranchCopyText.h"

#include "dbadmin/CreateAccountantCopyDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/DatabaseDM.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtCore/QDate>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// The label belongs to its Qt parent, so callers keep the pointer only for a buddy or a layout. A
// heading is bold and 1.2 times the usual size, so a 10 point font becomes 12 points.
QLabel* NewLabel(QWidget* parent, const char* name, const char* caption, bool heading = false)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    if (heading) {
        QFont f = label->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.2);
        label->setFont(f);
    }
    return label;
}

// The characters no file name may hold, in the order the message lists them.
const QString BadFileNameCharacters = QStringLiteral("\\/:*?\"<>|");

} // namespace

// The pages are added in the order in which they are walked through, and ShowButtons takes the
// last one as the page that creates the copy. A page added after TabDivPeriod would take over that
// role, so new pages belong before it.
TfrmCreateAccountantCopy::TfrmCreateAccountantCopy(TIBDatabase* database, QWidget* owner) : TAnchestorForm(owner), FDatabase(database)
{
    setObjectName(QStringLiteral("frmCreateAccountantCopy"));
    SetCaption(QStringLiteral("Creating Accountant's Copy"));
    auto* layout = new QVBoxLayout(this);
    PageControl = new QStackedWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl, 1);

    TabOverview = new QWidget(PageControl);
    TabOverview->setObjectName(QStringLiteral("TabOverview"));
    {
        auto* v = new QVBoxLayout(TabOverview);
        v->addWidget(NewLabel(TabOverview, "lblOverviewTitle", "The Accountant's Copy", true));
        v->addWidget(NewLabel(TabOverview, "lblOverview",
                              "You (the client) make a copy of your company file for your accountant and go on working in "
                              "your own file. Your accountant works in the copy and sends you back a file of changes, which "
                              "you import into your company file."));
        auto* diagram = new QGridLayout;
        diagram->addWidget(NewLabel(TabOverview, "lblClient", "Client", true), 0, 0, Qt::AlignCenter);
        diagram->addWidget(NewLabel(TabOverview, "lblToAccountant", "Accountant's copy file  \u00bb"), 0, 1, Qt::AlignCenter);
        diagram->addWidget(NewLabel(TabOverview, "lblAccountant", "Accountant", true), 0, 2, Qt::AlignCenter);
        diagram->addWidget(NewLabel(TabOverview, "lblToClient", "\u00ab  File of the accountant's changes"), 1, 1, Qt::AlignCenter);
        // The two captions between Client and Accountant are to stay on one line. They are found
        // again by object name, so the names here must match those given to NewLabel above, or
        // findChild returns null.
        for (const char* arrow : {"lblToAccountant", "lblToClient"})
            TabOverview->findChild<QLabel*>(QString::fromLatin1(arrow))->setWordWrap(false);
        diagram->setColumnStretch(0, 1);
        diagram->setColumnStretch(1, 2);
        diagram->setColumnStretch(2, 1);
        diagram->setVerticalSpacing(12);
        v->addSpacing(24);
        v->addLayout(diagram);
        v->addStretch(1);
    }
    PageControl->addWidget(TabOverview);

    TabWork = new QWidget(PageControl);
    TabWork->setObjectName(QStringLiteral("TabWork"));
    {
        auto* v = new QVBoxLayout(TabWork);
        v->addWidget(NewLabel(TabWork, "lblWorkTitle", "How does the Accountant's Copy Work ?", true));
        v->addWidget(NewLabel(TabWork, "lblWorkCreate",
                              "1. Create the copy: choose the dividing period and a file name, and hand the copy to your accountant."));
        v->addWidget(NewLabel(TabWork, "lblWorkContinue",
                              "2. Continue working: the accountant works on the transactions up to the dividing period in the "
                              "copy; you go on working after it in your own file."));
        v->addWidget(NewLabel(TabWork, "lblWorkImport",
                              "3. Import the accountant's changes: the accountant exports the changes for the client, and you "
                              "import that file into your company file."));
        v->addStretch(1);
    }
    PageControl->addWidget(TabWork);

    TabDivPeriod = new QWidget(PageControl);
    TabDivPeriod->setObjectName(QStringLiteral("TabDivPeriod"));
    {
        auto* g = new QGridLayout(TabDivPeriod);
        g->addWidget(NewLabel(TabDivPeriod, "lblDivPeriod", "Select your Dividing Period", true), 0, 0, 1, 3);
        auto* monthLabel = NewLabel(TabDivPeriod, "lblMonth", "&Month");
        PeriodMonthAsOf = new QSpinBox(TabDivPeriod);
        PeriodMonthAsOf->setObjectName(QStringLiteral("PeriodMonthAsOf"));
        PeriodMonthAsOf->setRange(1, 12);
        // The buddy makes Alt+M, from the ampersand in the caption, move the focus to the spin
        // box; the year and file name labels work alike.
        monthLabel->setBuddy(PeriodMonthAsOf);
        auto* yearLabel = NewLabel(TabDivPeriod, "lblYear", "&Year");
        PeriodYearAsof = new QSpinBox(TabDivPeriod);
        PeriodYearAsof->setObjectName(QStringLiteral("PeriodYearAsof"));
        PeriodYearAsof->setRange(1900, 9999);
        yearLabel->setBuddy(PeriodYearAsof);
        g->addWidget(monthLabel, 1, 0);
        g->addWidget(PeriodMonthAsOf, 1, 1);
        g->addWidget(yearLabel, 2, 0);
        g->addWidget(PeriodYearAsof, 2, 1);
        g->addWidget(NewLabel(TabDivPeriod, "lblFileTitle", "Select your Filename", true), 3, 0, 1, 3);
        auto* fileLabel = NewLabel(TabDivPeriod, "lblFileName", "&File Name");
        edtFielname = new QLineEdit(TabDivPeriod);
        edtFielname->setObjectName(QStringLiteral("edtFielname"));
        fileLabel->setBuddy(edtFielname);
        g->addWidget(fileLabel, 4, 0);
        g->addWidget(edtFielname, 4, 1, 1, 2);
        g->addWidget(NewLabel(TabDivPeriod, "lblNote",
                              "The copy lets only the user AKUNTAN sign in. Its password is made for this copy alone and "
                              "shown to you once when the copy has been created: give it to your accountant."),
                     5, 0, 1, 3);
        ProgressAnimator = new QProgressBar(TabDivPeriod);
        ProgressAnimator->setObjectName(QStringLiteral("ProgressAnimator"));
        // A range of 0 to 0 makes Qt show a busy bar without a percentage, which suits a single
        // call that reports no steps here.
        ProgressAnimator->setRange(0, 0);
        ProgressAnimator->setVisible(false);
        g->addWidget(ProgressAnimator, 6, 0, 1, 3);
        g->setColumnStretch(2, 1);
        g->setRowStretch(7, 1);
    }
    PageControl->addWidget(TabDivPeriod);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnPrev = new QPushButton(QStringLiteral("&Previous"), this);
    btnPrev->setObjectName(QStringLiteral("btnPrev"));
    btnNext = new QPushButton(QStringLiteral("&Next"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setDefault(true);
    btnCopyFile = new QPushButton(QStringLiteral("C&reate Copy"), this);
    btnCopyFile->setObjectName(QStringLiteral("btnCopyFile"));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setProperty("Cancel", true);
    for (QPushButton* b : {btnPrev, btnNext, btnCopyFile, btnCancel})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    resize(620, 420);

    // The form watches the edit's events itself, because the reason for a focus change comes with
    // the event and eventFilter decides by it.
    edtFielname->installEventFilter(this);
    // textEdited fires for typing but not for setText, so putting the upper-case text back does
    // not call this again. setText moves the cursor to the end, hence the saved position: typing b
    // between A and C leaves the cursor after the B of ABC.
    connect(edtFielname, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = text.toUpper();
        if (upper != text) {
            const int at = edtFielname->cursorPosition();
            edtFielname->setText(upper);
            edtFielname->setCursorPosition(at);
        }
    });
    connect(btnNext, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnNextClick(); }); });
    connect(btnPrev, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnPrevClick(); }); });
    connect(btnCopyFile, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnCopyFileClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Close(); });
}

// Defined here, where the module's class is complete; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TfrmCreateAccountantCopy::~TfrmCreateAccountantCopy() = default;

// The callbacks are set before the module can be asked for a copy, and the one that captures the
// form stays valid because the form owns the module.
void TfrmCreateAccountantCopy::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    FModule = std::make_unique<TdmCreateAccountantCopy>(nullptr, FDatabase);
    FModule->OnShowMessageDBResult = [](QObject*, const QString& message) { MessageDlg(message, TMsgDlgType::mtInformation, mbOK); };
    // The edit is disabled while CreateCopy runs and a disabled widget cannot take the focus, so
    // it is enabled first.
    FModule->OnSetFocusFileName = [this](QObject*) {
        edtFielname->setEnabled(true);
        edtFielname->setFocus();
    };
    // The date is read once, so month and year belong to the same day even when midnight passes
    // between the two settings.
    const QDate today = QDate::currentDate();
    PeriodMonthAsOf->setValue(today.month());
    PeriodYearAsof->setValue(today.year());
}

// Each showing starts at the first page, whatever page was open before.
void TfrmCreateAccountantCopy::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    PageControl->setCurrentIndex(0);
    ShowButtons();
}

// With pages 0 to 2, page 0 offers Next, page 1 offers Previous and Next, and page 2 offers
// Previous and Create Copy. It must be called after each change of the page index.
void TfrmCreateAccountantCopy::ShowButtons()
{
    const int page = PageControl->currentIndex(), last = PageControl->count() - 1;
    btnCopyFile->setEnabled(page == last);
    btnNext->setEnabled(page < last);
    btnPrev->setEnabled(page > 0);
    // The focus first: a button taking it on its way would make itself the default.
    if (page == last)
        edtFielname->setFocus();
    else if (!btnNext->hasFocus())
        btnNext->setFocus();
    // Both are cleared before one is chosen, so that Enter presses the button that moves the
    // current page on.
    btnNext->setDefault(false);
    btnCopyFile->setDefault(false);
    (page == last ? btnCopyFile : btnNext)->setDefault(true);
}

void TfrmCreateAccountantCopy::btnNextClick()
{
    if (PageControl->currentIndex() < PageControl->count() - 1)
        PageControl->setCurrentIndex(PageControl->currentIndex() + 1);
    ShowButtons();
}

void TfrmCreateAccountantCopy::btnPrevClick()
{
    if (PageControl->currentIndex() > 0)
        PageControl->setCurrentIndex(PageControl->currentIndex() - 1);
    ShowButtons();
}

// Judges only the characters, so an empty name passes here and is refused by btnCopyFileClick.
// Since backslash, slash and colon are refused, the user can give a bare name but no folder: A/B
// throws, and the message lists the whole set.
void TfrmCreateAccountantCopy::edtFielnameExit()
{
    for (const QChar c : edtFielname->text())
        if (BadFileNameCharacters.contains(c))
            throw Exception(Format(BranchCopyText::STR_BAD_CHARACTERS.Text(), {BranchCopyText::STR_FILE_NAME.Text(), BadFileNameCharacters}));
}

// The event is passed on to the base class in either case, so a bad name brings up the message but
// does not keep the user in the field.
bool TfrmCreateAccountantCopy::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the name for another control of this window (not for a message box or another window).
    if (watched == edtFielname && event->type() == QEvent::FocusOut) {
        // The reasons listed are moves made by keyboard, mouse, shortcut or code. A popup menu or
        // a change of the active window has a reason of its own and starts no check.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason ||
            reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason) {
            // When FocusOut arrives, Qt already names the widget that takes the focus. None at all
            // counts as leaving the field; a widget of another window does not.
            QWidget* next = QApplication::focusWidget();
            if (!next || next->window() == window())
                RunGuarded([this] { edtFielnameExit(); });
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void TfrmCreateAccountantCopy::btnCopyFileClick()
{
    // Upper case is applied again because the typing handler does not see text set by code.
    QString name = edtFielname->text().trimmed().toUpper();
    if (name.isEmpty()) {
        edtFielname->setFocus();
        throw Exception(Format(BranchCopyText::STR_MUST_HAVE_VALUE.Text(), {BranchCopyText::STR_FILE_NAME.Text()}));
    }
    // Enter can press the default button while the edit keeps the focus, so the check made on
    // leaving the field may not have run yet.
    edtFielnameExit();
    // Whatever happens, the controls come back.
    struct TEnableAgain {
        // The guard is built before the controls are disabled, so a return, an exception and a
        // success all restore them. btnNext is not in the list, as it is already disabled on the
        // last page and has to stay so.
        TfrmCreateAccountantCopy* Form;
        ~TEnableAgain()
        {
            for (QWidget* w : std::initializer_list<QWidget*>{Form->btnCopyFile, Form->btnCancel, Form->btnPrev, Form->edtFielname})
                w->setEnabled(true);
            Form->ProgressAnimator->setVisible(false);
        }
    } enableAgain{this};
    for (QWidget* w : std::initializer_list<QWidget*>{btnCopyFile, btnCancel, btnPrev, edtFielname})
        w->setEnabled(false);
    ProgressAnimator->setVisible(true);
    // CreateCopy runs in this thread, so the bar and the greyed controls are painted now. User
    // input is held back, so that no click gets in before the copy starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    FModule->DividedMonth = PeriodMonthAsOf->value();
    FModule->DividedYear = PeriodYearAsof->value();
    // The name is upper case by now, so copy.gdb is recognised and stays COPY.GDB, while COPY
    // becomes COPY.GDB.
    if (!name.contains(QLatin1String(".GDB")))
        name += QStringLiteral(".GDB");
    FModule->FileName = name;
    // On false the wizard stays open with its controls enabled again, so the user can change the
    // input and retry.
    if (!FModule->CreateCopy())
        return;
    // The guard would hide the bar only after the message box is closed, so it is hidden here
    // first.
    ProgressAnimator->setVisible(false);
    // The message shows the server, a comma and the full path, or the path alone when the server
    // name is empty.
    QString where = FModule->ServerName();
    const QString fullName = FModule->CompanyFolder() + FModule->FileName;
    where += (where.isEmpty() ? QString() : QStringLiteral(", ")) + fullName;
    MessageDlg(BranchCopyText::STR_COPY_CREATED.Text() + QLatin1Char('\r') + where + QStringLiteral("\r\r") +
                   Format(BranchCopyText::STR_COPY_PASSWORD.Text(), {TdmCreateAccountantCopy::AccountantUserName(), FModule->AccountantPassword()}),
               TMsgDlgType::mtInformation, mbOK);
    // The guard's destructor still touches the controls after this call, so the form must live on
    // until the handler returns.
    Close();
}

// The database is fetched when the page is opened, not at registration, so registering needs no
// open connection.
void RegisterAccountantCopyForm()
{
    RegisterPageForm(QStringLiteral("TfrmCreateAccountantCopy"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmCreateAccountantCopy>(GetIBDatabase());
    });
}
