#pragma once
// The monthly VAT return (forms 1106 and 1195) as a data module: one return at a time, its header
// row (PPN1106), its companion row (PPN1195Det), the opening balances of its year (PPNOB,
// PPNOBBM), the two lists of documents of the tax period (sales invoices and returns, purchase
// invoices and returns) and the running totals of the form lines. The entry form creates one
// module per open return, wires its events and calls its operations; the module asks nothing
// itself: every question goes out through an event with an answer preset to Yes (an unassigned
// event counts as Yes), and a declined question ends the operation with a silent abort.
//
// Saving runs inside a savepoint of the module's transaction: a declined question or any failure
// undoes everything the save wrote (the return, its lines and the documents' reported flags) and
// leaves the return on screen as it was, so that a later commit never stores half a return.

#include "core/AnchestorDataModule.h"
#include "core/TaxData.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"
#include "tax/PPN1106Unit.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBEvents;
class TIBSQL;
class TIBTransaction;
class TActivityNumber;

// The running totals of one return by form line (money, four decimals).
class TTaxTotal {
public:
    Currency PPnBMPayableBase, PPnBMPayable, PPNPayable, PPNPayableBase;
    Currency DPPPihakLain, DPPTunda, DPPBebas, DPPPemungut, DPPReturLain, DPPReturBebas, PPnBMReturLain;
    Currency PPnBMPihakLain, PPnBMPemungut, PPNReturLain;
    Currency PPNBebas, DPPType10To12, PPNTunda, PPNPemungut, PPNPemungutSSP, PPNMasukan;
    Currency PPNMasukanType5, PPNMasukanType1, PPNMasukanType1InPeriod, PPNMasukanType346, PPNMasukanType346InPeriod,
        PPNMasukanType2, PPNMasukanRetur;
    Currency PPNPihakLainExtra;
    // The luxury-goods tax lines of the 1195 layout by rate. The 1106 layout the module keeps
    // writes none of them, so they stay 0 for the lines that read them.
    Currency DPPBMRetur, BMA3Rate20, BMA3Rate10, BMA3Rate30, BMA3Rate40, BMA3RateXX, DPPBMA3RateXX, BMA3SSP, BMA1Rate30,
        BMA1Rate20, BMA1Rate10, BMA1Rate40, BMA1RateXX, DPPBMA1RateXX, DPPBMA2, BMInRate10, BMInRate30, BMInRate20,
        BMInRate40, BMInRateXX;
    Currency BMA3Rate50, BMA3Rate75, BMA3Rate60, BMA1Rate50, BMA1Rate75, BMA1Rate60, BMInRate50, BMInRate75, BMInRate60;
    // The VAT of the rows of other parties: its own value and PPNPihakLainExtra.
    Currency PPNPihakLain() const { return FPPNPihakLain + PPNPihakLainExtra; }
    Currency PPNPihakLainOwn() const { return FPPNPihakLain; }
    void SetPPNPihakLain(Currency v) { FPPNPihakLain = v; }

    // The year-to-date totals by the column names of their queries (TotExportTax1, ...); 0 for a
    // name never loaded.
    Currency YearToDate(const QString& name) const;
    void SetYearToDate(const QString& name, Currency v) { FYearToDate[name.toUpper()] = v; }
    static const QStringList& YearToDateNames();

    void Reset1106();
    void ClearPayableBases();
    void ResetYearToDate();

private:
    Currency FPPNPihakLain;
    std::map<QString, Currency> FYearToDate;
};

// One document of a list: a sales or purchase invoice or return of the period.
struct TPPNListRow {
    int InvoiceId = 0;
    int ReturId = 0;
    QString strInvoiceId;
    bool IsInvoice = true;
    QString PersonNo, PersonName, NPWP, NIK, InvoiceNo;
    TDateTime InvoiceDate, TglPajak, OldTaxDate;
    QString TaxNo, AddNoPajak, NoFakturPajak, FakturInvoice, OldTaxNo, OldAddNoPajak;
    Currency DPP, PPN, DPPTax2, PPNTax2, Tax2Rate;
    int DefaultTaxType = 0;
    int TaxType = -1, OldTaxType = -1;
    int Tax1Type = -1, Tax2Type = -1;
    int Tax1DataType = 0, Tax2DataType = 0, OldTax1Type = 0, OldTax2Type = 0;
    int Seq = -1, SeqTax2 = -1;
    bool IsData = false, Tax2IsData = false, OldIsData = false, OldTax2IsData = false;
    bool IsSSP = false, OldIsSSP = false;
    TDateTime TglSSP, OldTglSSP;
    bool ReportedTax = false;
    Variant DocumentType;   // null when none
    QString strDocType;
    QString strOrder;
    int PPajak1 = 0, PPajak2 = 0;
    QString TaxDateName;
    // The form-line check columns by name (PIgnore, P131 ... or PB111 ...): 1 checked, 2 not.
    std::map<QString, int> Checks;
};

