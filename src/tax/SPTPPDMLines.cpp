// The lines of the annual return: the main form and attachments 1771-I and 1771-II, their formula
// rows and accounts, the default lines of a new return, the evaluation of formulas and the carrying
// of changed amounts to the lines that depend on them, and the order of the lines.

#include "tax/SPTPPDM.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "tax/SPTText.h"

#include <algorithm>

namespace PRS = ProjectResourceString;

namespace {

// Insert counts as editing here, so a caller that finds True has a pending row to post or may
// write fields at once, and one that finds False has to call Edit first.
bool Editing(const TDataSet& ds)
{
    return ds.State() == TDataSetState::dsEdit || ds.State() == TDataSetState::dsInsert;
}

// Null reads as zero, which suits sums and comparisons of amounts. Where a line without an amount
// has to stay different from a line with 0, as in EvaluateUraianFormula, the field's IsNull is
// tested directly instead.
Currency Cur(const TDataSet& ds, const char* field)
{
    TField* f = ds.FieldByName(QString::fromLatin1(field));
    return f->IsNull() ? Currency() : f->AsCurrency();
}

// The fallback is returned for null only. KONDISI and SELISIHFISKAL are read with -1, so that an
// unset field matches none of their codes 1 and 2, while FROMVALUE is read with 0, so that an
// unset one counts as a calculated line.
int Int(const TDataSet& ds, const char* field, int fallback = 0)
{
    TField* f = ds.FieldByName(QString::fromLatin1(field));
    return f->IsNull() ? fallback : f->AsInteger();
}

// Products and quotients are worked out in long double and brought back to Currency one by one, so
// that the totals built from them are sums of amounts already rounded, bracket by bracket or asset
// by asset.
Currency Round4(long double v)
{
    return Currency::FromExtended(v);
}

QString Cols(const char* text)
{
    return QString::fromLatin1(text);
}

// Clears a flag on every way out.
struct TFlag {
    // The destructor writes false and not the flag's former value. Two of these on the same flag
    // must therefore not be nested: the inner one would end the outer one's protection early.
    // AssignAccounts keeps its scopes side by side for this reason.
    bool& Flag;
    explicit TFlag(bool& f) : Flag(f) { Flag = true; }
    ~TFlag() { Flag = false; }
};

// Controls of a dataset off while a loop walks it.
struct TDetached {
    // EnableControls runs in the destructor, so a post that throws in the middle of a walk still
    // gives the window its controls back.
    TDataSet& Ds;
    explicit TDetached(TDataSet& d) : Ds(d) { Ds.DisableControls(); }
    ~TDetached() { Ds.EnableControls(); }
};

} // namespace

// ---- the line datasets

