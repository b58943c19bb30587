#include "dbadmin/UpgradeMasterSteps.h"

#include "core/PreferenceData.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Variant.h"

#include <QtCore/QList>

// ------------------------------------------------------------------ TUpgrade_Data_Setting

TUpgrade_Data_Setting::TUpgrade_Data_Setting(QProgressBar* progressBar, TIBTransaction* transaction,
                                             TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeSetting");
}

void TUpgrade_Data_Setting::DoUpgrade()
{
    Exec(QStringLiteral("Update Salesman set SALESMANNAME = FIRSTNAME || ' ' || LASTNAME where SALESMANNAME is null"));

    // The view and list rights of each document group: granted where the user may create,
    // edit or delete such documents; where the user may do none of that, the group's value for
    // no rights (the sales invoices and the other payments and deposits stay visible).
    struct TRightGroup {
        const char *Create, *Edit, *Delete, *View, *List;
        int NoRights;
    };
    static const TRightGroup groups[] = {
        {"QUOTATION_C", "QUOTATION_E", "QUOTATION_D", "QUOTATIONV", "QUOTATIONL", 0},
        {"SALESC", "SALESE", "SALESD", "SALESV", "SALESL", 1},
        {"SOC", "SOE", "SOD", "SOV", "SOL", 0},
        {"CASHRECEIVEC", "CASHRECEIVEE", "CASHRECEIVED", "CASHRECEIVEV", "CASHRECEIVEL", 0},
        {"CMC", "CME", "CMD", "CMV", "CML", 0},
        {"DOC", "DOE", "DOD", "DOV", "DOL", 0},
        {"REQUISITION_C", "REQUISITION_E", "REQUISITION_D", "REQUISITIONV", "REQUISITIONL", 0},
        {"POC", "POE", "POD", "POV", "POL", 0},
        {"DMC", "DME", "DMD", "DMV", "DML", 0},
        {"RECEIVEITEMC", "RECEIVEITEME", "RECEIVEITEMD", "RECEIVEITEMV", "RECEIVEITEML", 0},
        {"MAKEPAYMENTC", "MAKEPAYMENTE", "MAKEPAYMENTD", "MAKEPAYMENTV", "MAKEPAYMENTL", 0},
        {"JOBCOSTINGC", "JOBCOSTINGE", "JOBCOSTINGD", "JOBCOSTINGV", "JOBCOSTINGL", 0},
        {"INVADJUSTMENTC", "INVADJUSTMENTE", "INVADJUSTMENTD", "INVADJUSTMENTV", "INVADJUSTMENTL", 0},
        {"JVC", "JVE", "JVD", "JVV", "JVL", 0},
        {"OPC", "OPE", "OPD", "OPV", "OPL", 1},
        {"ODC", "ODE", "ODD", "ODV", "ODL", 1},
        {"FAC", "FAE", "FAD", "FAV", "FAL", 0},
        {"PURCHASEC", "PURCHASEE", "PURCHASED", "PURCHASEV", "PURCHASEL", 0},
    };
    for (const TRightGroup& g : groups) {
        const QString c = QLatin1String(g.Create), e = QLatin1String(g.Edit), d = QLatin1String(g.Delete);
        for (const char* target : {g.View, g.List}) {
            const QString t = QLatin1String(target);
            Exec(QStringLiteral("Update Users set %1=1 where %1 is null and (%2=1 or %3=1 or %4=1)").arg(t, c, e, d));
            Exec(QStringLiteral("Update Users set %1=? where %1 is null and %2=0 and %3=0 and %4=0").arg(t, c, e, d),
                 {g.NoRights});
        }
    }
    Exec(QStringLiteral("Update Users set PROJEXPENSEPAYMENT=1 where PROJEXPENSEPAYMENT is null and JVC=1"));
    Exec(QStringLiteral("Update Users set PROJEXPENSEPAYMENT=0 where PROJEXPENSEPAYMENT is null and JVC=0"));
    for (const char* column : {"EXTRACTDATA", "IMPORTDATA"}) {
        const QString c = QLatin1String(column);
        Exec(QStringLiteral("Update Users set %1=1 where %1 is null and USERLEVEL=0").arg(c));
        Exec(QStringLiteral("Update Users set %1=0 where %1 is null and USERLEVEL>0").arg(c));
    }
    Exec(QStringLiteral("Update ARINV set ShipDate=InvoiceDate where ShipDate is null"));
}

// ------------------------------------------------------------------ TUpgrade_Data_Company

TUpgrade_Data_Company::TUpgrade_Data_Company(QProgressBar* progressBar, TIBTransaction* transaction,
                                             TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeCompany");
}

void TUpgrade_Data_Company::DoUpgrade()
{
    Exec(QStringLiteral("Update Currency set ExchangeRateType = 0 where ExchangeRateType is null"));
    RemoveDefaultStatement(1, 6, 6);
    RemoveDefaultStatement(1, 1, QVariant());
    RemoveDefaultStatement(3, 6, 6);
    MoveCOGSSwitches();
}

