/*
 * Edits one row of CONTACT within a transaction handed in by the caller. FormCreate checks the
 * arguments, reads the person's name, configures the dataset, builds the pages and puts a new
 * contact into insert state. The edits write to the dataset through one shared data source, whose
 * events also keep the caption and the mail button up to date. OK and the Yes answer at closing
 * both go through PostContact, which posts the row and sends the reply message.
 */
#include "setup/VContactForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "ui/NvFormProp.h"
#include "fb/IBSQL.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace VContactFormText {
// The contact card's title: a new contact, or the contact's name, at its customer or vendor.
constinit TResString NEW_CAPTION{"VCONTACT_NEW_CAPTION", "New Contact at %s"};
constinit TResString CAPTION{"VCONTACT_CAPTION", "%s at %s"};
// What a contact without first and last name is refused with.
constinit TResString CONTACT_NAME{"VCONTACT_CONTACT_NAME", "Contact Name"};

// The message tables translate these texts.
const TResStringGroup VContactFormTexts{&NEW_CAPTION, &CAPTION, &CONTACT_NAME};
} // namespace VContactFormText

// Stores the arguments and makes data objects that are not yet connected. The checks, queries and
// controls come in FormCreate, so until that has run the control pointers are null.
TfrmVContact::TfrmVContact(QWidget* owner, int replyMessage, TIBTransaction* transaction, HWND replyHandle,
                           int contactID, int personID, TIBDatabase* database)
    : TAnchestorForm(owner), FReplyMessage(replyMessage), FTransaction(transaction), FReplyHandle(replyHandle),
      FContactID(contactID), FPersonID(personID), FDatabase(database), FContact(std::make_unique<TIBDataSet>()),
      FOwner(std::make_unique<TIBQuery>()), FSource(std::make_unique<TDataSource>()),
      FSQL(std::make_unique<TIBSQL>())
{
    setObjectName(QStringLiteral("frmVContact"));
    // Key preview gives FormKeyDown the keys ahead of the focused edit, which moving on with Enter
    // depends on.
    SetKeyPreview(true);
    // Closing frees the card, so a pointer kept by the caller must not be used after a successful
    // close.
    SetDefaultCloseAction(caFree);
    resize(420, 390);
}

TfrmVContact::~TfrmVContact()
{
    // The source is detached first, so that cancelling and closing the contact below sends no
    // events to the edits or to UpdateCaption while the card is being torn down.
    FSource->SetDataSet(nullptr);
    // The transaction is the caller's: a contact left in edit is only dropped, never committed.
    if (FContact->Active() && Editing())
        FContact->Cancel();
    FContact->Close();
    FOwner->Close();
    FSQL->Close();
}

bool TfrmVContact::Editing() const
{
    // Insert counts as editing. FormCreate leaves a new contact in insert state, so closing a new
    // card still asks about saving, even before something was typed.
    return FContact->State() == TDataSetState::dsEdit || FContact->State() == TDataSetState::dsInsert;
}

QString TfrmVContact::FullName() const
{
    if (!FContact->Active())
        return {};
    const QString first = FContact->FieldByName(QStringLiteral("FIRSTNAME"))->AsString().trimmed();
    const QString last = FContact->FieldByName(QStringLiteral("LASTNAME"))->AsString().trimmed();
    // Both parts are trimmed beforehand, so a name of spaces counts as empty. "Ann" and "Lee" give
    // "Ann Lee"; "Ann" with an empty last name gives "Ann", without a trailing space.
    return !first.isEmpty() && !last.isEmpty() ? QString(first + QLatin1Char(' ') + last) : QString(first + last);
}

