/*
 * Loads one report template with its logo and field rows, lets a panel edit them, and writes them
 * back together with the layout built from them. LoadTemplate fills the template's own values and
 * LoadFields builds one row of widgets per stored field; SaveTemplate writes both, and a
 * TAccessFRF converter then turns the stored rows into layout bytes. Two queries, FMisc and
 * FTemplate, are shared by nearly all steps, so each step closes them before the next one uses
 * them. Work runs in the caller's transaction if one was given, which is never committed here,
 * otherwise in the module's own.
 */
#include "templates/FieldSelectionDM.h"

#include "core/UtilityQuery.h"
#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "posting/GLAccntUpdateUnit.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "templates/AccessFRF.h"
#include "templates/TemplateStore.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtCore/QBuffer>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

namespace FieldSelectionText {
// Takes the field's name as its argument: with TEMPLATE_NAME it reads "Field Template Name must
// have a value".
constinit TResString MUST_HAVE_VALUE{"FIELDSEL_MUST_HAVE_VALUE", "Field %s must have a value"};
constinit TResString TEMPLATE_NAME{"FIELDSEL_TEMPLATE_NAME", "Template Name"};
constinit TResString NAME_EXISTS{"FIELDSEL_NAME_EXISTS", "Template Name Already Exist !"};
constinit TResString NOT_ENTERED{"FIELDSEL_NOT_ENTERED", "%s has not been entered"};
constinit TResString LOGO{"FIELDSEL_LOGO", "Logo"};
constinit TResString NOT_INTEGER{"FIELDSEL_NOT_INTEGER", "Value must be an integer"};
constinit TResString NAME_TOO_LONG{"FIELDSEL_NAME_TOO_LONG", "Template Name can not be longer than %d characters"};
constinit TResString NO_TEMPLATE{"FIELDSEL_NO_TEMPLATE", "Template %d does not exist"};
constinit TResString CANNOT_LOAD{"FIELDSEL_CANNOT_LOAD",
                                 "Can not load template from file %s.\n\rTemplate File not created using this KESTROVA version."};
constinit TResString CAPTION{"FIELDSEL_CAPTION", "Caption"};

// The message tables translate these texts.
const TResStringGroup FieldSelectionDMTexts{&MUST_HAVE_VALUE, &TEMPLATE_NAME, &NAME_EXISTS, &NOT_ENTERED,
    &LOGO, &NOT_INTEGER, &NAME_TOO_LONG, &NO_TEMPLATE, &CANNOT_LOAD, &CAPTION};
} // namespace FieldSelectionText

namespace FieldSelectionDetail {

// Name of the dynamic property that groups order edits. LoadFields sets 1 for section 2 and 2 for
// section 6, and OrderExit swaps numbers only between edits with the same tag.
const char* const OrderTag = "OrderTag";

// Reads a stored switch: 1 is on, while null and every other number are off.
bool IsOn(TIBSQL& q, const char* column)
{
    const TIBSQLField& f = q.FieldByName(QLatin1String(column));
    return !f.IsNull() && f.AsInteger() == 1;
}

// An object that was never tagged gives 0, because a missing property converts to 0; that matches
// neither of the two order groups.
int TagOf(const QObject* o)
{
    return o ? o->property(OrderTag).toInt() : 0;
}

// An order edit's number; fallback for a text that is no integer.
int OrderValue(const QLineEdit* edit, int fallback)
{
    // An empty text also fails the conversion and gives the fallback, so callers choose what a
    // blank edit means: 0 when saving, -1 when looking for a matching number.
    bool ok = false;
    const int v = edit->text().trimmed().toInt(&ok);
    return ok ? v : fallback;
}

} // namespace FieldSelectionDetail

using namespace FieldSelectionDetail;

// ---------------------------------------------------------------- a panel row

TDetField::TDetField(QWidget* parent, int top, int left, int row)
    : Top(top), Left(left), Row(row), lblName(new QLabel(parent)), chbScreen(new QCheckBox(parent)),
      chbPrint(new QCheckBox(parent)), editOrder(new QLineEdit(parent)), editCaption(new QLineEdit(parent))
{
    // Rows are 25 pixels apart: with top 25, row 0 sits at 25 and row 3 at 25 + 75 = 100.
    const int y = top + 25 * row;
    lblName->setText(FieldSelectionText::CAPTION.Text());
    lblName->setGeometry(left, y, 130, 21);
    chbScreen->setGeometry(left + 135, y, 20, 21);
    chbPrint->setGeometry(left + 180, y, 20, 21);
    editOrder->setGeometry(left + 215, y - 2, 25, 21);
    // Two characters limit a typed order number to 99, well below the 255 that OrderExit starts
    // its minimum from.
    editOrder->setMaxLength(2);
    editOrder->setFrame(false);
    editCaption->setGeometry(left + 255, y - 2, 200, 21);
    editCaption->setMaxLength(TemplateStore::MaxCaptionLength);
    editCaption->setFrame(false);
    // A child widget added to a parent that is already on screen stays hidden until it is shown,
    // so each one is shown here. LoadFields hides the order edit again where a row has no order.
    for (QWidget* w : {static_cast<QWidget*>(lblName), static_cast<QWidget*>(chbScreen), static_cast<QWidget*>(chbPrint),
                       static_cast<QWidget*>(editOrder), static_cast<QWidget*>(editCaption)})
        w->show();
}

