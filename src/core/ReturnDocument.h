#pragma once
// What a purchase return and a sales return keep alike about the document they return against:
// a line of it takes back no more than the source line holds, less what other returns took back
// and what later documents took over of it. The side (which tables and columns) is a value
// handed in.

#include "core/DocumentColumns.h"
#include "core/InvoiceDocument.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TIBSQL;
namespace TaxUnit {
class TExportTax;
}

// The tables and columns in which one side keeps its returns and the lines they return.
struct TReturnSide {
    QString Header;            // the returns' header table, with the party and source columns
    QString NewKey;            // what gives a new return its key (a select of one column)
    QString Party;
    QString Source;
    QString SourceLines;       // the returned document's lines, with the document's key column
    QString SourceKey;
    QString ReturnLines;       // the returns' lines, with their source and own header's columns
    QString ReturnSource;
    QString ReturnKey;
    // The later documents' lines that took over a source line, by document and line.
    QString LaterLines;
    QString LaterSource;
    QString LaterSeq;
    // The header's columns of a return entered without a source, and of a taxed party.
    QString Without;
    QString Taxable;
    // The returns' lines' description column.
    QString LineDescription;

    static const TReturnSide& Purchase();
    static const TReturnSide& Sales();
};

// The header fields both sides keep by the same name.
struct TReturnHeaderBase {
    QString InvoiceNo;             // the return's number
    TDateTime InvoiceDate;
    int CurrencyID = 0;            // the party's
    QString SourceNo;              // the returned document's number and date
    TDateTime SourceDate;
    QString Description;
    int WarehouseID = 0;
    int TemplateID = 0;
    int GLHistID = -1;
    int TransactionID = 0;
    int BranchCodeID = 0;
    int RateType = 0;
    bool InclusiveTax = false;
    QString TaxNo;
    TDateTime TaxDate;
    // worked out from the lines: the return's amount, the taxable bases, the taxes (tax
    // currency, as computed and by the company's tax rounding) and the taxes in the return's
    // currency
    Currency InvoiceAmount;
    Currency TaxableTotal1, TaxableTotal2;
    Currency Tax1Amount, Tax2Amount;
    Currency RoundedTax1Amount, RoundedTax2Amount;
    Currency Tax1DocAmount, Tax2DocAmount;
};

// The header fields a clerk sets alike on both sides, each a change of the return: a stored one
// is held first. The return module gives its header once the change has begun.
class TReturnHeaderEdits {
public:
    virtual ~TReturnHeaderEdits() = default;

    void SetDescription(const QString& text) { EditHeader().Description = text.left(2000); }

protected:
    // Begins the change of the return and gives its header.
    virtual TReturnHeaderBase& EditHeader() = 0;
};

// The line fields both sides keep by the same name.
struct TReturnLineBase {
    int Seq = -1;
    QString ItemNo;
    QString Description;
    Currency Quantity;             // in ItemUnit
    QString ItemUnit;
    Currency UnitRatio = Currency(1);
    Currency UnitPrice;            // without the taxes it includes
    QString TaxCodes;
    Currency TaxableAmount1, TaxableAmount2;
    int InvoiceSeq = 0;            // the returned document's line (0: a free line)
    int DeptID = 0;
    int ProjectID = 0;
    int WarehouseID = -1;          // -1: none (the header's); warehouse 0 is a warehouse
    int ItemHistID = 0;
    Currency QtyControl;
    // from the item
    int ItemType = 0;
    bool ManageSN = false;
    bool ForceSN = false;
    QString ReturnAccount, CogsAccount;
};

// What a listed return gives its row of the tax office's file of returns.
struct TReturnTaxRow {
    int ReturnID = 0;
    int PartyID = 0;
    QString ReturnNo, InvoiceNo;   // the return's own number and the returned invoice's, as listed
    QString TaxCode, TaxNumber;    // the returned invoice's tax invoice, with its date
    TDateTime InvoiceTaxDate;
    QString TaxNo;                 // the return's own number and date
    TDateTime TaxDate;
    Currency FiscalRate, Tax, LuxuryTax, TaxRate;
};
// The lines of the file, separated by commas: the header of the kind newRow makes, then for each
// return whose tax bases (basesSql selects the two of the return's key, read on q) are not both 0
// its row, each from a builder of its own so that nothing of one party carries over to the next.
// A return without a date, or whose returned invoice has no tax date or no tax invoice number,
// is left out and named in leftOut.
QStringList ReturnTaxFileRows(TIBSQL& q, const QString& basesSql, const std::vector<TReturnTaxRow>& returns,
                              const std::function<std::unique_ptr<TaxUnit::TExportTax>()>& newRow,
                              QStringList& leftOut);