TDBEdit* TfrmVContact::AddEdit(QWidget* page, const char* name, const QString& caption, const char* field, int x,
                               int y, int w, int labelWidth)
{
    auto* label = new QLabel(caption, page);
    // The three-letter prefix of the edit's name is replaced: "edtFax" gives the label "lblFax". A
    // name passed in therefore has to start with such a prefix.
    label->setObjectName(QStringLiteral("lbl") + QLatin1String(name).mid(3));
    label->setGeometry(x, y + 3, labelWidth, 17);
    auto* edit = new TDBEdit(page);
    edit->setObjectName(QLatin1String(name));
    // The edit starts where its label ends: x 14 with a label width of 85 puts it at 99.
    edit->setGeometry(x + labelWidth, y, w, 22);
    edit->SetDataSource(FSource.get());
    edit->SetDataField(QLatin1String(field));
    // With a buddy set, the "&" letter in the caption works as an Alt shortcut into the edit.
    label->setBuddy(edit);
    return edit;
}

void TfrmVContact::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    // Thrown before a single control is made; FormShow recognises this case by the null
    // PageControl1.
    if (!FTransaction || !FDatabase)
        throw Exception(QStringLiteral("The contact card needs the calling card's transaction"));
    // The default database and the start of the transaction are supplied just where the caller
    // left them out. A transaction already running is joined, so the queries below also see the
    // caller's uncommitted rows.
    if (!FTransaction->DefaultDatabase())
        FTransaction->SetDefaultDatabase(FDatabase);
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();

    FOwner->SetDatabase(FDatabase);
    FOwner->SetTransaction(FTransaction);
    FOwner->SetSQLText(QStringLiteral("select ID, NAME, PERSONTYPE from PERSONDATA where ID = :ID"));
    FOwner->ParamByName(QStringLiteral("ID")).SetAsInteger(FPersonID);
    FOwner->Open();
    // Without the person's row there is no name for the caption and no owner to attach the contact
    // to.
    if (FOwner->IsEmpty())
        throw Exception(QStringLiteral("The customer or vendor of this contact no longer exists"));
    FSQL->SetDatabase(FDatabase);
    FSQL->SetTransaction(FTransaction);
    FOwnerName = FOwner->FieldByName(QStringLiteral("NAME"))->AsString();

    FContact->SetDatabase(FDatabase);
    FContact->SetTransaction(FTransaction);
    // Both keys have to match, so an existing contact number under a different person yields no
    // row.
    FContact->SetSelectSQL(QStringLiteral("select * from CONTACT where CONTACTID = :CONTACTID and ID = :ID"));
    FContact->SetInsertSQL(QStringLiteral(
        "insert into CONTACT (ID, CONTACTID, LASTNAME, FIRSTNAME, JOBTITLE, BUSINESSPHONE, BUSINESSPHONEEXT, "
        "BUSINESSPHONE2, BUSINESSPHONE2EXT, HOMEPHONE, FAX, CELLULAR, PAGER, EMAIL, NOTES) values (:ID, :CONTACTID, "
        ":LASTNAME, :FIRSTNAME, :JOBTITLE, :BUSINESSPHONE, :BUSINESSPHONEEXT, :BUSINESSPHONE2, :BUSINESSPHONE2EXT, "
        ":HOMEPHONE, :FAX, :CELLULAR, :PAGER, :EMAIL, :NOTES)"));
    // The OLD_ parameters carry the key values the row had before the edit. Neither key is in the
    // set list, so an update cannot move a contact to another person.
    FContact->SetModifySQL(QStringLiteral(
        "update CONTACT set LASTNAME = :LASTNAME, FIRSTNAME = :FIRSTNAME, JOBTITLE = :JOBTITLE, BUSINESSPHONE = "
        ":BUSINESSPHONE, BUSINESSPHONEEXT = :BUSINESSPHONEEXT, BUSINESSPHONE2 = :BUSINESSPHONE2, BUSINESSPHONE2EXT = "
        ":BUSINESSPHONE2EXT, HOMEPHONE = :HOMEPHONE, FAX = :FAX, CELLULAR = :CELLULAR, PAGER = :PAGER, EMAIL = :EMAIL, "
        "NOTES = :NOTES where ID = :OLD_ID and CONTACTID = :OLD_CONTACTID"));
    FContact->SetRefreshSQL(QStringLiteral("select * from CONTACT where CONTACTID = :CONTACTID"));
    FContact->AddField<TIntegerField>(QStringLiteral("ID"));
    FContact->AddField<TIntegerField>(QStringLiteral("CONTACTID"));
    FContact->AddField<TStringField>(QStringLiteral("LASTNAME"), 30);
    FContact->AddField<TStringField>(QStringLiteral("FIRSTNAME"), 30);
    FContact->AddField<TStringField>(QStringLiteral("JOBTITLE"), 40);
    for (const char* f : {"BUSINESSPHONE", "BUSINESSPHONE2", "HOMEPHONE", "FAX", "CELLULAR", "PAGER"})
        FContact->AddField<TStringField>(QLatin1String(f), 20);
    FContact->AddField<TStringField>(QStringLiteral("BUSINESSPHONEEXT"), 10);
    FContact->AddField<TStringField>(QStringLiteral("BUSINESSPHONE2EXT"), 10);
    FContact->AddField<TStringField>(QStringLiteral("EMAIL"), 30);
    FContact->AddField<TStringField>(QStringLiteral("NOTES"), 240);
    // Both keys are filled when the insert begins, not when it is posted. The contact number is
    // read through FSQL, which must already have its database and transaction, and it is drawn
    // even if the card is cancelled later.
    FContact->OnNewRecord = [this](TDataSet* ds) {
        ds->FieldByName(QStringLiteral("CONTACTID"))
            ->SetAsInteger(SelectInteger(*FSQL, QStringLiteral("select CONTACTID from GETCONTACTID")));
        ds->FieldByName(QStringLiteral("ID"))->SetAsInteger(FPersonID);
    };
    // Runs inside Post. The exception stops the post, the contact stays in edit and PostContact
    // does not reach its reply message. One filled name is enough. The first page is brought
    // forward before the focus is set, because an edit on a hidden page cannot take it.
    FContact->BeforePost = [this](TDataSet*) {
        if (FullName().isEmpty()) {
            PageControl1->setCurrentIndex(0);
            edtFirstName->setVisible(true);
            edtFirstName->setFocus(Qt::OtherFocusReason);
            throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {VContactFormText::CONTACT_NAME.Text()}));
        }
    };
    // For a new contact the number is -1. The dataset is opened all the same, since Insert needs
    // an open dataset.
    FContact->ParamByName(QStringLiteral("CONTACTID")).SetAsInteger(FContactID);
    FContact->ParamByName(QStringLiteral("ID")).SetAsInteger(FPersonID);
    FContact->Open();
    FSource->SetDataSet(FContact.get());

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 8, 404, 330);
    auto* general = new QWidget;
    general->setObjectName(QStringLiteral("tabGeneral"));
    auto* notes = new QWidget;
    notes->setObjectName(QStringLiteral("tabNotes"));
    PageControl1->addTab(general, QStringLiteral("&General"));
    PageControl1->addTab(notes, QStringLiteral("No&tes"));

    auto* name = new QGroupBox(QStringLiteral("Name"), general);
    name->setObjectName(QStringLiteral("grpName"));
    name->setGeometry(6, 4, 386, 78);
    edtFirstName = AddEdit(name, "edtFirstName", QStringLiteral("First &Name:"), "FIRSTNAME", 8, 20, 280, 85);
    edtLastName = AddEdit(name, "edtLastName", QStringLiteral("&Last:"), "LASTNAME", 8, 48, 280, 85);
    edtJobTitle = AddEdit(general, "edtJobTitle", QStringLiteral("&Job Title:"), "JOBTITLE", 14, 90, 280, 85);
    edtBusiness1 = AddEdit(general, "edtBusiness1", QStringLiteral("&Business 1:"), "BUSINESSPHONE", 14, 118, 160, 85);
    edtBusiness1Ext = AddEdit(general, "edtBusiness1Ext", QStringLiteral("Ext:"), "BUSINESSPHONEEXT", 262, 118, 80, 30);
    edtBusiness2 = AddEdit(general, "edtBusiness2", QStringLiteral("Bu&siness 2:"), "BUSINESSPHONE2", 14, 146, 160, 85);
    edtBusiness2Ext = AddEdit(general, "edtBusiness2Ext", QStringLiteral("Ext:"), "BUSINESSPHONE2EXT", 262, 146, 80, 30);
    edtHome = AddEdit(general, "edtHome", QStringLiteral("Home:"), "HOMEPHONE", 14, 174, 160, 85);
    edtFax = AddEdit(general, "edtFax", QStringLiteral("Fax:"), "FAX", 14, 202, 160, 85);
    edtCellular = AddEdit(general, "edtCellular", QStringLiteral("&Cellular:"), "CELLULAR", 14, 230, 160, 85);
    edtPager = AddEdit(general, "edtPager", QStringLiteral("&Pager:"), "PAGER", 14, 258, 160, 85);
    edtEmail = AddEdit(general, "edtEmail", QStringLiteral("&E-Mail:"), "EMAIL", 14, 286, 220, 85);
    btnEmail = new QPushButton(QStringLiteral("..."), general);
    btnEmail->setObjectName(QStringLiteral("btnEmail"));
    btnEmail->setGeometry(324, 286, 30, 22);
    // Auto-default would let Enter press the button from inside an edit, where FormKeyDown uses
    // that key to move on.
    btnEmail->setAutoDefault(false);
    // Without a focus policy a click leaves the focus in the edit, and Tab passes the button by.
    btnEmail->setFocusPolicy(Qt::NoFocus);
    // Only a mail address goes to the system, behind the mail scheme.
    connect(btnEmail, &QPushButton::clicked, this, [this] {
        const QString address = FContact->FieldByName(QStringLiteral("EMAIL"))->AsString().trimmed();
        if (!address.isEmpty())
            QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + address));
    });

    memoNotes = new TDBMemo(notes);
    memoNotes->setObjectName(QStringLiteral("memoNotes"));
    memoNotes->setGeometry(6, 6, 386, 286);
    memoNotes->SetDataSource(FSource.get());
    memoNotes->SetDataField(QStringLiteral("NOTES"));
    memoNotes->setContextMenuPolicy(Qt::ActionsContextMenu);
    actWordWrap = new QAction(QStringLiteral("Word Wrap"), memoNotes);
    actWordWrap->setObjectName(QStringLiteral("WordWrap1"));
    actWordWrap->setCheckable(true);
    actWordWrap->setChecked(true);
    memoNotes->addAction(actWordWrap);
    // The action was checked before its handler is connected below, so the first wrap mode has to
    // be set by hand.
    memoNotes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // With wrapping on, the scroll bars appear when needed; with it off, both are shown
    // permanently.
    connect(actWordWrap, &QAction::toggled, memoNotes, [this](bool wrap) {
        memoNotes->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        const auto policy = wrap ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
        memoNotes->setVerticalScrollBarPolicy(policy);
        memoNotes->setHorizontalScrollBarPolicy(policy);
    });

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(250, 350, 75, 25);
    btnOK->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(335, 350, 75, 25);
    btnCancel->setAutoDefault(false);
    btnCancel->setProperty("Cancel", true);
    // Posting can throw, and an exception must not escape from a slot into Qt's event loop, so
    // both buttons work through RunGuarded.
    connect(btnOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnCancelClick(); }); });

    // The workstation's font settings.
    FormProperty = TNvFormProperty::NewForDialog(this);
    FormProperty->ApplyPreferredFont(logicalDpiY());

    // Connected once the controls exist and ahead of the Insert below, so that the change of state
    // is already noticed.
    FSource->OnDataChange = [this](TDataSource*, TField*) { UpdateCaption(); };
    FSource->OnStateChange = [this](TDataSource*) { UpdateCaption(); };
    // The number -1 and a contact not found under this person both lead to a new contact.
    if (FContactID == -1 || FContact->IsEmpty())
        FContact->Insert();
    UpdateCaption();
}

