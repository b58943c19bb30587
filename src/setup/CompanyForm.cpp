/*
 * Shows the company record on four tabs and saves it with its branches in one commit. FormCreate
 * sets the order: data module and callbacks, controls, opening of the data, and last the link
 * between the two. Bound boxes write to the dataset themselves, while the tax boxes are plain
 * edits that travel through the MEMO field as six pieces. Unsaved work is recognised mainly by the
 * company row being in edit state, so tax typing and branch changes put it there. Creating a
 * currency happens on another page, which answers with a window message.
 */
#include "setup/CompanyForm.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityText.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "setup/CompanyDM.h"
#include "ui/NvPrinter.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
namespace CompanyFormDetail {

// "<New Currency>", in the program's language.
QString NewCurrencyEntry()
{
    return ProjectResourceString::STR_NEWCURRENCY.Text();
}

// The default-currency list, which offers "<New Currency>" while it is dropped down.
class TCurrencyLookup : public TDBLookupComboBox {
public:
    using TDBLookupComboBox::TDBLookupComboBox;
    // The key to put back when the user picks the new-currency entry, which has no key of its own.
    Variant KeyBeforePopup;
    // The company was not being edited when the list dropped down.
    bool BrowsingBeforePopup = false;

protected:
    // Both values are taken before the list opens, because a pick changes the field and may put
    // the company into editing.
    void showPopup() override
    {
        KeyBeforePopup = KeyValue();
        BrowsingBeforePopup = DataSource() && DataSource()->DataSet() &&
                              DataSource()->DataSet()->State() == TDataSetState::dsBrowse;
        // The entry can still be there when the list is reopened before the delayed removal has
        // run, so it is not added twice.
        if (findText(NewCurrencyEntry()) < 0)
            addItem(NewCurrencyEntry(), QVariant());
        TDBLookupComboBox::showPopup();
    }
    // The removal waits for the event loop because the activated handler recognises the entry by
    // its text and needs it in the list until then. With the box as the timer's context, the call
    // is dropped if the box is destroyed first.
    void hidePopup() override
    {
        TDBLookupComboBox::hidePopup();
        // Taken out once the pick has been handled, unless the list has been dropped down
        // again meanwhile (a second click on the box): then it stays in the open list.
        QTimer::singleShot(0, this, [this] {
            if (view()->isVisible())
                return;
            // The position is looked up afresh, as the list may have changed since it was opened.
            const int at = findText(NewCurrencyEntry());
            if (at >= 0)
                removeItem(at);
        });
    }
};

} // namespace CompanyFormDetail

TfrmCompany::TfrmCompany(QWidget* owner, TIBDatabase* database, int userID)
    : TAnchestorForm(owner), FDatabase(database), FUserID(userID), FCompanySource(std::make_unique<TDataSource>()),
      FCurrencySource(std::make_unique<TDataSource>()), FBranchSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmCompany"));
    SetCaption(QStringLiteral("Company Info"));
    // Lets the window see keys before the focused control does; Ctrl+S and the handling of Enter
    // in FormKeyDown rely on it.
    SetKeyPreview(true);
    SetDefaultCloseAction(caFree);
    resize(520, 420);
    for (auto& s : FUnitSources)
        s = std::make_unique<TDataSource>();
    // Stays disabled while the controls are built and the data is opened; FormCreate enables it
    // once the dataset is attached.
    FCompanySource->SetEnabled(false);
}

// The focus watch is connected to the application object, which outlives the window, so it is cut
// before the controls it looks at disappear. The sources are detached next, while window and
// module are both still whole.
TfrmCompany::~TfrmCompany()
{
    // The controls go before the window's own connections do.
    disconnect(FLeaveGridWatch);
    FCompanySource->SetDataSet(nullptr);
    FCurrencySource->SetDataSet(nullptr);
    FBranchSource->SetDataSet(nullptr);
    for (auto& s : FUnitSources)
        s->SetDataSet(nullptr);
}