// Deleting a child widget also takes it out of its parent, so clearing a row list removes those
// rows from the panel at once.
TDetField::~TDetField()
{
    delete lblName;
    delete chbScreen;
    delete chbPrint;
    delete editOrder;
    delete editCaption;
}

// ---------------------------------------------------------------- the module

TdmFieldSelection::TdmFieldSelection(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int templateID)
    : TAnchestorDataModule(owner), FDatabase(database), FOuterTransaction(transaction), FTemplateID(templateID),
      FTransTemplateDet(std::make_unique<TIBTransaction>()), FTemplate(std::make_unique<TIBSQL>()),
      FMisc(std::make_unique<TIBSQL>()), FEvents(std::make_unique<TIBEvents>())
{
    setObjectName(QStringLiteral("dmFieldSelection"));
    // With read_committed each statement sees what others have committed in the meantime, and
    // rec_version lets it read the last committed version of a row that is being changed. With
    // nowait a lock conflict fails immediately instead of blocking the window; ClaimNameForType
    // turns that failure into a message.
    FTransTemplateDet->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    FEvents->SetEvents({QStringLiteral("TEMPLATE")});
    // The alert comes from outside the normal call path, so it goes through RunGuarded instead of
    // letting an exception escape into the event component.
    FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) {
        RunGuarded([this, name] { AlertTemplateEventAlert(name); });
    };
    // Loading is part of construction: an unknown template ID throws EFieldSelection from here,
    // and the destructor then does not run.
    DataModuleCreate();
}

// Queries are closed before the transaction they run in is ended. Uncommitted work in the module's
// own transaction is rolled back; a caller's transaction is left as it stands, for the caller to
// commit or undo.
TdmFieldSelection::~TdmFieldSelection()
{
    HeaderRows.clear();
    AdditionalHeaderRows.clear();
    DetailRows.clear();
    FooterRows.clear();
    OtherRows.clear();
    Logo.reset();
    if (FEvents->Registered())
        FEvents->UnRegisterEvents();
    FTemplate->Close();
    FMisc->Close();
    if (FTransTemplateDet->InTransaction())
        FTransTemplateDet->Rollback();
}

std::function<void(TfrxReport& report, const TdmFieldSelection::TDesignerSave& save)>& TdmFieldSelection::ShowDesigner()
{
    // One hook for the whole program, handed out by reference so that start-up code can assign it.
    // It is empty until then, and OpenDesigner tests for that before calling it.
    static std::function<void(TfrxReport& report, const TDesignerSave& save)> designer;
    return designer;
}

TIBTransaction* TdmFieldSelection::WorkTransaction() const
{
    // The caller's transaction wins whenever there is one. The module's own object exists in both
    // cases but is not started when the caller's is used.
    return FOuterTransaction ? FOuterTransaction : FTransTemplateDet.get();
}

void TdmFieldSelection::DataModuleCreate()
{
    TAnchestorDataModule::DataModuleCreate(this);
    FTransTemplateDet->SetDefaultDatabase(FDatabase);
    // Both queries share this transaction, so FTemplate sees what FMisc has just written without a
    // commit in between.
    TIBTransaction* work = WorkTransaction();
    for (TIBSQL* q : {FTemplate.get(), FMisc.get()}) {
        q->SetDatabase(FDatabase);
        q->SetTransaction(work);
    }
    FEvents->SetDatabase(FDatabase);
    // A caller's transaction that is already active is joined as it is; starting it a second time
    // must be avoided.
    if (!work->InTransaction())
        work->StartTransaction();
    // Only a module of its own (the window's) follows other users; one working in a caller's
    // transaction lives for one import.
    if (!FOuterTransaction && !FEvents->Registered())
        FEvents->RegisterEvents();
    LoadTemplate(FTemplateID);
    const QString printed = QStringLiteral("select templateID from TEMPLDET where templateid = %1 and section = %2 and print = 1");
    // Remembers whether any field of section 2, and below of section 6, is printed. RebuildLayout
    // hands both answers to the converter before it loads the template.
    HasPrintedDetail = SelectExists(*FMisc, printed.arg(FTemplateID).arg(2));
    HasPrintedSecondDetail = SelectExists(*FMisc, printed.arg(FTemplateID).arg(6));
    FMisc->Close();
}

QString TdmFieldSelection::LogoKind(const QString& format)
{
    // Dots, blanks and letter case do not matter: ".jpeg" becomes "JPEG" and ends as "JPG". WMF
    // and EMF share the kind "EMF", and an unknown format gives an empty string, which callers
    // treat as no logo.
    const QString f = QString(format).remove(QLatin1Char('.')).trimmed().toUpper();
    if (f == QLatin1String("BMP"))
        return QStringLiteral("BMP");
    if (f == QLatin1String("ICO"))
        return QStringLiteral("ICO");
    if (f == QLatin1String("WMF") || f == QLatin1String("EMF"))
        return QStringLiteral("EMF");
    if (f == QLatin1String("JPG") || f == QLatin1String("JPEG"))
        return QStringLiteral("JPG");
    return QString();
}