// A list of documents with its editing state: a row is edited between EditRow and PostRow.
struct TPPNList {
    bool Purchase = false;
    std::vector<TPPNListRow> Rows;
    int Current = -1;         // the row being edited, -1 none
    TPPNListRow Before;       // the row as it was when its edit began
    bool EventsInstalled = false;
    int Find(const QString& strInvoiceId) const;
    int FindReturn(int returId) const;
};

// A row of one of the record tables the module edits (the header, the companion row, the opening
// balances): its values by column name, its state and the column types of its table.
struct TPPNRecord {
    enum class State { Closed, Browse, Edit, Insert };
    State DataState = State::Closed;
    std::map<QString, Variant> Values;
    std::map<QString, Variant> Saved;     // as read or last stored
    Variant Get(const QString& column) const;
    int Int(const QString& column) const;
    Currency Cur(const QString& column) const;
    QString Text(const QString& column) const;
    TDateTime Date(const QString& column) const;
    bool IsNull(const QString& column) const;
    bool Editing() const { return DataState == State::Edit || DataState == State::Insert; }
};

class TdmPPN1106 : public TAnchestorDataModule {
public:
    using TQuestionEvent = std::function<void(QObject* sender, const QString& question, bool& answer)>;
    // The answers of the lock-conflict question of a save.
    enum class TLockAnswer { Yes, No, YesToAll };
    using TLockQuestionEvent = std::function<void(QObject* sender, const QString& question, TLockAnswer& answer)>;
    using TBoolEvent = std::function<void(QObject* sender, bool value)>;
    using TTextEvent = std::function<void(QObject* sender, const QString& text)>;
    using TAskEvent = std::function<void(QObject* sender, const QString& text, bool& answer)>;

    // recordId: the return to open, -1 a new one; correctedId: the return a new return corrects,
    // -1 none. Without a transaction the module works in its own and listens to the database's
    // events of the return.
    TdmPPN1106(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userId, int recordId,
               int correctedId = -1);
    ~TdmPPN1106() override;

    void Connect();

    // ---- documents
    void SaveRecord(bool commit);
    void SaveAndNew(bool commit);
    void SaveAndReload(bool commit);
    void NextRecord(bool commit);
    void PreviousRecord(bool commit);
    void OpenRecord(int id);
    int FindNextID(bool allReturns);
    int FindPreviousID(bool allReturns);
    bool HasReportedDocuments() const;
    int RecordID() const { return FRecordID; }
    // The statement free for one-statement queries of the window, in the module's transaction.
    TIBSQL& sqlMisc() { return *FMisc; }
    int CorrectedID() const { return FCorrectedID; }
    bool IsNew() const { return FIsNew; }

    // ---- the header and its companion row
    TPPNRecord& Header() { return FHeader; }
    TPPNRecord& Detail() { return FDetail; }
    TPPNRecord& OpeningBalance() { return FOB; }
    TPPNRecord& OpeningBalanceBM() { return FOBBM; }
    // Sets a header column as a clerk types it: validation, then the column's change reaction.
    void SetHeaderValue(const QString& column, const Variant& value);
    void SetDetailValue(const QString& column, const Variant& value);
    void SetOpeningBalanceValue(const QString& column, const Variant& value);
    void SetOpeningBalanceBMValue(const QString& column, const Variant& value);
    // Puts the header into edit: the return's row lock, the reload after another user's change
    // and the tax edit right (not for a new return).
    void EditHeader();
    // Calculated columns of the header.
    Currency TotalItem();
    Currency TotalService();
    Currency TotTarifEfektif();
    Currency TotTdkTerutang() const;
    // Calculated columns of the opening balances (Jumlah1 .. Jumlah8, PPN10Tot, PPNEfTot;
    // DPPA3Total, DPPA1Total, DPPDlmNegeri, DPPTotal, PPNOut10Tot .. PPNOut75Tot, PPNOutTotal,
    // PPNInTotal).
    Currency OpeningBalanceCalc(const QString& name) const;
    Currency OpeningBalanceBMCalc(const QString& name) const;

