#include "assets/RevaluationForm.h"

#include "assets/RevaluationDM.h"
#include "core/ProjectResourceString.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "rtl/SysUtils.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

namespace {

// The life edits keep digits, control keys and blanks.
bool DroppedLifeKey(const QKeyEvent& key)
{
    const QString text = key.text();
    if (text.size() != 1)
        return false;
    const ushort c = text.at(0).unicode();
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 126);
}

} // namespace

TfrmRevaluation::TfrmRevaluation(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, int assetID,
                                 int revaluationID, int userID)
    : TAnchestorForm(owner), FRevaluationSource(std::make_unique<TDataSource>()), FAccountSource(std::make_unique<TDataSource>()),
      FMethodSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmRevaluation"));
    SetCaption(QStringLiteral("Revaluation Fixed Asset"));
    SetKeyPreview(true);
    setMinimumSize(498, 264);
    FModule = std::make_unique<TdmRevaluation>(nullptr, database, transaction, revaluationID, assetID, userID);

    auto* main = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const auto label = [this](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto edit = [this](const char* name, const char* field) {
        auto* box = new TDBEdit(this);
        box->setObjectName(QLatin1String(name));
        box->SetDataSource(FRevaluationSource.get());
        box->SetDataField(QLatin1String(field));
        return box;
    };
    const auto lookup = [this](const char* name, const char* field, TDataSource* list, const char* key, const char* shown) {
        auto* box = new TDBLookupComboBox(this);
        box->setObjectName(QLatin1String(name));
        box->SetDataSource(FRevaluationSource.get());
        box->SetDataField(QLatin1String(field));
        box->SetListSource(list);
        box->SetKeyField(QLatin1String(key));
        box->SetListField(QLatin1String(shown));
        box->setMinimumWidth(260);
        return box;
    };
    grid->addWidget(label("lblRevDate", "Revaluation Date"), 0, 0);
    edtAcqDate = new TDBDateEdit(this);
    edtAcqDate->setObjectName(QStringLiteral("edtAcqDate"));
    edtAcqDate->SetDataSource(FRevaluationSource.get());
    edtAcqDate->SetDataField(QStringLiteral("REVDATE"));
    grid->addWidget(edtAcqDate, 0, 1);
    LblLastJurDat = label("LblLastJurDat", "Last Depr");
    grid->addWidget(LblLastJurDat, 0, 2);
    edtLastDate = edit("edtLastDate", "LASTJOURNALDATE");
    edtLastDate->SetReadOnly(true);
    edtLastDate->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(edtLastDate, 0, 3);
    grid->addWidget(label("lblBookValue", "Last Book Value"), 1, 0);
    edtBookValue = edit("edtBookValue", "LASTBOOKVALUE");
    edtBookValue->setEnabled(false);
    grid->addWidget(edtBookValue, 1, 1);
    grid->addWidget(label("lblAmount", "Revaluation Amount"), 2, 0);
    edtAmount = edit("edtAmount", "AMOUNT");
    grid->addWidget(edtAmount, 2, 1);
    grid->addWidget(label("lblGainLoss", "Gain/Loss Account"), 3, 0);
    dblcbAssetAccount = lookup("dblcbAssetAccount", "GAINORLOSSACNT", FAccountSource.get(), "GLACCOUNT", "ACCOUNTNAME;GLACCOUNT");
    grid->addWidget(dblcbAssetAccount, 3, 1, 1, 3);
    grid->addWidget(label("lblEstLife", "Useful Life after Revaluation"), 4, 0);
    auto* life = new QHBoxLayout;
    edtEstLife = new QLineEdit(this);
    edtEstLife->setObjectName(QStringLiteral("edtEstLife"));
    edtEstLifeM = new QSpinBox(this);
    edtEstLifeM->setObjectName(QStringLiteral("edtEstLifeM"));
    edtEstLifeM->setRange(0, 11);
    life->addWidget(edtEstLife);
    life->addWidget(label("lblYears", "years"));
    life->addWidget(edtEstLifeM);
    life->addWidget(label("lblMonths", "months"));
    grid->addLayout(life, 4, 1, 1, 3);
    grid->addWidget(label("lblDeprMethod", "Depreciation Method"), 5, 0);
    cboDeprMethod = lookup("cboDeprMethod", "DEPTMETHOD", FMethodSource.get(), "DeprMethod", "MethodName");
    grid->addWidget(cboDeprMethod, 5, 1, 1, 3);
    grid->addWidget(label("lblSalvage", "Salvage Value of Revaluation"), 6, 0);
    dbedtSalvageValue = edit("dbedtSalvageValue", "RESIDU");
    grid->addWidget(dbedtSalvageValue, 6, 1);
    grid->addWidget(label("lblRate", "Rate"), 7, 0);
    dbedtAccRate = edit("dbedtAccRate", "DEPRECIATIONRATE");
    dbedtAccRate->SetReadOnly(true);
    dbedtAccRate->setEnabled(false);
    grid->addWidget(dbedtAccRate, 7, 1);
    grid->addWidget(label("lblPercent", "%"), 7, 2);
    grid->setColumnStretch(1, 1);
    main->addLayout(grid);
    main->addStretch(1);
    main->addLayout(AddOkCancelRow(btnOK, btnCancel, [this] { Save(); }));
    btnOK->setText(QStringLiteral("&OK"));
    btnCancel->setText(QStringLiteral("&Cancel"));
    for (QWidget* w : std::initializer_list<QWidget*>{edtAcqDate, edtAmount, dblcbAssetAccount, edtEstLife, edtEstLifeM,
                                                      cboDeprMethod, dbedtSalvageValue, btnOK, btnCancel})
        w->installEventFilter(this);
    QWidget::setTabOrder(edtAcqDate, edtAmount);
    QWidget::setTabOrder(edtAmount, dblcbAssetAccount);
    QWidget::setTabOrder(dblcbAssetAccount, edtEstLife);
    QWidget::setTabOrder(edtEstLife, edtEstLifeM);
    QWidget::setTabOrder(edtEstLifeM, cboDeprMethod);
    QWidget::setTabOrder(cboDeprMethod, dbedtSalvageValue);
    QWidget::setTabOrder(dbedtSalvageValue, btnOK);
    QWidget::setTabOrder(btnOK, btnCancel);
    connect(edtEstLife, &QLineEdit::textEdited, this, [this] { LifeTyped(); });
    connect(edtEstLifeM, &QSpinBox::valueChanged, this, [this] {
        if (!FFilling)
            LifeTyped();
    });
    connect(edtEstLife, &QLineEdit::editingFinished, this, [this] { RunGuarded([this] { TakeLife(); }); });
    connect(edtEstLifeM, &QSpinBox::editingFinished, this, [this] { RunGuarded([this] { TakeLife(); }); });
    BindModule();
    LblLastJurDat->hide();
    edtLastDate->hide();
    FModule->OpenRevaluation();
    FRevaluationSource->SetDataSet(FModule->tblRevaluation());
    FAccountSource->SetDataSet(FModule->tblAccount());
    FMethodSource->SetDataSet(FModule->tblDeprMethod());
    auto* language = new TLanguageForm(this);
    language->setObjectName(QStringLiteral("LanguageForm1"));
    language->LoadLanguage();
    resize(520, 300);
    QMetaObject::invokeMethod(this, [this] { edtAcqDate->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

TfrmRevaluation::~TfrmRevaluation()
{
    FRevaluationSource->SetDataSet(nullptr);
    FAccountSource->SetDataSet(nullptr);
    FMethodSource->SetDataSet(nullptr);
}

void TfrmRevaluation::SetCaller(std::uintptr_t window, unsigned message)
{
    FCallerWindow = window;
    FCallerMessage = message;
}

void TfrmRevaluation::BindModule()
{
    TdmRevaluation& m = *FModule;
    const auto focus = [this](QWidget* w) {
        return [this, w](QObject*) {
            w->show();
            w->setFocus(Qt::OtherFocusReason);
        };
    };
    m.OnFocusGOrLAccount = focus(dblcbAssetAccount);
    m.OnFocusAmount = focus(edtAmount);
    m.OnFocusRevDate = focus(edtAcqDate);
    m.OnFocusResidu = focus(dbedtSalvageValue);
    m.OnSetEstLifeYear = [this](QObject*, int years) {
        edtEstLife->setText(QString::number(years));
    };
    m.OnSetEstLifeMonth = [this](QObject*, int months) {
        const bool filling = std::exchange(FFilling, true);
        edtEstLifeM->setValue(months);
        FFilling = filling;
    };
    m.OnSetDeprMethod = [](QObject*, int) {};
    m.OnVisLastJournal = [this](QObject*, bool on) {
        LblLastJurDat->setVisible(on);
        edtLastDate->setVisible(on);
    };
    m.OnRefreshFA = [this](QObject*) {
        if (FCallerWindow)
            PostMessage(FCallerWindow, FCallerMessage, 0, 0);
    };
}

void TfrmRevaluation::LifeTyped()
{
    if (!FModule->Loaded())
        return;
    TDataSet* r = FModule->tblRevaluation();
    if (r->State() == TDataSetState::dsBrowse)
        r->Edit();
    FLifeModified = true;
}

void TfrmRevaluation::TakeLife()
{
    if (!FLifeModified)
        return;
    QString digits;
    for (QChar c : edtEstLife->text())
        if (c.isDigit())
            digits += c;
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    edtEstLife->setText(digits);
    TDataSet* r = FModule->tblRevaluation();
    if (r->State() == TDataSetState::dsBrowse)
        r->Edit();
    r->FieldByName(QStringLiteral("ESTLIFE"))->SetAsInteger(digits.toInt() * 12 + edtEstLifeM->value());
    FLifeModified = false;
}

void TfrmRevaluation::Save()
{
    TakeLife();
    FModule->SaveRevaluation();
    SetModalResult(mrOk);
}

bool TfrmRevaluation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((watched == edtEstLife || watched == edtEstLifeM) && DroppedLifeKey(*key))
            return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            auto* combo = qobject_cast<QComboBox*>(watched);
            if (!(combo && combo->view() && combo->view()->isVisible()) && watched != btnOK && watched != btnCancel) {
                focusNextChild();
                return true;
            }
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void ShowRevaluation(TIBDatabase* database, TIBTransaction* transaction, int assetID, int revaluationID, int userID,
                     std::uintptr_t window, unsigned message)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<TfrmRevaluation> form;
    try {
        form = std::make_unique<TfrmRevaluation>(qobject_cast<QWidget*>(WindowFromHandle(window)), database, transaction, assetID,
                                                 revaluationID, userID);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    form->SetCaller(window, message);
    form->ShowModal();
}

int ExecuteRevaluationModule(int command, const TDLLData& data)
{
    if (command != 140)
        return -1;
    ShowRevaluation(data.Database, data.Transaction, data.AssetID, data.RevaluationID, data.UserID, data.Window, data.Message);
    return 0;
}
