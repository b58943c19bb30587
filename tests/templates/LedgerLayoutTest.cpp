// The default printed forms of the ledger vouchers (journal voucher, other payment, other
// deposit): the texts that read the same in every language, and what the stored layout prints
// from a saved voucher's header and its bank line.

#include "templates/TemplateLayoutFixture.h"
#include "support/IndonesianMessages.h"

#include "report/Report.h"
#include "templates/AccessFRF.h"
#include "templates/TemplateCreateGL.h"
#include "templates/TemplateStore.h"

#include <QtCore/QMap>

using namespace testsupport;

namespace {

class LedgerLayoutTest : public TemplateLayoutTest {
protected:
    // The template of the type laid out again from its rows (after a test switched rows on).
    QByteArray Rebuilt(int type)
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        TAccessFRF a(type);
        std::unique_ptr<TCreateTemplateGL> builder;
        if (type == 14)
            builder = std::make_unique<TCreateTemplateJV>();
        else if (type == 15)
            builder = std::make_unique<TCreateTemplateOP>();
        else
            builder = std::make_unique<TCreateTemplateOD>();
        builder->BuildLayout(q, TemplateOf(type), &a);
        return a.LayoutBytes();
    }
    // Every printed text of the voucher by the object it came from.
    // A variable given prints on the page heading as the user places a field, named "MemoPlaced".
    QMap<QString, QStringList> Print(const QByteArray& layout, int jvID, const QString& placed = QString())
    {
        TfrxReport r;
        r.LoadFromString(QString::fromUtf8(layout));
        if (!placed.isEmpty()) {
            EXPECT_NE(PlaceVariableOnHeading(r, placed), nullptr);
        }
        qobject_cast<TfrxIBXDatabase*>(r.FindObject(QStringLiteral("NvxDatabase")))->SetDatabase(Db.get(), Tr.get());
        r.Variables()->SetValue(QStringLiteral("JVID"), jvID);
        // The entry form answers the voucher totals while it prints.
        r.OnUserFunction = [](const QString&, QVariantList&) -> QVariant { return QVariant(0); };
        for (const char* f : {"function Total: Variant", "function TotalDebit: Variant", "function TotalCredit: Variant"})
            r.AddFunction(QString::fromLatin1(f));
        r.PrepareReport();
        QMap<QString, QStringList> printed;
        for (const TfrxPreparedPage& p : r.PreparedPages().Pages())
            for (const TfrxPreparedItem& it : p.Items)
                if (it.Kind == TfrxItemKind::Text)
                    printed[it.Style->Name] << it.Text;
        return printed;
    }
};