void TdmSPTPP::SetupLines()
{
    // Sets the SQL and the event handlers of the line datasets. The handlers carry most of the
    // rules: a detail row first makes sure its line is stored and in edit, a line's post computes
    // its amount, and the after-post handlers place the line and pass its amount on. Several
    // handlers stand still under FCreatingDefaults, FBulkPosting or FCascadeRunning, so code that
    // sets one of these has to open the detail lists itself.
    const QStringList key{QStringLiteral("SPTPPWPBID"), QStringLiteral("SEQ")};
    auto columns = [](const char* text) {
        QStringList out;
        for (const QString& c : QString::fromLatin1(text).split(QLatin1Char(','), Qt::SkipEmptyParts))
            out << c.trimmed();
        return out;
    };
    // A key that contains "=" is put into the where clause as it stands, and another one is
    // compared with its :OLD_ parameter, the value the row was read with. For 1771-I the clause
    // becomes "TIPELAMPIRAN = 0 and SPTPPWPBID = :OLD_SPTPPWPBID and SEQ = :OLD_SEQ". The fixed
    // condition is needed because both attachments keep their lines in one table.
    auto statements = [](TIBDataSet& ds, const QString& table, const QStringList& cols, const QStringList& keys,
                         const QString& refresh) {
        QStringList values, sets, where;
        for (const QString& c : cols) {
            values << QStringLiteral(":") + c;
            sets << c + QStringLiteral(" = :") + c;
        }
        for (const QString& k : keys)
            where << (k.contains(QLatin1Char('=')) ? k : k + QStringLiteral(" = :OLD_") + k);
        ds.SetInsertSQL(QStringLiteral("insert into %1 (%2) values (%3)")
                            .arg(table, cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
        ds.SetModifySQL(QStringLiteral("update %1 set %2 where %3")
                            .arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" and "))));
        ds.SetDeleteSQL(QStringLiteral("delete from %1 where %2").arg(table, where.join(QStringLiteral(" and "))));
        ds.SetRefreshSQL(refresh);
    };

    // main-form lines
    TIBDataSet& u = *FUraian;
    // rumusCount is worked out by the select and is missing from the column list below, so an
    // insert or update does not try to store it. The refresh statement repeats the same subselect;
    // the two have to count alike.
    u.SetSelectSQL(QStringLiteral(
        "Select m.*, (select count(rumusid) from SPTPPWPB_URAIAN_RUMUS where rumusid = m.rumusid and "
        "(coalesce(CHAR_SIGN, '') <> '')) rumusCount from SPTPPWPB_URAIAN m where m.SPTPPWPBID=:SPTPPWPBID order by "
        "m.sequenceNo"));
    statements(u, QStringLiteral("SPTPPWPB_URAIAN"),
               columns("SPTPPWPBID, SEQ, SEQ_URAIAN, JUDULURAIAN, NO_URAIAN, SEQSUB_URAIAN, URAIAN, BALANCE, ISCHECKED, "
                       "RUMUSID, SEQUENCENO"),
               key,
               QStringLiteral("Select m.*, (select count(rumusid) from SPTPPWPB_URAIAN_RUMUS where rumusid = m.rumusid "
                              "and (coalesce(CHAR_SIGN, '') <> '')) rumusCount from SPTPPWPB_URAIAN m where "
                              "m.SPTPPWPBID=:SPTPPWPBID and m.SEQ=:SEQ"));
    // The select sorts by sequenceNo, so lines without an order number have to get one before the
    // rows are fetched.
    u.BeforeOpen = [this](TDataSet*) { NumberUnorderedLines(*FUraian); };
    // Remembered balances belong to the rows of the previous open. With the index empty,
    // LineAfterPost takes 0 as the old balance, so the first post of a line with an amount counts
    // as a change.
    u.AfterOpen = [this](TDataSet*) { FBalanceIndex.Clear(); };
    u.BeforeInsert = [this](TDataSet*) { LineBeforeInsert(*FUraian); };
    u.OnNewRecord = [this](TDataSet*) { LineNewRecord(*FUraian); };
    u.BeforeEdit = [this](TDataSet*) { EditHeader(); };
    // A formula row still being edited is posted first, so that no pending edit outlives the rows
    // the statement then deletes behind the dataset's back.
    u.BeforeDelete = [this](TDataSet* ds) {
        FBalanceIndex.Remove(Int(*ds, "SEQ"));
        // the line's formula rows go with it
        PostPending(*FUrRum);
        ExecSQLValues(*FMisc, QStringLiteral("delete from SPTPPWPB_URAIAN_RUMUS where RUMUSID=?"),
                      {ds->FieldByName(QStringLiteral("RUMUSID"))->Value()});
        FMisc->Close();
    };
    u.AfterPost = [this](TDataSet*) { LineAfterPost(*FUraian); };
    // Keeps the formula list on the current line. An edited formula row is posted before the list
    // is reopened, because the reopen would drop it; an empty main form opens the list with -1,
    // which stands for no line.
    u.AfterScroll = [this](TDataSet*) {
        if (FCreatingDefaults || FBulkPosting)
            return;
        if (FUrRum->Active() && Editing(*FUrRum))
            FUrRum->Post();
        ReopenFor(*FUrRum, QStringLiteral("RUMUSID"),
                  FUraian->IsEmpty() ? Variant(-1) : FUraian->FieldByName(QStringLiteral("RUMUSID"))->Value());
    };

    // formula rows of the current main-form line
    TIBDataSet& r = *FUrRum;
    r.SetSelectSQL(QStringLiteral("Select * from SPTPPWPB_URAIAN_RUMUS where RUMUSID=:RUMUSID"));
    statements(r, QStringLiteral("SPTPPWPB_URAIAN_RUMUS"),
               columns("RUMUSID, DETAILID, SEQ, CHAR_SIGN, SIGN, ADDED_SEQ, WITHTARIF"),
               {QStringLiteral("RUMUSID"), QStringLiteral("SEQ")},
               QStringLiteral("Select * from SPTPPWPB_URAIAN_RUMUS where RUMUSID=:RUMUSID and SEQ=:SEQ"));
    // A formula row needs the RUMUSID of a stored line. In an empty list a line is therefore
    // appended and posted first, and a line still being inserted is posted and then edited again.
    // The line ends up in edit, which updateCount needs in order to write the new number of terms.
    r.BeforeInsert = [this](TDataSet*) {
        if (FUraian->IsEmpty() && FUraian->State() != TDataSetState::dsInsert) {
            FUraian->Append();
            FUraian->Post();
        }
        if (FUraian->State() == TDataSetState::dsInsert) {
            FUraian->Post();
            FUraian->Edit();
        }
        EditUraianLine();
    };
    r.OnNewRecord = [this](TDataSet* ds) {
        const Variant rumus = FUraian->FieldByName(QStringLiteral("RUMUSID"))->Value();
        ds->FieldByName(QStringLiteral("RUMUSID"))->SetValue(rumus);
        ds->FieldByName(QStringLiteral("SEQ"))
            ->SetAsInteger(NextSeq(QStringLiteral("select Max(Seq) from SPTPPWPB_URAIAN_RUMUS where RUMUSID=?"), {rumus}));
    };
    r.BeforeEdit = [this](TDataSet*) { EditUraianLine(); };
    r.BeforeDelete = [this](TDataSet*) { EditUraianLine(); };
    // Evaluation reads SIGN from the table and not the text, so the two are brought into step at
    // each post. "DIBAGI 12" stores 2, for example. A text of blanks becomes null, and the row
    // then stores 0 and is left out of rumusCount.
    r.BeforePost = [](TDataSet* ds) {
        TField* c = ds->FieldByName(QStringLiteral("CHAR_SIGN"));
        if (c->AsString().trimmed().isEmpty())
            c->Clear();
        ds->FieldByName(QStringLiteral("SIGN"))->SetAsInteger(UraianSignOf(c->AsString()));
    };
    // Counts the rows on hand so that the line shows the right number without being read again. It
    // writes only while the line is being edited and the field accepts a value, since RUMUSCOUNT
    // comes from the select and is no column of the table.
    auto updateCount = [this] {
        if (!Editing(*FUraian) || FUraian->FieldByName(QStringLiteral("RUMUSCOUNT"))->ReadOnly())
            return;
        int count = 0;
        for (int i = 0; i < FUrRum->RecordCount(); ++i)
            FUrRum->WithRowAsCurrent(i, [&] {
                if (!FUrRum->FieldByName(QStringLiteral("CHAR_SIGN"))->AsString().isEmpty())
                    ++count;
            });
        FUraian->FieldByName(QStringLiteral("RUMUSCOUNT"))->SetAsInteger(count);
    };
    // The count has to come first: the evaluation can end with a post of the line, after which the
    // line is no longer in edit and updateCount would return without writing.
    r.AfterPost = [this, updateCount](TDataSet*) {
        updateCount();
        EvaluateCurrentUraianFormula();
    };
    r.AfterDelete = [updateCount](TDataSet*) { updateCount(); };

    // 1771-I and 1771-II lines
    const QStringList lineColumns =
        columns("TIPELAMPIRAN, SPTPPWPBID, SEQ, DETAILID, NUMBER, SEQ_NUMBER, URAIAN, NILAI, BALANCE, DIKALI, KONDISI, "
                "NAMAKONDISI, SELISIHFISKAL, NAMASLSHFA, FROMVALUE, COGS, EXPENSE, OTHEXPENSE, SEQUENCENO, RESERVED1, "
                "RESERVED2, RESERVED3, RESERVED4, RESERVED5, RESERVEDNUM1, RESERVEDNUM2, RESERVEDNUM3, RESERVEDNUM4, "
                "RESERVEDNUM5");
    // 1771-I (kind 0) and 1771-II (kind 1) share the table and the column list and differ by
    // TIPELAMPIRAN. Any statement on SPTPPWPB_1771I that is meant for one of them has to name that
    // column, because each attachment numbers its own SEQ from 1.
    for (int kind = 0; kind < 2; ++kind) {
        TIBDataSet& l = kind == 0 ? *F1771I : *F1771II;
        l.SetSelectSQL(QStringLiteral("Select * FROM SPTPPWPB_1771I where TipeLampiran=%1 and SPTPPWPBID=:SPTPPWPBID "
                                      "order by sequenceNo")
                           .arg(kind));
        statements(l, QStringLiteral("SPTPPWPB_1771I"), lineColumns,
                   {QStringLiteral("TIPELAMPIRAN = %1").arg(kind), QStringLiteral("SPTPPWPBID"), QStringLiteral("SEQ")},
                   QStringLiteral("Select * FROM SPTPPWPB_1771I where TipeLampiran=%1 and SPTPPWPBID=:SPTPPWPBID and "
                                  "SEQ=:SEQ")
                       .arg(kind));
        TIBDataSet* ds = &l;
        l.BeforeOpen = [this, ds](TDataSet*) { NumberUnorderedLines(*ds); };
        l.OnNewRecord = [this, ds](TDataSet*) { LineNewRecord(*ds); };
        // A new 1771-I line starts from a remembered balance of 0, so that After1771IPost carries
        // its amount on when it is stored with anything else.
        l.BeforeInsert = [this, ds, kind](TDataSet*) {
            LineBeforeInsert(*ds);
            if (kind == 0)
                FBalance1771IBeforeEdit = Currency();
        };
        // The balance is kept before the first change, because after the post the field holds the
        // new amount and After1771IPost has nothing else to compare it with.
        l.BeforeEdit = [this, kind](TDataSet*) {
            if (kind == 0)
                FBalance1771IBeforeEdit = Cur(*F1771I, "BALANCE");
            EditHeader();
        };
        // AfterOpen runs at each reopen, so the handlers are set once, when the first of the two
        // fields has none yet. They turn the chosen text into the code the calculation uses: "0
        // JIKA < 0" gives 1, "0 JIKA > 0" gives 2, and any other text gives -1, no condition.
        l.AfterOpen = [ds](TDataSet*) {
            TField* cond = ds->FieldByName(QStringLiteral("NAMAKONDISI"));
            if (!cond->OnChange) {
                cond->OnChange = [ds](TField* f) {
                    const QString t = f->AsString();
                    ds->FieldByName(QStringLiteral("KONDISI"))
                        ->SetAsInteger(t == QStringLiteral("0 JIKA < 0") ? 1 : t == QStringLiteral("0 JIKA > 0") ? 2 : -1);
                };
                // The code is the kind GetDepreciationDifference takes: 1 for depreciation, 2 for
                // amortisation, and -1 for a line without a difference, for which that method
                // returns 0.
                ds->FieldByName(QStringLiteral("NAMASLSHFA"))->OnChange = [ds](TField* f) {
                    const QString t = f->AsString();
                    ds->FieldByName(QStringLiteral("SELISIHFISKAL"))
                        ->SetAsInteger(t == QStringLiteral("PENYUSUTAN") ? 1 : t == QStringLiteral("AMORTISASI") ? 2 : -1);
                };
            }
        };
        // the line's accounts and formula rows go with it
        l.BeforeDelete = [this, ds, kind](TDataSet*) {
            // Pending rows of the detail lists are posted before the line's rows are deleted by
            // statement. Otherwise a later post would try to write a row whose line no longer
            // exists.
            if (kind == 0) {
                PostPending(*F1771IRum);
                PostPending(*F1771IAcc);
            } else {
                PostPending(*F1771IIAcc);
            }
            const Variant detail = ds->FieldByName(QStringLiteral("DETAILID"))->Value();
            ExecSQLValues(*FMisc, QStringLiteral("delete from SPTPPWPB_URAIAN_RUMUS where DETAILID=?"), {detail});
            ExecSQLValues(*FMisc, QStringLiteral("delete from SPTPPWPB_1771IGLACCOUNT where DETAILID=?"), {detail});
            FMisc->Close();
        };
        if (kind == 0) {
            l.BeforePost = [this](TDataSet*) { Before1771IPost(); };
            l.AfterPost = [this](TDataSet*) { After1771IPost(); };
            l.AfterScroll = [this](TDataSet*) {
                // During a cascade the detail lists stay where they are: the new amounts are read
                // from the table, and the cascade comes back to the line it started from. The pick
                // list has its own switch, AssigningAccounts, which also covers a reopen that
                // merely reorders the lines.
                if (!FCreatingDefaults && !FBulkPosting && !FCascadeRunning)
                    Sync1771IDetails();
                if (!AssigningAccounts && !FBulkPosting)
                    RefreshAccountPickList1771I();
            };
        } else {
            l.BeforePost = [this](TDataSet*) { Before1771IIPost(); };
            l.AfterPost = [this](TDataSet*) { LineAfterPost(*F1771II); };
            l.AfterScroll = [this](TDataSet*) {
                if (FCreatingDefaults || FBulkPosting)
                    return;
                if (Editing(*F1771IIAcc))
                    F1771IIAcc->Post();
                ReopenFor(*F1771IIAcc, QStringLiteral("DETAILID"),
                          F1771II->IsEmpty() ? Variant(-1) : F1771II->FieldByName(QStringLiteral("DETAILID"))->Value());
            };
        }
    }

    // accounts of the current 1771-I or 1771-II line
    for (int kind = 0; kind < 2; ++kind) {
        TIBDataSet& a = kind == 0 ? *F1771IAcc : *F1771IIAcc;
        TIBDataSet* line = kind == 0 ? F1771I.get() : F1771II.get();
        // Name and type are joined in from GLACCNT, while the write statements cover DETAILID, SEQ
        // and GLACCOUNT alone. The inner join also means that a link whose account is gone from
        // GLACCNT is not listed and so adds nothing to the line.
        a.SetSelectSQL(QStringLiteral("Select S.*, A.ACCOUNTNAME, A.Accounttype from SPTPPWPB_1771IGLACCOUNT S inner join "
                                      "GLACCNT A on A.GLACCOUNT=S.GLACCOUNT where DETAILID=:DETAILID"));
        statements(a, QStringLiteral("SPTPPWPB_1771IGLACCOUNT"), columns("DETAILID, SEQ, GLACCOUNT"),
                   {QStringLiteral("DETAILID"), QStringLiteral("SEQ")},
                   QStringLiteral("Select S.*, A.ACCOUNTNAME, A.Accounttype from SPTPPWPB_1771IGLACCOUNT S inner join "
                                  "GLACCNT A on A.GLACCOUNT=S.GLACCOUNT where DETAILID=:DETAILID and SEQ=:SEQ"));
        TIBDataSet* ds = &a;
        // An account row takes its DETAILID from the line, so the line has to exist in the table
        // before the row does. Afterwards the line is left in edit, so that its own post follows
        // and computes the amount with the new account.
        a.BeforeInsert = [this, line, kind](TDataSet*) {
            if (line->IsEmpty() && line->State() != TDataSetState::dsInsert) {
                line->Append();
                line->Post();
            }
            if (line->State() == TDataSetState::dsInsert) {
                line->Post();
                if (kind == 1)
                    line->Edit();
            }
            kind == 0 ? Edit1771ILine() : Edit1771IILine();
        };
        a.OnNewRecord = [this, line, ds](TDataSet*) {
            const Variant detail = line->FieldByName(QStringLiteral("DETAILID"))->Value();
            ds->FieldByName(QStringLiteral("DETAILID"))->SetValue(detail);
            ds->FieldByName(QStringLiteral("SEQ"))
                ->SetAsInteger(NextSeq(QStringLiteral("select Max(Seq) from SPTPPWPB_1771IGLACCOUNT where DETAILID=?"),
                                       {detail}));
        };
        a.BeforeEdit = [this, kind](TDataSet*) { kind == 0 ? Edit1771ILine() : Edit1771IILine(); };
        a.BeforeDelete = [this, kind](TDataSet*) { kind == 0 ? Edit1771ILine() : Edit1771IILine(); };
        a.BeforePost = [this, ds, kind](TDataSet*) { AccountBeforePost(*ds, kind == 1); };
        // During a bulk change the pick list is left alone; AssignAccounts refreshes it once after
        // the flag is down instead of once for each account.
        auto refresh = [this, kind](TDataSet*) {
            if (FBulkPosting)
                return;
            kind == 0 ? RefreshAccountPickList1771I() : RefreshAccountPickList1771II();
        };
        a.AfterPost = refresh;
        a.AfterDelete = refresh;
        a.AfterOpen = [this, kind](TDataSet* d) {
            TField* f = d->FieldByName(QStringLiteral("GLACCOUNT"));
            // The account search of the window answers the tag of the typed column.
            f->SetTag(kind == 0 ? 1 : 2);
            if (!f->OnValidate) {
                f->OnValidate = [this](TField* field) { ValidateAccount(field); };
                // A typed account has no joined columns yet, so both are looked up here.
                // ACCOUNTTYPE matters beyond the display: SumLinkedAccounts reads it from this row
                // to decide how, and with which sign, the account counts.
                f->OnChange = [this, d](TField* field) {
                    if (field->AsString().isEmpty())
                        return;
                    const QString name = ReadOneText(*FMisc, QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT=?"),
                                                     {field->AsString()});
                    const int type = ReadOneInteger(*FMisc, QStringLiteral("select ACCOUNTTYPE from GLACCNT where GLACCOUNT=?"),
                                                    {field->AsString()});
                    d->FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(name);
                    d->FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(type);
                };
            }
        };
    }

    // formula rows of the current 1771-I line
    TIBDataSet& f = *F1771IRum;
    // These rows lie in the same table as the main form's formula rows. A 1771-I row is found by
    // DETAILID and a main-form row by RUMUSID, and each list fills only its own key for a new row.
    f.SetSelectSQL(QStringLiteral("Select * from SPTPPWPB_URAIAN_RUMUS where DETAILID=:DETAILID"));
    statements(f, QStringLiteral("SPTPPWPB_URAIAN_RUMUS"),
               columns("RUMUSID, DETAILID, SEQ, CHAR_SIGN, SIGN, ADDED_SEQ, WITHTARIF"),
               {QStringLiteral("DETAILID"), QStringLiteral("SEQ")},
               QStringLiteral("Select * from SPTPPWPB_URAIAN_RUMUS where DETAILID=:DETAILID and SEQ=:SEQ"));
    f.BeforeInsert = [this](TDataSet*) {
        if (F1771I->State() == TDataSetState::dsInsert) {
            F1771I->Post();
            F1771I->Edit();
        }
        Edit1771ILine();
    };
    f.OnNewRecord = [this](TDataSet* ds) {
        const Variant detail = F1771I->FieldByName(QStringLiteral("DETAILID"))->Value();
        ds->FieldByName(QStringLiteral("DETAILID"))->SetValue(detail);
        ds->FieldByName(QStringLiteral("SEQ"))
            ->SetAsInteger(NextSeq(QStringLiteral("select Max(Seq) from SPTPPWPB_URAIAN_RUMUS where DETAILID=?"), {detail}));
    };
    f.BeforeEdit = [this](TDataSet*) { Edit1771ILine(); };
    f.BeforeDelete = [this](TDataSet*) { Edit1771ILine(); };
    // A 1771-I formula knows addition and subtraction of 1771-I lines. Any other text stores 0,
    // and Sum1771IFormula passes over such a row.
    f.BeforePost = [](TDataSet* ds) {
        const QString c = ds->FieldByName(QStringLiteral("CHAR_SIGN"))->AsString();
        ds->FieldByName(QStringLiteral("SIGN"))
            ->SetAsInteger(c == QStringLiteral("DITAMBAH") ? 1 : c == QStringLiteral("DIKURANG") ? -1 : 0);
    };

    // account pick lists
    FPick1771I->SetSQLText(QStringLiteral(
        "Select A.GLACCOUNT, A.ACCOUNTNAME, A.AccountType from GLACCNT A where A.Rgt-A.lft=1 and A.Suspended<>1 and not "
        "exists (Select GLAccount from SPTPPWPB_1771IGLACCOUNT where GLAccount=A.GLACCOUNT and DETAILID=:DETAILID)\nand "
        "1=1\norder by GLACCOUNT"));
    // Stricter than the list above: an account that is on any 1771-II line of this return is no
    // longer offered, so picking from the list does not count an expense twice. Types 18, 19 and
    // 20 are the ones SumLinkedAccounts sorts into COGS, EXPENSE and OTHEXPENSE.
    FPick1771II->SetSQLText(QStringLiteral(
        "Select A.GLACCOUNT, A.ACCOUNTNAME, A.ACCOUNTTYPE from GLACCNT A where not exists (Select ParentAccount from "
        "GLACCNT where ParentAccount=A.GLACCOUNT) and A.Suspended<>1 and not exists (Select D.GLAccount from "
        "SPTPPWPB_1771IGLACCOUNT D inner join SPTPPWPB_1771I M on M.DetailID=D.DetailID and M.SptPPWPBID=:SptPPWPBID "
        "where D.GLAccount=A.GLACCOUNT and M.TipeLampiran=1) and A.AccountType in (18,19,20) order by GLACCOUNT"));
}

// One more than the highest stored number. Gaps left by deleted rows are not filled, but the
// number of a deleted last row is given out again, and rows not yet posted are not counted.
int TdmSPTPP::NextSeq(const QString& sql, const QVariantList& values)
{
    return ReadOneInteger(*FMisc, sql, values) + 1;
}

Currency TdmSPTPP::ReadCurrency(const QString& sql, const QVariantList& values)
{
    return ReadOneCurrency(*FMisc, sql, values);
}

// The line will carry the return's key, so a new header is stored before its first line. The
// header is then put in edit, because SaveReturn acts on a header that was edited or inserted.
void TdmSPTPP::LineBeforeInsert(TIBDataSet& ds)
{
    (void)ds;
    PostInsertedHeader();
    EditHeader();
}

