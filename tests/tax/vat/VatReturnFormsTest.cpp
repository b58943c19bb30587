// The official forms of a monthly VAT return as a clerk prints them from the return's window: the
// Preview button's menu of the eight forms, each previewed from the return as it is stored (the
// window saves it first) and saved as PDF, whose text carries the return's period, tax number and
// figures, each figure checked against plain SQL over the return's tables; the working copies of
// the layouts name no database and hold no password; the tax right refused at both doors; a
// return whose save is refused shows no form; the company's rounding settings handed to every
// form; the forms 1107 and 1108 with their lists, opened by class name, carrying the saved
// return's figures, the deemed input tax in form 1108, and for a return without documents their
// headings and totals at 0.

#include "support/CompanyFixture.h"
#include "support/IndonesianMessages.h"
#include "support/LedgerFixture.h"
#include "support/OpenForms.h"
#include "support/PreviewWindow.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/UserRights.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "fb/IBSQL.h"
#include "model/NvModelRegistration.h"
#include "purchase/APInvoiceDM.h"
#include "report/PreparedPages.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "reports/framework/NvxReport.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/generator/ReportPriview.h"
#include "core/PreferenceData.h"
#include "core/UtilityAmount.h"
#include "reports/other/NvxReportTaxFromFile.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "tax/PPN1106DM.h"
#include "tax/PPN1106Form.h"
#include "tax/PPN1106Grid.h"
#include "vcl/Controls.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace ledgertest;
namespace PRS = ProjectResourceString;

namespace vatforms {

// This must stay the id that the seed inserts for the third partner.
constexpr int Retail = 12; // a customer without a tax number: simple tax invoices

// The second part of COMPANY.MEMO, between the bars, is the company's tax number; it is printed
// when a return has none of its own. The rate of 10 lies behind all the tax figures in the tests
// below, so 5000 sold gives 500 tax.
const char* const Seed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1, COMPANYNAME = 'PT Maju Jaya', "
    "TAXCOMPANYNAME = 'PT Maju Jaya', MEMO = 'SN-1|09.888.777.6-555.000|09.888.777.6-555.000|x|y|001', "
    "ADDRESSLINE1 = 'Jl. Sudirman 1', ADDRESSLINE2 = 'Jakarta', ADDRESSLINE3 = '10220'",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', '1601', 'PPN')",
    "update PERSONDATA set TAX1ID = 1, TAX1EXEMPTIONNO = '02.000.111.2-333.000', TAXTYPE = 1 where ID = 10",
    "update PERSONDATA set TAX1ID = 1, TAX1EXEMPTIONNO = '03.000.222.4-555.000', TAXTYPE = 1 where ID = 20",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TAX1ID, TAXTYPE) "
    "values (12, 'P12', 0, 'Toko Eceran', 1, 1, 1)",
    "update ITEM set UNITPRICE = 2500, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    "update ITEM set UNIT1 = 'PCS', UNITPRICE = 5000, TAXCODES = 'P' where ITEMNO = 'A'",
};

// The forms of the menu in its order: item, caption, class, layout file.
struct TForm {
    // Object name of the menu's action, by which the fixture's Item finds it.
    const char* Item;
    // Compared letter by letter with the action's text, so even the blank at the end of the last
    // caption counts.
    const char* Caption;
    // Name under which the report registry knows the form; its title is looked up with it.
    const char* Class;
    // File name of the layout, the same for the delivered file and for the working copy in the
    // report folder.
    const char* Layout;
};
// The order is part of the expectation: the first test compares the captions, taken in this order,
// with the visible entries of the menu.
const TForm Forms[] = {
    {"N1111A11", "1111 A1", "TNvxReportPPN1111A1", "PPN1111A1.fr3"},
    {"N1111A21", "1111 A2", "TNvxReportPPN1111A2", "PPN1111A2.fr3"},
    {"N1111B11", "1111 B1", "TNvxReportPPN1111B1", "PPN1111B1.fr3"},
    {"N1111B21", "1111 B2", "TNvxReportPPN1111B2", "PPN1111B2.fr3"},
    {"N1111B31", "1111 B3", "TNvxReportPPN1111B3", "PPN1111B3.fr3"},
    {"N1111AB1", "1111 AB", "TNvxReportPPN1111AB", "PPN1111AB.fr3"},
    {"N1111Induk1", "1111 Induk", "TNvxReportPPN1111", "PPN1111.fr3"},
    {"mnuFPSederhana1", "FP Sederhana ", "TNvxReportFPSederhana", "FakturPajakSederhana.fr3"},
};

