// The official forms of the VAT return window: the Preview button's menu of the forms of return
// 1111 and the simple tax invoice, and the preview of the checked one.

#include "tax/PPN1106Form.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilitySQL.h"
#include "core/UtilitySettings.h"
#include "core/UtilityText.h"
#include "fb/IBSQL.h"
#include "inventory/InventoryWindowParts.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/other/NvxReportTaxFromFile.h"
#include "rtl/SysUtils.h"
#include "tax/PPN1106DM.h"
#include "vcl/Controls.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <iterator>

namespace PRS = ProjectResourceString;

namespace {

// One form of the menu: item, caption, report class, layout file, whether the menu of the
// original form handed it the rounding settings.
struct TFormItem {
    const char* Name;
    const char* Caption;
    const char* ClassName;
    const char* Layout;
};
const TFormItem FormItems[] = {
    {"N1111A11", "1111 A1", "TNvxReportPPN1111A1", "PPN1111A1.fr3"},
    {"N1111A21", "1111 A2", "TNvxReportPPN1111A2", "PPN1111A2.fr3"},
    {"N1111B11", "1111 B1", "TNvxReportPPN1111B1", "PPN1111B1.fr3"},
    {"N1111B21", "1111 B2", "TNvxReportPPN1111B2", "PPN1111B2.fr3"},
    {"N1111B31", "1111 B3", "TNvxReportPPN1111B3", "PPN1111B3.fr3"},
    {"N1111AB1", "1111 AB", "TNvxReportPPN1111AB", "PPN1111AB.fr3"},
    {"N1111Induk1", "1111 Induk", "TNvxReportPPN1111", "PPN1111.fr3"},
    {"mnuFPSederhana1", "FP Sederhana ", "TNvxReportFPSederhana", "FakturPajakSederhana.fr3"},
};

bool HasTaxReportRight()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->TAXR;
}

} // namespace

void Tfrm1106::BuildPreviewMenu(QHBoxLayout* toolbar)
{
    PriviewButton = NewEntryToolButton(this, "PriviewButton", "Preview", "document-print-preview",
                                       QStyle::SP_FileDialogContentsView);
    // A click on the button opens its menu of forms: the form is chosen there.
    PriviewButton->setPopupMode(QToolButton::InstantPopup);
    popPrint = new QMenu(this);
    popPrint->setObjectName(QStringLiteral("popPrint"));
    // The base form's preview and printer items stay hidden here.
    popPreview = new QAction(QStringLiteral("Pre&view"), popPrint);
    popPreview->setObjectName(QStringLiteral("popPreview"));
    popPreview->setVisible(false);
    popPrinter = new QAction(QStringLiteral("Pr&inter"), popPrint);
    popPrinter->setObjectName(QStringLiteral("popPrinter"));
    popPrinter->setVisible(false);
    auto* group = new QActionGroup(popPrint);
    group->setExclusive(true);
    QAction** slots[] = {&N1111A11, &N1111A21, &N1111B11, &N1111B21,
                         &N1111B31, &N1111AB1, &N1111Induk1, &mnuFPSederhana1};
    for (size_t i = 0; i < std::size(FormItems); ++i) {
        const TFormItem& f = FormItems[i];
        if (QLatin1String(f.Name) == QLatin1String("mnuFPSederhana1")) {
            N3 = popPrint->addSeparator();
            N3->setObjectName(QStringLiteral("N3"));
        }
        QAction* item = popPrint->addAction(QString::fromLatin1(f.Caption));
        item->setObjectName(QString::fromLatin1(f.Name));
        item->setCheckable(true);
        item->setVisible(true);
        group->addAction(item);
        *slots[i] = item;
        connect(item, &QAction::triggered, this, [this, item] { RunGuarded([&] { mnu1106AClick(item); }); });
    }
    popPrint->addAction(popPreview);
    popPrint->addAction(popPrinter);
    // The form shown when none was chosen yet.
    N1111Induk1->setChecked(true);
    FCheckedForm = N1111Induk1;
    PriviewButton->setMenu(popPrint);
    toolbar->insertWidget(2, PriviewButton);
}

void Tfrm1106::mnu1106AClick(QAction* item)
{
    if (!HasTaxReportRight()) {
        // The menu has already checked the item the clerk chose: the form checked before stays.
        if (FCheckedForm)
            FCheckedForm->setChecked(true);
        throw Exception(PRS::strMsg);
    }
    for (QAction* a : {N1111A11, N1111A21, N1111B11, N1111B21, N1111B31, N1111AB1, N1111Induk1, mnuFPSederhana1})
        a->setChecked(false);
    item->setChecked(true);
    FCheckedForm = item;
    PriviewButtonClick(item);
}

void Tfrm1106::SaveAndReload()
{
    CommitOpenEditor();
    const int page = PageControl1->currentIndex();
    try {
        PostPendingRows();
        FModule->SaveAndReload(true);
    } catch (...) {
        ShowHeader();
        ShowRows();
        throw;
    }
    FChanged = false;
    ShowHeader();
    ShowRows();
    PageControl1->setCurrentIndex(page);
}

TTaxFormSettings Tfrm1106::CheckedFormSettings(QString& className)
{
    // The order in which the checked item is looked for.
    static const char* const order[] = {"mnuFPSederhana1", "N1111A11", "N1111A21", "N1111B11",
                                        "N1111B21",        "N1111B31", "N1111AB1", "N1111Induk1"};
    const TFormItem* chosen = nullptr;
    for (const char* name : order) {
        auto* item = popPrint->findChild<QAction*>(QString::fromLatin1(name));
        if (item && item->isChecked()) {
            for (const TFormItem& f : FormItems)
                if (qstrcmp(f.Name, name) == 0)
                    chosen = &f;
            break;
        }
    }
    if (!chosen)
        chosen = &FormItems[6];
    className = QString::fromLatin1(chosen->ClassName);
    TTaxFormSettings s;
    const QString file = QString::fromLatin1(chosen->Layout);
    s.SourceLayout = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Report/") + file);
    s.WorkLayout = GetReportFolder() + file;
    s.RecordID = FModule->RecordID();
    s.NPWP = DigitsOnly(FModule->Header().Text(QStringLiteral("NPWP")));
    // Every form reads the company's rounding settings afresh.
    TIBSQL& q = FModule->sqlMisc();
    ExecSQLText(q, QStringLiteral("select * from GetPembulatanData"));
    if (!q.Eof()) {
        s.DecimalPlaces = q.FieldByName(QStringLiteral("DecimalPlaces")).AsInteger();
        s.TaxationNumber = q.FieldByName(QStringLiteral("TaxationNumber")).AsInteger();
        s.PerInvoice = q.FieldByName(QStringLiteral("PerInvoice")).AsInteger();
        s.DecimalAbove = q.FieldByName(QStringLiteral("DecimalAbove")).AsInteger();
    }
    q.Close();
    return s;
}

void Tfrm1106::PriviewButtonClick(QObject*)
{
    FocusSaveClose();
    if (!HasTaxReportRight())
        throw Exception(ReportFrameworkText::VIEW_RIGHT.Text());
    // The form prints the return as it is stored.
    SaveAndReload();
    QString className;
    const TTaxFormSettings settings = CheckedFormSettings(className);
    ShowTaxFormReport(className, settings);
}
