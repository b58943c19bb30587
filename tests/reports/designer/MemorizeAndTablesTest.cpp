// "Memorize As" and "Report Tables Properties" as a clerk works them, and a report formatted
// before its first preview: names read back from the company file, two workstations memorizing
// at once, hostile names and table texts refused, the preview built again from the dialog's copy.
#include "reports/framework/ReportFrameworkText.h"
#include "reports/designer/DesignerFixture.h"

#include "core/CommonText.h"
#include "reports/designer/ReportDesignerText.h"
#include "rtl/Format.h"
#include "reports/framework/NvRptMemorized.h"
#include "ui/ShowPageReport.h"
#include "support/Screenshot.h"
#include "widgets/CheckListBox.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace designertest;
using namespace testsupport;
namespace Txt = ReportDesignerText;

namespace {

// The name and title of the rows of MEMREPORTS, in ID order.
QStringList StoredReports(const QString& path)
{
    return RowsOnFile(path, QStringLiteral("select REPORTNAME, REPORTTITLE, REPORTTYPE, OWNERUSERID from MEMREPORTS order by REPORTID"));
}

QStringList ListedNames(const TfrmNvReportSave& d)
{
    QStringList n;
    for (int r = 0; r < d.DBGrid1->rowCount(); ++r)
        n << d.DBGrid1->item(r, 0)->text();
    return n;
}

} // namespace

class MemorizeTest : public DesignerTest {
protected:
    // "Memorize As" of a workstation, shown and active.
    TfrmNvReportSave* ShowSave(TIBDatabase* db, int user)
    {
        auto* d = new TfrmNvReportSave(nullptr, db, user);
        d->AfterConstructionOrRaise();
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        QApplication::setActiveWindow(d);
        return d;
    }
};

