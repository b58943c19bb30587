/*
 * Runs the import wizard over six pages: kind, source, rows, map, preview and run. CreateDriver
 * makes a new driver for each reading of a source, and FreeDriver drops it; the memory tables of
 * the driver's module are what the three grids show and what preview and run work on. Edits still
 * open in a grid are therefore posted before a page is left or the run starts. The driver calls
 * back into the window to title columns, open the translation dialog or point at a field that
 * needs attention. A successful run ends with a commit, a message to the caller and the closing of
 * the window.
 */
#include "importer/ImportForm.h"

#include "importer/CSVExtractData.h"
#include "importer/ImportDM.h"
#include "importer/ImportData.h"
#include "importer/ImportDataText.h"
#include "importer/ImportDataProject.h"
#include "importer/ImportDriverRegistry.h"
#include "importer/LookUpFieldForm.h"

#include "core/DatabaseDM.h"
#include "core/UtilityDialog.h"
#include "core/UtilitySettings.h"
#include "data/DB.h"
#include "data/DataSource.h"
#include "data/MemTable.h"
#include "dbadmin/NvDesktopDocument.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "ui/NvActivitiesForm.h"
#include "ui/NvDBGrid.h"
#include "ui/NvDBGridInplaceEdit.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <algorithm>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace ImportFormText {
// Format fills the placeholders in the order of its arguments, so a translation has to keep their
// number, kind and order. With constinit these objects are ready before dynamic initialisation
// starts, which lets the group below be built from their addresses.
constinit TResString STR_IMPORT_CAPTION{"IMPORTFORM_IMPORT_CAPTION", "Import %s from file"};
constinit TResString STR_SELECT_FILE{"IMPORTFORM_SELECT_FILE", "Select Import File"};
// The carriage return starts a new line in the message; ConfirmWithoutTemplate joins its two texts
// with the same character.
constinit TResString MSG_NO_DATA{"IMPORTFORM_NO_DATA", "No data to be imported !. Please extract\rfrom selected source file."};
constinit TResString MSG_REQUIRED_NOT_DEFINED{"IMPORTFORM_REQUIRED_NOT_DEFINED", "Required Field %s has not defined yet!"};
constinit TResString MSG_DELETE_ROW{"IMPORTFORM_DELETE_ROW", "Do you wish to delete %s ?"};
constinit TResString STR_DEFINE_SOURCE{"IMPORTFORM_DEFINE_SOURCE", "Define your %s source"};
constinit TResString STR_VIEW_ERROR_LOG{"IMPORTFORM_VIEW_ERROR_LOG", "View Error Log"};
constinit TResString MSG_KIND_NOT_AVAILABLE{"IMPORTFORM_KIND_NOT_AVAILABLE", "Importing %s from a file is not available yet."};
constinit TResString MSG_NO_FILE_NAME{"IMPORTFORM_NO_FILE_NAME", "Type the name of the file to import, or pick it."};
// The page number is shown from 1, so ShowPage adds one to the page index before it fills this in.
constinit TResString STR_STEP{"IMPORTFORM_STEP", "Step %d of %d: %s"};
constinit TResString STR_PAGE_KIND{"IMPORTFORM_PAGE_KIND", "What to import"};
constinit TResString STR_PAGE_SOURCE{"IMPORTFORM_PAGE_SOURCE", "Source file or company file"};
constinit TResString STR_PAGE_ROWS{"IMPORTFORM_PAGE_ROWS", "Rows read and the heading row"};
constinit TResString STR_PAGE_MAP{"IMPORTFORM_PAGE_MAP", "Fields of the source columns"};
constinit TResString STR_PAGE_PREVIEW{"IMPORTFORM_PAGE_PREVIEW", "Preview"};
constinit TResString STR_PAGE_RUN{"IMPORTFORM_PAGE_RUN", "Import"};
constinit TResString STR_HINT_KIND{"IMPORTFORM_HINT_KIND", "Choose the kind of record the file holds."};
constinit TResString STR_HINT_SOURCE{"IMPORTFORM_HINT_SOURCE", "Name the file, or another company file, and how its dates and numbers are written; Next reads it."};
constinit TResString STR_HINT_ROWS{"IMPORTFORM_HINT_ROWS", "Correct, insert or delete rows; the heading row is left out of the import."};
constinit TResString STR_HINT_MAP{"IMPORTFORM_HINT_MAP", "Give each source column its field, and the fields that are not in the file a default value."};
constinit TResString STR_HINT_PREVIEW{"IMPORTFORM_HINT_PREVIEW", "The rows as they will be imported, by field."};
constinit TResString STR_HINT_RUN{"IMPORTFORM_HINT_RUN", "Import Data imports the rows and shows what was imported and refused."};
// The four file sources take the name, the rows and the columns in this order. The company text
// takes the name and the record count, and nothing for columns.
constinit TResString STR_SOURCE_SPREADSHEET{"IMPORTFORM_SOURCE_SPREADSHEET", "Spreadsheet %s: the first worksheet, %d row(s) and %d column(s)"};
constinit TResString STR_SOURCE_TEXT{"IMPORTFORM_SOURCE_TEXT", "Delimited text file %s: %d row(s) and %d column(s)"};
constinit TResString STR_SOURCE_DBF{"IMPORTFORM_SOURCE_DBF", "dBase table %s: %d row(s) and %d column(s)"};
constinit TResString STR_SOURCE_PARADOX{"IMPORTFORM_SOURCE_PARADOX", "Paradox table %s: %d row(s) and %d column(s)"};
constinit TResString STR_SOURCE_COMPANY{"IMPORTFORM_SOURCE_COMPANY", "Company file %s: %d record(s)"};
constinit TResString STR_ENCODING{"IMPORTFORM_ENCODING", "Read as %s"};
constinit TResString STR_ROWS_TO_IMPORT{"IMPORTFORM_ROWS_TO_IMPORT", "%d row(s) to import"};
constinit TResString STR_READY{"IMPORTFORM_READY", "%d row(s) of %s are ready. Import Data imports them."};
constinit TResString STR_SAME_ITEM{"IMPORTFORM_SAME_ITEM", "With the same Item"};
constinit TResString STR_CONVERSION_COST{"IMPORTFORM_CONVERSION_COST", "Create Item and Conversion Cost"};
constinit TResString STR_PROJECT_COST{"IMPORTFORM_PROJECT_COST", "Create Item and Project Cost"};
// The title of a view column no field is mapped to yet, before its number.
constinit TResString STR_COLUMN{"IMPORTFORM_COLUMN", "Column"};

// The message tables translate these texts.
const TResStringGroup ImportFormTexts{
    &STR_IMPORT_CAPTION, &STR_SELECT_FILE, &MSG_NO_DATA, &MSG_REQUIRED_NOT_DEFINED, &MSG_DELETE_ROW, &STR_DEFINE_SOURCE,
    &STR_VIEW_ERROR_LOG, &MSG_KIND_NOT_AVAILABLE, &MSG_NO_FILE_NAME, &STR_STEP, &STR_PAGE_KIND, &STR_PAGE_SOURCE,
    &STR_PAGE_ROWS, &STR_PAGE_MAP, &STR_PAGE_PREVIEW, &STR_PAGE_RUN, &STR_HINT_KIND, &STR_HINT_SOURCE, &STR_HINT_ROWS,
    &STR_HINT_MAP, &STR_HINT_PREVIEW, &STR_HINT_RUN, &STR_SOURCE_SPREADSHEET, &STR_SOURCE_TEXT, &STR_SOURCE_DBF,
    &STR_SOURCE_PARADOX, &STR_SOURCE_COMPANY, &STR_ENCODING, &STR_ROWS_TO_IMPORT, &STR_READY, &STR_SAME_ITEM,
    &STR_CONVERSION_COST, &STR_PROJECT_COST, &STR_COLUMN};
} // namespace ImportFormText