    QString PPNNo() const { return FPPNNo; }
    void SetPPNNo(const QString& value);
    int OldFromPeriod() const { return FOldFromPeriod; }
    int OldToPeriod() const { return FOldToPeriod; }

    // ---- the lists
    TPPNList& SalesList() { return FOut; }
    TPPNList& PurchaseList() { return FIn; }
    void EditRow(TPPNList& list, int index);
    void SetRowTaxType(TPPNList& list, int value);
    void SetRowTax1DataType(TPPNList& list, int value);
    void SetRowTax2DataType(TPPNList& list, int value);
    void SetRowDocumentType(TPPNList& list, const Variant& value);
    void SetRowStrDocType(TPPNList& list, const QString& value);
    void SetRowTaxDate(TPPNList& list, TDateTime value);
    void SetRowTaxNumber(TPPNList& list, const QString& code, const QString& serial);
    void SetRowIsSSP(TPPNList& list, bool value);
    void SetRowTglSSP(TPPNList& list, TDateTime value);
    void PostRow(TPPNList& list);
    void CancelRow(TPPNList& list);
    void SortList(TPPNList& list, const QString& column, bool descending);
    void ResetSalesRowTaxType(int index, bool anyDate);
    void ResetPurchaseRowTaxType(int index, bool anyDate);
    void ResetAllTaxTypes();
    QString FormatTaxInvoiceNumber(const QString& code, const QString& serial) const;
    bool RowInDateFilter(const TPPNListRow& row) const;
    bool RowReportable(const TPPNListRow& row) const;
    // The form line a partner's documents are proposed under: its own tax type when one of its
    // side was chosen for it; otherwise (0, never chosen, whether or not it has a tax number) an
    // ordinary delivery (type 1).
    static int ProposedTaxType(bool purchase, int personTaxType);
    static int DefaultOutputDocumentType(int taxType, const Variant& documentType, const QString& npwp);
    static int DefaultInputDocumentType(int taxType, const Variant& documentType, const QString& npwp);
    static QString ExpectedOutputDocumentTypes(int taxType, const Variant& documentType, const QString& npwp);
    static QString ExpectedInputDocumentTypes(int taxType, const Variant& documentType, const QString& npwp);
    static QString DocumentTypeName(bool purchase, int id);

    // ---- totals
    TTaxTotal& TaxTotal() { return FTaxTotal; }
    // Total + Amount when Add, else Total - Amount: every contribution of a list row to a form
    // line goes in or out through it.
    static Currency AddOrSubtract(bool add, Currency amount, Currency total) { return add ? total + amount : total - amount; }
    TTaxData& TaxData() { return FTaxData; }
    bool IsShowTotal() const { return FIsShowTotal; }
    void SetIsShowTotal(bool value);
    // The year-to-date totals read again from the stored returns of the year (0 while they are off).
    void LoadYearToDateTotals();
    void CopyTotalsToHeader();