// Gives a new row its keys and defaults according to the dataset's tag. SEQ is the identity that
// formula rows refer to and stays the same when lines are moved; SEQUENCENO is the place in the
// list.
void TdmSPTPP::LineNewRecord(TIBDataSet& ds)
{
    const int tag = TagOf(&ds);
    const TLineTable t = GetLineTable(tag);
    const int id = ReturnID();
    ds.FieldByName(QStringLiteral("SPTPPWPBID"))->SetAsInteger(id);
    // 1771-VI parts B and C share one numbering
    const QString filter = (tag == 10 || tag == 11) ? QString() : t.Filter;
    ds.FieldByName(QStringLiteral("SEQ"))
        ->SetAsInteger(NextSeq(QStringLiteral("select Max(Seq) from %1 where SPTPPWPBID=? %2").arg(t.Table, filter), {id}));
    // InsertRow counts from 0 and the position from 1. With five lines and an insert before the
    // third, InsertRow is 2 and the position 3. As 2 is below 5, SEQUENCENO stays null, and that
    // null is how PlaceNewLine later recognises the line.
    FInsertPosition = ds.InsertRow() + 1;
    // A line appended after the last one takes the next order number at once; one inserted
    // between lines gets its place after its post.
    if (ds.InsertRow() >= ds.RecordCount())
        ds.FieldByName(QStringLiteral("SEQUENCENO"))
            ->SetAsInteger(NextSeq(QStringLiteral("select Max(sequenceNo) from %1 where SPTPPWPBID=? %2").arg(t.Table, t.Filter), {id}));
    switch (tag) {
    case 1:
        // The formula key comes from the server and not from a maximum, because formula rows are
        // found by RUMUSID alone, without the return's key. It must differ between all returns.
        ds.FieldByName(QStringLiteral("RUMUSID"))
            ->SetAsInteger(ReadOneInteger(*FMisc, QStringLiteral("select RumusID from GET_URAIANRUMUSID")));
        // Null means a line that shows no amount, such as a heading. EvaluateUraianFormula keeps
        // it null as long as the line's formula gives 0.
        ds.FieldByName(QStringLiteral("BALANCE"))->Clear();
        ds.FieldByName(QStringLiteral("ISCHECKED"))->SetAsInteger(-1);
        ds.FieldByName(QStringLiteral("RUMUSCOUNT"))->SetAsInteger(0);
        StepProgress();
        break;
    case 2:
    case 3:
        // FROMVALUE 0 marks a line whose value is calculated. It has to be stored for 1771-I,
        // because RecalcAll1771I and the cascade select on "FROMVALUE = 0" and a null would not
        // match. 1771-II lines are tested in Before1771IIPost, where null reads as 0.
        ds.FieldByName(QStringLiteral("TIPELAMPIRAN"))->SetAsInteger(tag == 2 ? 0 : 1);
        if (tag == 2)
            ds.FieldByName(QStringLiteral("FROMVALUE"))->SetAsInteger(0);
        ds.FieldByName(QStringLiteral("DETAILID"))
            ->SetAsInteger(ReadOneInteger(*FMisc, QStringLiteral("select DetailID from GET_1771IDETAILID")));
        StepProgress();
        break;
    case 5:
        ds.FieldByName(QStringLiteral("TARIF"))->SetAsCurrency(Currency());
        StepProgress();
        break;
    case 6: StepProgress(); break;
    case 10: ds.FieldByName(QStringLiteral("TYPEOFVIB"))->SetAsInteger(0); break;
    case 11: ds.FieldByName(QStringLiteral("TYPEOFVIB"))->SetAsInteger(1); break;
    default: break;
    }
}

void TdmSPTPP::StepProgress()
{
    if (ProgressBar)
        ProgressBar->Step();
}

// Edits from browse state only, so a line already being inserted or edited keeps its pending
// values, and an empty list gets no row by accident.
void TdmSPTPP::EditUraianLine()
{
    if (FUraian->State() == TDataSetState::dsBrowse && !FUraian->IsEmpty())
        FUraian->Edit();
}

void TdmSPTPP::Edit1771ILine()
{
    if (F1771I->State() == TDataSetState::dsBrowse && !F1771I->IsEmpty())
        F1771I->Edit();
}

void TdmSPTPP::Edit1771IILine()
{
    if (F1771II->State() == TDataSetState::dsBrowse && !F1771II->IsEmpty())
        F1771II->Edit();
}

// Brings the formula and account lists to the current 1771-I line. Pending rows are posted while
// they still belong to the old line. A list that already shows the right DETAILID is not read
// again, which matters because this also runs before each ordinary post of a line.
void TdmSPTPP::Sync1771IDetails()
{
    PostPending(*F1771IRum);
    PostPending(*F1771IAcc);
    const Variant detail = F1771I->Active() && !F1771I->IsEmpty() ? F1771I->FieldByName(QStringLiteral("DETAILID"))->Value()
                                                                   : Variant(-1);
    auto shows = [&](TIBDataSet& ds) {
        return ds.Active() && ds.ParamByName(QStringLiteral("DETAILID")).AsVariant() == detail;
    };
    if (!shows(*F1771IRum))
        ReopenFor(*F1771IRum, QStringLiteral("DETAILID"), detail);
    if (!shows(*F1771IAcc))
        ReopenFor(*F1771IAcc, QStringLiteral("DETAILID"), detail);
}

// ---- order numbers

void TdmSPTPP::NumberUnorderedLines(TIBDataSet& ds)
{
    // Runs before the dataset is open, so the return's key comes from the parameter and not from a
    // field. A null or negative key, as for a dataset opened without a return, leaves nothing to
    // number.
    const TLineTable t = GetLineTable(TagOf(&ds));
    const int id = ds.ParamByName(QStringLiteral("SPTPPWPBID")).IsNull()
                       ? -1
                       : ds.ParamByName(QStringLiteral("SPTPPWPBID")).AsVariant().toInt();
    if (id < 0 || t.Table.isEmpty())
        return;
    const QString unnumbered =
        QStringLiteral("select sequenceNo from %1 where sptppwpbid=? %2 and sequenceno is null").arg(t.Table, t.Filter);
    if (SelectExists(*FMisc, unnumbered, {id})) {
        // Stored at once, so that a clerk who only looks at the return does not hold its lines
        // from everyone else until he closes it. Lines this module itself holds (changed or added
        // and not yet committed) are numbered in its own transaction.
        const QString numbering = QStringLiteral("update %1 set sequenceno=seq where sptppwpbid=?").arg(t.Table);
        // The second check covers lines added in this module's open transaction: the separate
        // short transaction does not see them, so they are still without a number after it has
        // committed. A wait of 0 means a held line sends the work to the own transaction at once.
        if (!WriteAtOnce(numbering, {id}, 0) || SelectExists(*FMisc, unnumbered, {id})) {
            ExecSQLValues(*FMisc, numbering, {id});
            FMisc->Close();
        }
    }
}

// Gives a line inserted between others its place, after its post has stored it. The table is asked
// whether the number is still null, so an ordinary post of an existing line ends here without
// touching the order.
void TdmSPTPP::PlaceNewLine(TIBDataSet& ds)
{
    const TLineTable t = GetLineTable(TagOf(&ds));
    const int id = ReturnID();
    const int seq = Int(ds, "SEQ");
    if (!SelectExists(*FMisc, QStringLiteral("select sequenceNo from %1 where sptppwpbid=? and seq=? %2 and sequenceno is null")
                                  .arg(t.Table, t.Filter),
                      {id, seq}))
        return;
    const int maxNo = ReadOneInteger(
        *FMisc, QStringLiteral("select Max(sequenceNo) seqNo from %1 where sptppwpbid=? %2").arg(t.Table, t.Filter), {id});
    // The position was taken when the row was started. Past the highest number, or without a
    // usable value, the line goes to the end.
    int position = FInsertPosition;
    if (position <= 0 || position > maxNo) {
        // appended after the last line: its number is the next one, nothing moves
        ExecSQLValues(*FMisc, QStringLiteral("update %1 set sequenceno=? where sptppwpbid=? %2 and seq=?").arg(t.Table, t.Filter),
                      {maxNo + 1, id, seq});
        FMisc->Close();
        // The row as shown takes its number without a post of its own.
        ds.Refresh();
        return;
    }
    ExecSQLValues(*FMisc,
                  QStringLiteral("update %1 set sequenceno=sequenceno+1 where sptppwpbid=? %2 and sequenceno>=?").arg(t.Table, t.Filter),
                  {id, position});
    ExecSQLValues(*FMisc, QStringLiteral("update %1 set sequenceno=? where sptppwpbid=? %2 and seq=?").arg(t.Table, t.Filter),
                  {position, id, seq});
    FMisc->Close();
    // The rows have to be fetched again in their new order. AssigningAccounts is raised so that
    // the scrolling this causes does not reload the account pick list, and it gets its former
    // value back because a caller may have set it already.
    const bool assigning = AssigningAccounts;
    AssigningAccounts = true;
    ds.Close();
    ds.Open();
    ds.Locate(QStringLiteral("SEQ"), Variant(seq));
    AssigningAccounts = assigning;
}

// Swaps the order numbers of the current line and its neighbour by direct updates. The line is not
// posted for it, so no amounts are recalculated; formulas are unaffected because they refer to
// SEQ. The first line cannot go up, nor the last one down.
void TdmSPTPP::MoveLine(TIBDataSet& ds, bool down)
{
    if (ds.IsEmpty())
        return;
    PostPending(ds);
    const TLineTable t = GetLineTable(TagOf(&ds));
    const int id = ReturnID();
    const int k = Int(ds, "SEQ");
    const int a = Int(ds, "SEQUENCENO");
    const int row = ds.RecNo();
    if (down ? row >= ds.RecordCount() : row <= 1)
        return;
    // RecNo counts from 1 and WithRowAsCurrent from 0. Moving row 2 down reads index 2, which is
    // the third row; moving it up reads index 0.
    int l = 0, b = 0;
    ds.WithRowAsCurrent(row - 1 + (down ? 1 : -1), [&] {
        l = Int(ds, "SEQ");
        b = Int(ds, "SEQUENCENO");
    });
    ExecSQLValues(*FMisc, QStringLiteral("update %1 set sequenceNo=? where sptppwpbid=? %2 and seq=?").arg(t.Table, t.Filter),
                  {a, id, l});
    ExecSQLValues(*FMisc, QStringLiteral("update %1 set sequenceNo=? where sptppwpbid=? %2 and seq=?").arg(t.Table, t.Filter),
                  {b, id, k});
    FMisc->Close();
    const bool assigning = AssigningAccounts;
    AssigningAccounts = true;
    ds.Close();
    ds.Open();
    ds.Locate(QStringLiteral("SEQ"), Variant(k));
    AssigningAccounts = assigning;
}

// Places a new line and, for the main form, compares the stored balance with the last one seen.
// During a cascade the placing is skipped, because it may close and reopen the dataset the cascade
// is working on.
void TdmSPTPP::LineAfterPost(TIBDataSet& ds)
{
    if (!FCascadeRunning)
        PlaceNewLine(ds);
    if (&ds != FUraian.get())
        return;
    const int seq = Int(ds, "SEQ");
    TIndexSeq_Uraian1771Clm* entry = FBalanceIndex.Find(seq);
    if (!entry)
        entry = &FBalanceIndex.Add(seq, Currency());
    const Currency balance = Cur(ds, "BALANCE");
    // The new balance is remembered before it is carried on. The method then returns at once:
    // entry points into a vector that can grow while other lines are posted, so it must not be
    // used after the call.
    if (balance != entry->Balance && !FCreatingDefaults && !FRecalculating && !FCascadeRunning) {
        entry->Balance = balance;
        RecalcDependentUraian(seq);
        return;
    }
    entry->Balance = balance;
}

// ---- default lines

void TdmSPTPP::AddFormulaRow(TIBDataSet& formulas, const QString& charSign, const Variant& addedSeq,
                             const Variant& withTarif)
{
    // Append fires the list's own handlers, which fill the key and SEQ from the current line, and
    // BeforePost derives SIGN from the text. The formula list therefore has to be open for the
    // right line, and that line posted, before this is called.
    formulas.Append();
    formulas.FieldByName(QStringLiteral("CHAR_SIGN"))->SetAsString(charSign);
    formulas.FieldByName(QStringLiteral("ADDED_SEQ"))->SetValue(addedSeq);
    formulas.FieldByName(QStringLiteral("WITHTARIF"))->SetValue(withTarif);
    formulas.Post();
}

void TdmSPTPP::CreateDefaultLines()
{
    // Only the empty lists are filled; the formula rows name the lines they were made with.
    const bool uraianEmpty = FUraian->IsEmpty(), i1Empty = F1771I->IsEmpty(), i2Empty = F1771II->IsEmpty();
    const bool ivaEmpty = F1771IVA->IsEmpty(), ivbEmpty = F1771IVB->IsEmpty(), tarifEmpty = FTarif->IsEmpty();
    // an empty list numbers its new lines from 1, which its formula rows name
    const int seqShift1771I = 0;
    // Snapshots are taken before the savepoint, so that rows shown and rows stored can go back to
    // the same moment together.
    std::vector<std::pair<TIBDataSet*, TDataSetSnapshot>> before;
    for (TIBDataSet* ds : AllDataSets())
        if (ds->Active())
            before.emplace_back(ds, ds->TakeSnapshot());
    TIBSavepoint step(FDatabase, FTransaction);
    // FRecalculating keeps the posts below from carrying amounts to lines that do not exist yet,
    // and FCreatingDefaults keeps the scroll handlers from reopening the detail lists at each
    // appended line.
    FRecalculating = true;
    FCreatingDefaults = true;
    try {
        if (ivaEmpty)
            CreateDefault1771IVALines();
        if (ivbEmpty)
            CreateDefault1771IVBLines();
        if (i2Empty)
            CreateDefault1771IILines();
        if (i1Empty)
            CreateDefault1771ILines(seqShift1771I);
        if (uraianEmpty)
            CreateDefaultUraianLines(0);
        if (tarifEmpty)
            CreateDefaultTariffBrackets();
        step.Release();
    } catch (...) {
        // The flags come down before the datasets are restored, so that no handler stays switched
        // off after a failure. Snapshots are put back only when the rollback succeeded; if it did
        // not, the written rows are still in the transaction and the datasets go on showing them.
        FRecalculating = false;
        FCreatingDefaults = false;
        if (step.Rollback())
            for (auto& [ds, snapshot] : before)
                if (ds->Active())
                    ds->RestoreSnapshot(snapshot);
        throw;
    }
    FRecalculating = false;
    FCreatingDefaults = false;
    FUraian->First();
    F1771I->First();
    F1771II->First();
    // The detail lists still show the last line that was built with a formula or accounts, because
    // scrolling did not move them during the creation. They are set to the current lines
    // explicitly.
    Sync1771IDetails();
    ReopenFor(*FUrRum, QStringLiteral("RUMUSID"),
              FUraian->IsEmpty() ? Variant(-1) : FUraian->FieldByName(QStringLiteral("RUMUSID"))->Value());
    ReopenFor(*F1771IIAcc, QStringLiteral("DETAILID"),
              F1771II->IsEmpty() ? Variant(-1) : F1771II->FieldByName(QStringLiteral("DETAILID"))->Value());
    RefreshAccountPickList1771I();
    RefreshAccountPickList1771II();
}

