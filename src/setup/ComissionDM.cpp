/*
 * Keeps the records of COMISSIONRANGE, on top of the shared master record module, along with the
 * five in-memory lists from which a card picks coded values. OpenData loads the record and then
 * fills the lists. From there, changes of CALCULATEFROM and SELECTRANGE run handlers that add or
 * remove list rows and move a field off a choice that has just gone. The number of rows in a list
 * is the state those handlers share: two rows mean the full choice, one row the narrowed choice.
 * The card hooks in through two optional callbacks, and deletion is checked against the tables
 * that refer to the commission.
 */
#include "setup/ComissionDM.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityDialog.h"
#include "core/UtilityText.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "rtl/Format.h"
#include "setup/SetupText.h"
#include "core/PostAudit.h"

namespace ComissionDMText {
// INVOICE captions a row in two lists, what the amount is taken of and what the commission is
// settled per, so one translation has to read well in both places.
constinit TResString QUANTITY{"COMMISSION_QUANTITY", "Quantity"};
constinit TResString AMOUNT{"COMMISSION_AMOUNT", "Amount"};
constinit TResString GROSS_PROFIT{"COMMISSION_GROSS_PROFIT", "Gross Profit"};
constinit TResString INVOICE{"COMMISSION_INVOICE", "Invoice"};
constinit TResString ITEM{"COMMISSION_ITEM", "Item"};
constinit TResString FIXED{"COMMISSION_FIXED", "Fixed"};
constinit TResString PERCENTAGE{"COMMISSION_PERCENTAGE", "Percentage"};
constinit TResString PERIOD{"COMMISSION_PERIOD", "Period"};
constinit TResString IN_RANGE{"COMMISSION_IN_RANGE", "in range from"};
constinit TResString IF_SOLD_PER{"COMMISSION_IF_SOLD_PER", "If sold per"};

// The message tables translate these texts.
const TResStringGroup ComissionDMTexts{&QUANTITY, &AMOUNT, &GROSS_PROFIT, &INVOICE, &ITEM, &FIXED, &PERCENTAGE, &PERIOD, &IN_RANGE, &IF_SOLD_PER};
} // namespace ComissionDMText

TdmComission::TdmComission(QObject* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID,
                           TIBTransaction* transaction, bool listMode, int userID)
    : TMasterRecordDM(owner, database, transaction, ownerHandle, ownerMessage, recordID, listMode ? 1 : 0, userID,
                      {QStringLiteral("COMISSIONRANGE"), QStringLiteral("COMISSIONID"), QStringLiteral("CODE"),
                       QStringLiteral("select * from COMISSIONRANGE"), QStringLiteral("Order By Code"),
                       QStringLiteral("where COMISSIONID=:COMISSIONID"), QStringLiteral("COMISSIONID"),
                       QStringLiteral("select COMISSIONID from GETCOMISSIONID"), {QStringLiteral("COMISSIONRANGE")}, 5,
                       true})
{
    // The order of these names is the order of FLists, which the accessors in the header address
    // by fixed index: 2 is lsComType and 4 is lsSelect. Moving a name here without moving its
    // accessor would swap the lists.
    SetAudit(std::make_unique<TPostAudit_CommRange>());
    const char* names[] = {"lsCalcFrom", "lsCalcFromOf", "lsComType", "lsGetPer", "lsSelect"};
    for (int i = 0; i < 5; ++i) {
        FLists[i] = std::make_unique<TMemTable>();
        FLists[i]->SetName(QString::fromLatin1(names[i]));
        FLists[i]->AddField<TIntegerField>(QStringLiteral("ID"));
        // Captions come from translated texts, and the field is declared for 50 characters.
        FLists[i]->AddField<TStringField>(QStringLiteral("DESCRIPTION"), 50);
        FLists[i]->Open();
    }
    // The right is looked up at each insert, so a module that is already open follows the current
    // rights. Having no rights object counts as having no right.
    DataSet()->BeforeInsert = [](TDataSet*) {
        const TUserPrivilage* rights = GetUserPrivilage();
        CheckCreateRight(rights && rights->COMMISSION);
    };
}

TdmComission::~TdmComission() = default;

