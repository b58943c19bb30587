/*
 * Runs a browse list from a description of its kind. The constructor lets the kind create its data
 * module, puts that module's data set behind the grid and wires the import button and the extra
 * menu commands. FormCreate then opens the data and adds the columns, and FormShow settles which
 * handler answers a change on the table. The buttons pass the current key or the report class on
 * to a page or to the module. The import helpers are free functions, so a window that is no list
 * can use them too.
 */
#include "ui/MasterRecordList.h"

#include "data/IBCustomDataSet.h"
#include "fb/IBEvents.h"
#include "rtl/Format.h"
#include "ui/NvLanguage.h"
#include "core/MasterRecordDM.h"
#include "core/CommonText.h"
#include "core/UserPrivilage.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "rtl/ResString.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

namespace {
constinit TResString IMPORT_FROM_FILE{"MASTERLIST_IMPORT_FROM_FILE", "Import From File"};
const TResStringGroup MasterListTexts{&IMPORT_FROM_FILE};
} // namespace

// The description is moved into FKind, so the body reads FKind and must not touch the parameter
// again.
TfrmMasterRecordList::TfrmMasterRecordList(QWidget* owner, TMasterListKind kind, TIBDatabase* database, int userID)
    : TfrmList(owner), FKind(std::move(kind)), FSource(std::make_unique<TDataSource>())
{
    setObjectName(FKind.FormName);
    SetCaption(FKind.Caption);
    SetDefaultCloseAction(caFree);
    FModule = FKind.CreateModule(this, database, userID);
    // Any answer but OK sets cancel, closing the box included.
    FModule->OnConfirmDel = [](QObject*, const QString& text, bool& cancel) {
        cancel = MessageDlg(Format(CommonText::CURR_DELETE_ASK.Text(), {text}), TMsgDlgType::mtConfirmation,
                            mbOKCancel) != mrOk;
    };
    // The card opens with the list as its caller: its save shows in the list at once.
    OpenCard = [this](const QString& page, int recordID) { OpenCallerPage(page, QString::number(recordID)); };
    FSource->SetDataSet(FModule->DataSet());
    DBGrid->SetDataSource(FSource.get());
    SetFindColumns(FKind.FindCode, FKind.FindDesc, FKind.FindCodeHint ? FKind.FindCodeHint->Text() : QString(),
                   FKind.FindDescHint ? FKind.FindDescHint->Text() : QString());
    if (FKind.ImportKind >= 0) {
        // Any ImportButton value other than 2 takes btnReserved1. With ImportKind -1 this block is
        // skipped and btnImportFromFile stays null.
        btnImportFromFile = FKind.ImportButton == 2 ? btnReserved2 : btnReserved1;
        SetUpImportFromFileButton(btnImportFromFile);
        connect(btnImportFromFile, &QToolButton::clicked, this, [this] { RunGuarded([this] { ImportFromFileClick(); }); });
    }
    for (const TListPopupCommand& command : FKind.PopupCommands) {
        auto* action = new QAction(command.Caption, this);
        action->setObjectName(command.ObjectName);
        // Inserting before popColor each time keeps the commands in the order of the vector.
        PopupMenu->insertAction(popColor, action);
        // The function is copied into the handler, so the menu item does not hold on to the loop's
        // reference.
        const auto run = command.Run;
        connect(action, &QAction::triggered, this, [this, run] { RunGuarded([this, run] { run(*this); }); });
    }
}

QString ImportFromFileCaption()
{
    return IMPORT_FROM_FILE.Text();
}

void SetUpImportFromFileButton(QToolButton* button)
{
    button->setText(IMPORT_FROM_FILE.Text());
    button->setToolTip(IMPORT_FROM_FILE.Text());
    button->setIcon(ThemeIcon(QStringLiteral("document-import"), QStyle::SP_DialogOpenButton));
    // A picture of its own, so that the button takes the width of its caption.
    button->setProperty("ImageIndex", 7);
    button->setVisible(true);
}

void OpenImportFromFile(int importKind, const char* right)
{
    // Importing makes records: the right to create them.
    if (right)
        CheckAnyUserRight({right});
    // Looked up after the right is checked, so a user without the right is refused even where no
    // page registry exists. Without a registry, or with a negative kind, nothing opens.
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry || importKind < 0)
        return;
    // The parameters are shared by the registry's pages: values left from an earlier page must go
    // before Int1 is set.
    registry->ClearParams();
    registry->Params().Int1 = importKind;
    registry->ShowPage(QStringLiteral("TShowPage_Import"));
}

void TfrmMasterRecordList::ImportFromFileClick()
{
    OpenImportFromFile(FKind.ImportKind, FKind.ImportRight);
}

TfrmMasterRecordList::~TfrmMasterRecordList()
{
    // FSource is a member and is freed before the grid, which goes later with the window's child
    // controls. Detached here, the grid never points at a freed source.
    DBGrid->SetDataSource(nullptr);
}

void TfrmMasterRecordList::FormCreate(QObject* sender)
{
    FModule->OpenData();
    if (FKind.ListColumns) {
        SetListColumns(FKind.ListColumns, FKind.ListColumnCount);
        AddListColumns();
        // The grid writes the order line; the module keeps it on every reopen.
        FModule->KeepListOrder = true;
        DBGrid->SetDataSetOrderIdx(1);
    }
    // Runs with or without the static table; fields named here come after the table's columns.
    for (const QString& name : FKind.Columns) {
        auto* column = static_cast<TnvExColumn*>(DBGrid->Columns().Add());
        column->SetFieldName(name);
    }
    // Taken before the base FormCreate and FormShow run, so that FormShow can put the module's own
    // handler back over theirs.
    FModuleAlert = FModule->Events()->OnEventAlert;
    TfrmList::FormCreate(sender);
    KeepBookmark();
}

void TfrmMasterRecordList::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    if (FKind.MarkStale)
        return;
    // The list follows the module: its reopen on the table's event shows other users' records
    // at once, in place of the base list's "needs to be refreshed" notice.
    FModule->Events()->OnEventAlert = [alert = FModuleAlert](TIBEvents* s, const QString& name, int count, bool& cancel) {
        RunGuarded([&] { alert(s, name, count, cancel); });
    };
}

void TfrmMasterRecordList::btnNewClick()
{
    OpenCard(FKind.CardPage, -1);
}

void TfrmMasterRecordList::btnEditClick()
{
    TfrmList::btnEditClick();
    // Key 0 means there is no current record, so no card opens; -1 is kept for a new one.
    if (FModule->CurrentKey() != 0)
        OpenCard(FKind.CardPage, FModule->CurrentKey());
}

void TfrmMasterRecordList::btnPrintClick()
{
    if (FKind.PrintReport.isEmpty())
        return;
    TShowPage_Report page(FKind.PrintReport);
    // PrintGridOrder wins over PrintOrder: with an unsorted grid the expression is empty and the
    // report keeps its own order, even if PrintOrder is filled.
    if (FKind.PrintGridOrder) {
        const QString order = DBGrid->ReportOrderExpression();
        if (!order.isEmpty())
            page.AddOrderByList(order);
    } else if (!FKind.PrintOrder.isEmpty())
        page.AddOrderByList(FKind.PrintOrder);
    page.Preview();
}

void TfrmMasterRecordList::btnDeleteClick()
{
    FModule->DeleteRecord(false);
}

void TfrmMasterRecordList::popRefreshClick()
{
    TfrmList::popRefreshClick();
    FModule->RefreshKeepPosition();
}