void TdmSPTPP::CreateDefault1771IVALines()
{
    // A missing rate leaves TARIF null, which is not the same as the "0" of items 12 to 14. Rates
    // are kept as text and converted by Currency::FromString, so that a rate such as 0.44 does not
    // pass through a binary fraction. A row without text gets the dotted line to be filled in.
    struct TRow {
        const char* Number;
        const char* Text;
        const char* Tarif;
    };
    const QString dots = QStringLiteral(". . . . . . . . . . . . . . . . . . . ");
    const TRow rows[] = {
        {"1.", "BUNGA DEPOSITO / TABUNGAN DAN DISKONTO SBI/SBN", "20"},
        {"2.", "BUNGA DISKONTO OBLIGASI YANG DIPERDAGANGKAN / DILAPORKAN PERDAGANGANNYA DI BURSA EFEK", "20"},
        {"3.", "PENGHASILAN PENJUALAN SAHAM YANG DIPERDAGANGKAN DI BURSA EFEK", "0.1"},
        {"4.", "PENGHASILAN PENJUALAN SAHAM MILIK PERUSAHAAN MODAL VENTURA", "0.1"},
        {"5.", "PENGHASILAN USAHA PENYALUR / DEALER / AGEN PRODUK BBM", nullptr},
        {"6.", "PENGHASILAN PENGALIHAN HAK ATAS TANAH/BANGUNAN ", "5"},
        {"7.", "PENGHASILAN PERSEWAAN ATAS TANAH / BANGUNAN", "10"},
        {"8.", "IMBALAN JASA KONSTRUKSI :", nullptr},
        {nullptr, "a. PELAKSANA KONSTRUKSI", "2"},
        {nullptr, "b. PERENCANA KONSTRUKSI", "4"},
        {nullptr, "c. PENGAWAS KONSTRUKSI", "4"},
        {"9.", "PERWAKILAN DAGANG ASING", "0.44"},
        {"10.", "PELAYARAN / PENERBANGAN ASING", "2.64"},
        {"11.", "PELAYARAN DALAM NEGERI", "1.2"},
        {"12.", "PENILAIAN KEMBALI AKTIVA TETAP", "0"},
        {"13.", "TRANSAKSI DERIVATIF YANG DIPERDAGANGKAN DI BURSA", "0"},
        {"14.", nullptr, "0"},
    };
    TIBDataSet& t = *F1771IVA;
    for (const TRow& r : rows) {
        t.Append();
        if (r.Number)
            t.FieldByName(QStringLiteral("NUMBER"))->SetAsString(QString::fromLatin1(r.Number));
        t.FieldByName(QStringLiteral("JENISPENG"))->SetAsString(r.Text ? QString::fromLatin1(r.Text) : dots);
        if (r.Tarif)
            t.FieldByName(QStringLiteral("TARIF"))->SetAsCurrency(Currency::FromString(QString::fromLatin1(r.Tarif)));
        t.Post();
    }
}

void TdmSPTPP::CreateDefault1771IVBLines()
{
    // Numbers follow the position in the list. The sixth text is one entry written over several
    // source lines: adjacent literals without a comma are joined, so a comma added there would
    // make a new line and shift the numbering.
    const char* const rows[] = {
        "BANTUAN / SUMBANGAN",
        "HIBAH",
        "DIVIDEN / BAGIAN LABA DARI PENYERTAAN MODAL PADA BADAN USAHA DI INDONESIA (Pasal 4 Ayat (3) Huruf f UU PPh)",
        "IURAN DAN PENHASILAN TERTENTU YANG DITERIMA DANA PENSIUN",
        "BAGIAN LABA YANG DITERIMA PERUSAHAAN MODAL VENTURA DARI BADAN PASANGAN USAHA",
        "SISA LEBIH YANG DITERIMA ATAU DIPEROLEH BADAN ATAU LEMBAGA NIRLABA YANG BERGERAK DALAM BIDANG PENDIDIKAN "
        "DAN/ATAU BIDANG PENELITIAN DAN PENGEMBANGAN, YANG TELAH TERDAFTAR PADA INSTANSI YANG MEMBIDANGINYA, YANG "
        "DITANAMKAN KEMBALI DALAM BENTUK SARANA DAN PRASARANA KEGIATAN PENDIDIKAN DAN/ATAU BIDANG PENELITIAN DAN "
        "PENGEMBANGAN (Pasal 4 Ayat(3) Huruf m UU PPh)",
        ". . . . . . . . . . . . . . . . . . . ",
    };
    TIBDataSet& t = *F1771IVB;
    int n = 0;
    for (const char* r : rows) {
        t.Append();
        t.FieldByName(QStringLiteral("NUMBER"))->SetAsString(QString::number(++n) + QStringLiteral("."));
        t.FieldByName(QStringLiteral("JENISPENG"))->SetAsString(QString::fromLatin1(r));
        t.Post();
    }
}

void TdmSPTPP::CreateDefault1771IILines()
{
    // The lines start without accounts. As FRecalculating is set during the creation,
    // Before1771IIPost writes 0 into the three amount columns of each line.
    const char* const rows[] = {"PEMBELIAN BAHAN/BARANG DAGANGAN",
                                "GAJI, UPAH, BONUS, GRATIFIKASI, HONORARIUM, THR, DSB.",
                                "BIAYA TRANSPORTASI",
                                "BIAYA PENYUSUTAN DAN AMORTISASI",
                                "BIAYA SEWA",
                                "BIAYA BUNGA PINJAMAN",
                                "BIAYA SEHUBUNGAN DENGAN JASA",
                                "BIAYA PIUTANG TAK TERTAGIH",
                                "BIAYA ROYALTI",
                                "BIAYA PEMASARAN/PROMOSI",
                                "BIAYA LAINNYA",
                                "PERSEDIAAN AWAL",
                                "PERSEDIAAN AKHIR (-/-)"};
    TIBDataSet& t = *F1771II;
    int n = 0;
    for (const char* r : rows) {
        t.Append();
        t.FieldByName(QStringLiteral("NUMBER"))->SetAsString(QString::number(++n) + QStringLiteral("."));
        t.FieldByName(QStringLiteral("URAIAN"))->SetAsString(QString::fromLatin1(r));
        t.Post();
    }
}

void TdmSPTPP::CreateDefault1771ILines(int seqShift)
{
    // Terms name other lines by SEQ, which for a list built from empty is the position in the
    // table below, counted from 1. The fifth line, "d.", has {2, -3, -4}: turnover less cost of
    // goods sold less other operating costs. A line added in the middle shifts the later ones, and
    // the terms that name them have to follow.
    struct TLine {
        const char* Number;
        const char* Sub;
        const char* Text;
        const char* Kondisi;
        const char* Selisih;
        int Dikali;   // 0 none
        std::vector<int> Terms;   // +n / -n
    };
    const char* pos = "0 JIKA < 0";
    const char* neg = "0 JIKA > 0";
    // Line "8." has to stay last. The main form's "NETTO FISKAL 1771-I" term is made without a
    // line number, and EvaluateUraianFormula then takes the 1771-I line with the highest SEQ.
    const std::vector<TLine> lines = {
        {"1.", nullptr, "PENGHASILAN NETO KOMERSIAL DALAM NEGERI :", nullptr, nullptr, 0, {}},
        {nullptr, "a.", "PEREDARAN USAHA", nullptr, nullptr, 0, {}},
        {nullptr, "b.", "HARGA POKOK PENJUALAN", nullptr, nullptr, 0, {}},
        {nullptr, "c.", "BIAYA USAHA LAINNYA", nullptr, nullptr, 0, {}},
        {nullptr, "d.", "PENGHASILAN NETO DARI USAHA (1a - 1b - 1c)", nullptr, nullptr, 0, {2, -3, -4}},
        {nullptr, "e.", "PENGHASILAN DARI LUAR USAHA", nullptr, nullptr, 0, {}},
        {nullptr, "f.", "BIAYA DARI LUAR USAHA", nullptr, nullptr, 0, {}},
        {nullptr, "g.", "PENGHASILAN NETO DARI LUAR USAHA (1e - 1f)", nullptr, nullptr, 0, {6, -7}},
        {nullptr, "h.", "JUMLAH (1d + 1g) :", nullptr, nullptr, 0, {5, 8}},
        {"2.", nullptr, "PENGHASILAN NETO KOMERSIAL LUAR NEGERI (Diisi dari Lampiran Khusus 7A Kolom 4)", nullptr, nullptr, 0, {}},
        {"3.", nullptr, "JUMLAH PENGHASILAN NETO KOMERSIAL (1h + 2)", nullptr, nullptr, 0, {9, 10}},
        {"4.", nullptr, "PENGHASILAN YANG DIKENAKAN PPh FINAL DAN YANG TIDAK TERMASUK OBJEK PAJAK", nullptr, nullptr, 0, {}},
        {"5.", nullptr, "PENYESUAIAN FISKAL POSITIF :", nullptr, nullptr, 0, {}},
        {nullptr, "a.", "BIAYA YANG DIBEBANKAN / DIKELUARKAN UNTUK KEPENTINGAN PEMEGANG SAHAM, SEKUTU, ATAU ANGGOTA.", pos, nullptr, 0, {}},
        {nullptr, "b.", "PEMBENTUKAN ATAU PEMUPUKAN DANA CADANGAN", pos, nullptr, 0, {}},
        {nullptr, "c.", "PENGGANTIAN ATAU IMBALAN PEKERJAAN ATAU JASA DALAM BENTUK NATURA DAN KENIKMATAN", pos, nullptr, 0, {}},
        {nullptr, "d.",
         "JUMLAH YANG MELEBIHI KEWAJARAN YANG DIBAYARKAN KEPADA PEMEGANG SAHAM / PIHAK YANG MEMPUNYAI HUBUNGAN ISTIMEWA "
         "SEHUBUNGAN DENGAN PEKERJAAN",
         pos, nullptr, 0, {}},
        {nullptr, "e.", "HARTA YANG DIHIBAHKAN, BANTUAN, ATAU SUMBANGAN", pos, nullptr, 0, {}},
        {nullptr, "f.", "PAJAK PENGHASILAN", pos, nullptr, 0, {}},
        {nullptr, "g.", "GAJI YANG DIBAYARKAN KEPADA ANGGOTA PERSEKUTUAN, FIRMA ATAU CV YANG MODALNYA TIDAK TERBAGI ATAS SAHAM",
         pos, nullptr, 0, {}},
        {nullptr, "h.", "SANKSI ADMINISTRASI", pos, nullptr, 0, {}},
        {nullptr, "i.", "SELISIH PENYUSUTAN KOMERSIAL DIATAS PENYUSUTAN FISKAL", pos, "PENYUSUTAN", 0, {}},
        {nullptr, "j.", "SELISIH AMORTISASI KOMERSIAL DIATAS AMORTISASI FISKAL", pos, "AMORTISASI", 0, {}},
        {nullptr, "k.", "BIAYA YANG DITANGGUHKAN PENGAKUANNYA", pos, nullptr, 0, {}},
        {nullptr, "l.", "PENYESUAIAN FISKAL POSITIF LAINNYA", pos, nullptr, 0, {}},
        {nullptr, "m.", "JUMLAH 5a s.d 5l :", nullptr, nullptr, 0, {14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}},
        {"6.", nullptr, "PENYESUAIAN FISKAL NEGATIF :", nullptr, nullptr, 0, {}},
        {nullptr, "a.", "SELISIH PENYUSUTAN KOMERSIAL DIBAWAH PENYUSUTAN FISKAL", neg, "PENYUSUTAN", -1, {}},
        {nullptr, "b.", "SELISIH AMORTISASI KOMERSIAL DIBAWAH AMORTISASI FISKAL", neg, "AMORTISASI", -1, {}},
        {nullptr, "c.", "PENGHASILAN YANG DITANGGUHKAN PENGAKUANNYA", pos, nullptr, 0, {}},
        {nullptr, "d.", "PENYESUAIAN FISKAL NEGATIF LAINNYA", pos, nullptr, 0, {}},
        {nullptr, "e.", "JUMLAH 6a s.d 6d :", nullptr, nullptr, 0, {28, 29, 30, 31}},
        {"7.", nullptr, nullptr, nullptr, nullptr, 0, {}},
        {"8.", nullptr, "PENGHASILAN NETO FISKAL (3 - 4 + 5m - 6e - 7b)", nullptr, nullptr, 0, {11, -12, 26, -32, -33}},
    };
    // The year goes into the text of item 7, the one line without a fixed text. A header without a
    // fiscal year gives 0 there.
    const int year = FHeader->FieldByName(QStringLiteral("FISCALYEAR"))->IsNull()
                         ? 0
                         : FHeader->FieldByName(QStringLiteral("FISCALYEAR"))->AsInteger();
    TIBDataSet& t = *F1771I;
    for (const TLine& l : lines) {
        t.Append();
        if (l.Number)
            t.FieldByName(QStringLiteral("NUMBER"))->SetAsString(QString::fromLatin1(l.Number));
        if (l.Sub)
            t.FieldByName(QStringLiteral("SEQ_NUMBER"))->SetAsString(QString::fromLatin1(l.Sub));
        t.FieldByName(QStringLiteral("URAIAN"))
            ->SetAsString(l.Text ? QString::fromLatin1(l.Text)
                                 : QStringLiteral("FASILITAS PENANAMAN MODAL BERUPA PENGURANGAN PENGHASILAN NETO : ") +
                                       QStringLiteral("TAHUN KE %1 (Diisi dari Lampiran Khusus 4A Angka 5b)")
                                           .arg(QString::number(year)));
        // The name field is set and not the code: its OnChange handler fills KONDISI, and the one
        // of NAMASLSHFA fills SELISIHFISKAL.
        if (l.Kondisi)
            t.FieldByName(QStringLiteral("NAMAKONDISI"))->SetAsString(QString::fromLatin1(l.Kondisi));
        if (l.Selisih)
            t.FieldByName(QStringLiteral("NAMASLSHFA"))->SetAsString(QString::fromLatin1(l.Selisih));
        // Left null otherwise; Before1771IPost then sets the multiplier to 1.
        if (l.Dikali)
            t.FieldByName(QStringLiteral("DIKALI"))->SetAsCurrency(Currency(l.Dikali));
        // The line is posted before its formula rows are made, because they carry its DETAILID.
        t.Post();
        if (!l.Terms.empty()) {
            ReopenFor(*F1771IRum, QStringLiteral("DETAILID"), t.FieldByName(QStringLiteral("DETAILID"))->Value());
            for (int term : l.Terms)
                AddFormulaRow(*F1771IRum, term > 0 ? QStringLiteral("DITAMBAH") : QStringLiteral("DIKURANG"),
                              Variant(std::abs(term) + seqShift), VarNull());
        }
    }
}