// The fields of the kinds that no other text of the program names.
namespace ImportFieldText {
// A field's translation is found through its English text, so the English here has to equal the
// caption the driver uses. A caption changed in a driver without its counterpart here is shown
// untranslated.
constinit TResString F_CUSTOMER_NO{"IMPORTFIELD_CUSTOMER_NO", "Customer No"};
constinit TResString F_VENDOR_NO{"IMPORTFIELD_VENDOR_NO", "Vendor No"};
constinit TResString F_FAX_NO{"IMPORTFIELD_FAX_NO", "Fax No"};
constinit TResString F_LIMIT_DAYS{"IMPORTFIELD_LIMIT_DAYS", "Limit Days"};
constinit TResString F_INVOICE_NO_OB{"IMPORTFIELD_INVOICE_NO_OB", "Invoice No. OB"};
constinit TResString F_RESERVED_DATE_1{"IMPORTFIELD_RESERVED_DATE_1", "Reserved Date 1"};
constinit TResString F_RESERVED_DATE_2{"IMPORTFIELD_RESERVED_DATE_2", "Reserved Date 2"};
constinit TResString F_RESERVED_CHAR_1{"IMPORTFIELD_RESERVED_CHAR_1", "Reserved Character 1"};
constinit TResString F_RESERVED_CHAR_2{"IMPORTFIELD_RESERVED_CHAR_2", "Reserved Character 2"};
constinit TResString F_RESERVED_CHAR_3{"IMPORTFIELD_RESERVED_CHAR_3", "Reserved Character 3"};
constinit TResString F_RESERVED_CHAR_4{"IMPORTFIELD_RESERVED_CHAR_4", "Reserved Character 4"};
constinit TResString F_RESERVED_CHAR_5{"IMPORTFIELD_RESERVED_CHAR_5", "Reserved Character 5"};
constinit TResString F_RESERVED_CHAR_6{"IMPORTFIELD_RESERVED_CHAR_6", "Reserved Character 6"};
constinit TResString F_RESERVED_CHAR_7{"IMPORTFIELD_RESERVED_CHAR_7", "Reserved Character 7"};
constinit TResString F_RESERVED_CHAR_8{"IMPORTFIELD_RESERVED_CHAR_8", "Reserved Character 8"};
constinit TResString F_RESERVED_CHAR_9{"IMPORTFIELD_RESERVED_CHAR_9", "Reserved Character 9"};
constinit TResString F_RESERVED_CHAR_10{"IMPORTFIELD_RESERVED_CHAR_10", "Reserved Character 10"};
constinit TResString F_RESERVED_NUM_1{"IMPORTFIELD_RESERVED_NUM_1", "Reserved Numeric 1"};
constinit TResString F_RESERVED_NUM_2{"IMPORTFIELD_RESERVED_NUM_2", "Reserved Numeric 2"};
constinit TResString F_RESERVED_NUM_3{"IMPORTFIELD_RESERVED_NUM_3", "Reserved Numeric 3"};
// The group repeats each name by hand: a new text needs its definition and an entry in a group.
const TResStringGroup ImportFieldTexts{&F_CUSTOMER_NO, &F_VENDOR_NO, &F_FAX_NO, &F_LIMIT_DAYS, &F_INVOICE_NO_OB, &F_RESERVED_DATE_1, &F_RESERVED_DATE_2, &F_RESERVED_CHAR_1, &F_RESERVED_CHAR_2, &F_RESERVED_CHAR_3, &F_RESERVED_CHAR_4, &F_RESERVED_CHAR_5, &F_RESERVED_CHAR_6, &F_RESERVED_CHAR_7, &F_RESERVED_CHAR_8, &F_RESERVED_CHAR_9, &F_RESERVED_CHAR_10, &F_RESERVED_NUM_1, &F_RESERVED_NUM_2, &F_RESERVED_NUM_3};
// These texts are collected in the second group below. "Selling Price 1" to "Selling Price 5" are
// the counterparts of captions that the selling-price driver puts together from a text and a
// number.
constinit TResString F_AS_OF_BALANCE{"IMPORTFIELD_AS_OF_BALANCE", "As of Balance"};
constinit TResString F_FIRST_TAX{"IMPORTFIELD_FIRST_TAX", "First Tax"};
constinit TResString F_SECOND_TAX{"IMPORTFIELD_SECOND_TAX", "Second Tax"};
constinit TResString F_DEFAULT_DESCRIPTION{"IMPORTFIELD_DEFAULT_DESCRIPTION", "Default Description"};
constinit TResString F_FISCAL_DEPR_METHOD{"IMPORTFIELD_FISCAL_DEPR_METHOD", "Fiscal Depreciation Method"};
constinit TResString F_FISCAL_EST_LIFE{"IMPORTFIELD_FISCAL_EST_LIFE", "Fiscal Estimated Life"};
constinit TResString F_DEF_SELLING_PRICE_1{"IMPORTFIELD_DEF_SELLING_PRICE_1", "Def. Selling Price 1"};
constinit TResString F_DEF_SELLING_PRICE_2{"IMPORTFIELD_DEF_SELLING_PRICE_2", "Def. Selling Price 2"};
constinit TResString F_DEF_SELLING_PRICE_3{"IMPORTFIELD_DEF_SELLING_PRICE_3", "Def. Selling Price 3"};
constinit TResString F_DEF_SELLING_PRICE_4{"IMPORTFIELD_DEF_SELLING_PRICE_4", "Def. Selling Price 4"};
constinit TResString F_DEF_SELLING_PRICE_5{"IMPORTFIELD_DEF_SELLING_PRICE_5", "Def. Selling Price 5"};
constinit TResString F_INVENTORY_EXPENSE_ACCOUNT{"IMPORTFIELD_INVENTORY_EXPENSE_ACCOUNT", "Inventory/Expense Account"};
constinit TResString F_ITEM_SALES_DISC_ACCOUNT{"IMPORTFIELD_ITEM_SALES_DISC_ACCOUNT", "Item Sales Disc. Account"};
constinit TResString F_LENGTH{"IMPORTFIELD_LENGTH", "Length"};
constinit TResString F_PURCHASE_TAX_CODES{"IMPORTFIELD_PURCHASE_TAX_CODES", "Purchase Tax Codes"};
constinit TResString F_SALES_TAX_CODES{"IMPORTFIELD_SALES_TAX_CODES", "Sales Tax Codes"};
constinit TResString F_RATIO_UNIT_2{"IMPORTFIELD_RATIO_UNIT_2", "Ratio Unit 2"};
constinit TResString F_RATIO_UNIT_3{"IMPORTFIELD_RATIO_UNIT_3", "Ratio Unit 3"};
constinit TResString F_RESERVED_FIELD_1{"IMPORTFIELD_RESERVED_FIELD_1", "Reserved Field 1"};
constinit TResString F_RESERVED_FIELD_2{"IMPORTFIELD_RESERVED_FIELD_2", "Reserved Field 2"};
constinit TResString F_RESERVED_FIELD_3{"IMPORTFIELD_RESERVED_FIELD_3", "Reserved Field 3"};
constinit TResString F_RESERVED_FIELD_4{"IMPORTFIELD_RESERVED_FIELD_4", "Reserved Field 4"};
constinit TResString F_RESERVED_FIELD_5{"IMPORTFIELD_RESERVED_FIELD_5", "Reserved Field 5"};
constinit TResString F_RESERVED_FIELD_6{"IMPORTFIELD_RESERVED_FIELD_6", "Reserved Field 6"};
constinit TResString F_RESERVED_FIELD_7{"IMPORTFIELD_RESERVED_FIELD_7", "Reserved Field 7"};
constinit TResString F_RESERVED_FIELD_8{"IMPORTFIELD_RESERVED_FIELD_8", "Reserved Field 8"};
constinit TResString F_RESERVED_FIELD_9{"IMPORTFIELD_RESERVED_FIELD_9", "Reserved Field 9"};
constinit TResString F_RESERVED_FIELD_10{"IMPORTFIELD_RESERVED_FIELD_10", "Reserved Field 10"};
constinit TResString F_UNIT_CONTROL_QTY{"IMPORTFIELD_UNIT_CONTROL_QTY", "Unit Control Qty"};
constinit TResString F_PARENT_ACCOUNT{"IMPORTFIELD_PARENT_ACCOUNT", "Parent Account"};
constinit TResString F_ACCUM_DEPR_ACCOUNT{"IMPORTFIELD_ACCUM_DEPR_ACCOUNT", "Accumulated Depr. Account"};
constinit TResString F_ASSET_DESCRIPTION{"IMPORTFIELD_ASSET_DESCRIPTION", "Asset Description"};
constinit TResString F_DEPR_EXPENSE_ACCOUNT{"IMPORTFIELD_DEPR_EXPENSE_ACCOUNT", "Depr. Expense Account"};
constinit TResString F_EST_LIFE_MONTH{"IMPORTFIELD_EST_LIFE_MONTH", "Estimated Life (Month)"};
constinit TResString F_EST_LIFE_YEAR{"IMPORTFIELD_EST_LIFE_YEAR", "Estimated Life (Year)"};
constinit TResString F_EXPENDITURE_ACCOUNT{"IMPORTFIELD_EXPENDITURE_ACCOUNT", "Expenditure Account"};
constinit TResString F_INTANGIBLE{"IMPORTFIELD_INTANGIBLE", "Intangible"};
constinit TResString F_DEPT_NO{"IMPORTFIELD_DEPT_NO", "Dept. No."};
constinit TResString F_ESTIMATOR{"IMPORTFIELD_ESTIMATOR", "Estimator"};
constinit TResString F_MEMO{"IMPORTFIELD_MEMO", "Memo"};
constinit TResString F_NOTES{"IMPORTFIELD_NOTES", "Notes"};
constinit TResString F_SELLING_PRICE_1{"IMPORTFIELD_SELLING_PRICE_1", "Selling Price 1"};
constinit TResString F_SELLING_PRICE_2{"IMPORTFIELD_SELLING_PRICE_2", "Selling Price 2"};
constinit TResString F_SELLING_PRICE_3{"IMPORTFIELD_SELLING_PRICE_3", "Selling Price 3"};
constinit TResString F_SELLING_PRICE_4{"IMPORTFIELD_SELLING_PRICE_4", "Selling Price 4"};
constinit TResString F_SELLING_PRICE_5{"IMPORTFIELD_SELLING_PRICE_5", "Selling Price 5"};
constinit TResString F_PRODUCT_NO{"IMPORTFIELD_PRODUCT_NO", "Product No"};
constinit TResString F_PRODUCT_QTY{"IMPORTFIELD_PRODUCT_QTY", "Product Qty"};
constinit TResString F_PRODUCT_RATIO{"IMPORTFIELD_PRODUCT_RATIO", "Product Ratio"};
constinit TResString F_PRODUCT_RESERVED_1{"IMPORTFIELD_PRODUCT_RESERVED_1", "Product Reserved 1"};
constinit TResString F_PRODUCT_RESERVED_2{"IMPORTFIELD_PRODUCT_RESERVED_2", "Product Reserved 2"};
constinit TResString F_PRODUCT_RESERVED_3{"IMPORTFIELD_PRODUCT_RESERVED_3", "Product Reserved 3"};
constinit TResString F_PRODUCT_RESERVED_4{"IMPORTFIELD_PRODUCT_RESERVED_4", "Product Reserved 4"};
constinit TResString F_PRODUCT_RESERVED_5{"IMPORTFIELD_PRODUCT_RESERVED_5", "Product Reserved 5"};
constinit TResString F_PRODUCT_UNIT{"IMPORTFIELD_PRODUCT_UNIT", "Product Unit"};
const TResStringGroup ImportFieldTexts2{&F_AS_OF_BALANCE, &F_FIRST_TAX, &F_SECOND_TAX, &F_DEFAULT_DESCRIPTION, &F_FISCAL_DEPR_METHOD, &F_FISCAL_EST_LIFE, &F_DEF_SELLING_PRICE_1, &F_DEF_SELLING_PRICE_2, &F_DEF_SELLING_PRICE_3, &F_DEF_SELLING_PRICE_4, &F_DEF_SELLING_PRICE_5, &F_INVENTORY_EXPENSE_ACCOUNT, &F_ITEM_SALES_DISC_ACCOUNT, &F_LENGTH, &F_PURCHASE_TAX_CODES, &F_SALES_TAX_CODES, &F_RATIO_UNIT_2, &F_RATIO_UNIT_3, &F_RESERVED_FIELD_1, &F_RESERVED_FIELD_2, &F_RESERVED_FIELD_3, &F_RESERVED_FIELD_4, &F_RESERVED_FIELD_5, &F_RESERVED_FIELD_6, &F_RESERVED_FIELD_7, &F_RESERVED_FIELD_8, &F_RESERVED_FIELD_9, &F_RESERVED_FIELD_10, &F_UNIT_CONTROL_QTY, &F_PARENT_ACCOUNT, &F_ACCUM_DEPR_ACCOUNT, &F_ASSET_DESCRIPTION, &F_DEPR_EXPENSE_ACCOUNT, &F_EST_LIFE_MONTH, &F_EST_LIFE_YEAR, &F_EXPENDITURE_ACCOUNT, &F_INTANGIBLE, &F_DEPT_NO, &F_ESTIMATOR, &F_MEMO, &F_NOTES, &F_SELLING_PRICE_1, &F_SELLING_PRICE_2, &F_SELLING_PRICE_3, &F_SELLING_PRICE_4, &F_SELLING_PRICE_5, &F_PRODUCT_NO, &F_PRODUCT_QTY, &F_PRODUCT_RATIO, &F_PRODUCT_RESERVED_1, &F_PRODUCT_RESERVED_2, &F_PRODUCT_RESERVED_3, &F_PRODUCT_RESERVED_4, &F_PRODUCT_RESERVED_5, &F_PRODUCT_UNIT};
} // namespace ImportFieldText

using namespace ImportFormText;