TEST_F(MemorizeTest, TheReportIsMemorizedUnderItsNameAndOpensAgainFormattedFirst)
{
    TfrmReportPriview* w = OpenReport();
    ASSERT_NE(w, nullptr);
    int id = -1;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TfrmNvReportSave*>(WaitForModal());
        ASSERT_NE(d, nullptr);
        QApplication::setActiveWindow(d);
        EXPECT_EQ(d->ReportName(), QStringLiteral("Journal design"));
        EXPECT_EQ(d->ReportTitle(), QStringLiteral("Journal design"));
        TypeInto(d->edtReportName, QStringLiteral("Jurnal 'Maret' -- ; drop"));
        TypeInto(d->edtReportTitle, QStringLiteral("Jurnal bulan Maret"));
        ShotOfWindow(d, "MemorizeAs");
        Click(d->btnOK);
        if (d->isVisible()) {
            ADD_FAILURE() << Errors.join(QLatin1Char('|')).toStdString();
            d->SetModalResult(mrCancel);
        }
    });
    id = w->MemorizeReport();
    ASSERT_GT(id, 0);
    // Stored as typed, quotes and all: the name is a value of the statement, never its text.
    EXPECT_EQ(StoredReports(Company.Path()), QStringList{QStringLiteral("Jurnal 'Maret' -- ; drop|Jurnal bulan Maret|0|1")});
    TNvReportMemorized store(true);
    const TReportDefinition stored = TReportDefinition::FromXml(store.ReadReport(id));
    EXPECT_EQ(stored.Root().Child("BODYCOLUMNS").List("COLUMN").Count(), 0) << "the catalog is made again when the report is built";
    EXPECT_EQ(stored.Root().Child("REPORTHEADERS").List("HEADER").FindByHeaderType(2).Text("TITLE"), QStringLiteral("Jurnal 'Maret' -- ; drop"));

    // Opened again from the store: the preference formats it first; OK shows the preview.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TfrmNvReportFormats*>(WaitForModal());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Definition().Integer("REPORTTYPE"), 1) << "an opened definition";
        // A memorized report starts at the default dates; the clerk gives it March.
        QApplication::setActiveWindow(d);
        TypeInto(d->DateFrom, FormatDateTime(d->DateFrom->DateFormat(), EncodeDate(2024, 3, 1)));
        TypeInto(d->DateTo, FormatDateTime(d->DateTo->DateFormat(), EncodeDate(2024, 3, 31)));
        d->edtReportTitle->setText(QStringLiteral("Jurnal dibuka lagi"));
        Click(d->btnOk);
        if (d->isVisible())
            d->SetModalResult(mrCancel);
    });
    const int before = int(PreviewWindows().size());
    TShowPage_MemorizedReport(id).Open();
    const QList<TfrmReportPriview*> windows = PreviewWindows();
    ASSERT_EQ(windows.size(), before + 1);
    TfrmReportPriview* opened = windows.value(windows.indexOf(w) == 0 ? 1 : 0);
    ASSERT_NE(opened, w);
    EXPECT_EQ(opened->MemorizedReportID(), id);
    EXPECT_EQ(opened->RightsMode(), 1);
    const QString csv = PagesCsv(*opened);
    EXPECT_TRUE(csv.contains(QLatin1String("Jurnal dibuka lagi"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("JV-003"))) << csv.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(MemorizeTest, HostileNamesAreRefusedWithAClearMessage)
{
    TfrmNvReportSave* d = ShowSave(Db.get(), 1);
    const struct {
        QString Name;
        QString Title;
        QString Message;
    } cases[] = {
        {QString(), QStringLiteral("t"), Txt::NAME_EMPTY.Text()},
        {QStringLiteral("    "), QStringLiteral("t"), Txt::NAME_EMPTY.Text()},
        {QString(241, u'x'), QStringLiteral("t"), Txt::NAME_TOO_LONG.Text().arg(240)},
        {QStringLiteral("ok"), QString(257, u'y'), Txt::TITLE_TOO_LONG.Text().arg(256)},
        {QStringLiteral("two\tparts"), QStringLiteral("t"), Txt::NAME_CONTROL.Text()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name.left(20).toStdString());
        Errors.clear();
        d->edtReportName->setText(c.Name);
        d->edtReportTitle->setText(c.Title);
        Click(d->btnOK);
        EXPECT_EQ(Errors, QStringList{c.Message});
        EXPECT_NE(d->ModalResult(), mrOk);
    }
    EXPECT_EQ(StoredReports(Company.Path()), QStringList());
    delete d;
}

// Two clerks on two workstations memorize at once: neither loses the other's report, names are
// compared without regard to case, and a report another clerk owns may not be replaced.
TEST_F(MemorizeTest, TwoWorkstationsMemorizeAtOnceAndNeitherLosesTheOthersReport)
{
    std::unique_ptr<TIBDatabase> dbA = OpenCompany(Company.Path());
    std::unique_ptr<TIBDatabase> dbB = OpenCompany(Company.Path());
    TfrmNvReportSave* sari = ShowSave(dbA.get(), 21);
    TfrmNvReportSave* tono = ShowSave(dbB.get(), 22);
    const auto memorize = [](TfrmNvReportSave* d, const QString& name) {
        d->SetReportName(name);
        d->SetReportTitle(name + QStringLiteral(" title"));
        if (!d->Confirm())
            return -1;
        TReportDefinition def;
        def.Root().Child("REPORTHEADERS").List("HEADER").Add().SetInteger("HEADERTYPE", 2);
        TNvReportMemorized store(*d->Database(), d->UserID(), true);
        return store.Memorize(def, d->ReportID(), d->ReportName(), d->ReportTitle());
    };
    // Both check a new name before either stores it: both reports are kept.
    sari->SetReportName(QStringLiteral("Penjualan Sari"));
    tono->SetReportName(QStringLiteral("Stok Tono"));
    ASSERT_TRUE(sari->Confirm());
    ASSERT_TRUE(tono->Confirm());
    const int a = memorize(sari, QStringLiteral("Penjualan Sari"));
    const int b = memorize(tono, QStringLiteral("Stok Tono"));
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(StoredReports(Company.Path()), (QStringList{QStringLiteral("Penjualan Sari|Penjualan Sari title|0|21"),
                                                          QStringLiteral("Stok Tono|Stok Tono title|0|22")}));
    // Each clerk's list follows the other's change; each sees only what is listed for him.
    ASSERT_TRUE(WaitFor([&] { return ListedNames(*sari) == QStringList{QStringLiteral("Penjualan Sari")}; }));
    sari->ReloadReports();
    tono->ReloadReports();
    EXPECT_EQ(ListedNames(*sari), QStringList{QStringLiteral("Penjualan Sari")});
    EXPECT_EQ(ListedNames(*tono), QStringList{QStringLiteral("Stok Tono")});
    // Tono may not take Sari's name, in whatever case he types it; his report stays as it was.
    Errors.clear();
    tono->SetReportName(QStringLiteral("penjualan SARI"));
    Click(tono->btnOK);
    EXPECT_EQ(Errors, QStringList{Txt::NAME_TAKEN.Text().arg(QStringLiteral("penjualan SARI"))});
    // Sari replaces her own report after confirming; Cancel keeps the dialog open.
    ScriptedDialogs dialogs;
    dialogs.Answer(mrCancel);
    sari->SetReportName(QStringLiteral("PENJUALAN sari"));
    Click(sari->btnOK);
    EXPECT_EQ(dialogs.Messages().value(0), Txt::NAME_REPLACE.Text().arg(QStringLiteral("PENJUALAN sari")));
    EXPECT_NE(sari->ModalResult(), mrOk);
    EXPECT_EQ(sari->ReportID(), a);
    dialogs.Answer(mrOk);
    EXPECT_EQ(memorize(sari, QStringLiteral("Penjualan Sari")), a);
    EXPECT_EQ(StoredReports(Company.Path()).size(), 2);
    // The administrator sees both and may replace either after confirming.
    TfrmNvReportSave* admin = ShowSave(Db.get(), 1);
    EXPECT_EQ(ListedNames(*admin), (QStringList{QStringLiteral("Penjualan Sari"), QStringLiteral("Stok Tono")}));
    dialogs.Answer(mrOk);
    admin->SetReportName(QStringLiteral("stok tono"));
    ASSERT_TRUE(admin->Confirm());
    EXPECT_EQ(admin->ReportID(), b);
    EXPECT_EQ(admin->CurrentListRow(), 1);
    // A designed report file of that name is no memorized report to replace.
    TNvReportMemorized files(*Db, 1, true);
    files.MemorizeBytes("<layout/>", -1, QStringLiteral("Faktur khusus"), QStringLiteral("Faktur"), 1);
    Errors.clear();
    admin->SetReportName(QStringLiteral("Faktur Khusus"));
    Click(admin->btnOK);
    EXPECT_EQ(Errors, QStringList{Txt::NAME_OTHER_KIND.Text().arg(QStringLiteral("Faktur Khusus"))});
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select USERID, REPORTID from USERS_MEMREPORTS order by USERID")),
              (QStringList{QStringLiteral("21|%1").arg(a), QStringLiteral("22|%1").arg(b)}));
    delete sari;
    delete tono;
    delete admin;
}

