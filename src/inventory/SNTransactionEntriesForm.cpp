#include "inventory/SNTransactionEntriesForm.h"

#include "core/DatabaseDM.h"
#include "inventory/SNTransactionEntriesDM.h"
#include "ledger/GLAccountForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/CommonText.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "ui/ListWindowLayout.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <algorithm>

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

namespace SNListText {
constinit TResString FIND_PLACEHOLDER{"SNENTRYLIST_FIND", "<Entry No>"};
constinit TResString FIND_HINT{"SNENTRYLIST_FIND_HINT", "Find by entry number"};
constinit TResString ENTRY{"SNENTRYLIST_ENTRY", "serial-number entry"};

// The message tables translate these texts.
const TResStringGroup SNListTexts{&FIND_PLACEHOLDER, &FIND_HINT, &ENTRY};
} // namespace SNListText

TfrmTransactionSNEntries::TfrmTransactionSNEntries(QWidget* owner, TIBDatabase* database, int userID)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmTransactionSNEntries>(nullptr, database, userID))
{
    setObjectName(QStringLiteral("frmTransactionSNEntries"));
    SetCaption(QStringLiteral("Transactions Serial Number Entries"));
    SetDefaultCloseAction(caFree);
    SetKeyPreview(true);
    resize(900, 460);
    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto* filter = new QHBoxLayout;
    cbFilterDate = new QCheckBox(QStringLiteral("Filter by Date"), this);
    cbFilterDate->setObjectName(QStringLiteral("cbFilterDate"));
    cbFilterDate->setChecked(true);
    edtStartDate = new QLineEdit(this);
    edtStartDate->setObjectName(QStringLiteral("edtStartDate"));
    edtEndDate = new QLineEdit(this);
    edtEndDate->setObjectName(QStringLiteral("edtEndDate"));
    edtFindCode = new QLineEdit(this);
    edtFindCode->setObjectName(QStringLiteral("edtFindCode"));
    edtFindCode->setPlaceholderText(SNListText::FIND_PLACEHOLDER.Text());
    edtFindCode->setToolTip(SNListText::FIND_HINT.Text());
    edtFindCode->setMaxLength(30);
    filter->addWidget(cbFilterDate);
    filter->addWidget(edtStartDate);
    filter->addWidget(label("lblUntil", "to"));
    filter->addWidget(edtEndDate);
    filter->addSpacing(24);
    filter->addWidget(edtFindCode);
    filter->addStretch(1);

    DBGrid = NewListGrid(this, ColCount);
    DBGrid->horizontalHeader()->setSectionResizeMode(ColPreparedBy, QHeaderView::Stretch);

    const TListWindowButtons buttons = LayOutListWindow(this, filter, DBGrid);
    btnNew = buttons.New;
    btnEdit = buttons.Edit;
    btnDelete = buttons.Delete;
    btnRefresh = buttons.Refresh;
    btnPrint = new QPushButton(QStringLiteral("&Print"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setAutoDefault(false);
    for (QBoxLayout* row : findChildren<QBoxLayout*>())
        if (const int at = row->indexOf(btnRefresh); at >= 0) {
            row->insertWidget(at + 1, btnPrint);
            break;
        }

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    const char* const titles[ColCount][2] = {{"DBGrid.ENTRYNO", "Entry No."},
                                             {"DBGrid.ENTRYDATE", "Entry Date"},
                                             {"DBGrid.PERSONCHARGE", "Prepared By"},
                                             {"DBGrid.TXTYPENAME", "Transaction Type"},
                                             {"DBGrid.TXNO", "Transaction No."},
                                             {"DBGrid.TXDATE", "Transaction Date"}};
    QStringList headers;
    for (const auto& t : titles)
        headers << LanguageForm1->LanguageText(QString::fromLatin1(t[0]), QString::fromLatin1(t[1]));
    DBGrid->setHorizontalHeaderLabels(headers);
    FitColumnsToTitles(DBGrid, headers, ColPreparedBy);
    DBGrid->setColumnWidth(ColTxType, std::max(DBGrid->columnWidth(ColTxType), 190));

    OpenEntry = [](int entryID) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        registry->ClearParams();
        registry->SetIDText(QString::number(entryID));
        registry->ShowPage(QStringLiteral("TShowPage_TransactionSerialNumber"));
    };

    TdmTransactionSNEntries& dm = *FModule;
    FFilling = true;
    edtStartDate->setText(GLCardDateText(dm.EntryFromDate));
    edtEndDate->setText(GLCardDateText(dm.EntryToDate));
    FFilling = false;
    // Other clerks' documents arrive through the database's event and show at once.
    dm.OnRefreshed = [this] {
        if (!FFilling)
            FillGrid();
    };
    RunGuarded([&] {
        dm.ConnectDatabase();
        dm.RefreshEntries();
    });

    connect(cbFilterDate, &QCheckBox::toggled, this, [this] { Requery(); });
    FTakenFrom = edtStartDate->text();
    FTakenTo = edtEndDate->text();
    for (QLineEdit* e : {edtStartDate, edtEndDate})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            QString& taken = e == edtStartDate ? FTakenFrom : FTakenTo;
            if (e->text() == taken)
                return;
            taken = e->text();
            Requery();
        });
    connect(edtFindCode, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.trimmed().isEmpty() && !FindEntryNo(text))
            QApplication::beep();
    });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { Requery(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            TShowPage_Report page(QStringLiteral("TNvxReportSerialNumberEntryList"));
            if (cbFilterDate->isChecked()) {
                page.SetParamDate1(FModule->EntryFromDate);
                page.SetParamDate2(FModule->EntryToDate);
            } else {
                page.SetDefaultPeriod();
            }
            page.Preview();
        });
    });
    connect(btnNew, &QPushButton::clicked, this, [this] { RunGuarded([this] { OpenEntry(-1); }); });
    connect(btnEdit, &QPushButton::clicked, this, [this] {
        const int id = CurrentEntryID();
        RunGuarded([this, id] { OpenEntry(id > 0 ? id : -1); });
    });
    connect(DBGrid, &QTableWidget::cellDoubleClicked, this, [this] { btnEdit->click(); });
    connect(DBGrid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!FFilling)
            FModule->SetCurrent(row);
    });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    FillGrid();
    AfterConstruction();
}

