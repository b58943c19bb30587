#pragma once
// The page "Export e-Spt/e-Faktur" of a VAT return: which counterparts the files take, the
// tax-date and invoice-date windows of the rows, and the two export buttons with their kinds.
// The return's window hosts it as one of its pages; an export checks the view right, asks for
// the file, saves and reloads the return (the windows as the clerk set them), hands the windows
// to the module, writes the file and opens it with the desktop's application.

#include "tax/PPN1106Export.h"

#include <QtWidgets/QWidget>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QMenu;
class QToolButton;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmPPN1106;

// The online tax service's wizard, as the online tax module installs it at start: shown modally
// over the window (owner) on the return's module and the company's database. Until one is
// installed the page shows no "Export Online Pajak" button.
using TOnlinePajakWizard = std::function<void(QWidget* owner, TdmPPN1106& module, TIBDatabase* database)>;
void SetOnlinePajakWizard(TOnlinePajakWizard wizard);
const TOnlinePajakWizard& OnlinePajakWizard();

class TPPN1106ExportPage : public QWidget {
public:
    TPPN1106ExportPage(QWidget* parent, TdmPPN1106& module, TIBDatabase* database);
    ~TPPN1106ExportPage() override;

    // The four dates follow the return's period: the first day of its first month and the last
    // day of its last month.
    void SetFromToExport();
    // The windows as the page shows them, into the module.
    void PushExportFilters();
    // The exports of the ticked kind of each button ("Barang" and "Faktur Pajak" at start).
    void eFakturButtonClick();
    void ExportButtonClick();

    // "Export Online Pajak" with its ticked item "PPN": the tax report right checked, the
    // return saved and reloaded, then the installed wizard shown.
    void OnlinePajakButtonClick();

    // Where a written file goes (the desktop's application unless replaced).
    std::function<void(const QString& fileName)> OnOpenFile;
    // The hosting window: before an export or the wizard (what the clerk has typed goes into the
    // return), after the return was saved and reloaded for one (the window shows it again, also
    // when the export failed after the save), and after the wizard closed.
    std::function<void()> OnBeforeExport;
    std::function<void()> OnReloaded;
    std::function<void()> OnOnlinePajakClosed;

    QCheckBox *chkCustomer = nullptr, *chkVendor = nullptr, *chkLawanKeluaran = nullptr;
    QCheckBox *chkTaxDate = nullptr, *chkInvoiceDate = nullptr;
    QWidget *pnlTaxDate = nullptr, *pnlInvoiceDate = nullptr;
    TDateEdit *edtFromTax = nullptr, *edtToTax = nullptr, *edtFromInvoice = nullptr, *edtToInvoice = nullptr;
    QToolButton *eFakturButton = nullptr, *ExportButton = nullptr, *OnlinePajakButton = nullptr;
    QMenu *popEfaktur = nullptr, *PopSave = nullptr, *popOnlinePajak = nullptr;
    QAction* OnlinePajakPPN = nullptr;

private:
    struct TKind {
        QAction* Item;
        TPPNExportKind Kind;
        QString Title;
    };
    void BuildControls();
    void Export(const std::vector<TKind>& kinds);

    TdmPPN1106& FModule;
    TIBDatabase* FDatabase = nullptr;
    std::vector<TKind> FEFakturKinds, FESPTKinds;
    TLanguageForm* LanguageForm1 = nullptr;
};