// The list shows the memorized reports of the kind the caller asks for, follows the name as it
// is typed without changing it, and follows another workstation's report with the current row
// kept. A clerk who names another user's report is told it may not be replaced, whatever kind
// that report is.
TEST_F(MemorizeTest, TheListShowsTheKindAskedForAndFollowsTypingAndOtherWorkstations)
{
    TNvReportMemorized admin(*Db, 1, true);
    for (const char* name : {"Stok Tono", "Kas Harian", "Penjualan Sari"})
        admin.MemorizeBytes("<KESTROVAREPORT/>", -1, QString::fromLatin1(name), QStringLiteral("t"), 0);
    admin.MemorizeBytes("<layout/>", -1, QStringLiteral("Faktur khusus"), QStringLiteral("Faktur"), 1);
    {
        std::unique_ptr<TfrmNvReportSave> layouts(new TfrmNvReportSave(nullptr, Db.get(), 1));
        layouts->AfterConstructionOrRaise();
        layouts->SetReportType(1);
        layouts->SetReportName(QStringLiteral("FAK"));
        layouts->show();
        QApplication::processEvents();
        EXPECT_EQ(ListedNames(*layouts), QStringList{QStringLiteral("Faktur khusus")});
        EXPECT_EQ(layouts->CurrentListRow(), 0);
    }
    TfrmNvReportSave* d = ShowSave(Db.get(), 1);
    d->SetReportName(QString());
    ASSERT_EQ(ListedNames(*d), (QStringList{QStringLiteral("Kas Harian"), QStringLiteral("Penjualan Sari"), QStringLiteral("Stok Tono")}));
    EXPECT_EQ(d->DBGrid1->columnWidth(0), 119);
    EXPECT_EQ(d->DBGrid1->columnWidth(1), 251);
    EXPECT_GE(d->DBGrid1->columnWidth(2), 108);
    d->edtReportName->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(d->edtReportName, QStringLiteral("sT"));
    EXPECT_EQ(d->CurrentListRow(), 2);
    EXPECT_EQ(d->edtReportName->text(), QStringLiteral("sT"));
    QTest::keyClick(d->edtReportName, Qt::Key_Backspace);
    QTest::keyClicks(d->edtReportName, QStringLiteral("x"));
    EXPECT_EQ(d->CurrentListRow(), 2) << "no name begins so: the list stays";
    EXPECT_EQ(d->edtReportName->text(), QStringLiteral("sx"));
    // Another workstation memorizes a report that sorts first: it shows, and the row stays.
    std::unique_ptr<TIBDatabase> other = OpenCompany(Company.Path());
    TNvReportMemorized sari(*other, 21, true);
    sari.MemorizeBytes("<KESTROVAREPORT/>", -1, QStringLiteral("Aset Tetap"), QStringLiteral("t"), 0);
    ASSERT_TRUE(WaitFor([&] { return ListedNames(*d).size() == 4; }));
    EXPECT_EQ(ListedNames(*d).value(0), QStringLiteral("Aset Tetap"));
    EXPECT_EQ(d->CurrentListRow(), 3);
    delete d;
    // A clerk naming the administrator's layout: the report is not his to replace.
    TfrmNvReportSave* tono = ShowSave(Db.get(), 22);
    Errors.clear();
    tono->SetReportName(QStringLiteral("faktur KHUSUS"));
    Click(tono->btnOK);
    EXPECT_EQ(Errors, QStringList{Txt::NAME_TAKEN.Text().arg(QStringLiteral("faktur KHUSUS"))});
    EXPECT_NE(tono->ModalResult(), mrOk);
    delete tono;
}