namespace {

// The chooser's filter: the kinds of source by their extensions, the company file preselected.
const char* const FileFilters[] = {"CSV (*.csv)", "Excel (*.xls *.xlsx)", "Dbase (*.dbf)", "Paradox (*.db)",
                                   "Interbase (*.gdb)", "Kestrova Import Log (*.log)"};

// The rows of the preview at most: enough to judge the mapping by.
constexpr int PreviewRows = 200;

// This helper and those that follow give the widget a parent, which then owns it, and an object
// name equal to the member's name, by which it can be found.
QLabel* Label(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Zero for the length or the width leaves Qt's own default: the file name is made with 0 and 0, a
// separator with length 1 and width 40.
QLineEdit* Edit(QWidget* parent, const char* name, int maxLength, int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    if (width > 0)
        edit->setFixedWidth(width);
    return edit;
}

QCheckBox* Check(QWidget* parent, const char* name, const QString& text)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

TNvDBGrid* Grid(QWidget* parent, const char* name)
{
    auto* grid = new TNvDBGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    // The grid's own question before a deletion is switched off because Delete1Click asks one that
    // names the row; with both the clerk would be asked twice.
    grid->SetOptions((DefaultDBGridOptions | dgAlwaysShowSelection) & ~unsigned(dgConfirmDelete));
    return grid;
}

// The order of the calls fixes the column index. Both grids of the map page depend on it: index 0
// is the read-only name and index 1 the cell that gets the drop-down.
TColumn* AddColumn(TDBGrid* grid, const char* field, const char* title, int width, bool readOnly = false)
{
    TColumn* column = grid->Columns().Add();
    column->SetFieldName(QString::fromLatin1(field));
    column->Title().SetCaption(QString::fromLatin1(title));
    column->SetWidth(width);
    if (readOnly)
        column->SetReadOnly(true);
    return column;
}

// A grid under its caption, in the column given: the caption's mnemonic focuses it, it takes
// the rest of the column's height.
TNvDBGrid* GridUnder(QLabel* caption, QVBoxLayout* column, const char* name, TDataSource* source)
{
    // Taking the caption's parent puts the grid on the same page, which then deletes it along with
    // its other children.
    TNvDBGrid* grid = Grid(caption->parentWidget(), name);
    grid->SetDataSource(source);
    caption->setBuddy(grid);
    column->addWidget(caption);
    column->addWidget(grid, 1);
    return grid;
}

// Only Enter gets through, and a name typed opens the cell's drop-down and searches it: the
// cell's value is still one of the drop-down's, chosen by the keys alone.
void TypeToChoose(TNvDBGrid* grid)
{
    grid->OnKeyPress = [grid](TDBGrid*, QChar& key) {
        if (key == QChar(u'\r'))
            return;
        const QChar typed = key;
        // The key is cleared before the tests that follow, so an early return still keeps the
        // typed character out of the cell.
        key = QChar();
        // Control characters and keys typed outside column 1 end here, swallowed without further
        // effect.
        if (typed.unicode() < 32 || grid->SelectedIndex() != 1)
            return;
        if (!grid->EditorMode())
            grid->ShowEditor();
        // The editor is fetched only now because ShowEditor may just have created it; a cell that
        // refuses editing ends the attempt.
        auto* editor = dynamic_cast<TNvDBGridInplaceEdit*>(grid->InplaceEditor());
        if (!editor || !grid->EditorMode())
            return;
        if (!editor->ListVisible())
            editor->DropDown();
        // Asked again after DropDown, which may not have opened a list, for instance when there is
        // nothing to choose.
        if (editor->ListVisible() && editor->PickList()) {
            // The event carries the character as text with key code 0, so the list gets it as
            // typed text and not as a command key.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(typed));
            QApplication::sendEvent(editor->PickList(), &press);
        }
    };
}

// The map and the default grid hold one row a column or a field: no row is inserted, deleted
// or appended from the keyboard.
void KeepRows(TDBGrid* grid)
{
    grid->OnKeyDown = [](TDBGrid* sender, int& key, TShiftState shift) {
        TDataSet* ds = sender->DataSet();
        // Insert is blocked with or without Ctrl, Delete only together with Ctrl. Down is blocked
        // on the last row, where it would append: with 5 rows it is swallowed on row 5 and still
        // moves on from row 4. Alt+Down gets through.
        if (key == Qt::Key_Insert || (key == Qt::Key_Delete && (shift & Qt::ControlModifier)))
            key = 0;
        else if (key == Qt::Key_Down && !(shift & Qt::AltModifier) && ds && ds->Active() && ds->RecNo() >= ds->RecordCount())
            key = 0;
    };
}

// The name of an import type, as its kind calls it (the number itself for no kind).
QString ImportEntityName(int importType)
{
    // A number without a kind is shown as digits, so the message that a kind is not available can
    // still name it.
    const TImportKind* kind = ImportKindOfType(importType);
    return kind && kind->EntityName ? kind->EntityName->Text() : QString::number(importType);
}

// The caption of a field in the language of the message tables: the translation of a text with
// the same English, else the caption as the kind names it.
QString TranslatedCaption(const QString& english)
{
    return ImportFieldCaption(english);
}

// Covers changed and newly inserted rows alike, as both states differ from browsing. A closed
// table is left alone, so the call is harmless at times when nothing is being edited.
void PostIfEditing(TDataSet& ds)
{
    if (ds.Active() && ds.State() != TDataSetState::dsBrowse)
        ds.Post();
}

} // namespace

// ------------------------------------------------------------------ construction

TfrmImport::TfrmImport(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, int userID, int importType,
                       int recordID, HWND callerWindow, int callerMessage)
    : TAnchestorForm(owner), FDatabase(database), FTransaction(transaction), FUserID(userID), FImportType(importType),
      FRecordID(recordID), FCallerWindow(callerWindow), FCallerMessage(callerMessage),
      FMapSource(std::make_unique<TDataSource>()), FLookUpSource(std::make_unique<TDataSource>()),
      FViewSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmImport"));
    SetCaption(QStringLiteral("Import from File"));
    // Without a transaction from the caller the window makes its own. Who owns it decides the
    // ending: an own one is committed or rolled back here, the caller's is only committed with its
    // context retained.
    if (!FTransaction) {
        FOwnTransaction = std::make_unique<TIBTransaction>();
        FOwnTransaction->SetDefaultDatabase(database);
        // Read committed with record versions reads the latest committed state past changes of
        // others still open; with nowait a lock conflict fails at once and does not hold up the
        // window.
        FOwnTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        FTransaction = FOwnTransaction.get();
    }
    SetDefaultCloseAction(caFree);
    // Each row of the map and of the defaults has its own drop-down: it follows the current row.
    FMapSource->OnDataChange = [this](TDataSource*, TField* field) {
        // A null field means that the current row changed, as in the VCL's data source. An edit of
        // one cell comes with its field and leaves the list as it is.
        if (!field)
            RunGuarded([this] { FillFieldPickList(); });
    };
    FLookUpSource->OnDataChange = [this](TDataSource*, TField* field) {
        if (!field)
            RunGuarded([this] { FillDefaultPickList(); });
    };
    // The data sources are made in the initialiser list, so the grids can be attached here. No
    // driver exists yet, which is why the fill methods begin by testing for one.
    BuildControls();
    resize(940, 620);
}

TfrmImport::~TfrmImport()
{
    // The driver goes first: FreeDriver detaches its tables from the sources before the tables are
    // destroyed.
    FreeDriver();
    // The grids go with the window's children, after the sources they show.
    for (TNvDBGrid* grid : {DBGrid2, GridSourceMap, GridLookUp})
        grid->SetDataSource(nullptr);
    // An own transaction still open at this point holds nothing that was committed, so it is
    // undone. The caller's transaction is left to the caller.
    if (FOwnTransaction && FOwnTransaction->InTransaction())
        FOwnTransaction->Rollback();
}

void TfrmImport::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    lblStep = Label(this, "lblStep", QString());
    QFont bold = lblStep->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    lblStep->setFont(bold);
    layout->addWidget(lblStep);
    lblStepHint = Label(this, "lblStepHint", QString());
    lblStepHint->setWordWrap(true);
    layout->addWidget(lblStepHint);

    pgWizard = new QStackedWidget(this);
    pgWizard->setObjectName(QStringLiteral("pgWizard"));
    // The pages are added in the order of the pg constants, because ShowPage uses the constant as
    // the index of the stack. A page inserted here also needs its title and hint at the same place
    // in ShowPage.
    pgWizard->addWidget(BuildKindPage());
    pgWizard->addWidget(BuildSourcePage());
    pgWizard->addWidget(BuildRowsPage());
    pgWizard->addWidget(BuildMapPage());
    pgWizard->addWidget(BuildPreviewPage());
    pgWizard->addWidget(BuildRunPage());
    layout->addWidget(pgWizard, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The button is passed as a reference to the member pointer, so one call makes it, stores it
    // and adds it to the row. Auto-default is off to leave the choice of the button for Enter to
    // ShowPage.
    const auto button = [&](QPushButton*& b, const char* name, const QString& text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
    };
    button(btnBack, "btnBack", QStringLiteral("< &Back"));
    button(btnNext, "btnNext", QStringLiteral("&Next >"));
    button(btnSaveClose, "btnSaveClose", QStringLiteral("&Import Data"));
    button(btnCancel, "btnCancel", QStringLiteral("&Cancel"));
    btnCancel->setProperty("Cancel", true);
    layout->addLayout(buttons);

    // The click methods report trouble by throwing, as btnNextClick does for an empty file name,
    // and are therefore called through RunGuarded.
    connect(btnBack, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnBackClick(); }); });
    connect(btnNext, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnNextClick(); }); });
    connect(btnSaveClose, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSaveCloseClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Close(); });
}

QWidget* TfrmImport::BuildKindPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsKind"));
    auto* l = new QVBoxLayout(page);
    lblKind = Label(page, "lblKind", QStringLiteral("&Kind of record:"));
    l->addWidget(lblKind);
    lstKind = new QListWidget(page);
    lstKind->setObjectName(QStringLiteral("lstKind"));
    lblKind->setBuddy(lstKind);
    for (const TImportKind& kind : ImportKinds()) {
        auto* item = new QListWidgetItem(kind.EntityName->Text(), lstKind);
        // The type is kept with the list item, and the selection is read from there, so the code
        // does not depend on the row number.
        item->setData(Qt::UserRole, kind.Type);
    }
    // Activating a kind, by double click or Enter, does the same as Next.
    connect(lstKind, &QListWidget::itemActivated, this, [this] { RunGuarded([this] { btnNextClick(); }); });
    l->addWidget(lstKind, 1);
    return page;
}

