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

    // Where a written file goes (the desktop's application unless replaced).
    std::function<void(const QString& fileName)> OnOpenFile;

    QCheckBox *chkCustomer = nullptr, *chkVendor = nullptr, *chkLawanKeluaran = nullptr;
    QCheckBox *chkTaxDate = nullptr, *chkInvoiceDate = nullptr;
    QWidget *pnlTaxDate = nullptr, *pnlInvoiceDate = nullptr;
    TDateEdit *edtFromTax = nullptr, *edtToTax = nullptr, *edtFromInvoice = nullptr, *edtToInvoice = nullptr;
    QToolButton *eFakturButton = nullptr, *ExportButton = nullptr;
    QMenu *popEfaktur = nullptr, *PopSave = nullptr;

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