// This fixture sets up enough of the program for a form to be printed from the window: database
// module, company, rights, report classes and preview. TypedReturn enters documents and fills in a
// new return, Printed chooses a form from the menu and reads the text of its preview, and the Sum
// family works out the expected figures from the tables. The Sum family needs ReturnID, which a
// test sets after the first save.
class VatReturnFormsTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : Seed)
            Exec(QString::fromLatin1(s));
        Commit();
        // The company connection is the program's: the forms' preview queries it.
        Dm = std::make_unique<TdmDatabase>();
        // The database module borrows the fixture's connection and does not own it. TearDown
        // therefore detaches it again before the module is destroyed.
        Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
        SetDatabaseDM(Dm.get());
        AddUser(1, QStringLiteral("CLERK"), 2);
        testsupport::GrantEveryRight(*Db, 1);
        Preferences = std::make_unique<testsupport::ScopedPreferences>(Q());
        Indonesian = std::make_unique<testsupport::ScopedIndonesianMessages>();
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        // TAXR is the right that the printing of forms depends on; one test takes it away again
        // after the window is open.
        GetUserPrivilage()->TAXE = true;
        GetUserPrivilage()->TAXC = true;
        GetUserPrivilage()->TAXR = true;
        // The company is read into memory once, after the seed has been committed. A test that
        // changes the tax number in COMPANY later must reload and install this object again, as
        // the one on the company's tax number does.
        auto company = TKestrovaGlobalData::Create<TCompanyData>();
        company->Reload();
        SetCompanyData(std::move(company));
        Commit();
        // The form classes must be registered before any form is opened by name or looked up in
        // the registry, so these calls come before every test body.
        RegisterBusinessObjects();
        InstallReportFramework();
        InstallReportGenerator();
        RegisterTaxFormReports();
        testsupport::RecordShownErrors(Errors);
        Dialogs = std::make_unique<testsupport::ScriptedDialogs>();
    }
    void TearDown() override
    {
        // Previews are windows of their own and are found by object name. They go first, while the
        // database and the report classes they were made with still exist. The list is a copy, so
        // deleting from the set of windows does not disturb the loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmTemplatePriview"))
                delete w;
        delete Form.data();
        testsupport::DeleteOpenForms();
        Dialogs.reset();
        SetReportPreviewService({});
        FreeCompanyData();
        FreeUserPrivilage();
        Indonesian.reset();
        Preferences.reset();
        // The global pointer is cleared only if it still points to this fixture's module, so a
        // module installed by someone else is left in place.
        if (GetDatabaseDM() == Dm.get())
            SetDatabaseDM(nullptr);
        // Detaching comes before the module's end, because the connection belongs to the base
        // fixture, which still needs it for its own TearDown.
        Dm->NvDatabase()->Firebird()->DetachDatabase();
        Dm.reset();
        LedgerTest::TearDown();
    }

    // Enters a sale of one line of item S and returns its id. Quantity and price come in as text
    // and are turned into currency values by C, so that decimals such as 1234.5 stay exact. The
    // tax date equals the invoice date, which puts the sale in that month's return.
    int SalesInvoice(int customer, TDateTime date, const char* qty, const char* price, const QString& taxNumber)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(customer);
        dm->SetInvoiceDate(date);
        dm->SetTaxDate(true, date);
        // The grid shows this code together with the number, which is why a test compares the
        // shown number by its ending.
        dm->SetTaxFormCode(QStringLiteral("010"));
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineQuantity(i, C(qty));
        dm->SetLinePrice(i, C(price));
        dm->SetTaxFormNumber(taxNumber);
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    }
    // Enters a bill from the one seeded vendor, again with a single line and a tax date equal to
    // the invoice date.
    int PurchaseInvoice(TDateTime date, const char* qty, const char* price, const QString& taxNumber)
    {
        auto dm = std::make_unique<TdmAPInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetVendorID(Vendor);
        dm->SetInvoiceDate(date);
        dm->SetInvoiceNo(QStringLiteral("BILL-%1").arg(dm->Header().APInvoiceID));
        const int i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineQuantity(i, C(qty));
        dm->SetLinePrice(i, C(price));
        dm->SetTaxDate(date);
        dm->SetInvTaxNo1(QStringLiteral("010"));
        dm->SetInvTaxNo2(taxNumber);
        dm->SaveAndCommit();
        return dm->Header().APInvoiceID;
    }
    // Sales come to 3000, 5000 and 2000 and purchases to 6000, 4000 and 1500, so 10000 and 11500
    // before tax. The ids are kept in members so that later steps can find each document in the
    // grids.
    void MakeDocuments()
    {
        Domestic = SalesInvoice(Customer, EncodeDate(2026, 3, 4), "3", "1000", QStringLiteral("26.00000001"));
        Export = SalesInvoice(Customer, EncodeDate(2026, 3, 20), "2", "2500", QStringLiteral("26.00000002"));
        Simple = SalesInvoice(Retail, EncodeDate(2026, 3, 22), "1", "2000", QStringLiteral("26.00000003"));
        Bought = PurchaseInvoice(EncodeDate(2026, 3, 10), "2", "3000", QStringLiteral("26.10000001"));
        Imported = PurchaseInvoice(EncodeDate(2026, 3, 11), "1", "4000", QStringLiteral("26.10000002"));
        NotCredited = PurchaseInvoice(EncodeDate(2026, 3, 12), "1", "1500", QStringLiteral("26.10000003"));
        // Ends the fixture's own transaction too, so that its later queries start with a fresh
        // view of the tables.
        Commit();
    }
    // Opens the window on a stored return, or on a new one with -1. The last argument stays -1
    // here; the test of corrections passes the id of the corrected return there.
    Tfrm1106* Open(int id)
    {
        Form = new Tfrm1106(nullptr, Db.get(), 1, id, -1);
        // The screen size can be set from outside as width and height joined by an x. For example
        // 1024x768 gives a window of 1024 by 728, and anything without exactly two parts gives
        // 1000 by 640.
        const QStringList screen = qEnvironmentVariable("KESTROVA_SCREEN").split(u'x');
        if (screen.size() == 2)
            Form->resize(screen[0].toInt(), screen[1].toInt() - 40);
        else
            Form->resize(1000, 640);
        Form->show();
        // An ASSERT cannot be used in a function that returns a value, so a window that fails to
        // appear is recorded and the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.data()));
        QApplication::processEvents();
        return Form.data();
    }
    static int ColumnTitled(QTableView* grid, const QString& title)
    {
        for (int c = 0; c < grid->model()->columnCount(); ++c)
            if (grid->model()->headerData(c, Qt::Horizontal).toString() == title)
                return c;
        ADD_FAILURE() << "no column " << title.toStdString();
        return -1;
    }
    // The position in the module's list doubles as the row in the grid. Callers use it both for
    // clicking a cell and for reading the row's tax-invoice number.
    static int RowOf(TPPNList& list, int invoiceId)
    {
        const int i = list.Find(QStringLiteral("%1Y").arg(invoiceId));
        EXPECT_GE(i, 0) << invoiceId;
        return i;
    }
    static void ClickCell(QTableView* grid, int row, int column)
    {
        // The cell is scrolled into view first, since its rectangle is given in viewport
        // coordinates and would otherwise lie outside the visible part. The click goes to the
        // viewport because that is the widget that receives a table's mouse events.
        const QModelIndex at = grid->model()->index(row, column);
        grid->scrollTo(at);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
        QApplication::processEvents();
    }
    void ShowPage(const QString& title)
    {
        QTabWidget* pages = Form->PageControl1;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i).remove(QLatin1Char('&')) == title)
                pages->setCurrentIndex(i);
        QApplication::processEvents();
    }
    // Replaces the content of a field and leaves it with Tab, which ends the edit. An empty text
    // types nothing and so leaves the old content standing; the tests that clear a field send a
    // Backspace instead.
    static void TypeInto(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // The clerk types the year and the company's tax number, chooses March in both period boxes
    // and classifies the documents: the second sale is an export ("I.1"), the second purchase an
    // import ("I.1"), the third purchase not creditable ("III.1").
    Tfrm1106* TypedReturn()
    {
        // The documents must exist before the window is opened and its period chosen, so that the
        // new return can find them.
        MakeDocuments();
        Tfrm1106* w = Open(-1);
        w->edtTahun->setFocus();
        w->edtTahun->selectAll();
        QTest::keyClicks(w->edtTahun, QStringLiteral("2026"));
        QTest::keyClick(w->edtTahun, Qt::Key_Tab);
        // The end period is confirmed before the start period. The index set in code emits no
        // activated signal, so the Return key stands for the clerk's own confirmation.
        for (QComboBox* combo : {w->cboToPeriod, w->cboFromPeriod}) {
            combo->setFocus();
            combo->setCurrentIndex(combo->findText(QStringLiteral("Maret")));
            QTest::keyClick(combo, Qt::Key_Return);
        }
        // Typed with its punctuation; the variable of the printed form later holds the bare digits
        // 012345678901000.
        TypeInto(w->edtNPWP, QStringLiteral("01.234.567.8-901.000"));
        ShowPage(QStringLiteral("Pajak Keluaran"));
        QTableView* out = w->DBGrid1View;
        // One click moves the sale from its starting class to the export line. The row comes from
        // the module's list and the column from its heading, so neither position is fixed here.
        ClickCell(out, RowOf(w->Module().SalesList(), Export), ColumnTitled(out, QStringLiteral("I.1")));
        ShowPage(QStringLiteral("Pajak Masukan"));
        QTableView* in = w->dbg1106B;
        // With the import at 4000 and the ordinary purchase at 6000, 10000 is creditable. The 1500
        // ticked under "III.1" just below stays out of the credit.
        ClickCell(in, RowOf(w->Module().PurchaseList(), Imported), ColumnTitled(in, QStringLiteral("I.1")));
        ClickCell(in, RowOf(w->Module().PurchaseList(), NotCredited), ColumnTitled(in, QStringLiteral("III.1")));
        // The window is left on this page on purpose for its callers: one test checks that a
        // preview, which saves first, leaves the same page showing.
        ShowPage(QStringLiteral("Induk Bagian I"));
        return w;
    }
    // Null if the menu has no action of that name; Printed reports this, while tests that trigger
    // an action directly rely on the name being right.
    QAction* Item(const char* name) { return Form->popPrint->findChild<QAction*>(QString::fromLatin1(name)); }
    // The form chosen from the menu as the clerk does; the text of the preview it opened, saved as
    // PDF (empty when no preview showed).
    QString Printed(const char* item, const char* shot = nullptr)
    {
        // Triggering the action runs the same path as the clerk's choice, including the save of
        // the return. An empty result means that no preview appeared, and the caller then shows
        // the collected errors.
        QAction* a = Item(item);
        EXPECT_TRUE(a) << item;
        if (!a)
            return {};
        a->trigger();
        QApplication::processEvents();
        QWidget* preview = testsupport::ShownPreview();
        if (!preview)
            return {};
        // Pictures are taken only for the calls that name one; the PDF beside them is written only
        // if a folder for screenshots is set in the environment.
        if (shot) {
            testsupport::ShotOfWindow(preview, shot);
            // The whole form, for a reviewer, beside the screenshots.
            const QString folder = qEnvironmentVariable("KESTROVA_SCREENSHOTS");
            if (!folder.isEmpty())
                testsupport::SavePreviewPdf(preview, QStringLiteral("%1/%2.pdf").arg(folder, QLatin1String(shot)));
        }
        QString text;
        EXPECT_TRUE(testsupport::ShownPreviewText(text));
        return text;
    }
    int Int(const QString& sql) { return SelectInteger(Q(), sql); }
    // The sum of a plain SQL amount over the return, committed first.
    Currency Sum(const QString& sql)
    {
        // The commit ends a transaction that may have begun before the window saved and could
        // still see the older state. The id of the return then fills the %1 in the statement, so
        // ReturnID must have been set by the test.
        Commit();
        return Amount(sql.arg(ReturnID));
    }
    // An amount as the forms print it (Indonesian notation).
    static QString Printed(Currency v)
    {
        // The separators are set here and not taken from the program's settings, since the forms
        // use Indonesian notation. So 5000 becomes "5.000", 1234.5 becomes "1.234,5" and -500
        // becomes "(500)". The overload that takes a menu item's name prints a form instead.
        TFormatSettings s;
        s.DecimalSeparator = u',';
        s.ThousandSeparator = u'.';
        return FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), v.Raw(), s);
    }
    // The sums of the ticked documents of a side by class, as plain SQL over the return's rows.
    Currency OutputBase(const QString& classes)
    {
        // The base is summed from the invoice lines of the documents stored in this return,
        // limited to the given classes. The coalesce turns the null sum of no rows into 0.
        return Sum(QStringLiteral("select coalesce(sum(d.TAXABLEAMOUNT1), 0) from PPNOUTTAX1 v join ARINVDET d on "
                                  "d.ARINVOICEID = v.INVOICEID where v.ID = %1 and v.TAXTYPE in (") + classes + ")");
    }
    Currency OutputTax(const QString& classes)
    {
        // The tax is taken from the invoice's head and the lines are not joined, because an
        // invoice with several lines would otherwise be counted once for each.
        return Sum(QStringLiteral("select coalesce(sum(a.TAX1AMOUNT), 0) from PPNOUTTAX1 v join ARINV a on "
                                  "a.ARINVOICEID = v.INVOICEID where v.ID = %1 and v.TAXTYPE in (") + classes + ")");
    }
    Currency InputBase(const QString& classes)
    {
        // The counterpart of OutputBase for purchases, with the purchase lines and the table of
        // input tax. Class numbers here follow the purchase side, where 3 is an import.
        return Sum(QStringLiteral("select coalesce(sum(d.TAXABLEAMOUNT1), 0) from PPNINTAX1 v join APITMDET d on "
                                  "d.APINVOICEID = v.INVOICEID where v.ID = %1 and v.TAXTYPE in (") + classes + ")");
    }
    Currency InputTax(const QString& classes)
    {
        // As with the sales, one amount from each invoice head, with no join to the lines.
        return Sum(QStringLiteral("select coalesce(sum(a.TAX1AMOUNT), 0) from PPNINTAX1 v join APINV a on "
                                  "a.APINVOICEID = v.INVOICEID where v.ID = %1 and v.TAXTYPE in (") + classes + ")");
    }
    // A form that no window's menu offers, opened by its class name as the page registry opens a
    // tax form: the stored return, the tax number on its company page and the company's rounding
    // read for this call; the text of its preview saved as PDF.
    QString PrintedForm(const char* className, const char* layout)
    {
        // Everything the report needs is handed over in this record, since there is no window
        // behind the call from which it could be taken.
        TTaxFormSettings s;
        // The delivered layout lies beside the test program and is only read; the working copy is
        // written to the report folder. GetReportFolder's text is joined directly to the file
        // name, so it has to end with a separator.
        s.SourceLayout = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Report/") + QLatin1String(layout));
        s.WorkLayout = GetReportFolder() + QLatin1String(layout);
        s.RecordID = ReturnID;
        s.NPWP = QStringLiteral("012345678901000");
        // Read anew for every call, so a changed rounding setting takes effect with the next form.
        s.DecimalPlaces = Int(QStringLiteral("select DECIMALPLACES from GETPEMBULATANDATA"));
        s.TaxationNumber = Int(QStringLiteral("select TAXATIONNUMBER from GETPEMBULATANDATA"));
        s.PerInvoice = Int(QStringLiteral("select PERINVOICE from GETPEMBULATANDATA"));
        s.DecimalAbove = Int(QStringLiteral("select DECIMALABOVE from GETPEMBULATANDATA"));
        // Older previews are removed first, so that the one found after the call can only be the
        // one this call opened.
        for (QWidget* p : QApplication::topLevelWidgets())
            if (p->objectName() == QLatin1String("frmTemplatePriview"))
                delete p;
        try {
            // An exception is turned into a failure that names the form. The empty text returned
            // lets a caller with several forms go on or stop as it likes.
            ShowTaxFormReport(QLatin1String(className), s);
        } catch (const Exception& e) {
            ADD_FAILURE() << className << ": " << e.Message().toStdString();
            return {};
        }
        QApplication::processEvents();
        QWidget* preview = testsupport::ShownPreview();
        if (!preview)
            return {};
        // The title is taken from the registered class, which proves that the preview belongs to
        // the form asked for.
        EXPECT_EQ(preview->windowTitle(), ReportClassRegistry().FindReportClass(QLatin1String(className))->GetReportTitle());
        const QString folder = qEnvironmentVariable("KESTROVA_SCREENSHOTS");
        if (!folder.isEmpty())
            testsupport::SavePreviewPdf(preview, QStringLiteral("%1/vat-form-%2.pdf").arg(folder, QLatin1String(className)));
        QString text;
        EXPECT_TRUE(testsupport::ShownPreviewText(text));
        return text;
    }
    // Gives an empty text when the file cannot be opened, which a caller cannot tell from an empty
    // file.
    static QString FileText(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Holds the connection only as a borrower; see the detaching in TearDown.
    std::unique_ptr<TdmDatabase> Dm;
    std::unique_ptr<testsupport::ScopedPreferences> Preferences;
    std::unique_ptr<testsupport::ScopedIndonesianMessages> Indonesian;
    std::unique_ptr<testsupport::ScriptedDialogs> Dialogs;
    QPointer<Tfrm1106> Form;
    QStringList Errors;
    // The ids stay 0 until MakeDocuments runs. ReturnID starts at -1 and must be filled from the
    // window's module after a save, since every sum over the return depends on it.
    int Domestic = 0, Export = 0, Simple = 0, Bought = 0, Imported = 0, NotCredited = 0, ReturnID = -1;
};

