#include "GLHistoryDM.h"

#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"

#include <QtCore/QDate>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>

namespace {

// The columns of a history row; the source number comes from the voucher or invoice behind
// the journal (what GET_SOURCENO answers), joined here so that the list reads in one pass.
const char* const kGLHistSelect =
    "SELECT A.GLHISTID, A.SEQ, A.GLACCOUNT, A.Source||' '||A.TransType TxType, A.TRANSDATE, A.TRANSDESCRIPTION, "
    "A.BASEAMOUNT, A.PRIMEAMOUNT, A.INVOICEID, A.PERSONID, A.Source, A.TransType, B.ACCOUNTTYPE, B.ACCOUNTNAME, "
    "p.ProjectNo, p.ProjectName, d.DeptNo, d.DeptName, "
    "coalesce(j.JVNUMBER, ar.INVOICENO, ap.SEQUENCENO) SourceNo, j.TRANSDESCRIPTION Description "
    "FROM GLHIST A "
    "inner join GLACCNT B on a.GLAccount = b.GLAccount "
    "left outer join JV j on A.Source = 'GL' and j.GLHISTID = A.GLHISTID "
    "left outer join ARINV ar on A.Source = 'AR' and A.TransType in ('INV', 'DLV') and ar.ARINVOICEID = A.INVOICEID "
    "left outer join APINV ap on A.Source = 'AP' and A.TransType in ('INV', 'RCV') and ap.APINVOICEID = A.INVOICEID "
    "left outer join Project p on a.ProjectID = p.ProjectID "
    "left outer join Department d on a.DeptID = d.DeptID ";
const char* const kGLHistOrder = " ORDER BY A.TRANSDATE, A.GLHISTID, A.SEQ";

QString GLHistMoney(Currency c)
{
    return FormatFloat(QStringLiteral("#,##0.##"), double(c.Raw()) / double(Currency::Scale));
}

} // namespace

const std::vector<TGLHistoryKind>& TdmGLHistory::Kinds()
{
    static const std::vector<TGLHistoryKind> kinds{
        {"AP", "INV", "APINV", "Purchase Invoice", true},   {"CH", "PUR", nullptr, "Cash Purchase", false},
        {"AP", "RCV", "APRCV", "Receive Items", true},      {"AP", "CHQ", "APCHQ", "Purchase Payment", true},
        {"AP", "RTR", "APRTR", "Purchase Return", true},    {"AR", "INV", "ARINV", "Sales Invoice", true},
        {"CH", "SLS", nullptr, "Cash Sales", false},        {"AR", "DLV", "ARDLV", "Delivery Order", true},
        {"AR", "PMT", "ARPMT", "Sales Receipt", true},      {"AR", "RTR", "ARRTR", "Sales Return", true},
        {"GL", "JV", "GLJV", "Journal Voucher", true},      {"GL", "PMT", "GLPMT", "Payment", true},
        {"GL", "DPT", "GLDPT", "Deposit", true},            {"FA", "ACQ", "FAACQ", "FA Acquisition", true},
        {"FA", "DIS", "FADIS", "FA Disposed", true},        {"IT", "ADJ", "ITADJ", "Inventory Adjustment", true},
        {"PR", "JOB", "PRJOB", "Job Costing", true},        {"PD", "MR", "PDMR", "Material Release", true},
        {"PD", "RES", "PDRES", "Product And Material Result", true},
        {"IN", "USE", "INUSE", "Material In Used", true},
    };
    return kinds;
}

QString TdmGLHistory::InvoiceTypeLabel(const QString& source, const QString& transType)
{
    for (const TGLHistoryKind& k : Kinds())
        if (source == QLatin1String(k.Source) && transType == QLatin1String(k.TransType))
            return QString::fromLatin1(k.Label);
    static const struct {
        const char* Key;
        const char* Label;
    } more[] = {{"AP ORD", "Purchase Order"},
                {"AR ORD", "Sales Order"},
                {"PD DER", "Production Order"},
                {"PD ADJ", "Production Adjustment"},
                {"PD DIS", "Production Dissasembly"},
                {"PD FIN", "Finished Good Production"},
                {"PD COH", "Closing Production"},
                {"P3 RES", "Product And Material Result (ver 3)"},
                {"P3 MR", "Material Release (ver 3)"},
                {"NV END", "Project Ending"}};
    const QString key = source + QLatin1Char(' ') + transType;
    for (const auto& m : more)
        if (key == QLatin1String(m.Key))
            return QString::fromLatin1(m.Label);
    return {};
}

