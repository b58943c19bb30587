// Every purchase and payables report in a new installation speaks Indonesian: each report of
// Laporan > Indeks Laporan, "Laporan Pembelian" and "Utang Usaha & Pemasok", and each list printed
// by "Cetak" of the purchase list windows, previewed on the purchase company, titles its columns,
// groups and footers without an English word.
#include "PurchaseAnalysisFixture.h"

#include "support/EnglishCaptions.h"
#include "support/ReportIndexClerk.h"

#include "purchase/APInvoicesForm.h"
#include "purchase/DebitMemosForm.h"
#include "purchase/PurchaseOrdersForm.h"
#include "purchase/RequisitionsForm.h"
#include "report/PreparedPages.h"
#include "reports/generator/ReportPriview.h"
#include "setup/PersonListForm.h"
#include "ui/AnchestorForm.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

using namespace purchasereporttest;

namespace {

// Previews reports from two index groups and lists printed from their windows, and checks the
// captions of each preview for English words. The company's own texts are collected first and
// handed to each check, so that an English item or vendor name is not taken for a caption. Both
// rounds share that set and a counter of previews, which at the end proves that enough was really
// looked at. Each preview is deleted before the next report is opened.
class PurchaseCaptionsTest : public PurchaseAnalysisShownTest {
protected:
    // The texts the company's data puts in a report (names, numbers, notes): what is left of a
    // preview without them is the program's own.
    QSet<QString> DataTexts()
    {
        // Each query gives one column of free text. A column that a report prints and this list
        // lacks would have its English words reported as captions, so new data texts in a report
        // need their query here.
        return testsupport::CompanyTexts(
            *Db, *Tr,
            {"select NAME from PERSONDATA", "select ITEMDESCRIPTION from ITEM", "select ITEMNO from ITEM", "select ACCOUNTNAME from GLACCNT",
             "select UNIT1 from ITEM", "select DESCRIPTION from APINV", "select DESCRIPTION from PO", "select DESCRIPTION from APRETURN",
             "select DESCRIPTION from REQUISITION", "select DESCRIPTION from APCHEQ", "select CURRENCYNAME from CURRENCY",
             "select ITEMOVDESC from APITMDET", "select ITEMOVDESC from PODET", "select ITEMOVDESC from REQUISITIONDET",
             "select COMPANYNAME from COMPANY", "select ADDRESSLINE1 from PERSONDATA", "select TERMNAME from TERMOPMT",
             "select NAME from WAREHS", "select CONTACT from PERSONDATA", "select distinct TRANSDESCRIPTION from GLHIST"});
    }
    static QStringList EnglishOf(TfrmReportPriview& w, const QSet<QString>& data) { return testsupport::EnglishCaptionsOf(w, data); }
};

TEST_F(PurchaseCaptionsTest, EveryPurchaseAndPayablesReportTitlesItsColumnsInIndonesian)
{
    // Read once for the whole test: the passes below print and filter but do not change the
    // company's data.
    const QSet<QString> data = DataTexts();
    int previewed = 0;
    // Each report of the two index groups.
    for (const char* group : {"Laporan Pembelian", "Utang Usaha & Pemasok"}) {
        TfrmNvIndexReport* index = testsupport::ShowReportIndex(QLatin1String(group));
        const QStringList titles = testsupport::IndexTitles(index);
        // An empty group would pass without checking anything; the lower bound makes a wrong group
        // name or an unfilled index fail.
        EXPECT_GE(titles.size(), 5) << group;
        for (const QString& title : titles) {
            // Adds the title to any failure inside the pass, also to one raised in a helper that
            // does not know which report is open.
            SCOPED_TRACE(title.toStdString());
            // Has to be taken before the report is shown, as NewReportPreview finds the new window
            // by what this list lacks.
            const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
            // The same index window serves all titles of its group; it is deleted after the last
            // one.
            testsupport::ShowIndexedReport(index, title, D(2026, 3, 1), D(2026, 3, 31));
            TfrmReportPriview* w = testsupport::NewReportPreview(before);
            ASSERT_NE(w, nullptr) << title.toStdString() << " " << Errors.join(u'|').toStdString();
            ++previewed;
            const QStringList english = EnglishOf(*w, data);
            // The words found are printed one per line under group and title, so one run shows the
            // captions of the whole set: EXPECT lets the loop go on.
            EXPECT_TRUE(english.isEmpty()) << group << " > " << title.toStdString() << ":\n  " << english.join(QStringLiteral("\n  ")).toStdString();
            delete w;
        }
        delete index;
    }
    // Each list printed from its window, filtered to March.
    const struct {
        // Make is a function so that a window is created when its turn comes and not while the
        // table is built. The returned pointer is owned by the caller. The same class serves
        // purchase invoices and received items, told apart by its last argument.
        const char* Name;
        std::function<TAnchestorForm*()> Make;
    } lists[] = {
        {"purchase invoices", [&] { return new TfrmAPInvoices(nullptr, Db.get(), 1, true); }},
        {"received items", [&] { return new TfrmAPInvoices(nullptr, Db.get(), 1, false); }},
        {"purchase returns", [&] { return new TfrmDebitMemos(nullptr, Db.get(), 1); }},
        {"requisitions", [&] { return CreateForm<TfrmReqs>(nullptr, Db.get(), 1); }},
        {"vendor payments", [&] { return new TfrmAPCheques(nullptr, Db.get(), 1); }},
        {"purchase orders", [&] { return new TfrmPurchaseOrders(nullptr, Db.get(), 1); }},
        {"vendors", [&] { return CreateForm<TfrmPersonList>(nullptr, false, Db.get(), 1); }},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.Name);
        // Frees the list window at the end of the pass, also when an ASSERT returns from the
        // middle of it.
        std::unique_ptr<TAnchestorForm> list(l.Make());
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        // The document lists share one date filter. The check box is set as well as the two dates,
        // and Requery loads the rows again before printing.
        if (auto* documents = dynamic_cast<TfrmPurchaseDocumentList*>(list.get())) {
            documents->chkDate->setChecked(true);
            documents->edtFromDate->SetDate(D(2026, 3, 1));
            documents->edtToDate->SetDate(D(2026, 3, 31));
            documents->Requery();
        }
        // The requisition list has date fields and a filter call of its own. A list that fits
        // neither branch, such as the vendors, is printed as it opens.
        if (auto* reqs = dynamic_cast<TfrmReqs*>(list.get())) {
            reqs->edtStartDate->SetDate(D(2026, 3, 1));
            reqs->edtEndDate->SetDate(D(2026, 3, 31));
            reqs->ApplyFilter();
        }
        auto* vendors = dynamic_cast<TfrmPersonList*>(list.get());
        auto* plain = dynamic_cast<TfrmList*>(list.get());
        // The windows have no common base that offers the button, so it is taken from the vendor
        // list, then from TfrmList, and otherwise looked up by object name. The casts give the
        // branches one pointer type.
        QAbstractButton* print = vendors ? static_cast<QAbstractButton*>(vendors->btnPrint)
                                 : plain ? static_cast<QAbstractButton*>(plain->btnPrint)
                                         : list->findChild<QPushButton*>(QStringLiteral("btnPrint"));
        ASSERT_NE(print, nullptr);
        TfrmReportPriview* w = testsupport::PrintShownList(list.get(), print);
        ASSERT_NE(w, nullptr) << l.Name << " " << Errors.join(u'|').toStdString();
        ++previewed;
        const QStringList english = EnglishOf(*w, data);
        EXPECT_TRUE(english.isEmpty()) << l.Name << ":\n  " << english.join(QStringLiteral("\n  ")).toStdString();
        // The preview goes first; the list it was printed from lives until the end of the pass.
        delete w;
    }
    // Seven of these are the printed lists, so at least 13 must come from the index; the bound of
    // 5 per group alone would let 17 pass.
    EXPECT_GE(previewed, 20);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

} // namespace