// Returns null for an unknown format, empty bytes or data that does not fit its format, so a
// caller that gets a logo has one that passed the check for its kind. For a metafile only Bytes is
// filled and Image stays empty; the other kinds are decoded into Image as well.
std::unique_ptr<TTemplateLogo> TdmFieldSelection::ReadLogo(const QString& format, const QByteArray& bytes)
{
    const QString kind = LogoKind(format);
    if (kind.isEmpty() || bytes.isEmpty())
        return nullptr;
    auto logo = std::make_unique<TTemplateLogo>();
    logo->Format = kind;
    logo->Bytes = bytes;
    if (kind == QLatin1String("EMF")) {
        // A metafile is kept as it is; only its signature is checked: an enhanced metafile
        // (" EMF" at byte 40 of its header record), a placeable or a plain Windows metafile.
        const auto u32 = [&](int at) {
            // Reads four bytes as a little-endian number. Data too short for that gives 0, which
            // equals none of the values tested below.
            return bytes.size() < at + 4 ? 0u
                                         : quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 |
                                               quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
        };
        // On short data mid returns fewer than four bytes, so the comparison fails without reading
        // past the end.
        const bool emf = u32(0) == 1 && bytes.mid(40, 4) == " EMF";
        const bool placeable = u32(0) == 0x9AC6CDD7u;
        // A plain metafile starts with an 18-byte header: type 1 or 2, then a header size of 9
        // words, so typical data begins 01 00 09 00.
        const bool plain = bytes.size() >= 18 && (quint8(bytes[0]) == 1 || quint8(bytes[0]) == 2) && bytes[1] == 0 &&
                           quint8(bytes[2]) == 9 && bytes[3] == 0;
        if (!emf && !placeable && !plain)
            return nullptr;
        return logo;
    }
    const char* qtFormat = kind == QLatin1String("JPG") ? "JPEG" : kind == QLatin1String("ICO") ? "ICO" : "BMP";
    // The format is passed explicitly, so a picture stored under the wrong kind is refused rather
    // than recognised by its content.
    if (!logo->Image.loadFromData(bytes, qtFormat) || logo->Image.isNull())
        return nullptr;
    return logo;
}

// Replaces the template's own values, including edits not yet saved, with the stored ones. The
// field rows are not touched; LoadFields reads those separately. Throws EFieldSelection if the
// template is gone, with the query closed first.
void TdmFieldSelection::LoadTemplate(int templateID)
{
    ExecSQLValues(*FMisc,
                  QStringLiteral("Select Name, PrintCompanyName, PrintCompanyAdd, UseLogo, Logo, Logo_Format,\n"
                                 "ShowHeaderOnFirstPageOnly, ShowFooterOnEachPage, TemplateType \n"
                                 "from Template Where TemplateID=?"),
                  {templateID});
    if (FMisc->Eof()) {
        FMisc->Close();
        throw EFieldSelection(Format(FieldSelectionText::NO_TEMPLATE.Text(), {templateID}));
    }
    TemplateName = FMisc->FieldByName(QStringLiteral("NAME")).AsString();
    PrintCompanyName = IsOn(*FMisc, "PRINTCOMPANYNAME");
    PrintCompanyAddress = IsOn(*FMisc, "PRINTCOMPANYADD");
    UseLogo = IsOn(*FMisc, "USELOGO");
    HeaderFirstPageOnly = IsOn(*FMisc, "SHOWHEADERONFIRSTPAGEONLY");
    FooterEachPage = IsOn(*FMisc, "SHOWFOOTERONEACHPAGE");
    TemplateType = FMisc->FieldByName(QStringLiteral("TEMPLATETYPE")).AsInteger();
    Logo.reset();
    // This is a reference to a field of the open query, so it has to be used before FMisc is
    // closed below.
    const TIBSQLField& logo = FMisc->FieldByName(QStringLiteral("LOGO"));
    const QString format = FMisc->FieldByName(QStringLiteral("LOGO_FORMAT")).AsString();
    if (!logo.IsNull() && !LogoKind(format).isEmpty()) {
        // A stored logo that is no picture of its kind is dropped rather than shown broken.
        Logo = ReadLogo(format, logo.AsBytes());
    }
    FMisc->Close();
}

// Sections 2 and 6 share DetailRows, so code that walks that list must check each row's Section.
// Section 5 is the one that LoadFields sends to OtherRows.
TDetFieldList& TdmFieldSelection::ListOfSection(int section)
{
    switch (section) {
    case 0: return HeaderRows;
    case 1: return AdditionalHeaderRows;
    case 2:
    case 6: return DetailRows;
    case 3: return FooterRows;
    default: return OtherRows;
    }
}