// The menu holds the eight forms in order, one radio group with "1111 Induk" checked, the
// separator before the simple tax invoice, and the base form's two items hidden.
TEST_F(VatReturnFormsTest, ThePreviewMenuListsTheEightFormsWithTheMainFormChecked)
{
    // No documents are needed, because the menu is the same for an empty new return.
    Tfrm1106* w = Open(-1);
    ASSERT_TRUE(w->PriviewButton);
    EXPECT_TRUE(w->PriviewButton->isVisible());
    EXPECT_EQ(w->PriviewButton->text(), QStringLiteral("Pratinjau"));
    EXPECT_EQ(w->PriviewButton->menu(), w->popPrint);
    EXPECT_EQ(w->PriviewButton->popupMode(), QToolButton::InstantPopup) << "a click opens the menu of forms";
    QStringList shown, checked;
    // Stays false unless a separator is directly followed by the simple tax invoice. The bounds
    // check covers a separator at the very end of the menu.
    bool separatorBeforeSimple = false;
    const QList<QAction*> actions = w->popPrint->actions();
    for (int i = 0; i < actions.size(); ++i) {
        QAction* a = actions[i];
        if (a->isSeparator()) {
            separatorBeforeSimple = i + 1 < actions.size() && actions[i + 1] == w->mnuFPSederhana1;
            continue;
        }
        // Hidden entries are left out, so the comparison covers only what the clerk can see. The
        // two entries of the base form are checked by themselves further down.
        if (!a->isVisible())
            continue;
        shown << a->text();
        EXPECT_TRUE(a->isCheckable()) << a->text().toStdString();
        if (a->isChecked())
            checked << a->text();
    }
    QStringList captions;
    for (const TForm& f : Forms)
        captions << QString::fromLatin1(f.Caption);
    EXPECT_EQ(shown, captions);
    // Comparing the whole list shows both that the main form is checked and that nothing else is.
    EXPECT_EQ(checked, QStringList{QStringLiteral("1111 Induk")});
    EXPECT_TRUE(separatorBeforeSimple);
    EXPECT_FALSE(w->popPreview->isVisible());
    EXPECT_FALSE(w->popPrinter->isVisible());
    testsupport::ShotOfWindow(w, "vat-return-preview-button");
}

