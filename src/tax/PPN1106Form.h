#pragma once
// The window of one monthly VAT return (SPT Masa PPN / PPN BM): the header (date, number, year,
// the tax period, the correction number and whether the period is valid), the company page and
// the two document grids, output tax ("Pajak Keluaran") and input tax ("Pajak Masukan"), where
// the clerk classifies each document by ticking one column and marks the taxes reported. The
// window opens a new return, a stored one or a new correction of a stored one; everything it
// shows and every change goes through its own TdmPPN1106, which asks its questions through the
// window's handlers. Previous, Next, Save & New and Save & Close save first and load nothing
// else when the save fails.

#include "ui/NvActivitiesForm.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <map>
#include <memory>
#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;
class QHBoxLayout;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDateEdit;
struct TTaxFormSettings;
class TIBDatabase;
class TPPN1106ExportPage;
class TPPNCheckDelegate;
class TPPNRowsModel;
class TdmPPN1106;
struct TPPNList;
struct TfrxPreparedPage;

class Tfrm1106 : public TfrmActivity {
    Q_OBJECT
public:
    // returnID: the return to open, -1 a new one; correctionSourceID: the return a new
    // correction is made of, -1 none.
    Tfrm1106(QWidget* owner, TIBDatabase* database, int userID, int returnID, int correctionSourceID);
    ~Tfrm1106() override;

    TdmPPN1106& Module() { return *FModule; }

