#pragma once
// A company with five journal vouchers, a journal report class over them (with a date range
// parameter), and the helpers with which the tests of the report format designer and its dialogs
// work the shown windows as a clerk does.
#include "reports/generator/GeneratorFixture.h"

#include "fb/IBDatabase.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "reports/designer/NvReportFormatsForm.h"
#include "reports/designer/NvReportSaveForm.h"
#include "reports/designer/ReportTablePropertyForm.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/ReportPriview.h"
#include "core/DatabaseDM.h"
#include "report/ReportPreview.h"
#include "ui/ShowPage.h"
#include "support/OpenForms.h"
#include "support/ScriptedDialogs.h"
#include "vcl/Controls.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTreeWidget>

#include <functional>

namespace designertest {

// The alias names of a definition list's items, in order.
inline QStringList AliasesOf(const TRptList& list)
{
    QStringList a;
    for (int i = 0; i < list.Count(); ++i)
        a << list[i].Text("ALIASNAME");
    return a;
}

// A journal list as a report class: number, description, amount, for the vouchers of a date range.
class TNvxReportJournalDesign : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportJournalDesign)
public:
    static int GetIndexGroup() { return 1; }
    static QString GetReportTitle() { return QStringLiteral("Journal design"); }
    void DefineReport() override
    {
        TNvxReport::DefineReport();
        AddRelatedTable(QStringLiteral("JV"), QString(), QStringLiteral("AND JV.TRANSDATE BETWEEN PARAMDATE1 AND PARAMDATE2"), QString());
        AddUsedColumnTitled(QStringLiteral("JV.JVNUMBER"), QStringLiteral("No. Bukti"), true).SetText("ORDER", QStringLiteral("ASC"));
        AddUsedColumnTitled(QStringLiteral("JV.TRANSDESCRIPTION"), QStringLiteral("Keterangan"), true).SetInteger("WIDTH", 160);
        const TRptNode amount = AddUsedColumnTitled(QStringLiteral("JV.JVAMOUNT"), QStringLiteral("Jumlah"), true);
        amount.SetInteger("DATATYPE", 2);
        amount.SetAlignment("ALIGNMENT", TRptAlignment::Right);
        Definition().Child("COLUMHEADER").SetFlag("VISIBLE", true);
        Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
        Definition().Child("REPORTGRANDTOTAL").SetText("GRANDTOTALDESC", QStringLiteral("Total"));
        Definition().Child("REPORTHEADERS").List("HEADER").FindByHeaderType(2).SetText("TITLE", QStringLiteral("Journal design"));
        Definition().SetInteger("OPTIONPARAMDATE", 1);
    }
    void SetDefaultParamDates() override
    {
        Definition().SetDate("PARAMDATE1", EncodeDate(2024, 3, 1));
        Definition().SetDate("PARAMDATE2", EncodeDate(2024, 3, 31));
    }
};

inline QList<TfrmReportPriview*> PreviewWindows()
{
    QList<TfrmReportPriview*> list;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TfrmReportPriview*>(w); p && p->isVisible())
            list << p;
    return list;
}

inline QString PagesCsv(TfrmReportPriview& w)
{
    QString csv = frxCsvText(w.Report()->PreparedPages());
    return csv.remove(QLatin1Char('"'));
}

// A choice made as a clerk makes it: the entry of that text chosen from the list.
inline bool Choose(QComboBox* combo, const QString& text)
{
    const int i = combo->findText(text);
    if (i < 0)
        return false;
    combo->setCurrentIndex(i);
    Q_EMIT combo->activated(i);
    QApplication::processEvents();
    return true;
}

// A click on the middle of a row of a list.
inline bool ClickRow(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    list->scrollToItem(found.front());
    const QRect r = list->visualItemRect(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center() + QPoint(r.width() / 4, 0), 30);
    QApplication::processEvents();
    return true;
}

inline bool TickRow(QListWidget* list, const QString& text, bool ticked = true)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    list->setCurrentItem(found.front());
    found.front()->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    QApplication::processEvents();
    return true;
}

// Types into a field as a clerk does: a click into it, its text replaced, then Tab to leave.
inline void TypeInto(QWidget* field, const QString& text, bool leave = true)
{
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(), 30);
    field->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    if (leave)
        QTest::keyClick(field, Qt::Key_Tab);
    QApplication::processEvents();
}

inline void Click(QAbstractButton* button)
{
    // A panel just shown is laid out first, as the screen shows it before the clerk clicks.
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    // Check and radio buttons take a click on their box or caption, at their left.
    const bool box = button->inherits("QCheckBox") || button->inherits("QRadioButton");
    // A clerk's clicks are apart: two quick ones on one spot would make a double click.
    QTest::mouseClick(button, Qt::LeftButton, {}, box ? QPoint(8, button->height() / 2) : QPoint(), 30);
    QApplication::processEvents();
}

// The window a modal loop shows, once it shows (nullptr after the wait).
inline QWidget* WaitForModal(int timeoutMs = 5000)
{
    QWidget* modal = nullptr;
    testsupport::WaitFor([&] { return (modal = QApplication::activeModalWidget()) != nullptr; }, timeoutMs);
    return modal;
}

} // namespace designertest

class DesignerTest : public ReportGeneratorTest {
protected:
    void SetUp() override
    {
        ReportGeneratorTest::SetUp();
        if (TRegisterObject::Instance().Count() == 0)
            RegisterBusinessObjects();
        AddUser(1, QStringLiteral("ADMIN"), 0);
        AddUser(21, QStringLiteral("SARI"), 2);
        AddUser(22, QStringLiteral("TONO"), 2);
        SetCurrentUserID(1);
        ReportClassRegistry().RegisterReportClass(ReportClassOf<designertest::TNvxReportJournalDesign>());
        CreateRegisterShowPage();
        InstallReportFramework();
        InstallReportGenerator();
        testsupport::RecordShownErrors(Errors, true);
    }
    void TearDown() override
    {
        testsupport::DeleteOpenForms(false);
        SetApplicationExceptionHandler({});
        SetReportPreviewService({});
        FreeRegisterShowPage();
        ReportGeneratorTest::TearDown();
    }

    // The journal report opened by its name, as a menu opens it.
    TfrmReportPriview* OpenReport()
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->ShowPage(QStringLiteral("TNvxReportJournalDesign"));
        const QList<TfrmReportPriview*> windows = designertest::PreviewWindows();
        return windows.isEmpty() ? nullptr : windows.last();
    }

    // The designer on a definition, shown (not modal) and active, as the clerk sees it.
    TfrmNvReportFormats* ShowDesigner(const TReportDefinition& definition, bool prepare = true, int openingMode = 1)
    {
        auto* d = new TfrmNvReportFormats(nullptr, prepare, definition);
        d->SetOpeningMode(openingMode);
        d->AfterConstructionOrRaise();
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        QApplication::setActiveWindow(d);
        QApplication::processEvents();
        return d;
    }

    // The definition of the journal report class as it builds it.
    TReportDefinition JournalClassDefinition()
    {
        std::unique_ptr<TNvxReport> r = ReportClassOf<designertest::TNvxReportJournalDesign>().Create(false);
        return r->ReportDoc().Clone();
    }

    QStringList Errors;
};