void TdmSPTPP::CreateDefaultUraianLines(int seqShift)
{
    struct TLine {
        const char* SeqUraian;
        const char* Judul;
        const char* No;
        const char* Sub;
        const char* Text;   // nullptr: built
        // True stores 0, so the line shows an amount from the start. False leaves null, and a
        // formula that gives 0 does not change that.
        bool Balance;       // 0 instead of null
        int Checked;
        std::vector<std::pair<int, int>> Terms;   // (kind, seq): 1 +, -1 -, 2 with tariff, 3 twelfth
        const char* Special;                      // a quoted term without seq
    };
    const QString dashes65 = QString(65, QLatin1Char('-')), dashes66 = QString(66, QLatin1Char('-'));
    const QString stops52 = QString(52, QLatin1Char('.'));
    const std::vector<TLine> lines = {
        {"A.", "PENGHASILAN", "1.", nullptr, "PENGHASILAN NETO FISKAL ", false, -1, {}, nullptr},
        {nullptr, "KENA PAJAK", nullptr, nullptr, "(Diisi dari Formulir 1771-I nomor 8 Kolom 3)", true, -1, {}, "NETTO FISKAL 1771-I"},
        {nullptr, nullptr, "2.", nullptr, "KOMPENSASI KERUGIAN FISKAL", false, -1, {}, nullptr},
        {nullptr, nullptr, nullptr, nullptr, "(Diisi dari Lampiran Khusus 2A Jumlah Kolom 8)", true, -1, {}, nullptr},
        {nullptr, nullptr, "3.", nullptr, "PENGHASILAN KENA PAJAK (1 - 2)", true, -1, {{1, 2}, {-1, 4}}, nullptr},
        {"B.", "PPh TERUTANG", "4.", nullptr,
         "PPh TERUTANG (Pilih salah satu sesuai dengan kriteria Wajib Pajak. Untuk lebih jelasnya, lihat Buku Petunjuk "
         "Pengisian SPT)",
         false, -1, {}, nullptr},
        {nullptr, nullptr, nullptr, "a.", "Tarif PPh Ps. 17 Ayat (1) Huruf b X Angka 3", false, 0, {{2, 5}}, nullptr},
        {nullptr, nullptr, nullptr, "b.", "Tarif PPh Ps. 17 Ayat (2b) X Angka 3", false, 0, {{2, 5}}, nullptr},
        {nullptr, nullptr, nullptr, "c.", "Tarif PPh Ps. 31E ayat (1)", false, 0, {}, nullptr},
        {nullptr, nullptr, "5.", nullptr,
         "PENGEMBALIAN / PENGURANGAN KREDIT PAJAK LN (PPh Ps.24) YANG TELAH DIPERHITUNGKAN TAHUN LALU", true, -1, {}, nullptr},
        {nullptr, nullptr, "6.", nullptr, "JUMLAH PPh YANG TERUTANG (4 + 5)", true, -1, {{1, 7}, {1, 8}, {1, 9}, {1, 10}}, nullptr},
        {"C.", "KREDIT PAJAK", "7.", nullptr, "PPh DITANGGUNG PEMERINTAH (Proyek Bantuan Luar Negeri)", true, -1, {}, nullptr},
        {nullptr, nullptr, "8.", "a.", "KREDIT PAJAK DALAM NEGERI", false, -1, {}, nullptr},
        {nullptr, nullptr, nullptr, nullptr, "(Diisi dari Formulir 1771-III Jumlah Kolom 5)", true, -1, {}, "TOTAL 1771-III (5)"},
        {nullptr, nullptr, nullptr, "b.", "KREDIT PAJAK LUAR NEGERI", false, -1, {}, nullptr},
        {nullptr, nullptr, nullptr, nullptr, "(Diisi dari Lampiran Khusus 7A Jumlah Kolom 7)", true, -1, {}, nullptr},
        {nullptr, nullptr, nullptr, "c.", "JUMLAH (8a + 8b)", true, -1, {{1, 14}, {1, 16}}, nullptr},
        {nullptr, nullptr, "9.", "a.", "PPh YANG HARUS DIBAYAR SENDIRI", false, 1, {}, nullptr},
        {nullptr, nullptr, nullptr, nullptr, "@65 (6 - 7 - 8c)", true, -1, {{1, 11}, {-1, 12}, {-1, 17}}, nullptr},
        {nullptr, nullptr, nullptr, "b.", "PPh YANG LEBIH DIPOTONG / DIPUNGUT", false, 0, {}, nullptr},
        {nullptr, nullptr, "10.", nullptr, "PPh YANG DIBAYAR SENDIRI", false, -1, {}, nullptr},
        {nullptr, nullptr, nullptr, "a.", "PPh Ps. 25 BULANAN", true, -1, {}, nullptr},
        {nullptr, nullptr, nullptr, "b.", "SPT PPh Ps. 25 (Hanya Pokok Pajak)", true, -1, {}, nullptr},
        {nullptr, nullptr, nullptr, "c.", "PPh Ps. 25 AYAT (8)/FISKAL LUAR NEGERI", true, -1, {}, nullptr},
        {nullptr, nullptr, nullptr, "d.", "JUMLAH (10a + 10b + 10c)", true, -1, {{1, 22}, {1, 23}, {1, 24}}, nullptr},
        {"D.", "PPh KURANG /", "11.", "a.", "PPh YANG KURANG DIBAYAR (PPh Ps. 29)", false, 1, {}, nullptr},
        {nullptr, "LEBIH BAYAR", nullptr, nullptr, "@66 (9 - 10d)", true, -1, {{1, 19}, {-1, 25}}, nullptr},
        {nullptr, nullptr, nullptr, "b.", "PPh YANG LEBIH DIBAYAR (PPh Ps. 28A)", false, 0, {}, nullptr},
        {nullptr, nullptr, "12.", nullptr, nullptr, false, -1, {}, nullptr},
        {nullptr, nullptr, "13.", nullptr, "JUMLAH PPh PADA ANGKA 11.b MOHON :", false, -1, {}, nullptr},
        {nullptr, nullptr, nullptr, nullptr, "DIRESTITUSIKAN", false, 1, {}, nullptr},
        {nullptr, nullptr, nullptr, nullptr, "DIPERHITUNGKAN DENGAN UTANG PAJAK", false, 0, {}, nullptr},
        {"E.", "ANGSURAN PPh", "14.", "a.", "PENGHASILAN YANG MENJADI DASAR PERHITUNGAN ANGSURAN", true, -1, {}, nullptr},
        {nullptr, "PASAL 25", nullptr, "b.", "KOMPENSASI KERUGIAN", false, -1, {}, nullptr},
        {nullptr, "TAHUN", nullptr, nullptr, "(Diisi dari Lampiran Khusus 2A Kolom 9)", true, -1, {}, nullptr},
        {nullptr, "BERJALAN", nullptr, "c.", "PENGHASILAN KENA PAJAK (14a - 14b)", true, -1, {{1, 33}, {-1, 35}}, nullptr},
        {nullptr, nullptr, nullptr, "d.", "PPh YANG TERUTANG", false, -1, {}, nullptr},
        {nullptr, nullptr, nullptr, nullptr, "(Tarif PPh dari Bagian B nomor 4 X 14c)", true, -1, {{2, 36}}, nullptr},
        {nullptr, nullptr, nullptr, "e.",
         "KREDIT PAJAK TAHUN PAJAK YANG LALU ATAS PENGHASILAN YANG TERMASUK DALAM ANGKA 14a YANG DIPOTONG / DIPUNGUT OLEH "
         "PIHAK LAIN",
         true, -1, {}, nullptr},
        {nullptr, nullptr, nullptr, "f.", "PPh YANG HARUS DIBAYAR SENDIRI (14d - 14e)", true, -1, {{1, 38}, {-1, 39}}, nullptr},
        {nullptr, nullptr, nullptr, "g.", "PPh PASAL 25 : (1/12 X 14f)", true, -1, {{3, 40}}, nullptr},
        {"F.", "PPh FINAL DAN", "15.", "a.", "PPh FINAL :", false, -1, {}, nullptr},
        {nullptr, "PENGHASILAN", nullptr, " ", "(Diisi dari Formulir 1771-IV Bagian A Jumlah Kolom 5)", true, -1, {}, "TOTAL 1771-IVA (5)"},
        {nullptr, "BUKAN", nullptr, "b.", "PENGHASILAN YANG TIDAK TERMASUK OBJEK PAJAK :", false, -1, {}, nullptr},
        {nullptr, "OBJEK PAJAK", nullptr, " ", "PENGHASILAN BRUTO", false, -1, {}, nullptr},
        {nullptr, nullptr, nullptr, " ", "(Diisi dari Formulir 1771-IV Bagian B Jumlah Kolom 3)", true, -1, {}, "TOTAL 1771-IVB (3)"},
        {"G.", "PERNYATAAN", "16.", "a.",
         "Ada Transaksi Dalam Hubungan Istimewa dan/atau Transaksi dengan Pihak yang Merupakan Penduduk Negara Tax Haven "
         "Country.",
         false, 0, {}, nullptr},
        {nullptr, "TRANSAKSI DALAM", nullptr, nullptr,
         "(Wajib melampirkan Lampiran Khusus 3A, 3A-1, dan 3A-2 Buku Petunjuk Pengisian SPT)", false, -1, {}, nullptr},
        {nullptr, "HUBUNGAN ISTIMEWA", nullptr, "b.",
         "Tidak Ada Transaksi Dalam Hubungan Istimewa dan/atau Transaksi dengan Pihak yang Merupakan Penduduk Negara Tax "
         "Haven Country.",
         false, 0, {}, nullptr},
        {"H.", "LAMPIRAN", "17.", nullptr, "SELAIN LAMPIRAN-LAMPIRAN 1771-I, 1771-II, 1771-III, 1771-IV, 1771-V, 1771-VI",
         false, -1, {}, nullptr},
        {nullptr, nullptr, nullptr, nullptr, "BERSAMA INI DILAMPIRKAN PULA :", false, -1, {}, nullptr},
        {nullptr, nullptr, nullptr, "a.", "SURAT SETORAN PAJAK LEMBAR KE-3 Pph PASAL 29", false, 1, {}, nullptr},
        {nullptr, nullptr, nullptr, "b.", "LAPORAN KEUANGAN", false, 1, {}, nullptr},
        {nullptr, nullptr, nullptr, "c.",
         "TRANSKRIP KUTIPAN ELEMEN-ELEMEN DARI LAPORAN KEUANGAN (Lampiran Khusus 8A-1/8A-2/8A-3/8A-4/8A-5/8A-6)", false, 1,
         {}, nullptr},
        {nullptr, nullptr, nullptr, "d.",
         "DAFTAR PENYUSUTAN DAN AMORTISASI FISKAL (Lampiran Khusus 1A pada Buku Petunjuk Pengisian SPT)", false, 1, {}, nullptr},
        {nullptr, nullptr, nullptr, "e.",
         "PERHITUNGAN KOMPENSASI KERUGIAN FISKAL (Lampiran Khusus 2A Buku Petunjuk Pengisian SPT)", false, 1, {}, nullptr},
        {nullptr, nullptr, nullptr, "f.", "DAFTAR FASILITAS PENANAMAN MODAL (Lampiran Khusus 4A Buku Petunjuk Pengisian SPT)",
         false, 1, {}, nullptr},
        {nullptr, nullptr, nullptr, "g.", "DAFTAR CABANG UTAMA PERUSAHAAN (Lampiran Khusus 5A Buku Petunjuk Pengisian SPT)",
         false, 1, {}, nullptr},
        {nullptr, nullptr, nullptr, "h.", "SURAT SETORAN PAJAK LEMBAR KE-3 PPh PASAL 26 AYAT (4) (Khusus bagi BUT)", false, 1,
         {}, nullptr},
        {nullptr, nullptr, nullptr, "i.",
         "PERHITUNGAN PPh PASAL 26 AYAT (4) (Khusus BUT) (Lampiran Khusus 6A Buku Petunjuk Pengisian SPT)", false, 1, {}, nullptr},
        {nullptr, nullptr, nullptr, "j.", "KREDIT PAJAK LUAR NEGERI (Lampiran Khusus 7A Buku Petunjuk Pengisian SPT)", false,
         1, {}, nullptr},
        {nullptr, nullptr, nullptr, "k.", "SURAT KUASA KHUSUS (Bila dikuasakan)", false, 1, {}, nullptr},
        {nullptr, nullptr, nullptr, "l.", "@.", false, 0, {}, nullptr},
        {nullptr, nullptr, nullptr, "m.", "@.", false, 0, {}, nullptr},
        {nullptr, nullptr, nullptr, "n.", "@.", false, 0, {}, nullptr},
    };
    // Without a return date, today's date is used in the text of item 12.
    const TDateTime sptDate = FHeader->FieldByName(QStringLiteral("SPTDATE"))->IsNull()
                                  ? Date()
                                  : FHeader->FieldByName(QStringLiteral("SPTDATE"))->AsDateTime();
    TIBDataSet& t = *FUraian;
    for (const TLine& l : lines) {
        t.Append();
        auto set = [&](const char* field, const char* value) {
            if (value)
                t.FieldByName(QString::fromLatin1(field))->SetAsString(QString::fromLatin1(value));
        };
        set("SEQ_URAIAN", l.SeqUraian);
        set("JUDULURAIAN", l.Judul);
        set("NO_URAIAN", l.No);
        set("SEQSUB_URAIAN", l.Sub);
        // A null text builds the sentence with the payment date, and "@" marks a text with a drawn
        // part. "@65 (6 - 7 - 8c)" becomes 65 dashes followed by " (6 - 7 - 8c)", as the three
        // characters of the mark are skipped; "@." alone becomes the 52 stops of a line to fill
        // in.
        QString text;
        if (!l.Text)
            text = QStringLiteral("PPh YANG KURANG DIBAYAR PADA ANGKA 11.a DISETOR TANGGAL ") +
                   sptDate.ToQDate().toString(QStringLiteral("dd/MM/yyyy"));
        else if (qstrcmp(l.Text, "@.") == 0)
            text = stops52;
        else if (qstrncmp(l.Text, "@65", 3) == 0)
            text = dashes65 + QString::fromLatin1(l.Text + 3);
        else if (qstrncmp(l.Text, "@66", 3) == 0)
            text = dashes66 + QString::fromLatin1(l.Text + 3);
        else
            text = QString::fromLatin1(l.Text);
        t.FieldByName(QStringLiteral("URAIAN"))->SetAsString(text);
        if (l.Balance)
            t.FieldByName(QStringLiteral("BALANCE"))->SetAsCurrency(Currency());
        t.FieldByName(QStringLiteral("ISCHECKED"))->SetAsInteger(l.Checked);
        // The post stores the line and its RUMUSID, which the formula rows made next are tied to.
        t.Post();
        if (!l.Terms.empty() || l.Special) {
            ReopenFor(*FUrRum, QStringLiteral("RUMUSID"), t.FieldByName(QStringLiteral("RUMUSID"))->Value());
            if (l.Special)
                AddFormulaRow(*FUrRum, QString::fromLatin1(l.Special), VarNull(), VarNull());
            for (const auto& [kind, seq] : l.Terms) {
                const Variant added(seq + seqShift);
                switch (kind) {
                case 1: AddFormulaRow(*FUrRum, QStringLiteral("DITAMBAH"), added, VarNull()); break;
                case -1: AddFormulaRow(*FUrRum, QStringLiteral("DIKURANG"), added, VarNull()); break;
                case 2: AddFormulaRow(*FUrRum, QStringLiteral("DITAMBAH"), added, Variant(1)); break;
                default: AddFormulaRow(*FUrRum, QStringLiteral("DIBAGI 12"), added, VarNull()); break;
                }
            }
        }
    }
}