// Clearing the lists first deletes the old widgets, so calling this again rebuilds the panel
// instead of doubling it. Values typed but not saved are lost.
void TdmFieldSelection::LoadFields(int templateID)
{
    HeaderRows.clear();
    AdditionalHeaderRows.clear();
    DetailRows.clear();
    FooterRows.clear();
    OtherRows.clear();
    PrintChanged = false;
    for (int i = 0; i <= 5; ++i) {
        // Tabs and sections are numbered differently because section 4 is not shown: tabs 0 to 3
        // are sections 0 to 3, tab 4 is section 5 and tab 5 is section 6.
        const int section = i <= 3 ? i : i + 1;
        QWidget* owner = nullptr;
        if (OnGetTabOwner)
            OnGetTabOwner(this, i, owner);
        ExecSQLValues(*FMisc,
                      QStringLiteral("Select Section, Seq, Caption, DefaultCaption, Screen, DefaultScreen, EnableScreen, "
                                     "Print, DefaultPrint, EnablePrint, OrderNumber, DefaultOrder, visibleOrder, ShowLabel, "
                                     "ShowField from TemplDet Where TemplateID=%1 and Section=%2 order by Seq")
                          .arg(templateID)
                          .arg(section));
        // Section 6 continues below section 2 rather than starting at row 0. With three rows in
        // section 2, at 5, 30 and 55, its first row is row 3 with top 25 and lands at 100, which
        // leaves a wider gap between the two groups.
        int row = i == 5 ? int(DetailRows.size()) : 0;
        const int top = i == 2 ? 5 : 25;
        for (; !FMisc->Eof(); FMisc->Next(), ++row) {
            auto f = std::make_unique<TDetField>(owner, top, 10, row);
            f->Section = FMisc->FieldByName(QStringLiteral("SECTION")).AsInteger();
            f->Seq = FMisc->FieldByName(QStringLiteral("SEQ")).AsInteger();
            f->lblName->setText(FMisc->FieldByName(QStringLiteral("CAPTION")).AsString());
            // The label shows Caption and the edit shows DefaultCaption. SaveTemplate writes the
            // edit back to DefaultCaption and leaves Caption alone.
            f->editCaption->setText(FMisc->FieldByName(QStringLiteral("DEFAULTCAPTION")).AsString());
            f->editCaption->setEnabled(IsOn(*FMisc, "SHOWLABEL"));
            f->chbScreen->setChecked(IsOn(*FMisc, "SCREEN"));
            f->chbScreen->setEnabled(IsOn(*FMisc, "ENABLESCREEN"));
            f->chbPrint->setChecked(IsOn(*FMisc, "PRINT"));
            f->chbPrint->setEnabled(IsOn(*FMisc, "ENABLEPRINT"));
            // The clicked signal comes from the user and not from setChecked, so filling the row
            // above or in RefreshSwitches does not mark the print choice as changed.
            QObject::connect(f->chbPrint, &QCheckBox::clicked, this, [this] { PrintChanged = true; });
            f->DefaultScreen = IsOn(*FMisc, "DEFAULTSCREEN");
            f->DefaultPrint = IsOn(*FMisc, "DEFAULTPRINT");
            const bool orderVisible = IsOn(*FMisc, "VISIBLEORDER");
            f->OrderVisible = orderVisible;
            f->editOrder->setVisible(orderVisible);
            if (orderVisible) {
                f->editOrder->setText(QString::number(FMisc->FieldByName(QStringLiteral("ORDERNUMBER")).AsInteger()));
                f->DefaultOrder = FMisc->FieldByName(QStringLiteral("DEFAULTORDER")).AsInteger();
                int tag = 0;
                // An order number is allowed in the two detail sections only. Anywhere else the
                // stored data breaks that rule, and loading stops after closing the query.
                if (f->Section == 2)
                    tag = 1;
                else if (f->Section == 6)
                    tag = 2;
                else {
                    FMisc->Close();
                    throw EAssertionFailed(QStringLiteral("Assertion failure"));
                }
                f->editOrder->setProperty(OrderTag, tag);
                f->chbPrint->setProperty(OrderTag, tag);
                QLineEdit* edit = f->editOrder;
                // The filter reports focus changes to eventFilter, which drives OrderEnter and
                // OrderExit. The textEdited signal below fires for typing only, so the setText
                // calls in OrderExit do not start OrderChange.
                edit->installEventFilter(this);
                QObject::connect(edit, &QLineEdit::textEdited, this,
                                 [this, edit] { RunGuarded([this, edit] { OrderChange(edit); }); });
            } else {
                // Without an order edit the caption moves into its place: x is 10 + 255 = 265, and
                // 265 - 40 = 225 is where the order edit would start.
                f->editCaption->move(f->editCaption->x() - 40, f->editCaption->y());
            }
            ListOfSection(f->Section).push_back(std::move(f));
        }
        FMisc->Close();
    }
}

bool TdmFieldSelection::eventFilter(QObject* watched, QEvent* event)
{
    // Focus events are only observed here and then passed on to the base class, so the edit still
    // handles them itself.
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
        if (event->type() == QEvent::FocusIn)
            OrderEnter(edit);
        else if (event->type() == QEvent::FocusOut)
            OrderExit(edit);
    }
    return TAnchestorDataModule::eventFilter(watched, event);
}

void TdmFieldSelection::OrderEnter(QLineEdit* edit)
{
    // The number before editing is kept because OrderExit needs it twice: to restore a refused
    // entry and to give it to the row whose number was taken.
    OrderBeforeEdit = OrderValue(edit, 0);
}

void TdmFieldSelection::OrderChange(QLineEdit* edit)
{
    // Runs while the user types, so an empty text is accepted as a step between two numbers;
    // OrderExit later turns it into 0.
    const QString text = edit->text().trimmed();
    bool ok = false;
    text.toInt(&ok);
    if (!text.isEmpty() && !ok)
        throw EFieldSelection(FieldSelectionText::NOT_INTEGER.Text());
}