    // ---- options kept packed in LAMPIRAN and LAMPIRANBM
    bool HeaderOption(int index) const { return FHeaderOptions[std::size_t(index)]; }
    void SetHeaderOption(int index, bool value);
    bool DetailOption(int index) const { return FDetailOptions[std::size_t(index)]; }
    void SetDetailOption(int index, bool value);
    QString PackedHeaderOptions() const;
    QString PackedDetailOptions() const;
    bool Iskompensasi() const { return FHeader.Int(QStringLiteral("TIPELEBIHBAYAR")) == 1; }
    void SetIskompensasi(bool value) { SetColumnSwitch(QStringLiteral("TIPELEBIHBAYAR"), 1, value); }
    bool IskompensasiKe() const { return FHeader.Int(QStringLiteral("TIPELEBIHBAYAR")) == 3; }
    void SetIskompensasiKe(bool value) { SetColumnSwitch(QStringLiteral("TIPELEBIHBAYAR"), 3, value); }
    bool IsRestitusi() const { return FHeader.Int(QStringLiteral("TIPELEBIHBAYAR")) == 2; }
    void SetIsRestitusi(bool value) { SetColumnSwitch(QStringLiteral("TIPELEBIHBAYAR"), 2, value); }
    bool IsRestitusiTerlampir() const { return OneOfValues(QStringLiteral("TIPERESTITUSI"), 1, 3); }
    void SetIsRestitusiTerlampir(bool value);
    bool IsRestitusiDisusulkan() const { return OneOfValues(QStringLiteral("TIPERESTITUSI"), 2, 4); }
    void SetIsRestitusiDisusulkan(bool value);
    bool IsKegiatan() const { return OneOfValues(QStringLiteral("TIPERESTITUSI"), 3, 4); }
    void SetIsKegiatan(bool value);
    bool IsProcedure() const { return FHeader.Int(QStringLiteral("TIPEKRITERIARESTITUSI")) == 1; }
    void SetIsProcedure(bool value) { SetColumnSwitch(QStringLiteral("TIPEKRITERIARESTITUSI"), 1, value); }
    bool IsPengembalian() const { return FHeader.Int(QStringLiteral("TIPEKRITERIARESTITUSI")) == 2; }
    void SetIsPengembalian(bool value) { SetColumnSwitch(QStringLiteral("TIPEKRITERIARESTITUSI"), 2, value); }
    bool IsProcedure2() const { return FHeader.Int(QStringLiteral("TIPEKRITERIARESTITUSI")) == 3; }
    void SetIsProcedure2(bool value) { SetColumnSwitch(QStringLiteral("TIPEKRITERIARESTITUSI"), 3, value); }
    bool IsPengembalian2() const { return FHeader.Int(QStringLiteral("TIPEKRITERIARESTITUSI")) == 4; }
    void SetIsPengembalian2(bool value) { SetColumnSwitch(QStringLiteral("TIPEKRITERIARESTITUSI"), 4, value); }
    bool IsPengembalian3() const { return FHeader.Int(QStringLiteral("TIPEKRITERIARESTITUSI")) == 5; }
    void SetIsPengembalian3(bool value) { SetColumnSwitch(QStringLiteral("TIPEKRITERIARESTITUSI"), 5, value); }
    bool IsPKP() const { return FHeader.Int(QStringLiteral("TIPEPKP")) == 1; }
    void SetIsPKP(bool value) { SetColumnSwitch(QStringLiteral("TIPEPKP"), 1, value); }
    bool IsKuasaKhusus() const { return FHeader.Int(QStringLiteral("TIPEPKP")) == 2; }
    void SetIsKuasaKhusus(bool value) { SetColumnSwitch(QStringLiteral("TIPEPKP"), 2, value); }
    // The attachment switches kept in LAMPIRAN, by name (the first to the nineteenth).
    bool Is1195A1() const { return HeaderOption(0); }
    void SetIs1195A1(bool value) { SetHeaderOption(0, value); }
    bool Is1195A2() const { return HeaderOption(1); }
    void SetIs1195A2(bool value) { SetHeaderOption(1, value); }
    bool Is1195A3() const { return HeaderOption(2); }
    void SetIs1195A3(bool value) { SetHeaderOption(2, value); }
    bool Is1195B1() const { return HeaderOption(3); }
    void SetIs1195B1(bool value) { SetHeaderOption(3, value); }
    bool Is1195B2() const { return HeaderOption(4); }
    void SetIs1195B2(bool value) { SetHeaderOption(4, value); }
    bool Is1195B3() const { return HeaderOption(5); }
    void SetIs1195B3(bool value) { SetHeaderOption(5, value); }
    bool Is1195B4() const { return HeaderOption(6); }
    void SetIs1195B4(bool value) { SetHeaderOption(6, value); }
    bool IsKodeC411() const { return HeaderOption(7); }
    void SetIsKodeC411(bool value) { SetHeaderOption(7, value); }
    bool IsKodeC42() const { return HeaderOption(8); }
    void SetIsKodeC42(bool value) { SetHeaderOption(8, value); }
    bool IsKodeD111() const { return HeaderOption(9); }
    void SetIsKodeD111(bool value) { SetHeaderOption(9, value); }
    bool IsKodeD131() const { return HeaderOption(10); }
    void SetIsKodeD131(bool value) { SetHeaderOption(10, value); }
    bool IsKodeD132() const { return HeaderOption(11); }
    void SetIsKodeD132(bool value) { SetHeaderOption(11, value); }
    bool IsKodeE1() const { return HeaderOption(12); }
    void SetIsKodeE1(bool value) { SetHeaderOption(12, value); }
    bool IsKodeG1() const { return HeaderOption(13); }
    void SetIsKodeG1(bool value) { SetHeaderOption(13, value); }
    bool IsKodeI12() const { return HeaderOption(14); }
    void SetIsKodeI12(bool value) { SetHeaderOption(14, value); }
    bool IsKodeI2() const { return HeaderOption(15); }
    void SetIsKodeI2(bool value) { SetHeaderOption(15, value); }
    bool IsSSPSebelumnya() const { return HeaderOption(16); }
    void SetIsSSPSebelumnya(bool value) { SetHeaderOption(16, value); }
    bool IsBapeksta() const { return HeaderOption(17); }
    void SetIsBapeksta(bool value) { SetHeaderOption(17, value); }
    bool IsNewFax() const { return HeaderOption(18); }
    void SetIsNewFax(bool value) { SetHeaderOption(18, value); }
    // The luxury-goods tax switches of LAMPIRANBM not named below (the first, fourth to ninth).
    bool IsSKB3_BM() const { return FDetailOptions[0]; }
    void SetIsSKB3_BM(bool value) { SetDetailOption(0, value); }
    bool IsC81BM() const { return FDetailOptions[3]; }
    void SetIsC81BM(bool value) { SetDetailOption(3, value); }
    bool IsC9BM() const { return FDetailOptions[4]; }
    void SetIsC9BM(bool value) { SetDetailOption(4, value); }
    bool IsE1BM() const { return FDetailOptions[5]; }
    void SetIsE1BM(bool value) { SetDetailOption(5, value); }
    bool IsSSPMTSBM() const { return FDetailOptions[6]; }
    void SetIsSSPMTSBM(bool value) { SetDetailOption(6, value); }
    bool IsOtherBM() const { return FDetailOptions[7]; }
    void SetIsOtherBM(bool value) { SetDetailOption(7, value); }
    bool IsMotorCycleBM() const { return FDetailOptions[8]; }
    void SetIsMotorCycleBM(bool value) { SetDetailOption(8, value); }
    // Restitution criteria and overpayment treatment by the names of the form's boxes: the same
    // column values as IsProcedure2, IsPengembalian2 and IsPengembalian3.
    bool IsEksporBKP() const { return FHeader.Int(QStringLiteral("TIPEKRITERIARESTITUSI")) == 3; }
    void SetIsEksporBKP(bool value) { SetColumnSwitch(QStringLiteral("TIPEKRITERIARESTITUSI"), 3, value); }
    bool IsToPemungutPPN() const { return FHeader.Int(QStringLiteral("TIPEKRITERIARESTITUSI")) == 4; }
    void SetIsToPemungutPPN(bool value) { SetColumnSwitch(QStringLiteral("TIPEKRITERIARESTITUSI"), 4, value); }
    bool IsLainLain() const { return FHeader.Int(QStringLiteral("TIPEKRITERIARESTITUSI")) == 5; }
    void SetIsLainLain(bool value) { SetColumnSwitch(QStringLiteral("TIPEKRITERIARESTITUSI"), 5, value); }
    // The overpayment shown by a correction is carried into the next period (LAMPIRANBM's tenth).
    bool IsLebihBayarPembetulan() const { return FDetailOptions[9]; }
    void SetIsLebihBayarPembetulan(bool value);
    // The attachment flags kept in LAMPIRANBM (the second, third and eleventh to seventeenth).
    bool IsSKG2_BM() const { return FDetailOptions[1]; }
    void SetIsSKG2_BM(bool value) { SetDetailOption(1, value); }
    bool IsSSPBM() const { return FDetailOptions[2]; }
    void SetIsSSPBM(bool value) { SetDetailOption(2, value); }
    bool Is1111AB() const { return FDetailOptions[10]; }
    void SetIs1111AB(bool value) { SetDetailOption(10, value); }
    bool Is1111A1() const { return FDetailOptions[11]; }
    void SetIs1111A1(bool value) { SetDetailOption(11, value); }
    bool Is1111A2() const { return FDetailOptions[12]; }
    void SetIs1111A2(bool value) { SetDetailOption(12, value); }
    bool Is1111B1() const { return FDetailOptions[13]; }
    void SetIs1111B1(bool value) { SetDetailOption(13, value); }
    bool Is1111B2() const { return FDetailOptions[14]; }
    void SetIs1111B2(bool value) { SetDetailOption(14, value); }
    bool Is1111B3() const { return FDetailOptions[15]; }
    void SetIs1111B3(bool value) { SetDetailOption(15, value); }
    bool IsPKP4d() const { return FDetailOptions[16]; }
    void SetIsPKP4d(bool value) { SetDetailOption(16, value); }
    int PeriodKompensasi() const;
    int YearKompensasi() const;
    // The compensation target must lie after the return's period while compensating to a chosen
    // period; raises otherwise.
    void CheckKompensasiPeriod(TDateTime date) { CheckCompensationPeriod(date); }
    // Stores the compensation target (the first day of its month, 0 none); checked first when
    // validate is set. Nothing is written when it is the stored value.
    void SetPeriodeKompensasi(TDateTime date, bool validate);