QWidget* TfrmImport::BuildSourcePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsSource"));
    auto* l = new QVBoxLayout(page);
    auto* fileRow = new QHBoxLayout;
    lblFileName = Label(page, "lblFileName", QStringLiteral("&File Name :"));
    EdtFileName = Edit(page, "EdtFileName", 0, 0);
    lblFileName->setBuddy(EdtFileName);
    btnOpenFile = new QPushButton(QStringLiteral("B&rowse..."), page);
    btnOpenFile->setObjectName(QStringLiteral("btnOpenFile"));
    btnOpenFile->setAutoDefault(false);
    fileRow->addWidget(lblFileName);
    fileRow->addWidget(EdtFileName, 1);
    fileRow->addWidget(btnOpenFile);
    l->addLayout(fileRow);
    lblServer = Label(page, "lblServer", QStringLiteral("For remote Interbase file (*.GDB) :"));
    Label4 = Label(page, "Label4", QStringLiteral("1. Type server name ( eg : SERVERNVR:C:\\Data\\NVR.GDB ), or"));
    Label5 = Label(page, "Label5", QStringLiteral("2. Map your database file"));
    for (QLabel* hint : {lblServer, Label4, Label5})
        l->addWidget(hint);

    // The separator and the quote sit on a panel of their own so that UpdateSourceOptions can show
    // or hide them in one step; they matter for text files only.
    pnlCSV = new QWidget(page);
    pnlCSV->setObjectName(QStringLiteral("pnlCSV"));
    auto* csv = new QHBoxLayout(pnlCSV);
    csv->setContentsMargins(0, 0, 0, 0);
    lblDelimiter = Label(pnlCSV, "lblDelimiter", QStringLiteral("&Separator:"));
    // Limited to one character, since CreateDriver hands the driver the first character and
    // nothing more.
    edtDelimiter = Edit(pnlCSV, "edtDelimiter", 1, 40);
    edtDelimiter->setText(QStringLiteral(","));
    lblDelimiter->setBuddy(edtDelimiter);
    lblQuote = Label(pnlCSV, "lblQuote", QStringLiteral("&Quote:"));
    edtQuote = Edit(pnlCSV, "edtQuote", 1, 40);
    edtQuote->setText(QStringLiteral("\""));
    lblQuote->setBuddy(edtQuote);
    csv->addWidget(lblDelimiter);
    csv->addWidget(edtDelimiter);
    csv->addSpacing(16);
    csv->addWidget(lblQuote);
    csv->addWidget(edtQuote);
    csv->addStretch(1);
    l->addWidget(pnlCSV);

    auto* formats = new QGridLayout;
    lblDateFormat = Label(page, "lblDateFormat", QStringLiteral("&Date Format:"));
    edtDateFormat = Edit(page, "edtDateFormat", 20, 140);
    lblDateFormat->setBuddy(edtDateFormat);
    lblThousand = Label(page, "lblThousand", QStringLiteral("&Thousand Sep"));
    edtThousand = Edit(page, "edtThousand", 1, 40);
    lblThousand->setBuddy(edtThousand);
    lblDecimal = Label(page, "lblDecimal", QStringLiteral("Deci&mal Sep"));
    edtDecimal = Edit(page, "edtDecimal", 1, 40);
    lblDecimal->setBuddy(edtDecimal);
    formats->addWidget(lblDateFormat, 0, 0);
    formats->addWidget(edtDateFormat, 0, 1);
    formats->addWidget(lblThousand, 1, 0);
    formats->addWidget(edtThousand, 1, 1);
    formats->addWidget(lblDecimal, 2, 0);
    formats->addWidget(edtDecimal, 2, 1);
    formats->setColumnStretch(2, 1);
    l->addLayout(formats);

    auto* extract = new QHBoxLayout;
    BtnGetData = new QPushButton(QStringLiteral("&Extract Data"), page);
    BtnGetData->setObjectName(QStringLiteral("BtnGetData"));
    BtnGetData->setAutoDefault(false);
    lblExtracted = Label(page, "lblExtracted", QString());
    lblExtracted->setWordWrap(true);
    extract->addWidget(BtnGetData);
    extract->addWidget(lblExtracted, 1);
    l->addLayout(extract);
    l->addStretch(1);

    connect(btnOpenFile, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOpenFileClick(); }); });
    connect(BtnGetData, &QPushButton::clicked, this, [this] { RunGuarded([this] { BtnGetDataClick(); }); });
    // This signal comes when the clerk leaves the field or presses Enter, not when the text is set
    // by code. That is why btnOpenFileClick calls UpdateSourceOptions itself.
    connect(EdtFileName, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { UpdateSourceOptions(); }); });
    return page;
}

QWidget* TfrmImport::BuildRowsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsRows"));
    auto* l = new QVBoxLayout(page);
    lblSourceKind = Label(page, "lblSourceKind", QString());
    lblSourceKind->setWordWrap(true);
    l->addWidget(lblSourceKind);
    lblEncoding = Label(page, "lblEncoding", QString());
    l->addWidget(lblEncoding);
    cbHeading = Check(page, "cbHeading", QStringLiteral("The first row holds the column &headings"));
    l->addWidget(cbHeading);
    lblAvailable = Label(page, "lblAvailable", QStringLiteral("Available Source"));
    DBGrid2 = GridUnder(lblAvailable, l, "DBGrid2", FViewSource.get());

    PopupMenu1 = new QMenu(DBGrid2);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Insert1 = PopupMenu1->addAction(QStringLiteral("&Insert"));
    Insert1->setObjectName(QStringLiteral("Insert1"));
    Insert1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    // The shortcut works only while the grid or a child such as its cell editor has the focus, so
    // Ctrl+Delete in another control does not delete a row.
    Insert1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Delete1 = PopupMenu1->addAction(QStringLiteral("&Delete"));
    Delete1->setObjectName(QStringLiteral("Delete1"));
    Delete1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    Delete1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The actions have to be added to the grid as well as to the menu: a shortcut limited to a
    // widget takes effect through the widget that holds the action.
    DBGrid2->addAction(Insert1);
    DBGrid2->addAction(Delete1);
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position relative to its viewport, so the viewport and not the
    // grid turns it into screen coordinates.
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid2->viewport()->mapToGlobal(at)); });
    connect(Insert1, &QAction::triggered, this, [this] { RunGuarded([this] { Insert1Click(); }); });
    connect(Delete1, &QAction::triggered, this, [this] { RunGuarded([this] { Delete1Click(); }); });
    // Ctrl+Insert and Ctrl+Delete are the menu's: the grid neither inserts nor deletes by itself.
    DBGrid2->OnKeyDown = [this](TDBGrid*, int& key, TShiftState shift) {
        if ((key == Qt::Key_Insert || key == Qt::Key_Delete) && (shift & Qt::ControlModifier)) {
            // Which key it was has to be noted before the next line clears it.
            const bool insert = key == Qt::Key_Insert;
            key = 0;
            RunGuarded([this, insert] { insert ? Insert1Click() : Delete1Click(); });
        }
    };
    DBGrid2->OnColEnter = [this](TDBGrid*) { RunGuarded([this] { FillViewPickList(); }); };
    DBGrid2->OnColExit = [this](TDBGrid*) {
        RunGuarded([this] {
            // Leaving a cell posts the row, so a correction is in the table before another step
            // reads it.
            if (FDriver)
                PostIfEditing(FDriver->Module()->RxMemView());
        });
    };
    DBGrid2->OnKeyPress = [this](TDBGrid* grid, QChar& key) {
        TColumn* column = grid->SelectedColumn();
        // A column whose field takes listed values accepts no typing apart from Enter. An index
        // beyond the known captions yields an empty caption, as for a column without a field.
        if (FDriver && column && key != QChar(u'\r') && FDriver->IsPickListColumn(FViewCaptions.value(column->Index())))
            key = QChar();
    };
    return page;
}

QWidget* TfrmImport::BuildMapPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsMap"));
    auto* l = new QVBoxLayout(page);
    auto* grids = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    lblMap = Label(page, "lblMap", QStringLiteral("Source co&lumns"));
    GridSourceMap = GridUnder(lblMap, left, "GridSourceMap", FMapSource.get());
    // The two columns are the source column's name, read-only, and the field it is mapped to.
    // SetSelectedIndex(1) elsewhere moves to the second of them.
    AddColumn(GridSourceMap, "SourceName", "Source Column Data", 250, true);
    AddColumn(GridSourceMap, "FieldName", "Define To Field Name", 180);
    // Only the map grid gets this treatment. The default grid must let text through for fields
    // that are not lookups, and has its own key handler below.
    TypeToChoose(GridSourceMap);
    KeepRows(GridSourceMap);
    auto* right = new QVBoxLayout;
    lblRequired = Label(page, "lblRequired", QStringLiteral("&Required Field"));
    GridLookUp = GridUnder(lblRequired, right, "GridLookUp", FLookUpSource.get());
    AddColumn(GridLookUp, "FieldName", "Required Field Name", 200, true);
    AddColumn(GridLookUp, "FieldValue", "Default Value", 160);
    KeepRows(GridLookUp);
    grids->addLayout(left, 1);
    grids->addLayout(right, 1);
    l->addLayout(grids, 1);
    // The three boxes exist for every kind and are merely shown or hidden. CreateDriver and the
    // run can thus read them without asking for the kind first.
    cbDepreciation = Check(page, "cbDepreciation", QStringLiteral("With De&preciation Amount"));
    cbAddBalanceifExist = Check(page, "cbAddBalanceifExist", QStringLiteral("&Add Opening Balance if Number Exist"));
    cbCreateNew = Check(page, "cbCreateNew", QStringLiteral("Create Item and Project Cost"));
    for (QCheckBox* box : {cbDepreciation, cbAddBalanceifExist, cbCreateNew})
        l->addWidget(box);

    // The two grids share one wiring and differ in four things: the method that fills the list,
    // the table, the field tested for a value and the driver method that a double click calls.
    ChooseInDropDown(GridSourceMap, &TfrmImport::FillFieldPickList, &TdmImport::RxMemoryMap, "FieldName",
                     &TImportData::MapFieldNameChange);
    ChooseInDropDown(GridLookUp, &TfrmImport::FillDefaultPickList, &TdmImport::RxMemoryLookUp, "FieldValue",
                     &TImportData::DefaultValueChange);
    // Typed text is taken only by the defaults that are no lookups.
    GridLookUp->OnKeyPress = [this](TDBGrid*, QChar& key) {
        if (!FDriver || key == QChar(u'\r'))
            return;
        const QString caption = FDriver->Module()->RxMemoryLookUp().FieldByName(QStringLiteral("FieldName"))->AsString();
        // Lookup kind 0 means free text. For another kind the value has to be one from the list,
        // so the character is dropped.
        if (FDriver->GetLookupKind(caption) != 0)
            key = QChar();
    };
    return page;
}

// The drop-down of the grid's cell is filled as the cell is entered, clicked or edited; a double
// click on a row that holds a value hands that value to the driver again.
void TfrmImport::ChooseInDropDown(TNvDBGrid* grid, void (TfrmImport::*fill)(), TMemTable& (TdmImport::*rows)(),
                                  const char* valueField, void (TImportData::*chosen)())
{
    // Three events fill the list because a cell can be reached by keyboard, by mouse or by opening
    // its editor; whichever comes first, the list is there.
    grid->OnColEnter = [this, fill](TDBGrid*) { RunGuarded([this, fill] { (this->*fill)(); }); };
    grid->OnCellClick = [this, fill](TColumn*) { RunGuarded([this, fill] { (this->*fill)(); }); };
    grid->OnShowEditor = [this, fill](TDBGrid*, TField*, bool&) { RunGuarded([this, fill] { (this->*fill)(); }); };
    const QString field = QString::fromLatin1(valueField);
    grid->OnDblClick = [this, rows, field, chosen](TDBGrid*) {
        RunGuarded([this, rows, field, chosen] {
            if (!FDriver)
                return;
            // The table is fetched at the moment of the click through the current driver. A
            // pointer kept from the time of wiring would be stale, since each reading replaces the
            // driver.
            TMemTable& table = (FDriver->Module()->*rows)();
            // A row without a value has nothing to hand over again, so a double click on it does
            // nothing.
            if (!table.FieldByName(field)->AsString().isEmpty())
                (FDriver.get()->*chosen)();
        });
    };
}

QWidget* TfrmImport::BuildPreviewPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsPreview"));
    auto* l = new QVBoxLayout(page);
    lblPreview = Label(page, "lblPreview", QString());
    l->addWidget(lblPreview);
    grdPreview = new QTableWidget(page);
    grdPreview->setObjectName(QStringLiteral("grdPreview"));
    // The preview is a copy in text cells; corrections are made on the rows page, where the grid
    // works on the table itself.
    grdPreview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPreview->horizontalHeader()->setDefaultSectionSize(150);
    l->addWidget(grdPreview, 1);
    return page;
}