// Keeps the numbers of a group unique by swapping. With orders 1, 2, 3, changing the first to 3
// gives the third row 1, so the result is 3, 2, 1. Changing the first to 4 is outside 1 to 3, and
// the edit goes back to 1.
void TdmFieldSelection::OrderExit(QLineEdit* edit)
{
    if (edit->text().trimmed().isEmpty())
        edit->setText(QStringLiteral("0"));
    const int oldNumber = OrderBeforeEdit;
    bool ok = false;
    const int newNumber = edit->text().trimmed().toInt(&ok);
    if (!ok) {
        // What is left of a refused text is no number: the old number comes back.
        edit->setText(QString::number(oldNumber));
        return;
    }
    if (newNumber == oldNumber)
        return;
    // The two detail sections are numbered independently, so only edits with this tag take part in
    // the range and in the swap.
    const int tag = TagOf(edit);
    int smallest = 255;
    int largest = 0;
    for (const auto& f : DetailRows) {
        if (!f->OrderVisible)
            continue;
        if (TagOf(f->editOrder) != tag)
            continue;
        // The edited row already shows the new number, so it is counted with its old one.
        // Otherwise the entry would widen the range it is tested against and could never be out of
        // it.
        const int n = f->editOrder == edit ? oldNumber : OrderValue(f->editOrder, 0);
        smallest = std::min(smallest, n);
        largest = std::max(largest, n);
    }
    if (newNumber > largest || newNumber < smallest) {
        edit->setText(QString::number(oldNumber));
        return;
    }
    for (const auto& f : DetailRows) {
        if (f->editOrder == edit || TagOf(f->editOrder) != tag)
            continue;
        // The fallback -1 keeps an unreadable text from being taken for an order number of 0.
        if (OrderValue(f->editOrder, -1) == newNumber) {
            f->editOrder->setText(QString::number(oldNumber));
            break;
        }
    }
    // LeaveOrderEdit can run this while the edit keeps its focus, and the real focus loss then
    // runs it again. With the new number stored, the second run finds no change. After 1, 2, 3
    // became 3, 2, 1, an old value of 1 would make the largest 2, and the edit would be reset to
    // 1, a duplicate.
    OrderBeforeEdit = newNumber;
}

// Finishes an order entry when the focus has not left the edit, so the swap also happens then. Any
// other widget, or null, is ignored.
void TdmFieldSelection::LeaveOrderEdit(QWidget* focused)
{
    if (!focused)
        return;
    for (const auto& f : DetailRows)
        if (f->OrderVisible && f->editOrder == focused) {
            OrderExit(f->editOrder);
            return;
        }
}

// Runs work as one step inside the current transaction, so a failure need not cost the earlier
// work of that transaction. Steps may nest, as in SaveTemplate. Both queries are closed before and
// after, so work must not rely on a cursor the caller left open.
void TdmFieldSelection::Undoable(const QString& savepoint, const std::function<void()>& work)
{
    (void)savepoint;
    FMisc->Close();
    TIBSavepoint step(FMisc->Database(), FMisc->Transaction());
    try {
        work();
    } catch (...) {
        // Cursors opened by the failed work are closed here, before the savepoint object goes out
        // of scope; Release is reached only when work returned normally.
        FTemplate->Close();
        FMisc->Close();
        throw;
    }
    FTemplate->Close();
    FMisc->Close();
    step.Release();
}

// Makes the work permanent and opens a new transaction at once, because the queries expect an
// active one. In a caller's transaction it does nothing: the caller decides on the commit.
void TdmFieldSelection::CommitAndRestart()
{
    if (FOuterTransaction)
        return;
    if (FTransTemplateDet->InTransaction())
        FTransTemplateDet->Commit();
    // Cleared after the commit has succeeded; if Commit throws, the work still counts as pending
    // and the alert handler does not roll it back.
    FUncommittedWork = false;
    FTransTemplateDet->StartTransaction();
}

void TdmFieldSelection::ClaimNameForType()
{
    try {
        // Locks are taken row by row as the rows are fetched, so the loop below has to read to the
        // end even though it uses no value. The locks last until the transaction ends or the
        // enclosing step is undone.
        ExecSQLValues(*FMisc,
                      QStringLiteral("select TemplateID from Template where TemplateType = ? and TemplateID <> ? with lock"),
                      {TemplateType, FTemplateID});
        while (!FMisc->Eof())
            FMisc->Next();
        FMisc->Close();
    } catch (const EIBError&) {
        FMisc->Close();
        // A lock held by someone else is an expected case: the user is told once, and Abort then
        // leaves the save without a second message.
        MessageDlg(ProjectResourceString::MSG_CANNOT_LOCKED, TMsgDlgType::mtError, mbOK);
        Abort();
    }
}