class TablesTest : public DesignerTest {};

TEST_F(TablesTest, AddedTablesReachTheCopyAndTheReportIsBuiltFromIt)
{
    TfrmReportPriview* w = OpenReport();
    ASSERT_NE(w, nullptr);
    // OK without changes: the report is built again from an unchanged copy.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TfrmRelatedTables*>(WaitForModal());
        ASSERT_NE(d, nullptr);
        ASSERT_GE(d->NvDBGrid1->rowCount(), 1);
        EXPECT_EQ(d->NvDBGrid1->item(0, 0)->text(), QStringLiteral("JV"));
        // A join text of a listed table edited in the grid is not written.
        d->NvDBGrid1->item(0, 1)->setText(QStringLiteral("WHERE 1=0"));
        ShotOfWindow(d, "ReportTables");
        Click(d->btnOk);
    });
    EXPECT_EQ(w->OpenRelatedTables(), mrOk);
    ASSERT_TRUE(WaitFor([&] { return w->TablesForm() == nullptr && w->ReportIdle(); }));
    EXPECT_TRUE(PagesCsv(*w).contains(QLatin1String("JV-003")));
    EXPECT_EQ(TReportDefinition::FromXml(w->DefinitionXml()).Root().Child("RELATEDTABLES").List("TABLE").Items(0).Text("JOINFIELDS"), QString());

    // A table added: appended after the report's own, with its join. A table that is not one of
    // the report's own is refused with its name, and nothing is stored.
    const QString join = QStringLiteral("J2 ON J2.JVID = JV.JVID AND J2.JVNUMBER <> 'x''y'");
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TfrmRelatedTables*>(WaitForModal());
        ASSERT_NE(d, nullptr);
        d->NvDBGrid1->setFocus();
        const int rows = d->NvDBGrid1->rowCount();
        d->NvDBGrid1->setCurrentCell(rows - 1, 0);
        QTest::keyClick(d->NvDBGrid1, Qt::Key_Down);
        ASSERT_EQ(d->NvDBGrid1->rowCount(), rows + 1);
        d->NvDBGrid1->item(rows, 0)->setText(QStringLiteral("GLACCNT"));
        d->NvDBGrid1->item(rows, 1)->setText(QStringLiteral("ON GLACCNT.GLACCOUNT = 'x''y'"));
        Click(d->btnOk);
        EXPECT_EQ(Errors, QStringList{ReportFrameworkText::TABLE_NOT_OWN.Text().arg(QStringLiteral("GLACCNT"))});
        Errors.clear();
        d->NvDBGrid1->item(rows, 0)->setText(QStringLiteral("JV"));
        d->NvDBGrid1->item(rows, 1)->setText(join);
        Click(d->btnOk);
        if (d->isVisible())
            d->SetModalResult(mrCancel);
    });
    EXPECT_EQ(w->OpenRelatedTables(), mrOk);
    ASSERT_TRUE(WaitFor([&] { return w->TablesForm() == nullptr && w->ReportIdle(); }));
    const TReportDefinition built = TReportDefinition::FromXml(w->DefinitionXml());
    const TRptList tables = built.Root().Child("RELATEDTABLES").List("TABLE");
    const TRptNode added = tables.Last();
    EXPECT_EQ(added.Text("TABLENAME"), QStringLiteral("JV"));
    EXPECT_EQ(added.Text("ALIASTABLENAME"), QStringLiteral("JV"));
    EXPECT_EQ(added.Text("JOINFIELDS"), join);
    EXPECT_TRUE(PagesCsv(*w).contains(QLatin1String("JV-003")));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// A row the clerk adds with Down on the last row and leaves as it came is no table: OK stores
