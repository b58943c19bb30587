#pragma once
// The session of a return's data module, alike for a purchase and a sales return: the return's
// header and lines as entered and as stored, the document it returns against and its hold, the
// opening of a new or a stored return, the change of a stored one that another user changed
// meanwhile, what a line may still take back of its source line, and the steps before and after
// a save and after a refused commit. The side (which tables, keys and roundings) is a value the
// module hands in; what each side does of its own is a hook.

#include "core/ActivityNumber.h"
#include "core/DocumentLines.h"
#include "core/DocumentSession.h"
#include "core/DocumentStatements.h"
#include "core/ProjectResourceString.h"
#include "core/ReturnDocument.h"
#include "core/UtilityDialog.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

// Where one side's return keeps its keys, and how it counts a line's quantity.
template <class THeader, class TLine> struct TReturnSessionSide {
    const TReturnSide& Side;
    int THeader::*Key;             // the return's own key
    int THeader::*Source;          // the document returned against (0: none)
    int TLine::*LineSource;        // the document a line returns against (0: a free line)
    Currency (*Times)(Currency quantity, Currency ratio);   // a quantity in base units
    Currency (*InUnit)(Currency base, Currency ratio);      // a base quantity in a unit of ratio
    QString (*ItemLabel)();        // the line's item as a refusal names it
};

// What the module held of its return before the saves that wait for their commit: a commit that
// fails puts it back there, with the return as entered, to be saved again.
template <class THeader, class TLine> struct TReturnSavedState {
    bool New = true;
    THeader Header;
    std::vector<TLine> StoredLines;
    int StoredInvoiceID = 0;
    QString Fingerprint;
    QString ProposedNo;
    // The number the clerk typed when the save began (empty: the proposed one).
    QString EnteredNo;
};

// A line of the returned document that can still come back: its line, item, description, unit,
// the quantity it holds and what other returns (and later documents) left of it, in ItemUnit.
struct TReturnSourceLine {
    int Seq = 0;
    QString ItemNo;
    QString Description;
    QString ItemUnit;
    Currency Quantity;
    Currency Remaining;            // this return's own lines aside
};

template <class TState, class THeader, class TLine>
class TReturnSession : public TNumberedDocumentSession<TState>, public TReturnHeaderEdits {
    using Session = TNumberedDocumentSession<TState>;

public:
    // Opens a stored return, or a new one for an ID below 0.
    virtual void OpenReturn(int id) = 0;
    // Works out the lines' amounts and the taxes.
    virtual void Recompute() = 0;

    bool IsNew() const { return this->FNew; }
    bool IsModified() const { return this->FModified; }
    const THeader& Header() const { return FHeader; }
    int LineCount() const { return int(FLines.size()); }
    const TLine& Line(int i) const { return FLines.at(size_t(i)); }
    // The journal the last save posted.
    const TJurnalLineList& LastJournal() const { return FLastJournal; }

    // The return's number as typed; empty: the number proposed.
    QString EnteredNo;

protected:
    TReturnSession(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database,
                   const TReturnSessionSide<THeader, TLine>& side, std::unique_ptr<TActivityNumber> numbering)
        : Session(owner, userID, transaction, database), FSide(side), FNumbering(std::move(numbering))
    {
    }

    // What the return's header and lines are, as committed, to tell another user's change.
    virtual QString Fingerprint(int id) = 0;
    // The first change of the return: a stored one is held (or read again) first.
    virtual void BeginEdit() = 0;
    // Prices the line from what it holds.
    virtual void PriceLine(TLine& l) const = 0;
    // The posters of the return and of the document it returns against, whose rows they hold.
    virtual TPostGL& ReturnPoster() = 0;
    virtual TPostGL& SourcePoster() = 0;
    // What later documents took over of a source line counts against what comes back of it.
    virtual bool SourceTakenOver() const = 0;
    // The checks of a save before anything is written.
    virtual void CheckBeforeSave() = 0;

    TActivityNumber& Numbering() override { return *FNumbering; }
    TReturnHeaderBase& EditHeader() override
    {
        BeginEdit();
        return FHeader;
    }
    int& ReturnID() { return FHeader.*FSide.Key; }
    int& SourceID() { return FHeader.*FSide.Source; }
    int SourceID() const { return FHeader.*FSide.Source; }