void TdmComission::DefineFields()
{
    TIBDataSet* ds = DataSet();
    ds->AddField<TIntegerField>(QStringLiteral("COMISSIONID"))->SetRequired(true);
    ds->AddField<TIntegerField>(QStringLiteral("BRANCHCODEID"));
    TField* code = ds->AddField<TStringField>(QStringLiteral("CODE"), 5);
    TField* calcFrom = ds->AddField<TSmallintField>(QStringLiteral("CALCULATEFROM"));
    TField* calcFromOf = ds->AddField<TSmallintField>(QStringLiteral("CALCULATEFROMOF"));
    TField* selectRange = ds->AddField<TIntegerField>(QStringLiteral("SELECTRANGE"));
    // Both formats show up to four decimals and drop trailing zeros; only the display groups
    // thousands. 1234.5 is shown as 1,234.5 and edited as 1234.5.
    for (const char* n : {"FROMAMOUNT", "TOAMOUNT"}) {
        TField* f = ds->AddField<TBCDField>(QString::fromLatin1(n));
        f->SetDisplayFormat(QStringLiteral("#,##0.####"));
        f->SetEditFormat(QStringLiteral("###0.####"));
    }
    TField* comType = ds->AddField<TIntegerField>(QStringLiteral("COMTYPE"));
    TField* commission = ds->AddField<TBCDField>(QStringLiteral("COMMISSION"));
    commission->SetDisplayFormat(QStringLiteral("#,##0.####"));
    commission->SetEditFormat(QStringLiteral("###0.####"));
    ds->AddField<TSmallintField>(QStringLiteral("CALCULATEPER"));
    ds->AddField<TBCDField>(QStringLiteral("COMAMOUNT"));
    ds->AddField<TBCDField>(QStringLiteral("COMPC"));
    ds->AddField<TIntegerField>(QStringLiteral("TRANSACTIONID"));
    ds->AddField<TIntegerField>(QStringLiteral("IMPORTEDTRANSACTIONID"));

    code->OnValidate = [](TField* f) { CheckRejectedChars(f->ValidatingValue().toString(), ProjectResourceString::SCode.Text()); };
    // The callback is optional: a module used without a card leaves it empty, and the change then
    // has no further effect.
    comType->OnChange = [this](TField*) {
        if (OnSetPersen)
            OnSetPersen(this);
    };
    calcFrom->OnChange = [this](TField*) { CalculateFromChange(); };
    selectRange->OnChange = [this](TField*) { SelectRangeChange(); };
    // Refuses a move to 0 (invoice) while a row of ItemComission refers to this commission, since
    // a commission attached to items has to stay per item. The check runs on the value about to be
    // stored, so the field keeps its old one when this throws. Null passes here; the card refuses
    // it when the record is checked.
    calcFromOf->OnValidate = [this](TField* f) {
        if (!VarIsNullOrEmpty(f->ValidatingValue()) && f->ValidatingValue().toInt() == 0 &&
            Exists(QStringLiteral("select first 1 1 from ItemComission where COMISSIONID = %1").arg(CurrentKey())))
            throw Exception(Format(SetupText::COMM_ERREDIT.Text(), {Field(QStringLiteral("CODE"))->AsString()}) +
                            QLatin1Char('\r') + SetupText::COMM_USED_ITEM.Text());
    };
    const QStringList columns{QStringLiteral("COMISSIONID"), QStringLiteral("BRANCHCODEID"), QStringLiteral("CODE"),
                              QStringLiteral("CALCULATEFROM"), QStringLiteral("CALCULATEFROMOF"),
                              QStringLiteral("SELECTRANGE"), QStringLiteral("FROMAMOUNT"), QStringLiteral("TOAMOUNT"),
                              QStringLiteral("COMTYPE"), QStringLiteral("COMMISSION"), QStringLiteral("CALCULATEPER"),
                              QStringLiteral("COMAMOUNT"), QStringLiteral("COMPC"), QStringLiteral("TRANSACTIONID"),
                              QStringLiteral("IMPORTEDTRANSACTIONID")};
    // The second list takes 11 names from position 2, that is CODE through COMPC, leaving out the
    // key, the branch and the two transaction numbers. The slice counts positions, so a column
    // added or moved above must be matched in these two numbers.
    SetWriteStatements(columns, columns.mid(2, 11));
}

// Adds one choice at the top or at the end. A row taken away by DeleteRow has to come back at the
// same end, so that the choices keep their order by ID.
void TdmComission::AddRow(TMemTable& list, int id, const QString& caption, bool first)
{
    if (first) {
        list.First();
        list.Insert();
    } else {
        list.Append();
    }
    list.FieldByName(QStringLiteral("ID"))->SetAsInteger(id);
    list.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(caption);
    list.Post();
}

// Removes the first or the last choice. The callers check the row count beforehand, so the list is
// never emptied by this.
void TdmComission::DeleteRow(TMemTable& list, bool first)
{
    if (first)
        list.First();
    else
        list.Last();
    list.Delete();
}

void TdmComission::FillList(TMemTable& list, const QList<QPair<int, QString>>& rows)
{
    // Emptying first lets OpenData run again without doubling the rows, and undoes any narrowing
    // left from the previous record.
    list.EmptyTable();
    for (const auto& r : rows)
        AddRow(list, r.first, r.second);
}

