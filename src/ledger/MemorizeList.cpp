#include "ledger/MemorizeList.h"
#include "reports/framework/ReportConst.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "ledger/MemorizeDetailForm.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "ui/ListWindowLayout.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include "vcl/IconTheme.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

constinit TResString MM_CAPTION{"MEMORIZE_CAPTION", "Memorize Transaction"};
constinit TResString MM_FILTERED{"MEMORIZE_FILTERED", "[Filtered]"};
constinit TResString MM_USED{"MEMORIZE_USED", "Other user(s) uses this Memorized.\rAre you sure you want to delete it?"};
constinit TResString MM_ALREADY_EXIST{"MEMORIZE_ALREADY_EXIST", "%s already exist"};
constinit TResString MM_NUMBER{"MEMORIZE_NUMBER", "Number"};
constinit TResString MM_NOT_ENTERED{"MEMORIZE_NOT_ENTERED", "%s has not been entered"};
constinit TResString MM_NO{"MEMORIZE_NO_LABEL", "Memorize No"};
constinit TResString MM_DESCRIPTION{"MEMORIZE_DESCRIPTION_LABEL", "Description"};
constinit TResString MM_DELETED{"MEMORIZE_DELETED", "Cannot edit!. Data has been deleted by another user."};

// The message tables translate these texts.
const TResStringGroup MemorizeListTexts{&MM_CAPTION, &MM_FILTERED, &MM_USED, &MM_ALREADY_EXIST, &MM_NUMBER,
    &MM_NOT_ENTERED, &MM_NO, &MM_DESCRIPTION, &MM_DELETED};

struct TMemorizeSwitch {
    const char* Caption;
    int Codes[2];
};
const TMemorizeSwitch mmSwitches[TdmMemorizeDetail::SwitchCount] = {
    {"Other Payment", {100, 0}},  {"Other Deposit", {105, 0}},      {"Journal Voucher", {95, 0}},
    {"Sales Order", {55, 0}},     {"Sales Invoice", {65, 0}},       {"Purchase Order", {110, 0}},
    {"Purchase Invoice", {80, 0}}, {"Job Costing", {115, 0}},       {"Item Adjustment", {125, 130}},
    {"Project", {25, 0}},         {"Delivery Order", {60, 0}},      {"Receive Item", {135, 0}},
    {"Work Order", {145, 0}},     {"Bill of Material", {140, 0}},   {"Work Price Analysis", {24, 0}},
};

QString mmMoney(Currency c) { return FormatFloat(QStringLiteral("#,##0.####"), c.ToDouble()); }

} // namespace

QString MemorizedTypeName(int code)
{
    switch (code) {
    case 24: return QStringLiteral("Work Price Analysis");
    case 25: return QStringLiteral("Project");
    case 55: return QStringLiteral("Sales Order");
    case 60: return QStringLiteral("Delivery Order");
    case 65: return QStringLiteral("Sales Invoice");
    case 80: return QStringLiteral("Purchase Invoice");
    case 95: return QStringLiteral("Journal Voucher");
    case 100: return QStringLiteral("Payment");
    case 105: return QStringLiteral("Deposit");
    case 110: return QStringLiteral("Purchase Order");
    case 115: return QStringLiteral("Job Costing");
    case 120:
    case 125:
    case 130: return QStringLiteral("Inventory Adjustment");
    case 135: return QStringLiteral("Receive Items");
    case 140: return QStringLiteral("Bill of Material");
    case 145: return QStringLiteral("Work Order");
    default: return QString();
    }
}

// ====================================================================== the list module

TdmMemorizeDetail::TdmMemorizeDetail(TIBDatabase* database) : FDatabase(database) { Switches.fill(true); }

QString TdmMemorizeDetail::SwitchCaption(int index) { return QString::fromLatin1(mmSwitches[index].Caption); }

void TdmMemorizeDetail::SetAllTypeFilters(bool on)
{
    Switches.fill(on);
    Refresh();
}

bool TdmMemorizeDetail::AllTypesSelected() const
{
    for (bool on : Switches)
        if (!on)
            return false;
    return true;
}

QString TdmMemorizeDetail::FilterLine() const
{
    if (AllTypesSelected())
        return QStringLiteral("1=1");
    QString codes;
    for (int i = 0; i < SwitchCount; ++i) {
        if (!Switches[size_t(i)])
            continue;
        for (int code : mmSwitches[i].Codes)
            if (code)
                codes += QStringLiteral(",'%1'").arg(code);
    }
    codes = codes.isEmpty() ? QStringLiteral("-1") : codes.mid(1);
    return QStringLiteral("TransType in (%1)").arg(codes);
}