TdmGLHistory::TdmGLHistory(QObject* owner, const QString& account, int personID, TIBDatabase* database)
    : TAnchestorDataModule(owner), FAccount(account), FPersonID(personID), FDatabase(database),
      FTrans(std::make_unique<TIBTransaction>()), FSQL(std::make_unique<TIBSQL>())
{
    FTrans->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    ResetFilter();
}

TdmGLHistory::~TdmGLHistory()
{
    FSQL->Close();
    if (FTrans->InTransaction())
        FTrans->Rollback();
}

void TdmGLHistory::ConnectDatabase()
{
    FTrans->SetDefaultDatabase(FDatabase);
    FSQL->SetDatabase(FDatabase);
    FSQL->SetTransaction(FTrans.get());
    OpenHistory();
}

void TdmGLHistory::OpenHistory()
{
    ResetFilter();
    ApplyFilter();
}

void TdmGLHistory::ResetFilter()
{
    FilterAccount = FAccount;
    FilterSourceNo.clear();
    FilterSource.clear();
    FilterTransType.clear();
    FilterAccountType = 0;
    FilterPersonID = FPersonID;
    FilterPersonNo.clear();
    FilterDeptID = -1;
    FilterDeptNo.clear();
    FilterProjectID = -1;
    FilterProjectNo.clear();
    UseDateRange = true;
    const QDate today = QDate::currentDate();
    DateFrom = TDateTime::FromQDate(QDate(today.year(), today.month(), 1));
    DateTo = TDateTime::FromQDate(today);
    Include.clear();
    for (const TGLHistoryKind& k : Kinds())
        Include.push_back(k.OnAtReset);
}

void TdmGLHistory::BuildWhere(QList<QVariant>& params)
{
    const auto given = [](const QString& v) { return !v.isEmpty() && v != QLatin1String("<All>"); };
    bool allOn = true, noneOn = true;
    for (size_t i = 0; i < Kinds().size(); ++i) {
        if (!Kinds()[i].OnAtReset)
            continue;
        allOn = allOn && Include[i];
        noneOn = noneOn && !Include[i];
    }
    FReportFilter.clear();
    QStringList terms;
    if (given(FilterAccount)) {
        terms << QStringLiteral("A.GLACCOUNT = ?");
        params << FilterAccount;
        FReportFilter << QStringLiteral("GLHIST_GLACCOUNT.GLACCOUNT#=#'%1'").arg(FilterAccount);
    }
    if (given(FilterSourceNo)) {
        terms << QStringLiteral("coalesce(j.JVNUMBER, ar.INVOICENO, ap.SEQUENCENO) = ?");
        params << FilterSourceNo;
        FReportFilter << QStringLiteral("GET_SOURCENO.SOURCENO#=#'%1'").arg(FilterSourceNo);
    }
    if (given(FilterSource)) {
        terms << QStringLiteral("A.Source = ?");
        params << FilterSource;
        FReportFilter << QStringLiteral("GLHIST.SOURCE#=#'%1'").arg(FilterSource);
    }
    if (given(FilterTransType)) {
        terms << QStringLiteral("A.TransType = ?");
        params << FilterTransType;
        FReportFilter << QStringLiteral("GLHIST.TRANSTYPE#=#'%1'").arg(FilterTransType);
    }
    if (FilterAccountType > 0) {
        terms << QStringLiteral("B.AccountType = ?");
        params << FilterAccountType;
        FReportFilter << QStringLiteral("GLHIST_GLACCOUNT.ACCOUNTTYPE#=#%1").arg(FilterAccountType);
    }
    if (FilterPersonID >= 0) {
        terms << QStringLiteral("A.PersonID = ? and B.AccountType in (8, 13)");
        params << FilterPersonID;
        if (FilterPersonID > 0 && FilterPersonNo.isEmpty())
            FilterPersonNo = SelectText(*FSQL, QStringLiteral("select PERSONNO from PersonData where ID = ?"),
                                        {FilterPersonID});
        FReportFilter << QStringLiteral("GET_SOURCENO.PERSONNO#LIKE#'%1'").arg(FilterPersonNo)
                      << QStringLiteral("GLHIST_GLACCOUNT.ACCOUNTTYPE#in#('8','13')");
    }
    if (FilterDeptID >= 0) {
        terms << QStringLiteral("A.DeptID = ?");
        params << FilterDeptID;
        FReportFilter << QStringLiteral("GLHIST_DEPTID.DEPTNO#in#('%1')").arg(FilterDeptNo);
    }
    if (FilterProjectID >= 0) {
        terms << QStringLiteral("A.ProjectID = ?");
        params << FilterProjectID;
        FReportFilter << QStringLiteral("GLHIST_PROJECTID.PROJECTNO#in#('%1')").arg(FilterProjectNo);
    }
    if (noneOn) {
        terms << QStringLiteral("(A.Source is Null and A.TransType is Null)");
        FReportFilter << QStringLiteral("GET_SOURCENO.SOURCETYPE#is#Null");
    } else if (!allOn) {
        QStringList kinds, codes{QStringLiteral("'-1'")};
        for (size_t i = 0; i < Kinds().size(); ++i) {
            if (!Include[i])
                continue;
            kinds << QStringLiteral("(A.Source = ? and A.TransType = ?)");
            params << QString::fromLatin1(Kinds()[i].Source) << QString::fromLatin1(Kinds()[i].TransType);
            if (Kinds()[i].ReportCode)
                codes << QStringLiteral("'%1'").arg(QString::fromLatin1(Kinds()[i].ReportCode));
        }
        terms << QStringLiteral("( ") + kinds.join(QStringLiteral(" or ")) + QStringLiteral(" )");
        FReportFilter << QStringLiteral("GET_SOURCENO.SOURCETYPE#in#(%1)").arg(codes.join(QLatin1Char(',')));
    }
    FFiltered = !terms.isEmpty() || UseDateRange;
    FWhere = terms.isEmpty() ? QStringLiteral("1=1") : terms.join(QStringLiteral(" and "));
}

