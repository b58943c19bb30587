/*
 * Holds one annual income tax return on datasets that share one transaction: the header row, its
 * line and attachment tables, the tax brackets and a worksheet of fiscal corrections per ledger
 * account. OpenData binds the datasets, registers the database events and calls OpenReturn, which
 * reads the header first and then everything that hangs on its ID. An edit of an attachment,
 * bracket or worksheet row puts the header in edit too, because SaveReturn does nothing unless the
 * header is being edited. Saving posts the pending rows, recalculates, brings the worksheet up to
 * date and posts the header last, all inside a savepoint. The attachment of withheld tax can be
 * filled from customer receipts, and two of the lists can be written as tax files.
 */
#include "tax/SPTPPDM.h"

#include "core/ActivityNumber.h"
#include "core/InputTaxExport.h"
#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/ReturnTaxExport.h"
#include "core/UserPrivilage.h"
#include "core/UtilityEvents.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "tax/SPTText.h"


namespace PRS = ProjectResourceString;

namespace {

// A prefix, not a whole event name: the event listened to for one return is this text plus its ID,
// for example SPTPP12 for return 12. RegisterReturnEvents and EventAlert must build the name in
// the same way.
const QString EventReturns = QStringLiteral("SPTPP");
const QString EventAccounts = QStringLiteral("GL_ACCOUNT");

// Column list shared by the attachment tables and the worksheet table. It is added to their insert
// and update statements, so a table given this list must have all ten columns.
QString Reserved()
{
    return QStringLiteral("RESERVED1, RESERVED2, RESERVED3, RESERVED4, RESERVED5, RESERVEDNUM1, RESERVEDNUM2, "
                          "RESERVEDNUM3, RESERVEDNUM4, RESERVEDNUM5");
}

// Trims each name because SetStatements uses it both as a column and, with a colon before it, as a
// parameter; a blank left by the comma-separated lists would end up inside the names.
QStringList Columns(const QString& list)
{
    QStringList out;
    for (const QString& c : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << c.trimmed();
    return out;
}

// The insert, modify (by the old key) and delete statements of a table's columns; fixed holds
// columns whose value the dataset itself decides (TYPEOFVIB of the two parts of 1771-VI).
void SetStatements(TIBDataSet& ds, const QString& table, const QStringList& columns, const QStringList& key,
                   const QString& refresh, const std::map<QString, QString>& fixed = {})
{
    // The three lists are built from the same columns, so insert and update cannot drift apart. A
    // column found in fixed gets its literal instead of a parameter: with TYPEOFVIB fixed to 1 the
    // insert holds 1 and the update holds "TYPEOFVIB = 1", whatever the row itself contains.
    QStringList values, sets, where;
    for (const QString& c : columns) {
        const auto f = fixed.find(c);
        values << (f != fixed.end() ? f->second : QStringLiteral(":") + c);
        sets << c + QStringLiteral(" = ") + (f != fixed.end() ? f->second : QStringLiteral(":") + c);
    }
    // The row is looked up by the key it had when it was read, so an update still finds it when a
    // key column was changed in the meantime.
    for (const QString& k : key)
        where << k + QStringLiteral(" = :OLD_") + k;
    ds.SetInsertSQL(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, columns.join(QStringLiteral(", ")),
                                                                          values.join(QStringLiteral(", "))));
    ds.SetModifySQL(QStringLiteral("update %1 set %2 where %3")
                        .arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" and "))));
    ds.SetDeleteSQL(QStringLiteral("delete from %1 where %2").arg(table, where.join(QStringLiteral(" and "))));
    // With an empty refresh text the dataset gets no refresh statement from here. The worksheet
    // relies on this, as it sets its own each time it opens.
    if (!refresh.isEmpty())
        ds.SetRefreshSQL(refresh);
}

bool Editing(const TDataSet& ds)
{
    return ds.State() == TDataSetState::dsEdit || ds.State() == TDataSetState::dsInsert;
}

// A null amount counts as zero, so sums and products can be written without a check at each field.
// Callers that must tell null from zero have to look at the field itself.
Currency Cur(const TDataSet& ds, const char* field)
{
    TField* f = ds.FieldByName(QString::fromLatin1(field));
    return f->IsNull() ? Currency() : f->AsCurrency();
}

// Writes to the current row, so the dataset must be in edit or insert. The BeforePost handlers
// that call it meet this, and fields that already have a value are left alone.
void ZeroIfNull(TDataSet& ds, std::initializer_list<const char*> fields)
{
    for (const char* name : fields) {
        TField* f = ds.FieldByName(QString::fromLatin1(name));
        if (f->IsNull())
            f->SetAsCurrency(Currency());
    }
}

// Products and quotients are worked out as long double and become an amount once, here at the end,
// so a multiplication followed by a division is not rounded in between.
Currency Round4(long double v)
{
    return Currency::FromExtended(v);
}

} // namespace

// ---- the balance index

TIndexSeq_Uraian1771Clm* TIndexSeq_Uraian1771::Find(int seq)
{
    // The pointer leads into FItems itself, so a change through it changes the index. Do not keep
    // it across Add or Remove. When a Seq occurs twice the first entry is returned.
    for (TIndexSeq_Uraian1771Clm& c : FItems)
        if (c.Seq == seq)
            return &c;
    return nullptr;
}

TIndexSeq_Uraian1771Clm& TIndexSeq_Uraian1771::Add(int seq, Currency balance)
{
    // Does not look for an entry with the same Seq. A second one would stay hidden behind the
    // first, as Find and Remove both stop at the first match, so callers should call Find before
    // adding.
    FItems.push_back({seq, balance});
    return FItems.back();
}

void TIndexSeq_Uraian1771::Remove(int seq)
{
    for (auto it = FItems.begin(); it != FItems.end(); ++it)
        if (it->Seq == seq) {
            // The erase makes the iterator unusable for the loop, which is why the method returns
            // at once. A Seq that is not in the index leaves it unchanged.
            FItems.erase(it);
            return;
        }
}

// ---- creation