void TfrmVContact::UpdateCaption()
{
    if (!FContact->Active())
        return;
    const QString full = FullName();
    // The title follows the name fields: with a person called X, an empty contact reads "New
    // Contact at X", and once the first name Ann is in the field it reads "Ann at X".
    SetCaption(full.isEmpty() ? Format(VContactFormText::NEW_CAPTION.Text(), {FOwnerName})
                              : Format(VContactFormText::CAPTION.Text(), {full, FOwnerName}));
    if (btnEmail)
        btnEmail->setEnabled(!FContact->FieldByName(QStringLiteral("EMAIL"))->AsString().trimmed().isEmpty());
}

void TfrmVContact::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    // A card opened without its caller's transaction or person was refused when it was made
    // (the reason was shown then): it has no pages to show.
    if (!PageControl1)
        return;
    PageControl1->setCurrentIndex(0);
    edtFirstName->setFocus(Qt::OtherFocusReason);
}

void TfrmVContact::PostContact()
{
    // What is being typed in the focused edit belongs to the contact.
    if (auto* edit = dynamic_cast<TDBEdit*>(QApplication::focusWidget()))
        edit->UpdateRecord();
    // With nothing in edit there is nothing to post and the caller gets no message: OK on an
    // untouched contact simply closes the card.
    if (!Editing())
        return;
    // Post throws when BeforePost or the database refuses the row, so the message below goes out
    // for posted contacts alone.
    FContact->Post();
    // A handle or message number of zero switches the reply off. The message carries no contact
    // number, both parameters being 0, so the receiver has to reread its contacts.
    if (FReplyHandle > 0 && FReplyMessage > 0)
        PostMessage(FReplyHandle, unsigned(FReplyMessage), 0, 0);
}