void TdmComission::OpenData()
{
    // While the base class opens the data the lists may still be empty, and the change handlers
    // return early then. Whoever shows the record has to run them once afterwards.
    TMasterRecordDM::OpenData();
    FillList(*lsCalcFrom(), {{0, ComissionDMText::QUANTITY.Text()}, {1, ComissionDMText::AMOUNT.Text()}, {2, ComissionDMText::GROSS_PROFIT.Text()}});
    FillList(*lsCalcFromOf(), {{0, ComissionDMText::INVOICE.Text()}, {1, ComissionDMText::ITEM.Text()}});
    FillList(*lsComType(), {{0, ComissionDMText::FIXED.Text()}, {1, ComissionDMText::PERCENTAGE.Text()}});
    FillList(*lsGetPer(), {{0, ComissionDMText::INVOICE.Text()}, {1, ComissionDMText::PERIOD.Text()}});
    FillList(*lsSelect(), {{0, ComissionDMText::IN_RANGE.Text()}, {1, ComissionDMText::IF_SOLD_PER.Text()}});
}

// Narrows the choices that depend on CALCULATEFROM. Example: a rule on quantity (0), sold per (1),
// is switched to amount (1). Invoice returns to the top of lsCalcFromOf, "If sold per" leaves
// lsSelect, and SELECTRANGE goes from 1 to 0, which in turn runs SelectRangeChange and brings
// Percentage back. The row counts are tested before each change, so a second run alters nothing.
void TdmComission::CalculateFromChange()
{
    if (!DataSet()->Active() || lsCalcFromOf()->RecordCount() == 0)
        return;
    TField* calcFrom = Field(QStringLiteral("CALCULATEFROM"));
    if (calcFrom->IsNull())
        return;
    const bool quantity = calcFrom->AsInteger() == 0;
    if (!quantity) {
        if (lsCalcFromOf()->RecordCount() == 1)
            AddRow(*lsCalcFromOf(), 0, ComissionDMText::INVOICE.Text(), true);
        if (lsSelect()->RecordCount() == 2)
            DeleteRow(*lsSelect(), false);
        if (Field(QStringLiteral("SELECTRANGE"))->AsInteger() != 0) {
            // The handler can also be called directly while the record is merely being viewed, and
            // a field can be set only in an editing state.
            if (!Editing())
                DataSet()->Edit();
            Field(QStringLiteral("SELECTRANGE"))->SetAsInteger(0);
        }
    } else {
        // Quantity goes with items only. The field is moved to 1 before the Invoice row is
        // removed, so it does not point at a missing row; the validator lets this through because
        // it refuses only 0.
        if (Field(QStringLiteral("CALCULATEFROMOF"))->AsInteger() != 1) {
            if (!Editing())
                DataSet()->Edit();
            Field(QStringLiteral("CALCULATEFROMOF"))->SetAsInteger(1);
        }
        if (lsCalcFromOf()->RecordCount() == 2)
            DeleteRow(*lsCalcFromOf(), true);
        if (lsSelect()->RecordCount() == 1)
            AddRow(*lsSelect(), 1, ComissionDMText::IF_SOLD_PER.Text());
    }
}

// Narrows the commission type by SELECTRANGE: a range (0) allows Fixed and Percentage, a step (1)
// only Fixed. It also tells the card whether the upper bound applies.
void TdmComission::SelectRangeChange()
{
    if (!DataSet()->Active() || lsComType()->RecordCount() == 0)
        return;
    const bool range = Field(QStringLiteral("SELECTRANGE"))->AsInteger() == 0;
    if (OnVisibleCompRange)
        OnVisibleCompRange(this, range);
    if (!range) {
        if (lsComType()->RecordCount() == 2)
            DeleteRow(*lsComType(), false);
        if (Field(QStringLiteral("COMTYPE"))->AsInteger() != 0) {
            if (!Editing())
                DataSet()->Edit();
            // Setting the type to Fixed fires the OnChange of COMTYPE, so the card's percent sign
            // follows without a separate call.
            Field(QStringLiteral("COMTYPE"))->SetAsInteger(0);
        }
    } else if (lsComType()->RecordCount() == 1) {
        AddRow(*lsComType(), 1, ComissionDMText::PERCENTAGE.Text());
    }
}

// Looks for users of the commission among salesmen first and items second, each with its own
// message. CurrentKey goes through QString::number, so the text joined to the statement is a plain
// number.
void TdmComission::CheckBeforeDelete()
{
    const QString key = QString::number(CurrentKey());
    const QString code = Name();
    RefuseWhen(QStringLiteral("select first 1 1 from salesmancomission where ComissionID = ") + key,
               UnableToDelete(code, SetupText::COMM_USED_SALESMAN.Text()));
    RefuseWhen(QStringLiteral("select first 1 1 from Itemcomission where ComissionID = ") + key,
               UnableToDelete(code, SetupText::COMM_USED_ITEM.Text()));
}

// Fills the general key violation message with the code in quotes: for code A1 the inserted part
// reads Code 'A1'.
QString TdmComission::DuplicateMessage() const
{
    return Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {QStringLiteral("Code '%1'").arg(Name())});
}

// The event name plays no part: a module in list mode refreshes on whichever event is passed in, a
// module holding a single record on none.
bool TdmComission::RefreshOnEvent(const QString& eventName) const
{
    (void)eventName;
    return ListMode();
}