QStringList TdmMemorizeDetail::ReportFilterLines() const
{
    if (AllTypesSelected())
        return {};
    QStringList codes;
    for (int i = 0; i < SwitchCount; ++i) {
        if (!Switches[size_t(i)])
            continue;
        for (int code : mmSwitches[i].Codes)
            if (code)
                codes << QString::number(code);
    }
    if (codes.isEmpty())
        return {QStringLiteral("MEMORIZEDETAIL.TRANSTYPE#=#-1")};
    return {QStringLiteral("MEMORIZEDETAIL.TRANSTYPE#in#(%1)").arg(codes.join(QLatin1Char(',')))};
}

QString TdmMemorizeDetail::Caption() const
{
    return AllTypesSelected() ? MM_CAPTION.Text() : MM_CAPTION.Text() + QLatin1Char(' ') + MM_FILTERED.Text();
}

void TdmMemorizeDetail::Refresh()
{
    FList.clear();
    // The filter is made of the switches' fixed codes only.
    RunInOwnTransaction(FDatabase, [this](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select Id, MemorizeNo, Description, TransType from MemorizeDetail where ") + FilterLine()
                             + QStringLiteral(" order by MemorizeNo"));
        for (; !q.Eof(); q.Next()) {
            TMemorizedListRow r;
            r.Id = q.Fields(0).AsInteger();
            r.MemorizeNo = q.Fields(1).AsString();
            r.Description = q.Fields(2).AsString();
            r.TransType = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
            r.sTransType = MemorizedTypeName(r.TransType);
            FList.push_back(r);
        }
    });
}

void TdmMemorizeDetail::DeleteMemorized(int id, const std::function<bool()>& confirmAssigned)
{
    try {
        RunInOwnTransaction(FDatabase, [&](TIBSQL& q) {
            if (SelectExists(q, QStringLiteral("select MemorizeID from Users_MemTrans where MemorizeID = ?"), {id})) {
                if (!confirmAssigned())
                    Abort();
                try {
                    ExecSQLValues(q, QStringLiteral("delete from Users_MemTrans where MemorizeID = ?"), {id});
                } catch (const Exception&) {
                    throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
                }
            }
            try {
                ExecSQLValues(q, QStringLiteral("delete from MemorizeDetail where ID = ?"), {id});
            } catch (const Exception& e) {
                if (IsRowHeldError(e))
                    throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
                throw;
            }
        });
    } catch (...) {
        Refresh();
        throw;
    }
    Refresh();
}

// ====================================================================== the page module

TdmMemorize::TdmMemorize(TIBDatabase* database, int memorizedID) : FDatabase(database)
{
    FTransaction = std::make_unique<TIBTransaction>();
    FTransaction->SetDefaultDatabase(database);
    FTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    FSQL = std::make_unique<TIBSQL>();
    FSQL->SetDatabase(database);
    FSQL->SetTransaction(FTransaction.get());
    Load(memorizedID);
}

TdmMemorize::~TdmMemorize()
{
    FSQL->Close();
    if (FTransaction->InTransaction())
        FTransaction->Rollback();
}

void TdmMemorize::Load(int id)
{
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select MemorizeNo, Description, TransType, MemorizeData from MemorizeDetail where ID = ?"), {id});
    if (q.Eof()) {
        q.Close();
        throw Exception(MM_DELETED.Text());
    }
    FId = id;
    FNumber = q.Fields(0).AsString();
    FDescription = q.Fields(1).AsString();
    FType = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
    const QByteArray data = q.Fields(3).IsNull() ? QByteArray() : q.Fields(3).AsBytes();
    q.Close();
    FChanged = false;
    FLines.clear();
    if (!data.isEmpty() && (FType == 95 || FType == 100 || FType == 105)) {
        TVoucherCopy v;
        try {
            v = TVoucherSnapshot::FromBytes(data);
        } catch (...) {
            // A stored snapshot that cannot be read: the page shows the record (its number and
            // description can still be changed) without lines, and says why.
            if (OnLoaded)
                OnLoaded();
            throw;
        }
        for (const TVoucherLineCopy& l : v.Lines) {
            TMemorizedLine line;
            line.GLAccount = l.GLAccount;
            line.AccountName = SelectText(q, QStringLiteral("select AccountName from GLAccnt where GLAccount = ?"), {l.GLAccount});
            line.Amount = l.GLAmount;
            line.Rate = l.Rate;
            if (l.Subsidiary)
                line.PersonNo = SelectText(q, QStringLiteral("select PersonNo from PersonData where Id = ?"), {l.Subsidiary});
            line.DeptNo = l.DeptNo;
            line.ProjectNo = l.ProjectNo;
            FLines.push_back(line);
        }
    }
    if (OnLoaded)
        OnLoaded();
}