    // ---- header
    QLabel *lblTanggal = nullptr, *lblNoSPT = nullptr, *lblTahun = nullptr, *lblMasaPajak = nullptr, *lblDari = nullptr,
           *lblSd = nullptr, *lblPembetulan = nullptr, *lblIsValid = nullptr;
    TDateEdit* edtTglPajak = nullptr;
    QLineEdit* edtNOSPT = nullptr;
    QLineEdit* edtTahun = nullptr;
    QComboBox* cboFromPeriod = nullptr;
    QComboBox* cboToPeriod = nullptr;
    QLineEdit* edtPembetulan = nullptr;
    // ---- pages
    QWidget* tsCompany = nullptr;
    QWidget* tsB = nullptr;
    QLineEdit *edtNamaPKP = nullptr, *edtNPWP = nullptr, *edtKota = nullptr, *edtKodeArea = nullptr, *edtPhone = nullptr,
              *edtFax = nullptr, *edtUsaha = nullptr, *edtKLU = nullptr, *edtKodeCabang = nullptr, *editSeparator = nullptr;
    QPlainTextEdit* mmAlamat = nullptr;
    QCheckBox* chkWajibPajak = nullptr;
    QTableView* dbg1106B = nullptr;
    QTableView* DBGrid1View = nullptr;   // the output grid (DBGrid1)
    QLineEdit *edtDPPDigunggung = nullptr, *edtPPNDigunggung = nullptr, *edtPPnBMDigunggung = nullptr;
    // "Induk Bagian I": the deliveries of form 1111, figures computed from the module's totals.
    QWidget* tsMaster = nullptr;
    QLineEdit* edtBag1TdkTerutang = nullptr;
    QLabel *lblExportDPP = nullptr, *lblOtherDPP = nullptr, *lblOtherPPN = nullptr, *lblCollectorDPP = nullptr,
           *lblCollectorPPN = nullptr, *lblNotCollectedDPP = nullptr, *lblNotCollectedPPN = nullptr,
           *lblExemptDPP = nullptr, *lblExemptPPN = nullptr, *lblTotalDPP = nullptr, *lblTotalPPN = nullptr,
           *lblAllDeliveries = nullptr;
    // The figures up to this period (the box turns the year's totals on): the year's opening
    // balances and the stored returns of the year so far; "Salin ke SPT" writes the grids' bases
    // into the return's lines.
    QCheckBox* chkYearToDate = nullptr;
    QPushButton* btnCopyTotals = nullptr;
    QLabel *lblYearTitle = nullptr, *lblExportDPPYear = nullptr, *lblOtherDPPYear = nullptr,
           *lblCollectorDPPYear = nullptr, *lblNotCollectedDPPYear = nullptr, *lblExemptDPPYear = nullptr,
           *lblTotalDPPYear = nullptr, *lblTdkTerutangYear = nullptr, *lblAllDeliveriesYear = nullptr;
    void ShowYearToDate(bool show);
    void CopyTotalsToReturn();
    // ---- "Saldo Awal": the opening balances of the return's year, VAT and luxury-goods tax, with
    // their subtotals.
    QWidget* tsSaldoAwal = nullptr;
    QLabel* lblSaldoAwal = nullptr;
    QLineEdit* OpeningBalanceEdit(bool luxury, const QString& column) const;
    QLabel* OpeningBalanceFigure(bool luxury, const QString& name) const;
    void ShowOpeningBalances();
    // Legends of the classification columns under the grids.
    QLabel *lbl1_3_1 = nullptr, *lbl1_3_2 = nullptr, *lbl1_3_3 = nullptr, *lbl1_3_4 = nullptr, *lbl1_3_5 = nullptr,
           *lbl1_3_6 = nullptr, *lbl1_3_7 = nullptr, *lbl1_3_8 = nullptr, *lbl1_3_9 = nullptr, *lbl1_3_10 = nullptr,
           *lbl_I_2 = nullptr, *lbl_I_3 = nullptr, *lblTaxB = nullptr, *lblTaxB1 = nullptr, *lblTaxB2 = nullptr;
    // Under the input grid: the deemed input tax ("Pedoman") and the compensations.
    QCheckBox* cbPedoman = nullptr;
    QLabel *lblItem = nullptr, *lblService = nullptr, *lblItemX = nullptr, *lblServiceX = nullptr,
           *lblKompensasi = nullptr, *lblLain = nullptr, *lblPM = nullptr;
    QLineEdit *edtItemRate = nullptr, *edtItemAmount = nullptr, *edtItemTotal = nullptr, *edtServiceRate = nullptr,
              *edtServiceAmount = nullptr, *edtServiceTotal = nullptr, *edtKompensasi = nullptr, *edtLain = nullptr,
              *edtblnkompensasi = nullptr, *edtPM = nullptr;
    // "Induk Bagian II": the under- or over-payment and what becomes of an over-payment.
    QWidget* tsInduk2 = nullptr;
    QLineEdit *DBEdit5 = nullptr, *edtPembetulan07 = nullptr, *edtNTPP = nullptr, *edtNTPPPembetulan = nullptr;
    TDateEdit *edtTglKurangBayar = nullptr, *edtTglPembetulan = nullptr;
    QLabel *lblIIA = nullptr, *lblIIB = nullptr, *lblIIC = nullptr, *lblIID = nullptr, *lblIIE = nullptr,
           *lblIIF = nullptr;
    QRadioButton *rb2D = nullptr, *rb2F = nullptr, *rbkompensasi = nullptr, *rbRestitusi = nullptr,
                 *rbKompensasiKe = nullptr, *rbKriteria1 = nullptr, *rbKriteria2 = nullptr, *rbKriteria3 = nullptr,
                 *rbKriteria4 = nullptr, *rbKriteria5 = nullptr;
    QGroupBox* grpLebihBayar = nullptr;
    QComboBox* cbKompensasiKe = nullptr;
    QSpinBox* edtKompensasiKe = nullptr;
    QCheckBox* cbPKP4d = nullptr;
    // "Induk Bagian III": self-construction, the luxury-goods tax and the attachments.
    QWidget* tsInduk3 = nullptr;
    QWidget* PanelBM1106 = nullptr;
    QLineEdit *edtBuild = nullptr, *edtBuildNTPP = nullptr, *edtPPNBuild = nullptr, *DBEdit10 = nullptr,
              *DBEdit11 = nullptr, *DBEdit6 = nullptr, *edtPembetulanBM07 = nullptr, *edtNTTPBM = nullptr,
              *edtlampiran = nullptr, *DBEdit12 = nullptr, *DBEdit13 = nullptr, *edtnama = nullptr,
              *edtJabatan = nullptr;
    TDateEdit *edtBuildDate = nullptr, *NvDBDateEdit1 = nullptr, *edtTglkurangbayarBM = nullptr;
    QLabel *lblBMSendiri = nullptr, *lblBMKurang = nullptr, *lblBMPembetulan = nullptr;
    QCheckBox *cbLapiran1 = nullptr, *cblampiran2 = nullptr, *cbSPPBm = nullptr, *cb1111AB = nullptr,
              *cb1111A1 = nullptr, *cb1111A2 = nullptr, *cb1111B1 = nullptr, *cb1111B2 = nullptr, *cb1111B3 = nullptr,
              *cbSuratKuasa = nullptr;
    QRadioButton *rbPKP1 = nullptr, *rbPKP2 = nullptr;
    QMenu* popGridTaxOut1 = nullptr;
    QMenu* popGridTaxIn1 = nullptr;

