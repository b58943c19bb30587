// The default printed sales invoice as its stored layout figures a saved invoice at print time:
// dates left empty, the due date from the terms, the salesman's name, and line amounts past the
// range where the layout scales its products.

#include "templates/TemplateLayoutFixture.h"

#include "report/Report.h"
#include "templates/AccessFRF.h"
#include "templates/TemplateCreateAR.h"
#include "templates/TemplateStore.h"

#include <QtCore/QMap>

using namespace testsupport;

namespace {

class SalesInvoiceLayoutTest : public TemplateLayoutTest {
protected:
    // The sales invoice's default template laid out again from its rows, printed for one invoice:
    // every printed text by the object it came from.
    QMap<QString, QStringList> Print(int invoiceID)
    {
        QByteArray stored;
        {
            TIBSQL q;
            q.SetDatabase(Db.get());
            q.SetTransaction(Tr.get());
            TAccessFRF a(0);
            TCreateTemplateSI builder;
            builder.BuildLayout(q, TemplateOf(0), &a);
            stored = a.LayoutBytes();
        }
        TfrxReport r;
        r.LoadFromString(QString::fromUtf8(stored));
        qobject_cast<TfrxIBXDatabase*>(r.FindObject(QStringLiteral("NvxDatabase")))->SetDatabase(Db.get(), Tr.get());
        r.Variables()->SetValue(QStringLiteral("ARINVOICEID"), invoiceID);
        r.PrepareReport();
        QMap<QString, QStringList> printed;
        for (const TfrxPreparedPage& p : r.PreparedPages().Pages())
            for (const TfrxPreparedItem& it : p.Items)
                if (it.Kind == TfrxItemKind::Text)
                    printed[it.Style->Name] << it.Text;
        return printed;
    }
    void Show(int section, int seq, const QString& fieldData = QString(), int fieldType = 0)
    {
        QString set = QStringLiteral("Print = 1");
        if (!fieldData.isEmpty())
            set += QStringLiteral(", FieldData = '%1', FieldType = %2").arg(fieldData).arg(fieldType);
        ExecCommit(QStringLiteral("update TemplDet set %1 where TemplateID=%2 and Section=%3 and Seq=%4")
                       .arg(set)
                       .arg(TemplateOf(0))
                       .arg(section)
                       .arg(seq));
    }
};

TEST_F(SalesInvoiceLayoutTest, InvoicePrintsEmptyDatesDueDateSalesmanAndLargeLines)
{
    CreateDefaults();
    ExecCommit(QStringLiteral("insert into Currency (CurrencyID, CurrencyName, CurrencySymbol, ExchangeRate) values "
                              "(905, 'Rupiah Cetak', 'RpC', 1)"));
    ExecCommit(QStringLiteral("insert into PersonData (ID, PersonNo, PersonType, Name, CurrencyID) values "
                              "(9601, 'C-61', 0, 'PT Cetak', 905)"));
    ExecCommit(QStringLiteral("insert into Salesman (SalesmanID, FirstName, LastName) values (961, 'Budi', 'Santoso')"));
    ExecCommit(QStringLiteral("insert into TermOPmt (TermID, TermName, NetDays) values (961, 'Net 30', 30)"));
    // 611 has no ship date and no cheque date; 612 carries the empty date an older program wrote
    // (day 0 of the date arithmetic).
    ExecCommit(QStringLiteral("insert into ARINV (ARInvoiceID, InvoiceNo, DeliveryOrder, InvoiceDate, CustomerID, "
                              "InvoiceAmount, Rate, FiscalRate, TermsID, SalesmanID) values (611, 'SI-0611', 0, "
                              "'2026-05-10', 9601, 100000000100, 1, 1, 961, 961)"));
    ExecCommit(QStringLiteral("insert into ARINV (ARInvoiceID, InvoiceNo, DeliveryOrder, InvoiceDate, CustomerID, "
                              "InvoiceAmount, Rate, FiscalRate, ShipDate, ChequeDate) values (612, 'SI-0612', 0, "
                              "'2026-05-11', 9601, 0, 1, 1, '1899-12-30', '1899-12-30')"));
    // A line of a hundred billion and one of a hundred.
    ExecCommit(QStringLiteral("insert into ARINVDET (ARInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, BrutoUnitPrice, "
                              "UnitPrice, ItemDiscPC) values (611, 0, 'BRG-L', 'Besar', 1000000, 100000, 100000, '')"));
    ExecCommit(QStringLiteral("insert into ARINVDET (ARInvoiceID, Seq, ItemNo, ItemOvDesc, Quantity, BrutoUnitPrice, "
                              "UnitPrice, ItemDiscPC) values (611, 1, 'BRG-K', 'Kecil', 1, 100, 100, '')"));
    Show(1, 7);                                 // salesman
    Show(5, 2);                                 // cheque date
    Show(5, 0, QStringLiteral("[Due Date]"), 9); // the freight account cell shows the due date
    const QString shipDate = TemplateStore::ValueObjectName(1, 3);
    const QString salesman = TemplateStore::ValueObjectName(1, 7);
    const QString chequeDate = TemplateStore::ValueObjectName(5, 2);
    const QString dueDate = TemplateStore::ValueObjectName(5, 0);

    const QMap<QString, QStringList> a = Print(611);
    EXPECT_EQ(a.value(shipDate), QStringList{QString()});
    EXPECT_EQ(a.value(chequeDate), QStringList{QString()});
    EXPECT_EQ(a.value(dueDate), QStringList{QStringLiteral("09/06/2026")});
    EXPECT_EQ(a.value(salesman), QStringList{QStringLiteral("Budi Santoso")});
    EXPECT_EQ(a.value(TemplateStore::ValueObjectName(2, 6)),
              (QStringList{QStringLiteral("100,000,000,000"), QStringLiteral("100")}));
    EXPECT_EQ(a.value(TemplateStore::ValueObjectName(3, 0)), QStringList{QStringLiteral("100,000,000,100")});
    EXPECT_EQ(a.value(TemplateStore::ValueObjectName(3, 10)), QStringList{QStringLiteral("100,000,000,100")});

    const QMap<QString, QStringList> b = Print(612);
    EXPECT_EQ(b.value(shipDate), QStringList{QString()});
    EXPECT_EQ(b.value(chequeDate), QStringList{QString()});
}

} // namespace