// "Multi Currency" reads Yes only for a journal voucher with a line at a rate other than 1; a
// payment prints its bank and rate from the bank line and its amount from that line's amount
// without the sign, whatever the voucher's own amount holds; placed on a payment or a deposit,
// "Multi Currency" tells its lines at a foreign rate as well.
TEST_F(LedgerLayoutTest, VoucherHeaderPrintsFromItsLinesAndItsBankLine)
{
    CreateDefaults();
    ExecCommit(QStringLiteral("insert into Currency (CurrencyID, CurrencyName, CurrencySymbol, ExchangeRate) values "
                              "(903, 'Dollar Uji', 'USDU', 15000)"));
    for (const char* account : {"1-9201", "6-9201"})
        ExecCommit(QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType, CurrencyID) values "
                                  "('%1', 'Akun %1', 1, 903)")
                       .arg(QLatin1String(account)));
    // Journal vouchers: 81 all at rate 1, 82 with one line at rate 2.
    for (int id : {81, 82})
        ExecCommit(QStringLiteral("insert into JV (JVID, JVNumber, Source, TransType, TransDate, JVAmount) values "
                                  "(%1, 'JV-%1', 'GL', 'JV', '2026-04-01', 10)")
                       .arg(id));
    ExecCommit(QStringLiteral("insert into JVDet (JVID, Seq, GLAccount, GLAmount, Rate, PrimeAmount) values "
                              "(81, 0, '1-9201', 10, 1, 10)"));
    ExecCommit(QStringLiteral("insert into JVDet (JVID, Seq, GLAccount, GLAmount, Rate, PrimeAmount) values "
                              "(81, 1, '6-9201', -10, 1, -10)"));
    ExecCommit(QStringLiteral("insert into JVDet (JVID, Seq, GLAccount, GLAmount, Rate, PrimeAmount) values "
                              "(82, 0, '1-9201', 10, 1, 10)"));
    ExecCommit(QStringLiteral("insert into JVDet (JVID, Seq, GLAccount, GLAmount, Rate, PrimeAmount) values "
                              "(82, 1, '6-9201', -10, 2, -5)"));
    ExecCommit(QStringLiteral("update TemplDet set Print = 1 where TemplateID=%1 and Section=1 and Seq=0").arg(TemplateOf(14)));
    const QByteArray jv = Rebuilt(14);
    const QString multi = TemplateStore::ValueObjectName(1, 0);
    EXPECT_EQ(Print(jv, 81).value(multi), QStringList{QStringLiteral("No")});
    EXPECT_EQ(Print(jv, 82).value(multi), QStringList{QStringLiteral("Yes")});

    // An other payment whose voucher amount says something else than its bank line.
    ExecCommit(QStringLiteral("insert into JV (JVID, JVNumber, Source, TransType, TransDate, JVAmount, Payee, ChequeNo) "
                              "values (83, 'OP-0083', 'GL', 'OP', '2026-04-02', 999, 'CV Uji', 'CHQ-7')"));
    ExecCommit(QStringLiteral("insert into JVDet (JVID, Seq, GLAccount, GLAmount, Rate, PrimeAmount) values "
                              "(83, 0, '1-9201', -37500000, 15000, -2500)"));
    ExecCommit(QStringLiteral("insert into JVDet (JVID, Seq, GLAccount, GLAmount, Rate, PrimeAmount) values "
                              "(83, 1, '6-9201', 37500000, 15000, 2500)"));
    const QMap<QString, QStringList> op = Print(Rebuilt(15), 83);
    EXPECT_EQ(op.value(TemplateStore::ValueObjectName(0, 1)), QStringList{QStringLiteral("1-9201-Akun 1-9201")});
    EXPECT_EQ(op.value(TemplateStore::ValueObjectName(1, 0)), QStringList{QStringLiteral("15,000")});
    EXPECT_EQ(op.value(TemplateStore::ValueObjectName(1, 1)), QStringList{QStringLiteral("CHQ-7")});
    EXPECT_EQ(op.value(TemplateStore::ValueObjectName(1, 2)), QStringList{QStringLiteral("2,500")});
    EXPECT_EQ(op.value(TemplateStore::ValueObjectName(1, 3)), QStringList{QStringLiteral("Dollar Uji")});
    // Only the other line is an item.
    EXPECT_EQ(op.value(TemplateStore::ValueObjectName(2, 1)), QStringList{QStringLiteral("6-9201")});
    // "Multi Currency" placed on a payment or a deposit tells its lines at a foreign rate too.
    ExecCommit(QStringLiteral("insert into JV (JVID, JVNumber, Source, TransType, TransDate, JVAmount) values "
                              "(84, 'OD-0084', 'GL', 'OD', '2026-04-03', 10)"));
    ExecCommit(QStringLiteral("insert into JVDet (JVID, Seq, GLAccount, GLAmount, Rate, PrimeAmount) values "
                              "(84, 0, '1-9201', 10, 1, 10)"));
    ExecCommit(QStringLiteral("insert into JVDet (JVID, Seq, GLAccount, GLAmount, Rate, PrimeAmount) values "
                              "(84, 1, '6-9201', -10, 1, -10)"));
    const QString placed = QStringLiteral("Multi Currency");
    EXPECT_EQ(Print(Rebuilt(15), 83, placed).value(QStringLiteral("MemoPlaced")), QStringList{QStringLiteral("Yes")});
    EXPECT_EQ(Print(Rebuilt(16), 84, placed).value(QStringLiteral("MemoPlaced")), QStringList{QStringLiteral("No")});
}

} // namespace