// Checks the name, then writes the template, its logo and all field rows as one step. With commit
// the layout is rebuilt and the transaction committed; without it the caller still has to convert
// the layout and commit, as OpenDesigner and PrepareLayoutDesign do.
void TdmFieldSelection::SaveTemplate(bool commit)
{
    const QString name = TemplateName.trimmed();
    if (name.isEmpty()) {
        if (OnFocusName)
            OnFocusName(this);
        throw EFieldSelection(Format(FieldSelectionText::MUST_HAVE_VALUE.Text(), {FieldSelectionText::TEMPLATE_NAME.Text()}));
    }
    // Blanks at the ends are ignored by the empty test only; the length test and the stored name
    // use the text as entered.
    if (TemplateName.size() > TemplateStore::MaxNameLength) {
        if (OnFocusName)
            OnFocusName(this);
        throw EFieldSelection(Format(FieldSelectionText::NAME_TOO_LONG.Text(), {TemplateStore::MaxNameLength}));
    }
    // Everything from here is undone as a whole when the save stops: a new name is claimed
    // for the type first (the other templates of the type are locked, so a second user renaming
    // one of them at the same moment is refused here, or meets this lock, instead of both
    // checks passing and the type ending with the name twice), and no lock outlives a refused
    // save.
    Undoable(QStringLiteral("FIELDSELECTION_NAME"), [&] {
        const QString storedName = SelectText(*FMisc, QStringLiteral("select Name from Template where TemplateID=?"), {FTemplateID});
        FMisc->Close();
        // Locking the other templates of the type is needed only for a rename, so saving an
        // unchanged name does not collide with users editing those templates.
        if (TemplateName != storedName)
            ClaimNameForType();
        // The same name is allowed in templates of different types, and the template itself is
        // excluded, so an unchanged name does not count as taken.
        const bool taken = SelectExists(*FMisc,
                                        QStringLiteral("select 1 from Template T where T.Name = ? and T.TemplateID <> ? and "
                                                       "T.TemplateType = (select S.TemplateType from Template S where "
                                                       "S.TemplateID = ?)"),
                                        {TemplateName, FTemplateID, FTemplateID});
        FMisc->Close();
        if (taken) {
            if (OnFocusName)
                OnFocusName(this);
            throw EFieldSelection(FieldSelectionText::NAME_EXISTS.Text());
        }
        if (UseLogo && !Logo)
            throw EFieldSelection(Format(FieldSelectionText::NOT_ENTERED.Text(), {FieldSelectionText::LOGO.Text()}));
        // Turning the logo off also drops the picture, so the update below stores null and a later
        // load finds no logo.
        if (!UseLogo && Logo)
            Logo.reset();
        Relayout = false;

        TPost_Template post;
        post.LockForEdit(*FMisc, FTemplateID, false);
        FMisc->Close();

        Undoable(QStringLiteral("FIELDSELECTION_SAVE"), [&] {
            FMisc->Close();
            FMisc->SetSQLText(QStringLiteral("Update Template\n"
                                             "SET Name=?, PrintCompanyName=?, PrintCOmpanyAdd=?, \n"
                                             "UseLogo=?, Logo=?, Logo_Format=?, \n"
                                             "ShowHeaderonFirstPageOnly =?, \n"
                                             "ShowFooteronEachPage =? \n"
                                             "WHERE TemplateID=?"));
            // Parameters are numbered by the order of the question marks in the statement, so a
            // column added there shifts the indexes after it.
            FMisc->Params(0).SetAsString(TemplateName);
            FMisc->Params(1).SetAsInteger(PrintCompanyName ? 1 : 0);
            FMisc->Params(2).SetAsInteger(PrintCompanyAddress ? 1 : 0);
            FMisc->Params(3).SetAsInteger(UseLogo ? 1 : 0);
            if (Logo) {
                FMisc->Params(4).SetAsBytes(Logo->Bytes);
                // Stored in its normalised form, one of the names that ReadLogo accepts when the
                // template is loaded again.
                FMisc->Params(5).SetAsString(LogoKind(Logo->Format));
            } else {
                FMisc->Params(4).Clear();
                FMisc->Params(5).SetAsString(QString());
            }
            FMisc->Params(6).SetAsInteger(HeaderFirstPageOnly ? 1 : 0);
            FMisc->Params(7).SetAsInteger(FooterEachPage ? 1 : 0);
            FMisc->Params(8).SetAsInteger(FTemplateID);
            FMisc->ExecQuery();
            FMisc->Close();

            for (const TDetFieldList* list : {&HeaderRows, &AdditionalHeaderRows, &FooterRows, &OtherRows, &DetailRows}) {
                // The detail list holds sections 2 and 6, the first list first.
                for (int pass = 0; pass < (list == &DetailRows ? 2 : 1); ++pass)
                    for (const auto& f : *list) {
                        if (list == &DetailRows && f->Section != (pass == 0 ? 2 : 6))
                            continue;
                        // Each row is addressed by template, section and sequence number. If
                        // another user has removed it, the update changes nothing and raises no
                        // error. A row without a visible order stores 0.
                        ExecSQLValues(*FMisc,
                                      QStringLiteral("Update TemplDet set DefaultCaption = ?, Screen = ?, Print = ?, "
                                                     "OrderNumber = ? where TemplateID = ? and Section = ? and Seq = ?"),
                                      {f->editCaption->text(), f->chbScreen->isChecked() ? 1 : 0,
                                       f->chbPrint->isChecked() ? 1 : 0,
                                       f->OrderVisible ? OrderValue(f->editOrder, 0) : 0,
                                       FTemplateID, f->Section, f->Seq});
                        FMisc->Close();
                    }
            }
            // Runs after the rows are written because the converter reads them from the database,
            // and inside the same step so that a failed conversion undoes the field changes too.
            if (commit)
                RebuildLayout(Relayout);
        });
    });
    if (commit)
        CommitAndRestart();
    else if (!FOuterTransaction)
        FUncommittedWork = true;
}

// Returns the layout bytes, or an empty array both when the template is missing and when no layout
// has been stored yet.
QByteArray TdmFieldSelection::StoredLayout()
{
    FTemplate->Close();
    FTemplate->SetSQLText(QStringLiteral("select TEMPLATEID, LAYOUT, ShowHeaderOnFirstPageOnly, ShowFooterOnEachPage from "
                                         "TEMPLATE\nWHERE TemplateID=?"));
    FTemplate->Params(0).SetAsInteger(FTemplateID);
    FTemplate->ExecQuery();
    QByteArray layout;
    if (!FTemplate->Eof() && !FTemplate->Fields(1).IsNull())
        layout = FTemplate->Fields(1).AsBytes();
    FTemplate->Close();
    return layout;
}

void TdmFieldSelection::ReadPageSwitches(TAccessFRF& converter)
{
    // The switches come from the database and not from the members, so the layout follows what has
    // been saved. A missing row leaves both off.
    ExecSQLValues(*FTemplate,
                  QStringLiteral("select ShowHeaderOnFirstPageOnly, ShowFooterOnEachPage from TEMPLATE WHERE TemplateID=?"),
                  {FTemplateID});
    converter.HeaderOnFirstPageOnly = !FTemplate->Eof() && IsOn(*FTemplate, "SHOWHEADERONFIRSTPAGEONLY");
    converter.FooterOnEachPage = !FTemplate->Eof() && IsOn(*FTemplate, "SHOWFOOTERONEACHPAGE");
    FTemplate->Close();
}