void TUpgrade_Data_Company::RemoveDefaultStatement(int isDefault, int formatIndex, const QVariant& keptAccountType)
{
    const QString typeTest = keptAccountType.isValid() ? QStringLiteral("a.accounttype=?") : QStringLiteral("a.accounttype is null");
    QVariantList values;
    if (keptAccountType.isValid())
        values << keptAccountType;
    values << isDefault << formatIndex;
    if (SelectExists(*FQuery,
                     QStringLiteral("select m.stmtid from fstmtlAc a inner join fstmtlin b on a.stmtlinID=b.stmtlinID "
                                    "inner join fstmt m on m.stmtid=b.stmtid where %1 and m.IsDefault=? and m.formatIndex=?")
                         .arg(typeTest),
                     values))
        return;

    QList<int> statements;
    ExecSQLValues(*FQuery, QStringLiteral("select m.stmtid from fstmt m where m.IsDefault=? and m.formatIndex=?"),
                  {isDefault, formatIndex});
    for (; !FQuery->Eof(); FQuery->Next())
        if (FQuery->Fields(0).AsInteger() > 0)
            statements << FQuery->Fields(0).AsInteger();
    FQuery->Close();
    for (const int statement : statements) {
        // The lines' accounts and totals first: they hang on the lines by their IDs.
        Exec(QStringLiteral("Delete From FstmtLAc where StmtLinID in (select StmtLinID from FStmtLin where StmtID = ?)"),
             {statement});
        Exec(QStringLiteral("Delete From FstmtLTo where StmtLinID in (select StmtLinID from FStmtLin where StmtID = ?)"),
             {statement});
        Exec(QStringLiteral("Delete from FStmtLin where StmtID = ?"), {statement});
        Exec(QStringLiteral("Delete from FSTMT where StmtID = ?"), {statement});
    }
}

void TUpgrade_Data_Company::ReadCOGSSwitches(bool& error, bool& warning)
{
    error = TPreferenceData::GetErrorUnderCOGS();
    warning = TPreferenceData::GetWarningUnderCOGS();
}

void TUpgrade_Data_Company::MoveCOGSSwitches()
{
    const Variant stored = SelectValue(*FQuery, QStringLiteral("select Reserved9 from Company"));
    const QString text = stored.isValid() && !VarIsNull(stored) ? stored.toString() : QString();
    const auto isSwitch = [](QChar c) { return c == QLatin1Char('0') || c == QLatin1Char('1'); };
    if (text.size() >= 2 && isSwitch(text.at(0)) && isSwitch(text.at(1)))
        return;
    bool error = false;
    bool warning = false;
    ReadCOGSSwitches(error, warning);
    QString switches = QStringLiteral("00");
    if (error)
        switches[0] = QLatin1Char('1');
    else if (warning)
        switches[1] = QLatin1Char('1');
    Exec(QStringLiteral("update Company set Reserved9 = ?"), {switches});
}

// ------------------------------------------------------------------ TUpgrade_Data_Item

TUpgrade_Data_Item::TUpgrade_Data_Item(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeItem");
}

void TUpgrade_Data_Item::DoUpgrade()
{
    // Each fill is one statement over the rows still lacking the value: the same rows end the
    // same as a pass row by row, without a round trip per row of a large item history.
    static const char* const itemFlags[][2] = {
        {"SerialNumberType", "1"}, {"ForceSN", "0"}, {"ManageExpired", "0"}, {"ManageSN", "0"}};
    if (SelectExists(*FQuery, QStringLiteral("Select first 1 ItemNo from Item where SerialNumberType is null or ForceSN is "
                                             "null or ManageExpired is null or ManageSN is null")))
        for (const auto& flag : itemFlags)
            Exec(QStringLiteral("Update Item set %1 = %2 where %1 is null")
                     .arg(QLatin1String(flag[0]), QLatin1String(flag[1])));
    StepIt();
    for (const char* table : {"Itemhist", "MfshtDet", "WTranDet", "ItAdjDet"}) {
        Exec(QStringLiteral("Update %1 set QtyControl = 0 where QtyControl is null").arg(QLatin1String(table)));
        CommitPoint();
        StepIt();
    }
    const Variant count = SelectValue(*FQuery, QStringLiteral("Select TotalItemCount from Company"));
    if (count.isValid() && VarIsNull(count)) {
        Exec(QStringLiteral("Update Company set TotalItemCount = (Select Count(ItemNo) from Item)"));
        CommitPoint();
        StepIt();
    }
    // Control balances the item history keeps up: a row that has none yet gets 0, a row that
    // has them keeps them.
    if (SelectExists(*FQuery, QStringLiteral("Select first 1 ControlOpeningBal from ItemBalance where ControlOpeningBal is null"))) {
        QStringList sets{QStringLiteral("ControlOpeningBal=coalesce(ControlOpeningBal, 0)")};
        for (int period = 1; period <= 12; ++period)
            sets << QStringLiteral("Control%1=coalesce(Control%1, 0)").arg(period);
        Exec(QStringLiteral("Update ItemBalance Set %1 where ControlOpeningBal is null").arg(sets.join(QStringLiteral(", "))));
    }
    StepIt();
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_Data_PersonData

TUpgrade_Data_PersonData::TUpgrade_Data_PersonData(QProgressBar* progressBar, TIBTransaction* transaction,
                                                   TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    // The step has no section of its own in the list; its failures are logged under its name.
    FSectionName = ClassName();
}

void TUpgrade_Data_PersonData::DoUpgrade()
{
    Exec(QStringLiteral("Update Persondata set CREDITLIMITDAYS = 0 where CREDITLIMITDAYS is null"));
    Exec(QStringLiteral("Update Persondata set DEFAULTINCLUSIVETAX = 0 where DEFAULTINCLUSIVETAX is null"));
    CommitPoint();
    StepIt();
}