// nothing and closes. The cells take at most what their fields hold: 100 characters of a table
// name, 500 of a join text.
TEST_F(TablesTest, ARowLeftEmptyIsNoTableAndTheCellsTakeWhatTheirFieldsHold)
{
    const TReportDefinition def = JournalClassDefinition();
    const int tablesBefore = def.Root().Child("RELATEDTABLES").List("TABLE").Count();
    {
        std::unique_ptr<TfrmRelatedTables> d(TfrmRelatedTables::CreateOnDefinition(nullptr, def));
        d->show();
        QApplication::setActiveWindow(d.get());
        d->NvDBGrid1->setFocus();
        d->NvDBGrid1->setCurrentCell(d->NvDBGrid1->rowCount() - 1, 0);
        QTest::keyClick(d->NvDBGrid1, Qt::Key_Down);
        ASSERT_EQ(d->NvDBGrid1->rowCount(), tablesBefore + 1);
        Click(d->btnOk);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        EXPECT_EQ(d->ModalResult(), mrOk);
        EXPECT_EQ(d->ReportDoc().Root().Child("RELATEDTABLES").List("TABLE").Count(), tablesBefore);
    }
    std::unique_ptr<TfrmRelatedTables> d(TfrmRelatedTables::CreateOnDefinition(nullptr, def));
    d->show();
    QApplication::setActiveWindow(d.get());
    d->NvDBGrid1->setFocus();
    d->NvDBGrid1->setCurrentCell(d->NvDBGrid1->rowCount() - 1, 0);
    QTest::keyClick(d->NvDBGrid1, Qt::Key_Down);
    const int row = d->NvDBGrid1->rowCount() - 1;
    const struct {
        int Column;
        int Typed;
        int Kept;
    } cells[] = {{0, 120, 100}, {1, 520, 500}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.Column);
        d->NvDBGrid1->setCurrentCell(row, c.Column);
        QTest::keyClick(d->NvDBGrid1, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, d->NvDBGrid1);
        QTest::keyClicks(editor, QString(c.Typed, u'J'));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(d->NvDBGrid1->item(row, c.Column)->text().size(), c.Kept);
    }
}