// Every form is previewed from the return as it is stored: the first preview saves the new
// return, each PDF carries the period, the tax number typed on the company page and the figures
// of its rows, which plain SQL over the return's rows gives; the form chosen stays checked alone.
TEST_F(VatReturnFormsTest, EveryFormIsPreviewedFromTheSavedReturnAndItsPdfCarriesTheFigures)
{
    // The text of a preview is read from its PDF with this tool, so without it the test is skipped
    // and not failed.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    Tfrm1106* w = TypedReturn();
    // Nothing is stored yet, which makes the first preview responsible for the row counted below.
    EXPECT_EQ(Int(QStringLiteral("select count(*) from PPN1106")), 0);

    const QString induk = Printed("N1111Induk1", "vat-form-1111");
    ASSERT_FALSE(induk.isEmpty()) << Errors.join(u'|').toStdString();
    // Taken only after the preview, because a new return gets its stored id with the save. From
    // here on the sums below refer to that return.
    ReturnID = w->Module().RecordID();
    ASSERT_GT(ReturnID, 0);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from PPN1106 where ID = %1 and PPNYEAR = 2026 and FROMPERIOD = 3").arg(ReturnID)), 1);
    EXPECT_EQ(w->PageControl1->currentWidget(), w->tsMaster) << "the page shown is kept";

    // Exports are 2 at 2500, so 5000. Own deliveries are 3000 and 2000, so 5000 with 500 tax. The
    // creditable purchases are 6000 and 4000 with 1000 tax, so the form shows 500 less 1000,
    // printed as "(500)".
    const Currency exportBase = OutputBase(QStringLiteral("10, 11, 12"));
    const Currency ownBase = OutputBase(QStringLiteral("1, 4, 5, 7, 9")), ownTax = OutputTax(QStringLiteral("1, 4, 5, 7, 9"));
    const Currency creditable = InputTax(QStringLiteral("1, 3, 4, 5, 6, 7, 8, 9, 10"));
    ASSERT_EQ(exportBase, C("5000"));
    ASSERT_EQ(ownBase, C("5000"));
    ASSERT_EQ(creditable, C("1000"));
    // All parts are searched in one text, and a failure prints the missing part followed by the
    // whole text of the form.
    for (const QString& part : {QStringLiteral("Maret"), QStringLiteral("2026"), QStringLiteral("01.234.567.8-901.000"),
                                QStringLiteral("PT Maju Jaya"), Printed(exportBase), Printed(ownBase), Printed(ownTax),
                                Printed(exportBase + ownBase), Printed(creditable),
                                Printed(ownTax - creditable), QStringLiteral("SPT MASA PAJAK PERTAMBAHAN NILAI"),
                                QStringLiteral("MEMBANGUN SENDIRI"), QStringLiteral("PAJAK PENJUALAN ATAS BARANG MEWAH"),
                                QStringLiteral("[X] dikompensasikan ke masa pajak berikutnya"), QStringLiteral("Pengusaha Kena Pajak")})
        EXPECT_TRUE(induk.contains(part)) << part.toStdString() << "\n" << induk.toStdString();
    // The main form prints what the window shows.
    ShowPage(QStringLiteral("Induk Bagian II"));
    // The window's labels use the program's current number settings, so the expected text is built
    // with those and not with the Indonesian notation used for the forms.
    EXPECT_EQ(w->lblIID->text(),
              FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), (ownTax - creditable).Raw(), FormatSettings()));
    EXPECT_EQ(w->lblIIC->text(), FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), creditable.Raw(), FormatSettings()));

    // The tax-invoice numbers as the grids show them.
    const auto sold = [&](int id) { return w->Module().SalesList().Rows[std::size_t(RowOf(w->Module().SalesList(), id))].NoFakturPajak; };
    const auto bought = [&](int id) {
        return w->Module().PurchaseList().Rows[std::size_t(RowOf(w->Module().PurchaseList(), id))].NoFakturPajak;
    };
    // Compared by its ending because the form code is shown in front of the number the test typed.
    ASSERT_TRUE(sold(Export).endsWith(QStringLiteral("26.00000002")));
    struct TCase {
        const char* Item;
        QStringList Words;
    };
    // Each list is expected to name its own document and sums: the import with 4000 and 400, the
    // ordinary purchase with 6000 and 600, the purchase without credit with 1500. The sums are
    // queried while this table is being built, so ReturnID must be set already.
    const TCase cases[] = {
        {"N1111A11", {QStringLiteral("DAFTAR EKSPOR"), sold(Export), Printed(exportBase)}},
        {"N1111A21", {QStringLiteral("PT Pelanggan"), QStringLiteral("Toko Eceran"), sold(Domestic),
                      QStringLiteral("02.000.111.2-333.000"), Printed(ownBase), Printed(ownTax)}},
        {"N1111B11", {QStringLiteral("IMPOR"), bought(Imported), Printed(InputBase("3, 4, 6")),
                      Printed(InputTax("3, 4, 6"))}},
        {"N1111B21", {QStringLiteral("DALAM NEGERI"), bought(Bought), Printed(InputBase("1, 5, 7, 8, 9, 10")),
                      Printed(InputTax("1, 5, 7, 8, 9, 10"))}},
        {"N1111B31", {QStringLiteral("TIDAK DAPAT DIKREDITKAN"), bought(NotCredited),
                      Printed(InputBase("2, 11, 12, 13, 14, 15, 16, 17"))}},
        {"N1111AB1", {QStringLiteral("REKAPITULASI"), Printed(exportBase), Printed(ownBase + exportBase),
                      Printed(InputBase("1, 5, 7, 8, 9, 10") + InputBase("3, 4, 6") + InputBase("2")), Printed(creditable)}},
        {"mnuFPSederhana1", {QStringLiteral("FAKTUR PAJAK SEDERHANA"), QStringLiteral("Toko Eceran"),
                             sold(Simple), Printed(C("2000")), Printed(C("200"))}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item);
        // The temporary byte array with the picture's name lives until the end of the full
        // expression, so the pointer taken from it stays valid during the whole call.
        const QString text = Printed(c.Item, (QStringLiteral("vat-form-") + QLatin1String(c.Item)).toLatin1().constData());
        ASSERT_FALSE(text.isEmpty()) << Errors.join(u'|').toStdString();
        for (const QString& part : QStringList{QStringLiteral("Maret"), QStringLiteral("2026"),
                                               QStringLiteral("01.234.567.8-901.000")} + c.Words)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
        // The checks move with each choice, so exactly the form just printed may be found here.
        QStringList checked;
        for (const TForm& f : Forms)
            if (Item(f.Item)->isChecked())
                checked << QString::fromLatin1(f.Item);
        EXPECT_EQ(checked, QStringList{QString::fromLatin1(c.Item)});
    }
    // After eight previews there is still a single row, so a later save updates the return and
    // does not add another.
    EXPECT_EQ(Int(QStringLiteral("select count(*) from PPN1106")), 1) << "each preview saves the same return";
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The figures of the main form, each printed in its own box, are those the window's pages show,
// with and without the company's tax rounding; line II.A is also the plain sum of the ticked
// domestic invoices' VAT, each rounded as the company rounds tax.
TEST_F(VatReturnFormsTest, TheMainFormsFiguresAreTheWindowsWithAndWithoutTheCompanysRounding)
{
    // Both cases run over the same documents, and only the company's settings change between them.
    // The figures are read from the prepared report by the name of each box, not searched in the
    // text, so a figure in the wrong box is noticed.
    struct TCase {
        const char* Name;
        const char* Flags; // COMPANY.RESERVED1 positions 16, 17 and 19
        int Number;
    };
    const TCase cases[] = {{"not rounded", "0000000000000000000", 0}, {"per invoice to 100 upwards", "0000000000000001101", 100}};
    // Entered once, outside the loop and before the rounding is switched on, so both passes start
    // from the same stored tax amounts.
    MakeDocuments();
    // A sale whose tax has decimals.
    SalesInvoice(Customer, EncodeDate(2026, 3, 6), "3", "1234.5", QStringLiteral("26.00000009"));
    Commit();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The second pass must begin with no stored return again. The rows of the details go first
        // and the return itself last.
        for (const char* table : {"PPNOUTTAX1", "PPNOUTTAX2", "PPNINTAX1", "PPNINTAX2", "PPN1195DET", "PPN1106"})
            Exec(QStringLiteral("delete from %1").arg(QLatin1String(table)));
        Exec(QStringLiteral("update COMPANY set TAXATIONNUMBER = %1, RESERVED1 = '%2'").arg(c.Number).arg(QLatin1String(c.Flags)));
        Commit();
        // The preferences are held in memory, so the changed row has to be loaded again before the
        // window is opened.
        GetPreferenceData()->LoadFromSQL(Q());
        // The QPointer does not own the window, so the old one is deleted before Open puts a new
        // one in its place. On the first pass it is null and nothing happens.
        delete Form.data();
        Tfrm1106* w = Open(-1);
        w->edtTahun->setFocus();
        w->edtTahun->selectAll();
        QTest::keyClicks(w->edtTahun, QStringLiteral("2026"));
        QTest::keyClick(w->edtTahun, Qt::Key_Tab);
        for (QComboBox* combo : {w->cboToPeriod, w->cboFromPeriod}) {
            combo->setFocus();
            combo->setCurrentIndex(combo->findText(QStringLiteral("Maret")));
            QTest::keyClick(combo, Qt::Key_Return);
        }
        // No class is changed in this test. The preview stores the return and leaves a filled
        // working copy behind, which is what the next steps need.
        Item("N1111Induk1")->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(testsupport::ShownPreview()) << Errors.join(u'|').toStdString();
        testsupport::ShownPreview()->close();
        ReturnID = w->Module().RecordID();
        // The working copy is loaded and prepared a second time, apart from the preview, because
        // this gives access to the value of every single box.
        TfrxReport form;
        form.LoadFromFile(GetReportFolder() + QStringLiteral("PPN1111.fr3"));
        Commit();
        // The copy names no database, so it has to be given the connection before its queries can
        // run.
        BindReportDatabase(form, Db.get(), nullptr);
        form.PrepareReport();
        // Returns the value of the first prepared item that carries the name of the box, in the
        // same notation as the window's labels. A name that is not found is reported and gives an
        // empty text, so the other boxes are still compared.
        const auto printed = [&](const char* memo) {
            for (const TfrxPreparedPage& p : form.PreparedPages().Pages())
                for (const TfrxPreparedItem& it : p.Items)
                    if (it.Style->Name == QLatin1String(memo))
                        return FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), frxVarToCurrency(it.Value).Raw(),
                                               FormatSettings());
            ADD_FAILURE() << "no " << memo;
            return QString();
        };
        // Each pair joins a box of the form with the label in the window that shows the same
        // figure.
        const std::pair<const char*, QLabel*> boxes[] = {
            {"ExportDppMemo", w->lblExportDPP},         {"OtherDppMemo", w->lblOtherDPP},
            {"OtherPpnMemo", w->lblOtherPPN},           {"CollectorDppMemo", w->lblCollectorDPP},
            {"CollectorPpnMemo", w->lblCollectorPPN},   {"NotCollectedDppMemo", w->lblNotCollectedDPP},
            {"NotCollectedPpnMemo", w->lblNotCollectedPPN}, {"ExemptDppMemo", w->lblExemptDPP},
            {"ExemptPpnMemo", w->lblExemptPPN},         {"TotalDppMemo", w->lblTotalDPP},
            {"TotalPpnMemo", w->lblTotalPPN},           {"AllDeliveriesMemo", w->lblAllDeliveries},
            {"Part2aMemo", w->lblIIA},
            {"Part2cMemo", w->lblIIC},                  {"Part2dMemo", w->lblIID},
            {"Part2fMemo", w->lblIIF},                  {"LuxuryOwnMemo", w->lblBMSendiri},
            {"LuxuryDueMemo", w->lblBMKurang},          {"LuxuryCorrectionMemo", w->lblBMPembetulan},
        };
        for (const auto& [memo, label] : boxes)
            EXPECT_EQ(printed(memo), label->text()) << memo;
        // Line II.A by plain SQL: each ticked domestic invoice's VAT rounded as the company rounds.
        Commit();
        // Unrounded, the four sales give 300 + 500 + 200 + 370.35 = 1370.35. Rounded upwards to
        // hundreds for each invoice they give 300 + 500 + 200 + 400 = 1400.
        Currency own;
        TIBSQL& q = Q();
        q.Close();
        q.SetSQLText(QStringLiteral("select a.TAX1AMOUNT from PPNOUTTAX1 v join ARINV a on a.ARINVOICEID = v.INVOICEID "
                                    "where v.ID = %1 and v.TAXTYPE in (1, 4, 5, 7, 9)").arg(ReturnID));
        q.ExecQuery();
        int invoices = 0;
        for (; !q.Eof(); q.Next(), ++invoices) {
            const Currency tax = q.Fields(0).AsCurrency();
            // The rounding is applied to each invoice before adding, as the setting "per invoice"
            // demands. A Number of 0 stands for the case without rounding and takes the stored tax
            // as it is.
            own += c.Number ? RoundAmount(c.Number, true, true, tax) : tax;
        }
        q.Close();
        // All four sales count as domestic, the one called Export too, since nobody moved it to
        // another class in this test.
        EXPECT_EQ(invoices, 4);
        EXPECT_EQ(printed("Part2aMemo"), FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), own.Raw(), FormatSettings()));
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The working copies in the user's folder name no database and carry no sign-in values: no file
// under the program's application-data folder holds the company password after the previews.
// A copy the user changed is replaced by a fresh one at the next preview.
TEST_F(VatReturnFormsTest, TheWorkingCopiesHoldNoPasswordAndEachPreviewStartsAfresh)
{
    // The previews are closed one after the other, which shows that the working copies stay in the
    // folder after their windows are gone.
    Tfrm1106* w = TypedReturn();
    for (const TForm& f : Forms) {
        Item(f.Item)->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(testsupport::ShownPreview()) << f.Item << " " << Errors.join(u'|').toStdString();
        testsupport::ShownPreview()->close();
        QApplication::processEvents();
    }
    const QString folder = GetUserDataFolder();
    ASSERT_FALSE(folder.isEmpty());
    int files = 0;
    // The whole tree below the user's folder is searched, not just the report folder, so a file
    // put elsewhere by a preview is covered too.
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // A file that cannot be opened stops the test, since its content would otherwise count as
        // checked.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = f.readAll();
        EXPECT_FALSE(bytes.contains("masterkey")) << path.toStdString();
        ++files;
    }
    // At least one file for each form must have been read. Without this count an empty folder
    // would pass the search above.
    EXPECT_GE(files, int(std::size(Forms)));
    const QString work = GetReportFolder() + QStringLiteral("PPN1111.fr3");
    TfrxReport copy;
    copy.LoadFromFile(work);
    // A copy's database objects are looked at directly, because both the name and the sign-in
    // values could stand in the file in a form that a search for one word misses.
    for (TfrxIBXDatabase* db : copy.findChildren<TfrxIBXDatabase*>()) {
        EXPECT_TRUE(db->DatabaseName().isEmpty());
        EXPECT_TRUE(db->Params().isEmpty());
    }
    EXPECT_EQ(copy.Variables()->Value(QStringLiteral("ID")).toString(), QString::number(w->Module().RecordID()));
    // The single quotes are part of the value: the variable holds a text literal for the report's
    // expressions, while the id above is a plain number.
    EXPECT_EQ(copy.Variables()->Value(QStringLiteral("NoNPWP")).toString(), QStringLiteral("'012345678901000'"));

    // The user spoils the copy; the next preview of the form starts from the delivered layout.
    {
        // The inner block closes the file, so the spoilt content is on disk before the next
        // preview starts.
        QFile spoilt(work);
        ASSERT_TRUE(spoilt.open(QIODevice::WriteOnly | QIODevice::Truncate));
        spoilt.write("not a layout");
    }
    Item("N1111Induk1")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(testsupport::ShownPreview()) << Errors.join(u'|').toStdString();
    // Finding a name from the delivered layout shows that the spoilt file was replaced and not
    // reused.
    EXPECT_TRUE(FileText(work).contains(QStringLiteral("PPN1111_FIGURES")));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The company's rounding settings reach every form, also those the menu once left without them,