void TdmSPTPP::CreateDefaultTariffBrackets()
{
    // Each range starts where the one before ends, since TaxByBrackets taxes the part above
    // FROMBALANCE and would otherwise leave a gap or count a part twice. The upper end of the last
    // range does not limit anything there.
    const std::pair<int64_t, int64_t> ranges[] = {
        {0, 50000000LL}, {50000000LL, 100000000LL}, {100000000LL, 100000000000000LL}};
    const int rates[] = {10, 15, 30};
    for (int i = 0; i < 3; ++i) {
        FTarif->Append();
        FTarif->FieldByName(QStringLiteral("FROMBALANCE"))->SetAsCurrency(Currency(ranges[i].first));
        FTarif->FieldByName(QStringLiteral("TOBALANCE"))->SetAsCurrency(Currency(ranges[i].second));
        FTarif->FieldByName(QStringLiteral("TARIF"))->SetAsCurrency(Currency(rates[i]));
        FTarif->Post();
    }
}

// ---- formulas

int TdmSPTPP::UraianSignOf(const QString& charSign)
{
    // The two arrays belong together by index, so an operation is added to both at the same place.
    // The comparison is exact, including case and blanks. The numbers are stored in SIGN and are
    // the cases of EvaluateUraianFormula, so changing one changes the meaning of rows already
    // stored.
    static const char* const texts[] = {"DITAMBAH",           "DIKURANG",           "DIBAGI 12",          "NETTO FISKAL 1771-I",
                                        "TOTAL 1771-II (3)",  "TOTAL 1771-II (4)",  "TOTAL 1771-II (5)",  "TOTAL 1771-II (6)",
                                        "TOTAL 1771-III (4)", "TOTAL 1771-III (5)", "TOTAL 1771-IVA (3)", "TOTAL 1771-IVA (5)",
                                        "TOTAL 1771-IVB (3)", "TOTAL 1771-VA (4)",  "TOTAL 1771-VA (6)",  "TOTAL 1771-VIA (4)",
                                        "TOTAL 1771-VIB (4)"};
    static const int signs[] = {1, -1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (size_t i = 0; i < std::size(texts); ++i)
        if (charSign == QString::fromLatin1(texts[i]))
            return signs[i];
    return 0;
}

int TdmSPTPP::CountFormulaTerms(int rumusID)
{
    // Counts with the same condition as the rumusCount column of the line's select, but from the
    // table, so a formula row still being edited is not included as changed.
    return ReadOneInteger(*FMisc,
                          QStringLiteral("select count(rumusid) rumusCount from SPTPPWPB_URAIAN_RUMUS where rumusid = ? "
                                         "and (coalesce(CHAR_SIGN, '') <> '')"),
                          {rumusID});
}

void TdmSPTPP::EvaluateCurrentUraianFormula()
{
    // Default lines are made with their formulas one row at a time, and some terms name lines that
    // come later, so nothing is evaluated until the whole list is there.
    if (FCreatingDefaults || !FUrRum->Active() || FUrRum->IsEmpty())
        return;
    EvaluateUraianFormula(FUrRum->FieldByName(QStringLiteral("RUMUSID"))->AsInteger());
}

Currency TdmSPTPP::TaxByBrackets(bool withTariff, Currency amount)
{
    // Without the tariff mark the amount passes through unchanged, which lets callers send each
    // term through here. With it, the tax is progressive: each bracket's rate applies to the part
    // of the amount that lies inside that bracket.
    if (!withTariff)
        return amount;
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTransaction);
    ExecSQLValues(q, QStringLiteral("Select FROMBALANCE, TOBALANCE, TARIF from SPTPPWPB_TARIF where SPTPPWPBID=? order by "
                                    "FROMBALANCE, TOBALANCE"),
                  {ReturnID()});
    struct TBracket {
        Currency From, To, Rate;
    };
    std::vector<TBracket> brackets;
    while (!q.Eof()) {
        brackets.push_back({q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency(),
                            q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency(),
                            q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency()});
        q.Next();
    }
    q.Close();
    Currency tax;
    for (size_t i = 0; i < brackets.size(); ++i) {
        const TBracket& b = brackets[i];
        // The brackets come sorted by their lower end, so the first one that starts at or above
        // the amount ends the loop. An amount of 0 or less gives no tax when the lowest bracket
        // starts at 0.
        if (!(b.From < amount))
            break;
        const bool last = i + 1 == brackets.size();
        // With the default brackets, 120,000,000 gives 50,000,000 at 10%, 50,000,000 at 15% and
        // 20,000,000 at 30%: 5,000,000 + 7,500,000 + 6,000,000 = 18,500,000. The last bracket
        // takes the whole rest, whatever its upper end says.
        const Currency part = !last && amount > b.To ? b.To - b.From : amount - b.From;
        tax += Round4(part.ToExtended() * b.Rate.ToExtended() / 100);
    }
    return tax;
}

void TdmSPTPP::EvaluateUraianFormula(int rumusID)
{
    // Adds up the terms of one formula from the stored rows, then writes the total to the line
    // that owns it. The post at the end fires LineAfterPost, which remembers the new balance and,
    // outside a cascade or recalculation, carries it on.
    const int id = ReturnID();
    struct TTerm {
        int Sign = 0, AddedSeq = 0;
        bool Tarif = false;
    };
    // The terms are copied and the query closed before any of them is worked out. Posting pending
    // edits below can start a cascade that comes back into this method and uses the same
    // FLoop1771.
    std::vector<TTerm> terms;
    ExecSQLValues(*FLoop1771, QStringLiteral("Select Sign, Added_Seq, WithTarif Tarif from SPTPPWPB_URAIAN_RUMUS where RumusID=?"),
                  {rumusID});
    while (!FLoop1771->Eof()) {
        terms.push_back({FLoop1771->Fields(0).IsNull() ? 0 : FLoop1771->Fields(0).AsInteger(),
                         FLoop1771->Fields(1).IsNull() ? 0 : FLoop1771->Fields(1).AsInteger(),
                         !FLoop1771->Fields(2).IsNull() && FLoop1771->Fields(2).AsInteger() == 1});
        FLoop1771->Next();
    }
    FLoop1771->Close();
    if (terms.empty())
        return;
    Currency total;
    auto line = [&](int seq) {
        return ReadCurrency(QStringLiteral("Select Balance from SPTPPWPB_URAIAN where SptPPWPBID=? and seq=?"), {id, seq});
    };
    auto sum = [&](const char* expr, const char* table, const char* filter) {
        return ReadCurrency(QStringLiteral("Select Sum(%1) Balance from %2 where SPTPPWPBID=? %3")
                                .arg(QString::fromLatin1(expr), QString::fromLatin1(table), QString::fromLatin1(filter)),
                            {id});
    };
    for (const TTerm& t : terms) {
        switch (t.Sign) {
        case 1:
            // Amounts are read from the table, so a line still being edited is posted first;
            // otherwise its old amount would be added.
            PostUraianEdits();
            total += TaxByBrackets(t.Tarif, line(t.AddedSeq));
            break;
        case -1: total -= TaxByBrackets(t.Tarif, line(t.AddedSeq)); break;
        // The tariff, if marked, is applied before the division: a line of 12,000,000 adds
        // 1,000,000 without it.
        case 2: total += Round4(TaxByBrackets(t.Tarif, line(t.AddedSeq)).ToExtended() / 12); break;
        case 3: {
            Post1771IEdits();
            int n = t.AddedSeq;
            // Without a line number the last 1771-I line is meant, which in the default list is
            // the fiscal net income.
            if (n == 0)
                n = ReadOneInteger(*FMisc, QStringLiteral("select Max(Seq) seq from SPTPPWPB_1771I where TipeLampiran=0 and SPTPPWPBID=?"),
                                   {id});
            total += TaxByBrackets(t.Tarif, ReadCurrency(QStringLiteral("Select Balance from SPTPPWPB_1771I where TipeLampiran=0 "
                                                                        "and SPTPPWPBID=? and seq = ?"),
                                                         {id, n}));
            break;
        }
        case 4: case 5: case 6: case 7: {
            // Pending 1771-II edits go to the table before they are summed. Signs 4 to 7 pick the
            // expression by Sign - 4, so 6 reads OTHEXPENSE and 7 the three columns together. The
            // TipeLampiran filter keeps 1771-I lines, which share the table, out of the sum.
            Post1771IIEdits();
            static const char* const exprs[] = {"COGS", "EXPENSE", "OTHEXPENSE", "COGS+EXPENSE+OTHEXPENSE"};
            total += TaxByBrackets(t.Tarif, sum(exprs[t.Sign - 4], "SPTPPWPB_1771I", "and TipeLampiran=1"));
            break;
        }
        case 8: case 9:
            Post1771IIIEdits();
            total += TaxByBrackets(t.Tarif, sum(t.Sign == 8 ? "NILAIJENISPENG" : "NILAIPAJAKPENG", "SPTPPWPB_1771III", ""));
            break;
        case 10: case 11: case 12:
            Post1771IVEdits();
            total += TaxByBrackets(t.Tarif, t.Sign == 12 ? sum("PENGBRUTO", "SPTPPWPB_1771IVB", "")
                                                         : sum(t.Sign == 10 ? "DASARPAJAK" : "PPHTERUTANG", "SPTPPWPB_1771IVA", ""));
            break;
        case 13: case 14:
            Post1771VEdits();
            total += TaxByBrackets(t.Tarif, sum(t.Sign == 13 ? "MODALSETOR" : "DEVIDEN", "SPTPPWPB_1771VA", ""));
            break;
        case 15: case 16:
            Post1771VIEdits();
            total += TaxByBrackets(t.Tarif, t.Sign == 15 ? sum("PENYMODAL", "SPTPPWPB_1771VIA", "")
                                                         : sum("PINJAMAN", "SPTPPWPB_1771VIB", ""));
            break;
        default: break;
        }
    }
    // A formula of terms that name nothing leaves the line alone; a line without amount stays
    // without one while its formula gives 0.
    const bool anyTerm = std::any_of(terms.begin(), terms.end(), [](const TTerm& t) { return t.Sign != 0; });
    if (!anyTerm)
        return;
    // the line that owns the formula
    if (FUraian->IsEmpty() || FUraian->FieldByName(QStringLiteral("RUMUSID"))->AsInteger() != rumusID) {
        // The line being left is posted before the dataset moves. When no line of the open return
        // has this RUMUSID, the total is dropped and nothing is written.
        PostUraianEdits();
        if (!FUraian->Locate(QStringLiteral("RUMUSID"), Variant(rumusID)))
            return;
    }
    TField* balance = FUraian->FieldByName(QStringLiteral("BALANCE"));
    if (total == Currency() && balance->IsNull())
        return;
    // An unchanged amount is not posted again, which saves the post and the handlers behind it. A
    // line in edit is posted all the same, so that its other pending changes are stored too.
    if (!balance->IsNull() && balance->AsCurrency() == total && !Editing(*FUraian))
        return;
    if (!Editing(*FUraian))
        FUraian->Edit();
    balance->SetAsCurrency(total);
    FUraian->Post();
}