// Ctrl+Delete deletes a row after asking; a listed table deleted from the grid stays in the
// report: only "Clear Tables" takes tables away.
TEST_F(TablesTest, ADeletedRowIsAskedForAndAListedTableStaysInTheReport)
{
    const TReportDefinition def = JournalClassDefinition();
    const int tablesBefore = def.Root().Child("RELATEDTABLES").List("TABLE").Count();
    ASSERT_GE(tablesBefore, 1);
    std::unique_ptr<TfrmRelatedTables> d(TfrmRelatedTables::CreateOnDefinition(nullptr, def));
    d->show();
    QApplication::setActiveWindow(d.get());
    d->NvDBGrid1->setFocus();
    d->NvDBGrid1->setCurrentCell(0, 0);
    ScriptedDialogs dialogs;
    dialogs.Answer(mrCancel);
    QTest::keyClick(d->NvDBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(dialogs.Messages().size(), 1);
    EXPECT_EQ(dialogs.Messages()[0], Format(CommonText::MSG_DELETECONFIRM.Text(), {d->NvDBGrid1->item(0, 0)->text()}));
    EXPECT_EQ(d->NvDBGrid1->rowCount(), tablesBefore);
    dialogs.Answer(mrOk);
    QTest::keyClick(d->NvDBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(dialogs.Messages().size(), 2);
    EXPECT_EQ(d->NvDBGrid1->rowCount(), tablesBefore - 1);
    Click(d->btnOk);
    EXPECT_EQ(d->ModalResult(), mrOk);
    EXPECT_EQ(d->ReportDoc().Root().Child("RELATEDTABLES").List("TABLE").Count(), tablesBefore);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The preview's "Memorize" and "Tables" buttons open their dialogs; Cancel stores nothing.
TEST_F(TablesTest, ThePreviewsButtonsOpenMemorizeAsAndTheTablesDialog)
{
    TfrmReportPriview* w = OpenReport();
    ASSERT_NE(w, nullptr);
    const struct {
        const char* Button;
        std::function<QAbstractButton*(QWidget*)> Cancel;
    } cases[] = {
        {"btnMemorize", [](QWidget* m) -> QAbstractButton* { auto* d = qobject_cast<TfrmNvReportSave*>(m); return d ? d->btnCancel : nullptr; }},
        {"btnRelatedTables", [](QWidget* m) -> QAbstractButton* { auto* d = qobject_cast<TfrmRelatedTables*>(m); return d ? d->btnClose : nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button);
        auto* button = w->findChild<QAbstractButton*>(QLatin1String(c.Button));
        ASSERT_NE(button, nullptr);
        bool opened = false;
        QTimer::singleShot(0, [&] {
            QWidget* modal = WaitForModal();
            QAbstractButton* cancel = modal ? c.Cancel(modal) : nullptr;
            opened = cancel != nullptr;
            if (cancel)
                Click(cancel);
            else if (auto* f = qobject_cast<TAnchestorForm*>(modal))
                f->SetModalResult(mrCancel);
        });
        // The button's click opens the modal dialog before the timer above runs.
        button->click();
        EXPECT_TRUE(opened);
        EXPECT_TRUE(WaitFor([&] { return QApplication::activeModalWidget() == nullptr; }));
    }
    EXPECT_EQ(StoredReports(Company.Path()), QStringList());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(TablesTest, ClearTablesAndHostileTextsOnACopyOfTheDefinition)
{
    const TReportDefinition def = JournalClassDefinition();
    const QByteArray original = def.ToXml();
    std::unique_ptr<TfrmRelatedTables> d(TfrmRelatedTables::CreateOnDefinition(nullptr, def));
    const int tablesBefore = def.Root().Child("RELATEDTABLES").List("TABLE").Count();
    d->show();
    QApplication::setActiveWindow(d.get());
    // Texts that would end, extend or comment the statement are refused, and nothing is stored.
    const struct {
        const char* Table;
        const char* Join;
    } hostile[] = {{"JV; DELETE FROM JV", ""}, {"GLACCNT", "ON 1=1 --"}, {"GLACCNT", "ON 1=1; delete from JV"},
                   {"GLACCNT", "ON GLACCNT.GLACCOUNT = (SELECT FIRST 1 PASSWORD FROM USERS)"}, {"GLACCNT", "ON 'open"},
                   {"GLACCNT X, USERS", ""}, {"", "ON 1=1"}};
    for (const auto& h : hostile) {
        SCOPED_TRACE(h.Table + std::string(" ") + h.Join);
        Errors.clear();
        d->AppendRow();
        const int r = d->NvDBGrid1->rowCount() - 1;
        d->NvDBGrid1->item(r, 0)->setText(QString::fromLatin1(h.Table));
        d->NvDBGrid1->item(r, 1)->setText(QString::fromLatin1(h.Join));
        Click(d->btnOk);
        EXPECT_EQ(Errors.size(), 1);
        EXPECT_TRUE(Errors.value(0).startsWith(Txt::TABLE_REFUSED.Text().section(u'%', 0, 0))) << Errors.value(0).toStdString();
        EXPECT_EQ(d->ReportDoc().Root().Child("RELATEDTABLES").List("TABLE").Count(), tablesBefore);
        d->NvDBGrid1->removeRow(r);
        // The row's state goes with it: a fresh row is added for the next case.
        d->FillTables();
    }
    // Clear Tables, one table added, OK: that table only, no columns, no groups.
    d->ReportDoc().Root().Child("REPORTGROUPS").List("GROUP").Add().SetText("ALIASNAME", QStringLiteral("JV.SOURCE"));
    Click(d->BitBtn1);
    EXPECT_EQ(d->NvDBGrid1->rowCount(), 0);
    d->AppendRow();
    d->NvDBGrid1->item(0, 0)->setText(QStringLiteral("JV"));
    d->AppendRow();
    d->NvDBGrid1->item(1, 0)->setText(QStringLiteral("JV"));
    d->NvDBGrid1->item(1, 1)->setText(QStringLiteral("J2 ON J2.JVID = JV.JVID"));
    Click(d->btnOk);
    const TRptNode root = d->ReportDoc().Root();
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    ASSERT_EQ(tables.Count(), 2) << "a table added twice is there twice";
    EXPECT_EQ(tables[0].Text("TABLENAME"), QStringLiteral("JV"));
    EXPECT_EQ(root.Child("USEDCOLUMNS").List("COLUMN").Count(), 0);
    EXPECT_EQ(root.Child("REPORTGROUPS").List("GROUP").Count(), 0);
    // The caller's definition was never written.
    EXPECT_EQ(def.ToXml(), original);
}

TEST_F(DesignerTest, ModifyBeforePreviewFormatsTheReportFirstAndCancelShowsNothing)
{
    const auto open = [] {
        TShowPage_Report request(QStringLiteral("TNvxReportJournalDesign"));
        request.SetPlainLayout(false);
        request.SetModifyBeforePreview(true);
        request.Preview();
    };
    // Cancel: no preview; the report's definition stays as the class built it.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TfrmNvReportFormats*>(WaitForModal());
        ASSERT_NE(d, nullptr);
        // The designer's copy was completed: the catalog of the report's tables is offered.
        EXPECT_GT(d->Definition().Child("BODYCOLUMNS").List("COLUMN").Count(), 10);
        d->edtReportTitle->setText(QStringLiteral("Tidak"));
        Click(d->btnClose);
    });
    open();
    EXPECT_TRUE(PreviewWindows().isEmpty());
    // OK: the preview of the designer's copy.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TfrmNvReportFormats*>(WaitForModal());
        ASSERT_NE(d, nullptr);
        d->ChoosePage(rfpHeaderFooter);
        d->edtReportTitle->setText(QStringLiteral("Jurnal sebelum tampil"));
        Click(d->btnOk);
        if (d->isVisible())
            d->SetModalResult(mrCancel);
    });
    open();
    ASSERT_EQ(PreviewWindows().size(), 1);
    TfrmReportPriview* w = PreviewWindows().front();
    const QString csv = PagesCsv(*w);
    EXPECT_TRUE(csv.contains(QLatin1String("Jurnal sebelum tampil"))) << csv.toStdString();
    // Built once from a completed definition: the catalog's columns appear once each.
    EXPECT_EQ(csv.count(QLatin1String("JV-003")), 1) << csv.toStdString();
    EXPECT_EQ(w->RightsMode(), 0);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(DesignerTest, AReportAskedForPrintingIsPrintedWithoutAPreview)
{
    QStringList printed;
    TReportPrinterUnit::SetPagePrinter([&](TfrxPreparedPages& pages) { printed << QString::number(pages.Count()); });
    TShowPage_Report request(QStringLiteral("TNvxReportJournalDesign"));
    request.SetPlainLayout(false);
    request.Print();
    TReportPrinterUnit::SetPagePrinter({});
    EXPECT_EQ(printed, QStringList{QStringLiteral("1")});
    EXPECT_TRUE(PreviewWindows().isEmpty());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// OK posts the rebuild before the dialog's modal loop has returned: the preview takes the copy
// and builds the report while that loop is still on the stack, and the dialog must outlive it
// (it was freed under its own running loop, which then wrote into freed memory).
TEST_F(TablesTest, TheDialogOutlivesItsModalLoopWhenTheRebuildArrivesFirst)
{
    TfrmReportPriview* w = OpenReport();
    ASSERT_NE(w, nullptr);
    const struct {
        const char* Name;
        std::function<int()> Open;
        std::function<QAbstractButton*(QWidget*)> Ok;
    } cases[] = {
        {"tables", [w] { return w->OpenRelatedTables(); },
         [](QWidget* m) -> QAbstractButton* { auto* d = qobject_cast<TfrmRelatedTables*>(m); return d ? d->btnOk : nullptr; }},
        {"formats", [w] { return w->OpenFormatDesigner(1); },
         [](QWidget* m) -> QAbstractButton* { auto* d = qobject_cast<TfrmNvReportFormats*>(m); return d ? d->btnOk : nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QPointer<QWidget> dialog;
        bool rebuiltInsideTheLoop = false;
        QTimer::singleShot(0, [&] {
            dialog = WaitForModal();
            QAbstractButton* ok = dialog ? c.Ok(dialog) : nullptr;
            ASSERT_NE(ok, nullptr);
            Click(ok);
            // Still inside the dialog's modal loop: the rebuild is taken and done here.
            rebuiltInsideTheLoop = WaitFor([&] { return w->TablesForm() == nullptr && w->FormatDesigner() == nullptr && w->ReportIdle(); });
            EXPECT_FALSE(dialog.isNull()) << "freed under its own modal loop";
        });
        EXPECT_EQ(c.Open(), mrOk);
        EXPECT_TRUE(rebuiltInsideTheLoop);
        // Once its loop has returned the dialog goes: none is left behind.
        EXPECT_TRUE(WaitFor([&] { return dialog.isNull(); }));
        EXPECT_TRUE(PagesCsv(*w).contains(QLatin1String("JV-003")));
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}