// and a return without a tax number of its own prints the company's.
TEST_F(VatReturnFormsTest, EveryFormGetsTheCompanysRoundingAndTheCompanysTaxNumberWhenTheReturnHasNone)
{
    // Rounded per invoice (19), to whole units (16), upwards (17), to multiples of 100.
    QString flags(20, u'0');
    // The string counts from 0 and the settings from 1, so index 15 is position 16, 16 is position
    // 17 and 18 is position 19.
    flags[15] = u'1';
    flags[16] = u'1';
    flags[18] = u'1';
    Exec(QStringLiteral("update COMPANY set TAXATIONNUMBER = 100, RESERVED1 = '%1'").arg(flags));
    Commit();
    // The four settings are packed into one number so that a single query checks them all: 0 *
    // 1000 + 100 * 10 + 1 * 2 + 1 = 1003.
    EXPECT_EQ(Int(QStringLiteral("select DECIMALPLACES * 1000 + TAXATIONNUMBER * 10 + PERINVOICE * 2 + DECIMALABOVE "
                                 "from GETPEMBULATANDATA")),
              0 * 1000 + 100 * 10 + 2 + 1);
    Tfrm1106* w = TypedReturn();
    ShowPage(QStringLiteral("Perusahaan"));
    // Cleared with select and Backspace, because TypeInto with an empty text would leave the old
    // number in the field.
    w->edtNPWP->setFocus();
    w->edtNPWP->selectAll();
    QTest::keyClick(w->edtNPWP, Qt::Key_Backspace);
    QTest::keyClick(w->edtNPWP, Qt::Key_Tab);
    ASSERT_TRUE(w->edtNPWP->text().isEmpty());
    for (const TForm& f : Forms) {
        SCOPED_TRACE(f.Item);
        Item(f.Item)->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(testsupport::ShownPreview()) << Errors.join(u'|').toStdString();
        testsupport::ShownPreview()->close();
        TfrxReport copy;
        // The settings are read from the variables in the working copy, since a form whose figures
        // happen to be round would not show them in its text.
        copy.LoadFromFile(GetReportFolder() + QLatin1String(f.Layout));
        TfrxVariables& v = *copy.Variables();
        EXPECT_EQ(v.Value(QStringLiteral("DecimalPlaces")).toString(), QStringLiteral("0"));
        EXPECT_EQ(v.Value(QStringLiteral("TaxationNumber")).toString(), QStringLiteral("100"));
        EXPECT_EQ(v.Value(QStringLiteral("PerInvoice")).toString(), QStringLiteral("1"));
        EXPECT_EQ(v.Value(QStringLiteral("DecimalAbove")).toString(), QStringLiteral("1"));
        // The return's own number is empty, so the second part of COMPANY.MEMO is expected, with
        // its punctuation and inside quotes as a text literal.
        EXPECT_EQ(v.Value(QStringLiteral("NoNPWP")).toString(), QStringLiteral("'09.888.777.6-555.000'"));
        EXPECT_EQ(copy.ReportName(), ReportClassRegistry().FindReportClass(QLatin1String(f.Class))->GetReportTitle());
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Without the tax right the menu refuses with its message and the preview with the report's:
// nothing is saved and no form shows.
TEST_F(VatReturnFormsTest, WithoutTheTaxRightBothDoorsRefuseAndNothingIsSaved)
{
    Tfrm1106* w = TypedReturn();
    // Withdrawn only now, because the window has to be opened and filled in while the right still
    // exists.
    GetUserPrivilage()->TAXR = false;
    Item("N1111A21")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(testsupport::ShownPreview());
    // Comparing the whole list also proves that the message came once and that no other followed.
    EXPECT_EQ(Errors, QStringList{PRS::strMsg.Text()});
    EXPECT_TRUE(Item("N1111Induk1")->isChecked()) << "a refused choice changes nothing";
    // Emptied so that the next comparison sees only the message of the second door.
    Errors.clear();
    // A click on the button would only open its menu, so the button's handler is called directly.
    // It is run under RunGuarded, and the refusal arrives in Errors like any other message.
    RunGuarded([&] { w->PriviewButtonClick(w->PriviewButton); });
    EXPECT_FALSE(testsupport::ShownPreview());
    EXPECT_EQ(Errors, QStringList{ReportFrameworkText::VIEW_RIGHT.Text()});
    // Neither attempt reached the save that normally comes before a preview.
    EXPECT_EQ(Int(QStringLiteral("select count(*) from PPN1106")), 0);
    EXPECT_NE(PRS::strMsg.Text(), QStringLiteral("You do not have the right to access this menu\rAsk your supervisor"))
        << "the message is shown in Indonesian";
}

// A return whose save is refused (it has no number) shows the save's message, no form and no
// working copy.
TEST_F(VatReturnFormsTest, ARefusedSaveShowsNoForm)
{
    Tfrm1106* w = TypedReturn();
    // The clerk clears the return's number: the save is refused.
    w->edtNOSPT->setFocus();
    w->edtNOSPT->selectAll();
    // No Tab follows, so the field still has the focus when the form is chosen. The save must take
    // the emptied field into account all the same.
    QTest::keyClick(w->edtNOSPT, Qt::Key_Backspace);
    Errors.clear();
    // A copy left behind by an earlier preview would make the check below fail, so the file is
    // removed first.
    QFile::remove(GetReportFolder() + QStringLiteral("PPN1111A2.fr3"));
    Item("N1111A21")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(testsupport::ShownPreview());
    EXPECT_EQ(Errors.size(), 1) << Errors.join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(GetReportFolder() + QStringLiteral("PPN1111A2.fr3")));
    EXPECT_EQ(Int(QStringLiteral("select count(*) from PPN1106")), 0);
}

// A delivered layout that is missing or damaged is named in the message; no working copy is left.
TEST_F(VatReturnFormsTest, AMissingOrDamagedLayoutIsNamedAndLeavesNoCopy)
{
    // Source and copy both lie in a temporary folder that is deleted with this object, so the
    // delivered layouts are not touched.
    QTemporaryDir dir;
    struct TCase {
        const char* Name;
        QByteArray Content; // empty: no file
    };
    // The cases fail at different depths: no file, content that is not XML, a foreign root
    // element, an object the format does not know, and a document that ends before its elements
    // are closed.
    const TCase cases[] = {
        {"missing", {}},
        {"not xml", "PK\x03\x04 binary garbage"},
        {"another root", "<Report><TfrxReportPage Name=\"Page1\"/></Report>"},
        {"unknown object", "<KestrovaReport Version=\"1\"><TfrxShellCommand Name=\"X\"/></KestrovaReport>"},
        {"cut short", "<KestrovaReport Version=\"1\"><TfrxDataPage Name=\"Data\">"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTaxFormSettings s;
        // No return with this id is stored in this test. The layout is expected to be refused
        // before that could matter.
        s.RecordID = 1;
        s.SourceLayout = dir.filePath(QStringLiteral("PPN1111.fr3"));
        s.WorkLayout = dir.filePath(QStringLiteral("work/PPN1111.fr3"));
        // Removes the file of the case before, so each case starts without a source. If there is
        // none, the call just returns false.
        QFile::remove(s.SourceLayout);
        if (!c.Content.isEmpty()) {
            // The file is closed at the end of this block, which puts its content on disk before
            // the report is created.
            QFile f(s.SourceLayout);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.Content);
        }
        const QString message = MessageOf([&] { CreateTaxFormReport(QStringLiteral("TNvxReportPPN1111"), s); });
        // The message is expected to show the path as the platform writes it, so the separators
        // are converted before comparing.
        EXPECT_TRUE(message.contains(QDir::toNativeSeparators(s.SourceLayout))) << message.toStdString();
        EXPECT_FALSE(QFile::exists(s.WorkLayout));
    }
}

// The fiscal depreciation form also gets its year; the others get none.
TEST_F(VatReturnFormsTest, TheFiscalDepreciationFormGetsItsYear)
{
    QTemporaryDir dir;
    // Both forms get the same settings, the year included, so only the class name can make the
    // difference that is checked.
    TTaxFormSettings s;
    s.RecordID = 7;
    s.NPWP = QStringLiteral("01.234.567.8-901.000");
    s.Year = QStringLiteral("2026");
    s.SourceLayout = dir.filePath(QStringLiteral("SPT_PAFISKAL.fr3"));
    s.WorkLayout = dir.filePath(QStringLiteral("work/SPT_PAFISKAL.fr3"));
    {
        QFile f(s.SourceLayout);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The smallest layout that can be loaded: a root element with no pages. The variables
        // found later can therefore only come from the call.
        f.write("<KestrovaReport Version=\"1\" ReportName=\"x\"/>");
    }
    // Both rounds write to the same working copy. The second form must therefore start from the
    // source again, or the year written by the first would still be found.
    for (const char* name : {"TNvxReportSPT_PAFISKAL", "TNvxReportSPT1771"}) {
        SCOPED_TRACE(name);
        // The report object is kept until the end of the round, while its working copy is being
        // read.
        const std::unique_ptr<TNvxReportTaxFromFile> r = CreateTaxFormReport(QLatin1String(name), s);
        TfrxReport copy;
        copy.LoadFromFile(s.WorkLayout);
        EXPECT_EQ(copy.Variables()->Value(QStringLiteral("ID")).toString(), QStringLiteral("7"));
        EXPECT_EQ(copy.Variables()->Value(QStringLiteral("NoNPWP")).toString(), QStringLiteral("'01.234.567.8-901.000'"));
        // The year is expected for the first name and must be absent for the second; looking for
        // its mere presence covers both.
        EXPECT_EQ(copy.Variables()->Contains(QStringLiteral("TahunSPT")), qstrcmp(name, "TNvxReportSPT_PAFISKAL") == 0);
        if (copy.Variables()->Contains(QStringLiteral("TahunSPT")))
            EXPECT_EQ(copy.Variables()->Value(QStringLiteral("TahunSPT")).toString(), QStringLiteral("'2026'"));
    }
}

// Another user holds the stored return (an edit posted, not committed): the clerk, who changed
// nothing, still previews the return as it is stored, without the other user's change; once the
// other user commits, the next preview reloads and prints it.
TEST_F(VatReturnFormsTest, AReturnHeldByAnotherUserPrintsAsStored)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    Tfrm1106* w = TypedReturn();
    // A number is typed for the return before it is stored by the first preview.
    TypeInto(w->edtNOSPT, QStringLiteral("SPT-03"));
    ASSERT_FALSE(Printed("N1111Induk1").isEmpty()) << Errors.join(u'|').toStdString();
    const int id = w->Module().RecordID();
    {
        // The second user changes the taxpayer's name over a connection of their own and leaves it
        // uncommitted. The object must live through the next preview, which is why the block
        // encloses both.
        testsupport::SecondUser other(Company.Path(), QStringLiteral("update PPN1106 set PKPNAME = 'PT Lain Sekali' where ID = %1").arg(id));
        const QString held = Printed("N1111A21");
        // The old name must be printed and the new one must not, so an empty text cannot pass.
        EXPECT_TRUE(held.contains(QStringLiteral("PT Maju Jaya"))) << held.toStdString() << Errors.join(u'|').toStdString();
        EXPECT_FALSE(held.contains(QStringLiteral("PT Lain Sekali")));
        // From here on the new name is visible to others, and the preview after the block must
        // pick it up although the clerk has done nothing in the window.
        other.Commit();
    }
    QApplication::processEvents();
    const QString after = Printed("N1111A21");
    EXPECT_TRUE(after.contains(QStringLiteral("PT Lain Sekali"))) << after.toStdString() << Errors.join(u'|').toStdString();
}

