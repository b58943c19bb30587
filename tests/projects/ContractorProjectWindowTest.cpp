// The contractor project window as a clerk uses it, shown, in Indonesian: the header typed and
// picked, a RAB of a header and a job typed into the grids (the description on the empty row,
// Enter going on along the line), the job's material and labour cost typed by number, a
// suspended item refused with its message and the cursor kept; Ctrl+S with a cell still open
// saves what it holds; a refused save keeps everything typed; each Preview entry hands its
// report class and the project number over, and one nobody registered is named; the grids'
// pop-up menus by the right button, the menu key and their shortcuts; numbers typed over detail
// and budget lines; work another clerk commits meanwhile found at the save; plan files the
// program cannot read told in its language.

#include "support/ClerkKeyboard.h"
#include "support/CompanyFixture.h"
#include "support/PageWindows.h"
#include "support/ScopedPreferences.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "ProjectTestSupport.h"

#include "support/IndonesianMessages.h"
#include "support/PopupMenuKeys.h"
#include "projects/ProjectText.h"
#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "projects/ContractorProjectDM.h"
#include "projects/ContractorProjectForm.h"
#include "projects/LabourCostForms.h"
#include "projects/LabourCostText.h"
#include "projects/ProjectRab.h"
#include "projects/RabText.h"
#include "reports/framework/NvxReport.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "shell/ShowPageForms.h"
#include "ui/ShowPage.h"

#include <map>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QDateEdit>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace testsupport;
using namespace projecttest;

namespace {

struct ContractorPages {
    ContractorPages() { CreateRegisterShowPage(); }
    ~ContractorPages()
    {
        SetReportPageRunner({});
        FreeRegisterShowPage();
    }
};

// The windows the project control entries open, as far as the test needs them: what each was
// asked for.
struct AskedPages {
    static inline QStringList Opened;
    static inline std::map<QString, TParamData> Params;
};
template <const char* Name>
struct AskedPage : TShowPage {
    static constexpr const char* PageClassName = Name;
    void Show() override
    {
        AskedPages::Opened << QLatin1String(Name);
        AskedPages::Params[QLatin1String(Name)] = Params();
    }
};
constexpr char SalesInvoicePage[] = "TShowPage_SalesInvoice";
constexpr char SurveyPage[] = "TShowPage_ProjectSurvey";
constexpr char EndingPage[] = "TShowPage_ProjectEnding";

} // namespace

class ContractorProjectWindowTest : public ProjectClerkTest {
protected:
    void SetUp() override
    {
        ProjectClerkTest::SetUp();
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
                 "update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR) values (0, 'PT Uji', 1, 2026) "
                 "matching (COMPANYNO)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('JASA', 'Jasa Konstruksi', 1, 'LS', 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNIT2, RATIO2, SUSPENDED) values ('SEMEN', 'Semen', 0, 'KG', 'ZAK', 40, 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('LAMA', 'Lama', 0, 'PCS', 1)",
                 "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED, PRICELEVEL) values (7, 'C-7', 'PT Maju', 0, 1, 0, 1)",
                 "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (1, 'M-1', '2020-01-01', '2020-01-01')",
                 "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1) values (1, 'SEMEN', 1200, 1500.5)",
                 "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, UNIT, SUSPENDED) values (1, 'TUKANG', 'Tukang', 0, 'OH', 0)",
                 "insert into PROJECTSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (1, 'S-1', '2020-01-01', '2020-01-01')",
                 "insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST, PRICE1) values (1, 1, 100000, 120000)",
             })
            ExecCommit(QLatin1String(sql));
        Indonesian = std::make_unique<ScopedIndonesianMessages>();
    }
    QStringList Searches;
    QString SearchAnswer;
    void TearDown() override
    {
        Form.reset();
        Indonesian.reset();
        ProjectClerkTest::TearDown();
    }
    void Show(int id)
    {
        Form = std::make_unique<TfrmContractorProject>(nullptr, Db.get(), id, 41);
        // the item and labour-cost searches answer what the test says (empty: cancelled)
        Form->SearchNumber = [this](int tag, const QString& typed) {
            Searches << QStringLiteral("%1:%2").arg(tag).arg(typed);
            return SearchAnswer;
        };
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    // The clerk goes to a cell of a grid on the RAB page.
    void Cell(QTableWidget* grid, int row, int column)
    {
        Form->PageControl1->setCurrentIndex(1);
        if (grid != Form->dbgJob)
            Form->pgDetail->setCurrentWidget(grid);
        grid->setFocus();
        grid->setCurrentCell(row, column);
    }
    QString Scalar(const QString& sql)
    {
        const QStringList rows = RowsAfterCommit(*Db, *Tr, sql);
        return rows.isEmpty() ? QString() : rows.first();
    }
    static void Pick(QComboBox* box, const QString& text)
    {
        const int at = box->findText(text, Qt::MatchStartsWith);
        ASSERT_GE(at, 0) << text.toStdString();
        box->setCurrentIndex(at);
        Q_EMIT box->activated(at);
    }
    std::unique_ptr<ScopedIndonesianMessages> Indonesian;
    ScriptedDialogs Dialogs;
    std::unique_ptr<TfrmContractorProject> Form;
};

TEST_F(ContractorProjectWindowTest, AClerkTypesARabIntoTheShownWindowAndSavesWithACellOpen)
{
    ContractorPages pages;
    Show(-1);
    EXPECT_EQ(Form->PageControl1->tabText(0), QStringLiteral("Umum"));
    EXPECT_EQ(Form->btnNewHeader->text(), QStringLiteral("Judul Baru"));
    EXPECT_EQ(QApplication::focusWidget(), Form->edtProjectName);
    ClerkKeyboard header;
    header.Text(QStringLiteral("Gedung Kantor")).Key(Qt::Key_Tab);
    header.Then([this] {
        Pick(Form->cboOwner, QStringLiteral("C-7"));
        Pick(Form->cboItemBill, QStringLiteral("JASA"));
    });
    // the first line typed on the empty row is a header, the next one a job under it
    header.Then([this] { Cell(Form->dbgJob, 0, TfrmContractorProject::JcDescription); })
        .Key(Qt::Key_F2)
        .Text(QStringLiteral("Pekerjaan Persiapan"))
        .Key(Qt::Key_Return);
    header.Then([this] { Cell(Form->dbgJob, 1, TfrmContractorProject::JcDescription); })
        .Key(Qt::Key_F2)
        .Text(QStringLiteral("Galian Tanah"))
        .Key(Qt::Key_Return);
    ASSERT_TRUE(header.Type());
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Form->lblCurrency->text(), QStringLiteral("IDR")) << "the owner's currency";
    EXPECT_EQ(Form->edtRate->text(), QStringLiteral("1"));
    ASSERT_EQ(Form->Module().Rab().Lines().size(), 2u);
    EXPECT_EQ(Form->dbgJob->item(0, TfrmContractorProject::JcNo)->text(), QStringLiteral("I"));
    EXPECT_EQ(Form->dbgJob->item(1, TfrmContractorProject::JcNo)->text(), QStringLiteral("1"));
    EXPECT_EQ(Form->dbgJob->currentColumn(), int(TfrmContractorProject::JcQuantity)) << "Enter goes on along the line";

    // the job's material and labour cost typed by number; a suspended item refused, the cursor kept
    ClerkKeyboard details;
    details.Then([this] { Cell(Form->dbgJob, 1, TfrmContractorProject::JcDescription); });
    details.Then([this] { Cell(Form->dbgItem, 0, TfrmContractorProject::DcNumber); }).Key(Qt::Key_F2).Text(QStringLiteral("SEMEN")).Key(Qt::Key_Return);
    details.Then([this] { Cell(Form->dbgItem, 0, TfrmContractorProject::DcQuantity); }).Key(Qt::Key_F2).Text(QStringLiteral("4")).Key(Qt::Key_Return);
    details.Then([this] { Cell(Form->dbgCost, 0, TfrmContractorProject::DcNumber); }).Key(Qt::Key_F2).Text(QStringLiteral("TUKANG")).Key(Qt::Key_Return);
    details.Then([this] {
            Dialogs.Answer(mrOk);
            Cell(Form->dbgItem, 1, TfrmContractorProject::DcNumber);
        })
        .Key(Qt::Key_F2)
        .Text(QStringLiteral("LAMA"))
        .Key(Qt::Key_Return);
    ASSERT_TRUE(details.Type());
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("LAMA sudah dinonaktifkan")) << Dialogs.Messages()[0].toStdString();
    EXPECT_EQ(QApplication::focusWidget(), Form->dbgItem);
    const TRabLine& job = Form->Module().Rab().Line(1);
    ASSERT_EQ(job.Materials.size(), 1u);
    ASSERT_EQ(job.Costs.size(), 1u);
    // 4 x 1,500.5 + 1 x 120,000
    EXPECT_EQ(job.UnitPrice, Currency::FromString(QStringLiteral("126002")));
    EXPECT_EQ(Form->lblRab->text(), FormatCurrUnits(QStringLiteral("#,##0.####"), job.UnitPrice.Raw(), FormatSettings()));
    ShotOfWindow(Form.get(), "contractor-project-rab");

    // Ctrl+S with the quantity cell still open: the 6 typed is saved
    Dialogs.Answer(mrNo); // the accounts the company lacks as its defaults: no
    ClerkKeyboard save;
    save.Then([this] { Cell(Form->dbgItem, 0, TfrmContractorProject::DcQuantity); })
        .Key(Qt::Key_F2)
        .Key(Qt::Key_A, Qt::ControlModifier)
        .Text(QStringLiteral("6"))
        .Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(save.Type());
    QTest::qWait(100);
    const int id = Form->Module().CurrentKey();
    EXPECT_EQ(Scalar(QStringLiteral("select i.QUANTITY || ':' || j.UNITPRICE || ':' || p.RABAMOUNT || ':' || p.PROJECTAMOUNT from PROJECTJOBITEM i "
                                    "join PROJECTJOB j on j.ID = i.ID join PROJECT p on p.PROJECTID = j.PROJECTID where p.PROJECTID = %1")
                         .arg(id)),
              QStringLiteral("6.0000:129003.0000:129003.0000:129003.0000"));
    EXPECT_EQ(Scalar(QStringLiteral("select ITEMNO || ':' || QUANTITY from PROJECTBUDGETITEM where ID = %1").arg(id)), QStringLiteral("SEMEN:6.0000"));
    EXPECT_EQ(Form->lblContract->text(), FormatCurrUnits(QStringLiteral("#,##0.####"), Currency::FromString(QStringLiteral("129003")).Raw(),
                                                         FormatSettings()));

    // a refused save (a sub-contracted job and no sub-contract item) keeps everything typed
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    ClerkKeyboard refused;
    refused.Then([this] { Cell(Form->dbgJob, 1, TfrmContractorProject::JcSubcon); }).Key(Qt::Key_Space);
    refused.Then([this] { Cell(Form->dbgJob, 1, TfrmContractorProject::JcDescription); })
        .Key(Qt::Key_F2)
        .Key(Qt::Key_A, Qt::ControlModifier)
        .Text(QStringLiteral("Galian Batu"))
        .Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(refused.Type());
    QTest::qWait(100);
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Barang Subkontraktor belum diisi")) << Dialogs.Messages()[0].toStdString();
    EXPECT_TRUE(Form->Module().Rab().Line(1).IsToVendor);
    EXPECT_EQ(Form->Module().Rab().Line(1).Description, QStringLiteral("Galian Batu"));
    EXPECT_EQ(Scalar(QStringLiteral("select DESCRIPTION || ':' || ISTOVENDOR from PROJECTJOB where PROJECTID = %1 and LINETYPE = 1").arg(id)),
              QStringLiteral("Galian Tanah:0"));

    // Esc in an open cell puts back what the line holds
    ClerkKeyboard escape;
    escape.Then([this] { Cell(Form->dbgJob, 1, TfrmContractorProject::JcDescription); })
        .Key(Qt::Key_F2)
        .Text(QStringLiteral("salah"))
        .Key(Qt::Key_Escape);
    ASSERT_TRUE(escape.Type());
    EXPECT_EQ(Form->Module().Rab().Line(1).Description, QStringLiteral("Galian Batu"));
    ShotOfWindow(Form.get(), "contractor-project-refused");
    Form->PageControl1->setCurrentIndex(0);
    ShotOfWindow(Form.get(), "contractor-project-general");
    Form->PageControl1->setCurrentIndex(2);
    ShotOfWindow(Form.get(), "contractor-project-budget");
}

// The start and finish dates read as day, month and year under the date setting a new
// installation starts with ("dd mmm yy", the program's short date "dd/mm/yyyy"): the month, not
// the minutes of the day.
TEST_F(ContractorProjectWindowTest, TheDatesReadDayMonthAndYearUnderTheWorkstationsDateSetting)
{
    const QString before = FormatSettings().ShortDateFormat;
    FormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    Show(-1);
    FormatSettings().ShortDateFormat = before;
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(Form->edtStartDate->text(), today);
    EXPECT_EQ(Form->edtFinishDate->text(), today);
    Form->edtStartDate->setDate(QDate(2027, 3, 9));
    EXPECT_EQ(Form->edtStartDate->text(), QStringLiteral("09/03/2027"));
}

