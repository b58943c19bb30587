#include "inventory/DocumentPrint.h"

#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "report/ReportPreview.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"
#include "ui/AnchestorForm.h"
#include "ui/NvLanguage.h"
#include "ui/NvPrinter.h"
#include "vcl/IconTheme.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

namespace DocumentPrintText {
constinit TResString NO_LAYOUT{"INVPRINT_NO_LAYOUT", "The printed form of this document has no layout"};
constinit TResString PREVIEW_OF{"INVPRINT_PREVIEW_OF", "Preview of %s"};
constinit TResString PDF_FILTER{"INVPRINT_PDF_FILTER", "PDF files (*.pdf)"};

// The message tables translate these texts.
const TResStringGroup DocumentPrintTexts{&NO_LAYOUT, &PREVIEW_OF, &PDF_FILTER};
} // namespace DocumentPrintText

namespace {

std::function<void(TfrxReport&, bool)>& PrintHook()
{
    static std::function<void(TfrxReport&, bool)> hook;
    return hook;
}

std::function<QString()>& PdfAsker()
{
    static std::function<QString()> asker;
    return asker;
}

// The preview of one printed document; it owns its report.
class TfrmInventoryPreview : public TAnchestorForm {
public:
    TfrmInventoryPreview(std::unique_ptr<TfrxReport> report, const QString& caption)
        : TAnchestorForm(nullptr), FReport(std::move(report))
    {
        setObjectName(QStringLiteral("frmTemplatePriview"));
        setAttribute(Qt::WA_DeleteOnClose);
        SetDefaultCloseAction(caFree);
        SetCaption(Format(DocumentPrintText::PREVIEW_OF.Text(), {caption}));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("ToolBar"));
        auto* buttons = new QHBoxLayout(bar);
        buttons->setContentsMargins(4, 2, 4, 2);
        const auto button = [&](const char* name, const QString& text, const char* icon, QStyle::StandardPixmap fallback) {
            auto* b = new QToolButton(bar);
            b->setObjectName(QString::fromLatin1(name));
            b->setText(text);
            b->setIcon(ThemeIcon(QString::fromLatin1(icon), fallback));
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setAutoRaise(true);
            buttons->addWidget(b);
            return b;
        };
        auto* first = button("btnFirst", QStringLiteral("&First"), "go-first", QStyle::SP_MediaSkipBackward);
        auto* prior = button("btnPrior", QStringLiteral("&Prior"), "go-previous", QStyle::SP_ArrowLeft);
        auto* next = button("btnNext", QStringLiteral("&Next"), "go-next", QStyle::SP_ArrowRight);
        auto* last = button("btnLast", QStringLiteral("&Last"), "go-last", QStyle::SP_MediaSkipForward);
        auto* zoomIn = button("btnZoomIn", QStringLiteral("Zoom &In"), "zoom-in", QStyle::SP_ArrowUp);
        auto* zoomOut = button("btnZoomOut", QStringLiteral("Zoom &Out"), "zoom-out", QStyle::SP_ArrowDown);
        auto* print = button("btnPrint", QStringLiteral("P&rint"), "document-print", QStyle::SP_DialogSaveButton);
        auto* pdf = button("btnPDF", QStringLiteral("P&DF"), "document-save-as", QStyle::SP_DialogSaveButton);
        buttons->addStretch(1);
        auto* closeButton = button("btnClose", QStringLiteral("&Close"), "window-close", QStyle::SP_DialogCloseButton);
        layout->addWidget(bar);
        Preview = new TfrxPreview(this);
        Preview->setObjectName(QStringLiteral("Preview"));
        Preview->SetPages(&FReport->PreparedPages());
        layout->addWidget(Preview, 1);
        FPrinter = new TNvFormReport(this);
        connect(first, &QToolButton::clicked, Preview, [this] { Preview->First(); });
        connect(prior, &QToolButton::clicked, Preview, [this] { Preview->Prior(); });
        connect(next, &QToolButton::clicked, Preview, [this] { Preview->Next(); });
        connect(last, &QToolButton::clicked, Preview, [this] { Preview->Last(); });
        connect(zoomIn, &QToolButton::clicked, Preview, [this] { Preview->ZoomIn(); });
        connect(zoomOut, &QToolButton::clicked, Preview, [this] { Preview->ZoomOut(); });
        connect(print, &QToolButton::clicked, this, [this] { RunGuarded([this] { FPrinter->Print(FReport->PreparedPages()); }); });
        connect(pdf, &QToolButton::clicked, this, [this] {
            const QString file = PdfAsker() ? PdfAsker()()
                                            : QFileDialog::getSaveFileName(this, QString(), QString(),
                                                                           DocumentPrintText::PDF_FILTER.Text());
            if (!file.isEmpty())
                SaveAsPDF(file);
        });
        connect(closeButton, &QToolButton::clicked, this, [this] { close(); });
        resize(800, 600);
        auto* language = new TLanguageForm(this);
        language->setObjectName(QStringLiteral("LanguageForm1"));
        language->LoadLanguage();
    }
    void SaveAsPDF(const QString& file)
    {
        RunGuarded([&] { FPrinter->Print(FReport->PreparedPages(), file); });
    }
    TfrxPreview* Preview = nullptr;

private:
    std::unique_ptr<TfrxReport> FReport;
    TNvFormReport* FPrinter = nullptr;
};

} // namespace

void SetInventoryPdfFileAsker(std::function<QString()> asker)
{
    PdfAsker() = std::move(asker);
}

void SetInventoryPrintHook(std::function<void(TfrxReport&, bool)> hook)
{
    PrintHook() = std::move(hook);
}

int InventoryLinesPerPage()
{
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    const QString text = reg.ReadString(QStringLiteral("INVOICE"), QStringLiteral("HALF_DETAIL"), QStringLiteral("256"));
    bool number = false;
    const int lines = text.trimmed().toInt(&number);
    return number ? lines : 5;
}

void PrintInventoryDocument(TIBDatabase* database, TIBTransaction* transaction, const TDocumentPrint& print)
{
    QByteArray layout;
    if (print.TemplateID > 0) {
        TIBTransaction own;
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
    report->Variables()->SetValue(print.KeyVariable, print.KeyValue);
    if (print.MaxDetail > 0)
        report->Variables()->SetValue(QStringLiteral("MaxInvDet"), print.MaxDetail);
    report->PrepareReport();
    ShowInventoryReport(std::move(report), print.Caption, print.Preview);
}

void ShowInventoryReport(std::unique_ptr<TfrxReport> report, const QString& caption, bool preview)
{
    if (PrintHook())
        PrintHook()(*report, preview);
    if (preview) {
        auto* window = new TfrmInventoryPreview(std::move(report), caption);
        window->AfterConstruction();
        window->show();
    } else {
        TNvFormReport printer;
        printer.Print(report->PreparedPages());
    }
}