// The preview of a form closes with Esc, as its window's other windows do.
TEST_F(VatReturnFormsTest, TheFormsPreviewClosesWithEsc)
{
    TypedReturn();
    Item("N1111AB1")->trigger();
    QApplication::processEvents();
    // Esc may destroy the preview instead of only hiding it. The QPointer turns null in that case,
    // and the last check accepts either outcome.
    QPointer<QWidget> preview = testsupport::ShownPreview();
    ASSERT_TRUE(preview) << Errors.join(u'|').toStdString();
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Report PPN111AB"));
    // The same preview is pictured at two sizes; 40 is taken off the height, as Open does for the
    // main window.
    for (const QString& size : {QStringLiteral("1024x768"), QStringLiteral("1600x1000")}) {
        const QStringList wh = size.split(u'x');
        preview->resize(wh[0].toInt(), wh[1].toInt() - 40);
        QApplication::processEvents();
        testsupport::ShotOfWindow(preview, ("vat-form-ab-" + size).toLatin1().constData());
    }
    // The key is meant for the preview, so its window is made the active one first.
    preview->activateWindow();
    QTest::keyClick(preview, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!preview || !preview->isVisible());
}

// Every tax form class is known by its name with its title and stays out of the report index.
TEST_F(VatReturnFormsTest, TheTaxFormClassesAreRegisteredWithTheirTitles)
{
    // The titles are expected exactly as registered, even where they are shorter than the class
    // name, as "Report PPN111AB" for TNvxReportPPN1111AB.
    const std::pair<const char*, const char*> classes[] = {
        {"TNvxReportPPN1107", "Report PPN1107"},     {"TNvxReportPPN1107A", "Report PPN1107A"},
        {"TNvxReportPPN1107B", "Report PPN1107B"},   {"TNvxReportFPSederhana", "Report Faktur Pajak Sederhana"},
        {"TNvxReportPPN1108", "Report PPN1108"},     {"TNvxReportPPN1108A", "Report PPN1108A"},
        {"TNvxReportPPN1108B", "Report PPN1108B"},   {"TNvxReportPPN1111", "Report PPN111"},
        {"TNvxReportPPN1111AB", "Report PPN111AB"},  {"TNvxReportPPN1111A1", "Report PPN111A1"},
        {"TNvxReportPPN1111A2", "Report PPN111A2"},  {"TNvxReportPPN1111B1", "Report PPN111B1"},
        {"TNvxReportPPN1111B2", "Report PPN111B2"},  {"TNvxReportPPN1111B3", "Report PPN111B3"},
        {"TNvxReportSPT1771", "SPT 1771"},           {"TNvxReportSPT1771I", "SPT 1771I"},
        {"TNvxReportSPT1771II", "SPT 1771II"},       {"TNvxReportSPT1771III", "SPT 1771III"},
        {"TNvxReportSPT1771IV", "SPT 1771IV"},       {"TNvxReportSPT1771V", "SPT 1771V"},
        {"TNvxReportSPT1771VI", "SPT 1771VI"},       {"TNvxReportSPT_PAFISKAL", "SPT PAFISKAL"},
    };
    for (const auto& [name, title] : classes) {
        SCOPED_TRACE(name);
        const TNvxReportClass* c = ReportClassRegistry().FindReportClass(QLatin1String(name));
        // The pointer is used just below, so a class that is not registered has to stop the test
        // here.
        ASSERT_TRUE(c);
        EXPECT_EQ(c->GetReportTitle(), QLatin1String(title));
        // A group of -1 and an empty description are what a class outside the report index
        // carries.
        EXPECT_EQ(c->GetIndexGroup(), -1);
        EXPECT_TRUE(c->GetReportDescription().isEmpty());
    }
    // The common base class is not a form of its own and must not be found by name.
    EXPECT_FALSE(ReportClassRegistry().FindReportClass(QStringLiteral("TNvxReportTaxFromFile")));
}