    // ---- the page "Export e-Spt/e-Faktur" (TabSheet2): its filter dates follow the return's
    // period; an export or the online tax wizard saves and reloads the return first.
    TPPN1106ExportPage* TabSheet2 = nullptr;
    void SetFromToExport();

    // ---- the grids' column order, widths and shown columns as this user left them (kept when
    // the program keeps window positions)
    QString GridLayoutFile(QTableView* grid) const;
    void LoadGridLayouts();
    void SaveGridLayouts();

    // ---- printing from the grids' menus: the tax invoice of an output row in the copies the
    // workstation asks for ("Cetak Faktur Standard"), the return note of an input return row
    // ("Cetak Nota Retur"), each copy with its caption.
    QAction* FakturStandard1 = nullptr;
    QAction* CetakNotaRetur1 = nullptr;
    void PrintTaxInvoice(int invoiceId);
    void PrintReturnNote(int returId);
    // The copies after the first: for a tax invoice the setting INVOICE\VAT_COPIES less one (none
    // at its default 1); for a return note 1.
    int GetPrintCopies(bool taxInvoice) const;
    void AddVatCopyMemo(int copy, TfrxPreparedPage& page);
    void AddCopyNoteMemo(int copy, TfrxPreparedPage& page);

    TPPNRowsModel& OutputModel() { return *FOutModel; }
    TPPNRowsModel& InputModel() { return *FInModel; }

    // ---- what the clerk does
    void ToggleOutputTaxType(int row, int column);
    void ToggleInputTaxType(int row, int column);
    // A click on a cell of either grid (check, tax flag, SSP); other cells do nothing.
    void GridCellClick(QTableView* grid, int row, int column);
    void GridTitleClick(QTableView* grid, int column);
    // The sort of the "Tgl Pajak - Pajak" item: the return's own order, direction kept.
    void SortByTaxDate(QTableView* grid);
    void PostOutputRow();
    void PostInputRow();
    void ResetTaxType(QTableView* grid);
    // Every row of both grids back to its partner's tax type ("Set Semua ke Default Pajak").
    void ResetAllTaxTypes();
    void ShowDocument(QTableView* grid);
    bool Save();
    void SaveAndNew();
    void SaveAndNext();
    void SaveAndPrevious();
    // The figures of "Induk Bagian I" from the module's running totals and the typed amounts.
    void ShowInduk1111Totals();
    // The over-payment choices follow whether the return pays too much (enable).
    void EnableOverpaymentChoices(bool enable);
    // The columns of the second tax of both grids.
    void ShowLuxuryTaxColumns(bool show);
    // The compensation target as the two pickers give it, checked first when validate is set.
    void StoreKompensasiPeriod(bool validate);
    // Whether the grid's sort runs descending (the title's direction flag) and which column it
    // sorts by (-1 none).
    bool SortDescending(QTableView* grid) const;
    int SortedColumn(QTableView* grid) const;