QString TdmMemorize::Caption() const { return Format(QStringLiteral("%s %s"), {MM_CAPTION.Text(), FNumber}); }

QString TdmMemorize::TypeTitle() const
{
    // The document as it was captured: a delivery order is a sales invoice, receive items a
    // purchase invoice, the adjustment kinds one adjustment.
    int code = FType == 60 ? 65 : FType == 135 ? 80 : (FType == 125 || FType == 130) ? 120 : FType;
    switch (code) {
    case 55: case 65: case 80: case 95: case 100: case 105: case 110: case 115: case 120: return MemorizedTypeName(code);
    default: return QString();
    }
}

void TdmMemorize::SetMemorizeNo(const QString& number)
{
    if (number == FNumber)
        return;
    FNumber = number.left(30);
    FChanged = true;
}

void TdmMemorize::SetDescription(const QString& text)
{
    if (text == FDescription)
        return;
    FDescription = text.left(256);
    FChanged = true;
}

void TdmMemorize::SaveIfChanged(bool commit)
{
    if (!FChanged)
        return;
    const QString number = FNumber.trimmed();
    if (number.isEmpty())
        throw Exception(Format(MM_NOT_ENTERED.Text(), {MM_NO.Text()}));
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    try {
        if (SelectExists(*FSQL, QStringLiteral("select ID from MemorizeDetail where MemorizeNo = ? and ID <> ?"), {number, FId}))
            throw Exception(Format(MM_ALREADY_EXIST.Text(), {MM_NUMBER.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
        ExecSQLValues(*FSQL, QStringLiteral("update MemorizeDetail set MemorizeNo = ?, Description = ? where ID = ?"),
                      {number, FDescription.isEmpty() ? QVariant() : QVariant(FDescription), FId});
        if (commit)
            FTransaction->Commit();
    } catch (const Exception& e) {
        FSQL->Close();
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        if (IsRowHeldError(e))
            throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
        throw;
    }
    FNumber = number;
    FChanged = false;
}

void TdmMemorize::Step(const QString& sql)
{
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    const int other = SelectInteger(*FSQL, sql, {FId});
    Load(other > 0 ? other : FId);
}

void TdmMemorize::Next(bool commit)
{
    SaveIfChanged(commit);
    Step(QStringLiteral("select coalesce(min(ID), 0) from MemorizeDetail where ID > ?"));
}

void TdmMemorize::Previous(bool commit)
{
    SaveIfChanged(commit);
    Step(QStringLiteral("select coalesce(max(ID), 0) from MemorizeDetail where ID < ?"));
}

// ====================================================================== the list window

TfrmMemorizeDetails::TfrmMemorizeDetails(QWidget* owner, TIBDatabase* database) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmMemorizeDetails"));
    FModule = std::make_unique<TdmMemorizeDetail>(database);
    auto* root = new QVBoxLayout(this);
    auto* filters = new QGridLayout;
    for (int i = 0; i < TdmMemorizeDetail::SwitchCount; ++i) {
        auto* b = new QCheckBox(TdmMemorizeDetail::SwitchCaption(i), this);
        b->setObjectName(QStringLiteral("cbType%1").arg(i));
        b->setChecked(true);
        filters->addWidget(b, i / 5, i % 5);
        connect(b, &QCheckBox::clicked, this, [this] { RunGuarded([this] { RefreshList(); }); });
        cbTypes[size_t(i)] = b;
    }
    root->addLayout(filters);
    grdMemorize = new QTableWidget(0, 3, this);
    grdMemorize->setObjectName(QStringLiteral("grdMemorize"));
    const QStringList titles{MM_NO.Text(), MM_DESCRIPTION.Text(), ReportConst::STR_TYPE.Text()};
    grdMemorize->setHorizontalHeaderLabels(titles);
    FitColumnsToTitles(grdMemorize, titles, 1);
    grdMemorize->verticalHeader()->setVisible(false);
    grdMemorize->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMemorize->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMemorize->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMemorize->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    root->addWidget(grdMemorize, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnEdit = button("btnEdit", QStringLiteral("&Edit"));
    btnDelete = button("btnDelete", QStringLiteral("&Delete"));
    btnRefresh = button("btnRefresh", QStringLiteral("&Refresh"));
    btnPrint = button("btnPrint", ProjectResourceString::STR_PRINT.Text());
    root->addLayout(buttons);
    connect(btnPrint, &QPushButton::clicked, this, [this] { RunGuarded([this] { PrintList(); }); });
    resize(760, 420);
    connect(btnEdit, &QPushButton::clicked, this, [this] { RunGuarded([this] { EditCurrent(); }); });
    connect(grdMemorize, &QTableWidget::cellDoubleClicked, this, [this] { RunGuarded([this] { EditCurrent(); }); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { RunGuarded([this] { DeleteCurrent(); }); });
    connect(btnRefresh, &QPushButton::clicked, this, [this] { RunGuarded([this] { RefreshList(); }); });
    RefreshList();
}

TfrmMemorizeDetails::~TfrmMemorizeDetails() = default;

void TfrmMemorizeDetails::PrintList()
{
    RefreshList();
    TShowPage_Report page(QStringLiteral("TNvxReportMemorizeDetailList"));
    for (const QString& line : FModule->ReportFilterLines())
        page.AddFilter(line);
    page.Preview();
}

int TfrmMemorizeDetails::CurrentID() const
{
    const int row = grdMemorize->currentRow();
    return row >= 0 && row < int(FModule->List().size()) ? FModule->List()[size_t(row)].Id : 0;
}

void TfrmMemorizeDetails::RefreshList()
{
    const int keep = CurrentID();
    for (int i = 0; i < TdmMemorizeDetail::SwitchCount; ++i)
        FModule->Switches[size_t(i)] = cbTypes[size_t(i)]->isChecked();
    FModule->Refresh();
    SetCaption(FModule->Caption());
    const auto& list = FModule->List();
    grdMemorize->setRowCount(int(list.size()));
    int current = list.empty() ? -1 : 0;
    for (int i = 0; i < int(list.size()); ++i) {
        const QStringList cells{list[size_t(i)].MemorizeNo, list[size_t(i)].Description, list[size_t(i)].sTransType};
        for (int c = 0; c < cells.size(); ++c) {
            QTableWidgetItem* item = grdMemorize->item(i, c);
            if (!item) {
                item = new QTableWidgetItem;
                grdMemorize->setItem(i, c, item);
            }
            item->setText(cells[c]);
        }
        if (list[size_t(i)].Id == keep)
            current = i;
    }
    if (current >= 0)
        grdMemorize->setCurrentCell(current, 0);
}

void TfrmMemorizeDetails::EditCurrent()
{
    const int id = CurrentID();
    TRegisterShowPage* pages = GetRegisterShowPage();
    if (id == 0 || !pages)
        return;
    pages->ClearParams();
    pages->SetIDText(QString::number(id));
    pages->ShowPage(QStringLiteral("TShowPage_Memorize"));
}

void TfrmMemorizeDetails::DeleteCurrent()
{
    const int id = CurrentID();
    if (id == 0)
        return;
    if (MessageDlg(ProjectResourceString::MSG_CONFIRM_DELETE, TMsgDlgType::mtConfirmation, mbYesNo) != mrYes)
        return;
    try {
        FModule->DeleteMemorized(id, [] {
            return MessageDlg(MM_USED.Text(), TMsgDlgType::mtConfirmation, TMsgDlgButtons(mbYes | mbCancel))
                == mrYes;
        });
    } catch (...) {
        RefreshList();
        throw;
    }
    RefreshList();
}

void TfrmMemorizeDetails::FormClose(QObject* sender, TCloseAction& action)
{
    TAnchestorForm::FormClose(sender, action);
    action = caFree;
}

// ====================================================================== the page

TfrmMemorize::TfrmMemorize(QWidget* owner, TIBDatabase* database, int memorizedID) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmMemorize"));
    SetKeyPreview(true);
    auto* root = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    const auto tool = [&](const char* name, const QString& caption) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
        return b;
    };
    Previousbutton = tool("Previousbutton", QStringLiteral("Previous"));
    Previousbutton->setIcon(ThemeIcon(QStringLiteral("go-previous"), QStyle::SP_ArrowBack));
    Previousbutton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    NextButton = tool("NextButton", QStringLiteral("Next"));
    NextButton->setIcon(ThemeIcon(QStringLiteral("go-next"), QStyle::SP_ArrowForward));
    NextButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->addStretch(1);
    root->addLayout(bar);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    root->addWidget(lblTitle);
    auto* form = new QFormLayout;
    edtMemorizeNo = new QLineEdit(this);
    edtMemorizeNo->setObjectName(QStringLiteral("edtMemorizeNo"));
    edtMemorizeNo->setMaxLength(30);
    form->addRow(MM_NO.Text(), edtMemorizeNo);
    edtDescription = new QLineEdit(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    edtDescription->setMaxLength(256);
    form->addRow(MM_DESCRIPTION.Text(), edtDescription);
    root->addLayout(form);
    gridJVDet = new QTableWidget(0, 7, this);
    gridJVDet->setObjectName(QStringLiteral("gridJVDet"));
    gridJVDet->setHorizontalHeaderLabels({QStringLiteral("Account"), QStringLiteral("Account Name"), QStringLiteral("Debit"),
                                          QStringLiteral("Credit"), QStringLiteral("Amount"), QStringLiteral("Dept"),
                                          QStringLiteral("Project")});
    gridJVDet->verticalHeader()->setVisible(false);
    gridJVDet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    root->addWidget(gridJVDet, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    btnSaveClose = new QPushButton(QStringLiteral("Save && Close"), this);
    btnSaveClose->setObjectName(QStringLiteral("btnSaveClose"));
    btnSaveClose->setAutoDefault(false);
    buttonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttonCancel->setObjectName(QStringLiteral("buttonCancel"));
    buttonCancel->setAutoDefault(false);
    buttonCancel->setProperty("Cancel", true);
    bottom->addWidget(btnSaveClose);
    bottom->addWidget(buttonCancel);
    root->addLayout(bottom);
    resize(720, 420);
    FModule = std::make_unique<TdmMemorize>(database, memorizedID);
    FModule->OnLoaded = [this] { ShowMemorized(); };
    ShowMemorized();
    connect(btnSaveClose, &QPushButton::clicked, this, [this] {
        RunGuarded([this] {
            ApplyHeader();
            FModule->SaveIfChanged(true);
            Close();
        });
    });
    connect(buttonCancel, &QPushButton::clicked, this, [this] { Close(); });
    connect(Previousbutton, &QToolButton::clicked, this, [this] {
        RunGuarded([this] {
            ApplyHeader();
            FModule->Previous(true);
        });
    });
    connect(NextButton, &QToolButton::clicked, this, [this] {
        RunGuarded([this] {
            ApplyHeader();
            FModule->Next(true);
        });
    });
}

TfrmMemorize::~TfrmMemorize() = default;

void TfrmMemorize::ApplyHeader()
{
    FModule->SetMemorizeNo(edtMemorizeNo->text().trimmed());
    FModule->SetDescription(edtDescription->text());
}

void TfrmMemorize::ShowMemorized()
{
    edtMemorizeNo->setText(FModule->MemorizeNo());
    edtDescription->setText(FModule->Description());
    lblTitle->setText(FModule->TypeTitle());
    SetCaption(FModule->Caption());
    const bool journal = FModule->TransType() == 95;
    gridJVDet->setColumnHidden(2, !journal);
    gridJVDet->setColumnHidden(3, !journal);
    gridJVDet->setColumnHidden(4, journal);
    const auto& lines = FModule->Lines();
    gridJVDet->setRowCount(int(lines.size()));
    for (int i = 0; i < int(lines.size()); ++i) {
        const TMemorizedLine& l = lines[size_t(i)];
        const Currency zero;
        const QStringList cells{l.GLAccount, l.AccountName, l.Amount > zero ? mmMoney(l.Amount) : QString(),
                                l.Amount < zero ? mmMoney(-l.Amount) : QString(), mmMoney(l.Amount), l.DeptNo, l.ProjectNo};
        for (int c = 0; c < cells.size(); ++c)
            gridJVDet->setItem(i, c, new QTableWidgetItem(cells[c]));
    }
}

void TfrmMemorize::FormClose(QObject* sender, TCloseAction& action)
{
    TAnchestorForm::FormClose(sender, action);
    action = caFree;
}

void TfrmMemorize::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (key == Qt::Key_S && shift == Qt::ControlModifier && btnSaveClose->isEnabled()) {
        key = 0;
        btnSaveClose->click();
    }
}