void TfrmVContact::btnOKClick()
{
    // If this throws, the flag below is not set and the card stays open with the contact still in
    // edit.
    PostContact();
    // The flag makes FormCloseQuery skip its question. It is taken back when the close is refused,
    // or a later close would go through unasked. After a successful Close the card may be on its
    // way to being freed, so no member is touched then.
    FClosingByButton = true;
    if (!Close())
        FClosingByButton = false;
}

void TfrmVContact::btnCancelClick()
{
    // Cancel closes the card the ordinary way: a contact being edited is asked about first.
    Close();
}

void TfrmVContact::FormCloseQuery(QObject* sender, bool& canClose)
{
    TAnchestorForm::FormCloseQuery(sender, canClose);
    // A refusal by the base class stands. There is no question when OK is closing the card, when
    // the contact was not opened or when nothing is in edit.
    if (!canClose || FClosingByButton || !FContact->Active() || !Editing())
        return;
    switch (MessageDlg(ProjectResourceString::MSG_CONFIRM_SAVE.Text(), TMsgDlgType::mtConfirmation,
                       mbYesNoCancel)) {
    case mrYes:
        // A refused contact keeps the card open.
        canClose = RunGuarded([this] { PostContact(); });
        break;
    case mrNo:
        // Drops this contact's edit but leaves the transaction running, with whatever the caller
        // has done in it.
        FContact->Cancel();
        break;
    // Any other answer, Cancel included, keeps the card open and the edit intact.
    default:
        canClose = false;
    }
}

void TfrmVContact::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    QWidget* focused = QApplication::focusWidget();
    // Enter in the notes starts a new line; on a button it is the button's.
    if (qobject_cast<QPlainTextEdit*>(focused) || qobject_cast<QAbstractButton*>(focused))
        return;
    // Zero marks the key as handled. Enter then moves to the next control, and Shift+Enter to the
    // previous one.
    key = 0;
    SelectNextControl(this, !(shift & Qt::ShiftModifier));
}