void TfrmCompany::FormCreate(QObject* sender)
{
    // The null transaction makes the module use and start its own, so this window's commit or
    // rollback touches no one else's work.
    FModule = new TdmCompany(this, FDatabase, nullptr, FUserID);
    // The callbacks are set before OpenData, because opening the company row can already send a
    // code.
    FModule->OnFocusedCtrl = [this](QObject*, int code) {
        switch (code) {
        case TdmCompany::fcCompanyName: FocusOn(editCompanyName); break;
        case TdmCompany::fcFiscalYear: FocusOn(editFiscalYear); break;
        case TdmCompany::fcDefaultCurrency:
            // FocusOn would switch to the General page even for a disabled box, so the test comes
            // first.
            if (cboCurrency->isEnabled())
                FocusOn(cboCurrency);
            break;
        case TdmCompany::fcDefaultPeriodPP: FocusOn(editDefaultPeriodPP); break;
        case TdmCompany::fcDefaultPeriodYYYY: FocusOn(editDefaultPeriodYYYY); break;
        case TdmCompany::fcStartDate: FocusOn(edtStartDate); break;
        case TdmCompany::fcLedgerHistoryExists:
            if (cboCurrency)
                cboCurrency->setEnabled(false);
            // Remembered as well as applied, since the code arrives during OpenData, before the
            // box is linked to its data.
            FCurrencyLocked = true;
            break;
        default: break;
        }
    };
    // The module asks with an index from 1 to 6 while the table counts from 0. The order has to
    // match the one in LoadTaxPieces, or saved values would come back in the wrong boxes. The
    // fourth piece has no box here and is written empty.
    FModule->OnGetSN_etc = [this](QObject*, int index, QString& value) {
        struct Piece { QLineEdit* edit; const char* caption; };
        const Piece pieces[] = {{editSN, "Form Serial Number"}, {editTaxNumber, "Tax Registration Number"},
                                {editSK, "Taxable Company's No."}, {nullptr, nullptr},
                                {editPaymentDate, nullptr}, {edtbranch, "Branch Code"}};
        const Piece& p = pieces[index - 1];
        if (!p.edit) {
            value.clear();
            return;
        }
        // Pieces with a caption are checked for rejected characters, and the caption names the box
        // in the message. The others are taken as they are.
        if (p.caption)
            CheckRejectedChars(p.edit->text(), QString::fromLatin1(p.caption), [this, &p] { FocusOn(p.edit); });
        value = p.edit->text();
    };
    FModule->OnFocusBranchCode = [this](QObject*) {
        FocusOn(dbgBranchCodes);
        // Column 0 is the code and column 1 the name, in the order BuildControls adds them.
        dbgBranchCodes->SetSelectedIndex(0);
    };
    FModule->OnFocusBranchName = [this](QObject*) {
        FocusOn(dbgBranchCodes);
        dbgBranchCodes->SetSelectedIndex(1);
    };
    // The controls have to exist before the data is opened, since the callbacks above use them.
    BuildControls();
    FModule->OpenData();
    FCompanySource->SetDataSet(FModule->tblCompany());
    FCurrencySource->SetDataSet(FModule->qryCurrency());
    FBranchSource->SetDataSet(FModule->tblBranchCodes());
    // The same order as the source numbers given to unitBox: warning from and to, then error from
    // and to.
    TMemTable* units[] = {FModule->DateWFromMonthYear(), FModule->DateWToMonthYear(), FModule->DateEFromMonthYear(),
                          FModule->DateEToMonthYear()};
    for (int i = 0; i < 4; ++i)
        FUnitSources[i]->SetDataSet(units[i]);
    // Any field change rewrites the note, so it follows the limits while they are being typed.
    FCompanySource->OnDataChange = [this](TDataSource*, TField*) { UpdateNote(); };
    FCompanySource->SetEnabled(true);
    // Applied again now that the box has its data, so the lock found during opening holds.
    if (FCurrencyLocked)
        cboCurrency->setEnabled(false);
    TAnchestorForm::FormCreate(sender);
}