    // ---- the official forms: the items of the Preview button's menu (popPrint), in menu order.
    QAction *N1111A11 = nullptr, *N1111A21 = nullptr, *N1111B11 = nullptr, *N1111B21 = nullptr,
            *N1111B31 = nullptr, *N1111AB1 = nullptr, *N1111Induk1 = nullptr, *N3 = nullptr,
            *mnuFPSederhana1 = nullptr;
    // A form chosen from the menu: checked, then previewed.
    void mnu1106AClick(QAction* item);
    // Previews the checked form: the tax right, the return saved and reloaded, the rounding
    // settings read, the form prepared for this return and shown.
    void PriviewButtonClick(QObject* sender) override;
    // What the checked form is previewed with (the return as it is now); its report class in
    // className.
    TTaxFormSettings CheckedFormSettings(QString& className);

protected:
    bool HasUnsavedWork() override;
    bool SaveEntry() override { return Save(); }
    bool CommitOpenEditor() override;
    void FormShow(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    // The Preview button with its menu of the official forms, put after Next.
    void BuildPreviewMenu(QHBoxLayout* toolbar);
    // Saves with commit and loads the return again, the page shown kept; raises when the save
    // fails.
    void SaveAndReload();
    QWidget* BuildCompanyPage();
    QWidget* BuildInduk1Page();
    QTableView* BuildGrid(const char* name, TPPNRowsModel* model, TPPNCheckDelegate* delegate);
    QMenu* BuildGridMenu(QTableView* grid, const char* name, bool output);
    // The print item of the grid's menu, placed before `before`, enabled as the current row allows
    // each time the menu opens.
    void AddPrintItems(QMenu* menu, QTableView* grid, bool output, QAction* before);
    // The export page as the last page, bound to the module's period and this window.
    void BuildExportPage();
    QWidget* BuildInduk2Page();
    QWidget* BuildOpeningBalancePage();
    void ApplyOpeningBalance(QLineEdit* edit, bool luxury, const QString& column);
    QWidget* BuildInduk3Page();
    void BuildOutputLegend(QWidget* page, QVBoxLayout* into);
    void BuildInputPanel(QWidget* page, QVBoxLayout* into);
    void ConnectPageControls();
    // A field of the return row or its detail row edited in a plain box of the pages.
    enum class TBoundKind { Amount, Text, Number, Date };
    void Bind(QLineEdit* edit, bool detail, const char* column, TBoundKind kind);
    // An amount field: shown grouped ("#,##0.####"), edited plain ("###0.####") while it has the focus.
    void EditsAmount(QLineEdit* edit);
    void ApplyBound(QLineEdit* edit);
    void ShowBound();
    // The handlers of the module's events and the pages' controls.
    void SetPPNType();
    void SetUseRoleTaxIn1(bool use);
    void SetTipePKP();
    void SetPembetulan(bool isCorrection);
    void ShowCorrectionState();
    void SetJumlahPembetulan();
    void SetLebihBayarPembetulan();
    void TransactionChanged();
    void LoadLampiran1111Flags();
    void rbkompensasiClick();
    void rbRestitusiClick();
    void rbKompensasiKeClick();
    void rb2DClick();
    void cbPedomanClick();
    void ClearRestitutionDetails();
    void ApplyPembetulan07();
    static void SetRadio(QRadioButton* button, bool checked);
    void BindModule();
    void ShowHeader() override;
    void ShowRows();
    void SetWajibPajak(bool liable);
    void SetEnabledPeriod(bool isCorrection);
    void ApplyHeaderText(const QString& column, const QString& text);
    void ApplyPeriod(QComboBox* combo, const QString& column);
    void ApplyYear();
    void ApplyDetailAmount(QLineEdit* edit, const QString& column);
    void SetRowText(TPPNList& list, int row, const QString& field, const QString& text);
    void PostPendingRows();
    void Run(const std::function<void()>& step);
    void CurrentRowChanged(QTableView* grid);
    TPPNList& ListOf(QTableView* grid);
    TPPNRowsModel& ModelOf(QTableView* grid);

    std::unique_ptr<TdmPPN1106> FModule;
    TIBDatabase* FDatabase = nullptr;
    TPPNRowsModel* FOutModel = nullptr;
    TPPNRowsModel* FInModel = nullptr;
    bool FChanged = false;
    bool FRefocusing = false;
    struct TBound {
        QLineEdit* Edit;
        bool Detail;
        QString Column;
        TBoundKind Kind;
    };
    std::vector<TBound> FBound;
    std::vector<QLineEdit*> FAmountEdits;
    std::map<QString, QLineEdit*> FOBEdits, FOBBMEdits;
    std::map<QString, QLabel*> FOBFigures, FOBBMFigures;
    QList<QRadioButton*> FCriteria;
    // The title direction flag (1 descending) and the sorted column of each grid.
    int FTagSortOut = 0, FTagSortIn = 0;
    int FSortedOut = -1, FSortedIn = -1;
    // The form of the preview menu chosen last (a refused choice gives it back its check).
    QAction* FCheckedForm = nullptr;
};

// The page "TShowPage_CustomPPN" opens this window.
void RegisterPPN1106Form();