TdmSPTPP::TdmSPTPP(QObject* owner, int userID, int initialID, TIBTransaction* transaction, TIBDatabase* database)
    : TAnchestorDataModule(owner), FDatabase(database), FTransaction(transaction), FUserID(userID),
      FInitialID(initialID)
{
    FNumbering = std::make_unique<TActivityNumber_SPTPP>();
    FPost = std::make_unique<TPost_SPTPPWPB>();
    // Without a transaction from the caller the module owns one. It reads what others have
    // committed, which RefreshIfChangedByOthers needs in order to see their saves, and nowait
    // makes a row held by another user fail at once instead of blocking the window.
    if (!FTransaction) {
        FOwnTransaction = std::make_unique<TIBTransaction>();
        FOwnTransaction->SetParams(
            {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        FOwnTransaction->SetDefaultDatabase(FDatabase);
        FTransaction = FOwnTransaction.get();
    }
    FMisc = std::make_unique<TIBSQL>();
    // A cursor of its own for result sets that are walked while other statements run.
    // Fill1771IIIFromReceipts posts rows while this one is open, so handlers that fire during a
    // post must not run anything on it.
    FLoop = std::make_unique<TIBSQL>();
    FLoop1771 = std::make_unique<TIBSQL>();
    SetupDataSets();
}

TdmSPTPP::~TdmSPTPP()
{
    // An exception leaving a destructor would end the program, so failures of the closing steps
    // are swallowed. Events are unregistered first, before the datasets an alert would work on are
    // closed. Only an own transaction is rolled back, which drops unsaved work; one given by the
    // caller stays as it is for the caller to end.
    try {
        if (FEvents && FEvents->Registered())
            FEvents->UnRegisterEvents();
        for (TIBDataSet* ds : AllDataSets())
            ds->Close();
        if (FOwnTransaction && FOwnTransaction->InTransaction())
            FOwnTransaction->Rollback();
    } catch (...) {
    }
}

std::vector<TIBDataSet*> TdmSPTPP::LineDataSets() const
{
    // The order is part of the contract: SetupDataSets numbers these from 1 to 11, and
    // GetLineTable maps the same numbers to tables. Moving an entry here without moving its case
    // there would send statements to the wrong table.
    return {FUraian.get(), F1771I.get(), F1771II.get(), F1771III.get(), F1771IVA.get(), F1771IVB.get(),
            F1771VA.get(), F1771VB.get(), F1771VIA.get(), F1771VIB.get(), F1771VIC.get()};
}

std::vector<TIBDataSet*> TdmSPTPP::AllDataSets() const
{
    // The datasets that are bound to the database, cancelled before another return is opened, and
    // snapshotted by a save. A dataset left out of this list would get no database or transaction,
    // and its rows would not come back after a failed save.
    return {FHeader.get(),  FUraian.get(),  FUrRum.get(),  FTarif.get(),  F1771I.get(),   F1771II.get(),
            F1771IAcc.get(), F1771IIAcc.get(), F1771IRum.get(), F1771III.get(), F1771IVA.get(), F1771IVB.get(),
            F1771VA.get(),  F1771VB.get(),  F1771VIA.get(), F1771VIB.get(), F1771VIC.get(), FKoreksi.get(),
            FAssets.get()};
}

int TdmSPTPP::TagOf(const TDataSet* ds) const
{
    // Gives 0 for a dataset that is not a line table, such as the header; GetLineTable answers 0
    // with an empty table name.
    const auto it = FTags.find(ds);
    return it == FTags.end() ? 0 : it->second;
}

TdmSPTPP::TLineTable TdmSPTPP::GetLineTable(int tag)
{
    // The second part is a ready condition starting with "and", to be put behind an existing where
    // clause. Tags 2 and 3 share one table, as do 10 and 11, and without the condition a statement
    // for one part would also hit the rows of the other. Rows with a null TypeOfVIB belong to tag
    // 10.
    switch (tag) {
    case 1: return {QStringLiteral("sptppwpb_uraian"), {}};
    case 2: return {QStringLiteral("sptppwpb_1771I"), QStringLiteral("and TipeLampiran = 0")};
    case 3: return {QStringLiteral("sptppwpb_1771I"), QStringLiteral("and TipeLampiran = 1")};
    case 4: return {QStringLiteral("sptppwpb_1771III"), {}};
    case 5: return {QStringLiteral("sptppwpb_1771IVA"), {}};
    case 6: return {QStringLiteral("sptppwpb_1771IVB"), {}};
    case 7: return {QStringLiteral("sptppwpb_1771VA"), {}};
    case 8: return {QStringLiteral("sptppwpb_1771VB"), {}};
    case 9: return {QStringLiteral("sptppwpb_1771VIA"), {}};
    case 10: return {QStringLiteral("sptppwpb_1771VIB"), QStringLiteral("and coalesce(TypeOfVIB,0) =0")};
    case 11: return {QStringLiteral("sptppwpb_1771VIB"), QStringLiteral("and TypeOfVIB =1")};
    default: return {};
    }
}

void TdmSPTPP::SetupDataSets()
{
    auto make = [](const char* name) {
        auto ds = std::make_unique<TIBDataSet>();
        ds->SetName(QString::fromLatin1(name));
        return ds;
    };
    FHeader = make("tblSPTPPWPB");
    FUraian = make("tblSPTPPWPB_URAIAN");
    FUrRum = make("tblSPTPPWPB_UR_RUM");
    FTarif = make("tblSPTPPWPB_TARIF");
    F1771I = make("tbl1771I");
    F1771II = make("tbl1771II");
    F1771IAcc = make("tbl1771IGLACCNT");
    F1771IIAcc = make("tbl1771IIGLACCNT");
    F1771IRum = make("tbl1771I_RUMUS");
    F1771III = make("tbl1771III");
    F1771IVA = make("tbl1771IVA");
    F1771IVB = make("tbl1771IVB");
    F1771VA = make("tbl1771VA");
    F1771VB = make("tbl1771VB");
    F1771VIA = make("tbl1771VIA");
    F1771VIB = make("tbl1771VIB");
    F1771VIC = make("tbl1771VIC");
    FKoreksi = make("TblKoreksiFis");
    FAssets = make("tblAktivaTetap");
    FCompany = std::make_unique<TIBQuery>();
    FPick1771I = std::make_unique<TIBQuery>();
    FPick1771II = std::make_unique<TIBQuery>();
    // Tags follow the position in LineDataSets, so FUraian gets 1, F1771I gets 2 and F1771VIC gets
    // 11. This has to come after the datasets are created, as the map is keyed by their addresses.
    int tag = 1;
    for (TIBDataSet* ds : LineDataSets())
        FTags[ds] = tag++;
    SetupHeader();
    SetupLines();
    SetupAttachments();
    SetupFiscalCorrections();
}

void TdmSPTPP::SetupHeader()
{
    TIBDataSet& h = *FHeader;
    h.SetSelectSQL(QStringLiteral("Select *  from SPTPPWPB where SPTPPWPBID=:SPTPPWPBID"));
    SetStatements(h, QStringLiteral("SPTPPWPB"),
                  Columns(QStringLiteral(
                      "SPTPPWPBID, SPTPPNO, SPTDATE, FISCALYEAR, TAHUNPAJAK, FROMDATE, TODATE, BULANDARI, TAHUNDARI, "
                      "BULANSAMPAI, TAHUNSAMPAI, DIAUDIT, OPINIAKUNTAN, NAMAAKUNTAN, NPWPAKUNTAN, NAMAKANTORAKUNTAN, "
                      "NPWPKANTORAKUNTAN, NAMAKONSULTAN, NPWPKONSULTAN, NAMAKANTORKONSULTAN, NPWPKANTORKONSULTAN, "
                      "UNDANGUNDANG, UUTENTANG, UUPASAL, UUAYAT, COMPANYNAME, ADRESSLINE1, ADRESSLINE2, ADRESSLINE3, "
                      "KODEPOS, PHONENO, FAXNO, COUNTRY, JENISUSAHA, KLU, KOMPKERUGIAN, KREDITPJKLN")),
                  {QStringLiteral("SPTPPWPBID")},
                  QStringLiteral("Select * from SPTPPWPB where SPTPPWPBID=:SPTPPWPBID"));
    // Opening a header starts from a clean state: an existing return until an insert says
    // otherwise, and no foreign change since it was read. OpenReturn appends after opening, so the
    // insert can still set the flag for a new return.
    h.BeforeOpen = [this](TDataSet*) {
        FIsNewReturn = false;
        FChangedByOthers = false;
    };
    h.AfterOpen = [this](TDataSet*) { HeaderAfterOpen(); };
    h.BeforeInsert = [this](TDataSet*) {
        // Having no privilege object counts as having no right, so the insert is refused. The flag
        // for a new return is set after the check and stays set until SaveReturn has stored the
        // number.
        const TUserPrivilage* rights = GetUserPrivilage();
        if (!rights || !rights->TAXC)
            throw Exception(PRS::MSG_CANNOT_INSERT);
        FIsNewReturn = true;
    };
    h.OnNewRecord = [this](TDataSet*) { HeaderNewRecord(); };
    h.BeforeEdit = [this](TDataSet*) { HeaderBeforeEdit(); };
    h.BeforePost = [this](TDataSet*) { HeaderBeforePost(); };
    h.OnPostError = [this](TDataSet* ds, EDatabaseError& e, TDataAction& action) {
        // Set again at each failed post, so the numbering object calls back into this module when
        // the number field needs the focus. The callback tests OnFocusSPTNo when it runs, so a
        // window may attach or detach its handler at any time.
        FNumbering->OnFocusNumber = [this](void*) {
            if (OnFocusSPTNo)
                OnFocusSPTNo(this);
        };
        FNumbering->HandlePostError(FMisc.get(), FNumberBeforeEdit, ds, action, e, FIsNewReturn, false, false, false,
                                    QString());
    };
    // The header cannot be deleted through this dataset; Abort stops the operation without an
    // error message.
    h.BeforeDelete = [](TDataSet*) { Abort(); };

    FCompany->SetSQLText(QStringLiteral("Select CompanyName, PhoneNo, FaxNo, Country, JenisUsaha, KLU, Memo, "
                                        "AddressLine1,AddressLine2,AddressLine3, ZipCode from Company"));
}

void TdmSPTPP::SetupAttachments()
{
    struct TAttachment {
        TIBDataSet* Ds;
        const char* Table;
        const char* Columns;
    };
    // One entry per attachment table whose statements follow the common pattern. The two parts of
    // 1771-VI kept in SPTPPWPB_1771VIB are set up separately below, since they need a filter and a
    // fixed column.
    const TAttachment list[] = {
        {F1771III.get(), "SPTPPWPB_1771III",
         "SPTPPWPBID, SEQ, NUMBER, NAMANPWP, JENISPENG, NILAIJENISPENG, NILAIPAJAKPENG, NOMORBUKTI, TGLBUKTI, INVPMTID, "
         "SEQUENCENO"},
        {F1771IVA.get(), "SPTPPWPB_1771IVA",
         "SPTPPWPBID, SEQ, NUMBER, JENISPENG, DASARPAJAK, TARIF, PPHTERUTANG, SEQUENCENO"},
        {F1771IVB.get(), "SPTPPWPB_1771IVB", "SPTPPWPBID, SEQ, NUMBER, JENISPENG, PENGBRUTO, SEQUENCENO"},
        {F1771VA.get(), "SPTPPWPB_1771VA",
         "SPTPPWPBID, SEQ, NUMBER, NAMALAMAT, NPWP, MODALSETOR, MODALSETORPERCENTAGE, DEVIDEN, SEQUENCENO"},
        {F1771VB.get(), "SPTPPWPB_1771VB", "SPTPPWPBID, SEQ, NUMBER, NAMALAMAT, NPWP, JABATAN, SEQUENCENO"},
        {F1771VIA.get(), "SPTPPWPB_1771VIA",
         "SPTPPWPBID, SEQ, NUMBER, NAMALAMAT, NPWP, PENYMODAL, PENYMODALPERCENTAGE, SEQUENCENO"},
    };
    // SEQ identifies a row within its return, while SEQUENCENO gives its place on the form. That
    // keeps reordering apart from the key that the update and delete statements use.
    const QStringList key{QStringLiteral("SPTPPWPBID"), QStringLiteral("SEQ")};
    for (const TAttachment& a : list) {
        const QString table = QString::fromLatin1(a.Table);
        a.Ds->SetSelectSQL(
            QStringLiteral("Select * from %1 where SPTPPWPBID=:SPTPPWPBID order by sequenceNo").arg(table));
        SetStatements(*a.Ds, table, Columns(QString::fromLatin1(a.Columns) + QStringLiteral(", ") + Reserved()), key,
                      QStringLiteral("Select * from %1 where SPTPPWPBID=:SPTPPWPBID and SEQ=:SEQ").arg(table));
    }
    const QStringList vib = Columns(QStringLiteral("SPTPPWPBID, SEQ, NUMBER, NAMALAMAT, NPWP, PINJAMAN, TAHUN, BUNGA, "
                                                   "TYPEOFVIB, SEQUENCENO, ") +
                                    Reserved());
    // Two datasets split one table by TYPEOFVIB. The coalesce puts rows without a type in this
    // part; the other part asks for exactly 1, so no row shows up in both.
    F1771VIB->SetSelectSQL(QStringLiteral("Select * from SPTPPWPB_1771VIB where SPTPPWPBID=:SPTPPWPBID and "
                                          "coalesce(TYPEOFVIB, 0) = 0 order by sequenceNo"));
    SetStatements(*F1771VIB, QStringLiteral("SPTPPWPB_1771VIB"), vib, key,
                  QStringLiteral("Select * from SPTPPWPB_1771VIB where SPTPPWPBID=:SPTPPWPBID and SEQ=:SEQ"),
                  {{QStringLiteral("TYPEOFVIB"), QStringLiteral("0")}});
    F1771VIC->SetSelectSQL(QStringLiteral("Select * from SPTPPWPB_1771VIB where SPTPPWPBID=:SPTPPWPBID and "
                                          "TYPEOFVIB = 1 order by sequenceNo"));
    SetStatements(*F1771VIC, QStringLiteral("SPTPPWPB_1771VIB"), vib, key,
                  QStringLiteral("Select * from SPTPPWPB_1771VIB where SPTPPWPBID=:SPTPPWPBID and SEQ=:SEQ"),
                  {{QStringLiteral("TYPEOFVIB"), QStringLiteral("1")}});

    for (TIBDataSet* ds : {F1771III.get(), F1771IVA.get(), F1771IVB.get(), F1771VA.get(), F1771VB.get(),
                           F1771VIA.get(), F1771VIB.get(), F1771VIC.get()}) {
        // The handler captures the dataset it is attached to, so one set of methods serves the
        // eight attachments. NumberUnorderedLines has to run before the select, as the rows are
        // read in the order of SEQUENCENO.
        ds->BeforeOpen = [this, ds](TDataSet*) { NumberUnorderedLines(*ds); };
        ds->BeforeInsert = [this, ds](TDataSet*) { LineBeforeInsert(*ds); };
        ds->OnNewRecord = [this, ds](TDataSet*) { LineNewRecord(*ds); };
        // Editing a line puts the header in edit. SaveReturn leaves at once when the header is not
        // being edited, so without this a changed line would not be taken along by a save. It also
        // applies the header's right and lock checks to line edits.
        ds->BeforeEdit = [this](TDataSet*) { EditHeader(); };
        ds->AfterPost = [this, ds](TDataSet*) { LineAfterPost(*ds); };
    }
    F1771III->BeforePost = [this](TDataSet* ds) { ZeroIfNull(*ds, {"NILAIJENISPENG", "NILAIPAJAKPENG"}); };
    // The rate is a percentage: a base of 2,000,000 at a rate of 10 gives a tax of 200,000. Null
    // counts as zero, so a half-filled row gives a tax of 0.
    const auto finalTax = [](TDataSet& ds) {
        ds.FieldByName(QStringLiteral("PPHTERUTANG"))
            ->SetAsCurrency(Round4(Cur(ds, "DASARPAJAK").ToExtended() * Cur(ds, "TARIF").ToExtended() / 100));
    };
    F1771IVA->BeforePost = [finalTax](TDataSet* ds) {
        // The nulls are filled first, then the tax is worked out once more, so the stored tax
        // agrees with the stored base and rate even when neither field's change handler ran.
        ZeroIfNull(*ds, {"DASARPAJAK", "TARIF"});
        finalTax(*ds);
    };
    // The tax of a row follows its base and rate as they are typed (an empty one counts as 0).
    F1771IVA->AfterOpen = [finalTax](TDataSet* ds) {
        TField* base = ds->FieldByName(QStringLiteral("DASARPAJAK"));
        // The handler on the base field shows that both fields are already connected, so opening
        // the dataset again does not attach them twice. Attach or remove the two handlers
        // together.
        if (base->OnChange)
            return;
        const auto follow = [ds, finalTax](TField*) {
            // A value can also change while the row is not being typed, and writing the tax would
            // then meet a dataset that is not in edit.
            if (Editing(*ds))
                finalTax(*ds);
        };
        base->OnChange = follow;
        ds->FieldByName(QStringLiteral("TARIF"))->OnChange = follow;
    };
    F1771IVB->BeforePost = [](TDataSet* ds) { ZeroIfNull(*ds, {"PENGBRUTO"}); };
    F1771VA->BeforePost = [](TDataSet* ds) { ZeroIfNull(*ds, {"MODALSETOR", "MODALSETORPERCENTAGE", "DEVIDEN"}); };
    F1771VIA->BeforePost = [](TDataSet* ds) { ZeroIfNull(*ds, {"PENYMODAL", "PENYMODALPERCENTAGE"}); };
    F1771VIB->BeforePost = [](TDataSet* ds) {
        ZeroIfNull(*ds, {"PINJAMAN", "BUNGA"});
        // Keeps the row in memory equal to the literal that the insert and update statements store
        // for this part, since the typed row itself may still have a null here.
        ds->FieldByName(QStringLiteral("TYPEOFVIB"))->SetAsInteger(0);
    };
    F1771VIC->BeforePost = [](TDataSet* ds) {
        ZeroIfNull(*ds, {"PINJAMAN", "BUNGA"});
        ds->FieldByName(QStringLiteral("TYPEOFVIB"))->SetAsInteger(1);
    };

    FAssets->SetSelectSQL(QStringLiteral("select * from fixasset order by assetcode"));
    // Although the select reads whole asset rows, a post writes back just the correction
    // percentage. Changes to other asset columns made through this dataset would not be stored.
    FAssets->SetModifySQL(
        QStringLiteral("update fixasset set CORRECTIONPERCENTAGE = :CORRECTIONPERCENTAGE where ASSETID = :OLD_ASSETID"));
    // An asset without a percentage is counted whole. The value is stored at once: written in the
    // return's transaction it would hold those asset rows until the return is saved, and every
    // other return opened meanwhile (or the asset's own window) would fail on them. Another clerk
    // storing the same value just now holds the rows only for that instant; when he still holds
    // them, his commit gives them the value.
    FAssets->BeforeOpen = [this](TDataSet*) {
        WriteAtOnce(QStringLiteral("update fixasset set correctionpercentage=100 where correctionpercentage is null"), {},
                    RowHeldWaitMs);
    };
    // Assets can be neither added nor deleted from a return; they are shown here for their
    // percentage.
    FAssets->BeforeInsert = [](TDataSet*) { Abort(); };
    FAssets->BeforeDelete = [](TDataSet*) { Abort(); };
}

bool TdmSPTPP::WriteAtOnce(const QString& sql, const QVariantList& values, int waitMs)
{
    // A separate transaction lets the statement be committed without committing anything of the
    // open return. It is declared before the statement object, so the statement is destroyed
    // first.
    TIBTransaction own;
    own.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    own.SetDefaultDatabase(FDatabase);
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&own);
    try {
        own.StartTransaction();
        // Comes back false when another user still holds the rows after waitMs; the transaction is
        // then rolled back and the caller learns it from the result. Other errors arrive as
        // exceptions.
        const bool stored = RetryWhileRowHeld(
            [&] {
                ExecSQLValues(q, sql, values);
                q.Close();
            },
            waitMs);
        q.Close();
        if (stored)
            own.Commit();
        else
            own.Rollback();
        return stored;
    } catch (...) {
        // StartTransaction itself may have thrown, so there is not necessarily anything to roll
        // back. The error then goes on to the caller.
        if (own.InTransaction())
            own.Rollback();
        throw;
    }
}

void TdmSPTPP::BindToDatabase()
{
    // A caller-supplied transaction and an own one are treated alike from here on, since
    // everything is bound to FTransaction. This must precede any open or statement, so OpenData
    // calls it first.
    for (TIBDataSet* ds : AllDataSets()) {
        ds->SetDatabase(FDatabase);
        ds->SetTransaction(FTransaction);
    }
    for (TIBQuery* q : {FCompany.get(), FPick1771I.get(), FPick1771II.get()}) {
        q->SetDatabase(FDatabase);
        q->SetTransaction(FTransaction);
    }
    for (TIBSQL* q : {FMisc.get(), FLoop.get(), FLoop1771.get()}) {
        q->SetDatabase(FDatabase);
        q->SetTransaction(FTransaction);
    }
}

void TdmSPTPP::OpenData()
{
    BindToDatabase();
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    // The listener is created once, and calling OpenData again reuses it. It has to exist before
    // OpenReturn, because the header's AfterOpen adds the event of the opened return to it and
    // does nothing without a listener.
    if (!FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(FDatabase);
        FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { EventAlert(name); };
        FEvents->SetEvents({EventAccounts});
    }
    if (!FEvents->Registered())
        FEvents->RegisterEvents();
    OpenReturn(FInitialID);
}

int TdmSPTPP::ReturnID() const
{
    // While a new return is being inserted the dataset may still count as empty, yet its ID is
    // already known, so the insert state is let through. In the other empty cases and for a closed
    // header the result is -1, and callers test for an ID above 0.
    if (!FHeader->Active() || FHeader->IsEmpty() && FHeader->State() != TDataSetState::dsInsert)
        return -1;
    TField* f = FHeader->FieldByName(QStringLiteral("SPTPPWPBID"));
    return f->IsNull() ? -1 : f->AsInteger();
}

void TdmSPTPP::ReopenFor(TIBDataSet& ds, const QString& param, const Variant& value)
{
    // The parameter is set while the dataset is closed, so the open that follows reads the rows of
    // the new value.
    ds.Close();
    ds.ParamByName(param).SetAsVariant(value);
    ds.Open();
}

void TdmSPTPP::OpenReturn(int id)
{
    // These flags belong to the return being left. Clearing FFullRecalcDone makes the first save
    // of the newly opened return recalculate its lines in full.
    FRecalculating = false;
    FFullRecalcDone = false;
    FCascadeRunning = false;
    // An ID of 0 asks for the return with the highest ID. When the table is empty the module goes
    // on with -1, a new return, and marks that default lines are wanted. For other IDs
    // CreateDefaults keeps the value it had, so a caller can set it beforehand.
    if (id == 0) {
        ExecSQLValues(*FMisc, QStringLiteral("Select SptPPWPBID from SPTPPWPB order by SPTPPWPBID desc"));
        if (!FMisc->Eof()) {
            id = FMisc->Fields(0).AsInteger();
            CreateDefaults = false;
        } else {
            CreateDefaults = true;
            id = -1;
        }
        FMisc->Close();
    }
    // Unsaved typing is dropped here, not posted. Callers that want to keep it must save before
    // opening another return.
    for (TIBDataSet* ds : AllDataSets())
        if (Editing(*ds))
            ds->Cancel();
    FKoreksi->Close();
    // The company has to be read again before the header: appending a new return runs
    // HeaderNewRecord, which copies name, address and the other company data from this query.
    FCompany->Close();
    FCompany->Open();
    ReopenFor(*FHeader, QStringLiteral("SPTPPWPBID"), id);
    // The header was opened with -1 and shows no row. Append then checks the right to create and
    // gives the return its real ID, while the line datasets below are still opened with -1 and
    // therefore start empty.
    if (id == -1)
        FHeader->Append();
    FAssets->Close();
    FAssets->Open();
    ReopenAll(id);
    RefreshAccountPickList1771I();
    RefreshAccountPickList1771II();
    if (CreateDefaults && ProgressBar)
        ProgressBar->SetRange(131);
    if (CreateDefaults && (FUraian->IsEmpty() || F1771I->IsEmpty() || F1771II->IsEmpty()))
        CreateDefaultLines();
}

void TdmSPTPP::ReopenAll(int id)
{
    // These depend directly on the return's ID. The detail datasets after them depend on the
    // current row of a dataset in this list, so they have to be opened second.
    for (TIBDataSet* ds : {FUraian.get(), FTarif.get(), F1771I.get(), F1771II.get(), F1771III.get(), F1771IVA.get(),
                           F1771IVB.get(), F1771VA.get(), F1771VB.get(), F1771VIA.get(), F1771VIB.get(),
                           F1771VIC.get()})
        ReopenFor(*ds, QStringLiteral("SPTPPWPBID"), id);
    Sync1771IDetails();
    if (F1771II->Active())
        ReopenFor(*F1771IIAcc, QStringLiteral("DETAILID"),
                  F1771II->IsEmpty() ? Variant(-1) : F1771II->FieldByName(QStringLiteral("DETAILID"))->Value());
    // When there is no parent row the detail is opened with -1, so it is open but empty and other
    // code can use it without a check for a closed dataset.
    ReopenFor(*FUrRum, QStringLiteral("RUMUSID"),
              FUraian->IsEmpty() ? Variant(-1) : FUraian->FieldByName(QStringLiteral("RUMUSID"))->Value());
}

// ---- the header

void TdmSPTPP::HeaderNewRecord()
{
    TIBDataSet& h = *FHeader;
    FRecalculating = true;
    // The ID is fetched now, not at the post, because lines and events refer to it while the
    // return is still being typed.
    h.FieldByName(QStringLiteral("SPTPPWPBID"))
        ->SetAsInteger(ReadOneInteger(*FMisc, QStringLiteral("select SPTID ID from GETSPTPPWPBID")));
    h.FieldByName(QStringLiteral("SPTPPNO"))->SetAsString(FNumbering->GetNextNumber(FMisc.get()));
    TIBQuery& c = *FCompany;
    // Without a company row the target becomes null, so nothing from an earlier value is left
    // behind. The names differ between the tables (ADRESSLINE1 takes ADDRESSLINE1), hence the
    // pairs.
    auto copy = [&](const char* to, const char* from) {
        h.FieldByName(QString::fromLatin1(to))
            ->SetValue(c.IsEmpty() ? VarNull() : c.FieldByName(QString::fromLatin1(from))->Value());
    };
    copy("COMPANYNAME", "COMPANYNAME");
    copy("PHONENO", "PHONENO");
    copy("FAXNO", "FAXNO");
    copy("COUNTRY", "COUNTRY");
    copy("JENISUSAHA", "JENISUSAHA");
    copy("KLU", "KLU");
    copy("ADRESSLINE1", "ADDRESSLINE1");
    copy("ADRESSLINE2", "ADDRESSLINE2");
    copy("ADRESSLINE3", "ADDRESSLINE3");
    copy("KODEPOS", "ZIPCODE");
    int year = 0, month = 0, day = 0;
    DecodeDate(Date(), year, month, day);
    // The order lets the field handlers fill in the rest. The fiscal year is still null, so
    // TAHUNPAJAK changes no dates. The first date sets BULANDARI and TAHUNDARI. The second date
    // completes the period, and OnDateChange stores the fiscal year; its handler then finds 1
    // January to 31 December already set and stops.
    h.FieldByName(QStringLiteral("TAHUNPAJAK"))->SetAsInteger(1);
    h.FieldByName(QStringLiteral("FROMDATE"))->SetAsDateTime(EncodeDate(year, 1, 1));
    h.FieldByName(QStringLiteral("TODATE"))->SetAsDateTime(EncodeDate(year, 12, 31));
    h.FieldByName(QStringLiteral("DIAUDIT"))->SetAsInteger(0);
    h.FieldByName(QStringLiteral("OPINIAKUNTAN"))->SetAsInteger(4);
    h.FieldByName(QStringLiteral("SPTDATE"))->SetAsDateTime(Date());
    FNumberBeforeEdit = h.FieldByName(QStringLiteral("SPTPPNO"))->AsString();
    h.FieldByName(QStringLiteral("KOMPKERUGIAN"))->SetAsCurrency(Currency());
    h.FieldByName(QStringLiteral("KREDITPJKLN"))->SetAsCurrency(Currency());
}

void TdmSPTPP::HeaderBeforeEdit()
{
    // A new return stays new after PostInsertedHeader has stored its row and put it back in edit.
    // Testing the edit right there would stop a user who may create returns but not edit them.
    if (!FIsNewReturn) {
        const TUserPrivilage* rights = GetUserPrivilage();
        if (!rights || !rights->TAXE)
            throw Exception(PRS::MSG_CANNOT_EDIT);
    }
    // Comes before the refresh, so an exception from the lock ends the edit with the screen
    // unchanged. The refresh follows before the edit begins, so typing starts from what other
    // users last committed.
    FPost->LockForEdit(*FMisc, ReturnID(), false);
    FNumberBeforeEdit = FHeader->FieldByName(QStringLiteral("SPTPPNO"))->AsString();
    RefreshIfChangedByOthers();
}

void TdmSPTPP::HeaderBeforePost()
{
    TIBDataSet& h = *FHeader;
    ZeroIfNull(h, {"KOMPKERUGIAN", "KREDITPJKLN"});
    const QString number = h.FieldByName(QStringLiteral("SPTPPNO"))->AsString();
    if (number.trimmed().isEmpty() && OnFocusSPTNo) {
        OnFocusSPTNo(this);
        throw Exception(Format(PRS::MSG_ERROR_UPDATEDATA_1, {QString(SPTText::SPT_NUMBER)}));
    }
    // The length is tested for new returns: a number of 30 characters passes and one of 31 is
    // refused.
    if (FIsNewReturn && number.size() > 30) {
        if (OnFocusSPTNo)
            OnFocusSPTNo(this);
        throw Exception(PRS::MSG_ERROR_INVOICENO);
    }
    TField* year = h.FieldByName(QStringLiteral("FISCALYEAR"));
    int y = 0, m = 0, d = 0;
    DecodeDate(Date(), y, m, d);
    // A missing or zero year becomes the current one. Storing it runs OnFiscalYearChange, which
    // also sets the period, so the tests on missing dates further down must stay after this step.
    if (year->IsNull() || year->AsInteger() == 0)
        year->SetAsInteger(y);
    const int fy = year->AsInteger();
    TField* date = h.FieldByName(QStringLiteral("SPTDATE"));
    // A date value of 0 counts as not filled in, like null. The replacement is the first day of
    // the fiscal year, not today.
    if (date->IsNull() || date->AsDateTime().Value() == 0)
        date->SetAsDateTime(EncodeDate(fy, 1, 1));
    // For a return that is not over a full calendar year, missing ends of the period are filled
    // from the fiscal year. Dates that were entered are kept.
    if (h.FieldByName(QStringLiteral("TAHUNPAJAK"))->AsInteger() == 0) {
        if (h.FieldByName(QStringLiteral("FROMDATE"))->IsNull())
            h.FieldByName(QStringLiteral("FROMDATE"))->SetAsDateTime(EncodeDate(fy, 1, 1));
        if (h.FieldByName(QStringLiteral("TODATE"))->IsNull())
            h.FieldByName(QStringLiteral("TODATE"))->SetAsDateTime(EncodeDate(fy, 12, 31));
    }
}

void TdmSPTPP::HeaderAfterOpen()
{
    TIBDataSet& h = *FHeader;
    // The field handlers go on the fields once they exist (the first open creates them).
    TField* from = h.FieldByName(QStringLiteral("FROMDATE"));
    // The handler on FROMDATE stands for the whole group: once it is there, a later open skips the
    // block.
    if (!from->OnChange) {
        from->OnChange = [this](TField*) { OnDateChange(true); };
        h.FieldByName(QStringLiteral("TODATE"))->OnChange = [this](TField*) { OnDateChange(false); };
        h.FieldByName(QStringLiteral("TAHUNPAJAK"))->OnChange = [this](TField*) { OnTahunPajakChange(); };
        h.FieldByName(QStringLiteral("FISCALYEAR"))->OnChange = [this](TField*) { OnFiscalYearChange(); };
        // A single quote is refused while the number is being entered, before it can reach the
        // row.
        h.FieldByName(QStringLiteral("SPTPPNO"))->OnValidate = [](TField* f) {
            if (f->AsString().contains(QLatin1Char('\'')))
                throw Exception(Format(PRS::SValidateField, {QString(SPTText::NUMBER), QStringLiteral("'")}));
        };
        // Changes of the loss or the foreign tax credit need no new reading of the worksheet. The
        // loss is taken off FTotals.TotalFisBalance before the brackets are applied, the credit is
        // added to the tax afterwards. With a fiscal total of 500 and a loss of 100, the brackets
        // are applied to 400. RefreshTotals uses the same formulas, so change both together.
        auto derived = [this](TField*) {
            FTotals.PenghasilanKenaPjk = FTotals.TotalFisBalance - Cur(*FHeader, "KOMPKERUGIAN");
            FTotals.PPhTerutang = TaxByBrackets(true, FTotals.PenghasilanKenaPjk);
            FTotals.TotalPPhTerutang = FTotals.PPhTerutang + Cur(*FHeader, "KREDITPJKLN");
        };
        h.FieldByName(QStringLiteral("KOMPKERUGIAN"))->OnChange = derived;
        h.FieldByName(QStringLiteral("KREDITPJKLN"))->OnChange = derived;
    }
    if (!h.IsEmpty())
        RegisterReturnEvents();
    // What was just read is current, so a pending sign of another user's change no longer applies.
    FChangedByOthers = false;
    if (!h.IsEmpty())
        SetRelationID(QString::number(h.FieldByName(QStringLiteral("SPTPPWPBID"))->AsInteger()));
}

void TdmSPTPP::RegisterReturnEvents()
{
    if (!FEvents)
        return;
    // Replaces the event of the previously shown return, so its alerts no longer mark this one as
    // changed. An ID that is not above 0 leaves no return event, while the account event is kept
    // in both cases.
    const int id = FHeader->IsEmpty() ? -1 : FHeader->FieldByName(QStringLiteral("SPTPPWPBID"))->AsInteger();
    ReplaceRecordEvents(FEvents, {EventReturns}, id > 0 ? QStringList{EventReturns + QString::number(id)} : QStringList{},
                        {EventAccounts});
}

QStringList TdmSPTPP::EventNames() const
{
    return FEvents ? FEvents->Events() : QStringList{};
}

void TdmSPTPP::EventAlert(const QString& eventName)
{
    // A change in the chart of accounts can add accounts the worksheet does not have yet, so it is
    // read again and completed. With no return open there is nothing to complete.
    if (eventName.compare(EventAccounts, Qt::CaseInsensitive) == 0) {
        if (FHeader->Active() && ReturnID() > 0) {
            ReopenFiscalCorrections();
            AddMissingCorrectionAccounts();
        }
        return;
    }
    const int id = ReturnID();
    if (id > 0 && eventName.compare(EventReturns + QString::number(id), Qt::CaseInsensitive) == 0) {
        // The user's own commit raises this event as well. SaveAndCommit sets the flag, the next
        // alert for this return uses it up, and the alert after that counts as another user's
        // change.
        if (FOwnCommitPending)
            FOwnCommitPending = false;
        else
            FChangedByOthers = true;
    }
}

void TdmSPTPP::RefreshIfChangedByOthers()
{
    // Runs from the header's BeforeEdit, where the state is still browse. In edit or insert a
    // reopen would throw away what is being typed, so nothing happens then.
    if (FHeader->State() != TDataSetState::dsBrowse || !FChangedByOthers)
        return;
    // A window that has its own handler shows the message itself; otherwise the common message
    // appears. With InformRefreshToUser off, the return is reopened without a word.
    if (InformRefreshToUser) {
        if (OnTransactionChanged)
            OnTransactionChanged(this);
        else
            ShowTransactionChangedMsg(this);
    }
    // The other user's save is what this edit starts from (the transaction reads what others
    // committed).
    OpenReturn(ReturnID());
    FChangedByOthers = false;
}

// ---- period and fiscal year

int TdmSPTPP::FiscalYearOfPeriod(TDateTime from, TDateTime to)
{
    int fy = 0, fm = 0, fd = 0, ty = 0, tm = 0, td = 0;
    DecodeDate(from, fy, fm, fd);
    DecodeDate(to, ty, tm, td);
    if (fy == ty)
        return fy;
    // Counts the months of the period in its starting year and gives the fiscal year to the year
    // with more months, the starting year winning a tie. July 2023 to June 2024: 13 - 7 = 6
    // against 6, so 2023. October 2023 to September 2024: 13 - 10 = 3 against 9, so 2024. Days are
    // not looked at.
    const int inFromYear = 13 - fm;
    return tm <= inFromYear ? fy : ty;
}

void TdmSPTPP::OnDateChange(bool from)
{
    if (FSettingPeriod)
        return;
    TIBDataSet& h = *FHeader;
    TField* date = h.FieldByName(from ? QStringLiteral("FROMDATE") : QStringLiteral("TODATE"));
    // Month and year are stored beside the date, so they are refreshed together with it. An
    // emptied date leaves the earlier month and year in place.
    if (!date->IsNull()) {
        int y = 0, m = 0, d = 0;
        DecodeDate(date->AsDateTime(), y, m, d);
        h.FieldByName(from ? QStringLiteral("BULANDARI") : QStringLiteral("BULANSAMPAI"))->SetAsInteger(m);
        h.FieldByName(from ? QStringLiteral("TAHUNDARI") : QStringLiteral("TAHUNSAMPAI"))->SetAsInteger(y);
    }
    TField* f = h.FieldByName(QStringLiteral("FROMDATE"));
    TField* t = h.FieldByName(QStringLiteral("TODATE"));
    if (!f->IsNull() && !t->IsNull()) {
        const int y = FiscalYearOfPeriod(f->AsDateTime(), t->AsDateTime());
        TField* year = h.FieldByName(QStringLiteral("FISCALYEAR"));
        // The year is stored only when it differs, so its own change handler does not run again
        // for a year that is already there.
        if (year->IsNull() || year->AsInteger() != y)
            year->SetAsInteger(y);
    }
    // The worksheet's movements belong to the old period now. When the window reports it as the
    // visible page it is read again at once; otherwise it is closed, and the next
    // OpenFiscalCorrections reads it with the new dates.
    bool active = false;
    if (OnGetActiveKoreksi)
        OnGetActiveKoreksi(this, active);
    if (active)
        ReopenFiscalCorrections();
    else
        FKoreksi->Close();
}

void TdmSPTPP::OnTahunPajakChange()
{
    TIBDataSet& h = *FHeader;
    const int year = h.FieldByName(QStringLiteral("FISCALYEAR"))->IsNull() ? 0
                                                                            : h.FieldByName(QStringLiteral("FISCALYEAR"))->AsInteger();
    // Switching to a full tax year sets the dates to that calendar year, so 2024 gives 1 January
    // to 31 December 2024. Without a fiscal year, as while a new return is being filled, the dates
    // are left alone.
    if (h.FieldByName(QStringLiteral("TAHUNPAJAK"))->AsInteger() == 1 && year != 0) {
        h.FieldByName(QStringLiteral("FROMDATE"))->SetAsDateTime(EncodeDate(year, 1, 1));
        h.FieldByName(QStringLiteral("TODATE"))->SetAsDateTime(EncodeDate(year, 12, 31));
    }
}

void TdmSPTPP::OnFiscalYearChange()
{
    TIBDataSet& h = *FHeader;
    TField* year = h.FieldByName(QStringLiteral("FISCALYEAR"));
    if (year->IsNull() || year->AsInteger() == 0)
        return;
    const int y = year->AsInteger();
    TField* from = h.FieldByName(QStringLiteral("FROMDATE"));
    TField* to = h.FieldByName(QStringLiteral("TODATE"));
    const TDateTime first = EncodeDate(y, 1, 1), last = EncodeDate(y, 12, 31);
    // Ends the round trip between year and dates: setting the dates runs OnDateChange, which may
    // store the year, which comes back here. When the period is already the whole year nothing is
    // written again.
    if (!from->IsNull() && !to->IsNull() && from->AsDateTime().Value() == first.Value() &&
        to->AsDateTime().Value() == last.Value())
        return;
    from->SetAsDateTime(first);
    to->SetAsDateTime(last);
}

// ---- keeping parents in edit

void TdmSPTPP::PostInsertedHeader()
{
    // Stores the row of a new return before rows that refer to it are added, then returns to edit
    // so that SaveReturn still sees a return being edited. FIsNewReturn is not touched, so the
    // number is still stored by the real save.
    if (FHeader->State() == TDataSetState::dsInsert) {
        FHeader->Post();
        FHeader->Edit();
    }
}

void TdmSPTPP::EditHeader()
{
    // A header already in edit or insert is left as it is. From browse, Edit runs
    // HeaderBeforeEdit, so a missing right or a failed lock raises an exception that also stops
    // the line change that called this.
    if (FHeader->State() == TDataSetState::dsBrowse)
        FHeader->Edit();
}

// ---- saving

void TdmSPTPP::PostPending(TIBDataSet& ds)
{
    // A dataset that is closed or just being browsed is passed over, so callers need not check the
    // state.
    if (Editing(ds))
        ds.Post();
}

void TdmSPTPP::PostUraianEdits() { PostPending(*FUraian); }
void TdmSPTPP::Post1771IIEdits()
{
    // Account rows go before the line they belong to: if their post brings the line into edit, the
    // next call still stores it. The same order is kept for 1771-I.
    PostPending(*F1771IIAcc);
    PostPending(*F1771II);
}
void TdmSPTPP::Post1771IEdits()
{
    PostPending(*F1771IRum);
    PostPending(*F1771IAcc);
    PostPending(*F1771I);
}
void TdmSPTPP::Post1771IIIEdits() { PostPending(*F1771III); }
void TdmSPTPP::Post1771IVEdits()
{
    PostPending(*F1771IVA);
    PostPending(*F1771IVB);
}
void TdmSPTPP::Post1771VEdits()
{
    PostPending(*F1771VA);
    PostPending(*F1771VB);
}
void TdmSPTPP::Post1771VIEdits()
{
    PostPending(*F1771VIA);
    PostPending(*F1771VIB);
    PostPending(*F1771VIC);
}

void TdmSPTPP::PostAllPending()
{
    PostUraianEdits();
    PostPending(*FUrRum);
    PostPending(*FTarif);
    Post1771IIEdits();
    Post1771IEdits();
    Post1771IIIEdits();
    Post1771IVEdits();
    Post1771VEdits();
    Post1771VIEdits();
    PostPending(*FAssets);
    if (FKoreksi->Active())
        PostPending(*FKoreksi);
}

bool TdmSPTPP::SaveReturn()
{
    // The result tells whether anything was saved: false means the header was not being edited,
    // and in that case nothing was posted.
    if (!Editing(*FHeader))
        return false;
    // What the datasets show comes back when the save fails: the return stays as it was typed.
    std::vector<std::pair<TIBDataSet*, TDataSetSnapshot>> before;
    // The savepoint takes back the database rows but not what the datasets hold in memory, so both
    // are secured before the first post.
    for (TIBDataSet* ds : AllDataSets())
        if (ds->Active())
            before.emplace_back(ds, ds->TakeSnapshot());
    // These fields change during the save and are not part of any dataset. They are copied here so
    // that the failure path can put them back and a second attempt starts from the same state.
    const bool wasNew = FIsNewReturn, wasFullRecalc = FFullRecalcDone;
    const TIndexSeq_Uraian1771 index = FBalanceIndex;
    const bool koreksiOpen = FKoreksi->Active();
    TNextNumberChange numberChange;
    bool numberStored = false;
    TIBSavepoint save(FDatabase, FTransaction);
    try {
        // Typed rows have to be posted before the recalculation, which reads its figures from the
        // database as well.
        PostAllPending();
        Recalculate();
        // A return that has a worksheet gets it opened, which adds accounts created since the last
        // time and sums the totals anew. A return without worksheet rows is not given any by
        // saving.
        if (HasFiscalCorrections())
            OpenFiscalCorrections();
        PostPending(*FKoreksi);
        // The header goes last. Changes to the other datasets call EditHeader, so posting it
        // earlier would let a later change put it back in edit after its lock and checks were
        // done.
        FHeader->Post();
        if (FIsNewReturn) {
            numberChange = FNumbering->SaveNextNumberAfterPost(
                FMisc.get(), FHeader->FieldByName(QStringLiteral("SPTPPNO"))->AsString(), true);
            // Set after the call has returned, so the failure path undoes the number only when it
            // was really stored.
            numberStored = true;
            FIsNewReturn = false;
        }
        save.Release();
    } catch (...) {
        // The result says whether the transaction is still usable. If it is not, the datasets are
        // not restored below.
        const bool alive = save.Rollback();
        if (numberStored) {
            // A failure to undo the number is swallowed, so that the caller receives the error
            // that made the save fail and not this second one.
            try {
                FNumbering->UndoNextNumber(FMisc.get(), numberChange);
            } catch (...) {
            }
        }
        // The exception may have interrupted a recalculation or a run of posts halfway. A flag
        // left on would silence handlers for the rest of the session.
        FRecalculating = false;
        FCascadeRunning = false;
        FBulkPosting = false;
        FCreatingDefaults = false;
        FIsNewReturn = wasNew;
        FFullRecalcDone = wasFullRecalc;
        FBalanceIndex = index;
        if (alive) {
            // Closes a worksheet that was opened by this save, so the user finds the same datasets
            // open as before. It has no snapshot, as only active datasets were recorded.
            if (!koreksiOpen)
                FKoreksi->Close();
            for (auto& [ds, snapshot] : before)
                if (ds->Active())
                    ds->RestoreSnapshot(snapshot);
        }
        throw;
    }
    // A stored return leaves the worksheet closed, and the next open reads its rows and movements
    // again.
    FKoreksi->Close();
    SetRelationID(QString::number(ReturnID()));
    return true;
}

void TdmSPTPP::SaveAndCommit()
{
    SaveReturn();
    if (FTransaction->InTransaction()) {
        try {
            // The retaining commit keeps the transaction going, so the open datasets stay on
            // screen and the user can continue with the same return.
            FTransaction->CommitRetaining();
            FOwnCommitPending = true;
        } catch (const Exception& e) {
            // Nothing of the return reached the database for good; it stays in the open
            // transaction and on screen, so that another save can store it.
            throw Exception(Format(SPTText::COMMIT_FAILED, {e.Message()}));
        }
    }
    DoPlaySound();
}

void TdmSPTPP::Recalculate()
{
    FRecalculating = true;
    // The destructor clears the flag on every way out, including an exception from one of the
    // steps below.
    struct TClear {
        bool& Flag;
        ~TClear() { Flag = false; }
    } clear{FRecalculating};
    // The lines are recalculated in full on the first run after a return is opened; later saves go
    // straight to the formulas. SaveReturn sets the flag back when it fails, so the next attempt
    // does the full run again.
    if (!FFullRecalcDone) {
        FFullRecalcDone = true;
        ReadMovements();
        // The movements hold for this one run. Dropping them at its end, also after an exception,
        // keeps a later calculation from using amounts that belong to an earlier period or ledger
        // state.
        struct TForget {
            TdmSPTPP& M;
            ~TForget()
            {
                M.FMovementsRead = false;
                M.FMovements.clear();
            }
        } forget{*this};
        RecalcAll1771II();
        RecalcAll1771I();
    }
    RepostAllFormulas();
}

void TdmSPTPP::ReadMovements()
{
    FMovements.clear();
    // One statement reads the movement of each account used by the return's lines. The distinct
    // matters: an account with a movement of 100 placed on two lines would otherwise be joined
    // twice and give 200. An account without ledger rows in the period does not appear in the map.
    ExecSQLValues(*FLoop,
                  QStringLiteral("select a.GLACCOUNT, sum(h.BASEAMOUNT) from (select distinct g.GLACCOUNT from SPTPPWPB_1771IGLACCOUNT g "
        "inner join SPTPPWPB_1771I i on i.DETAILID = g.DETAILID where i.SPTPPWPBID = ?) a inner join GLHIST h on "
        "h.GLACCOUNT = a.GLACCOUNT and h.TRANSDATE between ? and ? group by a.GLACCOUNT"),
                  {ReturnID(), FHeader->FieldByName(QStringLiteral("FROMDATE"))->Value(),
                   FHeader->FieldByName(QStringLiteral("TODATE"))->Value()});
    for (; !FLoop->Eof(); FLoop->Next())
        FMovements[FLoop->Fields(0).AsString()] = FLoop->Fields(1).IsNull() ? Currency() : FLoop->Fields(1).AsCurrency();
    FLoop->Close();
    // Set last, so a read that fails halfway does not leave a partial map marked as complete.
    FMovementsRead = true;
}

// ---- the fiscal-correction worksheet

void TdmSPTPP::SetupFiscalCorrections()
{
    TIBDataSet& k = *FKoreksi;
    // Rows whose account has sub-accounts are hidden, since the amounts belong to the leaves. The
    // outer join keeps a row whose account no longer exists; its type is then null and is treated
    // as 0.
    k.SetSelectSQL(QStringLiteral(
        "Select FC.*, G.ACCOUNTNAME, G.AccountType, G.IsFiscal, (select coalesce(sum(H.BASEAMOUNT), 0) from GLHIST H "
        "where H.GLACCOUNT = FC.GLACCOUNT and H.TRANSDATE between :FROMDATE and :TODATE) BaseAmount from "
        "SPTPPWPB_FISCALCORRECTION FC left outer join GLACCNT G on G.GLACCOUNT=FC.GLACCOUNT Where FC.SPTPPWPBID = "
        ":SPTPPWPBID and not exists (select GLAccount from GLAccnt where ParentAccount=FC.GLAccount)"));
    SetStatements(k, QStringLiteral("SPTPPWPB_FISCALCORRECTION"),
                  Columns(QStringLiteral("SPTPPWPBID, SEQ, GLACCOUNT, FISCALBALANCE, ") + Reserved()),
                  {QStringLiteral("SPTPPWPBID"), QStringLiteral("SEQ")}, QString());
    // The worksheet shows leaf accounts only, so the movement of each is its own rows of the period,
    // read in the select itself. The accounting magnitude and the correction are amounts like
    // every other of the return.
    k.AddField<TCurrencyField>(QStringLiteral("ACCBALANCE"), TFieldKind::fkCalculated);
    k.AddField<TCurrencyField>(QStringLiteral("FISCORRECTION"), TFieldKind::fkCalculated);
    // The calculated fields depend on the joined columns ACCOUNTTYPE and BASEAMOUNT, which the
    // insert and update statements leave out because they are not columns of the worksheet table.
    k.OnCalcFields = [this](TDataSet*) { KoreksiCalcFields(); };
    // The refresh statement reads a single row again and carries the period as literal dates, so
    // it is rebuilt at each open from the header. The month comes first in the literal, which is
    // how Firebird reads dates with slashes. A missing date becomes null; the between then matches
    // nothing and the movement is 0.
    k.BeforeOpen = [this](TDataSet*) {
        const QString from = FHeader->FieldByName(QStringLiteral("FROMDATE"))->IsNull()
                                 ? QStringLiteral("null")
                                 : QStringLiteral("'") +
                                       FHeader->FieldByName(QStringLiteral("FROMDATE"))->AsDateTime().ToQDate().toString(
                                           QStringLiteral("MM/dd/yyyy")) +
                                       QStringLiteral("'");
        const QString to = FHeader->FieldByName(QStringLiteral("TODATE"))->IsNull()
                               ? QStringLiteral("null")
                               : QStringLiteral("'") +
                                     FHeader->FieldByName(QStringLiteral("TODATE"))->AsDateTime().ToQDate().toString(
                                         QStringLiteral("MM/dd/yyyy")) +
                                     QStringLiteral("'");
        FKoreksi->SetRefreshSQL(
            QStringLiteral("Select FC.*, G.ACCOUNTNAME, G.AccountType, G.IsFiscal, (select coalesce(sum(H.BASEAMOUNT), 0) "
                           "from GLHIST H where H.GLACCOUNT = FC.GLACCOUNT and H.TRANSDATE between %1 and %2) BaseAmount "
                           "from SPTPPWPB_FISCALCORRECTION FC left outer join GLACCNT G on G.GLACCOUNT=FC.GLACCOUNT "
                           "Where FC.SPTPPWPBID = :SPTPPWPBID and SEQ=:SEQ ")
                .arg(from, to));
    };
    k.AfterOpen = [this](TDataSet*) {
        // The running sums start from the rows just read, and later edits adjust them row by row.
        // Opening again therefore also clears whatever the adjustments had built up.
        SumFiscalCorrections(FSumAcc, FSumFis, FSumCorr);
        RefreshTotals(true);
    };
    k.BeforeInsert = [this](TDataSet*) {
        // A new return must have its header row stored before a worksheet row refers to it; an
        // existing one only needs to be brought into edit.
        PostInsertedHeader();
        EditHeader();
    };
    k.OnNewRecord = [this](TDataSet* ds) {
        const int id = ReturnID();
        ds->FieldByName(QStringLiteral("SPTPPWPBID"))->SetAsInteger(id);
        ds->FieldByName(QStringLiteral("SEQ"))
            ->SetAsInteger(NextSeq(QStringLiteral("select Max(Seq) seq from SPTPPWPB_FISCALCORRECTION where SPTPPWPBID=?"),
                                   {id}));
    };
    k.BeforeEdit = [this](TDataSet*) {
        EditHeader();
        // Takes the row out of the sums while its old value is still known; AfterPost adds it
        // again with the new one. With a fiscal sum of 1000 and a revenue row changed from 300 to
        // 250, the sum goes to 700 and then to 950. The tax is left alone meanwhile, as it would
        // be worked out without this row.
        KoreksiContribution(-1);
        RefreshTotals(false);
    };
    k.BeforePost = [](TDataSet* ds) { ZeroIfNull(*ds, {"FISCALBALANCE"}); };
    k.AfterPost = [this](TDataSet*) {
        KoreksiContribution(1);
        RefreshTotals(true);
    };
    k.AfterCancel = [this](TDataSet* ds) {
        if (ds->IsEmpty())
            return;
        KoreksiContribution(1);
        RefreshTotals(true);
    };
    k.BeforeCancel = [this](TDataSet* ds) {
        // An inserted row gave nothing yet: nothing to add back after its cancel.
        if (ds->State() == TDataSetState::dsInsert)
            KoreksiContribution(-1);
    };
    // Rows are kept for as long as the return exists; deleting one by hand would have no lasting
    // effect, as AddMissingCorrectionAccounts would add the account again.
    k.BeforeDelete = [](TDataSet*) { Abort(); };

    FTarif->SetSelectSQL(QStringLiteral("Select * from SPTPPWPB_TARIF where SPTPPWPBID=:SPTPPWPBID"));
    SetStatements(*FTarif, QStringLiteral("SPTPPWPB_TARIF"),
                  Columns(QStringLiteral("SPTPPWPBID, SEQ, FROMBALANCE, TOBALANCE, TARIF")),
                  {QStringLiteral("SPTPPWPBID"), QStringLiteral("SEQ")}, QString());
    FTarif->BeforeInsert = [this](TDataSet*) {
        PostInsertedHeader();
        EditHeader();
    };
    FTarif->OnNewRecord = [this](TDataSet* ds) {
        const int id = ReturnID();
        ds->FieldByName(QStringLiteral("SPTPPWPBID"))->SetAsInteger(id);
        ds->FieldByName(QStringLiteral("SEQ"))
            ->SetAsInteger(NextSeq(QStringLiteral("select Max(Seq) from SPTPPWPB_TARIF where SPTPPWPBID=?"), {id}));
    };
    FTarif->BeforeEdit = [this](TDataSet*) { EditHeader(); };
    FTarif->BeforePost = [](TDataSet* ds) { ZeroIfNull(*ds, {"FROMBALANCE", "TOBALANCE", "TARIF"}); };
    // The tax shown was worked out with the old brackets. Closing the worksheet makes its next
    // open compute the totals with the changed ones; deleting a bracket does the same.
    FTarif->AfterPost = [this](TDataSet*) { FKoreksi->Close(); };
    FTarif->AfterDelete = [this](TDataSet*) { FKoreksi->Close(); };
}

void TdmSPTPP::KoreksiCalcFields()
{
    TIBDataSet& k = *FKoreksi;
    const int type = k.FieldByName(QStringLiteral("ACCOUNTTYPE"))->IsNull() ? 0
                                                                             : k.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger();
    // Accounts of types 17 and 21 carry their amounts with a negative sign in the ledger, so the
    // sign is turned to show a magnitude. SumFiscalCorrections, KoreksiContribution and
    // AddMissingCorrectionAccounts use the same test, so a change to the types must be made in all
    // four.
    const bool revenue = type == 17 || type == 21;
    const Currency base = Cur(k, "BASEAMOUNT");
    const Currency acc = revenue ? -base : base;
    const Currency fis = Cur(k, "FISCALBALANCE");
    k.FieldByName(QStringLiteral("ACCBALANCE"))->SetAsCurrency(acc);
    // A positive correction raises the fiscal result in both cases. A type 17 account with
    // movement -1000 and fiscal value 1200 shows 1000 and a correction of 200. A type 18 account
    // with movement 600 and fiscal value 500 gives a correction of 100, as less cost is accepted.
    k.FieldByName(QStringLiteral("FISCORRECTION"))->SetAsCurrency(revenue ? fis - acc : acc - fis);
}

void TdmSPTPP::KoreksiContribution(int sign)
{
    TIBDataSet& k = *FKoreksi;
    const int type = k.FieldByName(QStringLiteral("ACCOUNTTYPE"))->IsNull() ? 0
                                                                             : k.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger();
    const bool revenue = type == 17 || type == 21;
    // The calculated fields follow the row being typed.
    const Currency fis = Cur(k, "FISCALBALANCE");
    const Currency acc = revenue ? -Cur(k, "BASEAMOUNT") : Cur(k, "BASEAMOUNT");
    const Currency corr = revenue ? fis - acc : acc - fis;
    // Adds the current row to the running sums, or takes it out for a negative sign. Costs enter
    // the fiscal sum negatively. The accounting sum is not touched, because the user edits the
    // fiscal value and not the ledger movement. Each removal must be matched by one later
    // addition.
    if (sign > 0) {
        FSumFis += revenue ? fis : -fis;
        FSumCorr += corr;
    } else {
        FSumFis -= revenue ? fis : -fis;
        FSumCorr -= corr;
    }
}

void TdmSPTPP::RefreshTotals(bool derived)
{
    FTotals.TotalAccBalance = FSumAcc;
    FTotals.TotalFisBalance = FSumFis;
    FTotals.TotalFisCorr = FSumCorr;
    // While a row is taken out for editing, the sums are passed on but taxable income and tax keep
    // their last values; the post calls this again with derived set.
    if (derived) {
        FTotals.PenghasilanKenaPjk = FSumFis - Cur(*FHeader, "KOMPKERUGIAN");
        FTotals.PPhTerutang = TaxByBrackets(true, FTotals.PenghasilanKenaPjk);
        FTotals.TotalPPhTerutang = FTotals.PPhTerutang + Cur(*FHeader, "KREDITPJKLN");
    }
}

void TdmSPTPP::SumFiscalCorrections(Currency& accounting, Currency& fiscal, Currency& correction)
{
    TIBDataSet& k = *FKoreksi;
    accounting = fiscal = correction = Currency();
    // Each row is made current just for the callback, so the user's position in the grid is not
    // used as the loop cursor.
    for (int i = 0; i < k.RecordCount(); ++i)
        k.WithRowAsCurrent(i, [&] {
            const int type = k.FieldByName(QStringLiteral("ACCOUNTTYPE"))->IsNull()
                                 ? 0
                                 : k.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger();
            const bool revenue = type == 17 || type == 21;
            const Currency acc = revenue ? -Cur(k, "BASEAMOUNT") : Cur(k, "BASEAMOUNT");
            const Currency fis = Cur(k, "FISCALBALANCE");
            // The result is revenue less cost. With revenue 1000 in the books and 1200 fiscal, and
            // cost 600 and 500, accounting is 400, fiscal 700 and correction 300. For any set of
            // rows accounting plus correction equals fiscal, which is a handy check after a change
            // to the signs.
            accounting += revenue ? acc : -acc;
            fiscal += revenue ? fis : -fis;
            correction += revenue ? fis - acc : acc - fis;
        });
}

bool TdmSPTPP::HasFiscalCorrections()
{
    return SelectExists(*FMisc, QStringLiteral("Select GLACCOUNT from SPTPPWPB_FISCALCORRECTION where SPTPPWPBID=?"),
                        {ReturnID()});
}

void TdmSPTPP::OpenFiscalCorrections()
{
    // An open worksheet is left as it is, so a save does not read it twice. Its period is current,
    // because a date change closes or reopens it.
    if (FKoreksi->Active())
        return;
    ReopenFiscalCorrections();
    AddMissingCorrectionAccounts();
}

void TdmSPTPP::ReopenFiscalCorrections()
{
    TIBDataSet& k = *FKoreksi;
    // Remembers the current row by its key so that the user is returned to it after the reading.
    // For a closed or empty worksheet the value stays unset and no search is made.
    Variant seq;
    if (k.Active() && !k.IsEmpty())
        seq = k.FieldByName(QStringLiteral("SEQ"))->Value();
    // A row still being typed is posted first, as closing the dataset would lose it.
    if (k.Active() && Editing(k))
        k.Post();
    k.Close();
    // The dates come from the header as it stands on screen, so a changed period takes effect here
    // before it has been saved.
    k.ParamByName(QStringLiteral("FROMDATE")).SetAsVariant(FHeader->FieldByName(QStringLiteral("FROMDATE"))->Value());
    k.ParamByName(QStringLiteral("TODATE")).SetAsVariant(FHeader->FieldByName(QStringLiteral("TODATE"))->Value());
    k.ParamByName(QStringLiteral("SPTPPWPBID")).SetAsInteger(ReturnID());
    k.Open();
    if (!k.IsEmpty() && !VarIsNullOrEmpty(seq))
        k.Locate(QStringLiteral("SEQ"), seq);
}

void TdmSPTPP::AddMissingCorrectionAccounts()
{
    const int id = ReturnID();
    struct TMissing {
        QString Account;
        int Type = 0;
        bool Fiscal = false;
    };
    // The accounts are collected first and the cursor is closed before any row is appended, since
    // appending runs handlers and changes the very table the query tests.
    std::vector<TMissing> missing;
    // Takes accounts of types 17 to 21 that have no sub-accounts and no worksheet row in this
    // return yet. Running it again therefore adds nothing new.
    ExecSQLValues(*FLoop,
                  QStringLiteral("Select A.GLACCOUNT, A.ACCOUNTNAME, A.ACCOUNTTYPE, A.ISFISCAL from GLACCNT A where "
                                 "A.AccountType in (17,18,19,20,21) and not exists (Select ParentAccount from GLACCNT "
                                 "where ParentAccount=A.GLACCOUNT)and not exists (Select GLAccount from "
                                 "SPTPPWPB_FISCALCORRECTION where GLAccount=A.GLACCOUNT and SPTPPWPBID=?) order by "
                                 "A.GLACCOUNT"),
                  {id});
    while (!FLoop->Eof()) {
        missing.push_back({FLoop->Fields(0).AsString(), FLoop->Fields(2).AsInteger(),
                           !FLoop->Fields(3).IsNull() && FLoop->Fields(3).AsInteger() == 1});
        FLoop->Next();
    }
    FLoop->Close();
    if (missing.empty())
        return;
    const Variant from = FHeader->FieldByName(QStringLiteral("FROMDATE"))->Value();
    const Variant to = FHeader->FieldByName(QStringLiteral("TODATE"))->Value();
    for (const TMissing& m : missing) {
        // An account flagged as fiscal starts with its ledger movement, so its correction is 0.
        // For the others the fiscal value starts at 0 and the whole movement becomes the
        // correction: a cost of 600 gives a correction of 600 until the user enters a value.
        Currency fiscal;
        if (m.Fiscal) {
            const Currency base = ReadOneCurrency(
                *FMisc, QStringLiteral("Select BaseAmount from Get_FromTo_SaldoAcc(?, ?, ?)"), {m.Account, from, to});
            fiscal = (m.Type == 17 || m.Type == 21) ? -base : base;
        }
        // Append runs the worksheet's own handlers, which bring the header into edit and give the
        // row its SEQ. Adding accounts therefore leaves the return in edit, to be saved.
        FKoreksi->Append();
        FKoreksi->FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(m.Account);
        FKoreksi->FieldByName(QStringLiteral("FISCALBALANCE"))->SetAsCurrency(fiscal);
        FKoreksi->Post();
    }
    // the joined columns and the totals come with the rows read again
    ReopenFiscalCorrections();
}

// ---- 1771-III from the receipts with PPh 23

QString TdmSPTPP::PPh23TypeName(int code)
{
    // The text is stored in the attachment row as it stands here. Codes outside 1 to 5 take the
    // last text, including the 0 that Fill1771IIIRow passes for a receipt line without a type.
    switch (code) {
    case 1: return QStringLiteral("Dividen");
    case 2: return QStringLiteral("Bunga");
    case 3: return QStringLiteral("Royalti");
    case 4: return QStringLiteral("Hadiah dan Penghargaan");
    case 5: return QStringLiteral("Sewa dan Penghasilan lain sehubungan dengan penggunaan harta");
    default: return QStringLiteral("Imbalan/Jasa Lainnya");
    }
}

int TdmSPTPP::MaxSeq1771III(const QString& column)
{
    // A column name cannot be a statement parameter and goes into the text itself, so it is
    // reduced to two fixed names: SEQUENCENO when asked for in any letter case, Seq for everything
    // else.
    const QString c = column.compare(QStringLiteral("SEQUENCENO"), Qt::CaseInsensitive) == 0 ? QStringLiteral("SEQUENCENO")
                                                                                              : QStringLiteral("Seq");
    return ReadOneInteger(*FMisc, QStringLiteral("select Max(%1) seq from SPTPPWPB_1771III where SPTPPWPBID=?").arg(c),
                          {ReturnID()});
}

namespace {
// Shared by the two receipt queries, because Fill1771IIIRow reads the columns by name from either.
// Both queries must define the aliases m, d, p, c and V.
const char* const ReceiptColumns =
    "m.ChequeDate, d.PaymentAmount,d.PPh23Amount, d.PPh23Number, d.PPh23Rate, p.Name, p.Tax1ExemptionNo, "
    "c.EXCHANGERATETYPE, d.PPh23FiscalRate, V.INVAMTBEFORETAX, d.INVPMTID, d.PPH23TYPE";
}

void TdmSPTPP::Fill1771IIIRow(TIBSQL& row, bool newRow, int& counter)
{
    TIBDataSet& t = *F1771III;
    // A counter of -1 switches the running number off. Otherwise it is raised before use, so a
    // counter of 7 gives the new row number 8. An existing row keeps its number when it is read
    // again.
    if (newRow) {
        t.Append();
        if (counter != -1) {
            ++counter;
            t.FieldByName(QStringLiteral("NUMBER"))->SetAsString(QString::number(counter));
        }
    } else {
        t.Edit();
    }
    t.FieldByName(QStringLiteral("TGLBUKTI"))->SetValue(row.FieldByName(QStringLiteral("CHEQUEDATE")).AsVariant());
    const QString name = row.FieldByName(QStringLiteral("NAME")).AsString();
    QString npwp = row.FieldByName(QStringLiteral("TAX1EXEMPTIONNO")).AsString();
    // A customer without a tax number gets fifteen zeros, so that the combined name and number
    // field still has both parts.
    if (npwp.trimmed().isEmpty())
        npwp = QStringLiteral("000000000000000");
    t.FieldByName(QStringLiteral("RESERVED1"))->SetAsString(name.left(80));
    t.FieldByName(QStringLiteral("RESERVED2"))->SetAsString(npwp.left(80));
    // Name and number are joined by a semicolon. ExportTax1771III splits the field at that sign to
    // get them back, so the separator has to be the same in both places.
    t.FieldByName(QStringLiteral("NAMANPWP"))->SetAsString(QString(name + QStringLiteral(";") + npwp).left(240));
    const int type = row.FieldByName(QStringLiteral("PPH23TYPE")).IsNull() ? 0
                                                                           : row.FieldByName(QStringLiteral("PPH23TYPE")).AsInteger();
    t.FieldByName(QStringLiteral("JENISPENG"))->SetAsString(PPh23TypeName(type));
    // A missing fiscal rate counts as 1, as the tax calculator stores it.
    Currency rate = row.FieldByName(QStringLiteral("PPH23FISCALRATE")).IsNull()
                        ? Currency(1)
                        : row.FieldByName(QStringLiteral("PPH23FISCALRATE")).AsCurrency();
    // A rate of zero is treated like a missing one. This also keeps the division for inverse rates
    // from dividing by zero.
    if (rate == Currency())
        rate = Currency(1);
    const Currency pph = row.FieldByName(QStringLiteral("PPH23AMOUNT")).IsNull()
                             ? Currency()
                             : row.FieldByName(QStringLiteral("PPH23AMOUNT")).AsCurrency();
    const Currency base = row.FieldByName(QStringLiteral("INVAMTBEFORETAX")).IsNull()
                              ? Currency()
                              : row.FieldByName(QStringLiteral("INVAMTBEFORETAX")).AsCurrency();
    // The customer's currency says how its rate is quoted. A base of 100 at a direct rate of
    // 15,000 becomes 1,500,000, while at an inverse rate of 0.5 it is divided and becomes 200.
    // Base and withheld tax are converted in the same way.
    const bool inverse = !row.FieldByName(QStringLiteral("EXCHANGERATETYPE")).IsNull() &&
                         row.FieldByName(QStringLiteral("EXCHANGERATETYPE")).AsInteger() != 0;
    const long double r = rate.ToExtended();
    // As the form heads its columns: (4) the object of the withholding, (5) the PPh withheld, whose
    // total the main form takes as the domestic tax credit.
    t.FieldByName(QStringLiteral("NILAIJENISPENG"))
        ->SetAsCurrency(Round4(inverse ? base.ToExtended() / r : base.ToExtended() * r));
    t.FieldByName(QStringLiteral("NILAIPAJAKPENG"))
        ->SetAsCurrency(Round4(inverse ? pph.ToExtended() / r : pph.ToExtended() * r));
    t.FieldByName(QStringLiteral("NOMORBUKTI"))->SetAsString(row.FieldByName(QStringLiteral("PPH23NUMBER")).AsString());
    // Ties the row to its receipt line. The next fill recognises the row by this value and updates
    // it, where otherwise a second row would be added.
    t.FieldByName(QStringLiteral("INVPMTID"))->SetAsInteger(row.FieldByName(QStringLiteral("INVPMTID")).AsInteger());
    t.Post();
}

void TdmSPTPP::Fill1771IIIFromReceipts()
{
    TIBDataSet& t = *F1771III;
    // A row still being typed is stored first, as the walk below moves through the same dataset.
    PostPending(t);
    t.DisableControls();
    // The destructor gives the grid its updates back and returns to the first row on every way
    // out; without it an exception would leave the grid frozen.
    struct TAttach {
        TIBDataSet& T;
        ~TAttach()
        {
            T.EnableControls();
            if (T.Active())
                T.First();
        }
    } attach{t};
    const int id = ReturnID();
    // 1. the rows taken from receipt lines are read again; a row whose line is gone goes
    std::set<int> held;
    // Rows to delete are noted and removed after the walk, because a delete inside the loop would
    // move the cursor and Next could skip a row.
    std::vector<int> gone;
    t.First();
    while (!t.Eof()) {
        TField* pmt = t.FieldByName(QStringLiteral("INVPMTID"));
        // Rows without an INVPMTID did not come from a receipt and are neither refreshed nor
        // deleted. For the others the receipt line is looked up by its ID alone, so a row stays
        // even when its cheque date lies outside the period.
        if (!pmt->IsNull()) {
            const int invPmtID = pmt->AsInteger();
            ExecSQLValues(*FLoop,
                          QStringLiteral("select %1 from ARInvPmt d inner join ARPmt m on m.PaymentId = d.PaymentId "
                                         "left outer join Get_Owing_SI(d.ARInvoiceID) V on V.ARInvoiceID=d.ARInvoiceID "
                                         "inner join PersonData p on m.BillToId = p.Id inner join Currency c on "
                                         "p.CurrencyId = c.CurrencyId where d.INVPMTID = ?")
                              .arg(QString::fromLatin1(ReceiptColumns)),
                          {invPmtID});
            if (FLoop->Eof()) {
                gone.push_back(t.FieldByName(QStringLiteral("SEQ"))->AsInteger());
            } else {
                // Passed just to satisfy the signature: a row that is being edited keeps its
                // number and the counter is not used.
                int unused = -1;
                Fill1771IIIRow(*FLoop, false, unused);
                held.insert(invPmtID);
            }
            FLoop->Close();
        }
        t.Next();
    }
    for (int seq : gone) {
        if (t.Locate(QStringLiteral("SEQ"), Variant(seq))) {
            // The number is read before the delete, since afterwards the dataset stands on another
            // row. The callback can then name the row that has gone.
            const QString number = t.FieldByName(QStringLiteral("NOMORBUKTI"))->AsString();
            t.Delete();
            if (OnVanishedReceiptLine)
                OnVanishedReceiptLine(this, number);
        }
    }
    // 2. the running number of the last row
    const QString last = ReadOneText(*FMisc,
                                     QStringLiteral("select Number from SPTPPWPB_1771III where SPTPPWPBID = ? and SequenceNo = ?"),
                                     {id, MaxSeq1771III(QStringLiteral("SEQUENCENO"))});
    // New rows continue from the number of the last row on the form: "12" makes the next one 13,
    // and with no rows or a blank number they start at 1. A text such as "12a" cannot be
    // continued, so the counter becomes -1 and new rows get no number from it.
    int counter = 0;
    if (!last.trimmed().isEmpty()) {
        bool ok = false;
        counter = last.trimmed().toInt(&ok);
        if (!ok)
            counter = -1;
    }
    // 3. the period
    TDateTime from, to;
    // A full tax year uses the calendar year of FISCALYEAR; otherwise the header's own dates limit
    // the receipts.
    if (FHeader->FieldByName(QStringLiteral("TAHUNPAJAK"))->AsInteger() != 0) {
        const int year = FHeader->FieldByName(QStringLiteral("FISCALYEAR"))->AsInteger();
        from = EncodeDate(year, 1, 1);
        to = EncodeDate(year, 12, 31);
    } else {
        from = FHeader->FieldByName(QStringLiteral("FROMDATE"))->AsDateTime();
        to = FHeader->FieldByName(QStringLiteral("TODATE"))->AsDateTime();
    }
    // 4. every receipt line of the period with PPh 23 that no row holds yet
    ExecSQLValues(*FLoop,
                  QStringLiteral("select %1 from ARPmt m inner join ARInvPmt d on m.PaymentId = d.PaymentId and "
                                 "d.PPH23AMOUNT <> 0 left outer join Get_Owing_SI(d.ARInvoiceID) V on "
                                 "V.ARInvoiceID=d.ARInvoiceID inner join PersonData p on m.BillToId = p.Id inner join "
                                 "Currency c on p.CurrencyId = c.CurrencyId where m.ChequeDate between ? and ? "
                                 "order by m.ChequeDate, d.INVPMTID")
                      .arg(QString::fromLatin1(ReceiptColumns)),
                  {QVariant::fromValue(from), QVariant::fromValue(to)});
    while (!FLoop->Eof()) {
        const int invPmtID = FLoop->FieldByName(QStringLiteral("INVPMTID")).AsInteger();
        // The insert into the set succeeds once per receipt line, so lines already refreshed in
        // step 1 are skipped, and so is a line that the joins return more than once.
        if (held.insert(invPmtID).second)
            Fill1771IIIRow(*FLoop, true, counter);
        FLoop->Next();
    }
    FLoop->Close();
}

// ---- e-SPT files


void TdmSPTPP::ExportTax1771III(const QString& fileName)
{
    using namespace TaxUnit;
    // Posted so that the file contains the row being typed. The rows come from the dataset, so
    // changes not yet saved are exported too.
    PostPending(*F1771III);
    TExportTax1771 builder;
    builder.SetTaxPeriod(12);
    builder.SetTaxYear(FHeader->FieldByName(QStringLiteral("FISCALYEAR"))->AsInteger());
    builder.SetSeparator(QStringLiteral(";"));
    QStringList lines{builder.GetHeader()};
    TIBDataSet& t = *F1771III;
    // The rows are visited in place, so writing the file does not move the user's position in the
    // grid.
    for (int i = 0; i < t.RecordCount(); ++i) {
        t.WithRowAsCurrent(i, [&] {
            builder.SetTaxBase(Cur(t, "NILAIJENISPENG"), Currency());
            builder.SetTaxAmount(Cur(t, "NILAIPAJAKPENG"));
            // The amounts in the attachment are already in the home currency, converted by
            // Fill1771IIIRow, so a rate of 1 keeps them from being converted again.
            builder.SetFiscalRate(Currency(1));
            builder.SetTaxDate(t.FieldByName(QStringLiteral("TGLBUKTI"))->IsNull()
                                   ? TDateTime()
                                   : t.FieldByName(QStringLiteral("TGLBUKTI"))->AsDateTime());
            builder.SetTaxNumber(t.FieldByName(QStringLiteral("NOMORBUKTI"))->AsString(), QString());
            const QStringList parts = t.FieldByName(QStringLiteral("NAMANPWP"))->AsString().split(QLatin1Char(';'));
            // A field without a semicolon gives the whole text as the name and an empty tax
            // number, as value() returns an empty string for a part that is not there.
            builder.SetPersonName(parts.value(0));
            builder.SetTaxID(parts.value(1));
            builder.SetAddress(QStringLiteral("-"), QString());
            builder.SetIncomeName(t.FieldByName(QStringLiteral("JENISPENG"))->AsString().trimmed());
            TField* pmt = t.FieldByName(QStringLiteral("INVPMTID"));
            // Rows entered by hand have no receipt line and so go out without the customer data
            // and income kind looked up here.
            if (!pmt->IsNull()) {
                ExecSQLValues(*FMisc,
                              QStringLiteral("select m.BillToId, d.PPH23TYPE from ARInvPmt d inner join ARPmt m on "
                                             "m.PaymentId = d.PaymentId where d.INVPMTID = ?"),
                              {pmt->AsInteger()});
                if (!FMisc->Eof()) {
                    const int person = FMisc->Fields(0).AsInteger();
                    const int kind = FMisc->Fields(1).IsNull() ? 0 : FMisc->Fields(1).AsInteger();
                    // LoadPersonData receives the same statement object, so both values are copied
                    // out and the result is closed before the call. The Close further down serves
                    // the case where no row was found.
                    FMisc->Close();
                    builder.LoadPersonData(*FMisc, person);
                    builder.SetIncomeKind(kind);
                }
                FMisc->Close();
            }
            const QString row = builder.GetRow();
            // The builder answers with an empty text when there is nothing to write for the row,
            // and such a row is left out so that the file has no blank line.
            if (!row.isEmpty())
                lines << row;
        });
    }
    TaxUnit::WriteTaxFile(fileName, lines);
}

void TdmSPTPP::ExportAsset1771(const QString& fileName)
{
    using namespace TaxUnit;
    // A percentage still being typed is stored first, as the fiscal depreciation below is scaled
    // by it.
    PostPending(*FAssets);
    TExportAsset1771 builder;
    const int year = FHeader->FieldByName(QStringLiteral("FISCALYEAR"))->AsInteger();
    builder.SetTaxPeriod(12);
    builder.SetTaxYear(year);
    builder.SetSeparator(QStringLiteral(";"));
    QStringList lines{builder.GetHeader()};
    TIBDataSet& a = *FAssets;
    // Opening also runs the BeforeOpen step that gives assets without a percentage the value 100.
    if (!a.Active())
        a.Open();
    for (int i = 0; i < a.RecordCount(); ++i) {
        a.WithRowAsCurrent(i, [&] {
            // The return leaves the callback for this asset, and the loop goes on with the next
            // one. Only assets whose FISASSET is 1 reach the file.
            if (a.FieldByName(QStringLiteral("FISASSET"))->IsNull() || a.FieldByName(QStringLiteral("FISASSET"))->AsInteger() != 1)
                return;
            const int assetID = a.FieldByName(QStringLiteral("ASSETID"))->AsInteger();
            builder.SetPersonName(a.FieldByName(QStringLiteral("ASSETNAME"))->AsString());
            builder.SetAssetGroup(!a.FieldByName(QStringLiteral("INTANGIBLE"))->IsNull() &&
                                          a.FieldByName(QStringLiteral("INTANGIBLE"))->AsInteger() == 1
                                      ? 3
                                      : 1);
            builder.SetReferenceDate(a.FieldByName(QStringLiteral("PURCHASEDATE"))->IsNull()
                                         ? TDateTime()
                                         : a.FieldByName(QStringLiteral("PURCHASEDATE"))->AsDateTime());
            builder.SetDepreciationMethod(a.FieldByName(QStringLiteral("DEPMETHOD"))->AsInteger());
            builder.SetTaxBase(Cur(a, "ASSETCOST"), Currency());
            // The inner joins drop an asset whose type has no fiscal type, so it gives no line.
            // The depreciation figures come by an outer join: an asset without any for the year is
            // still written, with amounts of 0.
            ExecSQLValues(*FMisc,
                          QStringLiteral("select a.Notes, f.DEPRMETHOD, V.NILAISISAFIS, V.AMOUNTFIS, V.AMOUNTACC from "
                                         "fixAsset a inner join FASETTYP t on a.ASSETTYPE = t.ASSETTYPE inner join "
                                         "FAFISCAL f on t.AFISTYPEID = f.ASSETFISTYPE left outer join "
                                         "VIEW_SPT_PENYAMOR(?, ?, ?) v on v.fa_id = a.AssetId where a.ASSETID = ?"),
                          {assetID, QVariant::fromValue(EncodeDate(year, 1, 1)),
                           QVariant::fromValue(EncodeDate(year, 12, 31)), assetID});
            if (!FMisc->Eof()) {
                const Currency fis = FMisc->Fields(3).IsNull() ? Currency() : FMisc->Fields(3).AsCurrency();
                const Currency pct = Cur(a, "CORRECTIONPERCENTAGE");
                // The percentage applies to the fiscal depreciation: 1,000 at 50 percent gives
                // 500. The depreciation in the books, AMOUNTACC, and the remaining fiscal value,
                // NILAISISAFIS, are passed on unscaled.
                builder.SetTaxAmount(Round4(fis.ToExtended() * pct.ToExtended() / 100));
                builder.SetLuxuryTaxAmount(FMisc->Fields(4).IsNull() ? Currency() : FMisc->Fields(4).AsCurrency());
                builder.SetResidualValue(FMisc->Fields(2).IsNull() ? Currency() : FMisc->Fields(2).AsCurrency());
                builder.SetAssetNote(FMisc->Fields(0).AsString());
                FMisc->Close();
                const QString row = builder.GetRow();
                if (!row.isEmpty())
                    lines << row;
            }
            FMisc->Close();
        });
    }
    // Written in one go after all rows have been built, so an error in one of the queries ends the
    // export before the file is touched.
    TaxUnit::WriteTaxFile(fileName, lines);
}