// Creates and binds the controls; the sources have no datasets yet, so nothing here may read a
// record.
void TfrmCompany::BuildControls()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(4, 4, 512, 364);
    auto page = [this](const char* name, const char* caption) {
        auto* w = new QWidget();
        w->setObjectName(QString::fromLatin1(name));
        PageControl1->addTab(w, QString::fromLatin1(caption));
        return w;
    };
    tsGeneral = page("tsGeneral", "General");
    tsPeriod = page("tsPeriod", "Accounting Period");
    tsTax = page("tsTax", "Tax");
    tsBranch = page("tsBranch", "Branch ID");

    // Each caption has its name, under which the window's language file translates it.
    // A caption ends before the box beside it: w is its room up to there.
    auto label = [](QWidget* parent, const char* name, const char* caption, int x, int y, int w = 150) {
        auto* l = new QLabel(QString::fromLatin1(caption), parent);
        l->setObjectName(QString::fromLatin1(name));
        // The 3-pixel drop centres the 17-pixel caption on the 22-pixel box that starts at the
        // same y.
        l->setGeometry(x, y + 3, w, 17);
        return l;
    };
    auto edit = [this](QWidget* parent, const char* name, const char* field, int x, int y, int w) {
        auto* e = new TDBEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, y, w, 22);
        e->SetDataSource(FCompanySource.get());
        e->SetDataField(QString::fromLatin1(field));
        return e;
    };
    // General
    label(tsGeneral, "lblCompanyName", "Company Name", 12, 12, 124);
    editCompanyName = edit(tsGeneral, "editCompanyName", "COMPANYNAME", 140, 12, 340);
    label(tsGeneral, "lblAddress", "Address", 12, 40, 124);
    editAddressLine1 = edit(tsGeneral, "editAddressLine1", "ADDRESSLINE1", 140, 40, 340);
    editAddressLine2 = edit(tsGeneral, "editAddressLine2", "ADDRESSLINE2", 140, 66, 340);
    editAddressLine3 = edit(tsGeneral, "editAddressLine3", "ADDRESSLINE3", 140, 92, 340);
    label(tsGeneral, "lblZipCode", "Zip Code", 12, 120, 124);
    edZipCode = edit(tsGeneral, "edZipCode", "ZIPCODE", 140, 120, 120);
    label(tsGeneral, "lblPhoneNo", "Phone No.", 12, 148, 124);
    editPhoneNo = edit(tsGeneral, "editPhoneNo", "PHONENO", 140, 148, 200);
    label(tsGeneral, "lblFaxNo", "Fax No.", 12, 176, 124);
    editFaxNo = edit(tsGeneral, "editFaxNo", "FAXNO", 140, 176, 200);
    label(tsGeneral, "lblCountry", "Country", 12, 204, 124);
    editCountry = edit(tsGeneral, "editCountry", "COUNTRY", 140, 204, 200);
    label(tsGeneral, "lblDefaultCurrency", "Default Currency", 12, 232, 124);
    // Kept in a variable of its own type because the handler below needs the two remembered
    // values, which the base class lacks.
    auto* currency = new CompanyFormDetail::TCurrencyLookup(tsGeneral);
    cboCurrency = currency;
    cboCurrency->setObjectName(QStringLiteral("cboCurrency"));
    cboCurrency->setGeometry(140, 232, 200, 22);
    cboCurrency->SetDataSource(FCompanySource.get());
    cboCurrency->SetDataField(QStringLiteral("DEFAULTCURRENCYID"));
    cboCurrency->SetListSource(FCurrencySource.get());
    cboCurrency->SetKeyField(QStringLiteral("CURRENCYID"));
    cboCurrency->SetListField(QStringLiteral("CURRENCYNAME"));
    cboCurrency->setMaxVisibleItems(8);
    // The activated signal comes from a user's pick and not from values set by code, so loading a
    // record cannot open the currency page.
    connect(cboCurrency, qOverload<int>(&QComboBox::activated), this, [this, currency](int index) {
        if (currency->itemText(index) != CompanyFormDetail::NewCurrencyEntry())
            return;
        RunGuarded([this, currency] {
            // The entry stands for no currency: the one chosen before stays until the new one comes.
            TField* f = FModule->tblCompany()->FieldByName(QStringLiteral("DEFAULTCURRENCYID"));
            // Copied first, so that reopening the list cannot change it while this code runs.
            const Variant before = currency->KeyBeforePopup;
            if (currency->BrowsingBeforePopup && FModule->tblCompany()->State() == TDataSetState::dsEdit) {
                // Nothing was typed before: the entry leaves the company as it was, unedited, so
                // a card left with Esc leaves nothing to save.
                FModule->tblCompany()->Cancel();
            } else if (f && !VarIsNullOrEmpty(before) && f->Value() != before) {
                if (FModule->tblCompany()->State() == TDataSetState::dsBrowse)
                    FModule->tblCompany()->Edit();
                // Reached when the company was already being edited: only the currency goes back,
                // and the rest of the typing stays. If no currency had been chosen there is
                // nothing to put back.
                f->SetValue(before);
            }
            NewCurrency();
        });
    });

    // Accounting period
    label(tsPeriod, "lblStartDate", "Start Date", 12, 12, 124);
    edtStartDate = new TDBDateEdit(tsPeriod);
    edtStartDate->setObjectName(QStringLiteral("edtStartDate"));
    edtStartDate->setGeometry(140, 12, 120, 22);
    edtStartDate->SetDataSource(FCompanySource.get());
    edtStartDate->SetDataField(QStringLiteral("STARTDATE"));
    label(tsPeriod, "lblFiscalYear", "Fiscal Year", 12, 40, 124);
    editFiscalYear = edit(tsPeriod, "editFiscalYear", "FISCALYEAR", 140, 40, 60);
    label(tsPeriod, "lblDefaultPeriod", "Default Period", 12, 68, 124);
    editDefaultPeriodPP = edit(tsPeriod, "editDefaultPeriodPP", "DEFAULTPERIODPP", 140, 68, 40);
    editDefaultPeriodYYYY = edit(tsPeriod, "editDefaultPeriodYYYY", "DEFAULTPERIODYYYY", 186, 68, 60);
    // The source number picks one of the four month/year lists and has to belong to the same limit
    // as the field. Box and field meet on IndexPeriod, the 0 or 1 stored in the unit column.
    auto unitBox = [this](const char* name, const char* field, int source, int x, int y) {
        auto* c = new TDBLookupComboBox(tsPeriod);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(x, y, 90, 22);
        c->SetDataSource(FCompanySource.get());
        c->SetDataField(QString::fromLatin1(field));
        c->SetListSource(FUnitSources[source].get());
        c->SetKeyField(QStringLiteral("IndexPeriod"));
        c->SetListField(QStringLiteral("StrPeriod"));
        return c;
    };
    label(tsPeriod, "lblWarnIf", "Warn if", 12, 104, 108);
    editWPeriodFromPP = edit(tsPeriod, "editWPeriodFromPP", "WPERIODFROMPP", 124, 104, 40);
    cbWFrom = unitBox("cbWFrom", "WPERIODFROMYYYY", 0, 168, 104);
    label(tsPeriod, "lblBeforeOr1", "before or", 264, 104, 92);
    editWPeriodToPP = edit(tsPeriod, "editWPeriodToPP", "WPERIODTOPP", 360, 104, 40);
    cbWTo = unitBox("cbWTo", "WPERIODTOYYYY", 1, 404, 104);
    label(tsPeriod, "lblErrorIf", "Error if", 12, 132, 108);
    editEPeriodFromPP = edit(tsPeriod, "editEPeriodFromPP", "EPERIODFROMPP", 124, 132, 40);
    cbEFrom = unitBox("cbEFrom", "EPERIODFROMYYYY", 2, 168, 132);
    label(tsPeriod, "lblBeforeOr2", "before or", 264, 132, 92);
    editEPeriodToPP = edit(tsPeriod, "editEPeriodToPP", "EPERIODTOPP", 360, 132, 40);
    cbETo = unitBox("cbETo", "EPERIODTOYYYY", 3, 404, 132);
    label(tsPeriod, "lblAfterDefaultPeriod", "after Default Period", 354, 158, 152);
    lblNote = new QLabel(QStringLiteral("Note :"), tsPeriod);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setGeometry(12, 190, 60, 17);
    lblWarnNote = new QLabel(tsPeriod);
    lblWarnNote->setObjectName(QStringLiteral("lblWarnNote"));
    lblWarnNote->setGeometry(72, 190, 420, 80);
    lblWarnNote->setWordWrap(true);

    // Tax
    auto taxEdit = [this](const char* name, int maxLength, int x, int y, int w) {
        auto* e = new QLineEdit(tsTax);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, y, w, 22);
        // The limits keep the packed text inside MEMO's 255 characters: the five saved boxes hold
        // at most 20 + 20 + 30 + 20 + 30 = 120, and six bars make 126.
        e->setMaxLength(maxLength);
        // These boxes have no data link, so typing has to put the company into editing by hand.
        // Otherwise PostCompany would see a browsed row and leave MEMO unsaved.
        connect(e, &QLineEdit::textChanged, this, [this] {
            // Filling the boxes from the record also fires textChanged, and that must not count as
            // typing.
            if (FLoadingTax || !FModule)
                return;
            TIBDataSet* c = FModule->tblCompany();
            if (c->Active() && c->State() == TDataSetState::dsBrowse && !c->IsEmpty())
                RunGuarded([c] { c->Edit(); });
        });
        return e;
    };
    label(tsTax, "lblFormSerialNumber", "Form Serial Number", 12, 12);
    editSN = taxEdit("editSN", 20, 170, 12, 200);
    label(tsTax, "lblTaxRegistrationNumber", "Tax Registration Number", 12, 40);
    editTaxNumber = taxEdit("editTaxNumber", 20, 170, 40, 200);
    label(tsTax, "lblTaxableCompanysNo", "Taxable Company's No.", 12, 68);
    editSK = taxEdit("editSK", 30, 170, 68, 200);
    editSKDate = taxEdit("editSKDate", 20, 380, 68, 100);
    editSKDate->setVisible(false);
    // Hidden, yet still in use: LoadTaxPieces fills it with the fifth piece and the module reads
    // it back on saving, so the stored value is carried through.
    editPaymentDate = taxEdit("editPaymentDate", 20, 380, 40, 100);
    editPaymentDate->setVisible(false);
    label(tsTax, "lblBranchCode", "Branch Code", 12, 96);
    edtbranch = taxEdit("edtbranch", 30, 170, 96, 200);
    label(tsTax, "lblTaxableCompanysDate", "Taxable Company's Date", 12, 124);
    edtTaxDate = new TDBDateEdit(tsTax);
    edtTaxDate->setObjectName(QStringLiteral("edtTaxDate"));
    edtTaxDate->setGeometry(170, 124, 120, 22);
    edtTaxDate->SetDataSource(FCompanySource.get());
    edtTaxDate->SetDataField(QStringLiteral("TAXDATE"));
    label(tsTax, "lblType", "Type", 12, 152);
    editType = edit(tsTax, "editType", "JENISUSAHA", 170, 152, 200);
    label(tsTax, "lblKLU", "KLU", 12, 180);
    editKLU = edit(tsTax, "editKLU", "KLU", 170, 180, 100);
    label(tsTax, "lblTaxCompanyName", "Company Name", 12, 208);
    edtTaxCompanyName = edit(tsTax, "edtTaxCompanyName", "TAXCOMPANYNAME", 170, 208, 310);
    label(tsTax, "lblTaxAddress", "Address", 12, 236);
    edtTaxAddressLine1 = edit(tsTax, "edtTaxAddressLine1", "TAXADDRESSLINE1", 170, 236, 310);
    edtTaxAddressLine2 = edit(tsTax, "edtTaxAddressLine2", "TAXADDRESSLINE2", 170, 262, 310);
    edtTaxAddressLine3 = edit(tsTax, "edtTaxAddressLine3", "TAXADDRESSLINE3", 170, 288, 310);

    // Branch ID
    dbgBranchCodes = new TDBGrid(tsBranch);
    dbgBranchCodes->setObjectName(QStringLiteral("dbgBranchCodes"));
    dbgBranchCodes->setGeometry(8, 8, 490, 280);
    dbgBranchCodes->SetDataSource(FBranchSource.get());
    // The order of these two columns is fixed by the callers of SetSelectedIndex, which use 0 for
    // the code and 1 for the name.
    TColumn* code = dbgBranchCodes->Columns().Add();
    code->SetFieldName(QStringLiteral("BRANCHCODE"));
    code->SetWidth(150);
    TColumn* name = dbgBranchCodes->Columns().Add();
    name->SetFieldName(QStringLiteral("BRANCHNAME"));
    name->SetWidth(300);
    code->Title().SetAlignment(TAlignment::taCenter);
    name->Title().SetAlignment(TAlignment::taCenter);
    // Enter moves to the next cell, and past the last one to the next row (a new one at the end).
    dbgBranchCodes->OnKeyDown = [this](TDBGrid* grid, int& key, TShiftState shift) {
        // Ctrl+Enter is left to the grid.
        if ((key != Qt::Key_Return && key != Qt::Key_Enter) || (shift & Qt::ControlModifier))
            return;
        // Marks the key as handled, so that Enter is not acted on a second time.
        key = 0;
        RunGuarded([grid] {
            // The text in the open cell editor goes into the record before the move, so that it is
            // not lost when the editor closes.
            if (grid->EditorMode()) {
                grid->UpdateData();
                grid->HideEditor();
            }
            GridGotoNextCell(grid);
        });
    };
    // Leaving the grid for another control of the window posts the branch row being typed and
    // puts the company into editing, so that closing asks about the unsaved branches.
    FLeaveGridWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // A null widget means that focus left or entered the application, and another window may
        // be a message box. Neither counts as leaving the grid, so the row stays open for typing.
        if (!old || !now || now->window() != this || !FModule)
            return;
        // The cell editor is a child of the grid, so moving between the two is not leaving.
        const auto inGrid = [this](QWidget* w) { return w == dbgBranchCodes || dbgBranchCodes->isAncestorOf(w); };
        if (inGrid(old) && !inGrid(now))
            RunGuarded([this] { LeaveBranchGrid(); });
    });
    btnAddBranch = new QPushButton(QStringLiteral("Add"), tsBranch);
    btnAddBranch->setObjectName(QStringLiteral("btnAddBranch"));
    btnAddBranch->setGeometry(8, 296, 75, 25);
    // Without auto-default, Enter in a field is not taken as a click on this button.
    btnAddBranch->setAutoDefault(false);
    btnDeleteBranch = new QPushButton(QStringLiteral("Delete"), tsBranch);
    btnDeleteBranch->setObjectName(QStringLiteral("btnDeleteBranch"));
    btnDeleteBranch->setGeometry(88, 296, 75, 25);
    btnDeleteBranch->setAutoDefault(false);
    connect(btnAddBranch, &QPushButton::clicked, this, [this] { RunGuarded([this] { AddBranch(); }); });
    popBranch = new QMenu(dbgBranchCodes);
    popBranch->setObjectName(QStringLiteral("popBranch"));
    popBranchAdd = popBranch->addAction(QStringLiteral("Add"));
    popBranchAdd->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    popBranchDelete = popBranch->addAction(QStringLiteral("Delete"));
    popBranchDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (QAction* a : {popBranchAdd, popBranchDelete}) {
        // The shortcuts work only while the grid or its cell editor has the focus, so Ctrl+Delete
        // in an ordinary text box keeps its usual meaning.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The actions also have to belong to the grid itself, since that is the widget their
        // shortcut context is measured from.
        dbgBranchCodes->addAction(a);
    }
    connect(popBranchAdd, &QAction::triggered, this, [this] { RunGuarded([this] { AddBranch(); }); });
    connect(popBranchDelete, &QAction::triggered, this, [this] { RunGuarded([this] { DeleteBranch(); }); });
    dbgBranchCodes->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dbgBranchCodes, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popBranch->popup(dbgBranchCodes->mapToGlobal(at)); });
    // The company's own branch in bold.
    dbgBranchCodes->SetDefaultDrawing(false);
    // With default drawing off, this handler has to paint every cell's text. Bold is set or
    // cleared on each call, so it does not carry over from the native branch to the next row.
    dbgBranchCodes->OnDrawColumnCell = [this](TDBGrid* grid, const QRect& rect, int, TColumn* column, TGridDrawState) {
        TField* native = FModule->tblBranchCodes()->FieldByName(QStringLiteral("ISNATIVE"));
        TGridCanvas& canvas = grid->Canvas();
        canvas.Font.setBold(native && !native->IsNull() && native->AsInteger() == 1);
        TField* field = column->Field();
        canvas.TextRect(rect, rect.left() + 2, rect.top() + 2, field ? field->DisplayText() : QString());
    };
    connect(btnDeleteBranch, &QPushButton::clicked, this, [this] { RunGuarded([this] { DeleteBranch(); }); });

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(280, 380, 75, 25);
    btnOK->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(360, 380, 75, 25);
    btnCancel->setAutoDefault(false);
    btnHelp = new QPushButton(QStringLiteral("Help"), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setGeometry(440, 380, 75, 25);
    btnHelp->setVisible(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // Cancel discards nothing itself; it closes the window, and FormCloseQuery asks about unsaved
    // work.
    connect(btnCancel, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmCompany::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    RunGuarded([this] {
        PageControl1->setCurrentWidget(tsGeneral);
        // An empty table starts a new record, which has no saved tax pieces to load.
        if (FModule->tblCompany()->IsEmpty())
            FModule->NewCompany();
        else
            LoadTaxPieces();
        // Level 0 counts as administrator here; other users see the default period but cannot
        // change it.
        const bool administrator = FModule->GetUserLevel() == 0;
        editDefaultPeriodPP->setEnabled(administrator);
        editDefaultPeriodYYYY->setEnabled(administrator);
        UpdateNote();
        editCompanyName->setFocus(Qt::OtherFocusReason);
    });
}

// Reverses the module's BuildTaxIdentityMemo. With "A|B||||C|" the first, second and sixth boxes
// get A, B and C, and the rest become empty. Tokens are counted from 1, array slots from 0.
void TfrmCompany::LoadTaxPieces()
{
    const QString memo = FModule->tblCompany()->FieldByName(QStringLiteral("MEMO"))->AsString();
    QLineEdit* edits[] = {editSN, editTaxNumber, editSK, editSKDate, editPaymentDate, edtbranch};
    // Tells the textChanged handlers that this is loading; without it, merely showing the window
    // would put the company into editing.
    FLoadingTax = true;
    for (int i = 0; i < 6; ++i)
        edits[i]->setText(GetDelimitedToken(memo, QStringLiteral("|"), i + 1));
    FLoadingTax = false;
}

void TfrmCompany::UpdateNote()
{
    // Data changes can arrive before the company row is open or while it is being reopened.
    if (!FModule || !FModule->tblCompany()->Active())
        return;
    const QString note = FModule->DescribeLockPeriods();
    // Works on a copy because replace changes the string in place. The label breaks lines at a
    // newline, not at the carriage return the module puts between its sentences.
    lblWarnNote->setText(QString(note).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    lblNote->setVisible(!note.isEmpty());
}

// Climbs from the control to the tab page that holds it and shows that page first, because a
// control on a hidden page cannot take the focus. A disabled control still gets its page shown,
// but not the focus.
void TfrmCompany::FocusOn(QWidget* control)
{
    if (!control)
        return;
    for (QWidget* p = control->parentWidget(); p; p = p->parentWidget())
        if (PageControl1->indexOf(p) >= 0) {
            PageControl1->setCurrentWidget(p);
            break;
        }
    if (control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
}

// Covers both changing an existing company and entering the first one.
bool TfrmCompany::Editing() const
{
    const TDataSetState state = FModule->tblCompany()->State();
    return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
}

// Focused text, then the branch row, then the company with the commit. The result is false when a
// step fails, and callers use it to keep the window open.
bool TfrmCompany::Save()
{
    return RunGuarded([this] {
        // What the focused box holds goes into its field first.
        for (QLineEdit* box : findChildren<QLineEdit*>())
            if (auto* e = dynamic_cast<TDBEdit*>(box); e && e->hasFocus())
                e->UpdateRecord();
        // Posts a branch row still being typed. An invalid one throws here, so the company is
        // neither posted nor committed.
        if (dbgBranchCodes->hasFocus() || FModule->tblBranchCodes()->State() != TDataSetState::dsBrowse)
            if (FModule->tblBranchCodes()->State() != TDataSetState::dsBrowse)
                FModule->tblBranchCodes()->Post();
        FModule->PostCompany(true);
    });
}

void TfrmCompany::btnOKClick()
{
    // After a refused save the window stays open with everything still typed in.
    if (!Save())
        return;
    // Stops FormCloseQuery from asking again about work that was just committed.
    FSaved = true;
    Close();
}

void TfrmCompany::AddBranch()
{
    // Appending also puts the company into editing, through the module's BeforeInsert handler.
    FModule->tblBranchCodes()->Append();
    dbgBranchCodes->SetSelectedIndex(0);
    FocusOn(dbgBranchCodes);
}

// Called when the focus moves from the grid to another control of this window. The row is posted
// but not committed, so answering No at closing can still undo it.
void TfrmCompany::LeaveBranchGrid()
{
    TIBDataSet* b = FModule->tblBranchCodes();
    if (!b->Active())
        return;
    if (b->State() != TDataSetState::dsEdit && b->State() != TDataSetState::dsInsert)
        return;
    // The cell's text has to reach the record first, or a row with text only in the open editor
    // would look untouched below.
    if (dbgBranchCodes->EditorMode())
        dbgBranchCodes->UpdateData();
    // A new row nothing was typed into is dropped rather than refused.
    if (b->State() == TDataSetState::dsInsert && !b->Modified()) {
        b->Cancel();
        return;
    }
    b->Post();
    // Posting a branch does not change the company row, yet saving and the question at closing
    // both go by its state.
    TIBDataSet* c = FModule->tblCompany();
    if (c->Active() && c->State() == TDataSetState::dsBrowse && !c->IsEmpty())
        c->Edit();
}

void TfrmCompany::DeleteBranch()
{
    TIBDataSet* b = FModule->tblBranchCodes();
    // A new row without a key has nothing stored to delete.
    if (b->IsEmpty() || b->FieldByName(QStringLiteral("BRANCHCODEID"))->IsNull())
        return;
    b->Delete();
    // Opening another row is more than convenience: Edit and Append run the module's handlers that
    // put the company into editing, and Delete does not. That is how a deletion comes to be
    // committed on saving.
    if (b->IsEmpty())
        b->Append();
    else
        b->Edit();
}

void TfrmCompany::NewCurrency()
{
    TRegisterShowPage* pages = GetRegisterShowPage();
    if (!pages)
        return;
    // With no currency chosen yet, the module ignores COMPANY events until the currency page
    // answers. WndProc sets the flag back.
    FModule->Opened = !FModule->tblCompany()->FieldByName(QStringLiteral("DEFAULTCURRENCYID"))->IsNull();
    pages->ClearParams();
    // The page reports back through this handle and message, so the window does not wait for it
    // here.
    pages->Params().CallerHandle = Handle();
    pages->Params().CallerMessage = int32_t(WM_NEWCURRENCY);
    // The page is given the module's transaction, so a currency created there can be read here
    // before anything is committed.
    pages->Params().Transaction = FModule->WorkTransaction();
    pages->ShowPage(QStringLiteral("TShowPage_Currency"));
}

void TfrmCompany::WndProc(const TMessageEvent& message)
{
    if (message.Msg == WM_NEWCURRENCY) {
        // A positive LParam is the id of the new currency. Zero or less brings no currency, and
        // the old choice stays.
        if (message.LParam > 0)
            RunGuarded([this, id = int(message.LParam)] {
                // The list is reopened before the id is set, so that the lookup box can find a
                // name for it.
                FModule->qryCurrency()->Close();
                FModule->qryCurrency()->Open();
                TIBDataSet* c = FModule->tblCompany();
                if (c->State() == TDataSetState::dsBrowse)
                    c->Edit();
                // The field's own validation still applies: a new currency whose rate is not 1 is
                // refused.
                c->FieldByName(QStringLiteral("DEFAULTCURRENCYID"))->SetAsInteger(id);
            });
        // Stands outside the guarded block, so COMPANY events work again whether or not a currency
        // came back.
        FModule->Opened = true;
        return;
    }
    TAnchestorForm::WndProc(message);
}

// Decides whether unsaved work exists and, if so, asks. A window closed by a successful OK skips
// this through FSaved.
void TfrmCompany::FormCloseQuery(QObject* sender, bool& canClose)
{
    TAnchestorForm::FormCloseQuery(sender, canClose);
    if (!canClose || FSaved || !FModule)
        return;
    // Moving the focus makes the current control finish first. Coming from the branch grid, this
    // runs LeaveBranchGrid before the states below are read.
    if (btnOK->isEnabled() && btnOK->isVisible())
        btnOK->setFocus(Qt::OtherFocusReason);
    bool typed = Editing() && FModule->tblCompany()->Modified();
    // The data-aware edit boxes only: the tax pieces are plain edit boxes with no data link (the
    // data-aware box has no meta-object of its own, so a search by its type finds every edit box).
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (auto* e = dynamic_cast<TDBEdit*>(box))
            typed = typed || e->DataLink().IsModified();
    // A branch row in editing or insertion counts as unsaved work by its state alone.
    typed = typed || FModule->tblBranchCodes()->State() != TDataSetState::dsBrowse;
    // An existing company in edit state counts even if none of its fields changed, because tax
    // typing and branch changes show in no other way. A new company in insert state has to be
    // caught by the tests above.
    typed = typed || (Editing() && FModule->tblCompany()->State() == TDataSetState::dsEdit);
    if (!typed)
        return;
    switch (MessageDlg(ProjectResourceString::MSG_CONFIRM_SAVE.Text(), TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
    case mrYes:
        // The window closes only if the save went through; after a refused one the user can
        // correct the data.
        canClose = Save();
        break;
    case mrNo:
        RunGuarded([this] {
            // Cancels the pending rows first, then rolls back, which also undoes branch rows that
            // were posted or deleted but not committed.
            if (FModule->tblBranchCodes()->State() != TDataSetState::dsBrowse)
                FModule->tblBranchCodes()->Cancel();
            if (Editing())
                FModule->tblCompany()->Cancel();
            if (FModule->WorkTransaction()->InTransaction())
                FModule->WorkTransaction()->Rollback();
        });
        break;
    // Cancel, or dismissing the question, keeps the window open and the data as typed.
    default:
        canClose = false;
        break;
    }
}

// The window is freed on closing, so nothing may keep a pointer to it.
void TfrmCompany::FormClose(QObject* sender, TCloseAction& action)
{
    action = caFree;
    TAnchestorForm::FormClose(sender, action);
}

// The base class sees the key first. Setting key to 0 marks it as used, so the focused control
// does not act on it too.
void TfrmCompany::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_S && (shift & Qt::ControlModifier)) {
        key = 0;
        // Ctrl+S does the same as the OK button, so a successful save also closes the window.
        btnOKClick();
        return;
    }
    // Delete in the default-currency box clears the company's default currency.
    if (key == Qt::Key_Delete && shift == Qt::NoModifier && QApplication::focusWidget() == cboCurrency &&
        cboCurrency->isEnabled()) {
        key = 0;
        RunGuarded([this] { FModule->ClearDefaultCurrency(); });
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QWidget* focused = QApplication::focusWidget();
        // Buttons use Enter themselves, and the branch grid has its own movement between cells.
        if (qobject_cast<QAbstractButton*>(focused) || focused == dbgBranchCodes ||
            (focused && dbgBranchCodes->isAncestorOf(focused)))
            return;
        // While a list is dropped down, Enter has to pick the highlighted entry.
        if (auto* combo = qobject_cast<QComboBox*>(focused); combo && combo->view() && combo->view()->isVisible())
            return;
        key = 0;
        // Elsewhere Enter acts like Tab, and with Shift it goes backwards.
        SelectNextControl(this, !(shift & Qt::ShiftModifier));
    }
}

// Makes the window available under its page name. Database and user are looked up on each opening,
// not at registration, so a later login is respected.
void RegisterCompanyForms()
{
    RegisterPageForm(QStringLiteral("TfrmCompany"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmCompany>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
}