TEST_F(ContractorProjectWindowTest, EachPreviewEntryHandsItsReportAndTheProjectNumberOver)
{
    ContractorPages pages;
    QStringList opened;
    SetReportPageRunner([&opened](const QString& name, TRegisterShowPage& registry) {
        opened << name + QLatin1Char(':') + registry.IDText();
        return true;
    });
    Show(-1);
    Pick(Form->cboOwner, QStringLiteral("C-7"));
    Pick(Form->cboItemBill, QStringLiteral("JASA"));
    Form->edtProjectNo->setText(QStringLiteral("K-77"));
    Form->edtProjectName->setText(QStringLiteral("Jembatan"));
    QList<QAction*> entries;
    for (QAction* a : Form->popPreviewMenu->actions())
        if (!a->isSeparator())
            entries << a;
    ASSERT_EQ(entries.size(), 9);
    // nobody registered the report yet: the clerk is told which one
    Dialogs.Answer(mrOk);
    entries[1]->trigger();
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Laporan TNvxReportAddendum belum tersedia"));
    EXPECT_TRUE(opened.isEmpty());
    static std::vector<TNvxReportClass> classes;
    if (classes.empty())
        for (const char* name : TfrmContractorProject::PreviewReports)
            classes.push_back({QString::fromLatin1(name), [] { return std::unique_ptr<TNvxReport>(); }, [] { return 0; },
                               [] { return QString(); }, [] { return QString(); }, [] { return false; }});
    for (const TNvxReportClass& c : classes)
        if (!ReportClassRegistry().FindReportClass(c.ClassName))
            ReportClassRegistry().RegisterReportClasses({&c});
    for (QAction* a : entries)
        a->trigger();
    QStringList expected;
    for (const char* name : TfrmContractorProject::PreviewReports)
        expected << QString::fromLatin1(name) + QStringLiteral(":K-77");
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PROJECT where PROJECTNO = 'K-77'")), QStringLiteral("1")) << "saved first";
    // the project control entries whose windows are not there yet say so
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    Form->popControl->actions().at(2)->trigger();
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Survei Proyek belum tersedia"));
}

TEST_F(ContractorProjectWindowTest, ACommitThatFailsIsToldAndTheWindowKeepsTheProject)
{
    ContractorPages pages;
    Show(-1);
    Pick(Form->cboOwner, QStringLiteral("C-7"));
    Pick(Form->cboItemBill, QStringLiteral("JASA"));
    ClerkKeyboard keys;
    keys.Then([this] { Form->edtProjectName->setFocus(); }).Text(QStringLiteral("Gudang")).Key(Qt::Key_Tab);
    keys.Then([this] { Cell(Form->dbgJob, 0, TfrmContractorProject::JcDescription); })
        .Key(Qt::Key_F2)
        .Text(QStringLiteral("Umum"))
        .Key(Qt::Key_Return);
    keys.Then([this] { Cell(Form->dbgJob, 1, TfrmContractorProject::JcDescription); })
        .Key(Qt::Key_F2)
        .Text(QStringLiteral("Pondasi"))
        .Key(Qt::Key_Return);
    keys.Then([this] { Cell(Form->dbgItem, 0, TfrmContractorProject::DcNumber); }).Key(Qt::Key_F2).Text(QStringLiteral("SEMEN")).Key(Qt::Key_Return);
    ASSERT_TRUE(keys.Type());
    CreateCommitRefusal(*Db);
    MarkCommitRefused(*Db, *Form->Module().WorkTransaction(), true);
    Dialogs.Answer(mrOk);
    ClerkKeyboard save;
    save.Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(save.Type());
    QTest::qWait(100);
    EXPECT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select (select count(*) from PROJECT) || '/' || (select count(*) from PROJECTJOB) || '/' || "
                                                        "(select count(*) from PROJECTJOBITEM) from RDB$DATABASE")),
              QStringList{QStringLiteral("0/0/0")});
    ASSERT_EQ(Form->Module().Rab().Lines().size(), 2u);
    EXPECT_EQ(Form->dbgItem->item(0, TfrmContractorProject::DcNumber)->text(), QStringLiteral("SEMEN"));
    EXPECT_TRUE(Form->isVisible());
    // the same window saves once the database takes the commit
    MarkCommitRefused(*Db, *Form->Module().WorkTransaction(), false);
    Dialogs.Answer(mrNo);
    ClerkKeyboard again;
    again.Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(again.Type());
    QTest::qWait(100);
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select p.PROJECTNAME || '/' || (select count(*) from PROJECTJOB j where j.PROJECTID = p.PROJECTID) || "
                                                        "'/' || p.RABAMOUNT from PROJECT p")),
              QStringList{QStringLiteral("Gudang/2/1500.5000")});
}

TEST_F(ContractorProjectWindowTest, GetFromFormulaTheToolbarsPlanFileAndMemorizedProjects)
{
    ContractorPages pages;
    ExecCommit(QStringLiteral("insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, DESCRIPTION, SUSPENDED) values (20, 'AN-1', 'Plesteran', 0)"));
    ExecCommit(QStringLiteral("insert into PPAMATERIAL (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (20, 1, 'SEMEN', 3, 'KG', 1)"));
    ExecCommit(QStringLiteral("insert into PPACOST (ID, SEQ, COSTID, QUANTITY) values (20, 1, 1, 2)"));
    Show(-1);
    Pick(Form->cboOwner, QStringLiteral("C-7"));
    Pick(Form->cboItemBill, QStringLiteral("JASA"));
    ClerkKeyboard keys;
    keys.Then([this] { Form->edtProjectName->setFocus(); }).Text(QStringLiteral("Ruko")).Key(Qt::Key_Tab);
    keys.Then([this] { Cell(Form->dbgJob, 0, TfrmContractorProject::JcDescription); }).Key(Qt::Key_F2).Text(QStringLiteral("Umum")).Key(Qt::Key_Return);
    keys.Then([this] { Cell(Form->dbgJob, 1, TfrmContractorProject::JcDescription); }).Key(Qt::Key_F2).Text(QStringLiteral("Dinding")).Key(Qt::Key_Return);
    ASSERT_TRUE(keys.Type());
    // "Get from Formula" on the job takes the analysis chosen in its search
    Form->ChooseAnalysis = [] { return 20; };
    Cell(Form->dbgJob, 1, TfrmContractorProject::JcDescription);
    QTest::mouseClick(Form->btnGetFormula, Qt::LeftButton);
    ASSERT_EQ(Form->Module().Rab().Line(1).Materials.size(), 1u);
    EXPECT_EQ(Form->dbgItem->item(0, TfrmContractorProject::DcNumber)->text(), QStringLiteral("SEMEN"));
    EXPECT_EQ(Form->dbgCost->item(0, TfrmContractorProject::DcNumber)->text(), QStringLiteral("TUKANG"));
    // 3 x 1,500.5 + 2 x 120,000
    EXPECT_EQ(Form->Module().Rab().Line(1).UnitPrice, Currency::FromString(QStringLiteral("244501.5")));
    // the plan written by "Export" and read back by "Import" into a new project
    const QString file = Company.FileInFolder(QStringLiteral("rencana.xml"));
    Form->ChoosePlanFile = [file](bool) { return file; };
    Dialogs.Answer(mrNo);
    QTest::mouseClick(Form->ExportButton, Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(file));
    Form->AskMemorize = [](QString& number, QString& description) {
        number = QStringLiteral("RUKO");
        description = QStringLiteral("Ruko standar");
        return true;
    };
    for (QAction* a : Form->findChildren<QAction*>())
        if (a->objectName() == QLatin1String("SaveMemorize1"))
            a->trigger();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from MEMORIZEDETAIL where MEMORIZENO = 'RUKO' and TRANSTYPE = 25")), QStringLiteral("1"));
    const QStringList before = Dialogs.Messages();
    QTest::mouseClick(Form->btnSaveNew, Qt::LeftButton);
    QTest::qWait(50);
    ASSERT_TRUE(Form->Module().IsNew());
    Pick(Form->cboOwner, QStringLiteral("C-7"));
    Pick(Form->cboItemBill, QStringLiteral("JASA"));
    Form->popExport->actions().at(1)->trigger();
    EXPECT_EQ(Form->ExportButton->text(), Form->popExport->actions().at(1)->text()) << "the button runs the import now";
    ASSERT_EQ(Form->Module().Rab().Lines().size(), 2u);
    EXPECT_EQ(Form->dbgJob->item(1, TfrmContractorProject::JcDescription)->text().trimmed(), QStringLiteral("Dinding"));
    EXPECT_EQ(Form->Module().Rab().Line(1).UnitPrice, Currency::FromString(QStringLiteral("244501.5")));
    // and the memorized project's RAB copied in once more
    Form->ChooseMemorized = [] { return QStringList{QStringLiteral("RUKO")}; };
    for (QAction* a : Form->findChildren<QAction*>())
        if (a->objectName() == QLatin1String("GetfromMemorize1"))
            a->trigger();
    ASSERT_EQ(Form->Module().Rab().Lines().size(), 4u);
    EXPECT_EQ(Form->dbgJob->item(3, TfrmContractorProject::JcUnitPrice)->text(), Form->dbgJob->item(1, TfrmContractorProject::JcUnitPrice)->text());
    EXPECT_EQ(Dialogs.Messages(), before) << Dialogs.Messages().join(u'|').toStdString();
}

TEST_F(ContractorProjectWindowTest, TheProjectBillStartsAnInvoiceOnTheProjectAndTheLockCheckLetsTheProjectGo)
{
    ContractorPages pages;
    AskedPages::Opened.clear();
    GetRegisterShowPage()->RegisterClasses({ShowPageClass<AskedPage<SalesInvoicePage>>(), ShowPageClass<AskedPage<SurveyPage>>()});
    Show(-1);
    Pick(Form->cboOwner, QStringLiteral("C-7"));
    Pick(Form->cboItemBill, QStringLiteral("JASA"));
    Form->edtProjectNo->setText(QStringLiteral("K-78"));
    Form->edtProjectName->setText(QStringLiteral("Bendungan"));
    Form->popControl->actions().at(3)->trigger();
    ASSERT_EQ(AskedPages::Opened, QStringList{QLatin1String(SalesInvoicePage)});
    const int id = Form->Module().CurrentKey();
    ASSERT_GT(id, 0);
    const TParamData asked = AskedPages::Params[QLatin1String(SalesInvoicePage)];
    EXPECT_EQ(asked.Int1, 7) << "the owner";
    EXPECT_EQ(asked.Int5, id) << "the project the invoice starts on";
    EXPECT_EQ(asked.Int2, 0) << "no memorized invoice copied in";
    const QString update = QStringLiteral("update PROJECT set LOCATION = 'Bogor' where PROJECTID = %1").arg(id);
    // the check took the project's row and let it go again: another clerk can take it at once
    EXPECT_NO_THROW(SecondUser(Company.Path(), update));
    {
        // while another clerk holds the project, an entry stops before its window opens
        SecondUser other(Company.Path(), update);
        Dialogs.Answer(mrOk);
        Form->popControl->actions().at(2)->trigger();
        ASSERT_EQ(Dialogs.Messages().size(), 1);
        EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Tidak dapat diubah/dihapus, sedang diubah/dipakai oleh pengguna lain"));
        EXPECT_EQ(AskedPages::Opened.size(), 1);
    }
    Form->popControl->actions().at(2)->trigger();
    EXPECT_EQ(AskedPages::Opened.last(), QLatin1String(SurveyPage));
}

// "Save Memorize" on a project another clerk holds stops at the lock, nothing memorized; the
// memorized project, opened again from the memorized transactions by its page (the id handed
// over, then the page's message), comes into the new window with its RAB, once.
TEST_F(ContractorProjectWindowTest, AMemorizedProjectOpenedByItsPageIsCopiedInAndAHeldProjectIsNotMemorized)
{
    ContractorPages pages;
    Show(-1);
    Pick(Form->cboOwner, QStringLiteral("C-7"));
    Pick(Form->cboItemBill, QStringLiteral("JASA"));
    ClerkKeyboard keys;
    keys.Then([this] { Form->edtProjectName->setFocus(); }).Text(QStringLiteral("Gudang")).Key(Qt::Key_Tab);
    keys.Then([this] { Cell(Form->dbgJob, 0, TfrmContractorProject::JcDescription); }).Key(Qt::Key_F2).Text(QStringLiteral("Umum")).Key(Qt::Key_Return);
    keys.Then([this] { Cell(Form->dbgJob, 1, TfrmContractorProject::JcDescription); }).Key(Qt::Key_F2).Text(QStringLiteral("Atap")).Key(Qt::Key_Return);
    ASSERT_TRUE(keys.Type());
    ASSERT_TRUE(Form->Save()) << Dialogs.Messages().join(u'|').toStdString();
    const int id = Form->Module().CurrentKey();
    ASSERT_GT(id, 0);
    QStringList asked;
    Form->AskMemorize = [&asked](QString& number, QString& description) {
        number = asked.isEmpty() ? QStringLiteral("GUDANG") : QStringLiteral("GUDANG-2");
        description = QStringLiteral("Gudang standar");
        asked << number;
        return true;
    };
    const auto memorize = [this] {
        for (QAction* a : Form->popMemorize->actions())
            if (a->objectName() == QLatin1String("SaveMemorize1"))
                a->trigger();
    };
    memorize();
    EXPECT_EQ(asked, QStringList{QStringLiteral("GUDANG")});
    const int memorizedID = Scalar(QStringLiteral("select ID from MEMORIZEDETAIL where MEMORIZENO = 'GUDANG' and TRANSTYPE = 25")).toInt();
    ASSERT_GT(memorizedID, 0);
    {
        SecondUser other(Company.Path(), QStringLiteral("update PROJECT set LOCATION = 'Bogor' where PROJECTID = %1").arg(id));
        Dialogs.Answer(mrOk);
        memorize();
        EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("Tidak dapat diubah/dihapus, sedang diubah/dipakai oleh pengguna lain")});
        EXPECT_EQ(asked.size(), 1) << "nothing asked before the lock was found";
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from MEMORIZEDETAIL where TRANSTYPE = 25")), QStringLiteral("1"));
    }
    const qsizetype messages = Dialogs.Messages().size();
    // the page opens a new window for the memorized project
    Form.reset();
    Show(-1);
    ASSERT_TRUE(Form->Module().Rab().Lines().empty());
    Form->setProperty("MemorizedID", memorizedID);
    ASSERT_TRUE(PostMessage(Form->Handle(), 2248, 0, 0));
    ASSERT_TRUE(WaitFor([this] { return Form->Module().Rab().Lines().size() == 2u; }, 3000)) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_TRUE(Form->Module().IsNew());
    EXPECT_EQ(Form->dbgJob->item(1, TfrmContractorProject::JcDescription)->text().trimmed(), QStringLiteral("Atap"));
    EXPECT_EQ(Form->property("MemorizedID").toInt(), 0);
    // the message again copies nothing more; an id that names no memorized project nothing at all
    ASSERT_TRUE(PostMessage(Form->Handle(), 2248, 0, 0));
    Form->setProperty("MemorizedID", memorizedID + 100);
    ASSERT_TRUE(PostMessage(Form->Handle(), 2248, 0, 0));
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(Form->Module().Rab().Lines().size(), 2u);
    EXPECT_EQ(Dialogs.Messages().size(), messages) << Dialogs.Messages().join(u'|').toStdString();
}