    // A return is opened: nothing of the one before stays, and no save of it waits for its commit.
    void ResetReturn()
    {
        FLines.clear();
        FStoredLines.clear();
        this->FEditing = false;
        this->FModified = false;
        FSavePending = false;
        FHeldSource = false;
        FLastJournal.clear();
        this->ForgetUncommittedSave();
    }
    // A new return (its header reset beforehand): its key, journal, dates, the first warehouse
    // warehouseSql selects, the default template and the number the series proposes.
    void StartNewReturn(const QString& warehouseSql)
    {
        TIBSQL& q = *this->FSQL;
        this->FNew = true;
        FNumbering->ResetRenumbering();
        const TNewReturnKeys keys = ReadNewReturnKeys(q, FSide.Side, FNumbering->GetNextNumberSQL());
        ReturnID() = keys.ReturnID;
        FHeader.GLHistID = keys.GLHistID;
        FHeader.InvoiceDate = Date();
        FHeader.TaxDate = FHeader.InvoiceDate;
        FHeader.WarehouseID = SelectInteger(q, warehouseSql);
        FHeader.TemplateID = ReturnPoster().GetDefaultTemplateID(q);
        this->FProposedNo = TActivityNumber::NextNumberOrDefault(keys.NextNumber);
        EnteredNo = this->FProposedNo;
        FHeader.InvoiceNo = this->FProposedNo;
        FNextSeq = 1;
        FStoredInvoiceID = 0;
        FOpenedFingerprint.clear();
    }
    // A stored return is read (its header and lines): it is kept as stored, and worked out.
    void KeepOpenedReturn(int id)
    {
        this->FNew = false;
        FStoredLines = FLines;
        FStoredInvoiceID = SourceID();
        FOpenedFingerprint = Fingerprint(id);
        this->FProposedNo = FHeader.InvoiceNo;
        EnteredNo = FHeader.InvoiceNo;
        Recompute();
    }
    // The stored return about to be changed: it is read again, refused, when another user deleted
    // or changed it since it was opened (changed, when given, runs before the refusal), and held.
    void HoldStoredReturn(const std::function<void()>& changed = nullptr)
    {
        const int id = ReturnID();
        if (Fingerprint(id).isEmpty())
            throw Exception(ProjectResourceString::MSG_DATAHASDELETE.Text());
        if (!ReturnPoster().LockRecord(*this->FSQL, id, true))
            throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
        if (Fingerprint(id) != FOpenedFingerprint) {
            OpenReturn(id);
            if (changed)
                changed();
            throw Exception(ProjectResourceString::MSG_TRANSACTIONHASCAHANGED.Text());
        }
    }
    // Holds the document returned against (its number for the refusal) until the transaction
    // ends: no other clerk returns against it meanwhile. Once held it is not held again.
    void HoldSource(int sourceID, const QString& number)
    {
        if (FHeldSource && sourceID == SourceID())
            return;
        LockSource(sourceID, number);
    }
    void LockSource(int sourceID, const QString& number)
    {
        if (!SourcePoster().LockRecord(*this->FSQL, sourceID, true))
            throw Exception(Format(ProjectResourceString::MSG_PI_INVOICE_BEING_EDITED.Text(), {number}));
        FHeldSource = true;
    }

    // The party's documents a return may be made against, as sql (on values) selects them: the
    // key, number, date and a flag of each, handed to take in their order.
    void ReadSourceChoices(const QString& sql, const QVariantList& values,
                           const std::function<void(int id, const QString& number, TDateTime date, int flag)>& take)
    {
        TIBSQL& q = this->Statement("choices");
        ExecSQLValues(q, sql, values);
        for (; !q.Eof(); q.Next())
            take(q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsDateTime(), DocumentFields::IntOf(q, 3));
        q.Close();
    }
    // The lines of the returned document sql (on its key) selects, as SEQ, ITEMNO, ITEMOVDESC,
    // ITEMUNIT, QUANTITY, UNITRATIO, with what is left of each; take makes a line of the side's
    // own from one (false: the line is not offered).
    template <class TSource>
    std::vector<TSource> ReadSourceLines(const QString& sql, const std::function<bool(TSource&)>& take)
    {
        std::vector<TSource> out;
        if (SourceID() <= 0)
            return out;
        TIBSQL& q = this->Statement("source lines");
        ExecSQLValues(q, sql, {SourceID()});
        std::vector<std::pair<TSource, Currency>> rows;
        for (; !q.Eof(); q.Next()) {
            TSource s;
            s.Seq = q.Fields(0).AsInteger();
            s.ItemNo = q.Fields(1).AsString();
            s.Description = q.Fields(2).AsString();
            s.ItemUnit = q.Fields(3).AsString();
            s.Quantity = DocumentFields::CurOf(q, 4);
            const Currency ratio = DocumentFields::CurOf(q, 5);
            if (take(s))
                rows.emplace_back(s, ratio.Raw() <= 0 ? Currency(1) : ratio);
        }
        q.Close();
        for (auto& [s, ratio] : rows) {
            const Currency left = FSide.Times(s.Quantity, ratio) - TakenOfSource(SourceID(), s.Seq, -1);
            s.Remaining = left.Raw() > 0 ? FSide.InUnit(left, ratio) : Currency();
            out.push_back(s);
        }
        return out;
    }

    // The source line's quantity in base units.
    Currency SourceBaseQuantity(int source, int seq)
    {
        return SourceLineBaseQuantity(this->Statement("source quantity"), FSide.Side, source, seq);
    }
    // What other returns took back of the source line (in base units), with what later documents
    // took over of it where that counts; the line selfSeq of this return is left out (its stored
    // row is replaced by what the module holds).
    Currency TakenOfSource(int source, int seq, int selfSeq)
    {
        return TakenOfSourceLine(this->Statement("taken of source"), FSide.Side, source, seq, ReturnID(),
                                 SourceTakenOver(), FLines, FSide.LineSource, selfSeq, FSide.Times);
    }