    // ---- date filters of the exported rows
    bool TaxDateFilter = false, InvoiceDateFilter = false;
    TDateTime FromTaxDate, ToTaxDate, FromInvoiceDate, ToInvoiceDate;
    bool InformRefreshToUser = true;
    // The return's layout: always form 1106/1111 (the older 1195 layout is read and kept only).
    bool IsPPN1106() const { return true; }
    bool IsOrder = true;
    QString OrderOut1 = QStringLiteral("strOrder"), OrderIn1 = QStringLiteral("strOrder");
    bool DescOut1 = false, DescIn1 = false;

    // ---- events
    TDMNotifyEvent OnFocusPPNNo, OnFocusToPeriod, OnSetTipePKP, OnSetMasterAmount, OnSetJumlahPembetulan,
        OnSetFromToExport, OnSetPPNType, OnSetTotalAmount, OnChangePPNYear, OnSet1195BMTotal,
        OnSetLebihBayarPembetulan;
    TTextEvent OnSetPPNNo;
    TBoolEvent OnSetDataIsValid, OnSetUseRoleTaxIn1, OnSetPembetulan, OnSetWajibPajak, OnSetEnabledPeriod;
    TQuestionEvent OnGetContinueSave, OnOverPembetulan;
    TLockQuestionEvent OnConfirmLocking;
    TAskEvent OnShowPPNTotal, OnShowPPNBMTotal;
    // Another user changed the open return: the form tells the clerk before it is reloaded.
    TDMNotifyEvent OnTransactionChanged;