void TdmFieldSelection::StoreLayout(TAccessFRF& converter)
{
    TemplateStore::StoreLayout(*FTemplate, FTemplateID, converter.SaveToBytes());
    FTemplate->Close();
}

// Expects the field rows to be written already. It neither sets a savepoint nor commits;
// SaveTemplate provides both.
void TdmFieldSelection::RebuildLayout(bool relayout)
{
    const int type = SelectInteger(*FMisc, QStringLiteral("select TemplateType from Template where TemplateID=?"), {FTemplateID});
    FMisc->Close();
    TAccessFRF converter(type);
    converter.SetListHeaderFlags(HasPrintedDetail, HasPrintedSecondDetail);
    const QByteArray layout = StoredLayout();
    converter.LoadFromTemplate(*FMisc, FTemplateID, relayout, layout);
    FMisc->Close();
    ReadPageSwitches(converter);
    StoreLayout(converter);
}

// Saves without committing, converts and stores the layout, shows the designer and commits at the
// end. If the designer fails, the saved work stays in the transaction uncommitted, and
// FUncommittedWork keeps an alert from rolling it back.
void TdmFieldSelection::OpenDesigner(const QString& name, bool showDesigner)
{
    // Cleared first because the save below can throw, and a pointer to an earlier converter must
    // not remain.
    DesignConverter = nullptr;
    SaveTemplate(false);
    TAccessFRF converter(TemplateType);
    converter.LayoutReport().SetReportName(name);
    Undoable(QStringLiteral("FIELDSELECTION_DESIGN"), [&] {
        ReadPageSwitches(converter);
        converter.LoadFromTemplate(*FMisc, FTemplateID, Relayout, StoredLayout());
        FMisc->Close();
        StoreLayout(converter);
    });
    // The designer shows the template's name over the page it designs.
    converter.WorkReport().SetReportName(name);
    // Points to a local object, so it must be reset on every way out. The designer call has to be
    // finished with the report when it returns.
    DesignConverter = &converter;
    try {
        if (showDesigner && ShowDesigner())
            ShowDesigner()(converter.WorkReport(), DesignerSave ? DesignerSave
                                                                : TDesignerSave([this](TfrxReport&, bool) {
                                                                      // The default save handler needs only the storing
                                                                      // part of SaveDesign; the report it reloads is a
                                                                      // temporary one that is thrown away.
                                                                      TfrxReport saved;
                                                                      SaveDesign(saved);
                                                                  }));
    } catch (...) {
        DesignConverter = nullptr;
        throw;
    }
    DesignConverter = nullptr;
    CommitAndRestart();
}

// Stores the layout as it stands in the converter and loads the stored text back into report. It
// works only while DesignConverter is set and commits nothing; OpenDesigner does that after the
// designer closes.
void TdmFieldSelection::SaveDesign(TfrxReport& report)
{
    if (!DesignConverter)
        return;
    Undoable(QStringLiteral("FIELDSELECTION_DESIGNSAVE"), [&] { StoreLayout(*DesignConverter); });
    report.LoadFromString(QString::fromUtf8(StoredLayout()));
}

// Takes the same save and conversion steps as OpenDesigner, but instead of showing a designer it
// loads the stored layout into the caller's report, which does not depend on the local converter
// afterwards.
void TdmFieldSelection::PrepareLayoutDesign(TfrxReport& report, const QString& name)
{
    DesignConverter = nullptr;
    SaveTemplate(false);
    TAccessFRF converter(TemplateType);
    converter.LayoutReport().SetReportName(name);
    Undoable(QStringLiteral("FIELDSELECTION_DESIGN"), [&] {
        ReadPageSwitches(converter);
        converter.LoadFromTemplate(*FMisc, FTemplateID, Relayout, StoredLayout());
        FMisc->Close();
        StoreLayout(converter);
    });
    // The designer shows the template's name over the page it designs.
    converter.WorkReport().SetReportName(name);
    DesignConverter = &converter;
    try {
        report.LoadFromString(QString::fromUtf8(StoredLayout()));
    } catch (...) {
        DesignConverter = nullptr;
        throw;
    }
    DesignConverter = nullptr;
    CommitAndRestart();
}

void TdmFieldSelection::AttachDataSets(TfrxReport& report)
{
    // Every connection component of the layout uses the program's company connection; a query
    // that names none takes the first one.
    const QList<TfrxIBXDatabase*> databases = report.findChildren<TfrxIBXDatabase*>();
    for (TfrxIBXDatabase* database : databases)
        database->SetDatabase(FDatabase);
    // Without a connection component there is nothing to give the queries, and first() below
    // requires a list that is not empty.
    if (databases.isEmpty())
        return;
    for (TfrxIBXQuery* query : report.findChildren<TfrxIBXQuery*>())
        if (query->DatabaseName().isEmpty())
            query->SetDatabase(databases.first());
}

// Last part of both imports: the converter gets the stored page switches before its layout is
// written. Callers run it inside their import step, so a failure here undoes the import as well.
void TdmFieldSelection::ImportEnd(TAccessFRF& converter)
{
    ReadPageSwitches(converter);
    StoreLayout(converter);
}