// Reads the common columns of a stored return line from q on its row, by name (the description
// as DESCRIPTION), and its ten free fields ITEMRESERVED1 to ITEMRESERVED10.
void ReadReturnLine(const TIBSQL& q, TReturnLineBase& l);
void ReadReturnLineReserved(const TIBSQL& q, std::array<QString, 10>& reserved);
// The columns both sides write of a stored return line: warehouse is the one its stock moves in
// (null for none), reserved its ten free fields. The return's key, the source and the price as
// entered are the side's to add.
void AddReturnLineColumns(const TReturnSide& side, const TReturnLineBase& l, const QVariant& warehouse,
                          const std::array<QString, 10>& reserved, TDocumentRow& row);

// The party of a stored return and the document it returns against.
struct TReturnParty {
    int PartyID = 0;
    int SourceID = 0;
};

// Reads the stored return's header into h and gives its party and source (MSG_DATAHASDELETE when
// it is gone). The side's own columns, listed in extraColumns (", r.COL" on the header r), are
// read by name by the caller from q, still on the row; the caller closes it.
TReturnParty ReadReturnHeader(TIBSQL& q, const TReturnSide& side, int id, const QString& extraColumns,
                              TReturnHeaderBase& h);

// What a list's deletion reads of a stored return: its keys, number and date, and the key and
// number of the document it returns against.
struct TStoredReturn {
    int GLHistID = 0;
    TDateTime Date;
    QString Number;
    int SourceID = 0;
    int WarehouseID = 0;
    int TransactionID = 0;
    int BranchCodeID = 0;
    QString SourceNo;
};
// Reads the stored return id into r, its source (sourceTable, as I) left joined: sourceNumber is the
// source's number as an expression on I. The side's own columns, listed in extraColumns
// (", expr as NAME"), are read by name by the caller from q, still on the row; the caller closes
// it. False, q closed, when the return is gone.
bool ReadStoredReturn(TIBSQL& q, const TReturnSide& side, int id, const QString& sourceTable, const QString& sourceNumber,
                      const QString& extraColumns, TStoredReturn& r);

// What a new return starts with: its key, the series' next number (empty: none) and its journal.
struct TNewReturnKeys {
    int ReturnID = 0;
    QString NextNumber;
    int GLHistID = 0;
};
TNewReturnKeys ReadNewReturnKeys(TIBSQL& q, const TReturnSide& side, const QString& nextNumberSql);

// What a return's header row takes besides its header: the keys the side keeps under its own
// names and the rates and taxes it is written with.
struct TReturnHeaderKeys {
    int PartyID = 0;
    int SourceID = 0;              // the returned document (0: none)
    bool Without = false;          // entered without a source
    bool Taxable = false;
};
struct TReturnHeaderTaxes {
    Currency Rate;
    int RateType = 0;
    int Tax1ID = 0, Tax2ID = 0;
    QString Tax1Code, Tax2Code;
    Currency Tax1Rate, Tax2Rate;
};
// The columns both sides write of the return's header. A taxable return carries a tax number:
// its own number unless one is typed.
TDocumentRow ReturnHeaderColumns(const TReturnSide& side, const TReturnHeaderBase& h, const TReturnHeaderKeys& keys,
                                 const TReturnHeaderTaxes& taxes);
// Writes the return's header row (key: the return's); a new row (insert) sets the columns of
// zeroColumns to 0 besides.
void WriteReturnHeaderRow(TIBSQL& q, const TReturnSide& side, bool insert, const TDocumentRow& row, int key,
                          const QStringList& zeroColumns);

// The item's unit of that name (letter case aside): as the item spells it, with its ratio (1 where
// the item gives none above 0); false when the item has no unit of that name.
bool ReadItemUnit(TIBSQL& q, const QString& itemNo, const QString& unit, QString& spelled, Currency& ratio);

// The source line's quantity in base units.
Currency SourceLineBaseQuantity(TIBSQL& q, const TReturnSide& side, int source, int seq);
// What the stored lines of returns other than returnID took back of the source line, in base
// units.
Currency ReturnedOfSourceLine(TIBSQL& q, const TReturnSide& side, int source, int seq, int returnID);
// What later documents took over of the source line (billed of a receipt of goods, invoiced of a
// delivery), in base units.
Currency TakenOverOfSourceLine(TIBSQL& q, const TReturnSide& side, int source, int seq);

// What other returns took back of the source line (in base units) with the return's own lines
// but selfSeq (their stored rows are replaced by what the module holds), and when takenOver
// what later documents took over of it. times gives a line's base quantity.
template <class Line, class Times>
Currency TakenOfSourceLine(TIBSQL& q, const TReturnSide& side, int source, int seq, int returnID, bool takenOver,
                           const std::vector<Line>& lines, int Line::*lineSource, int selfSeq, Times times)
{
    Currency taken = ReturnedOfSourceLine(q, side, source, seq, returnID);
    for (const Line& o : lines)
        if (o.Seq != selfSeq && o.*lineSource == source && o.InvoiceSeq == seq)
            taken += times(o.Quantity, o.UnitRatio);
    if (takenOver)
        taken += TakenOverOfSourceLine(q, side, source, seq);
    return taken;
}