// The memorized project opened through the real page (the memorized list's way): its RAB comes
// in once, however the page's parameters and message reach the window.
TEST_F(ContractorProjectWindowTest, AMemorizedProjectThroughItsPageComesInOnce)
{
    Show(-1);
    Pick(Form->cboOwner, QStringLiteral("C-7"));
    Pick(Form->cboItemBill, QStringLiteral("JASA"));
    ClerkKeyboard keys;
    keys.Then([this] { Form->edtProjectName->setFocus(); }).Text(QStringLiteral("Gudang")).Key(Qt::Key_Tab);
    keys.Then([this] { Cell(Form->dbgJob, 0, TfrmContractorProject::JcDescription); }).Key(Qt::Key_F2).Text(QStringLiteral("Umum")).Key(Qt::Key_Return);
    keys.Then([this] { Cell(Form->dbgJob, 1, TfrmContractorProject::JcDescription); }).Key(Qt::Key_F2).Text(QStringLiteral("Atap")).Key(Qt::Key_Return);
    ASSERT_TRUE(keys.Type());
    ASSERT_TRUE(Form->Save()) << Dialogs.Messages().join(u'|').toStdString();
    Form->AskMemorize = [](QString& number, QString& description) {
        number = QStringLiteral("GUDANG");
        description = QStringLiteral("Gudang standar");
        return true;
    };
    for (QAction* a : Form->popMemorize->actions())
        if (a->objectName() == QLatin1String("SaveMemorize1"))
            a->trigger();
    const int memorizedID = Scalar(QStringLiteral("select ID from MEMORIZEDETAIL where MEMORIZENO = 'GUDANG' and TRANSTYPE = 25")).toInt();
    ASSERT_GT(memorizedID, 0);
    Form.reset();
    AddUser(1, QStringLiteral("PROYEK"), 2);
    ExecCommit(QStringLiteral("update USERS set PROJC = 1 where USERID = 1"));
    RegisterShowPageForms(CreateRegisterShowPage());
    RegisterLabourCostForms();
    struct Pages {
        ~Pages() { FreeRegisterShowPage(); }
    } pages;
    testsupport::SignInUser(1);
    struct SignedIn {
        ~SignedIn() { FreeUserPrivilage(); }
    } signedIn;
    const QStringList errors;
    QPointer<TfrmContractorProject> shown = testsupport::OpenPageWindow<TfrmContractorProject>(
        "TShowPage_ContractorProject", "frmContractorProject", -1, errors, [&](TParamData& p) { p.Int1 = memorizedID; });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(WaitFor([&] { return shown->Module().Rab().Lines().size() >= 2u; }, 3000));
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown->Module().Rab().Lines().size(), 2u) << "the memorized RAB copied in once";
    EXPECT_TRUE(shown->Module().IsNew());
    delete shown.data();
}

// "Project Ending" on a project that has its ending already stops with the refusal as the
// program words it, before its window opens; without an ending the window opens on the project.
TEST_F(ContractorProjectWindowTest, ProjectEndingOnAnEndedProjectIsRefusedBeforeItsWindowOpens)
{
    // the texts as the program words them in English
    Indonesian.reset();
    ContractorPages pages;
    AskedPages::Opened.clear();
    GetRegisterShowPage()->RegisterClasses({ShowPageClass<AskedPage<EndingPage>>()});
    Show(-1);
    Pick(Form->cboOwner, QStringLiteral("C-7"));
    Pick(Form->cboItemBill, QStringLiteral("JASA"));
    Form->edtProjectName->setText(QStringLiteral("Jembatan"));
    ASSERT_TRUE(Form->Save()) << Dialogs.Messages().join(u'|').toStdString();
    const int id = Form->Module().CurrentKey();
    ASSERT_GT(id, 0);
    ExecCommit(QStringLiteral("insert into PROJECTENDING (ID, ENDINGDATE, PROJECTID) values (1, '2026-06-30', %1)").arg(id));
    Dialogs.Answer(mrOk);
    Form->popControl->actions().at(5)->trigger();
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("Project Ending already exist")});
    EXPECT_TRUE(AskedPages::Opened.isEmpty());
    EXPECT_EQ(Form->ControlButton->text(), Form->popControl->actions().at(5)->text()) << "the entry is the button's now";
    ExecCommit(QStringLiteral("delete from PROJECTENDING where ID = 1"));
    QTest::mouseClick(Form->ControlButton, Qt::LeftButton);
    ASSERT_EQ(AskedPages::Opened, QStringList{QLatin1String(EndingPage)});
    EXPECT_EQ(AskedPages::Params[QLatin1String(EndingPage)].Int1, id);
    EXPECT_EQ(Dialogs.Messages().size(), 1);
}

// The empty entry of each dropped-down list opens the card of a new record with the window as the
// one to answer; what the card saved is taken by the field that asked. "New Item" (Ctrl+E) in the
// job's materials puts the item the card saved on a new material line. An owner's card needs
// the right to make customers; a card closed without saving changes nothing.
TEST_F(ContractorProjectWindowTest, TheListsAndTheMaterialsMakeANewRecordInItsCardAndTakeIt)
{
    struct Asked {
        QString Page, IDText;
        TParamData Params;
    };
    std::vector<Asked> asked;
    Show(-1);
    Form->OpenPage = [&asked](const QString& page, const QString& idText, const TParamData& params) { asked.push_back({page, idText, params}); };
    const auto pickNew = [](QComboBox* box) {
        box->setFocus();
        QString shown;
        EXPECT_TRUE(ClerkKeyboard()
                        .Then([box] { box->showPopup(); })
                        .Then([box, &shown] { shown = box->itemText(0); })
                        .Key(Qt::Key_Home)
                        .Key(Qt::Key_Return)
                        .Type(5000));
        QTest::qWait(20);
        return shown;
    };
    const auto answer = [&asked](const QString& reply, int id) {
        const TParamData& p = asked.back().Params;
        if (p.ResultBuffer)
            *static_cast<QString*>(p.ResultBuffer) = reply;
        ASSERT_TRUE(PostMessage(p.CallerHandle, unsigned(p.CallerMessage), 0, id));
        QTest::qWait(50);
        QCoreApplication::processEvents();
    };
    const auto field = [this](const char* column) { return Form->Module().DataSet()->FieldByName(QLatin1String(column))->AsString().trimmed(); };

    // the owner: refused without the right to make customers, then made
    Dialogs.Answer(mrOk);
    EXPECT_EQ(pickNew(Form->cboOwner), QStringLiteral("<Pelanggan Baru> "));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Dialogs.Messages().size(), 1u);
    ExecCommit(QStringLiteral("update USERS set CUSTOMERC = 1 where USERID = 41"));
    GetUserPrivilage()->Reload();
    pickNew(Form->cboOwner);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].Page, QStringLiteral("TShowPage_Customer"));
    EXPECT_EQ(asked[0].Params.CallerMessage, 1045);
    EXPECT_EQ(asked[0].Params.CallerHandle, Form->Handle());
    answer(QString(), -1);
    EXPECT_EQ(field("LINKEDCUSTOMER"), QString());
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (8, 'C-8', 'CV Baru', 0, 1, 0)"));
    answer(QString(), 8);
    EXPECT_EQ(field("LINKEDCUSTOMER"), QStringLiteral("8"));
    EXPECT_EQ(Form->cboOwner->currentData().toInt(), 8);

    // the items and the accounts, each as its card makes it
    struct Case {
        QComboBox* Box;
        const char* Shown;
        const char* Page;
        int Message;
        int Int1;
        const char* Insert;
        const char* Made;
        const char* Column;
    };
    const Case cases[] = {
        {Form->cboItemBill, "<Barang Baru>", "TShowPage_Item", 1046, 0,
         "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('JASA2', 'Jasa Sipil', 1, 'LS', 0)", "JASA2", "ITEMNO"},
        {Form->cboItemVendor, "<Barang Baru>", "TShowPage_Item", 1046, 0,
         "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('SUBKON', 'Subkontrak', 1, 'LS', 0)", "SUBKON", "ITEMVENDOR"},
        {Form->cboAccount[0], "<Akun Baru>", "TShowPage_ChartOfAccount", 1044, 10,
         "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1301', 'Proyek Dalam Proses', 10, 1)", "1301", "PDPACCOUNT"},
        {Form->cboAccount[1], "<Akun Baru>", "TShowPage_ChartOfAccount", 1044, 14,
         "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2301', 'Uang Muka Proyek', 14, 1)", "2301", "PDDACCOUNT"},
        {Form->cboAccount[2], "<Akun Baru>", "TShowPage_ChartOfAccount", 1044, 17,
         "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('4301', 'Pendapatan Proyek', 17)", "4301", "SALESACCOUNT"},
        {Form->cboAccount[3], "<Akun Baru>", "TShowPage_ChartOfAccount", 1044, 18,
         "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('5301', 'Beban Pokok Proyek', 18)", "5301", "COGSACCOUNT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Column);
        const size_t before = asked.size();
        EXPECT_EQ(pickNew(c.Box), QLatin1String(c.Shown));
        ASSERT_EQ(asked.size(), before + 1);
        EXPECT_EQ(asked.back().Page, QLatin1String(c.Page));
        EXPECT_EQ(asked.back().Params.CallerMessage, c.Message);
        EXPECT_EQ(asked.back().Params.Int1, c.Int1);
        ExecCommit(QLatin1String(c.Insert));
        answer(QLatin1String(c.Made), 0);
        EXPECT_EQ(field(c.Column), QLatin1String(c.Made));
        EXPECT_EQ(c.Box->currentData().toString(), QLatin1String(c.Made));
    }

    // a job's materials: "New Item" puts the saved item on the job
    ClerkKeyboard keys;
    keys.Then([this] {
        Form->PageControl1->setCurrentIndex(1);
        Form->btnNewJob->click();
    });
    keys.Then([this] { Cell(Form->dbgItem, 0, TfrmContractorProject::DcNumber); }).Key(Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(keys.Type());
    ASSERT_EQ(Form->Module().Rab().Lines().size(), 1u);
    EXPECT_FALSE(Form->Module().Rab().Line(0).IsHeader());
    EXPECT_EQ(Form->CurrentLine(), 0);
    EXPECT_EQ(QApplication::focusWidget(), Form->dbgItem);
    ASSERT_EQ(asked.back().Page, QStringLiteral("TShowPage_Item"));
    EXPECT_EQ(asked.back().Params.CallerMessage, 1030);
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('BATA', 'Bata Merah', 0, 'BH', 0)"));
    answer(QStringLiteral("BATA"), 0);
    ASSERT_EQ(Form->Module().Rab().Line(0).Materials.size(), 1u);
    EXPECT_EQ(Form->Module().Rab().Line(0).Materials[0].ItemNo, QStringLiteral("BATA"));
    EXPECT_EQ(Form->dbgItem->item(0, TfrmContractorProject::DcNumber)->text(), QStringLiteral("BATA"));
    EXPECT_EQ(QApplication::focusWidget(), Form->dbgItem);
}

// The budget page takes lines typed in beside the ones generated from the RAB: an item or a
// labour cost typed on the last row, its quantity and cost typed after it; a generated line keeps
// its quantity; the saved budget and its amount are the lines' own.
TEST_F(ContractorProjectWindowTest, BudgetLinesTypedIntoTheBudgetGridAreKeptBesideTheGeneratedOnes)
{
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('BATA', 'Bata Merah', 0, 'BH', 0)"));
    Show(-1);
    Pick(Form->cboOwner, QStringLiteral("C-7"));
    Pick(Form->cboItemBill, QStringLiteral("JASA"));
    const auto budgetCell = [this](QTableWidget* grid, int row, int column) {
        Form->PageControl1->setCurrentIndex(2);
        Form->pgBudget->setCurrentWidget(grid);
        grid->setFocus();
        grid->setCurrentCell(row, column);
    };
    using F = TfrmContractorProject;
    ClerkKeyboard keys;
    keys.Then([this] { Form->edtProjectName->setFocus(); }).Text(QStringLiteral("Gedung")).Key(Qt::Key_Tab);
    keys.Then([this] {
        Form->PageControl1->setCurrentIndex(1);
        Form->btnNewJob->click();
    });
    // a line is saved only with its description
    keys.Then([this] { Cell(Form->dbgJob, 0, F::JcDescription); }).Key(Qt::Key_F2).Text(QStringLiteral("Dinding")).Key(Qt::Key_Return);
    keys.Then([this] { Cell(Form->dbgItem, 0, F::DcNumber); }).Key(Qt::Key_F2).Text(QStringLiteral("SEMEN")).Key(Qt::Key_Return);
    keys.Then([&] { budgetCell(Form->dbgBudgetItem, 1, F::DcNumber); }).Key(Qt::Key_F2).Text(QStringLiteral("BATA")).Key(Qt::Key_Return);
    keys.Then([&] { budgetCell(Form->dbgBudgetItem, 1, F::DcQuantity); }).Key(Qt::Key_F2).Text(QStringLiteral("12")).Key(Qt::Key_Return);
    keys.Then([&] { budgetCell(Form->dbgBudgetItem, 1, F::DcPrice); }).Key(Qt::Key_F2).Text(QStringLiteral("2500")).Key(Qt::Key_Return);
    keys.Then([&] { budgetCell(Form->dbgBudgetCost, 0, F::DcNumber); }).Key(Qt::Key_F2).Text(QStringLiteral("TUKANG")).Key(Qt::Key_Return);
    keys.Then([&] { budgetCell(Form->dbgBudgetCost, 0, F::DcQuantity); }).Key(Qt::Key_F2).Text(QStringLiteral("3")).Key(Qt::Key_Return);
    // the generated line's quantity follows the RAB: the cell does not open
    keys.Then([&] { budgetCell(Form->dbgBudgetItem, 0, F::DcQuantity); }).Key(Qt::Key_F2).Text(QStringLiteral("7")).Key(Qt::Key_Return);
    ASSERT_TRUE(keys.Type());
    const TProjectRab& rab = Form->Module().Rab();
    ASSERT_EQ(rab.BudgetMaterials().size(), 2u);
    EXPECT_EQ(rab.BudgetMaterials()[0].ItemNo, QStringLiteral("SEMEN"));
    EXPECT_EQ(rab.BudgetMaterials()[0].BudgetType, 0);
    EXPECT_EQ(rab.BudgetMaterials()[0].Quantity, Currency(1));
    EXPECT_EQ(Form->dbgBudgetItem->item(1, F::DcNumber)->text(), QStringLiteral("BATA"));
    EXPECT_EQ(Form->dbgBudgetCost->item(0, F::DcNumber)->text(), QStringLiteral("TUKANG"));
    EXPECT_EQ(Form->dbgBudgetItem->rowCount(), 3) << "a new line may follow";
    ClerkKeyboard save;
    save.Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(save.Type());
    QTest::qWait(50);
    EXPECT_EQ(Scalar(QStringLiteral("select list(ITEMNO || '/' || QUANTITY || '/' || UNITCOST || '/' || BUDGETTYPE, ' ') from "
                                    "(select ITEMNO, QUANTITY, UNITCOST, BUDGETTYPE from PROJECTBUDGETITEM order by BUDGETTYPE, SEQ)")),
              QStringLiteral("SEMEN/1.0000/1200.0000/0 BATA/12.0000/2500.0000/1"));
    EXPECT_EQ(Scalar(QStringLiteral("select list(c.PROJECTCOSTNO || '/' || b.QUANTITY || '/' || b.STANDARDCOST || '/' || b.BUDGETTYPE, ' ') "
                                    "from PROJECTBUDGETCOST b join PROJECTCOST c on c.ID = b.COSTID")),
              QStringLiteral("TUKANG/3.0000/100000.0000/1"));
    // the budget amount is the plain sum of the stored lines: 1 x 1200 + 12 x 2500 + 3 x 100000
    EXPECT_EQ(Scalar(QStringLiteral("select p.BUDGETAMOUNT || '/' || cast((select sum(QUANTITY * UNITCOST) from PROJECTBUDGETITEM) + "
                                    "(select sum(QUANTITY * STANDARDCOST) from PROJECTBUDGETCOST) as numeric(18, 4)) from PROJECT p")),
              QStringLiteral("331200.0000/331200.0000"));
    // "New Item" in the material budget: the item the card saved becomes a budget line
    TParamData asked;
    Form->OpenPage = [&asked](const QString&, const QString&, const TParamData& params) { asked = params; };
    ClerkKeyboard newItem;
    newItem.Then([&] { budgetCell(Form->dbgBudgetItem, 2, F::DcNumber); }).Key(Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(newItem.Type());
    ASSERT_TRUE(asked.ResultBuffer);
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('PASIR', 'Pasir', 0, 'M3', 0)"));
    *static_cast<QString*>(asked.ResultBuffer) = QStringLiteral("PASIR");
    ASSERT_TRUE(PostMessage(asked.CallerHandle, unsigned(asked.CallerMessage), 0, 0));
    QTest::qWait(50);
    ASSERT_EQ(rab.BudgetMaterials().size(), 3u);
    EXPECT_EQ(rab.BudgetMaterials()[2].ItemNo, QStringLiteral("PASIR"));
    EXPECT_EQ(rab.BudgetMaterials()[2].BudgetType, 1);
    EXPECT_EQ(Form->dbgBudgetItem->item(2, F::DcNumber)->text(), QStringLiteral("PASIR"));
    // a number typed over an entered line replaces its item and keeps its quantity; the generated
    // line's number does not open
    ClerkKeyboard over;
    over.Then([&] { budgetCell(Form->dbgBudgetItem, 1, F::DcNumber); }).Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("SEMEN")).Key(Qt::Key_Return);
    over.Then([&] { budgetCell(Form->dbgBudgetItem, 0, F::DcNumber); }).Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("BATA")).Key(Qt::Key_Return);
    ASSERT_TRUE(over.Type());
    const TBudgetMaterial& b = rab.BudgetMaterials()[1];
    EXPECT_EQ(QStringLiteral("%1 %2 %3 %4").arg(b.ItemNo, b.Unit, b.Quantity.ToString(), b.UnitCost.ToString()), QStringLiteral("SEMEN KG 12 1200"));
    EXPECT_EQ(rab.BudgetMaterials()[0].ItemNo, QStringLiteral("SEMEN"));
    EXPECT_EQ(Form->dbgBudgetItem->item(1, F::DcDescription)->text(), QStringLiteral("Semen"));
}