// The forms 1107 and 1108 with their lists A and B, which no window's menu offers: opened by their
// class names as the page registry opens a tax form, each from the return the clerk saved with
// Ctrl+S, with the company's rounding read for the call; each PDF carries the period, the tax
// number and its figures, checked against plain SQL over the return's rows. Form 1108 takes the
// deemed input tax the clerk typed (rate times base, goods and services) in place of the
// purchases.
TEST_F(VatReturnFormsTest, TheForms1107And1108PrintTheSavedReturnsFigures)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    Tfrm1106* w = TypedReturn();
    ShowPage(QStringLiteral("Pajak Masukan"));
    // The amount brought forward and the other credit are typed here so that the forms have
    // something to add to the purchases.
    TypeInto(w->edtKompensasi, QStringLiteral("300"));
    TypeInto(w->edtPM, QStringLiteral("150"));
    // The shortcut is sent to the field that was filled last, so the save starts from the keyboard
    // as it does for the clerk.
    QTest::keyClick(w->edtPM, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    ReturnID = w->Module().RecordID();
    ASSERT_GT(ReturnID, 0);

    const Currency exportBase = OutputBase(QStringLiteral("10, 11, 12"));
    const Currency ownBase = OutputBase(QStringLiteral("1, 4, 5, 7, 9")), ownTax = OutputTax(QStringLiteral("1, 4, 5, 7, 9"));
    const Currency creditable = InputTax(QStringLiteral("1, 3, 4, 5, 6, 7, 8, 9, 10"));
    // Both amounts are read back from the stored return, which shows that the typed values reached
    // the table before any form prints them.
    const Currency carried = Sum(QStringLiteral("select AMOUNTBEFOREIN1 from PPN1106 where ID = %1"));
    const Currency otherCredit = Sum(QStringLiteral("select AMOUNTTAXIN1 from PPN1106 where ID = %1"));
    ASSERT_EQ(carried, C("300"));
    ASSERT_EQ(otherCredit, C("150"));
    // These lists take in every class of a side. The sales give 10000 with 1000 tax and the
    // purchases 11500 with 1150, the purchase without credit included, since the lists A and B
    // show all documents.
    const Currency allSold = OutputBase(QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12"));
    const Currency allSoldTax = OutputTax(QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12"));
    const Currency allBought = InputBase(QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17"));
    const Currency allBoughtTax = InputTax(QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17"));
    ASSERT_EQ(allSold, C("10000"));
    ASSERT_EQ(allBought, C("11500"));
    const auto sold = [&](int id) { return w->Module().SalesList().Rows[std::size_t(RowOf(w->Module().SalesList(), id))].NoFakturPajak; };
    const auto bought = [&](int id) {
        return w->Module().PurchaseList().Rows[std::size_t(RowOf(w->Module().PurchaseList(), id))].NoFakturPajak;
    };
    const QStringList common{QStringLiteral("Maret"), QStringLiteral("2026"), QStringLiteral("01.234.567.8-901.000"),
                             QStringLiteral("PT Maju Jaya")};
    const QString induk = PrintedForm("TNvxReportPPN1107", "PPN1107.fr3");
    // The credits add up to 300 + 1000 + 150 = 1450. With 500 tax on the own deliveries the result
    // is -950, printed as "(950)".
    for (const QString& part : common + QStringList{QStringLiteral("FORMULIR"), QStringLiteral("1107"),
                                                    QStringLiteral("SPT MASA PPN"), Printed(exportBase), Printed(ownBase),
                                                    Printed(ownTax), Printed(exportBase + ownBase), Printed(carried),
                                                    Printed(creditable), Printed(otherCredit),
                                                    Printed(carried + creditable + otherCredit),
                                                    Printed(ownTax - carried - creditable - otherCredit),
                                                    QStringLiteral("PAJAK PENJUALAN ATAS BARANG MEWAH"),
                                                    QStringLiteral("[X] 1107 A"), QStringLiteral("[X] 1107 B")})
        EXPECT_TRUE(induk.contains(part)) << part.toStdString() << "\n" << induk.toStdString();
    // The output lists of both forms are held to the same expectations, as they print the same
    // documents.
    for (const auto& [cls, file] : {std::pair{"TNvxReportPPN1107A", "PPN1107A.fr3"}, std::pair{"TNvxReportPPN1108A", "PPN1108A.fr3"}}) {
        SCOPED_TRACE(cls);
        const QString text = PrintedForm(cls, file);
        for (const QString& part : common + QStringList{QStringLiteral("DAFTAR PAJAK KELUARAN"), QStringLiteral("PT Pelanggan"),
                                                        QStringLiteral("Toko Eceran"), sold(Domestic), sold(Export), sold(Simple),
                                                        QStringLiteral("02.000.111.2-333.000"), Printed(allSold), Printed(allSoldTax)})
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
        // The total line is matched as a whole, so that the sums stand beside the heading and in
        // the right order, with 0 in the third column. The blanks between the letters are optional
        // because the PDF's text may spread them. The amounts are escaped, since a dot in "10.000"
        // would match any character.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("J ?U ?M ?L ?A ?H\\s+%1\\s+%2\\s+0\\n")
                                           .arg(QRegularExpression::escape(Printed(allSold)),
                                                QRegularExpression::escape(Printed(allSoldTax))))
                        .match(text)
                        .hasMatch())
            << text.toStdString();
    }
    for (const auto& [cls, file] : {std::pair{"TNvxReportPPN1107B", "PPN1107B.fr3"}, std::pair{"TNvxReportPPN1108B", "PPN1108B.fr3"}}) {
        SCOPED_TRACE(cls);
        const QString text = PrintedForm(cls, file);
        for (const QString& part : common + QStringList{QStringLiteral("DAFTAR PAJAK MASUKAN"), bought(Bought), bought(Imported),
                                                        bought(NotCredited), Printed(allBought), Printed(allBoughtTax)})
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
        // Same line for the purchases, here with 11.500 and 1.150.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("J ?U ?M ?L ?A ?H\\s+%1\\s+%2\\s+0\\n")
                                           .arg(QRegularExpression::escape(Printed(allBought)),
                                                QRegularExpression::escape(Printed(allBoughtTax))))
                        .match(text)
                        .hasMatch())
            << text.toStdString();
    }

    // Back in the return's window, the clerk ticks the deemed input tax and types its rates and
    // bases: form 1108 credits them.
    for (QWidget* p : QApplication::topLevelWidgets())
        if (p->objectName() == QLatin1String("frmTemplatePriview"))
            delete p;
    // The previews were the last windows in front. The return's window has to be active again
    // before focus and keys reach its fields.
    w->activateWindow();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->cbPedoman->setFocus();
    // The space bar ticks the box just as a clerk would with the keyboard; the rates and bases
    // typed next belong to it.
    QTest::keyClick(w->cbPedoman, Qt::Key_Space);
    TypeInto(w->edtItemRate, QStringLiteral("10"));
    TypeInto(w->edtItemAmount, QStringLiteral("2000"));
    TypeInto(w->edtServiceRate, QStringLiteral("20"));
    TypeInto(w->edtServiceAmount, QStringLiteral("1000"));
    // This saves the return that is already stored, so ReturnID stays valid for the queries below.
    QTest::keyClick(w->edtServiceAmount, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // Worked out by the database from the stored rate and base: 10 percent of 2000 is 200, and 20
    // percent of 1000 is also 200.
    const Currency deemedGoods = Sum(QStringLiteral("select ITEMRATEIN1 * ITEMAMOUNTIN1 / 100 from PPN1106 where ID = %1"));
    const Currency deemedServices = Sum(QStringLiteral("select SERVICERATEIN1 * SERVICEAMOUNTIN1 / 100 from PPN1106 where ID = %1"));
    ASSERT_EQ(deemedGoods, C("200"));
    ASSERT_EQ(deemedServices, C("200"));
    // 300 + 200 + 200 + 150 = 850. Against 500 tax on the deliveries the form ends at -350,
    // printed as "(350)".
    const Currency deemedCredit = carried + deemedGoods + deemedServices + otherCredit;
    const QString deemed = PrintedForm("TNvxReportPPN1108", "PPN1108.fr3");
    for (const QString& part : common + QStringList{QStringLiteral("1108"), QStringLiteral("SPT MASA PPN BAGI PENGUSAHA KENA PAJAK"),
                                                    Printed(ownTax), Printed(C("2000")), Printed(C("1000")),
                                                    QStringLiteral("10 % x"), QStringLiteral("20 % x"), Printed(deemedGoods),
                                                    Printed(deemedCredit), Printed(ownTax - deemedCredit),
                                                    QStringLiteral("[X] 1108 A"), QStringLiteral("[X] 1108 B")})
        EXPECT_TRUE(deemed.contains(part)) << part.toStdString() << "\n" << deemed.toStdString();
    // With the purchases the credit would be 1450, so the text "1.450" must not appear anywhere in
    // the form.
    EXPECT_FALSE(deemed.contains(Printed(creditable + carried + otherCredit))) << "the purchases are not credited";
    // The six working copies name no database and hold no password; nothing else does either.
    for (const char* file : {"PPN1107.fr3", "PPN1107A.fr3", "PPN1107B.fr3", "PPN1108.fr3", "PPN1108A.fr3", "PPN1108B.fr3"}) {
        SCOPED_TRACE(file);
        TfrxReport copy;
        copy.LoadFromFile(GetReportFolder() + QLatin1String(file));
        // Checked first, because the loop below proves nothing for a copy in which no database
        // object is found.
        EXPECT_FALSE(copy.findChildren<TfrxIBXDatabase*>().isEmpty());
        for (TfrxIBXDatabase* db : copy.findChildren<TfrxIBXDatabase*>()) {
            EXPECT_TRUE(db->DatabaseName().isEmpty());
            EXPECT_TRUE(db->Params().isEmpty());
        }
    }
    QDirIterator files(GetUserDataFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        EXPECT_FALSE(FileText(path).contains(QStringLiteral("masterkey"))) << path.toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// A return with no documents: every form 1107 and 1108 prints its headings and 0, and every list
// of documents, those of form 1111 too, its total line at 0.
TEST_F(VatReturnFormsTest, AnEmptyReturnPrintsTheFormsWithTheirHeadingsAndTheirTotalsAt0)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // MakeDocuments is not called in this test, so there is nothing for the return to collect.
    Tfrm1106* w = Open(-1);
    w->edtTahun->setFocus();
    w->edtTahun->selectAll();
    QTest::keyClicks(w->edtTahun, QStringLiteral("2026"));
    QTest::keyClick(w->edtTahun, Qt::Key_Tab);
    for (QComboBox* combo : {w->cboToPeriod, w->cboFromPeriod}) {
        combo->setFocus();
        combo->setCurrentIndex(combo->findText(QStringLiteral("April")));
        QTest::keyClick(combo, Qt::Key_Return);
    }
    TypeInto(w->edtNPWP, QStringLiteral("01.234.567.8-901.000"));
    // The window asks whether to go on with no documents ticked: the clerk answers OK.
    Dialogs->Answer(mrOk);
    QTest::keyClick(w->edtNPWP, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // No scripted answer is left over, which proves that the question was really asked.
    ASSERT_EQ(Dialogs->Remaining(), 0);
    ReturnID = w->Module().RecordID();
    ASSERT_GT(ReturnID, 0);
    // The counts of both sides are added, so a single sum of 0 shows that neither has a row.
    ASSERT_EQ(Int(QStringLiteral("select count(*) from PPNOUTTAX1 where ID = %1").arg(ReturnID)) +
                  Int(QStringLiteral("select count(*) from PPNINTAX1 where ID = %1").arg(ReturnID)),
              0);
    // For each form there is a heading to be found as it stands and a pattern for the line that
    // must show 0. The patterns are regular expressions, so brackets and dots in them are escaped.
    const struct {
        const char* Class;
        const char* File;
        const char* Heading;
        const char* Zero; // the line that shows 0
    } forms[] = {{"TNvxReportPPN1107", "PPN1107.fr3", "II. PERHITUNGAN PPN KURANG BAYAR / LEBIH BAYAR",
                  "D\\. PPN kurang atau \\(lebih\\) bayar \\(II\\.A - II\\.B - II\\.C\\)\\s+0\\n"},
                 {"TNvxReportPPN1107A", "PPN1107A.fr3", "DAFTAR PAJAK KELUARAN", "J ?U ?M ?L ?A ?H\\s+0\\s+0\\s+0\\n"},
                 {"TNvxReportPPN1107B", "PPN1107B.fr3", "DAFTAR PAJAK MASUKAN", "J ?U ?M ?L ?A ?H\\s+0\\s+0\\s+0\\n"},
                 {"TNvxReportPPN1108", "PPN1108.fr3", "Pedoman pengkreditan atas penyerahan Barang Kena Pajak",
                  "Barang Kena Pajak:\\s+0 ?% ?x\\s+0\\s+0\\n"},
                 {"TNvxReportPPN1108A", "PPN1108A.fr3", "DAFTAR PAJAK KELUARAN", "J ?U ?M ?L ?A ?H\\s+0\\s+0\\s+0\\n"},
                 {"TNvxReportPPN1108B", "PPN1108B.fr3", "DAFTAR PAJAK MASUKAN", "J ?U ?M ?L ?A ?H\\s+0\\s+0\\s+0\\n"},
                 {"TNvxReportPPN1111A1", "PPN1111A1.fr3", "DAFTAR EKSPOR", "J ?U ?M ?L ?A ?H\\s+0\\n"},
                 {"TNvxReportPPN1111A2", "PPN1111A2.fr3", "DAFTAR PAJAK KELUARAN", "J ?U ?M ?L ?A ?H\\s+0\\s+0\\s+0\\n"},
                 {"TNvxReportPPN1111B1", "PPN1111B1.fr3", "IMPOR", "J ?U ?M ?L ?A ?H\\s+0\\s+0\\s+0\\n"},
                 {"TNvxReportPPN1111B2", "PPN1111B2.fr3", "DALAM NEGERI", "J ?U ?M ?L ?A ?H\\s+0\\s+0\\s+0\\n"},
                 {"TNvxReportPPN1111B3", "PPN1111B3.fr3", "TIDAK DAPAT DIKREDITKAN", "J ?U ?M ?L ?A ?H\\s+0\\s+0\\s+0\\n"}};
    for (const auto& f : forms) {
        SCOPED_TRACE(f.Class);
        // The form is opened by class name for the stored return, also for the forms that the
        // window's menu offers.
        const QString text = PrintedForm(f.Class, f.File);
        ASSERT_FALSE(text.isEmpty()) << Errors.join(u'|').toStdString();
        for (const QString& part : {QStringLiteral("April"), QStringLiteral("2026"), QStringLiteral("01.234.567.8-901.000"),
                                    QStringLiteral("Masa Pajak"), QString::fromLatin1(f.Heading)})
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
        // The pattern includes the end of the line, so a zero that is followed by further figures
        // does not count.
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(f.Zero)).match(text).hasMatch()) << f.Zero << "\n" << text.toStdString();
        // Lists without documents do not go with the return.
        if (QByteArray(f.Class).endsWith("1107") || QByteArray(f.Class).endsWith("1108"))
            EXPECT_TRUE(text.contains(QStringLiteral("[ ] %1 A   [ ] %1 B").arg(QLatin1String(f.Class).right(4)).simplified()) ||
                        text.simplified().contains(QStringLiteral("[ ] %1 A [ ] %1 B").arg(QLatin1String(f.Class).right(4))))
                << text.toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}


// Names and numbers as clerks type them: a counterpart's name with quotes, separators, a line
// break and the full length of the column, a counterpart tax number with a quote, and a return
// whose tax number field holds the taxpayer's number and its identity number (more digits than
// a tax number has): every form still prints, with the name and the digits as typed.
TEST_F(VatReturnFormsTest, HostileNamesAndNumbersStillPrint)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The name is made longer than the column on purpose and cut to 125 characters in the next
    // statement.
    const QString name = QStringLiteral("PT \"Maju\" O'Brien & Co; Cabang|Utara\r\nJl. Kenari ") + QString(125, u'X');
    // The name is cut first and its quotes are doubled afterwards. The doubling is only the SQL
    // notation and must not use up any of the 125 characters that are stored.
    Exec(QStringLiteral("update PERSONDATA set NAME = '%1', TAX1EXEMPTIONNO = '02.000''111.2-333|00' where ID = 10")
             .arg(name.left(125).replace(QLatin1Char('\''), QStringLiteral("''"))));
    Commit();
    Tfrm1106* w = TypedReturn();
    ShowPage(QStringLiteral("Perusahaan"));
    // The field gets a tax number of 15 digits and an identity number of 16, with punctuation and
    // a slash between them.
    const QString typed = QStringLiteral("01.234.567.8-901.000/3171.0123.4567.8901");
    ASSERT_EQ(typed.size(), 40) << "the length of the return's tax number column";
    TypeInto(w->edtNPWP, typed);
    for (const TForm& f : Forms) {
        SCOPED_TRACE(f.Item);
        // Emptied for each form, so the message of a failure shows only what this form caused.
        Errors.clear();
        const QString text = Printed(f.Item);
        ASSERT_FALSE(text.isEmpty()) << Errors.join(u'|').toStdString();
        // All 31 digits are expected in one run, with the punctuation and the slash gone. A form
        // that cut the number after 15 digits would fail here.
        EXPECT_TRUE(text.contains(QStringLiteral("0123456789010003171012345678901"))) << text.toStdString();
        // Only this form is checked for the buyer's name and number. Short pieces are searched, as
        // the long name holds a line break and need not stand on one line.
        if (QByteArray(f.Item) == "N1111A21")
            for (const char* part : {"O'Brien", "Cabang|Utara", "02.000'111.2-333|00"})
                EXPECT_TRUE(text.contains(QLatin1String(part))) << part << "\n" << text.toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// A return without a tax number of its own prints the company's, whatever the company wrote
// there: a quote and more than a tax number's characters.
TEST_F(VatReturnFormsTest, TheCompanysTaxNumberPrintsAsWrittenWithQuotesAndLength)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The doubled quote is SQL notation for a single one. The number and the words behind it stand
    // in the second part of the text, which is the company's tax number.
    Exec(QStringLiteral("update COMPANY set MEMO = 'SN-1|09.888.777.6-555.000 pusat D''Arc|x|x|y|001'"));
    Commit();
    // SetUp has already read the company into memory, so the changed row is loaded into a new
    // object that takes the place of the old one.
    auto company = TKestrovaGlobalData::Create<TCompanyData>();
    company->Reload();
    SetCompanyData(std::move(company));
    Tfrm1106* w = TypedReturn();
    ShowPage(QStringLiteral("Perusahaan"));
    w->edtNPWP->setFocus();
    w->edtNPWP->selectAll();
    // The emptied field is what makes the forms fall back on the company's number.
    QTest::keyClick(w->edtNPWP, Qt::Key_Backspace);
    QTest::keyClick(w->edtNPWP, Qt::Key_Tab);
    for (const TForm& f : Forms) {
        SCOPED_TRACE(f.Item);
        Errors.clear();
        const QString text = Printed(f.Item);
        ASSERT_FALSE(text.isEmpty()) << Errors.join(u'|').toStdString();
        // The text is expected with its punctuation, the added words and a single quote, unlike a
        // return's own number, which the test above expects as bare digits.
        EXPECT_TRUE(text.contains(QStringLiteral("09.888.777.6-555.000 pusat D'Arc"))) << text.toStdString();
    }
}


// A correction of a saved return: the clerk types the under- or over-payment of the corrected
// return on page II; the main form prints it as line E and the difference as line F, both as
// plain SQL over the correction's rows gives them and as the window shows them.
TEST_F(VatReturnFormsTest, ACorrectionPrintsLinesEAndFOfItsOwnRows)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    Tfrm1106* w = TypedReturn();
    // The first return is stored from the window and without a preview; a correction needs the id
    // of a stored return.
    QTest::keyClick(w->edtNPWP, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    const int first = w->Module().RecordID();
    ASSERT_GT(first, 0);
    // The pointer held in w is dead from here on and gets the new window a few lines below.
    delete Form.data();
    // A new return, hence -1, whose last argument names the return it corrects.
    Form = new Tfrm1106(nullptr, Db.get(), 1, -1, first);
    Form->resize(1000, 640);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.data()));
    w = Form.data();
    ShowPage(QStringLiteral("Induk Bagian II"));
    TypeInto(w->edtPembetulan07, QStringLiteral("400"));
    QTest::keyClick(w->edtPembetulan07, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    ReturnID = w->Module().RecordID();
    // A greater id shows that the correction became a row of its own and did not overwrite the
    // first return.
    ASSERT_GT(ReturnID, first);
    ASSERT_GE(Int(QStringLiteral("select PEMBETULAN from PPN1106 where ID = %1").arg(ReturnID)), 1);
    // No cell is clicked again for the correction. That the result is still 500 - 1000 = -500
    // shows that the classes chosen in the first return were taken over.
    const Currency d = OutputTax(QStringLiteral("1, 4, 5, 7, 9")) - InputTax(QStringLiteral("1, 3, 4, 5, 6, 7, 8, 9, 10"));
    const Currency e = Sum(QStringLiteral("select JUMLAHPEMBETULAN from PPN1106 where ID = %1"));
    ASSERT_EQ(d, C("-500"));
    ASSERT_EQ(e, C("400"));
    // Line F is D less E: -500 - 400 = -900, shown as "(900)".
    EXPECT_EQ(w->lblIIF->text(), FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), (d - e).Raw(), FormatSettings()));
    const QString induk = Printed("N1111Induk1");
    ASSERT_FALSE(induk.isEmpty()) << Errors.join(u'|').toStdString();
    for (const QString& part : {Printed(d), Printed(e), Printed(d - e)})
        EXPECT_TRUE(induk.contains(part)) << part.toStdString() << "\n" << induk.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}


