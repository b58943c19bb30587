#pragma once
// "Formulir SPT Tahunan": the entry window of one annual corporate income-tax return (form 1771)
// over its own return module. A row of pages shows the company and auditor data, the tariff
// brackets, the attachments 1771-I to 1771-VI, the main form with its formula rows, the
// fiscal-correction worksheet with the tax due and the fixed assets' allowed depreciation. Each
// line grid has its line commands in a menu of its own with their shortcuts ("Baru", "Selipkan",
// "Hapus", "Geser Atas", "Geser Bawah", and "Hitung dari Rumus", "Ambil PPh23 Penjualan" where
// they belong). Every move to another return, preview and export saves and commits the shown
// return first; a refused save keeps the window on it and says why.

#include "ui/NvActivitiesForm.h"

#include "rtl/Currency.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDataSource;
class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TDBRadioGroup;
class TIBDataSet;
class TIBDatabase;
class TNvDBGrid;
class TdmSPTPP;

class TfrmSPTPP : public TfrmActivity {
    Q_OBJECT
public:
    // createDefaults 1: a return whose lists are all empty gets the default lines when opened;
    // returnID -1 a new return.
    TfrmSPTPP(QWidget* owner, int createDefaults, int returnID, TIBDatabase* database, int userID);
    ~TfrmSPTPP() override;

    TdmSPTPP* Module() const { return FModule.get(); }

    // The written e-SPT file is shown through this (the system's opener of the file by default).
    static std::function<void(const QString& fileName)>& FileOpener();

    // ---- controls (named as the tests find them)
    TDBEdit* edtSPTNo = nullptr;
    TDBDateEdit* edtSPTDate = nullptr;
    TDBRadioGroup* rgTahunSPT = nullptr;
    TDBEdit* edtFiscalYear = nullptr;
    QWidget* pnlPeriod = nullptr;
    TDBDateEdit* edtFromDate = nullptr;
    TDBDateEdit* edtToDate = nullptr;
    QTabWidget* PageControl = nullptr;
    QWidget *tsCompany = nullptr, *tsAuditor = nullptr, *tsTarif = nullptr, *ts1771I = nullptr, *ts1771II = nullptr,
            *ts1771III = nullptr, *ts1771IV = nullptr, *ts1771V = nullptr, *ts1771VI = nullptr, *ts1771 = nullptr,
            *tsKoreksi = nullptr, *tsAktiva = nullptr;
    TNvDBGrid *grdTarif = nullptr, *grd1771I = nullptr, *grd1771IAccnt = nullptr, *grdGLAccnt = nullptr, *grd1771IRumus = nullptr,
              *grd1771II = nullptr, *grd1771IIAccnt = nullptr, *grdGLAccntII = nullptr, *grd1771III = nullptr, *grd1771IVA = nullptr,
              *grd1771IVB = nullptr, *grd1771VA = nullptr, *grd1771VB = nullptr, *grd1771VIA = nullptr, *grd1771VIB = nullptr,
              *grd1771VIC = nullptr, *grdUraian = nullptr, *grdRumus = nullptr, *grdKoreksi = nullptr, *grdAktiva = nullptr;
    QComboBox* cboTipeAkun1771I = nullptr;
    QComboBox* cboTipeAkun1771II = nullptr;
    TDBCheckBox* chkFromValue1771I = nullptr;
    TDBEdit* edtNilai1771I = nullptr;
    TDBCheckBox* chkFromValue1771II = nullptr;
    QWidget* pnlNilai1771II = nullptr;
    QLabel* lblRumusCaption = nullptr;
    QLabel *lblTotalAcc = nullptr, *lblTotalCorr = nullptr, *lblTotalFis = nullptr, *lblPenghKenaPjk = nullptr, *lblPPhTerutang = nullptr,
           *lblTotalPPh = nullptr;
    TDBEdit* edtKompKerugian = nullptr;
    TDBEdit* edtKreditPjkLN = nullptr;
    QToolButton* btnExportSpt = nullptr;
    QAction* mnuPajakDN = nullptr;
    QAction* mnuAsetFiskal = nullptr;
    QMenu* mnuPreview = nullptr;
    QAction* mnuFiskal = nullptr;
    QAction* mnuKoreksi = nullptr;
    QAction* mnuLembKoreksi = nullptr;
    // "&Ambil Dari Saldo Akuntansi" of the worksheet (enabled for an account with the fiscal flag).
    QAction* mnuTakeFromBooks = nullptr;