// The RAB's prices are kept in the project's currency: a new owner in another currency, or a
// rate the clerk types, converts every material and cost price from the rate before, exactly and
// rounded once (half to even: 0.1000 x 15000 / 16000 = 0.09375 gives 0.0938); the lines of a
// fixed RAB keep their prices when the rate changes after.
TEST_F(ContractorProjectWindowTest, ANewRateConvertsTheRabPricesFromTheRateBefore)
{
    ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)"));
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED, PRICELEVEL) values "
                              "(9, 'C-9', 'Global Ltd', 0, 2, 0, 1)"));
    Show(-1);
    Pick(Form->cboOwner, QStringLiteral("C-7"));
    Pick(Form->cboItemBill, QStringLiteral("JASA"));
    using F = TfrmContractorProject;
    ClerkKeyboard keys;
    keys.Then([this] { Form->edtProjectName->setFocus(); }).Text(QStringLiteral("Pelabuhan")).Key(Qt::Key_Tab);
    keys.Then([this] {
        Form->PageControl1->setCurrentIndex(1);
        Form->btnNewJob->click();
    });
    // a line is saved only with its description
    keys.Then([this] { Cell(Form->dbgJob, 0, F::JcDescription); }).Key(Qt::Key_F2).Text(QStringLiteral("Dinding")).Key(Qt::Key_Return);
    keys.Then([this] { Cell(Form->dbgItem, 0, F::DcNumber); }).Key(Qt::Key_F2).Text(QStringLiteral("SEMEN")).Key(Qt::Key_Return);
    keys.Then([this] { Cell(Form->dbgCost, 0, F::DcNumber); }).Key(Qt::Key_F2).Text(QStringLiteral("TUKANG")).Key(Qt::Key_Return);
    ASSERT_TRUE(keys.Type());
    const TProjectRab& rab = Form->Module().Rab();
    const auto prices = [&rab] {
        const TRabLine& l = rab.Line(0);
        EXPECT_EQ(l.Materials.size(), 1u);
        EXPECT_EQ(l.Costs.size(), 1u);
        return std::pair{l.Materials.empty() ? 0 : l.Materials[0].StandardPrice.Raw(), l.Costs.empty() ? 0 : l.Costs[0].StandardPrice.Raw()};
    };
    EXPECT_EQ(prices(), (std::pair<int64_t, int64_t>{15005000, 1200000000}));
    // the owner in dollars: the clerk is asked for the rate, starting from the currency's; the
    // prices follow from rate 1
    QStringList asked;
    Form->AskRate = [&asked](const QString& currency, Currency& rate) {
        asked << currency + QLatin1Char(':') + rate.ToString();
        return true;
    };
    Form->PageControl1->setCurrentIndex(0);
    Pick(Form->cboOwner, QStringLiteral("C-9"));
    EXPECT_EQ(asked, QStringList{QStringLiteral("USD:") + Currency(15000).ToString()});
    EXPECT_EQ(Form->Module().DataSet()->FieldByName(QStringLiteral("RATE"))->AsCurrency(), Currency(15000));
    EXPECT_EQ(prices(), (std::pair<int64_t, int64_t>{1000, 80000})) << "1500.5 / 15000 = 0.10003.. and 120000 / 15000";
    // a rate typed in
    ClerkKeyboard rate;
    rate.Then([this] {
            Form->edtRate->setFocus();
            Form->edtRate->selectAll();
        })
        .Text(QStringLiteral("16000"))
        .Key(Qt::Key_Tab);
    ASSERT_TRUE(rate.Type());
    EXPECT_EQ(Form->Module().DataSet()->FieldByName(QStringLiteral("RATE"))->AsCurrency(), Currency(16000));
    EXPECT_EQ(prices(), (std::pair<int64_t, int64_t>{938, 75000}));
    Dialogs.Answer(mrNo);
    ASSERT_TRUE(Form->Save());
    EXPECT_EQ(Scalar(QStringLiteral("select (select STANDARDPRICE from PROJECTJOBITEM) || '/' || (select STANDARDPRICE from PROJECTJOBCOST) || '/' || "
                                    "RATE || '/' || RABAMOUNT from PROJECT")),
              QStringLiteral("0.0938/7.5000/16000.0000/7.5938"));
    // fixed, the RAB keeps its prices when the rate changes
    Form->PageControl1->setCurrentIndex(1);
    Form->chkFixedRAB->click();
    ASSERT_TRUE(Form->Save());
    ClerkKeyboard again;
    again.Then([this] {
            Form->PageControl1->setCurrentIndex(0);
            Form->edtRate->setFocus();
            Form->edtRate->selectAll();
        })
        .Text(QStringLiteral("17000"))
        .Key(Qt::Key_Tab);
    ASSERT_TRUE(again.Type());
    ASSERT_TRUE(Form->Save());
    EXPECT_EQ(Scalar(QStringLiteral("select (select STANDARDPRICE from PROJECTJOBITEM) || '/' || RATE || '/' || FIXEDRAB from PROJECT")),
              QStringLiteral("0.0938/17000.0000/1"));
}

namespace {
// The column of a grid under its (Indonesian) title.
int Titled(QTableWidget* grid, const QString& title)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->horizontalHeaderItem(c) && grid->horizontalHeaderItem(c)->text() == title)
            return c;
    ADD_FAILURE() << "no column " << title.toStdString();
    return 0;
}
} // namespace

// The RAB grid's factor, date, grouping and type columns as a clerk types into them: a factor
// reprices the job, a date that is none is refused with the cursor kept, "Total in Line" takes a
// header by its description and Delete takes the line out of it, the first letter of "Judul"
// turns a job without details into a header, and a job with details refuses it; Enter in the
// type column changes nothing. The saved lines hold what was typed.
TEST_F(ContractorProjectWindowTest, TheRabGridTakesFactorsDatesGroupingAndTypeAsTyped)
{
    ContractorPages pages;
    Show(-1);
    QTableWidget* grid = Form->dbgJob;
    const int description = Titled(grid, QStringLiteral("Keterangan")), itemFactor = Titled(grid, QStringLiteral("Faktor Barang")),
              start = Titled(grid, QStringLiteral("Tgl Mulai")), total = Titled(grid, QStringLiteral("Total di Baris")),
              type = Titled(grid, QStringLiteral("Tipe"));
    Titled(grid, QStringLiteral("Volume"));
    Titled(grid, QStringLiteral("Faktor Vol"));
    Titled(grid, QStringLiteral("Faktor Upah"));
    Titled(grid, QStringLiteral("Tgl Selesai"));
    ClerkKeyboard typing;
    typing.Text(QStringLiteral("Gedung")).Key(Qt::Key_Tab).Then([this] {
        Pick(Form->cboOwner, QStringLiteral("C-7"));
        Pick(Form->cboItemBill, QStringLiteral("JASA"));
    });
    const auto cell = [&](int row, int column) { return [this, grid, row, column] { Cell(grid, row, column); }; };
    typing.Then(cell(0, description)).Key(Qt::Key_F2).Text(QStringLiteral("Persiapan")).Key(Qt::Key_Return);
    typing.Then(cell(1, description)).Key(Qt::Key_F2).Text(QStringLiteral("Galian")).Key(Qt::Key_Return);
    typing.Then([this] { Cell(Form->dbgItem, 0, TfrmContractorProject::DcNumber); }).Key(Qt::Key_F2).Text(QStringLiteral("SEMEN")).Key(Qt::Key_Return);
    typing.Then([this] { Cell(Form->dbgItem, 0, TfrmContractorProject::DcQuantity); }).Key(Qt::Key_F2).Text(QStringLiteral("4")).Key(Qt::Key_Return);
    typing.Then(cell(1, itemFactor)).Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("1.5")).Key(Qt::Key_Return);
    typing.Then(cell(1, start)).Key(Qt::Key_F2).Text(DateToStr(TDateTime::FromQDate(QDate(2026, 6, 2)), FormatSettings())).Key(Qt::Key_Return);
    typing.Then(cell(2, description)).Key(Qt::Key_F2).Text(QStringLiteral("Struktur")).Key(Qt::Key_Return);
    // "J" (Judul) turns the new job without details into a header
    typing.Then(cell(2, type)).Text(QStringLiteral("j"));
    typing.Then(cell(1, total)).Key(Qt::Key_F2).Text(QStringLiteral("struktur")).Key(Qt::Key_Return);
    ASSERT_TRUE(typing.Type());
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    TProjectRab& rab = Form->Module().Rab();
    ASSERT_EQ(rab.Lines().size(), 3u);
    EXPECT_TRUE(rab.Line(2).IsHeader());
    EXPECT_EQ(grid->item(2, type)->text(), QStringLiteral("Judul"));
    EXPECT_EQ(rab.Line(1).FactorItem, Currency::FromString(QStringLiteral("1.5")));
    // 4 x 1,500.5 x 1.5
    EXPECT_EQ(rab.Line(1).UnitPrice, Currency::FromString(QStringLiteral("9003")));
    EXPECT_EQ(rab.Line(1).StartDate, QDate(2026, 6, 2));
    EXPECT_EQ(rab.Line(1).TotalID, rab.Line(2).ID);
    EXPECT_EQ(rab.Line(2).UnitPrice, rab.Line(1).UnitPrice) << "the header sums its group";

    // refusals keep the line and the cursor: a date that is none, a job with details to a header
    const QStringList before = [&] {
        QStringList rows;
        for (int c = 0; c < grid->columnCount(); ++c)
            rows << grid->item(1, c)->text();
        return rows;
    }();
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    ClerkKeyboard refused;
    refused.Then(cell(1, start)).Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("45/13/2026")).Key(Qt::Key_Return);
    refused.Then(cell(1, type)).Text(QStringLiteral("J")).Key(Qt::Key_Return).Key(Qt::Key_Escape);
    ASSERT_TRUE(refused.Type());
    ASSERT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Tanggal tidak sah"));
    EXPECT_EQ(Dialogs.Messages()[1], RabText::DELETE_DETAIL_FIRST.Text());
    EXPECT_EQ(grid->currentColumn(), type);
    QStringList after;
    for (int c = 0; c < grid->columnCount(); ++c)
        after << grid->item(1, c)->text();
    EXPECT_EQ(after, before);
    EXPECT_FALSE(rab.Line(1).IsHeader());

    // Delete in "Total in Line" takes the job out of its header; Ctrl+S saves what was typed
    Dialogs.Restart();
    Dialogs.Answer(mrNo);
    ClerkKeyboard save;
    save.Then(cell(1, total)).Key(Qt::Key_Delete);
    save.Then(cell(1, itemFactor)).Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("2")).Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(save.Type());
    QTest::qWait(100);
    EXPECT_EQ(rab.Line(1).TotalID, 0);
    const int id = Form->Module().CurrentKey();
    ASSERT_GT(id, 0) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PROJECTJOB where PROJECTID = %1").arg(id)), QStringLiteral("3"));
    EXPECT_EQ(Scalar(QStringLiteral("select list(DESCRIPTION || ':' || LINETYPE || ':' || FACTORITEM || ':' || UNITPRICE || ':' || coalesce(TOTALID, 0) "
                                    "|| ':' || coalesce(cast(STARTDATE as varchar(10)), '-'), '|') from (select * from PROJECTJOB where PROJECTID = %1 order by LINENO)")
                         .arg(id)),
              QStringLiteral("Persiapan:0:1.0000:0.0000:0:-|Galian:1:2.0000:12004.0000:0:2026-06-02|Struktur:0:1.0000:0.0000:0:-"));
}