// The company page takes no more than the return's columns hold: a clerk who types on past the
// length of the tax number keeps what fits, and the return saves.
TEST_F(VatReturnFormsTest, TheCompanyPageTakesWhatTheReturnsColumnsHold)
{
    // Every field is filled past its column's length by typing, so that the limit of the input
    // field itself is put to the test and not only the save.
    Tfrm1106* w = TypedReturn();
    ShowPage(QStringLiteral("Perusahaan"));
    // This text has 46 characters and the column takes 40.
    TypeInto(w->edtNPWP, QStringLiteral("01.234.567.8-901.000 / NIK 3171.0123.4567.8901"));
    TypeInto(w->edtNamaPKP, QString(100, u'N'));
    TypeInto(w->edtKota, QString(100, u'K'));
    TypeInto(w->edtKodeArea, QString(20, u'1'));
    TypeInto(w->edtPhone, QString(40, u'2'));
    TypeInto(w->edtKLU, QString(40, u'3'));
    TypeInto(w->edtKodeCabang, QString(20, u'4'));
    ShowPage(QStringLiteral("Induk Bagian II"));
    TypeInto(w->edtNTPP, QString(100, u'5'));
    ShowPage(QStringLiteral("Induk Bagian III"));
    TypeInto(w->edtnama, QString(100, u'6'));
    TypeInto(w->edtJabatan, QString(100, u'7'));
    // A text longer than its column would make the save fail, so the empty error list below is the
    // first half of the proof and the stored lengths are the second.
    QTest::keyClick(w->edtJabatan, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    ReturnID = w->Module().RecordID();
    ASSERT_GT(ReturnID, 0);
    Commit();
    // Three lengths are packed into one number, 40 * 100000 + 80 * 100 + 80 = 4008080. This works
    // as long as the two lower ones stay below 100.
    EXPECT_EQ(Int(QStringLiteral("select char_length(NPWP) * 100000 + char_length(PKPNAME) * 100 + char_length(CITY) from PPN1106 "
                                 "where ID = %1").arg(ReturnID)),
              40 * 100000 + 80 * 100 + 80);
    // The shorter columns in the same way: 10, 30 and 10 give 103010.
    EXPECT_EQ(Int(QStringLiteral("select char_length(AREACODE) * 10000 + char_length(PHONENO) * 100 + char_length(BRANCHCODE) "
                                 "from PPN1106 where ID = %1").arg(ReturnID)),
              10 * 10000 + 30 * 100 + 10);
    // The fields of the other two pages: 80 each, so 808080.
    EXPECT_EQ(Int(QStringLiteral("select char_length(NTPPKURANGBAYAR) * 10000 + char_length(NAMA) * 100 + char_length(JABATAN) "
                                 "from PPN1106 where ID = %1").arg(ReturnID)),
              80 * 10000 + 80 * 100 + 80);
}

} // namespace vatforms