Currency TdmSPTPP::Sum1771IFormula(int detailID)
{
    const int id = ReturnID();
    std::vector<std::pair<int, int>> terms;
    ExecSQLValues(*FLoop, QStringLiteral("Select Sign, Added_Seq from SPTPPWPB_URAIAN_RUMUS where DetailID=?"), {detailID});
    while (!FLoop->Eof()) {
        terms.emplace_back(FLoop->Fields(0).IsNull() ? 0 : FLoop->Fields(0).AsInteger(),
                           FLoop->Fields(1).IsNull() ? 0 : FLoop->Fields(1).AsInteger());
        FLoop->Next();
    }
    FLoop->Close();
    Currency total;
    for (const auto& [sign, seq] : terms) {
        if (sign != 1 && sign != -1)
            continue;
        const Currency b = ReadCurrency(
            QStringLiteral("Select Balance from SPTPPWPB_1771I where SptPPWPBID=? and seq=? and TipeLampiran=0"), {id, seq});
        total += sign == 1 ? b : -b;
    }
    return total;
}

void TdmSPTPP::Compute1771ILineValue()
{
    // A line takes its value either from its formula or from its accounts plus the depreciation
    // difference, never from both. The two detail lists have to show this line already;
    // Before1771IPost sees to that through Sync1771IDetails.
    TIBDataSet& l = *F1771I;
    if (!Editing(l))
        l.Edit();
    TIBDataSet& r = *F1771IRum;
    // A single row without an operation does not make a formula, so such a line still counts its
    // accounts. Two or more rows do, even if some of them have no operation.
    const bool formula = r.RecordCount() >= 2 || (r.RecordCount() == 1 && Int(r, "SIGN") != 0);
    if (formula) {
        l.FieldByName(QStringLiteral("NILAI"))->SetAsCurrency(Sum1771IFormula(Int(l, "DETAILID")));
        return;
    }
    Currency cogs, expense, other;
    const Currency accounts = SumLinkedAccounts(*F1771IAcc, cogs, expense, other);
    l.FieldByName(QStringLiteral("NILAI"))->SetAsCurrency(accounts + GetDepreciationDifference(Int(l, "SELISIHFISKAL", -1)));
}

void TdmSPTPP::Before1771IPost()
{
    // Turns the value (NILAI) into the amount other lines use (BALANCE). A line with FROMVALUE
    // other than 0 keeps the value it has; its multiplier and condition still apply.
    TIBDataSet& l = *F1771I;
    TField* dikali = l.FieldByName(QStringLiteral("DIKALI"));
    if (dikali->IsNull())
        dikali->SetAsCurrency(Currency(1));
    // In a cascade Recalc1771ILine has just set NILAI, and the detail lists may show another line,
    // so neither is touched here.
    if (!FCascadeRunning) {
        Sync1771IDetails();
        if (Int(l, "FROMVALUE") == 0)
            Compute1771ILineValue();
    }
    const Currency nilai = Cur(l, "NILAI");
    Currency balance = nilai * Cur(l, "DIKALI");
    const int kondisi = Int(l, "KONDISI", -1);
    // The condition looks at the value before the multiplication. A value of -30 with multiplier
    // -1 and code 2 gives 30, because -30 is not above 0; testing the product would have made it
    // 0.
    if ((kondisi == 1 && nilai < Currency()) || (kondisi == 2 && nilai > Currency()))
        balance = Currency();
    l.FieldByName(QStringLiteral("BALANCE"))->SetAsCurrency(balance);
}

void TdmSPTPP::After1771IPost()
{
    // A cascade moves on to the dependent lines itself, and a whole recalculation visits the
    // calculated lines in turn. Starting another cascade from here would repeat that work.
    if (FCascadeRunning || FRecalculating)
        return;
    PlaceNewLine(*F1771I);
    if (FCreatingDefaults)
        return;
    const Currency balance = Cur(*F1771I, "BALANCE");
    if (balance != FBalance1771IBeforeEdit)
        RecalcDependent1771I(Int(*F1771I, "SEQ"));
}

void TdmSPTPP::Before1771IIPost()
{
    // The amounts are taken from the accounts during a whole recalculation only; an ordinary post
    // stores what the fields hold.
    TIBDataSet& l = *F1771II;
    if (!FRecalculating || Int(l, "FROMVALUE") != 0)
        return;
    const Variant detail = l.FieldByName(QStringLiteral("DETAILID"))->Value();
    // In a bulk walk the scroll handler does not follow the line, so the account list may still
    // belong to the previous one and its accounts would be added to this line.
    if (!F1771IIAcc->Active() || F1771IIAcc->ParamByName(QStringLiteral("DETAILID")).AsVariant() != detail)
        ReopenFor(*F1771IIAcc, QStringLiteral("DETAILID"), detail);
    Currency cogs, expense, other;
    SumLinkedAccounts(*F1771IIAcc, cogs, expense, other);
    l.FieldByName(QStringLiteral("COGS"))->SetAsCurrency(cogs);
    l.FieldByName(QStringLiteral("EXPENSE"))->SetAsCurrency(expense);
    l.FieldByName(QStringLiteral("OTHEXPENSE"))->SetAsCurrency(other);
}

Currency TdmSPTPP::SumLinkedAccounts(TDataSet& accounts, Currency& cogs, Currency& expense, Currency& otherExpense)
{
    // Returns the signed total for a 1771-I line and, in the three references, the split for a
    // 1771-II line. The split is not a breakdown of the total: types 7 to 17 and 21 count in the
    // total but in none of the three.
    cogs = expense = otherExpense = Currency();
    Currency total;
    const Variant from = FHeader->FieldByName(QStringLiteral("FROMDATE"))->Value();
    const Variant to = FHeader->FieldByName(QStringLiteral("TODATE"))->Value();
    std::vector<std::pair<QString, int>> rows;
    for (int i = 0; i < accounts.RecordCount(); ++i)
        accounts.WithRowAsCurrent(i, [&] {
            rows.emplace_back(accounts.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), Int(accounts, "ACCOUNTTYPE"));
        });
    for (const auto& [account, type] : rows) {
        // Types 17 to 21 count with their movement between the header's two dates, types 7 to 16
        // with their balance at the end date. Any other type adds nothing.
        if (type < 7 || type > 21)
            continue;
        // An account with children adds 0, both as a movement and as a balance, so that linking a
        // parent next to its children does not count the same postings twice.
        const bool parent = SelectExists(*FMisc, QStringLiteral("Select glaccount from GLACCNT where ParentAccount=?"), {account});
        Currency amount;
        if (type >= 17) {
            // During a whole recalculation the movements may have been read in advance. An account
            // missing from the map then had no movement and counts as 0, without a question to the
            // server.
            if (!parent && FMovementsRead) {
                const auto it = FMovements.find(account);
                amount = it == FMovements.end() ? Currency() : it->second;
            } else if (!parent) {
                amount = ReadCurrency(QStringLiteral("Select BaseAmount from Get_FromTo_SaldoAcc(?, ?, ?)"), {account, from, to});
            }
            if (type == 18)
                cogs += amount;
            else if (type == 19)
                expense += amount;
            else if (type == 20)
                otherExpense += amount;
            // Types 17 and 21 change their sign: a movement of -500 on a type 17 account adds 500
            // to the total, while 300 on a type 18 account adds 300 there and to cogs. Below,
            // types 13 to 16 are turned round in the same way.
            total += (type == 17 || type == 21) ? -amount : amount;
        } else {
            if (!parent)
                amount = ReadCurrency(QStringLiteral("Select BaseAmount from Get_SaldoAccount(?, ?, ?)"), {account, to, to});
            total += type >= 13 ? -amount : amount;
        }
    }
    return total;
}

Currency TdmSPTPP::GetDepreciationDifference(int kind)
{
    // -1 arrives here for a line without a depreciation difference, which is the usual case.
    if (kind != 1 && kind != 2)
        return Currency();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTransaction);
    // Assets without a fiscal amount in the period are left out. A missing correction percentage
    // counts as 100, the full fiscal amount. Kind 1 takes the tangible assets and kind 2 the
    // intangible ones, with an unset mark counted as tangible.
    ExecSQLValues(q,
                  QStringLiteral("select V.AMOUNTFIS, V.AMOUNTACC, coalesce(a.Correctionpercentage, 100) from FIXASSET a "
                                 "inner join FAFISCAL f on f.ASSETFISTYPE = a.ASSETFISTYPE left outer join "
                                 "VIEW_SPT_PENYAMOR(a.ASSETID, ?, ?) V on V.FA_ID = a.ASSETID where "
                                 "coalesce(V.AMOUNTFIS, 0) <> 0 and coalesce(a.INTANGIBLE, 0) = ?"),
                  {FHeader->FieldByName(QStringLiteral("FROMDATE"))->Value(), FHeader->FieldByName(QStringLiteral("TODATE"))->Value(),
                   kind == 1 ? 0 : 1});
    Currency total;
    while (!q.Eof()) {
        const Currency fis = q.Fields(0).AsCurrency();
        const Currency acc = q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
        const Currency pct = q.Fields(2).AsCurrency();
        // Only the given percentage of the fiscal amount is admitted. With commercial 70, fiscal
        // 100 and 50% the admitted part is 50 and the asset adds 20; with 100% it adds -30. A
        // positive total means the books took more than is admitted.
        const Currency admitted = Round4(fis.ToExtended() * pct.ToExtended() / 100);
        total += acc - admitted;
        q.Next();
    }
    q.Close();
    return total;
}

// ---- whole-return recalculation

void TdmSPTPP::RecalcAll1771II()
{
    // An edit and a post of each line are enough, because Before1771IIPost fetches the amounts.
    // That handler works only while FRecalculating is set, so the caller has to set it; without it
    // the lines are written back as they were.
    TIBDataSet& l = *F1771II;
    PostPending(l);
    TFlag bulk(FBulkPosting);
    TDetached detached(l);
    // Declared after the other two guards and so destroyed before them: the return to the first
    // line happens while FBulkPosting is still set and the controls are off. The Active test keeps
    // the destructor from moving in a dataset that a failure has left closed.
    struct TFirst {
        TDataSet& D;
        ~TFirst()
        {
            if (D.Active())
                D.First();
        }
    } first{l};
    for (l.First(); !l.Eof(); l.Next()) {
        l.Edit();
        l.Post();
    }
}

void TdmSPTPP::RecalcAll1771I()
{
    // Reposts each calculated line so that Before1771IPost works it out anew; lines with a typed
    // value are left out by the FROMVALUE condition. The line the user stood on is found again by
    // SEQ at the end.
    PostPending(*F1771I);
    TFlag bulk(FBulkPosting);
    TDetached detached(*F1771I);
    const Variant at = F1771I->IsEmpty() ? VarNull() : F1771I->FieldByName(QStringLiteral("SEQ"))->Value();
    std::vector<int> details;
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTransaction);
    ExecSQLValues(q, QStringLiteral("select i.DetailId, i.Seq from SPTPPWPB_1771I i where i.SPTPPWPBID = ? and i.TIPELAMPIRAN = 0 "
                                    "and i.FROMVALUE = 0 order by Seq"),
                  {ReturnID()});
    while (!q.Eof()) {
        details.push_back(q.Fields(0).AsInteger());
        q.Next();
    }
    q.Close();
    // The lines that take their value from accounts first, then the sums over them in order: a
    // sum that names a later line sees that line's new value.
    for (int d : details) {
        if (!F1771I->Locate(QStringLiteral("DETAILID"), Variant(d)))
            continue;
        F1771I->Edit();
        F1771I->Post();
    }
    if (!VarIsNullOrEmpty(at))
        F1771I->Locate(QStringLiteral("SEQ"), at);
}

void TdmSPTPP::Recalc1771ILine(int detailID)
{
    // Used inside a cascade: NILAI is set here and Before1771IPost, which does not recompute then,
    // derives BALANCE from it. A line whose sum has not changed is not posted.
    if (!F1771I->Locate(QStringLiteral("DETAILID"), Variant(detailID)))
        return;
    const Currency value = Sum1771IFormula(detailID);
    if (value == Cur(*F1771I, "NILAI") && !Editing(*F1771I))
        return;
    if (!Editing(*F1771I))
        F1771I->Edit();
    F1771I->FieldByName(QStringLiteral("FROMVALUE"))->SetAsInteger(0);
    F1771I->FieldByName(QStringLiteral("NILAI"))->SetAsCurrency(value);
    F1771I->Post();
}

