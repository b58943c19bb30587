// The serial-number entry list as a clerk prints it: "Cetak" of the serial-number entry list
// window previews the entry list report with the window's dates; each entry document of the range
// shows its number, date, clerk and kind of transaction, and the number and date of the document
// it completes, as SERIALNUMBERENTRY and the documents hold them; one of another month is not
// listed.
#include "SerialNumberReportsFixture.h"

#include "inventory/InputSerialNumberDM.h"
#include "inventory/InsertSNDM.h"
#include "inventory/SNTransactionEntriesForm.h"
#include "ledger/GLAccountForm.h"
#include "reports/inventory/SerialNumberReports.h"
#include "support/OpenForms.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using namespace serialreporttest;

namespace {

class SerialNumberEntryListTest : public SerialNumberReportsTest {
protected:
    void SetUp() override
    {
        SerialNumberReportsTest::SetUp();
        BuildCompany();
        // The short purchase completed in March by one entry document, the receipt in April by
        // another.
        Complete(4, Short, D(2026, 3, 21), "SNE-0321", {QStringLiteral("SN-7")});
        Complete(3, Received, D(2026, 4, 2), "SNE-0402", {});
    }
    void TearDown() override
    {
        for (TfrmReportPriview* w : testsupport::ShownReportPreviews())
            delete w;
        SerialNumberReportsTest::TearDown();
    }
    // The entry list window shown with March typed into its date filter.
    TfrmTransactionSNEntries* ShowMarchList()
    {
        auto* list = CreateForm<TfrmTransactionSNEntries>(nullptr, Db.get(), 1);
        list->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list));
        list->cbFilterDate->setChecked(true);
        for (auto [edit, date] : {std::pair{list->edtStartDate, D(2026, 3, 1)}, std::pair{list->edtEndDate, D(2026, 3, 31)}}) {
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, GLCardDateText(date));
            QTest::keyClick(edit, Qt::Key_Tab);
        }
        return list;
    }
    void Complete(int type, int id, TDateTime date, const char* number, const QStringList& serials)
    {
        QString shown;
        TdmTransactionSN dm(nullptr, Db.get(), 1);
        dm.OnSetEntryNo = [&](const QString& n) { shown = n; };
        dm.OnGetEntryNo = [&] { return shown; };
        dm.SetupDataSets();
        dm.OpenEntry(-1);
        dm.SetEntryDate(date);
        dm.SetPersonCharge(QStringLiteral("Budi O'Hara"));
        dm.SetTransactionType(type);
        dm.SetTransactionID(id);
        if (!serials.isEmpty()) {
            const TInsertSNForm_Data d = dm.SerialNumberData(dm.Lines().front().Seq);
            TdmInsertSN sn(nullptr, Db.get(), 1);
            sn.AttachDetail(d);
            for (const QString& n : serials)
                sn.AddSerialNumber(QString(), n, Currency(1), TDateTime(), true, false, false);
        }
        shown = QLatin1String(number);
        dm.SaveData();
    }
};

} // namespace

TEST_F(SerialNumberEntryListTest, CetakOfTheEntryListPrintsTheEntriesOfTheWindowsDates)
{
    TfrmTransactionSNEntries* list = ShowMarchList();
    EXPECT_EQ(list->btnPrint->text(), QStringLiteral("&Cetak"));
    TfrmReportPriview* w = testsupport::PrintShownList(list, list->btnPrint);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Daftar Entri Nomor Seri Transaksi"));
    const QString csv = testsupport::PreviewPagesCsv(*w);
    const QStringList march = Rows(QStringLiteral(
        "select E.ENTRYNO || '|' || E.PERSONCHARGE || '|' || T.TXNO from SERIALNUMBERENTRY E join GET_TRANSACTIONTYPENO("
        "E.TRANSACTIONTYPE, E.TRANSACTIONID) T on 1 = 1 where E.ENTRYDATE between '2026-03-01' and '2026-03-31'"));
    ASSERT_EQ(march.size(), 1);
    const QStringList row = RowWith(csv.split(u'\n'), march[0].section(u'|', 0, 0));
    EXPECT_EQ(row, (QStringList{QStringLiteral("SNE-0321"), QStringLiteral("21 Mar 2026"), QStringLiteral("Budi O'Hara"),
                                QStringLiteral("Faktur Pembelian"), march[0].section(u'|', 2, 2), QStringLiteral("20 Mar 2026")}))
        << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("SNE-0402"))) << csv.toStdString();
    // The number entered is the short purchase's own now.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHISTORY H join ITEMHIST I on I.ITEMHISTID = H.ITEMHISTID where "
                                  "I.INVOICEID = %1 and I.TXTYPE = 'P'").arg(Short)),
              QStringList{QStringLiteral("2")});
    delete list;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// An entry completing the transfer, a kind the entry list names no window for: the list prints
// the kind's number with the transfer's number and date, and neither opens a window.
TEST_F(SerialNumberEntryListTest, AnEntryOfAKindWithoutAWindowShowsItsNumberAndOpensNothing)
{
    Complete(9, Transfer, D(2026, 3, 22), "SNE-0322", {});
    const QStringList transfer = Rows(QStringLiteral("select TRANSFERNO from WTRAN where TRANSFERID = %1").arg(Transfer));
    ASSERT_EQ(transfer.size(), 1);
    auto r = Report<TNvxReportSerialNumberEntryList>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    EXPECT_EQ(RowWith(rows, QStringLiteral("SNE-0322")),
              (QStringList{QStringLiteral("SNE-0322"), QStringLiteral("22 Mar 2026"), QStringLiteral("Budi O'Hara"), QStringLiteral("9"),
                           transfer[0], QStringLiteral("15 Mar 2026")}))
        << rows.join(u'\n').toStdString();
    // Printed from the list, the purchase's number opens the purchase; the transfer's opens nothing.
    TfrmTransactionSNEntries* list = ShowMarchList();
    TfrmReportPriview* w = testsupport::PrintShownList(list, list->btnPrint);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("MODULEDRILL"));
    EXPECT_FALSE(tags.filter(QStringLiteral("<PAGENAME>TShowPage_PurchaseInvoice</PAGENAME><RELATIONID>%1<").arg(Short)).isEmpty())
        << tags.join(u'\n').toStdString();
    for (const QString& t : tags.filter(QStringLiteral("<RELATIONID>%1<").arg(Transfer)))
        EXPECT_TRUE(t.contains(QLatin1String("<PAGENAME></PAGENAME>")) || t.contains(QLatin1String("TShowPage_TransactionSerialNumber")))
            << t.toStdString();
    delete w;
    delete list;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