namespace {
// The pop-up menu shown now, with the entries it shows (hidden entries and separators left out).
QStringList ShownEntries()
{
    QStringList shown;
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        for (QAction* a : menu->actions())
            if (a->isVisible() && !a->isSeparator())
                shown << a->text();
    return shown;
}
void CloseMenu()
{
    if (QWidget* menu = QApplication::activePopupWidget())
        QTest::keyClick(menu, Qt::Key_Escape);
}
} // namespace

// The RAB grid's pop-up menu as a clerk works it, by the menu key and by its shortcuts: "Set
// Header" only on a header, "Job Exchange" only on a job of a fixed RAB that is no addendum;
// Ctrl+N makes a line of the current line's kind above it, Ctrl+U and Ctrl+D move the line,
// Ctrl+Del asks first (Cancel keeps the line), "Get Last Price - RAB" prices every material
// again as in force at the project's start. The saved lines are what the clerk made.
TEST_F(ContractorProjectWindowTest, TheRabMenuByTheMenuKeyAndItsShortcuts)
{
    ContractorPages pages;
    Show(-1);
    ClerkKeyboard header;
    header.Text(QStringLiteral("Gudang")).Key(Qt::Key_Tab).Then([this] {
        Pick(Form->cboOwner, QStringLiteral("C-7"));
        Pick(Form->cboItemBill, QStringLiteral("JASA"));
    });
    ASSERT_TRUE(header.Type());
    TProjectRab& rab = Form->Module().Rab();
    rab.SetDescription(rab.AppendLine(), QStringLiteral("Persiapan"));
    const int galian = rab.AppendLine();
    rab.SetDescription(galian, QStringLiteral("Galian"));
    rab.SetMaterialQuantity(galian, rab.AddMaterial(galian, QStringLiteral("SEMEN")), Currency(4));
    rab.SetDescription(rab.AppendLine(), QStringLiteral("Urug"));
    Form->ShowCopied();
    const int description = Titled(Form->dbgJob, QStringLiteral("Keterangan"));
    const auto on = [this, description](int row) { return [this, row, description] { Cell(Form->dbgJob, row, description); }; };
    const auto lines = [&rab] {
        QStringList l;
        for (const TRabLine& x : rab.Lines())
            l << QStringLiteral("%1:%2:%3").arg(x.Description).arg(x.LineType).arg(x.TotalID == 0 ? QString() : rab.Line(rab.RowOfID(x.TotalID)).Description);
        return l;
    };

    QStringList onJob, onHeader;
    ClerkKeyboard menus;
    menus.Then(on(1)).Then(PressMenuKey).Then([&] {
        onJob = ShownEntries();
        CloseMenu();
    });
    menus.Then(on(0)).Then(PressMenuKey).Then([&] {
        onHeader = ShownEntries();
        CloseMenu();
    });
    ASSERT_TRUE(menus.Type());
    EXPECT_EQ(onJob, (QStringList{"Baru", "Baru di Atas", "Hapus", "Naik", "Turun", "Ambil Harga Terakhir - RAB"}));
    EXPECT_EQ(onHeader, (QStringList{"Baru", "Baru di Atas", "Hapus", "Naik", "Turun", "Tetapkan Judul", "Ambil Harga Terakhir - RAB"}));
    // the right button on a line opens the same menu
    QStringList byMouse;
    ASSERT_TRUE(ClerkKeyboard()
                    .Then(on(0))
                    .Then([&] {
                        const QPoint at = Form->dbgJob->visualItemRect(Form->dbgJob->item(0, description)).center();
                        QContextMenuEvent click(QContextMenuEvent::Mouse, at, Form->dbgJob->viewport()->mapToGlobal(at));
                        QApplication::sendEvent(Form->dbgJob->viewport(), &click);
                    })
                    .Then([&] {
                        byMouse = ShownEntries();
                        CloseMenu();
                    })
                    .Type());
    EXPECT_EQ(byMouse, onHeader);

    // Ctrl+N above a job makes a job, above a header a header; Ctrl+D and Ctrl+U move "Galian"
    ClerkKeyboard keys;
    keys.Then(on(1)).Key(Qt::Key_N, Qt::ControlModifier);
    keys.Then(on(0)).Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(keys.Type());
    ASSERT_EQ(rab.Lines().size(), 5u);
    EXPECT_TRUE(rab.Line(0).IsHeader() && rab.Line(0).Description.isEmpty());
    EXPECT_FALSE(rab.Line(2).IsHeader());
    EXPECT_TRUE(rab.Line(2).Description.isEmpty());
    EXPECT_EQ(rab.Line(3).Description, QStringLiteral("Galian"));
    ClerkKeyboard moves;
    moves.Then(on(3)).Key(Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(moves.Type());
    EXPECT_EQ(rab.Line(4).Description, QStringLiteral("Galian"));
    EXPECT_EQ(Form->dbgJob->currentRow(), 4) << "the cursor follows the line";
    ClerkKeyboard back;
    back.Key(Qt::Key_U, Qt::ControlModifier);
    ASSERT_TRUE(back.Type());
    EXPECT_EQ(rab.Line(3).Description, QStringLiteral("Galian"));

    // Ctrl+Del asks; Cancel keeps the empty job, OK deletes it; "Set Header" groups the jobs under "Persiapan"
    Dialogs.Answer(mrCancel);
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    ClerkKeyboard deletes;
    deletes.Then(on(2)).Key(Qt::Key_Delete, Qt::ControlModifier).Then(on(2)).Key(Qt::Key_Delete, Qt::ControlModifier);
    deletes.Then(on(0)).Key(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_TRUE(deletes.Type());
    ASSERT_EQ(Dialogs.Messages().size(), 3) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Apakah Anda ingin menghapus  ?")) << Dialogs.Messages()[0].toStdString();
    ASSERT_EQ(rab.Lines().size(), 3u) << lines().join(u'|').toStdString();
    QStringList offered;
    ASSERT_TRUE(ClerkKeyboard().Then(on(0)).Then(PressMenuKey).Then([&] { offered = ChoosePopupEntry(5); }).Type());
    EXPECT_EQ(offered.value(7), QStringLiteral("Tetapkan Judul"));
    EXPECT_EQ(lines(), (QStringList{"Persiapan:0:", "Galian:1:Persiapan", "Urug:1:Persiapan"}));

    // a price in force before the project's start, and one entered later but in force after it
    ExecCommit(QStringLiteral("insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (2, 'M-2', '2021-01-01', '2021-01-01')"));
    ExecCommit(QStringLiteral("insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1) values (2, 'SEMEN', 1300, 1600)"));
    ExecCommit(QStringLiteral("insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (3, 'M-3', '2099-01-01', '2099-01-01')"));
    ExecCommit(QStringLiteral("insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1) values (3, 'SEMEN', 1400, 1700)"));
    ASSERT_TRUE(ClerkKeyboard().Then(on(1)).Then(PressMenuKey).Then([&] { offered = ChoosePopupEntry(5); }).Type());
    EXPECT_EQ(rab.Line(1).Materials.at(0).StandardPrice, Currency(1600));
    EXPECT_EQ(rab.Line(1).UnitPrice, Currency(6400));

    // saved and fixed, "Job Exchange" shows on a job and makes its exchange line under "Addendum"
    ASSERT_TRUE(ClerkKeyboard().Then(on(1)).Key(Qt::Key_S, Qt::ControlModifier).Type());
    QTest::qWait(50);
    const int id = Form->Module().CurrentKey();
    ASSERT_GT(id, 0) << Dialogs.Messages().join(u'|').toStdString();
    QTest::mouseClick(Form->chkFixedRAB, Qt::LeftButton, {}, QPoint(4, Form->chkFixedRAB->height() / 2));
    ASSERT_EQ(Form->Module().DataSet()->FieldByName(QStringLiteral("FIXEDRAB"))->AsInteger(), 1);
    ASSERT_TRUE(ClerkKeyboard()
                    .Then(on(1))
                    .Then(PressMenuKey)
                    .Then([&] { offered = ChoosePopupEntry(5); })
                    .Then([&] { ASSERT_TRUE(WaitFor([&] { return rab.Lines().size() == 5u; })); })
                    .Key(Qt::Key_S, Qt::ControlModifier)
                    .Type());
    QTest::qWait(50);
    EXPECT_EQ(offered.value(9), QStringLiteral("Penukaran Pekerjaan"));
    EXPECT_EQ(Scalar(QStringLiteral("select list(DESCRIPTION || ':' || LINETYPE || ':' || ISADDENDUM || ':' || QUANTITY || ':' || UNITPRICE, '|') "
                                    "from (select * from PROJECTJOB where PROJECTID = %1 order by LINENO)")
                         .arg(id)),
              QStringLiteral("Persiapan:0:0:1.0000:6400.0000|Galian:1:0:1.0000:6400.0000|Urug:1:0:1.0000:0.0000|Adendum:0:1:1.0000:-6400.0000|"
                             "Galian (Penukaran):1:1:-1.0000:-6400.0000"));
    // on the fixed RAB "Get Last Price - RAB" prices the addendum again and keeps the fixed lines
    ExecCommit(QStringLiteral("insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (4, 'M-4', '2022-01-01', '2022-01-01')"));
    ExecCommit(QStringLiteral("insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1) values (4, 'SEMEN', 1350, 1650)"));
    Dialogs.Restart();
    ASSERT_TRUE(ClerkKeyboard().Then(on(1)).Then(PressMenuKey).Then([&] { offered = ChoosePopupEntry(6); }).Type());
    QTest::qWait(50);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(rab.Line(1).Materials.at(0).StandardPrice, Currency(1600));
    EXPECT_EQ(rab.Line(4).Materials.at(0).StandardPrice, Currency(1650));
    EXPECT_EQ(rab.Line(4).UnitPrice, Currency(-6600));
}

// The job's detail grids as a clerk works them: the factor columns shown from the menu under
// their titles, worked and not typed into; an item or labour cost number typed over a line
// replaces it with the new one's description, unit and price and keeps the quantity (a
// suspended item is refused, the line kept); a labour cost's and an analysis line's unit are
// kept as typed; "Get Last Price" takes the adjustment entered last; Ctrl+Ins opens the number
// of a new line, on a header it is refused; Ctrl+Del deletes without a question; "Get Last
// Budget" takes the latest standard cost. The saved details are what the grids show.
TEST_F(ContractorProjectWindowTest, TheDetailMenusFactorColumnsAndNumbersTypedOverALine)
{
    for (const char* sql : {"insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('PASIR', 'Pasir', 0, 'M3', 0)",
                            "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1) values (1, 'PASIR', 150000, 200000)",
                            "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, UNIT, SUSPENDED) values (2, 'MANDOR', 'Mandor', 0, 'OH', 0)",
                            "insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST, PRICE1) values (1, 2, 150000, 180000)",
                            "insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, DESCRIPTION) values (1, 'P-1', 'Plester')"})
        ExecCommit(QLatin1String(sql));
    ContractorPages pages;
    Show(-1);
    ClerkKeyboard header;
    header.Text(QStringLiteral("Gudang")).Key(Qt::Key_Tab).Then([this] {
        Pick(Form->cboOwner, QStringLiteral("C-7"));
        Pick(Form->cboItemBill, QStringLiteral("JASA"));
    });
    ASSERT_TRUE(header.Type());
    TProjectRab& rab = Form->Module().Rab();
    rab.SetDescription(rab.AppendLine(), QStringLiteral("Persiapan"));
    const int job = rab.AppendLine();
    rab.SetDescription(job, QStringLiteral("Galian"));
    rab.SetMaterialQuantity(job, rab.AddMaterial(job, QStringLiteral("SEMEN")), Currency(4));
    rab.SetCostQuantity(job, rab.AddCost(job, QStringLiteral("TUKANG")), Currency(3));
    rab.AddAnalysisLine(job, QStringLiteral("P-1"), Currency(2));
    rab.SetFactors(job, Currency(2), Currency::FromString(QStringLiteral("1.5")), Currency(1));
    Form->ShowCopied();
    using F = TfrmContractorProject;
    QTableWidget* items = Form->dbgItem;
    QTableWidget* costs = Form->dbgCost;
    const auto at = [this](QTableWidget* grid, int row, int column) {
        return [this, grid, row, column] {
            Cell(Form->dbgJob, 1, F::JcDescription);
            Cell(grid, row, column);
        };
    };

    // "Quantity Factor" shows the factored quantity under its title; keys there change nothing
    EXPECT_TRUE(items->isColumnHidden(F::DcQtyFactor));
    EXPECT_FALSE(costs->isColumnHidden(F::DcPriceFactor)) << "the labour cost's factored price is shown at first";
    ASSERT_TRUE(ClerkKeyboard().Then(at(items, 0, F::DcNumber)).Then(PressMenuKey).Then([] { ChoosePopupEntry(0); }).Type());
    QTest::qWait(50);
    ASSERT_FALSE(items->isColumnHidden(F::DcQtyFactor));
    const int qtyFactor = Titled(items, QStringLiteral("Faktor Kuantitas"));
    EXPECT_EQ(qtyFactor, int(F::DcQtyFactor));
    EXPECT_EQ(items->currentColumn(), qtyFactor);
    EXPECT_EQ(items->item(0, qtyFactor)->text(), QStringLiteral("8"));
    ShotOfWindow(Form.get(), "contractor-project-detail-factors");
    EXPECT_EQ(Form->dbgWPA->item(0, F::DcPrice)->flags() & Qt::ItemIsEditable, Qt::ItemFlags()) << "an analysis line's price is worked";
    ASSERT_TRUE(ClerkKeyboard().Then(at(items, 0, qtyFactor)).Key(Qt::Key_F2).Text(QStringLiteral("5")).Key(Qt::Key_Return).Key(Qt::Key_Escape).Type());
    EXPECT_EQ(rab.Line(job).Materials.at(0).Quantity, Currency(4));

    // numbers typed over the lines; a suspended item refused with the line kept
    Dialogs.Answer(mrOk);
    ClerkKeyboard typed;
    typed.Then(at(items, 0, F::DcNumber)).Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("PASIR")).Key(Qt::Key_Return);
    typed.Then(at(items, 0, F::DcNumber)).Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("LAMA")).Key(Qt::Key_Return);
    typed.Then(at(costs, 0, F::DcNumber)).Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("MANDOR")).Key(Qt::Key_Return);
    typed.Then(at(costs, 0, F::DcUnit)).Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("HR")).Key(Qt::Key_Tab);
    typed.Then(at(Form->dbgWPA, 0, F::DcUnit)).Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("M2")).Key(Qt::Key_Return);
    ASSERT_TRUE(typed.Type());
    ASSERT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("LAMA sudah dinonaktifkan")});
    const TRabMaterial& m = rab.Line(job).Materials.at(0);
    EXPECT_EQ(QStringLiteral("%1 %2 %3 %4 %5").arg(m.ItemNo, m.Description, m.Unit, m.Quantity.ToString(), m.StandardPrice.ToString()),
              QStringLiteral("PASIR Pasir M3 4 200000"));
    EXPECT_EQ(items->item(0, F::DcDescription)->text(), QStringLiteral("Pasir"));
    const TRabCost& c = rab.Line(job).Costs.at(0);
    EXPECT_EQ(QStringLiteral("%1 %2 %3 %4").arg(c.CostNo, c.Unit, c.Quantity.ToString(), c.StandardPrice.ToString()),
              QStringLiteral("MANDOR HR 3 180000"));

    // the adjustment entered last, though in force only after the start
    ExecCommit(QStringLiteral("insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (3, 'M-3', '2099-01-01', '2099-01-01')"));
    ExecCommit(QStringLiteral("insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1) values (3, 'PASIR', 160000, 210000)"));
    ExecCommit(QStringLiteral("insert into PROJECTSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (3, 'S-3', '2099-01-01', '2099-01-01')"));
    ExecCommit(QStringLiteral("insert into PROJECTSTANDARDCOSTDET (ID, COSTID, STANDARDCOST, PRICE1) values (3, 2, 160000, 190000)"));
    ClerkKeyboard last;
    last.Then(at(items, 0, F::DcNumber)).Then(PressMenuKey).Then([] { ChoosePopupEntry(4); });
    last.Then(at(costs, 0, F::DcNumber)).Then(PressMenuKey).Then([] { ChoosePopupEntry(4); });
    ASSERT_TRUE(last.Type());
    QTest::qWait(50);
    EXPECT_EQ(rab.Line(job).Materials.at(0).StandardPrice, Currency(210000));
    EXPECT_EQ(rab.Line(job).Costs.at(0).StandardPrice, Currency(190000));

    // Ctrl+Ins opens a new line's number; Ctrl+Del deletes the labour cost without a question
    Dialogs.Restart();
    ClerkKeyboard lines;
    lines.Then(at(items, 0, F::DcQuantity)).Key(Qt::Key_Insert, Qt::ControlModifier).Text(QStringLiteral("SEMEN")).Key(Qt::Key_Return);
    lines.Then(at(costs, 0, F::DcQuantity)).Key(Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_TRUE(lines.Type());
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    ASSERT_EQ(rab.Line(job).Materials.size(), 2u);
    EXPECT_EQ(rab.Line(job).Materials.at(1).ItemNo, QStringLiteral("SEMEN"));
    EXPECT_TRUE(rab.Line(job).Costs.empty());
    // Ctrl+Ins in the price-analysis lines takes the analysis chosen in the search
    Form->ChooseAnalysis = [] { return 1; };
    ASSERT_TRUE(ClerkKeyboard().Then(at(Form->dbgWPA, 0, F::DcQuantity)).Key(Qt::Key_Insert, Qt::ControlModifier).Type());
    ASSERT_EQ(rab.Line(job).Analyses.size(), 2u);
    EXPECT_EQ(rab.Line(job).Analyses.at(1).AnalysisNo, QStringLiteral("P-1"));
    EXPECT_EQ(Form->dbgWPA->item(1, F::DcDescription)->text(), QStringLiteral("Plester"));
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([this] { Cell(Form->dbgJob, 0, F::JcDescription); })
                    .Then([this] { Cell(Form->dbgItem, 0, F::DcNumber); })
                    .Key(Qt::Key_Insert, Qt::ControlModifier)
                    .Type());
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("Tipe harus Pekerjaan")});

    // saved; the generated budget's line of the item takes the latest standard cost
    // Ctrl+S with the analysis line's unit still open saves it
    ASSERT_TRUE(ClerkKeyboard()
                    .Then(at(Form->dbgWPA, 0, F::DcUnit))
                    .Key(Qt::Key_F2)
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("M3"))
                    .Key(Qt::Key_S, Qt::ControlModifier)
                    .Type());
    QTest::qWait(50);
    const int id = Form->Module().CurrentKey();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Scalar(QStringLiteral("select list(ITEMNO || ':' || QUANTITY || ':' || UNIT || ':' || STANDARDPRICE || ':' || DETAILDESCRIPTION, '|') from "
                                    "(select i.* from PROJECTJOBITEM i join PROJECTJOB j on j.ID = i.ID where j.PROJECTID = %1 order by i.SEQ)")
                         .arg(id)),
              QStringLiteral("PASIR:4.0000:M3:210000.0000:Pasir|SEMEN:1.0000:KG:1500.5000:Semen"));
    EXPECT_EQ(Scalar(QStringLiteral("select list(coalesce(UNIT, '') || ':' || QUANTITY, '|') from (select m.* from PROJECTJOBMULTI m join PROJECTJOB j "
                                    "on j.ID = m.ID where j.PROJECTID = %1 order by m.SEQ)")
                         .arg(id)),
              QStringLiteral("M3:2.0000|:1.0000"));
    Form->PageControl1->setCurrentIndex(2);
    const int pasir = [&] {
        for (int r = 0; r < int(rab.BudgetMaterials().size()); ++r)
            if (rab.BudgetMaterials()[size_t(r)].ItemNo == QLatin1String("PASIR"))
                return r;
        return -1;
    }();
    ASSERT_GE(pasir, 0);
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([&] {
                        Form->pgBudget->setCurrentWidget(Form->dbgBudgetItem);
                        Form->dbgBudgetItem->setFocus();
                        Form->dbgBudgetItem->setCurrentCell(pasir, F::DcNumber);
                    })
                    .Then(PressMenuKey)
                    .Then([] { EXPECT_EQ(ShownEntries(), (QStringList{"Baru", "Hapus", "Ambil Anggaran Terakhir"})); ChoosePopupEntry(2); })
                    .Type());
    QTest::qWait(50);
    EXPECT_EQ(rab.BudgetMaterials()[size_t(pasir)].StandardCost, Currency(160000));
}