QString TdmGLHistory::StatementText() const
{
    QString where = FWhere;
    if (UseDateRange)
        where += QStringLiteral(" and (A.TransDate between ? and ?)");
    return QString::fromLatin1(kGLHistSelect) + QStringLiteral("where ") + where + QString::fromLatin1(kGLHistOrder);
}

void TdmGLHistory::ApplyFilter()
{
    if (!FTrans->InTransaction())
        FTrans->StartTransaction();
    QList<QVariant> params;
    BuildWhere(params);
    FCaption = FFiltered ? QStringLiteral("Account History [Filtered]") : QStringLiteral("Account History");
    if (!FFiltered)
        FReportFilter.clear();
    if (UseDateRange) {
        FReportFilter << QStringLiteral("PARAMDATE1#=#%1").arg(DateFrom.ToQDate().toString(QStringLiteral("dd/MM/yyyy")))
                      << QStringLiteral("PARAMDATE2#=#%1").arg(DateTo.ToQDate().toString(QStringLiteral("dd/MM/yyyy")));
    } else {
        ExecSQLValues(*FSQL, QStringLiteral("select min(TransDate), max(TransDate) from GLHIST"));
        const QString first = FSQL->Fields(0).IsNull() ? QString()
                                                       : FSQL->Fields(0).AsDateTime().ToQDate().toString(
                                                             QStringLiteral("dd/MM/yyyy"));
        const QString last = FSQL->Fields(1).IsNull() ? QString()
                                                      : FSQL->Fields(1).AsDateTime().ToQDate().toString(
                                                            QStringLiteral("dd/MM/yyyy"));
        FSQL->Close();
        FReportFilter << QStringLiteral("PARAMDATE1#=#%1").arg(first) << QStringLiteral("PARAMDATE2#=#%1").arg(last);
    }
    if (OnSetCaptionForm)
        OnSetCaptionForm(FCaption);
    if (OnSetmnuFilter)
        OnSetmnuFilter(FFiltered ? 1 : 0);
    const bool gui = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ReadOpening(params);
        ReadRows(params);
    } catch (...) {
        if (gui)
            QApplication::restoreOverrideCursor();
        throw;
    }
    if (gui)
        QApplication::restoreOverrideCursor();
    if (OnSetViewList)
        OnSetViewList();
}

