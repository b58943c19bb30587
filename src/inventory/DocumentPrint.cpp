#include "inventory/DocumentPrint.h"

#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"
#include "ui/DocumentPreview.h"
#include "ui/NvPrinter.h"

namespace DocumentPrintText {
constinit TResString NO_LAYOUT{"INVPRINT_NO_LAYOUT", "The printed form of this document has no layout"};
constinit TResString PREVIEW_OF{"INVPRINT_PREVIEW_OF", "Preview of %s"};

// The message tables translate these texts.
const TResStringGroup DocumentPrintTexts{&NO_LAYOUT, &PREVIEW_OF};
} // namespace DocumentPrintText

namespace {

std::function<void(TfrxReport&, bool)>& PrintHook()
{
    // Built on first use and kept for the life of the program, so a hook stays in force until
    // another is set.
    static std::function<void(TfrxReport&, bool)> hook;
    return hook;
}

std::function<void(TfrxReport&)>& PrinterStandIn()
{
    static std::function<void(TfrxReport&)> standIn;
    return standIn;
}

} // namespace

void SetInventoryPrintHook(std::function<void(TfrxReport&, bool)> hook)
{
    PrintHook() = std::move(hook);
}

void SetInventoryPrinterStandIn(std::function<void(TfrxReport&)> standIn)
{
    PrinterStandIn() = std::move(standIn);
}

int InventoryLinesPerPage()
{
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    const QString text = reg.ReadString(QStringLiteral("INVOICE"), QStringLiteral("HALF_DETAIL"), QStringLiteral("256"));
    bool number = false;
    // Text that is no number, or too large for an int, gives 5, while " 12 " gives 12. Zero and
    // negative numbers pass through, and PrepareInventoryDocument then leaves MaxInvDet alone.
    const int lines = text.trimmed().toInt(&number);
    return number ? lines : 5;
}

void PrintInventoryDocument(TIBDatabase* database, TIBTransaction* transaction, const TDocumentPrint& print)
{
    ShowInventoryReport(PrepareInventoryDocument(database, transaction, print), print.Caption, print.Preview);
}

std::unique_ptr<TfrxReport> PrepareInventoryDocument(TIBDatabase* database, TIBTransaction* transaction,
                                                     const TDocumentPrint& print)
{
    QByteArray layout;
    if (print.TemplateID > 0) {
        TIBTransaction own;
        // A caller's transaction is used as it stands and not ended here. Without one, a local
        // transaction serves this single read.
        TIBTransaction* tr = transaction;
        if (!tr) {
            own.SetDefaultDatabase(database);
            own.StartTransaction();
            tr = &own;
        }
        TIBSQL q;
        q.SetDatabase(database);
        q.SetTransaction(tr);
        ExecSQLValues(q, QStringLiteral("select Layout from Template where TemplateID = ?"), {print.TemplateID});
        // No row or a null layout leaves the bytes empty, which ends in the same refusal as a
        // TemplateID of 0.
        if (!q.Eof() && !q.Fields(0).IsNull())
            layout = q.Fields(0).AsBytes();
        q.Close();
    }
    if (layout.trimmed().isEmpty())
        throw Exception(DocumentPrintText::NO_LAYOUT.Text());
    auto report = std::make_unique<TfrxReport>();
    report->LoadFromString(QString::fromUtf8(layout));
    // Every database of the layout reads through the document's connection.
    for (TfrxIBXDatabase* db : report->findChildren<TfrxIBXDatabase*>())
        db->SetDatabase(database);
    // Variables and connections have to be in place before PrepareReport, which builds the pages
    // from them.
    report->Variables()->SetValue(print.KeyVariable, print.KeyValue);
    if (print.MaxDetail > 0)
        report->Variables()->SetValue(QStringLiteral("MaxInvDet"), print.MaxDetail);
    report->PrepareReport();
    return report;
}

void ShowInventoryReport(std::unique_ptr<TfrxReport> report, const QString& caption, bool preview)
{
    ShowInventoryReport(std::move(report), caption, preview, TDocumentPreviewOptions());
}

void ShowInventoryReport(std::unique_ptr<TfrxReport> report, const QString& caption, bool preview,
                         const TDocumentPreviewOptions& options)
{
    // The hook must run before the preview branch, where the report is moved away and the pointer
    // becomes null.
    if (PrintHook())
        PrintHook()(*report, preview);
    if (preview) {
        ShowDocumentPreview(std::move(report), Format(DocumentPrintText::PREVIEW_OF.Text(), {caption}), options);
    } else if (PrinterStandIn()) {
        PrinterStandIn()(*report);
    } else {
        // The report is still owned here, so its pages outlive the call to Print and are freed on
        // return.
        TNvFormReport printer;
        printer.Print(report->PreparedPages());
    }
}