// Another clerk's purchase order takes a sub-contracted job after this clerk deleted it: the save
// finds it and refuses with the reason, stores nothing, and the window keeps the work.
TEST_F(ContractorProjectWindowTest, APurchaseOrderMadeMeanwhileStopsTheSaveOfADeletedSubcontractedJob)
{
    ContractorPages pages;
    Show(-1);
    ClerkKeyboard header;
    header.Text(QStringLiteral("Gudang")).Key(Qt::Key_Tab).Then([this] {
        Pick(Form->cboOwner, QStringLiteral("C-7"));
        Pick(Form->cboItemBill, QStringLiteral("JASA"));
        Pick(Form->cboItemVendor, QStringLiteral("JASA"));
    });
    ASSERT_TRUE(header.Type());
    TProjectRab& rab = Form->Module().Rab();
    rab.SetDescription(rab.AppendLine(), QStringLiteral("Persiapan"));
    const int job = rab.AppendLine();
    rab.SetDescription(job, QStringLiteral("Pagar"));
    rab.ToggleSubcontract(job);
    Form->ShowCopied();
    ASSERT_TRUE(Form->Save()) << Dialogs.Messages().join(u'|').toStdString();
    const int id = Form->Module().CurrentKey(), jobID = rab.Line(job).ID;
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Then([this] { Cell(Form->dbgJob, 1, TfrmContractorProject::JcDescription); }).Key(Qt::Key_Delete, Qt::ControlModifier).Type());
    ASSERT_EQ(rab.Lines().size(), 1u) << Dialogs.Messages().join(u'|').toStdString();
    SecondUser other(Company.Path(), QStringLiteral("insert into PODET (POID, SEQ, PROJECTID, JOBID) values (1, 1, %1, %2)").arg(id).arg(jobID));
    other.Commit();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type());
    QTest::qWait(50);
    ASSERT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Dialogs.Messages()[1], Format(ProjectText::CANNOT_BE_CHANGED.Text(), {RabText::SUBCONTRACTOR.Text()}) + QStringLiteral("\r") +
                                         RabText::USED_IN_TRANSACTIONS.Text());
    EXPECT_EQ(Scalar(QStringLiteral("select list(DESCRIPTION || ':' || ISTOVENDOR, '|') from (select * from PROJECTJOB where PROJECTID = %1 order by LINENO)").arg(id)),
              QStringLiteral("Persiapan:0|Pagar:1"));
    EXPECT_EQ(rab.Lines().size(), 1u) << "the window keeps what the clerk did";
    EXPECT_TRUE(Form->Module().Editing());
}

// The plan files the clerk picks: one that is not there, one larger than any plan, one cut short
// are each refused with a message in the program's language; nothing changes.
// A term typed on the new row of "Payment Schedule": one below full progress waits for its bill
// share; one at 100 % progress is billed at once what the stored terms with progress leave of
// 100 %. The drop-down buttons show their ticked entry and run it.
TEST_F(ContractorProjectWindowTest, ATermAtFullProgressIsBilledWhatTheStoredTermsLeave)
{
    Show(-1);
    EXPECT_EQ(Form->ControlButton->text(), Form->popControl->actions().at(4)->text());
    EXPECT_TRUE(Form->popControl->actions().at(4)->isChecked());
    EXPECT_EQ(Form->ExportButton->text(), Form->popExport->actions().at(0)->text());
    EXPECT_TRUE(Form->chkFixedRAB->isHidden()) << "a new project's RAB cannot be fixed";
    ClerkKeyboard header;
    header.Then([this] { Form->edtProjectName->setFocus(); }).Text(QStringLiteral("Gudang")).Key(Qt::Key_Tab);
    ASSERT_TRUE(header.Type());
    Pick(Form->cboOwner, QStringLiteral("C-7"));
    Pick(Form->cboItemBill, QStringLiteral("JASA"));
    const auto term = [this](int row, int column, const char* text) {
        ClerkKeyboard keys;
        keys.Then([this, row, column] {
                Form->PageControl1->setCurrentIndex(0);
                Form->dbgTerms->setFocus();
                Form->dbgTerms->setCurrentCell(row, column);
            })
            .Key(Qt::Key_F2)
            .Text(QString::fromLatin1(text))
            .Key(Qt::Key_Return);
        EXPECT_TRUE(keys.Type());
        QTest::qWait(20);
    };
    term(0, 0, "40");
    EXPECT_TRUE(Form->Module().Terms().isEmpty()) << "waits for its bill share";
    term(0, 1, "30");
    ASSERT_EQ(Form->Module().Terms().size(), 1);
    Dialogs.Answer(mrNo);
    ASSERT_TRUE(Form->Save());
    term(1, 0, "100");
    ASSERT_EQ(Form->Module().Terms().size(), 2);
    EXPECT_EQ(Form->Module().Terms().at(1).BillPercentage, Currency(70));
    EXPECT_FALSE(Form->chkFixedRAB->isHidden()) << "a saved project's RAB may be fixed";
}