QWidget* TfrmImport::BuildRunPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tsRun"));
    auto* l = new QVBoxLayout(page);
    lblReady = Label(page, "lblReady", QString());
    lblReady->setWordWrap(true);
    l->addWidget(lblReady);
    // The bar and the label below it are given to the driver in CreateDriver.
    Progbar = new QProgressBar(page);
    Progbar->setObjectName(QStringLiteral("Progbar"));
    Progbar->setValue(0);
    l->addWidget(Progbar);
    lblImport = Label(page, "lblImport", QString());
    l->addWidget(lblImport);
    l->addStretch(1);
    return page;
}

// ------------------------------------------------------------------ showing and pages

void TfrmImport::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    // Shown again (restored): the clerk's work stays as it is.
    if (FShown)
        return;
    // Set before the fields are filled: everything below is done once in the life of the window,
    // and a later showing keeps what was typed.
    FShown = true;
    const TFormatSettings& fs = FormatSettings();
    edtDateFormat->setText(fs.ShortDateFormat);
    // A separator that is not set becomes an empty field, which CreateDriver and the run take as
    // no instruction and skip.
    edtThousand->setText(fs.ThousandSeparator.isNull() ? QString() : QString(fs.ThousandSeparator));
    edtDecimal->setText(fs.DecimalSeparator.isNull() ? QString() : QString(fs.DecimalSeparator));
    ShowKindOptions();
    UpdateSourceOptions();
    // The caller has already named the kind, so the wizard opens on the source page; the page of
    // kinds is reached with Back.
    ShowPage(pgSource);
}

// Adapts caption, selected kind and visible options to FImportType. It reads that member alone, so
// it has to be called after each change of it.
void TfrmImport::ShowKindOptions()
{
    SetCaption(Format(STR_IMPORT_CAPTION.Text(), {ImportEntityName(FImportType)}));
    for (int i = 0; i < lstKind->count(); ++i)
        if (lstKind->item(i)->data(Qt::UserRole).toInt() == FImportType)
            lstKind->setCurrentRow(i);
    const bool formats = HasFormatOptions(FImportType);
    for (QWidget* w : std::initializer_list<QWidget*>{lblDateFormat, edtDateFormat, lblThousand, edtThousand, lblDecimal, edtDecimal})
        w->setVisible(formats);
    // The numbers are import types in the order of the registry: 0 customers, 1 vendors and 3
    // items can add an opening balance; 10 price analyses, 11 selling prices and 12 bills of
    // material can create what they do not find.
    cbAddBalanceifExist->setVisible(FImportType == 0 || FImportType == 1 || FImportType == 3);
    cbCreateNew->setVisible(FImportType == 10 || FImportType == 11 || FImportType == 12);
    // One box serves three kinds with a wording for each: type 11 shows the text about the same
    // item, type 12 the one with the conversion cost, other types the one with the project cost.
    cbCreateNew->setText(FImportType == 11 ? STR_SAME_ITEM.Text()
                                           : FImportType == 12 ? STR_CONVERSION_COST.Text() : STR_PROJECT_COST.Text());
    // Hidden until a source has been read, because BtnGetDataClick shows it only for fixed assets
    // from a company file.
    cbDepreciation->setVisible(false);
}

void TfrmImport::SetImportType(int importType)
{
    // Choosing the same kind again keeps the driver, and with it the rows and the mapping.
    if (importType == FImportType)
        return;
    // Checked before the driver is freed, so a type without a kind leaves the window as it was.
    if (!ImportKindOfType(importType))
        throw Exception(Format(MSG_KIND_NOT_AVAILABLE.Text(), {ImportEntityName(importType)}));
    // The rows and the map belong to the former kind's driver and cannot be carried over, so the
    // source has to be read again.
    FreeDriver();
    FFileName.clear();
    FImportType = importType;
    SetTag(this, importType);
    ShowKindOptions();
    UpdateSourceOptions();
}

int TfrmImport::CurrentPage() const { return pgWizard->currentIndex(); }

// This is the test for a successful reading: a driver with a module whose row table is open. An
// open table without rows counts too, so the run tests for emptiness as well.
bool TfrmImport::Extracted() const { return FDriver && FDriver->Module() && FDriver->Module()->RxMemView().Active(); }

void TfrmImport::ShowPage(int page)
{
    // Both arrays are indexed by the page and sized by pgCount; their order must follow the pg
    // constants.
    static const TResString* const titles[pgCount] = {&STR_PAGE_KIND, &STR_PAGE_SOURCE, &STR_PAGE_ROWS,
                                                      &STR_PAGE_MAP,  &STR_PAGE_PREVIEW, &STR_PAGE_RUN};
    static const TResString* const hints[pgCount] = {&STR_HINT_KIND, &STR_HINT_SOURCE, &STR_HINT_ROWS,
                                                     &STR_HINT_MAP,  &STR_HINT_PREVIEW, &STR_HINT_RUN};
    pgWizard->setCurrentIndex(page);
    lblStep->setText(Format(STR_STEP.Text(), {page + 1, int(pgCount), titles[page]->Text()}));
    lblStepHint->setText(hints[page]->Text());
    // The busy flag is part of the test because the run calls this method too: moving to the run
    // page, or back to the map from a driver event, must not switch the buttons on during the
    // work.
    btnBack->setEnabled(page > pgKind && !FBusy);
    btnNext->setVisible(page < pgRun);
    btnNext->setEnabled(!FBusy);
    // Import is open from the map page on, so the preview can be skipped, but only while there are
    // rows that have been read.
    btnSaveClose->setEnabled(!FBusy && page >= pgMap && Extracted());
    // Enter means Next up to the last page and Import Data on it, so the import is not started by
    // Enter from an earlier page.
    btnNext->setDefault(page < pgRun);
    btnSaveClose->setDefault(page == pgRun);
    switch (page) {
    case pgKind: lstKind->setFocus(); break;
    case pgSource: EdtFileName->setFocus(); break;
    case pgRows: DBGrid2->setFocus(); break;
    case pgMap:
        GridSourceMap->setFocus();
        // Puts the clerk in the column of field names and fills the list for the current row,
        // which may not have changed and so may have raised no event.
        GridSourceMap->SetSelectedIndex(1);
        FillFieldPickList();
        break;
    case pgPreview: grdPreview->setFocus(); break;
    case pgRun:
        // The count is taken anew at each showing, after rows have been corrected, inserted or
        // deleted on the way here.
        lblReady->setText(Format(STR_READY.Text(), {FDriver ? FDriver->Module()->RxMemView().RecordCount() : 0,
                                                    ImportEntityName(FImportType)}));
        btnSaveClose->setFocus();
        break;
    default: break;
    }
}

void TfrmImport::btnNextClick()
{
    switch (CurrentPage()) {
    case pgKind: {
        QListWidgetItem* item = lstKind->currentItem();
        if (!item)
            return;
        SetImportType(item->data(Qt::UserRole).toInt());
        ShowPage(pgSource);
        return;
    }
    case pgSource:
        if (EdtFileName->text().trimmed().isEmpty()) {
            EdtFileName->setFocus();
            throw Exception(MSG_NO_FILE_NAME.Text());
        }
        // The source is read again when nothing has been read, the name changed or the reading
        // options changed. Going back and forth without a change keeps the corrected rows, while
        // changing the separator from a comma to a semicolon reads the file anew and drops them.
        if (!Extracted() || EdtFileName->text() != FFileName || ReadingOptions() != FReadOptions)
            BtnGetDataClick();
        // A reading may end without a table, and then the wizard stays on this page.
        if (!Extracted())
            return;
        ShowPage(pgRows);
        return;
    case pgRows:
        PostPending();
        // FHeadingDeleted guards the second visit: after Back and Next the first row is already a
        // data row and must not be deleted as well. The matching is tied to the same condition, so
        // it does not run again over the clerk's choices.
        if (cbHeading->isChecked() && !FHeadingDeleted) {
            MapByHeading();
            DeleteHeadingRow();
        }
        ShowPage(pgMap);
        return;
    case pgMap:
        PostPending();
        // The grid is filled after the posting and before the page is shown, so the preview has
        // the latest mapping and rows.
        FillPreview();
        ShowPage(pgPreview);
        return;
    case pgPreview: ShowPage(pgRun); return;
    default: return;
    }
}

// Going back undoes nothing: open edits are posted, the mapping stays and a deleted heading row
// stays deleted.
void TfrmImport::btnBackClick()
{
    if (CurrentPage() <= pgKind || FBusy)
        return;
    PostPending();
    ShowPage(CurrentPage() - 1);
}

void TfrmImport::FormClose(QObject* sender, TCloseAction& action)
{
    TAnchestorForm::FormClose(sender, action);
    // Closed without importing: nothing the window did stays.
    if (!FImported && FOwnTransaction && FOwnTransaction->InTransaction())
        FOwnTransaction->Rollback();
    // Set after the base class has run, so the window is freed whatever action was put there
    // before.
    action = caFree;
}

// ------------------------------------------------------------------ source

void TfrmImport::btnOpenFileClick()
{
    QStringList filters;
    for (const char* f : FileFilters)
        filters << QString::fromLatin1(f);
    const QString filter = filters.join(QStringLiteral(";;"));
    QString file;
    // AskFileName, when set, takes the place of the dialog and gets the same title and filter.
    // Otherwise the dialog starts with filters[4], the company file; the index counts from 0 and
    // depends on the order of FileFilters.
    if (AskFileName)
        file = AskFileName(STR_SELECT_FILE.Text(), filter);
    else
        file = QFileDialog::getOpenFileName(this, STR_SELECT_FILE.Text(), QString(), filter, &filters[4]);
    // An empty answer means the choice was cancelled, and the name already in the field is kept.
    if (file.isEmpty())
        return;
    EdtFileName->setText(QDir::toNativeSeparators(file));
    UpdateSourceOptions();
}

void TfrmImport::UpdateSourceOptions()
{
    // Upper case makes the test for the extension independent of how the name is written. The
    // extension is looked for anywhere in the name, not just at its end.
    const QString name = EdtFileName->text().toUpper();
    const bool log = name.contains(QLatin1String(".LOG"));
    const bool text = name.contains(QLatin1String(".CSV")) || log;
    if (text) {
        // An empty separator or quote gets its usual value, but one that the clerk typed for a CSV
        // file is kept.
        if (edtDelimiter->text().isEmpty())
            edtDelimiter->setText(QStringLiteral(","));
        // An import log is separated by semicolons, so here the value is set even over an existing
        // one.
        if (log)
            edtDelimiter->setText(QStringLiteral(";"));
        if (edtQuote->text().isEmpty())
            edtQuote->setText(QStringLiteral("\""));
    }
    pnlCSV->setVisible(text);
    // Source kind 5 is the company file. The hints about remote files are shown for it and while
    // no name has been entered.
    const bool company = TImportData::GetSourceKind(EdtFileName->text()) == 5;
    for (QLabel* hint : {lblServer, Label4, Label5})
        hint->setVisible(name.isEmpty() || company);
    if (FImportType == 0 || FImportType == 1 || FImportType == 3)
        cbAddBalanceifExist->setChecked(false);
}

