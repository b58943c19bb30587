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
    auto* list = CreateForm<TfrmTransactionSNEntries>(nullptr, Db.get(), 1);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    list->cbFilterDate->setChecked(true);
    for (auto [edit, date] : {std::pair{list->edtStartDate, D(2026, 3, 1)}, std::pair{list->edtEndDate, D(2026, 3, 31)}}) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, GLCardDateText(date));
        QTest::keyClick(edit, Qt::Key_Tab);
    }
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