    // The database event of this return ("PPN_1106" and the ID).
    QString ReturnEventName() const;
    // What the event listener does on an alert (also called by tests).
    void EventAlert(const QString& eventName);
    bool RefreshMark() const { return FRefreshMark; }

    // Column names of the tables, in their order.
    static const QStringList& HeaderColumns();
    static const QStringList& DetailColumns();
    static const QStringList& OpeningBalanceColumns();
    static const QStringList& OpeningBalanceBMColumns();

private:
    friend struct TPPNListGuard;
    // lifecycle
    void StartTransaction();
    void LoadPreferences();
    void OpenHeader(int id);
    void HeaderAfterOpen();
    void NewHeader();
    void FillNewReturnDefaults();
    void NextFreePeriod(int to, int year, int span);
    void LoadReturnData(int id, bool reload);
    void CheckPeriod();
    void CheckDuplicatePeriod();
    bool HasLaterCorrection();
    bool HasSamePeriodReturn(int from, int to, int year);
    bool PeriodTaken(int from, int to, int excludeId, int year, int* toPeriod = nullptr);
    void RememberPeriod();
    void KeepOldPeriod();
    void PeriodValidate(const QString& column, int value);
    void PeriodChanged(const QString& column);
    void ReopenOpeningBalances();
    void OpenDetail();
    void OpenOpeningBalance(TPPNRecord& record, const QString& table, const QStringList& columns);
    void RefreshIfChanged();
    void RegisterReturnEvent();
    void ValidateAndPost();
    void PostHeader();
    void PostRecord(TPPNRecord& record, const QString& table, const QString& key, const QStringList& columns);
    void PostOpeningBalance(TPPNRecord& record, const QString& table, const QStringList& columns, bool touched);
    void SaveDocumentLists();
    void SaveDocumentList(TPPNList& list, const QString& table1, const QString& table2, bool& askOnConflict,
                          bool& reported);
    void SaveDocumentRow(TPPNList& list, int index, const QString& table, int& seqCounter, bool& askOnConflict,
                         bool secondTax);
    void DoSetMasterAmount();
    void HeaderAmountChanged();
    void SetColumnSwitch(const QString& column, int value, bool on);
    bool OneOfValues(const QString& column, int a, int b) const
    {
        const int v = FHeader.Int(column);
        return v == a || v == b;
    }
    void ReadHeaderOptions();
    void ReadDetailOptions();
    void CheckCompensationPeriod(TDateTime date);
    void SetAmountBeforeIn1();
    Currency ReturnOverpayment(int id);
    void AddPreviousOverpayment(bool compensated, int id);
    void CollectCompensations();
    void ComputePayable(int returnId);
    void RoundingFlags(int& precision, int& toInteger, int& up) const;
    // lists
    void LoadSalesList(int id, bool isCorrection);
    void LoadPurchaseList(int id, bool isCorrection);
    void LoadDocumentRows(TPPNList& list, const QString& sql, const QVariantList& params, bool isCorrection,
                          bool isInvoice);
    bool RowIsShown(bool purchase, bool isInvoice, int invoiceId, int returnId, const TIBSQL& q);
    void ClassifyDataType(TPPNListRow& row, int n, bool purchase, const TIBSQL& q);
    QString SeqColumn(bool fromTable, bool first) const;
    QString OldReportedColumn(bool fromTable, bool first, int value) const;
    void TaxTypeChanged(TPPNList& list, TPPNListRow& row, bool withDataType);
    void DataTypeChanged(TPPNList& list, TPPNListRow& row, bool first);
    void SetTaxSortKeys(TPPNListRow& row);
    void SetTaxDateName(TPPNListRow& row);
    void RememberOldValues(TPPNListRow& row);
    void UpdateTotals1106(const TPPNListRow& row, bool purchase, bool noNPWP);
    void AddBuckets(bool add, int taxType, const TPPNListRow& row, bool a, bool b, bool purchase, bool asType1,
                    bool noTax);
    void WriteBackSalesRow(TPPNListRow& row);
    void WriteBackPurchaseRow(TPPNListRow& row);
    void PropagateSalesTaxData(const TPPNListRow& edited);
    void PropagatePurchaseTaxData(const TPPNListRow& edited);
    void ApplyInputTaxRole(bool use);
    void RebuildTaxNumbers(TPPNList& list);
    void SelectSecondTaxForAll();
    void MoveRowTaxType(TPPNList& list, int index, int taxType);
    bool ListsLoaded() const { return FListsLoaded; }
    TPPNListRow& Editing(TPPNList& list);