QString TfrmImport::ReadingOptions() const
{
    // A text file is split by its delimiter and quote; its cells stay text, read in the run's
    // format when the rows are imported. The other sources write their numbers and dates out in
    // the format they are read with.
    QStringList options{EdtFileName->text()};
    if (TImportData::GetSourceKind(EdtFileName->text()) == 2)
        options << edtDelimiter->text() << edtQuote->text();
    else if (HasFormatOptions(FImportType))
        options << edtDateFormat->text() << edtThousand->text() << edtDecimal->text();
    // The unit separator keeps the parts apart, so a comma followed by an empty quote does not
    // equal an empty separator followed by a comma. The result is only compared with FReadOptions,
    // never split again.
    return options.join(QChar(u'\x1f'));
}

// Can be called at every point that needs the database: a transaction already running is used as
// it is.
void TfrmImport::StartTransaction()
{
    if (FTransaction && !FTransaction->InTransaction())
        FTransaction->StartTransaction();
}

void TfrmImport::FreeDriver()
{
    if (!FDriver)
        return;
    // The order matters here: an open cell editor still refers to the table, so the editors close
    // first, then the sources let go of the tables, and only then is the driver destroyed.
    for (TNvDBGrid* grid : {DBGrid2, GridSourceMap, GridLookUp})
        if (grid)
            grid->HideEditor();
    FMapSource->SetDataSet(nullptr);
    FLookUpSource->SetDataSet(nullptr);
    FViewSource->SetDataSet(nullptr);
    // The columns were built for the old source, whose number of columns need not be that of the
    // next.
    if (DBGrid2)
        DBGrid2->Columns().Clear();
    FDriver.reset();
    // The flag speaks of the rows just dropped; left set, it would keep the heading row of the
    // next file among the data.
    FHeadingDeleted = false;
}

// Makes the driver, sets it up and lets it read the source. An exception leaves FDriver half
// prepared, and BtnGetDataClick, the caller, then frees it.
void TfrmImport::CreateDriver()
{
    const TImportKind* kind = ImportKindOfType(FImportType);
    if (!kind)
        throw Exception(Format(MSG_KIND_NOT_AVAILABLE.Text(), {ImportEntityName(FImportType)}));
    FDriver = kind->Create(this, kind->EntityNo, FFileName, FUserID, FTransaction, FDatabase);
    if (!LogFolder.isEmpty())
        FDriver->LogFolder = LogFolder;
    // The kind of source is known as soon as the driver exists, so an unsupported file is refused
    // before a transaction is started.
    if (FDriver->SourceKind() == skUnsupported)
        throw Exception(ImportDataText::STR_UNSUPPORTED.Text());
    if (FDriver->SourceKind() == 2) {
        const QString sep = edtDelimiter->text();
        const QString quote = edtQuote->text();
        // An empty field becomes a null character; at(0) must not be used on an empty string.
        FDriver->SetDelimiter(sep.isEmpty() ? QChar() : sep.at(0));
        FDriver->SetQuoteChar(quote.isEmpty() ? QChar() : quote.at(0));
    }
    FDriver->AddOpeningBalance = cbAddBalanceifExist->isChecked();
    FDriver->SetCreateNew(cbCreateNew->isChecked());
    FDriver->ProgressBar = Progbar;
    FDriver->ProgressLabel = lblImport;
    if (HasFormatOptions(FImportType)) {
        FDriver->SetDateFormat(edtDateFormat->text());
        // Only a separator that was entered replaces the driver's own.
        if (!edtThousand->text().isEmpty())
            FDriver->SetThousandSeparator(edtThousand->text().at(0));
        if (!edtDecimal->text().isEmpty())
            FDriver->SetDecimalSeparator(edtDecimal->text().at(0));
    }
    // These three events are connected before PrepareImport because reading the source may already
    // raise them; BuildViewGrid in particular has to attach the grids to the new tables.
    FDriver->OnMapColumn = [this](const QString& caption, int column) { SetViewColumnTitle(caption, column); };
    FDriver->OnSourceLoaded = [this] { BuildViewGrid(); };
    FDriver->OnMessage = [this](const QString& log, const QString& text, bool failed) { ShowImportMessage(log, text, failed); };
    StartTransaction();
    FDriver->PrepareImport();
    // These four open a dialog, move the focus or ask a question. They are connected after
    // PrepareImport, so none of them can run while the source is being read.
    FDriver->OnLookupSource = [this](const QStringList& values) { EditTranslations(values); };
    FDriver->OnNotMapped = [this](TImportData*, const QString& caption) { FocusMapRow(caption); };
    FDriver->OnRequiredMissing = [this](TImportData*) { FocusMissingDefault(); };
    FDriver->OnConfirm = [this](bool& abort) { ConfirmWithoutTemplate(abort); };
}

void TfrmImport::BtnGetDataClick()
{
    btnSaveClose->setEnabled(false);
    BtnGetData->setEnabled(false);
    // A blank name ends the call quietly; it is btnNextClick that tells the clerk to type one.
    if (EdtFileName->text().trimmed().isEmpty()) {
        BtnGetData->setEnabled(true);
        return;
    }
    // The name is fixed for this reading, so that btnNextClick can later see whether the field has
    // been changed since.
    FFileName = EdtFileName->text();
    QApplication::processEvents();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FBusy = true;
    // Both ways out need the same cleaning up, so it stands in one place and is called after
    // success and before the exception is passed on.
    const auto restore = [this] {
        QApplication::restoreOverrideCursor();
        FBusy = false;
        BtnGetData->setEnabled(true);
    };
    try {
        FreeDriver();
        lblExtracted->clear();
        // Emptied before the reading and set only after it succeeded, so a failed attempt never
        // passes for a reading with the current options.
        FReadOptions.clear();
        CreateDriver();
        FReadOptions = ReadingOptions();
    } catch (...) {
        // The half-made driver is dropped before the exception goes on, which makes Extracted()
        // false and keeps the wizard off the later pages.
        FreeDriver();
        restore();
        throw;
    }
    restore();
    // Type 6 is fixed assets and source kind 5 the company file; only this pair offers the
    // depreciation box.
    const bool companyFixedAssets = FImportType == 6 && FDriver->SourceKind() == 5;
    cbDepreciation->setVisible(companyFixedAssets);
    // Index 21 is the twenty-second column, so more than 21 have to exist before it can be hidden.
    if (companyFixedAssets && DBGrid2->Columns().Count() > 21)
        DBGrid2->Columns()[21]->SetVisible(false);
    // A company file and an error log have no heading row; another file usually has one.
    cbHeading->setEnabled(true);
    cbHeading->setChecked(FDriver->SourceKind() != 5 && !FFileName.toUpper().contains(QLatin1String(".LOG")));
    TExtractData* reader = FDriver->Reader();
    const QString shown = QFileInfo(FFileName).fileName();
    const int rows = reader->RowCount(), cols = reader->ColCount();
    switch (FDriver->SourceKind()) {
    case 1: lblSourceKind->setText(Format(STR_SOURCE_SPREADSHEET.Text(), {shown, rows, cols})); break;
    case 2: lblSourceKind->setText(Format(STR_SOURCE_TEXT.Text(), {shown, rows, cols})); break;
    case 3: lblSourceKind->setText(Format(STR_SOURCE_DBF.Text(), {shown, rows, cols})); break;
    case 4: lblSourceKind->setText(Format(STR_SOURCE_PARADOX.Text(), {shown, rows, cols})); break;
    default: lblSourceKind->setText(Format(STR_SOURCE_COMPANY.Text(), {FFileName, rows})); break;
    }
    // Only the reader of text files knows an encoding; for other sources the cast gives null and
    // the label is hidden.
    if (auto* csv = dynamic_cast<TCSVExtractData*>(reader)) {
        lblEncoding->setText(Format(STR_ENCODING.Text(), {csv->EncodingName()}));
        lblEncoding->show();
    } else {
        lblEncoding->hide();
    }
    lblExtracted->setText(lblSourceKind->text());
    // Reading from the source page leaves Import disabled; ShowPage enables it when the map page
    // is reached.
    btnSaveClose->setEnabled(CurrentPage() >= pgMap);
    FillFieldPickList();
}

// ------------------------------------------------------------------ the driver's events

void TfrmImport::BuildViewGrid()
{
    TdmImport* m = FDriver->Module();
    // The names come first, since the column titles and the text handlers below translate captions
    // through them.
    BuildFieldNames();
    FViewCaptions = QStringList();
    // The map and the defaults keep the kind's own field names; the clerk reads and picks them
    // in the window's language.
    const auto shown = [this](TField*, QString& text, bool) { text = FieldDisplayName(text); };
    for (TField* field : {m->RxMemoryMap().FieldByName(QStringLiteral("FieldName")),
                          m->RxMemoryLookUp().FieldByName(QStringLiteral("FieldName"))}) {
        // The handler changes what is displayed and not what is stored, so lookups by caption in
        // the table go on working in every language.
        field->OnGetText = [field, shown](TField* sender, QString& text, bool display) {
            text = sender->AsString();
            shown(field, text, display);
        };
    }
    // The way back: the name picked in the list is turned into the kind's own caption before it is
    // stored. The default grid needs no such handler because its name column is read-only.
    m->RxMemoryMap().FieldByName(QStringLiteral("FieldName"))->OnSetText = [this](TField* sender, const QString& text) {
        sender->SetAsString(FieldCaptionOf(text));
    };
    FMapSource->SetDataSet(&m->RxMemoryMap());
    FLookUpSource->SetDataSet(&m->RxMemoryLookUp());
    DBGrid2->Columns().Clear();
    FViewSource->SetDataSet(&m->RxMemView());
    // Fields are numbered from 0 and titles from 1: the field "Column0" is shown under the number
    // 1.
    for (int c = 0; c < m->ViewFieldCount(); ++c) {
        TColumn* column = DBGrid2->Columns().Add();
        column->SetFieldName(QStringLiteral("Column%1").arg(c));
        column->Title().SetCaption(STR_COLUMN.Text() + QString::number(c + 1));
        column->Title().SetAlignment(TAlignment::taCenter);
        column->SetWidth(150);
    }
}

// Keeps the title of a view column in step with the mapping. FViewCaptions holds the untranslated
// caption beside it, because the driver's questions about a field go by that.
void TfrmImport::SetViewColumnTitle(const QString& caption, int column)
{
    // Columns are counted from 1 here, so 0 stands for no column and is passed over like a number
    // beyond the grid.
    if (column < 1 || column > DBGrid2->Columns().Count())
        return;
    const QString field = caption == QLatin1String("Ignored") ? QString() : caption;
    // The list grows with empty entries: mapping column 3 first gives a size of 3 with the caption
    // at index 2.
    if (FViewCaptions.size() < column)
        FViewCaptions.resize(column);
    FViewCaptions[column - 1] = field;
    DBGrid2->Columns()[column - 1]->Title().SetCaption(field.isEmpty() ? STR_COLUMN.Text() + QString::number(column)
                                                                         : FieldDisplayName(field));
}

void TfrmImport::ShowImportMessage(const QString& logFile, const QString& text, bool failed)
{
    if (!failed) {
        MessageDlg(text, TMsgDlgType::mtInformation, mbOK);
        return;
    }
    // The box starts ticked, so the log is shown unless the clerk clears it.
    bool view = true;
    MessageDlgWithCheckBox(text, TMsgDlgType::mtWarning, mbOK, STR_VIEW_ERROR_LOG.Text(), view, 0, logFile);
    FLastLog = logFile;
    // The log is opened only if wanted and present on disk, and only then is it noted as the last
    // log for the rest of the program. FLastLog keeps the name in either case.
    if (view && !logFile.isEmpty() && QFileInfo::exists(logFile)) {
        TNvDesktopDocument viewer;
        viewer.OpenDocument(logFile, true);
        SetLastImportLogName(logFile);
    }
}