void TdmGLHistory::ReadOpening(const QList<QVariant>& params)
{
    FOpening = Currency();
    FOpeningPrime = Currency();
    if (!UseDateRange)
        return;
    const bool needsJoin = FWhere.contains(QLatin1String("j.")) || FWhere.contains(QLatin1String("B."));
    QString sql = QStringLiteral("select coalesce(sum(A.BASEAMOUNT), 0), coalesce(sum(A.PRIMEAMOUNT), 0) from GLHIST A ");
    if (needsJoin)
        sql = QStringLiteral("select coalesce(sum(A.BASEAMOUNT), 0), coalesce(sum(A.PRIMEAMOUNT), 0) ") +
              QString::fromLatin1(kGLHistSelect).mid(QString::fromLatin1(kGLHistSelect).indexOf(QLatin1String("FROM GLHIST A")));
    sql += QStringLiteral("where ") + FWhere + QStringLiteral(" and A.TransDate < ?");
    QVariantList values = params;
    values << QVariant(DateFrom.ToQDate());
    ExecSQLValues(*FSQL, sql, values);
    if (!FSQL->Eof()) {
        FOpening = FSQL->Fields(0).AsCurrency();
        FOpeningPrime = FSQL->Fields(1).AsCurrency();
    }
    FSQL->Close();
}

void TdmGLHistory::ReadRows(const QList<QVariant>& params)
{
    FRows.clear();
    FPeriods.clear();
    QVariantList values = params;
    if (UseDateRange)
        values << QVariant(DateFrom.ToQDate()) << QVariant(DateTo.ToQDate());
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, StatementText(), values);
    Currency balance = FOpening, primeBalance = FOpeningPrime;
    const auto text = [&q](int i) { return q.Fields(i).IsNull() ? QString() : q.Fields(i).AsString(); };
    for (; !q.Eof(); q.Next()) {
        TGLHistoryRow r;
        r.GLHistID = q.Fields(0).AsInteger();
        r.Seq = q.Fields(1).AsInteger();
        r.GLAccount = text(2);
        r.TxType = text(3);
        r.TransDate = q.Fields(4).AsDateTime();
        r.TransDescription = text(5);
        r.BaseAmount = q.Fields(6).IsNull() ? Currency() : q.Fields(6).AsCurrency();
        r.PrimeAmount = q.Fields(7).IsNull() ? Currency() : q.Fields(7).AsCurrency();
        r.InvoiceID = q.Fields(8).IsNull() ? 0 : q.Fields(8).AsInteger();
        r.PersonID = q.Fields(9).IsNull() ? 0 : q.Fields(9).AsInteger();
        r.Source = text(10);
        r.TransType = text(11);
        r.AccountType = q.Fields(12).IsNull() ? 0 : q.Fields(12).AsInteger();
        r.AccountName = text(13);
        r.ProjectNo = text(14);
        r.ProjectName = text(15);
        r.DeptNo = text(16);
        r.DeptName = text(17);
        r.SourceNo = text(18);
        r.Description = text(19);
        if (r.BaseAmount > Currency())
            r.Debet = GLHistMoney(r.BaseAmount);
        else if (r.BaseAmount == Currency())
            r.Debet = QStringLiteral("0");
        else
            r.Credit = GLHistMoney(-r.BaseAmount);
        r.InvoiceType = InvoiceTypeLabel(r.Source, r.TransType);
        balance += r.BaseAmount;
        primeBalance += r.PrimeAmount;
        r.Balance = balance;
        r.PrimeBalance = primeBalance;
        int year = 0, month = 0, day = 0;
        DecodeDate(r.TransDate, year, month, day);
        if (FPeriods.empty() || FPeriods.back().Year != year || FPeriods.back().Period != month) {
            TGLHistoryPeriod p;
            p.Year = year;
            p.Period = month;
            FPeriods.push_back(p);
        }
        TGLHistoryPeriod& p = FPeriods.back();
        if (r.BaseAmount >= Currency())
            p.Debit += r.BaseAmount;
        else
            p.Credit -= r.BaseAmount;
        if (r.PrimeAmount >= Currency())
            p.PrimeDebit += r.PrimeAmount;
        else
            p.PrimeCredit -= r.PrimeAmount;
        p.Balance = balance;
        p.PrimeBalance = primeBalance;
        FRows.push_back(std::move(r));
    }
    q.Close();
}

int TdmGLHistory::FindRow(int glHistID, int seq) const
{
    for (size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i].GLHistID == glHistID && FRows[i].Seq == seq)
            return int(i);
    return -1;
}

int TdmGLHistory::RefreshHistory(int currentRow)
{
    int id = -1, seq = -1;
    if (currentRow >= 0 && currentRow < int(FRows.size())) {
        id = FRows[size_t(currentRow)].GLHistID;
        seq = FRows[size_t(currentRow)].Seq;
    }
    if (FTrans->InTransaction())
        FTrans->Commit();
    ApplyFilter();
    const int found = FindRow(id, seq);
    return found >= 0 ? found : 0;
}