void TdmSPTPP::RepostAllFormulas()
{
    // Works out the main-form formulas in an order where each line comes after the lines it takes
    // amounts from, whatever their place on the form. The order is settled before anything is
    // evaluated, so a loop is refused with no line recalculated.
    PostUraianEdits();
    PostPending(*FUrRum);
    const int id = ReturnID();
    // The lines with formulas and the lines their terms name, so that a line is computed after
    // every line it takes an amount from; a ring of lines is refused.
    std::map<int, int> rumusOfSeq;
    std::map<int, std::vector<int>> dependsOn;
    {
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(FTransaction);
        ExecSQLValues(q, QStringLiteral("select i.Seq, i.RumusId, r.Sign, r.Added_Seq from SPTPPWPB_URAIAN i inner join "
                                        "SPTPPWPB_URAIAN_RUMUS r on r.RumusId = i.RumusId where i.SPTPPWPBID = ? "
                                        "order by i.SequenceNo, i.Seq"),
                      {id});
        while (!q.Eof()) {
            const int seq = q.Fields(0).AsInteger();
            rumusOfSeq[seq] = q.Fields(1).AsInteger();
            const int sign = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
            // Only these three operations name a main-form line. For the 1771-I operation
            // Added_Seq is a line of that attachment, and taking it for a main-form line would
            // invent a dependency or even a loop.
            if ((sign == 1 || sign == -1 || sign == 2) && !q.Fields(3).IsNull())
                dependsOn[seq].push_back(q.Fields(3).AsInteger());
            q.Next();
        }
        q.Close();
    }
    std::vector<int> order;
    std::map<int, int> state;   // 1 visiting, 2 done
    std::function<void(int)> visit = [&](int seq) {
        if (state[seq] == 2)
            return;
        if (state[seq] == 1)
            throw Exception(Format(SPTText::LOOPING, {seq}));
        state[seq] = 1;
        // A named line without a formula of its own keeps its stored amount, so there is nothing
        // to order.
        for (int d : dependsOn[seq])
            if (rumusOfSeq.count(d))
                visit(d);
        state[seq] = 2;
        order.push_back(seq);
    };
    // in display order, each after what it names
    for (const auto& [seq, rumus] : rumusOfSeq)
        (void)rumus, visit(seq);
    TFlag bulk(FBulkPosting);
    TDetached detached(*FUraian);
    const Variant at = FUraian->IsEmpty() ? VarNull() : FUraian->FieldByName(QStringLiteral("SEQ"))->Value();
    for (int seq : order) {
        if (!FUraian->Locate(QStringLiteral("SEQ"), Variant(seq)))
            continue;
        EvaluateUraianFormula(rumusOfSeq[seq]);
    }
    if (!VarIsNullOrEmpty(at))
        FUraian->Locate(QStringLiteral("SEQ"), at);
}

// ---- carrying a changed amount to the lines that depend on it

void TdmSPTPP::RecalcDependentUraian(int seq)
{
    // In a whole recalculation the lines are already evaluated in dependency order, so nothing is
    // carried from here.
    if (FRecalculating)
        return;
    // The outermost call alone sets the flag, switches the controls and remembers the current
    // line. A call made while a cascade is running just follows the chain, and leaves the clean-up
    // to the one that started it.
    const bool outer = !FCascadeRunning;
    if (!outer) {
        std::set<int> path{seq};
        RecalcDependentUraianFrom(seq, path);
        return;
    }
    FCascadeRunning = true;
    FUraian->DisableControls();
    const Variant at = FUraian->IsEmpty() ? VarNull() : FUraian->FieldByName(QStringLiteral("SEQ"))->Value();
    try {
        std::set<int> path{seq};
        RecalcDependentUraianFrom(seq, path);
    } catch (...) {
        // A line left half-edited by the failure is cancelled before the dataset moves, so that
        // the move cannot post it. The controls and the flag are put back before the exception
        // goes on.
        if (FUraian->Active() && Editing(*FUraian))
            FUraian->Cancel();
        if (!VarIsNullOrEmpty(at))
            FUraian->Locate(QStringLiteral("SEQ"), at);
        FUraian->EnableControls();
        FCascadeRunning = false;
        throw;
    }
    if (!VarIsNullOrEmpty(at))
        FUraian->Locate(QStringLiteral("SEQ"), at);
    FUraian->EnableControls();
    FCascadeRunning = false;
}

void TdmSPTPP::RecalcDependentUraianFrom(int seq, std::set<int>& path)
{
    // Handles the lines whose formula names this one and, through recursion, the lines behind
    // them. The dependents are read completely and the query closed first, since evaluating them
    // writes to the tables it reads. Distinct makes a line that names this one twice appear once.
    std::vector<std::pair<int, int>> dependents;
    {
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(FTransaction);
        ExecSQLValues(q, QStringLiteral("select distinct r.RumusId, i.Seq from SPTPPWPB_URAIAN i inner join "
                                        "SPTPPWPB_URAIAN_RUMUS r on i.RumusId = r.RumusId and r.Added_Seq = ? and "
                                        "r.Sign in (1, -1, 2) where i.SPTPPWPBID = ?"),
                      {seq, ReturnID()});
        while (!q.Eof()) {
            dependents.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsInteger());
            q.Next();
        }
        q.Close();
    }
    for (const auto& [rumus, dependent] : dependents) {
        // The path holds the lines between the changed one and this one, so finding a dependent
        // there is a true loop. The check needs no change in amounts: the recursion goes on even
        // when an evaluation leaves a line as it was.
        if (path.count(dependent))
            throw Exception(Format(SPTText::LOOPING, {dependent}));
        if (!FUraian->Locate(QStringLiteral("RUMUSID"), Variant(rumus)))
            continue;
        EvaluateUraianFormula(rumus);
        // Keeps the remembered balance equal to the amount just carried, so that the next post of
        // this line does not start a second cascade for it.
        if (TIndexSeq_Uraian1771Clm* e = FBalanceIndex.Find(dependent))
            e->Balance = Cur(*FUraian, "BALANCE");
        path.insert(dependent);
        RecalcDependentUraianFrom(dependent, path);
        path.erase(dependent);
    }
}

void TdmSPTPP::RecalcDependent1771I(int seq)
{
    // The 1771-I counterpart of RecalcDependentUraian, with the same rule that the outermost call
    // does the setting up and the clean-up.
    if (FRecalculating)
        return;
    const bool outer = !FCascadeRunning;
    std::set<int> path{seq};
    if (!outer) {
        RecalcDependent1771IFrom(seq, path);
        return;
    }
    FCascadeRunning = true;
    F1771I->DisableControls();
    const Variant at = F1771I->IsEmpty() ? VarNull() : F1771I->FieldByName(QStringLiteral("SEQ"))->Value();
    // Shared by both ways out. The flag is cleared after the Locate, so the scroll back to the
    // starting line does not make the handler reopen the detail lists, which have not left that
    // line.
    auto finish = [&] {
        if (!VarIsNullOrEmpty(at))
            F1771I->Locate(QStringLiteral("SEQ"), at);
        F1771I->EnableControls();
        FCascadeRunning = false;
    };
    try {
        RecalcDependent1771IFrom(seq, path);
    } catch (...) {
        if (F1771I->Active() && Editing(*F1771I))
            F1771I->Cancel();
        finish();
        throw;
    }
    finish();
}

void TdmSPTPP::RecalcDependent1771IFrom(int seq, std::set<int>& path)
{
    // Lines with a typed value are not selected: they keep their amount, and the chain ends at
    // them because nothing behind them changes.
    std::vector<std::pair<int, int>> dependents;
    {
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(FTransaction);
        ExecSQLValues(q, QStringLiteral("select distinct r.DetailId, i.Seq from SPTPPWPB_1771I i inner join "
                                        "SPTPPWPB_URAIAN_RUMUS r on i.DetailId = r.DetailId and r.Added_Seq = ? and "
                                        "r.Sign in (1, -1) where i.SPTPPWPBID = ? and i.TIPELAMPIRAN = 0 and i.FROMVALUE = 0"),
                      {seq, ReturnID()});
        while (!q.Eof()) {
            dependents.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsInteger());
            q.Next();
        }
        q.Close();
    }
    for (const auto& [detail, dependent] : dependents) {
        if (path.count(dependent))
            throw Exception(Format(SPTText::LOOPING, {dependent}));
        Recalc1771ILine(detail);
        path.insert(dependent);
        RecalcDependent1771IFrom(dependent, path);
        path.erase(dependent);
    }
}

// ---- accounts of 1771-I and 1771-II lines

void TdmSPTPP::ValidateAccount(TField* field)
{
    // An empty account passes here, so that the field can be cleared while typing;
    // AccountBeforePost refuses it when the row is stored. The shared query is closed before
    // either exception, and LookupSuspended has to read it before that.
    const QString account = field->AsString();
    if (account.isEmpty())
        return;
    const bool found = SelectGLAccount(*FMisc, account);
    const bool suspended = found && LookupSuspended(*FMisc);
    FMisc->Close();
    if (!found)
        throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_5, {account}));
    if (suspended)
        throw Exception(Format(PRS::MSG_ERROR_SUSPENDED, {QStringLiteral("GL Account '") + account + QStringLiteral("'")}));
}

void TdmSPTPP::AccountBeforePost(TIBDataSet& ds, bool second)
{
    // The window is asked to move to the account field before the exception, which ends the post
    // and leaves the row in edit.
    if (ds.FieldByName(QStringLiteral("GLACCOUNT"))->AsString().isEmpty()) {
        const TDMNotifyEvent& focus = second ? OnFocusGLAccnt1771II : OnFocusGLAccnt1771I;
        if (focus)
            focus(this);
        throw Exception(Format(PRS::MSG_ERROR_UPDATEDATA_1, {QString(SPTText::GL_ACCOUNT)}));
    }
}

void TdmSPTPP::RefreshAccountPickList1771I()
{
    if (FBulkPosting)
        return;
    TIBQuery& p = *FPick1771I;
    // The row number is kept over the reopen, so that the user can go on assigning from the same
    // place. The list may have become shorter: at row 8 of 8, one assigned account leaves 7 rows
    // and the cursor goes to 7.
    const int row = p.Active() ? p.RecNo() : 0;
    p.Close();
    p.ParamByName(QStringLiteral("DETAILID"))
        .SetAsVariant(F1771I->Active() && !F1771I->IsEmpty() ? F1771I->FieldByName(QStringLiteral("DETAILID"))->Value()
                                                            : Variant(-1));
    p.Open();
    if (!p.IsEmpty() && row > 0)
        p.SetRecNo(std::min(row, p.RecordCount()));
}

void TdmSPTPP::RefreshAccountPickList1771II()
{
    if (FBulkPosting)
        return;
    TIBQuery& p = *FPick1771II;
    const int row = p.Active() ? p.RecNo() : 0;
    p.Close();
    // Depends on the return and not on the current line, which is why scrolling through the
    // 1771-II lines does not reload it.
    p.ParamByName(QStringLiteral("SPTPPWPBID")).SetAsInteger(ReturnID());
    p.Open();
    if (!p.IsEmpty() && row > 0)
        p.SetRecNo(std::min(row, p.RecordCount()));
}

void TdmSPTPP::AssignAccounts(int kind, int pickListRow, bool second)
{
    // Links accounts to the current line, or removes them, for either attachment. Each branch ends
    // with touch, so that the line is left in edit and its later post stores and recalculates it
    // with the new set of accounts.
    TIBQuery& pick = second ? *FPick1771II : *FPick1771I;
    TIBDataSet& links = second ? *F1771IIAcc : *F1771IAcc;
    TIBDataSet& line = second ? *F1771II : *F1771I;
    auto refresh = [&] { second ? RefreshAccountPickList1771II() : RefreshAccountPickList1771I(); };
    auto touch = [&] {
        second ? Edit1771IILine() : Edit1771ILine();
        // SEQ is written back with its own value: nothing changes in it, but the line counts as
        // modified.
        if (Editing(line))
            line.FieldByName(QStringLiteral("SEQ"))->SetValue(line.FieldByName(QStringLiteral("SEQ"))->Value());
    };
    auto addCurrent = [&] {
        const QString account = pick.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
        if (account.isEmpty())
            return;
        links.Append();
        links.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(account);
        links.Post();
        links.Refresh();
    };
    auto removeAll = [&] {
        // The flag spares a pick-list refresh for each deleted link. It comes down at the end of
        // this lambda, before the caller refreshes.
        TFlag bulk(FBulkPosting);
        links.Last();
        while (!links.IsEmpty())
            links.Delete();
    };
    switch (kind) {
    case 0: {
        // With an explicit row the pick list is not refreshed afterwards, so the row numbers a
        // caller still holds for further accounts stay right; that caller has to refresh when it
        // is done.
        if (pickListRow > 0)
            pick.SetRecNo(pickListRow);
        if (pick.IsEmpty())
            return;
        {
            // The inner braces matter: refresh returns without doing anything while FBulkPosting
            // is set, so the flag has to be down before it is called.
            TFlag bulk(FBulkPosting);
            addCurrent();
        }
        if (pickListRow <= 0)
            refresh();
        touch();
        break;
    }
    case 1: {
        {
            TFlag bulk(FBulkPosting);
            if (!links.IsEmpty())
                links.Delete();
        }
        refresh();
        touch();
        break;
    }
    case 2: {
        // All links are removed first and the pick list refreshed, so that accounts already on the
        // line come back into it and are added with the rest. During the loop the list is not
        // reread; otherwise each added account would leave it and the next row number would skip
        // one.
        removeAll();
        refresh();
        {
            TFlag bulk(FBulkPosting);
            for (int i = 1; i <= pick.RecordCount(); ++i) {
                pick.SetRecNo(i);
                addCurrent();
            }
        }
        refresh();
        touch();
        break;
    }
    case 3: {
        removeAll();
        refresh();
        touch();
        break;
    }
    default: break;
    }
}

void TdmSPTPP::Assign1771IAccounts(int kind, int pickListRow)
{
    AssignAccounts(kind, pickListRow, false);
}

void TdmSPTPP::Assign1771IIAccounts(int kind, int pickListRow)
{
    AssignAccounts(kind, pickListRow, true);
}