void TfrmImport::EditTranslations(const QStringList& values)
{
    // A dialog already present among the window's children is used and left alive. Otherwise one
    // is made for this call, and the unique_ptr destroys it at the end.
    auto* dialog = findChild<TfrmLookUpField*>(QStringLiteral("frmLookUpField"));
    std::unique_ptr<TfrmLookUpField> owned;
    if (!dialog) {
        owned = std::make_unique<TfrmLookUpField>(this);
        dialog = owned.get();
        dialog->AfterConstruction();
    }
    TdmImport* m = FDriver->Module();
    TMemTable& map = m->RxMemoryMap();
    // The row is put into edit state by writing its own caption back to it, with the map locked
    // meanwhile. The caption is read before, and it names the field for the rest of the method.
    m->SetMapLocked(true);
    const QString caption = map.FieldByName(QStringLiteral("FieldName"))->AsString();
    if (map.State() == TDataSetState::dsBrowse)
        map.Edit();
    map.FieldByName(QStringLiteral("FieldName"))->SetAsString(caption);
    m->SetMapLocked(false);
    dialog->Translations = FDriver->GetTranslationTable(values, caption);
    // The dialog works with a pointer to the driver's list, so the driver must not be replaced
    // while the dialog is open.
    dialog->Choices = &FDriver->CandidateList();
    dialog->TitleText = Format(STR_DEFINE_SOURCE.Text(), {FieldDisplayName(caption)});
    dialog->OpenTranslations();
    if (dialog->ShowModal() == mrOk) {
        // The rows are copied out first, because the next line empties the list that the dialog
        // was given as its choices.
        const TMapingList rows = dialog->Rows();
        FDriver->CandidateList().clear();
        for (const TMapingRecord& r : rows)
            FDriver->CandidateList().push_back(r);
        // Reached only after OK; leaving the dialog in another way stores no translation.
        FDriver->StoreTranslations(FDriver->CandidateList(), caption);
    }
}

void TfrmImport::FocusMapRow(const QString& caption)
{
    ShowPage(pgMap);
    TMemTable& map = FDriver->Module()->RxMemoryMap();
    // Moves the table to the row mapped to that field, and the grid follows the table's cursor.
    map.Locate(QStringLiteral("FieldName"), caption);
    GridSourceMap->SetSelectedIndex(1);
    GridSourceMap->setFocus();
}

void TfrmImport::FocusMissingDefault()
{
    TMemTable& d = FDriver->Module()->RxMemoryLookUp();
    // A value still being typed is posted first, or the search would take its field for an empty
    // one.
    PostIfEditing(d);
    // Stops at the first field without a value, and blanks alone count as none. The table's cursor
    // stays on that row, so the grid shows the field the message is about.
    for (d.First(); !d.Eof(); d.Next())
        if (d.FieldByName(QStringLiteral("FieldValue"))->AsString().trimmed().isEmpty()) {
            const QString caption = d.FieldByName(QStringLiteral("FieldName"))->AsString();
            ShowPage(pgMap);
            GridLookUp->setFocus();
            GridLookUp->SetSelectedIndex(1);
            // The exception breaks off the run; btnSaveCloseClick rolls back an own transaction
            // and unlocks the buttons.
            throw Exception(Format(MSG_REQUIRED_NOT_DEFINED.Text(), {FieldDisplayName(caption)}));
        }
    // Every field has a value, so the cursor goes back to the top.
    d.First();
}

void TfrmImport::ConfirmWithoutTemplate(bool& abort)
{
    const QString text = ImportDataText::STR_NO_ADJ_TEMPLATE.Text() + QLatin1Char('\r') + ImportDataText::STR_CONTINUE_ASK.Text();
    // Anything but OK aborts, so closing the question without an answer does not start the import.
    abort = MessageDlg(text, TMsgDlgType::mtConfirmation, mbOK | mbCancel) != mrOk;
}

// ------------------------------------------------------------------ grids

void TfrmImport::BuildFieldNames()
{
    // Without a driver the map stays empty, and FieldDisplayName then gives back the caption it
    // was asked for.
    FDisplayNames.clear();
    if (FDriver)
        FDisplayNames = FieldDisplayNames(*FDriver);
}

QMap<QString, QString> TfrmImport::FieldDisplayNames(TImportData& driver)
{
    QStringList captions;
    driver.GetTargetFields(captions);
    QStringList defaults;
    driver.GetDefaultFields(defaults);
    // These two are added in case the kind's own lists lack them; a caption that occurs twice is
    // counted once in the loop below.
    captions << defaults << QStringLiteral("Ignored") << QStringLiteral("Expenditure");
    QMap<QString, QString> shown;
    QMap<QString, int> uses;
    for (const QString& c : std::as_const(captions)) {
        if (shown.contains(c))
            continue;
        const QString name = TranslatedCaption(c);
        shown.insert(c, name);
        // Counts how many different captions end up with the same shown name.
        uses[name] += 1;
    }
    // Two fields that would read alike keep their own names, so that a choice names one field.
    QMap<QString, QString> names;
    // A caption keeps its own name in two cases: its translation is shared with another field, or
    // its translation is the caption of another field. If "Notes" and "Memo" were both translated
    // by one word, both would be shown in English.
    for (auto it = shown.cbegin(); it != shown.cend(); ++it)
        names.insert(it.key(), uses.value(it.value()) > 1 || (captions.contains(it.value()) && it.value() != it.key())
                                   ? it.key()
                                   : it.value());
    return names;
}

QString TfrmImport::FieldDisplayName(const QString& caption) const { return FDisplayNames.value(caption, caption); }

// The reverse of FieldDisplayName, which works because FieldDisplayNames keeps shown names
// distinct. A text that is no shown name is returned as it is, so a plain caption passes through
// unharmed.
QString TfrmImport::FieldCaptionOf(const QString& displayName) const
{
    for (auto it = FDisplayNames.cbegin(); it != FDisplayNames.cend(); ++it)
        if (it.value() == displayName)
            return it.key();
    return displayName;
}

void TfrmImport::FillFieldPickList()
{
    if (!FDriver || GridSourceMap->Columns().Count() < 2)
        return;
    TColumn* column = GridSourceMap->Columns()[1];
    // The column is checked by its field name, since the list must not land in another column.
    if (column->FieldName() != QLatin1String("FieldName"))
        return;
    TMemTable& map = FDriver->Module()->RxMemoryMap();
    const QString own = map.Active() ? map.FieldByName(QStringLiteral("FieldName"))->AsString() : QString();
    QStringList targets;
    FDriver->GetTargetFields(targets);
    QStringList list;
    // The first target field is "Ignored", which may be chosen for as many columns as needed.
    if (!targets.isEmpty())
        list << targets.first();
    // A field already given to a source column is left out, except on the row that holds it. Once
    // "Project No" is mapped, the other rows no longer offer it, while its own row still shows its
    // value in the list.
    for (const TMapingRecord& t : FDriver->TargetList())
        if (t.Value <= 0 || t.Name == own)
            list << t.Name;
    // "Expenditure" is offered even when it is mapped already, so more than one column can take
    // it.
    if (!list.contains(QLatin1String("Expenditure")) && targets.contains(QLatin1String("Expenditure")))
        list << QStringLiteral("Expenditure");
    // The list shows the names in the window's language; the map field's OnSetText turns the
    // choice back into a caption.
    for (QString& name : list)
        name = FieldDisplayName(name);
    column->SetPickList(list);
}

void TfrmImport::FillDefaultPickList()
{
    if (!FDriver || GridLookUp->Columns().Count() < 2)
        return;
    TColumn* column = GridLookUp->Columns()[1];
    if (column->FieldName() != QLatin1String("FieldValue"))
        return;
    TMemTable& d = FDriver->Module()->RxMemoryLookUp();
    // The candidates belong to the current row alone. EditTranslations uses the same list of the
    // driver, so what it held before must not be relied on after this call.
    FDriver->CandidateList().clear();
    const QString caption = d.Active() ? d.FieldByName(QStringLiteral("FieldName"))->AsString() : QString();
    const int kind = caption.isEmpty() ? 0 : FDriver->GetLookupKind(caption);
    QStringList names;
    if (kind != 0) {
        // Reading the lookup needs a running transaction, and the last one may have ended since
        // the source was read.
        StartTransaction();
        TIBSQL sql;
        sql.SetDatabase(FDatabase);
        sql.SetTransaction(FTransaction);
        TMapingUtil::LoadLookUp(sql, FDriver->CandidateList(), kind);
        for (const TMapingRecord& c : FDriver->CandidateList())
            names << c.Name;
    }
    // Set even when empty: a free-text field has to lose the list that the row before it left in
    // the column.
    column->SetPickList(names);
}

void TfrmImport::FillViewPickList()
{
    TColumn* column = DBGrid2->SelectedColumn();
    if (!FDriver || !column)
        return;
    const QString caption = FViewCaptions.value(column->Index());
    if (!FDriver->IsPickListColumn(caption)) {
        column->SetPickList({});
        return;
    }
    // The target list gives the number of the source column mapped to this field; 0 or less means
    // none, and then the list stays empty.
    const int source = TMapingUtil::FindValue(&FDriver->TargetList(), caption);
    QStringList values;
    if (source > 0)
        FDriver->Reader()->GetColumn(source, true, values);
    column->SetPickList(values);
}

void TfrmImport::PostPending()
{
    if (!FDriver || !FDriver->Module())
        return;
    TdmImport* m = FDriver->Module();
    // All three tables are posted together, since an edit may be open in one grid while the focus
    // is in another.
    for (TMemTable* t : {&m->RxMemoryMap(), &m->RxMemoryLookUp(), &m->RxMemView()})
        PostIfEditing(*t);
}