    // ---- what the buttons run (public for the clerk's tests)
    void SaveAndReload();
    void PreviewChosen(QAction* item);
    void ExportChosen(QAction* item);
    // The preview menu's item of that object name ("mnu1771", "mnu1771I" .. "mnu1771VI",
    // "mnuPAFiskal", "mnuFiskal", "mnuKoreksi", "mnuLembKoreksi"); null when none.
    QAction* PreviewItem(const QString& objectName) const;
    // The preview button's caption for a menu item's caption.
    static QString PreviewButtonCaption(const QString& caption);

protected:
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    bool CommitOpenEditor() override;
    bool HasUnsavedWork() override;
    bool SaveEntry() override;
    void DropChanges() override;
    void DoSaveNew() override;
    void DoSaveClose() override;
    void DoNext() override;
    void DoPrevious() override;
    void DoPreview() override;
    void SetActionButtonsEnabled(bool enabled) override;
    void FormKeyPress(QObject* sender, QChar& keyChar) override;
    void WndProc(const TMessageEvent& message) override;

private:
    struct TGridColumn {
        const char* Field;
        QString Title;
        int Width;
        bool ReadOnly;
    };
    TNvDBGrid* NewGrid(QWidget* parent, const char* name, TDataSource* source, std::initializer_list<TGridColumn> columns);
    TDataSource* NewSource(const char* name);
    void BuildTop();
    void BuildPages();
    void BuildCompanyPages();
    void Build1771IPage();
    void Build1771IIPage();
    void BuildListPages();
    void BuildMainFormPage();
    void BuildKoreksiPage();
    void BuildButtons();
    void BindSources();
    void BindModuleEvents();
    // The line menu of a grid: "Baru", "Selipkan" and, when moves is set, "Geser Atas" and
    // "Geser Bawah"; remove deletes the current line (null: no "Hapus").
    QMenu* AddLineMenu(TNvDBGrid* grid, TIBDataSet* (TdmSPTPP::*dataSet)() const, bool moves,
                       const std::function<void(TIBDataSet&)>& remove);
    QAction* AddCommand(QMenu* menu, TNvDBGrid* grid, const QString& caption, const QKeySequence& keys, const std::function<void()>& run);
    void PostAllGrids();
    // The open editor hands its value over; a refusal (its message shown) ends the action quietly.
    void FinishTyping();
    void ShowTotals();
    void ShowPeriodPanel();
    void OpenReturn(int id);
    // The return after (next) or before the current one; 0 none.
    int NeighbourID(bool next);
    bool AskNewReturn();
    void ToFirstPage();
    void PageChanged(int index);
    void TakeFromBooks(bool all);
    void EnableTakeFromBooks();
    // "Atau Baris ini diisi dengan nilai" clicked on the 1771-I (first) or the 1771-II line.
    void FromValueClicked(TIBDataSet* line, bool first);
    // A date, year or period edit of the top panel left empty takes its default.
    void TopEditLeft(QWidget* edit);
    // The official form of the preview menu's item (0 "1771" .. 6 "1771 - VI", 7 the fiscal
    // depreciation form) for the return, brought up to date and saved first.
    void PreviewTaxForm(int index);
    void BindGridKeys();
    // Whether the current main-form line is computed from formula rows.
    bool LineHasFormula();
    // A click on the amount of a main-form line without formula: empties it, or brings back
    // what it held (0 when nothing).
    void UraianBalanceClick();
    // The account search for the current link of 1771-I (kind 1) or 1771-II (kind 2).
    void SearchLinkAccount(int kind);
    void PlaceKoreksiTotals();
    void RefreshLineDetails();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TIBDatabase* FDatabase;
    int FUserID;
    int FCreateDefaults;
    int FReturnID;
    bool FLoading = true;
    std::unique_ptr<TdmSPTPP> FModule;
    std::vector<std::unique_ptr<TDataSource>> FSources;
    TDataSource *dsSPTPP = nullptr, *dsUraian = nullptr, *dsRumus = nullptr, *dsTarif = nullptr, *ds1771I = nullptr,
                *ds1771Accnt = nullptr, *dsRumus1771I = nullptr, *dsGLaccnt = nullptr, *ds1771II = nullptr, *ds1771IIAccnt = nullptr,
                *dsGLAccntII = nullptr, *ds1771III = nullptr, *ds1771IVA = nullptr, *ds1771IVB = nullptr, *ds1771VA = nullptr,
                *ds1771VB = nullptr, *ds1771VIA = nullptr, *ds1771VIB = nullptr, *ds1771VIC = nullptr, *dsFiscalCorr = nullptr,
                *dsAktivaTetap = nullptr;
    std::vector<std::pair<TNvDBGrid*, TDataSource*>> FGrids;
    std::vector<QWidget*> FBound;
    QWidget* pnlKoreksiTotals = nullptr;
    TDBEdit* edtDikali1771I = nullptr;
    // The line's choices of 1771-I and the field each writes; the value edits of 1771-II.
    std::vector<std::pair<QComboBox*, const char*>> FLineChoices;
    std::vector<std::pair<TDBEdit*, const char*>> FValueEdits1771II;
    QLabel* lblPendapatan = nullptr;
    std::vector<std::pair<QLabel*, QWidget*>> FTaxLines;
    // The preview menu's items of the official forms, in the menu's order.
    std::vector<QAction*> FFormItems;
    // The amounts of main-form lines emptied by a click, by line.
    std::map<int, Currency> FClearedBalances;
};

// The window behind the page "TShowPage_CustomSPT".
void RegisterSPTPPForm();