    TIBDatabase* FDatabase = nullptr;
    TIBTransaction* FTransaction = nullptr;
    std::unique_ptr<TIBTransaction> FOwnTransaction;
    std::unique_ptr<TIBSQL> FMisc, FSelect;
    std::unique_ptr<TIBEvents> FEvents;
    std::unique_ptr<TActivityNumber> FNumbering;
    TPPNInvoice FPPNInvoice;
    TTaxData FTaxData;
    TTaxTotal FTaxTotal;
    TPPN FPPN;
    int FUserID = 0;
    int FRecordID = -1;
    int FCorrectedID = -1;
    bool FIsNew = false;
    QString FPPNNo, FOriginalNumber;
    TDateTime FPeriodStart, FPeriodEnd;
    int FRememberedYear = 0, FRememberedFrom = 0, FRememberedTo = 0;
    int FOldFromPeriod = 0, FOldToPeriod = 0;
    int FLastNormalID = 0, FLastFromPeriod = 1, FLastToPeriod = 1, FLastYear = 1990;
    Currency FCarriedForward, FCarriedForward2;
    bool FListsLoaded = true;
    bool FPeriodHandlers = true;
    bool FIsShowTotal = false;
    bool FRefreshMark = false;
    bool FOwnCommitPending = false;
    bool FPostedSinceCommit = false;
    bool FLoadingDetail = false;
    TDateTime FRememberedDate;
    QString FCompensationNote;
    TPPNRecord FHeader, FDetail, FOB, FOBBM;
    bool FOBGuard = false, FOBBMGuard = false;
    bool FOBTouched = false, FOBBMTouched = false;
    std::vector<bool> FHeaderOptions = std::vector<bool>(19, false);
    std::vector<bool> FDetailOptions = std::vector<bool>(17, false);
    TPPNList FOut, FIn;
};