namespace {

// A heading or a field's name as they are compared: letters and digits only, in small letters,
// the words one space apart ("No. Pelanggan" reads "no pelanggan").
QStringList HeadingWords(const QString& text)
{
    // A sign becomes a space and is not just dropped, so "Inventory/Expense Account" gives three
    // words and not two.
    QString plain;
    for (const QChar c : text.toLower())
        plain += c.isLetterOrNumber() ? c : QChar(u' ');
    return plain.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// The columns whose heading names a field are mapped to it, as the clerk would pick it: the
// heading is the field's name, in English or as the window shows it, or that name without the
// word of the kind that the number and the name share ("Nama" for "Nama Pelanggan", "No" for
// "Customer No"). A heading that would name two fields names none. Fields that ask for their
// values to be translated (customer types, currencies, ...) are left to the clerk, whose pick
// opens the translation; so are the rows mapped already.
void TfrmImport::MapByHeading()
{
    // A company file has its columns named by the driver from their order, so there are no
    // headings to compare.
    if (!FDriver || FDriver->SourceKind() == 5)
        return;
    TMemTable& map = FDriver->Module()->RxMemoryMap();
    if (!map.Active() || map.IsEmpty())
        return;
    QStringList captions;
    FDriver->GetTargetFields(captions);
    // Removed first so that entries 0 and 1 are the number and the name of the kind, as the search
    // for shared words below expects.
    if (!captions.isEmpty())
        captions.removeFirst(); // "Ignored"
    captions.removeAll(QStringLiteral("Expenditure"));
    // The kind's own words: those the first two fields (its number and its name) share.
    QSet<QString> kindWords;
    if (captions.size() >= 2)
        for (const bool shown : {false, true}) {
            // The comparison is made for the captions and again for the shown names, so words of
            // the kind are collected in both languages. For projects "Project No" and "Project
            // Name" give "project".
            const QStringList a = HeadingWords(shown ? FieldDisplayName(captions[0]) : captions[0]);
            const QStringList b = HeadingWords(shown ? FieldDisplayName(captions[1]) : captions[1]);
            for (const QString& w : a)
                if (b.contains(w))
                    kindWords.insert(w);
        }
    // The list is taken by value, so the words can be removed without changing the caller's.
    const auto without = [&kindWords](QStringList words) {
        words.removeIf([&kindWords](const QString& w) { return kindWords.contains(w); });
        return words;
    };
    // Collects the fields a heading may still claim: no lookups and nothing that has a source
    // column already.
    QStringList free;
    for (const QString& c : std::as_const(captions)) {
        if (FDriver->GetLookupKind(c) != 0)
            continue;
        const auto t = std::find_if(FDriver->TargetList().begin(), FDriver->TargetList().end(),
                                    [&c](const TMapingRecord& r) { return r.Name == c; });
        if (t != FDriver->TargetList().end() && t->Value > 0)
            continue;
        free << c;
    }
    // The loop moves the table's cursor, so the clerk's row is noted here and restored at the end.
    const int at = map.RecNo();
    for (map.First(); !map.Eof(); map.Next()) {
        if (!map.FieldByName(QStringLiteral("FieldName"))->AsString().isEmpty())
            continue;
        const QStringList heading = HeadingWords(map.FieldByName(QStringLiteral("SourceName"))->AsString());
        if (heading.isEmpty())
            continue;
        QString found;
        // The first pass compares whole names, the second the names without the words of the kind.
        // An exact match therefore wins over a shortened one, and the second pass runs only if the
        // first found nothing.
        for (int pass = 0; pass < 2 && found.isEmpty(); ++pass) {
            QStringList hits;
            for (const QString& c : std::as_const(free)) {
                QStringList names{c, FieldDisplayName(c)};
                for (const QString& n : names) {
                    const QStringList words = pass == 0 ? HeadingWords(n) : without(HeadingWords(n));
                    if (!words.isEmpty() && words == heading) {
                        hits << c;
                        // One hit per field is enough: without the break, a field whose English
                        // and shown names are alike would count twice and look ambiguous.
                        break;
                    }
                }
            }
            // Exactly one hit is accepted. Two or more end the search for this column, so an
            // ambiguous heading is not tried in the shortened form either.
            if (hits.size() == 1)
                found = hits.first();
            else if (hits.size() > 1)
                break;
        }
        if (found.isEmpty())
            continue;
        map.Edit();
        map.FieldByName(QStringLiteral("FieldName"))->SetAsString(found);
        map.Post();
        // A field once taken is out of the running, so a second column with the same heading stays
        // unmapped.
        free.removeAll(found);
    }
    // Records count from 1, so a cursor that stood on row 3 is reached by two steps from the
    // first; the lower limit of 0 covers a position that was not known.
    map.First();
    map.MoveBy(std::max(0, at - 1));
    FillFieldPickList();
}

void TfrmImport::DeleteHeadingRow()
{
    TMemTable& view = FDriver->Module()->RxMemView();
    if (view.IsEmpty())
        return;
    view.First();
    view.Delete();
    // Set only when a row was really deleted, and it lasts until FreeDriver drops these rows.
    FHeadingDeleted = true;
    // The deletion cannot be taken back by clearing the box, so the box is locked until the source
    // is read again.
    cbHeading->setEnabled(false);
}

void TfrmImport::Insert1Click()
{
    if (!Extracted())
        return;
    TMemTable& view = FDriver->Module()->RxMemView();
    // The row being edited is posted before a new one is begun, so its changes are kept. The new
    // row goes to the end of the table, not before the current one.
    PostIfEditing(view);
    view.Append();
    DBGrid2->SetSelectedIndex(0);
    DBGrid2->setFocus();
}

void TfrmImport::Delete1Click()
{
    if (!Extracted())
        return;
    TMemTable& view = FDriver->Module()->RxMemView();
    if (view.IsEmpty())
        return;
    // A new row that has not been posted is just given up: it is not in the table yet, so there is
    // nothing to ask about or delete.
    if (view.State() == TDataSetState::dsInsert) {
        view.Cancel();
        return;
    }
    PostIfEditing(view);
    // The question names the row by the text of its first field; only Yes deletes.
    if (MessageDlg(Format(MSG_DELETE_ROW.Text(), {view.Fields(0)->AsString()}), TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes)
        view.Delete();
}

void TfrmImport::FillPreview()
{
    grdPreview->clear();
    if (!Extracted())
        return;
    TdmImport* m = FDriver->Module();
    TMemTable& map = m->RxMemoryMap();
    TMemTable& view = m->RxMemView();
    // The mapped columns in source order, titled with their fields.
    QList<int> columns;
    QStringList titles;
    const int at = map.RecNo();
    int c = 0;
    // The counter advances on skipped rows too, since it stands for the source column and not for
    // the preview column. With "Project No", "Ignored" and "Project Name" on the map, columns gets
    // 0 and 2.
    for (map.First(); !map.Eof(); map.Next(), ++c) {
        const QString field = map.FieldByName(QStringLiteral("FieldName"))->AsString();
        if (field.isEmpty() || field == QLatin1String("Ignored"))
            continue;
        columns << c;
        titles << FieldDisplayName(field);
    }
    // Puts the cursor back where it was, so looking at the preview does not move the clerk's place
    // in the map.
    if (at > 0)
        map.SetRecNo(at);
    // Limits the copying for large files: of 500 rows the first 200 are shown.
    const int rows = qMin(view.RecordCount(), PreviewRows);
    grdPreview->setColumnCount(int(columns.size()));
    grdPreview->setHorizontalHeaderLabels(titles);
    grdPreview->setRowCount(rows);
    const int viewAt = view.RecNo();
    int r = 0;
    for (view.First(); !view.Eof() && r < rows; view.Next(), ++r)
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i] < view.FieldCount())
                grdPreview->setItem(r, i, new QTableWidgetItem(view.Fields(columns[i])->AsString()));
    if (viewAt > 0)
        view.SetRecNo(viewAt);
    // Gives the number of rows in the table, not of those shown, so 500 rows are announced as 500.
    lblPreview->setText(Format(STR_ROWS_TO_IMPORT.Text(), {view.RecordCount()}));
}

// ------------------------------------------------------------------ the run

void TfrmImport::btnSaveCloseClick()
{
    // Tested before the cursor and the buttons are changed, so this exception needs no cleaning
    // up.
    if (!Extracted() || FDriver->Module()->RxMemView().IsEmpty())
        throw Exception(MSG_NO_DATA.Text());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    btnSaveClose->setEnabled(false);
    BtnGetData->setEnabled(false);
    // Set before ShowPage is called below, which would otherwise enable the buttons again.
    FBusy = true;
    btnBack->setEnabled(false);
    btnNext->setEnabled(false);
    btnCancel->setEnabled(false);
    const bool hintsShown = lblServer->isVisible();
    for (QLabel* hint : {lblServer, Label4, Label5})
        hint->hide();
    const auto restore = [&] {
        QApplication::restoreOverrideCursor();
        FBusy = false;
        btnSaveClose->setEnabled(true);
        BtnGetData->setEnabled(true);
        btnBack->setEnabled(true);
        btnNext->setEnabled(true);
        btnCancel->setEnabled(true);
        for (QLabel* hint : {lblServer, Label4, Label5})
            hint->setVisible(hintsShown);
    };
    try {
        if (CurrentPage() != pgRun)
            ShowPage(pgRun);
        PostPending();
        if (FImportType == 6 && FDriver->SourceKind() == 5)
            FDriver->SetWithDepreciation(cbDepreciation->isChecked());
        // The options are handed over again because they may have changed since the reading; the
        // cells of a text file are turned into dates and numbers only now, in these formats.
        if (HasFormatOptions(FImportType)) {
            FDriver->SetDateFormat(edtDateFormat->text());
            if (!edtThousand->text().isEmpty())
                FDriver->SetThousandSeparator(edtThousand->text().at(0));
            if (!edtDecimal->text().isEmpty())
                FDriver->SetDecimalSeparator(edtDecimal->text().at(0));
        }
        FDriver->AddOpeningBalance = cbAddBalanceifExist->isChecked();
        FDriver->SetCreateNew(cbCreateNew->isChecked());
        // Only the selling-price driver takes a document, the record the window was opened for. It
        // has to be set before the run, which refuses to start without one.
        if (auto* prices = dynamic_cast<TImportData_SalesPrice*>(FDriver.get()))
            prices->SetPriceDocument(FRecordID);
        StartTransaction();
        FDriver->RunImport();
        // Tested because the transaction may have ended during the run. An own transaction is
        // committed for good; the caller's is committed with its context retained, so it stays
        // usable for the caller.
        if (FTransaction->InTransaction()) {
            if (FOwnTransaction)
                FTransaction->Commit();
            else
                FTransaction->CommitRetaining();
        }
    } catch (...) {
        // Nothing of a run that failed stays in a transaction of the window's own.
        if (FOwnTransaction && FOwnTransaction->InTransaction())
            FOwnTransaction->Rollback();
        // The buttons are released before the exception goes on, so the clerk can correct the map
        // and try again with the same rows.
        restore();
        throw;
    }
    restore();
    // Set after the commit: FormClose reads it to decide whether an open transaction of the
    // window's own is to be rolled back.
    FImported = true;
    // Posted and not sent, so the window does not wait for the caller's answer before it closes.
    // Without a window handle or a message number nobody is told.
    if (FCallerWindow > 0 && FCallerMessage > 0)
        PostMessage(FCallerWindow, unsigned(FCallerMessage), WPARAM(FRecordID), LPARAM(FRecordID));
    PlayDocumentSavedSound();
    Close();
}

// ------------------------------------------------------------------ the page's form

namespace {
// One name for the whole program, kept in a local static that is made at its first use; it
// outlives the import window that set it.
QString& LastLogName()
{
    static QString name;
    return name;
}
} // namespace

QString LastImportLogName() { return LastLogName(); }

void SetLastImportLogName(const QString& fileName) { LastLogName() = fileName; }

void RegisterImportForms()
{
    RegisterPageForm(QStringLiteral("TfrmImport"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        // The caller passes the import type in Int1. It is checked before the window is made, so
        // an unknown type raises the message and no window is opened.
        const int type = page.Params().Int1;
        if (!ImportKindOfType(type))
            throw Exception(Format(MSG_KIND_NOT_AVAILABLE.Text(), {ImportEntityName(type)}));
        // Selling prices go into the caller's price document (Int2).
        const int record = type == 11 && page.Params().Int2 > 0 ? page.Params().Int2 : page.RecordID();
        // The transaction from the parameters may be null, and the constructor then makes one for
        // the window. The caller's handle and message number are used after a successful run to
        // report the record.
        return CreateForm<TfrmImport>(GetMainWindow(), GetIBDatabase(), page.Params().Transaction, GetCurrentUserID(), type,
                                      record, page.Params().CallerHandle, page.Params().CallerMessage);
    });
}