    // The line i about to be changed.
    TLine& EditLine(int i)
    {
        if (i < 0 || i >= int(FLines.size()))
            throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {FSide.ItemLabel()}));
        BeginEdit();
        return FLines[size_t(i)];
    }
    // Changes the line i, prices it and works the return out again; a refused change leaves it
    // as it was.
    void ChangeLine(int i, const std::function<void(TLine&)>& change)
    {
        ChangeDocumentLine(EditLine(i), change, [this](TLine& l) { PriceLine(l); }, [this] { Recompute(); });
    }

    // A save begins: a new return needs the right to create one; false when there is nothing to
    // save (entered: the number typed, trimmed). A stored return is held first.
    bool BeginSave(QString& entered)
    {
        if (this->FNew)
            CheckCreateRight(this->FRightCreate);
        entered = EnteredNo.trimmed();
        if (!this->FModified && !this->FNew && !FSavePending && entered == FHeader.InvoiceNo)
            return false;
        if (!this->FNew && !this->FEditing)
            BeginEdit();
        return true;
    }
    // The save's writes in one savepoint of the working transaction, after the return is worked
    // out and checked: write stores the return, then a new return's number is noted as the
    // series' next and the company's default period follows its date. A write that fails leaves
    // nothing of itself: the header and lines are put back as they were, undo (when given) puts
    // back what else the side keeps, and the error goes on.
    void RunReturnSave(const std::function<void(TIBSQL&)>& write, const std::function<void()>& undo = nullptr)
    {
        const THeader header = FHeader;
        const std::vector<TLine> lines = FLines;
        try {
            Recompute();
            CheckBeforeSave();
            RunInSavepoint(*this->FSQL, [&] {
                TIBSQL& q = *this->FSQL;
                write(q);
                if (this->FNew)
                    this->FNextNumber.Store(*FNumbering, &q, FHeader.InvoiceNo);
                AdvanceDefaultPeriodUnlessHeld(this->FDatabase, this->FTransaction, q, FHeader.InvoiceDate);
            });
        } catch (...) {
            this->FSQL->Close();
            FHeader = header;
            FLines = lines;
            if (undo)
                undo();
            this->FNextNumber.PutBack(*FNumbering, this->FSQL.get());
            this->RethrowTellingHeldRow();
        }
        this->FNextNumber.Saved();
    }
    // What the module holds now, kept should the commit fail.
    TState KeptState(const QString& entered) const
    {
        TState kept;
        kept.New = this->FNew;
        kept.Header = FHeader;
        kept.StoredLines = FStoredLines;
        kept.StoredInvoiceID = FStoredInvoiceID;
        kept.Fingerprint = FOpenedFingerprint;
        kept.ProposedNo = this->FProposedNo;
        kept.EnteredNo = entered;
        return kept;
    }
    // The save stored the return: it is the stored one now.
    void KeepSavedReturn()
    {
        this->KeepAsStored(FHeader.InvoiceNo, EnteredNo);
        FSavePending = false;
        FStoredLines = FLines;
        FStoredInvoiceID = SourceID();
        FOpenedFingerprint = Fingerprint(ReturnID());
    }
    // After a refused commit: the stored return the save began with, its keys, lines and source,
    // as kept.
    void RestoreKeptReturn(const TState& kept)
    {
        this->RestoreStoredKeys(kept.New, kept.Header, FHeader);
        FStoredLines = kept.StoredLines;
        FStoredInvoiceID = kept.StoredInvoiceID;
        FOpenedFingerprint = kept.Fingerprint;
    }
    // After a refused commit: the series' next number is not written, and the row locks went
    // with the transaction, the source's hold with them.
    void ForgetHolds()
    {
        this->FNextNumber.Forget();
        this->FEditing = false;
        FHeldSource = false;
    }
    // Forgets what was changed: the stored return as committed, or a new one (dropped, when
    // given, as CancelInSession runs it).
    void CancelReturn(const std::function<void(bool)>& dropped = nullptr)
    {
        const int id = this->FNew ? -1 : ReturnID();
        this->CancelInSession(dropped);
        OpenReturn(id);
    }

    const TReturnSessionSide<THeader, TLine> FSide;
    std::unique_ptr<TActivityNumber> FNumbering;
    THeader FHeader;
    std::vector<TLine> FLines;
    std::vector<TLine> FStoredLines;
    int FStoredInvoiceID = 0;
    TJurnalLineList FLastJournal;
    QString FOpenedFingerprint;
    QString FCostingMethod;
    int FHomeCurrency = 0;
    int FNextSeq = 1;
    // A save failed in the transaction that waits: the next save stores the return whole.
    bool FSavePending = false;
    bool FAnyItem = false;
    bool FHeldSource = false;
};