void TdmFieldSelection::ImportReport(TfrxReport& report)
{
    QByteArray text = report.SaveToString().toUtf8();
    // The buffer reads directly from text, which therefore has to stay alive and unchanged until
    // the import returns.
    QBuffer stream(&text);
    stream.open(QIODevice::ReadOnly);
    ImportFromStream(&stream);
}

void TdmFieldSelection::ImportFromStream(QIODevice* stream)
{
    TAccessFRF converter(TemplateType);
    if (!stream)
        return;
    Undoable(QStringLiteral("FIELDSELECTION_IMPORT"), [&] {
        converter.ImportFromStream(*FMisc, FTemplateID, *stream);
        FMisc->Close();
        ImportEnd(converter);
    });
    // Brings the members in line with the template row after the import, before the commit. The
    // panel rows still show the old fields until LoadFields is called.
    LoadTemplate(FTemplateID);
    CommitAndRestart();
}

// An empty or missing file name ends quietly with nothing changed. Layout errors and failed
// assertions are reported with the file's name, unlike in ImportFromStream, which lets them
// through as they are.
void TdmFieldSelection::ImportFromFile(const QString& fileName)
{
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return;
    TAccessFRF converter(TemplateType);
    try {
        Undoable(QStringLiteral("FIELDSELECTION_IMPORT"), [&] {
            converter.ImportFromFile(*FMisc, FTemplateID, fileName);
            FMisc->Close();
            ImportEnd(converter);
        });
    } catch (const EReportError& e) {
        // Not a layout of this program, or a damaged one: refused by name, nothing changed.
        throw EFieldSelection(Format(FieldSelectionText::CANNOT_LOAD.Text(), {fileName}) + QLatin1Char('\n') + e.Message());
    } catch (const EAssertionFailed& e) {
        // One that loads but whose bands describe no sound template (an item list without its
        // rows): refused by name as well. Errors of reading the file name it already.
        throw EFieldSelection(Format(FieldSelectionText::CANNOT_LOAD.Text(), {fileName}) + QLatin1Char('\n') + e.Message());
    }
    LoadTemplate(FTemplateID);
    CommitAndRestart();
}

void TdmFieldSelection::LoadLayoutFromFile(const QString& fileName)
{
    ImportFromFile(fileName);
}

// Takes over check boxes and order numbers stored by other users for sections 1 and 2, without
// rebuilding the widgets. Captions are not read, so text being typed there survives; unsaved check
// marks and order numbers are overwritten.
void TdmFieldSelection::RefreshSwitches(int templateID)
{
    for (const auto& [section, list] : {std::pair<int, TDetFieldList*>{1, &AdditionalHeaderRows}, {2, &DetailRows}}) {
        ExecSQLValues(*FMisc,
                      QStringLiteral("Select SCREEN, ENABLESCREEN, PRINT, ENABLEPRINT, ORDERNUMBER from TEMPLDET where "
                                     "TEMPLATEID = %1 and SECTION = %2 order by SEQ")
                          .arg(templateID)
                          .arg(section));
        // Rows are paired by position; rows another user added or removed beyond the panel's
        // own are left alone.
        for (const auto& f : *list) {
            if (FMisc->Eof())
                break;
            // DetailRows also holds section 6. Such a row is skipped without moving the cursor, so
            // the pairing with the stored rows stays in step.
            if (f->Section != section)
                continue;
            const auto on = [&](const char* c) {
                const TIBSQLField& v = FMisc->FieldByName(QLatin1String(c));
                return !v.IsNull() && v.AsInteger() > 0;
            };
            f->chbScreen->setChecked(on("SCREEN"));
            f->chbScreen->setEnabled(on("ENABLESCREEN"));
            f->chbPrint->setChecked(on("PRINT"));
            f->chbPrint->setEnabled(on("ENABLEPRINT"));
            f->editOrder->setText(QString::number(FMisc->FieldByName(QStringLiteral("ORDERNUMBER")).AsInteger()));
            FMisc->Next();
        }
        FMisc->Close();
    }
}

// Reacts to a change of any template, since the event carries no ID; the count below tells whether
// this one still exists.
void TdmFieldSelection::AlertTemplateEventAlert(const QString& eventName)
{
    if (eventName != QLatin1String("TEMPLATE"))
        return;
    TIBTransaction* work = WorkTransaction();
    // While a save of this module waits for its commit (a designer run, an import), the
    // transaction keeps it: read committed, it sees the other users' changes all the same.
    if (FUncommittedWork && !work->InTransaction())
        FUncommittedWork = false;
    if (!FOuterTransaction && !FUncommittedWork) {
        // Open cursors belong to the transaction that is about to be rolled back, so both queries
        // are closed first.
        FTemplate->Close();
        FMisc->Close();
        if (work->InTransaction())
            work->Rollback();
        work->StartTransaction();
    }
    const int count = SelectInteger(*FMisc, QStringLiteral("SELECT COUNT(TEMPLATEID) FROM TEMPLATE WHERE TEMPLATEID=%1").arg(FTemplateID));
    FMisc->Close();
    // The template was deleted elsewhere. The module's own transaction is ended and the owner is
    // asked to close; nothing of the module is used here after that call.
    if (count == 0) {
        if (!FOuterTransaction && work->InTransaction())
            work->Rollback();
        if (OnCloseForm)
            OnCloseForm(this);
        return;
    }
    // The template still exists, so the owner decides what to refresh; nothing is reloaded here.
    if (OnUpdateControls)
        OnUpdateControls(this);
}