TfrmTransactionSNEntries::~TfrmTransactionSNEntries()
{
    FModule->OnRefreshed = nullptr;
    LanguageForm1->ReleaseLanguage();
}

int TfrmTransactionSNEntries::CurrentEntryID() const
{
    const int row = DBGrid->currentRow();
    const auto& rows = FModule->Rows();
    return row >= 0 && row < int(rows.size()) ? rows[size_t(row)].EntryID : -1;
}

bool TfrmTransactionSNEntries::FindEntryNo(const QString& text)
{
    const QString wanted = text.trimmed();
    const auto& rows = FModule->Rows();
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[size_t(i)].EntryNo.trimmed().startsWith(wanted, Qt::CaseInsensitive)) {
            DBGrid->setCurrentCell(i, ColEntryNo);
            return true;
        }
    return false;
}

void TfrmTransactionSNEntries::Requery()
{
    if (FFilling)
        return;
    RunGuarded([this] {
        TdmTransactionSNEntries& dm = *FModule;
        if (cbFilterDate->isChecked()) {
            for (QLineEdit* e : {edtStartDate, edtEndDate}) {
                try {
                    (e == edtStartDate ? dm.EntryFromDate : dm.EntryToDate) = GLCardParseDate(e->text());
                } catch (const Exception&) {
                    e->setFocus();
                    throw;
                }
            }
            dm.FilterByDate();
        } else {
            dm.ShowAllDates();
        }
    });
    edtStartDate->setEnabled(cbFilterDate->isChecked());
    edtEndDate->setEnabled(cbFilterDate->isChecked());
}

void TfrmTransactionSNEntries::FillGrid()
{
    const bool filling = FFilling;
    FFilling = true;
    const auto& rows = FModule->Rows();
    DBGrid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const TdmTransactionSNEntries::Row& row = rows[size_t(r)];
        const QString texts[ColCount] = {row.EntryNo.trimmed(), GLCardDateText(row.EntryDate), row.PersonCharge.trimmed(),
                                         row.TxTypeName, row.TxNo.trimmed(),
                                         row.HasTxDate ? GLCardDateText(row.TxDate) : QString()};
        for (int c = 0; c < ColCount; ++c)
            DBGrid->setItem(r, c, new QTableWidgetItem(texts[c]));
    }
    if (FModule->Current() >= 0)
        DBGrid->setCurrentCell(FModule->Current(), 0);
    FFilling = filling;
}

void TfrmTransactionSNEntries::btnDeleteClick()
{
    int row = DBGrid->currentRow();
    const int entryID = CurrentEntryID();
    if (entryID <= 0)
        return;
    const QString what = SNListText::ENTRY.Text() + QStringLiteral(" '") + FModule->Rows()[size_t(row)].EntryNo.trimmed() +
                         QLatin1Char('\'');
    if (MessageDlg(Format(CommonText::MSG_DELETECONFIRM.Text(), {what}), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // Other clerks' documents may have refreshed the list while the question stood: the document
    // deleted is the one asked about, wherever it stands now (gone meanwhile, nothing is deleted).
    const auto& rows = FModule->Rows();
    const auto it = std::find_if(rows.begin(), rows.end(), [entryID](const auto& r) { return r.EntryID == entryID; });
    if (it == rows.end())
        return;
    row = int(it - rows.begin());
    FModule->SetCurrent(row);
    RunGuarded([this] { FModule->DeleteEntry(); });
    if (DBGrid->rowCount() > 0)
        DBGrid->setCurrentCell(std::min(row, DBGrid->rowCount() - 1), 0);
}

void TfrmTransactionSNEntries::FormActivate(QObject* sender)
{
    TAnchestorForm::FormActivate(sender);
    // What other windows saved meanwhile shows under the filter last applied.
    if (!FFilling)
        RunGuarded([this] { FModule->RefreshEntries(); });
}

void TfrmTransactionSNEntries::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    ListWindowKeyDown(key, shift, DBGrid, btnEdit, [this] { btnDeleteClick(); });
}

void RegisterSerialNumberListForm()
{
    RegisterPageForm(QStringLiteral("TfrmTransactionSNEntries"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmTransactionSNEntries>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
}