// The header's own texts typed on the top panel and the "General" page are saved with the
// project; the master project is picked by its name; "Set as default" asks first and stores the
// accounts only on OK; the tax shows only while the owner has one.
TEST_F(ContractorProjectWindowTest, TheHeaderTextsTheMasterTheDefaultAccountsAndTheTax)
{
    ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUBPROJECT, INDENTLEVEL, "
                              "PARENTPROJECTID, SUSPENDED, FINISHED, DESCRIPTION) values (900, 'K-IND', 'Kawasan', 1, 0, 0, 900, 0, 0, 'A')"));
    Show(-1);
    ClerkKeyboard keys;
    const auto type = [&keys](QWidget* w, const char* text) {
        keys.Then([w] { w->setFocus(); }).Text(QString::fromLatin1(text)).Key(Qt::Key_Tab);
    };
    type(Form->edtProjectName, "Gudang");
    type(Form->edtDescription, "Gudang beku");
    type(Form->editProjectType, "Gedung");
    type(Form->edtState, "Jawa Timur");
    type(Form->edtLocation, "Surabaya");
    type(Form->edtManager, "Rina");
    type(Form->edtSPKNo, "SPK-9");
    ASSERT_TRUE(keys.Type());
    // a quote never reaches the number, Esc puts the number back; the service takes no letters
    const QString number = Form->Module().ProjectNo();
    ClerkKeyboard boxes;
    boxes.Then([this] {
            Form->edtProjectNo->setFocus();
            Form->edtProjectNo->end(false);
        })
        .Text(QStringLiteral("'9"));
    boxes.Then([this, number] { EXPECT_EQ(Form->edtProjectNo->text(), number + QStringLiteral("9")); }).Key(Qt::Key_Escape);
    boxes.Then([this, number] { EXPECT_EQ(Form->edtProjectNo->text(), number); });
    boxes.Then([this] {
            Form->PageControl1->setCurrentIndex(0);
            Form->edtServicePC->setFocus();
        })
        .Text(QStringLiteral("1a0"));
    boxes.Then([this] { EXPECT_EQ(Form->edtServicePC->text(), QStringLiteral("10")); });
    ASSERT_TRUE(boxes.Type());
    // the service: 10 % of the RAB; a formula that is none leaves the amount; an amount typed
    // replaces the formula; an empty percentage is no service
    TIBDataSet* ds = Form->Module().DataSet();
    Form->Module().EnsureProjectEdit();
    ds->FieldByName(QStringLiteral("RABAMOUNT"))->SetAsCurrency(Currency(1000000));
    const auto service = [&](QLineEdit* box, const char* text) {
        ClerkKeyboard k;
        k.Then([box] {
             box->setFocus();
             box->selectAll();
         }).Key(Qt::Key_Delete);
        if (*text)
            k.Text(QString::fromLatin1(text));
        k.Key(Qt::Key_Tab);
        EXPECT_TRUE(k.Type());
        return QString(ds->FieldByName(QStringLiteral("SERVICEPC"))->AsString() + QLatin1Char('/') +
                       ds->FieldByName(QStringLiteral("SERVICEAMOUNT"))->AsCurrency().ToString());
    };
    const QString rabService = service(Form->edtServicePC, "10");
    EXPECT_EQ(rabService, QString(QStringLiteral("10/") + Currency(100000).ToString()));
    EXPECT_EQ(service(Form->edtServicePC, "10++"), QString(QStringLiteral("10++/") + Currency(100000).ToString()));
    EXPECT_EQ(service(Form->edtService, "5000"), QString(QStringLiteral("/") + Currency(5000).ToString()));
    EXPECT_TRUE(Form->edtServicePC->text().isEmpty());
    EXPECT_EQ(service(Form->edtServicePC, "10"), rabService);
    EXPECT_EQ(service(Form->edtServicePC, ""), QString(QStringLiteral("/") + Currency().ToString()));
    Pick(Form->cboMasterProject, QStringLiteral("Kawasan"));
    Pick(Form->cboOwner, QStringLiteral("C-7"));
    Pick(Form->cboItemBill, QStringLiteral("JASA"));
    EXPECT_TRUE(Form->lblPPN->isHidden()) << "the owner has no tax";
    ShotOfWindow(Form.get(), "contractor-project-general");
    const int defaults = Scalar(QStringLiteral("select count(*) from DEFACCNT")).toInt();
    Dialogs.Restart();
    Dialogs.Answer(mrCancel);
    Form->btnSetDefault->click();
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions()[0].message,
              Format(LabourCostText::OVERWRITE_DEFAULT_ACCOUNTS.Text(), {ProjectResourceString::STR_PROJ.Text()}));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEFACCNT")).toInt(), defaults) << "cancelled: nothing stored";
    Dialogs.Answer(mrNo);
    ASSERT_TRUE(Form->Save());
    EXPECT_EQ(Scalar(QStringLiteral("select p.DESCRIPTION || '/' || p.PROJECTTYPE || '/' || p.PROJECTSTATE || '/' || p.LOCATION || '/' || "
                                    "p.MANAGERNAME || '/' || p.SPKNO || '/' || m.PROJECTNO from PROJECT p join PROJECT m on m.PROJECTID = "
                                    "p.SUBPROJECTID where p.PROJECTNAME = 'Gudang'")),
              QStringLiteral("Gudang beku/Gedung/Jawa Timur/Surabaya/Rina/SPK-9/K-IND"));
    // an owner with a tax shows it
    ExecCommit(QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXNAME) values (1, 'P', 10, 'PPN')"));
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED, TAX1ID) values "
                              "(21, 'C-21', 'PT Pajak', 0, 1, 0, 1)"));
    Form->Module().OpenProject(Form->Module().CurrentKey());
    Form->ShowCopied();
    Pick(Form->cboOwner, QStringLiteral("C-21"));
    EXPECT_FALSE(Form->lblPPN->isHidden());
}

TEST_F(ContractorProjectWindowTest, PlanFilesThatCannotBeReadAreToldInTheProgramsLanguage)
{
    ContractorPages pages;
    Show(-1);
    QDir dir(QDir::tempPath() + QStringLiteral("/kestrova-plan-%1").arg(QCoreApplication::applicationPid()));
    dir.mkpath(QStringLiteral("."));
    const QString missing = dir.filePath(QStringLiteral("tidak-ada.xml")), large = dir.filePath(QStringLiteral("besar.xml")),
                  cut = dir.filePath(QStringLiteral("terpotong.xml"));
    {
        QFile f(large);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(33LL * 1024 * 1024));
        QFile g(cut);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write("<?xml version=\"1.0\"?>\n<Project xmlns=\"http://schemas.microsoft.com/project\">\n<Tasks><Task><UID>1</UID>");
        // entities that grow a thousandfold at each step
        QFile h(dir.filePath(QStringLiteral("entitas.xml")));
        ASSERT_TRUE(h.open(QIODevice::WriteOnly));
        QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE Project [\n<!ENTITY a0 \"lol\">\n";
        for (int i = 1; i < 8; ++i)
            doc += "<!ENTITY a" + QByteArray::number(i) + " \"" + QByteArray("&a").append(QByteArray::number(i - 1)).append(';').repeated(1000) + "\">\n";
        doc += "]>\n<Project><Tasks><Task><UID>1</UID><Name>&a7;</Name></Task></Tasks></Project>\n";
        h.write(doc);
    }
    struct {
        QString file, message;
    } cases[] = {
        {missing, QStringLiteral("File %1 tidak dapat dibuka:\rFile tidak ada").arg(missing)},
        {large, QStringLiteral("File %1 lebih besar dari 32 MB, batas ukuran file rencana").arg(large)},
        {cut, QStringLiteral("File bukan rencana proyek yang dapat dibaca program:\rFile berakhir sebelum rencananya lengkap (baris 3)")},
        {dir.filePath(QStringLiteral("entitas.xml")), QStringLiteral("File bukan rencana proyek yang dapat dibaca program:\rXML pada file tidak tersusun dengan benar (baris 12)")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        Dialogs.Restart();
        Dialogs.Answer(mrOk);
        Form->ChoosePlanFile = [&c](bool) { return c.file; };
        Form->ImportPlan();
        EXPECT_EQ(Dialogs.Messages(), QStringList{c.message});
        EXPECT_TRUE(Form->Module().Rab().Lines().empty());
    }
    // a plan written into a folder that is not there (the project is saved first: the plan is
    // the RAB as stored)
    const QString nowhere = dir.filePath(QStringLiteral("tidak-ada/rencana.xml"));
    ClerkKeyboard keys;
    keys.Then([this] { Form->edtProjectName->setFocus(); }).Text(QStringLiteral("Gudang")).Key(Qt::Key_Tab);
    ASSERT_TRUE(keys.Type());
    Pick(Form->cboOwner, QStringLiteral("C-7"));
    Pick(Form->cboItemBill, QStringLiteral("JASA"));
    Dialogs.Restart();
    Dialogs.Answer(mrNo);
    Dialogs.Answer(mrOk);
    Form->ChoosePlanFile = [&nowhere](bool) { return nowhere; };
    Form->ExportPlan();
    EXPECT_FALSE(Form->Module().IsNew());
    ASSERT_FALSE(Dialogs.Messages().isEmpty());
    EXPECT_EQ(Dialogs.Messages().last(), QStringLiteral("File %1 tidak dapat ditulis:\rFolder tidak ada").arg(nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));
    dir.removeRecursively();
}

// The number cells of the job's details and of the budget open their searches ("New", F3, a
// double click), an item number nothing has opens the search with what was typed, and the line
// takes what is chosen; a cancelled search changes nothing. Descriptions are the clerk's to
// word. Addendum lines, budget lines entered by hand and down-payment terms stand out; a term
// without an invoice says its bill no longer exists.
TEST_F(ContractorProjectWindowTest, TheNumberCellsOpenTheirSearchesAndATermWithoutInvoiceSaysSo)
{
    ContractorPages pages;
    Show(-1);
    Pick(Form->cboOwner, QStringLiteral("C-7"));
    Pick(Form->cboItemBill, QStringLiteral("JASA"));
    TProjectRab& rab = Form->Module().Rab();
    rab.SetDescription(rab.AppendLine(), QStringLiteral("Persiapan"));
    const int job = rab.AppendLine();
    rab.SetDescription(job, QStringLiteral("Galian"));
    Form->ShowCopied();
    using F = TfrmContractorProject;
    const auto at = [this](QTableWidget* grid, int row, int column) {
        return [this, grid, row, column] {
            Cell(Form->dbgJob, 1, F::JcDescription);
            Cell(grid, row, column);
        };
    };
    // "New" in the materials: the item chosen in the search makes the line
    SearchAnswer = QStringLiteral("SEMEN");
    ASSERT_TRUE(ClerkKeyboard().Then(at(Form->dbgItem, 0, F::DcNumber)).Key(Qt::Key_Insert, Qt::ControlModifier).Type());
    EXPECT_EQ(Searches, QStringList{QStringLiteral("1:")});
    ASSERT_EQ(rab.Line(job).Materials.size(), 1u);
    EXPECT_EQ(rab.Line(job).Materials[0].ItemNo, QStringLiteral("SEMEN"));
    EXPECT_EQ(Form->dbgItem->currentColumn(), int(F::DcDescription));
    EXPECT_TRUE(Form->pgDetail->tabText(0).startsWith(QStringLiteral("#1 | 1 "))) << Form->pgDetail->tabText(0).toStdString();
    // a number nothing has: the search opens with it; cancelled, the line keeps its item
    SearchAnswer.clear();
    Dialogs.Restart();
    ASSERT_TRUE(ClerkKeyboard()
                    .Then(at(Form->dbgItem, 0, F::DcNumber))
                    .Key(Qt::Key_F2)
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("SEM"))
                    .Key(Qt::Key_Return)
                    .Type());
    QTest::qWait(50);
    EXPECT_EQ(Searches.last(), QStringLiteral("1:SEM"));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(rab.Line(job).Materials[0].ItemNo, QStringLiteral("SEMEN"));
    EXPECT_EQ(Form->dbgItem->item(0, F::DcNumber)->text(), QStringLiteral("SEMEN"));
    // F3 on the labour cost's number opens the labour-cost search
    SearchAnswer = QStringLiteral("TUKANG");
    ASSERT_TRUE(ClerkKeyboard().Then(at(Form->dbgCost, 0, F::DcNumber)).Key(Qt::Key_F3).Type());
    EXPECT_EQ(Searches.last(), QStringLiteral("3:"));
    ASSERT_EQ(rab.Line(job).Costs.size(), 1u);
    EXPECT_EQ(rab.Line(job).Costs[0].CostNo, QStringLiteral("TUKANG"));
    // the material's description typed over
    ASSERT_TRUE(ClerkKeyboard()
                    .Then(at(Form->dbgItem, 0, F::DcDescription))
                    .Key(Qt::Key_F2)
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("Semen Gresik"))
                    .Key(Qt::Key_Return)
                    .Type());
    EXPECT_EQ(rab.Line(job).Materials[0].Description, QStringLiteral("Semen Gresik"));

    // "Get from Formula" on the header refuses before any search
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    Cell(Form->dbgJob, 0, F::JcDescription);
    ASSERT_TRUE(Form->btnGetFormula->isEnabled());
    Form->btnGetFormula->click();
    EXPECT_EQ(Dialogs.Messages(), QStringList{Format(ProjectText::MUST_BE.Text(), {RabText::TYPE.Text(), RabText::JOB.Text()})});

    // a click on the job's sub-contract box ticks it, the cursor going on to "Total in Line";
    // the space key clears it again
    QTest::mouseClick(Form->dbgJob->viewport(), Qt::LeftButton, {}, Form->dbgJob->visualItemRect(Form->dbgJob->item(1, F::JcSubcon)).center());
    QTest::qWait(20);
    EXPECT_TRUE(rab.Line(job).IsToVendor);
    EXPECT_EQ(Form->dbgJob->currentColumn(), int(F::JcTotal));
    ASSERT_TRUE(ClerkKeyboard().Then([this] { Cell(Form->dbgJob, 1, F::JcSubcon); }).Key(Qt::Key_Space).Type());
    EXPECT_FALSE(rab.Line(job).IsToVendor);
    EXPECT_EQ(Form->dbgJob->currentColumn(), int(F::JcTotal));

    // a click out of the materials grid sends it back to its first row and column
    Cell(Form->dbgJob, 1, F::JcDescription);
    Cell(Form->dbgItem, 1, F::DcQuantity);
    QTest::mouseClick(Form->dbgJob->viewport(), Qt::LeftButton, {}, Form->dbgJob->visualItemRect(Form->dbgJob->item(1, F::JcQuantity)).center());
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), Form->dbgJob);
    EXPECT_EQ(QStringLiteral("%1,%2").arg(Form->dbgItem->currentRow()).arg(Form->dbgItem->currentColumn()), QStringLiteral("0,0"));
    EXPECT_EQ(Form->dbgJob->currentRow(), 1);

    // the unit cell offers the item's units only while the company keeps several units an item
    {
        ScopedPreferences preferences;
        TPreferenceData* prefs = GetPreferenceData();
        prefs->MultiUnit = false;
        ASSERT_TRUE(ClerkKeyboard().Then(at(Form->dbgItem, 0, F::DcUnit)).Key(Qt::Key_F2).Type());
        EXPECT_EQ(Form->dbgItem->findChild<QComboBox*>(QStringLiteral("cboUnit")), nullptr);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Escape).Type());
        prefs->MultiUnit = true;
        ASSERT_TRUE(ClerkKeyboard().Then(at(Form->dbgItem, 0, F::DcUnit)).Key(Qt::Key_F2).Type());
        auto* units = Form->dbgItem->findChild<QComboBox*>(QStringLiteral("cboUnit"));
        ASSERT_NE(units, nullptr);
        QStringList offered;
        for (int i = 0; i < units->count(); ++i)
            offered << units->itemText(i);
        EXPECT_EQ(offered, (QStringList{QStringLiteral("KG"), QStringLiteral("ZAK")}));
        units->setCurrentText(QStringLiteral("ZAK"));
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type());
        QTest::qWait(50);
    }
    EXPECT_EQ(QStringLiteral("%1 %2").arg(rab.Line(job).Materials[0].Unit, rab.Line(job).Materials[0].StandardPrice.ToString()),
              QStringLiteral("ZAK 60020")) << "1500.5 a kilogram, 40 kilograms a bag";

    // the budget: a double click on the new line's number opens the item search
    Form->PageControl1->setCurrentIndex(2);
    QTest::qWait(50);
    QTableWidget* budget = Form->dbgBudgetItem;
    const int made = int(rab.BudgetMaterials().size());
    ASSERT_EQ(made, 1) << "the job's cement";
    SearchAnswer = QStringLiteral("SEMEN");
    Form->pgBudget->setCurrentWidget(budget);
    budget->setFocus();
    budget->setCurrentCell(made, F::DcNumber);
    Q_EMIT budget->cellDoubleClicked(made, F::DcNumber);
    QTest::qWait(50);
    EXPECT_EQ(Searches.last(), QStringLiteral("2:"));
    ASSERT_EQ(rab.BudgetMaterials().size(), 2u);
    EXPECT_EQ(rab.BudgetMaterials()[1].BudgetType, 1);
    const QColor marked(251, 231, 227);
    EXPECT_EQ(budget->item(1, F::DcNumber)->background().color(), marked) << "entered by hand";
    EXPECT_NE(budget->item(0, F::DcNumber)->background().color(), marked) << "made from the RAB";
    EXPECT_TRUE(Form->pgBudget->tabText(0).startsWith(QStringLiteral("#2 | 2 "))) << Form->pgBudget->tabText(0).toStdString();
    ShotOfWindow(Form.get(), "contractor-project-budget-entered");

    // a down payment stands out; its bill, never made, no longer exists
    Form->Module().AddTerm(Currency(0), Currency(20));
    Form->Module().AddTerm(Currency(100), Currency(80));
    Form->ShowCopied();
    Form->PageControl1->setCurrentIndex(0);
    EXPECT_EQ(Form->dbgTerms->item(0, 0)->background().color(), marked);
    EXPECT_NE(Form->dbgTerms->item(1, 0)->background().color(), marked);
    QStringList opened;
    Form->OpenPage = [&opened](const QString& page, const QString& id, const TParamData&) { opened << page + QLatin1Char(' ') + id; };
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    Form->dbgTerms->setCurrentCell(0, 0);
    Form->PaymentShowBill->trigger();
    EXPECT_EQ(Dialogs.Messages(), QStringList{Format(ProjectResourceString::MSG_PI_NO_LONGER_EXISTS.Text(), {ProjectText::BILL.Text()})});
    EXPECT_TRUE(opened.isEmpty());
}

// A term stored without any progress is no down payment: it is shown empty and plain, and a save
// of the project, or a new bill percentage typed beside it, keeps its progress empty.
TEST_F(ContractorProjectWindowTest, ATermWithoutProgressIsNoDownPaymentAndKeepsItsEmptyProgress)
{
    ContractorPages pages;
    Show(-1);
    ClerkKeyboard header;
    header.Text(QStringLiteral("Gudang")).Key(Qt::Key_Tab).Then([this] {
        Pick(Form->cboOwner, QStringLiteral("C-7"));
        Pick(Form->cboItemBill, QStringLiteral("JASA"));
        Pick(Form->cboItemVendor, QStringLiteral("JASA"));
    });
    ASSERT_TRUE(header.Type());
    TProjectRab& rab = Form->Module().Rab();
    rab.SetDescription(rab.AppendLine(), QStringLiteral("Persiapan"));
    rab.SetDescription(rab.AppendLine(), QStringLiteral("Pagar"));
    Form->ShowCopied();
    ASSERT_TRUE(Form->Save()) << Dialogs.Messages().join(u'|').toStdString();
    const int id = Form->Module().CurrentKey();
    Form.reset();
    ExecCommit(QStringLiteral("insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE, LINENO) values (%1, 1, 0, 10, 1)").arg(id));
    ExecCommit(QStringLiteral("insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE, LINENO) values (%1, 2, null, 20, 2)").arg(id));
    Show(id);
    Form->PageControl1->setCurrentIndex(0);
    QTableWidget* terms = Form->dbgTerms;
    const QColor marked(251, 231, 227);
    ASSERT_GE(terms->rowCount(), 2);
    EXPECT_EQ(terms->item(0, 0)->background().color(), marked) << "progress 0: a down payment";
    EXPECT_NE(terms->item(1, 0)->background().color(), marked) << "no progress entered";
    EXPECT_EQ(terms->item(1, 0)->text(), QString());
    ShotOfWindow(Form.get(), "contractor-project-term-without-progress");

    // the clerk types a new bill percentage beside the empty progress, then saves
    Dialogs.Restart();
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([terms] {
                        terms->setFocus();
                        terms->setCurrentCell(1, 1);
                    })
                    .Key(Qt::Key_F2)
                    .Then([terms] {
                        if (auto* editor = terms->findChild<QLineEdit*>())
                            editor->selectAll();
                    })
                    .Text(QStringLiteral("25"))
                    .Key(Qt::Key_Return)
                    .Type());
    QTest::qWait(50);
    ASSERT_EQ(Form->Module().Terms().size(), 2) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Form->Module().Terms()[1].BillPercentage, Currency(25)) << Dialogs.Messages().join(u'|').toStdString();
    ASSERT_TRUE(Form->Save()) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select list(SEQ || ':' || coalesce(cast(JOBPERCENTAGE as varchar(20)), 'none') || ':' || "
                                    "cast(BILLPERCENTAGE as integer), '|') from (select * from PROJECTPAYMENT where ID = %1 order by SEQ)")
                         .arg(id)),
              QStringLiteral("1:0.0000:10|2:none:25"));
}

// The job's note holds 240 characters: typing stops there, in the memo as in the line.
TEST_F(ContractorProjectWindowTest, TheJobNoteTakesNoMoreThanItsLineKeeps)
{
    ContractorPages pages;
    Show(-1);
    TProjectRab& rab = Form->Module().Rab();
    rab.SetDescription(rab.AppendLine(), QStringLiteral("Persiapan"));
    const int job = rab.AppendLine();
    rab.SetDescription(job, QStringLiteral("Pagar"));
    Form->ShowCopied();
    Cell(Form->dbgJob, job, TfrmContractorProject::JcDescription);
    QTest::qWait(20);
    Form->pgDetail->setCurrentWidget(Form->edtJobNotes);
    const QString typed = QString(250, QLatin1Char('n'));
    int shownWhileTyping = -1;
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([this] { Form->edtJobNotes->setFocus(); })
                    .Text(typed)
                    .Then([&] { shownWhileTyping = int(Form->edtJobNotes->toPlainText().size()); })
                    .Key(Qt::Key_Tab)
                    .Type());
    QTest::qWait(20);
    EXPECT_EQ(shownWhileTyping, 240) << "the memo stops at the end of the note, before the clerk leaves it";
    EXPECT_EQ(Form->edtJobNotes->toPlainText().size(), 240);
    EXPECT_EQ(rab.Line(job).Notes, typed.left(240));
}

// The dates of the project: a new one's are today's, shown with four-digit years; Ctrl+Enter
// opens the calendar, and the day picked there with Enter is the project's.
TEST_F(ContractorProjectWindowTest, CtrlEnterOpensTheCalendarOfTheProjectsDates)
{
    Show(-1);
    for (QDateEdit* box : {Form->edtStartDate, Form->edtFinishDate}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->date(), QDate::currentDate());
        EXPECT_TRUE(box->displayFormat().contains(QStringLiteral("yyyy"))) << box->displayFormat().toStdString();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(WaitFor([box] { return box->calendarWidget() && box->calendarWidget()->isVisible(); }, 2000));
        QCalendarWidget* calendar = box->calendarWidget();
        calendar->setFocus();
        QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Right);
        QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
        ASSERT_TRUE(WaitFor([calendar] { return !calendar->isVisible(); }, 2000));
        const char* column = box == Form->edtStartDate ? "START_DATE" : "FINSHED_DATE";
        EXPECT_EQ(Form->Module().DataSet()->FieldByName(QLatin1String(column))->AsDateTime().ToQDate(), QDate::currentDate().addDays(1));
    }
}

// The rounded total typed and saved with Ctrl+S while its box is still open is the project's;
// a negative one is refused with its message, the box shows the stored total again and nothing
// is saved; entering and leaving the box of a saved project unchanged leaves the project as it
// was (closing asks nothing).
TEST_F(ContractorProjectWindowTest, TheRoundedTotalTypedAndSavedWithCtrlSIsKeptAndANegativeOneRefused)
{
    Show(-1);
    Pick(Form->cboOwner, QStringLiteral("C-7"));
    Pick(Form->cboItemBill, QStringLiteral("JASA"));
    Form->edtProjectName->setText(QStringLiteral("Menara"));
    const auto typeTotal = [this](const QString& text) {
        return ClerkKeyboard()
            .Then([this] {
                Form->edtRoundedTotal->setFocus();
                Form->edtRoundedTotal->selectAll();
            })
            .Text(text)
            .Key(Qt::Key_S, Qt::ControlModifier)
            .Type(5000);
    };
    ASSERT_TRUE(typeTotal(QStringLiteral("1500")));
    const int id = Form->Module().CurrentKey();
    ASSERT_GT(id, 0);
    const QString stored = QStringLiteral("select cast(ROUNDEDAMOUNT as integer) || '/' || PROJECTNAME from PROJECT where PROJECTID = %1").arg(id);
    EXPECT_EQ(Scalar(stored), QStringLiteral("1500/Menara")) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Form->Module().DataSet()->FieldByName(QStringLiteral("ROUNDEDAMOUNT"))->AsCurrency(), Currency::FromString(QStringLiteral("1500")));

    // entered and left unchanged: the saved project stays as it was
    ASSERT_TRUE(ClerkKeyboard().Then([this] { Form->edtRoundedTotal->setFocus(); }).Key(Qt::Key_Tab).Type());
    EXPECT_FALSE(Form->Module().Editing());

    Form->edtProjectName->setText(QStringLiteral("Menara Dua"));
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(typeTotal(QStringLiteral("-5")));
    EXPECT_EQ(Dialogs.Messages(), QStringList{Format(ProjectText::LESS_THAN_ZERO.Text(), {ProjectText::AMOUNT.Text()})});
    EXPECT_EQ(Form->edtRoundedTotal->text(), QStringLiteral("1,500")) << "the stored total shown again";
    EXPECT_EQ(Scalar(stored), QStringLiteral("1500/Menara")) << "nothing of the refused save stored";
    EXPECT_TRUE(Form->isVisible());
}
