// The form templates list as a clerk uses it from the menu: the types at the left, the
// templates of the chosen type at the right with the default first; a new template asked in
// the "Create New Template" dialog (typed into, Tab, Enter, Esc) and opened in the designer;
// deletes confirmed or not through the toolbar and Ctrl+D; F5 showing another user's change;
// a whole theme built from a model folder typed into the theme box; a theme made the default.
// What the database holds is read back each time.

#include "support/QStringPrint.h"
#include "SettingsWindowFixture.h"
#include "support/TemplateModels.h"
#include "support/IndonesianMessages.h"
#include "support/WindowTexts.h"
#include "support/Screenshot.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"

#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "templates/TemplatesDM.h"
#include "templates/TemplatesForm.h"
#include "report/Report.h"
#include "report/ReportPreview.h"
#include "report/ReportComponents.h"
#include "report/ReportData.h"
#include "report/PreparedPages.h"
#include <QtWidgets/QLabel>
#include "vcl/DBGrids.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

using namespace setuptest;

namespace {

class TemplatesWindowTest : public SettingsWindowTest {
protected:
    void SetUp() override
    {
        SettingsWindowTest::SetUp();
        AddTemplate(20, 0, QStringLiteral("Faktur Standar"), 1);
        AddTemplate(21, 0, QStringLiteral("Faktur Ringkas"), 0);
        AddTemplate(22, 14, QStringLiteral("Jurnal"), 1);
    }

    void AddTemplate(int id, int type, const QString& name, int isDefault, const QString& theme = QStringLiteral("null"))
    {
        ExecCommit(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE, GROUPNAME) "
                                  "values (%1, %2, '%3', %4, %5)")
                       .arg(id)
                       .arg(type)
                       .arg(name)
                       .arg(isDefault)
                       .arg(theme));
    }

    TfrmTemplates* Open()
    {
        auto* w = qobject_cast<TfrmTemplates*>(ShowPage(QStringLiteral("TShowPage_ListTemplate"), QStringLiteral("frmTemplates")));
        if (w)
            w->OpenDesigner = [this](int id) { Designed << id; };
        return w;
    }

    // The list opened with its model folders looked for in Models, a folder of the test's own.
    TfrmTemplates* OpenOnModels()
    {
        TfrmTemplates* w = Open();
        if (w)
            w->ModelRoot = Models.path();
        return w;
    }

    static QStringList Names(TfrmTemplates* w)
    {
        QStringList names;
        TDataSet* ds = w->Module()->tblTemplates();
        const TBookmark b = ds->Bookmark();
        for (ds->First(); !ds->Eof(); ds->Next())
            names << ds->FieldByName(QStringLiteral("NAME"))->AsString();
        ds->GotoBookmark(b);
        return names;
    }

    // Writes one model file at path, making its folders first; false where it cannot be written.
    static bool WriteModel(const QString& path, const QByteArray& content)
    {
        if (!QDir().mkpath(QFileInfo(path).path()))
            return false;
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(content) == content.size();
    }

    // Answers the next modal window with the keys the clerk types into it.
    static void WhenModal(const std::function<void(QWidget*)>& typing)
    {
        QTimer::singleShot(0, [typing] {
            QWidget* modal = nullptr;
            WaitFor([&] {
                modal = QApplication::activeModalWidget();
                return modal != nullptr && modal->isVisible();
            });
            if (modal)
                typing(modal);
        });
    }

    // Answers the theme box with the name typed and Enter.
    static void WhenThemeBoxAsks(const QString& theme)
    {
        WhenModal([theme](QWidget* box) {
            auto* edit = box->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            QTest::keyClicks(edit, theme);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }

    // Answers the new-template dialog: the type chosen, the name typed, the model in row chosen, Enter.
    static void WhenNewTemplateAsks(const QString& type, const QString& name, int row)
    {
        WhenModal([type, name, row](QWidget* dialog) {
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("cbxTemplateType"));
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("editTempName"));
            auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("ListLayouts"));
            types->setFocus();
            types->setCurrentIndex(types->findText(type));
            edit->setFocus();
            QTest::keyClicks(edit, name);
            tree->setCurrentItem(tree->topLevelItem(row));
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }

    QList<int> Designed;
    QTemporaryDir Models;
};

TEST_F(TemplatesWindowTest, MenuOpensTheListForAdministratorsOnly)
{
    SignIn(2);
    EXPECT_EQ(ShowPage(QStringLiteral("TShowPage_ListTemplate"), QStringLiteral("frmTemplates")), nullptr);
    SignIn(1);
    QPointer<TfrmTemplates> w = Open();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Rancangan Formulir")); // a new installation speaks Indonesian
    EXPECT_EQ(w->Module()->tblCategory()->RecordCount(), 2);
    EXPECT_EQ(w->Module()->tblCategory()->FieldByName(QStringLiteral("TemplateTypeName"))->AsString(),
              QStringLiteral("Sales Invoice"));
    EXPECT_EQ(Names(w), (QStringList{QStringLiteral("Faktur Standar"), QStringLiteral("Faktur Ringkas")}));
    // Down in the type grid shows the journal vouchers.
    w->DBGrid2->setFocus();
    QTest::keyClick(w->DBGrid2, Qt::Key_Down);
    EXPECT_EQ(Names(w), QStringList{QStringLiteral("Jurnal")});
    // Ctrl+E and a double click open the designer on the current template.
    w->DBGrid1->setFocus();
    QTest::keyClick(w->DBGrid1, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(Designed, QList<int>{22});
}

TEST_F(TemplatesWindowTest, DeleteAsksFirstAndKeepsADefault)
{
    QPointer<TfrmTemplates> w = Open();
    ASSERT_FALSE(w.isNull());
    ScriptedDialogs dialogs;
    dialogs.Answer(mrNo);
    dialogs.Answer(mrYes);
    dialogs.Answer(mrYes);
    QTest::mouseClick(w->btnDelete, Qt::LeftButton);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TEMPLATE")), QStringLiteral("3"));
    w->DBGrid1->setFocus();
    QTest::keyClick(w->DBGrid1, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("Do you wish to delete Faktur Standar ?"),
                                               QStringLiteral("Do you wish to delete Faktur Standar ?")}));
    EXPECT_EQ(Scalar(QStringLiteral("select list(TEMPLATEID || ':' || ISDEFTEMPLATE) from (select * from TEMPLATE where "
                                    "TEMPLATETYPE = 0 order by 1)")),
              QStringLiteral("21:1"));
    EXPECT_EQ(Names(w), QStringList{QStringLiteral("Faktur Ringkas")});
    // The last of its type stays, with the message shown by the application.
    QTest::keyClick(w->DBGrid1, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Cannot Delete!\rKESTROVA must have at least\rone Template which is type "
                                                 "Sales Invoice")});
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TEMPLATE where TEMPLATETYPE = 0")), QStringLiteral("1"));
}

TEST_F(TemplatesWindowTest, F5ShowsAnotherUsersTemplateAndTheDefaultCanBeMoved)
{
    QPointer<TfrmTemplates> w = Open();
    ASSERT_FALSE(w.isNull());
    {
        SecondUser other(Company.Path(), QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) "
                                                        "values (23, 0, 'Faktur Apik', 0)"));
        other.Commit();
    }
    w->DBGrid1->setFocus();
    QTest::keyClick(w->DBGrid1, Qt::Key_F5);
    EXPECT_EQ(Names(w), (QStringList{QStringLiteral("Faktur Standar"), QStringLiteral("Faktur Apik"),
                                     QStringLiteral("Faktur Ringkas")}));
    QTest::keyClick(w->DBGrid1, Qt::Key_Down);
    w->popSetDefault->trigger();
    EXPECT_EQ(Names(w), (QStringList{QStringLiteral("Faktur Apik"), QStringLiteral("Faktur Ringkas"),
                                     QStringLiteral("Faktur Standar")}));
    EXPECT_EQ(Scalar(QStringLiteral("select list(TEMPLATEID) from TEMPLATE where ISDEFTEMPLATE = 1")),
              QStringLiteral("22,23"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// A click on a column title of the grid, as the clerk clicks it.
void ClickTitle(TDBGrid* g, int column)
{
    QWidget* header = g->horizontalHeader()->viewport();
    const QPoint at = header->mapFrom(g, g->CellRect(column + g->IndicatorOffset(), 0).center());
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, QPointF(at), QPointF(header->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(header, &e);
    }
    QApplication::processEvents();
}

// The "Name" title puts the templates in the order of their names alone, also for the next type
// chosen; the "Template Type" title turns the order of the types round.
TEST_F(TemplatesWindowTest, TitleClicksSortTheTemplatesByNameAndTurnTheTypesRound)
{
    AddTemplate(24, 14, QStringLiteral("Bukti Jurnal"), 0);
    QPointer<TfrmTemplates> w = Open();
    ASSERT_FALSE(w.isNull());
    EXPECT_EQ(Names(w), (QStringList{QStringLiteral("Faktur Standar"), QStringLiteral("Faktur Ringkas")}));
    ClickTitle(w->DBGrid1, 0);
    EXPECT_EQ(Names(w), (QStringList{QStringLiteral("Faktur Ringkas"), QStringLiteral("Faktur Standar")}));
    w->DBGrid2->setFocus();
    QTest::keyClick(w->DBGrid2, Qt::Key_Down);
    EXPECT_EQ(Names(w), (QStringList{QStringLiteral("Bukti Jurnal"), QStringLiteral("Jurnal")}));
    // F5 keeps the order chosen.
    w->DBGrid1->setFocus();
    QTest::keyClick(w->DBGrid1, Qt::Key_F5);
    EXPECT_EQ(Names(w), (QStringList{QStringLiteral("Bukti Jurnal"), QStringLiteral("Jurnal")}));
    ClickTitle(w->DBGrid2, 0);
    w->Module()->tblCategory()->First();
    EXPECT_EQ(w->Module()->tblCategory()->FieldByName(QStringLiteral("TemplateTypeName"))->AsString(),
              QStringLiteral("Journal Voucher"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(TemplatesWindowTest, NewTemplateIsTypedIntoTheDialogAndOpenedInTheDesigner)
{
    QPointer<TfrmTemplates> w = OpenOnModels();
    ASSERT_FALSE(w.isNull());
    ASSERT_TRUE(WriteModel(Models.filePath(QStringLiteral("Biru/Journal Voucher/Jurnal Biru.frf")),
                           ModelLayout(QStringLiteral("model layout"))));
    ScriptedDialogs dialogs;
    // Esc in the dialog: nothing is made and no designer opens.
    WhenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    w->actTemplate->trigger();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TEMPLATE")), QStringLiteral("3"));
    EXPECT_TRUE(Designed.isEmpty());

    // A name taken by the type keeps the dialog open with the message; a new name goes through.
    bool sawTaken = false;
    WhenModal([&sawTaken, &dialogs](QWidget* dialog) {
        auto* type = dialog->findChild<QComboBox*>(QStringLiteral("cbxTemplateType"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("editTempName"));
        auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("ListLayouts"));
        type->setFocus();
        type->setCurrentIndex(type->findText(QStringLiteral("Journal Voucher")));
        QTest::keyClick(type, Qt::Key_Tab);
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Jurnal"));
        EXPECT_EQ(tree->topLevelItemCount(), 2);
        tree->setCurrentItem(tree->topLevelItem(1));
        EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("Jurnal Biru (Biru)"));
        QTest::keyClick(name, Qt::Key_Return);
        QApplication::processEvents();
        sawTaken = dialog->isVisible() && dialogs.Messages() == QStringList{QStringLiteral("Template Name Already Exist !")};
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral(" Bu'di"));
        QTest::keyClick(name, Qt::Key_Return);
    });
    w->actTemplate->trigger();
    EXPECT_TRUE(sawTaken);
    EXPECT_EQ(Scalar(QStringLiteral("select TEMPLATEID || ',' || NAME from TEMPLATE where TEMPLATETYPE = 14 and TEMPLATEID "
                                    "<> 22")),
              QStringLiteral("23,Jurnal Budi"));
    // The model went through the field selection into the stored layout.
    EXPECT_EQ(StoredModelMark(*Db, QStringLiteral("select LAYOUT from TEMPLATE where TEMPLATEID = 23")),
              QStringLiteral("'model layout'"));
    EXPECT_EQ(Designed, QList<int>{23});
    EXPECT_EQ(w->Module()->CurrentTemplateID(), 23);
}

TEST_F(TemplatesWindowTest, ThemeIsBuiltFromItsModelFolderOnceAndMadeDefault)
{
    QPointer<TfrmTemplates> w = OpenOnModels();
    ASSERT_FALSE(w.isNull());
    const QString theme = Models.filePath(QStringLiteral("A4 Form"));
    auto model = [&](const QString& folder, const QString& file, const QByteArray& content) {
        ASSERT_TRUE(WriteModel(QDir(QDir(theme).filePath(folder)).filePath(file), content));
    };
    ASSERT_TRUE(QDir().mkpath(QDir(theme).filePath(QStringLiteral("Sales Invoice"))));  // empty: no invoice template
    model(QStringLiteral("Journal Voucher"), QStringLiteral("b.frf"), ModelLayout(QStringLiteral("second")));
    model(QStringLiteral("Journal Voucher"), QStringLiteral("a.frf"), ModelLayout(QStringLiteral("first")));
    model(QStringLiteral("Sales Order"), QStringLiteral("so.frf"), ModelLayout(QStringLiteral("order")));
    model(QStringLiteral("Sales Order"), QStringLiteral("notes.txt"), "not a layout");

    // The "New" menu lists the theme folders.
    Q_EMIT w->mnuNew->aboutToShow();
    ASSERT_EQ(w->mnuThemeModels->actions().size(), 1);
    QAction* item = w->mnuThemeModels->actions().first();
    EXPECT_EQ(item->text(), QStringLiteral("A4 Form"));
    WhenThemeBoxAsks(QStringLiteral("Biru"));
    item->trigger();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select list(TEMPLATETYPE || ':' || NAME, ' ') from (select * from TEMPLATE where "
                                    "GROUPNAME = 'Biru' order by TEMPLATETYPE)")),
              QStringLiteral("1:Biru 14:Biru"));
    EXPECT_EQ(StoredModelMark(*Db, QStringLiteral("select LAYOUT from TEMPLATE where GROUPNAME = 'Biru' and TEMPLATETYPE = 1")),
              QStringLiteral("'order'"));
    EXPECT_EQ(StoredModelMark(*Db, QStringLiteral("select LAYOUT from TEMPLATE where GROUPNAME = 'Biru' and TEMPLATETYPE = 14")),
              QStringLiteral("'first'"));
    EXPECT_TRUE(QDir(QDir(theme).filePath(QStringLiteral("Purchase Order"))).exists());

    // The same theme name again is refused before anything is made.
    WhenThemeBoxAsks(QStringLiteral("Biru"));
    item->trigger();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Theme Biru already exist")});
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TEMPLATE")), QStringLiteral("5"));

    // Cancelling the theme box makes nothing.
    WhenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    item->trigger();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TEMPLATE")), QStringLiteral("5"));

    // "Set All Default to Theme" lists the stored themes and makes them the defaults.
    Q_EMIT w->mnuSetTheme->aboutToShow();
    ASSERT_EQ(w->mnuSetTheme->actions().size(), 1);
    w->mnuSetTheme->actions().first()->trigger();
    EXPECT_EQ(Scalar(QStringLiteral("select list(TEMPLATETYPE || ':' || coalesce(GROUPNAME, '-'), ' ') from (select * from "
                                    "TEMPLATE where ISDEFTEMPLATE = 1 order by TEMPLATETYPE)")),
              QStringLiteral("0:- 1:Biru 14:Biru"));
}

} // namespace

namespace {

// A theme name typed longer than a template name can be is cut at the name's length in the box,
// and the theme is made under it.
TEST_F(TemplatesWindowTest, ThemeNameTypedTooLongIsCutToTheNameLength)
{
    QPointer<TfrmTemplates> w = OpenOnModels();
    ASSERT_FALSE(w.isNull());
    const QString theme = Models.filePath(QStringLiteral("A4 Form"));
    ASSERT_TRUE(WriteModel(QDir(theme).filePath(QStringLiteral("Journal Voucher/a.frf")), ModelLayout(QStringLiteral("first"))));
    Q_EMIT w->mnuNew->aboutToShow();
    QAction* item = w->mnuThemeModels->actions().first();
    QString typed;
    WhenModal([&typed](QWidget* box) {
        auto* edit = box->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        QTest::keyClicks(edit, QString(70, QLatin1Char('T')));
        typed = edit->text();
        QTest::keyClick(edit, Qt::Key_Return);
    });
    item->trigger();
    EXPECT_EQ(typed, QString(60, QLatin1Char('T')));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select NAME || ':' || GROUPNAME from TEMPLATE where TEMPLATETYPE = 14 and TEMPLATEID <> 22")),
              QString(60, QLatin1Char('T')) + QLatin1Char(':') + QString(60, QLatin1Char('T')));
}

// Del, Ctrl+Del, Enter and Esc in the template grid delete nothing and leave the window open;
// making default a template another user has deleted meanwhile leaves the type its default.
TEST_F(TemplatesWindowTest, GridKeysDeleteNothingAndAGoneTemplateTakesNoDefaultAway)
{
    QPointer<TfrmTemplates> w = Open();
    ASSERT_FALSE(w.isNull());
    ScriptedDialogs dialogs;
    w->DBGrid1->setFocus();
    QTest::keyClick(w->DBGrid1, Qt::Key_Delete);
    QTest::keyClick(w->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    QTest::keyClick(w->DBGrid1, Qt::Key_Escape);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TEMPLATE")), QStringLiteral("3"));
    EXPECT_FALSE(w.isNull());
    QTest::keyClick(w->DBGrid1, Qt::Key_Down);
    ASSERT_EQ(w->Module()->CurrentTemplateID(), 21);
    ExecCommit(QStringLiteral("delete from TEMPLATE where TEMPLATEID = 21"));
    w->popSetDefault->trigger();
    EXPECT_EQ(Scalar(QStringLiteral("select list(TEMPLATEID) from TEMPLATE where ISDEFTEMPLATE = 1 and TEMPLATETYPE = 0")),
              QStringLiteral("20")) << Errors.join(QLatin1Char('|')).toStdString();
}

} // namespace

namespace {

// The new-template dialog with the keyboard only: Enter with no type chosen and then with no
// layout chosen keeps the dialog with the message each time; a typed quote is discarded, a pasted
// one kept; the layout picked with Tab and Down; Enter makes the template.
TEST_F(TemplatesWindowTest, NewTemplateDialogByKeyboardKeepsPastedQuotes)
{
    QPointer<TfrmTemplates> w = OpenOnModels();
    ASSERT_FALSE(w.isNull());
    ScriptedDialogs dialogs;
    QStringList seen;
    WhenModal([&seen, &dialogs](QWidget* dialog) {
        auto* type = dialog->findChild<QComboBox*>(QStringLiteral("cbxTemplateType"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("editTempName"));
        auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("ListLayouts"));
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Nota'"));
        QTest::keyClick(name, Qt::Key_Return);
        QApplication::processEvents();
        seen << QStringLiteral("%1 visible=%2").arg(name->text()).arg(dialog->isVisible());
        type->setFocus();
        type->setCurrentIndex(type->findText(QStringLiteral("Nota Retur")));
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        QApplication::processEvents();
        seen << QStringLiteral("visible=%1").arg(dialog->isVisible());
        QApplication::clipboard()->setText(QStringLiteral(" O'Neil"));
        name->setFocus();
        name->end(false);
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Down);
        seen << (tree->currentItem() ? tree->currentItem()->text(0) : QStringLiteral("(no layout)"));
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        seen << dialogs.Messages();
    });
    w->actTemplate->trigger();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Nota visible=1"), QStringLiteral("visible=1"), QStringLiteral("Default"),
                                 QStringLiteral("Field Template Type must have a value"),
                                 QStringLiteral("Please select a template layout.")}));
    EXPECT_EQ(Scalar(QStringLiteral("select NAME from TEMPLATE where TEMPLATETYPE = 26")), QStringLiteral("Nota O'Neil"));
    EXPECT_EQ(Designed, QList<int>{23});
}

} // namespace

namespace {

// While the clerk's delete question stands on the screen, another user deletes that template and
// commits: the list follows the event, and the clerk's Yes deletes nothing else.
class DeleteWhileAskedService : public TDialogService {
public:
    explicit DeleteWhileAskedService(std::function<void()> meanwhile) : FMeanwhile(std::move(meanwhile)) {}
    TModalResult MessageDlg(const QString&, const QString& message, TMsgDlgType, TMsgDlgButtons, int) override
    {
        Asked << message;
        FMeanwhile();
        return mrYes;
    }
    TModalResult MessageDlgWithCheck(const QString&, const QString& message, TMsgDlgType, TMsgDlgButtons, const QString&,
                                     bool&) override
    {
        Asked << message;
        return mrYes;
    }
    void ShowMessage(const QString& message) override { Asked << message; }
    QStringList Asked;

private:
    std::function<void()> FMeanwhile;
};

TEST_F(TemplatesWindowTest, YesToDeletingATemplateAnotherUserDeletedMeanwhileDeletesNoOther)
{
    AddTemplate(23, 0, QStringLiteral("Faktur Apik"), 0);
    QPointer<TfrmTemplates> w = Open();
    ASSERT_FALSE(w.isNull());
    w->DBGrid1->setFocus();
    QTest::keyClick(w->DBGrid1, Qt::Key_Down);
    ASSERT_EQ(w->Module()->CurrentName(), QStringLiteral("Faktur Apik"));
    auto* service = new DeleteWhileAskedService([&] {
        {
            SecondUser other(Company.Path(), QStringLiteral("delete from TEMPLATE where TEMPLATEID = 23"));
            other.Commit();
        }
        WaitFor([&] { return w->Module()->tblTemplates()->RecordCount() == 2; });
    });
    std::unique_ptr<TDialogService> previous = SetDialogService(std::unique_ptr<TDialogService>(service));
    QTest::keyClick(w->DBGrid1, Qt::Key_D, Qt::ControlModifier);
    const QStringList asked = service->Asked;
    SetDialogService(std::move(previous));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Do you wish to delete Faktur Apik ?")});
    EXPECT_EQ(Scalar(QStringLiteral("select list(TEMPLATEID) from (select TEMPLATEID from TEMPLATE where TEMPLATETYPE = 0 "
                                    "order by 1)")),
              QStringLiteral("20,21"));
}

// The "Create New Template" dialog previews the model the clerk moves to: a layout shows its
// pages, a file that is no layout and the built-in "Default" show "No Preview Available ...";
// moving on clears the previous preview.
TEST_F(TemplatesWindowTest, NewTemplateDialogPreviewsTheChosenModel)
{
    QPointer<TfrmTemplates> w = OpenOnModels();
    ASSERT_FALSE(w.isNull());
    const QString folder = Models.filePath(QStringLiteral("Biru/Journal Voucher"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        TfrxReport layout;
        layout.AddReportPage(QStringLiteral("Page1"));
        layout.SaveToFile(QDir(folder).filePath(QStringLiteral("A Layout.frf")));
    }
    ASSERT_TRUE(WriteModel(QDir(folder).filePath(QStringLiteral("B Rusak.frf")), "<not a layout"));
    ScriptedDialogs dialogs;
    struct Seen { QString node; bool previewShown; bool noPreviewShown; int pages; };
    QList<Seen> seen;
    WhenModal([&seen](QWidget* dialog) {
        auto* type = dialog->findChild<QComboBox*>(QStringLiteral("cbxTemplateType"));
        auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("ListLayouts"));
        auto* preview = dialog->findChild<TfrxPreview*>(QStringLiteral("frPreview1"));
        auto* none = dialog->findChild<QLabel*>(QStringLiteral("lblNoPreview"));
        type->setFocus();
        type->setCurrentIndex(type->findText(QStringLiteral("Journal Voucher")));
        tree->setFocus();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            // Down the tree with the arrow keys, as the clerk looks through the models.
            if (i == 0)
                tree->setCurrentItem(tree->topLevelItem(0));
            else
                QTest::keyClick(tree, Qt::Key_Down);
            QApplication::processEvents();
            seen << Seen{tree->currentItem()->text(0), preview->isVisible(), none->isVisible(), preview->PageCount()};
        }
        // The last good one again, then Esc: nothing is made.
        tree->setCurrentItem(tree->topLevelItem(1));
        QApplication::processEvents();
        ShotOfWindow(dialog, "frmTemplateType-preview");
        seen << Seen{tree->currentItem()->text(0), preview->isVisible(), none->isVisible(), preview->PageCount()};
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w->actTemplate->trigger();
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[0].node, QStringLiteral("Default"));
    EXPECT_TRUE(!seen[0].previewShown && seen[0].noPreviewShown);
    EXPECT_EQ(seen[1].node, QStringLiteral("A Layout (Biru)"));
    EXPECT_TRUE(seen[1].previewShown && !seen[1].noPreviewShown);
    EXPECT_GE(seen[1].pages, 1);
    EXPECT_EQ(seen[2].node, QStringLiteral("B Rusak (Biru)"));
    EXPECT_TRUE(!seen[2].previewShown && seen[2].noPreviewShown);
    EXPECT_EQ(seen[2].pages, 0);
    EXPECT_TRUE(seen[3].previewShown && seen[3].pages >= 1);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TEMPLATE")), QStringLiteral("3"));
}

// The withholding-tax certificate starts from the model root's own "Default PPh 23.frf": its
// "Default" node previews that file, which the dialog hands back as the model.
TEST_F(TemplatesWindowTest, NewTemplateDialogsPPh23DefaultIsTheModelRootsFile)
{
    QPointer<TfrmTemplates> w = OpenOnModels();
    ASSERT_FALSE(w.isNull());
    ASSERT_TRUE(QDir().mkpath(Models.filePath(QStringLiteral("Biru"))));
    const QString pph = Models.filePath(QStringLiteral("Default PPh 23.frf"));
    {
        TfrxReport layout;
        layout.AddReportPage(QStringLiteral("Page1"));
        layout.SaveToFile(pph);
    }
    QString node, model;
    bool previewShown = false;
    WhenModal([&](QWidget* dialog) {
        auto* type = dialog->findChild<QComboBox*>(QStringLiteral("cbxTemplateType"));
        auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("ListLayouts"));
        auto* preview = dialog->findChild<TfrxPreview*>(QStringLiteral("frPreview1"));
        type->setFocus();
        type->setCurrentIndex(type->findText(QStringLiteral("PPh Ps.23")));
        tree->setFocus();
        tree->setCurrentItem(tree->topLevelItem(0));
        QApplication::processEvents();
        node = tree->currentItem()->text(0);
        previewShown = preview->isVisible() && preview->PageCount() >= 1;
        model = static_cast<TfrmTemplateType*>(dialog)->ModelFile();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w->actTemplate->trigger();
    EXPECT_EQ(node, QStringLiteral("Default"));
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(model, pph);
    // The theme got the type's folder, empty.
    EXPECT_TRUE(QDir(Models.filePath(QStringLiteral("Biru/PPH23"))).exists());
}

} // namespace

namespace {

// The "Create New Template" dialog of an Indonesian installation: its title, labels, buttons,
// the document types offered (in their order), the built-in layout's node and each of the four
// refusals read in Indonesian; the dialog stays open after each.
QPushButton* btnOf(QWidget* dialog)
{
    return dialog->findChild<QPushButton*>(QStringLiteral("btnOK"));
}

TEST_F(TemplatesWindowTest, NewTemplateDialogSpeaksIndonesian)
{
    ScopedIndonesianMessages indonesian;
    QPointer<TfrmTemplates> w = OpenOnModels();
    ASSERT_FALSE(w.isNull());
    ScriptedDialogs dialogs;
    QStringList seen;
    QMap<QString, QString> texts;
    QStringList types;
    WhenModal([&](QWidget* dialog) {
        texts = ReadableTexts(dialog, {QStringLiteral("cbxTemplateType"), QStringLiteral("ListLayouts")});
        auto* type = dialog->findChild<QComboBox*>(QStringLiteral("cbxTemplateType"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("editTempName"));
        auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("ListLayouts"));
        for (int i = 0; i < type->count(); ++i)
            types << type->itemText(i);
        name->setFocus();
        // No name and no type: the name is asked first, then the type, then the layout; a name
        // the type already has is refused last.
        QTest::keyClick(name, Qt::Key_Return);
        QTest::keyClicks(name, QStringLiteral("Baru"));
        QTest::keyClick(name, Qt::Key_Return);
        seen << QStringLiteral("focus on type=%1").arg(dialog->focusWidget() == type);
        type->setCurrentIndex(type->findText(QStringLiteral("Bukti Jurnal Umum")));
        seen << tree->topLevelItem(0)->text(0);
        ShotOfWindow(dialog, "frmTemplateType-id");
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Return);
        tree->setCurrentItem(tree->topLevelItem(0));
        type->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Jurnal"));
        QTest::keyClick(btnOf(dialog), Qt::Key_Space);
        seen << QStringLiteral("focus on name=%1").arg(dialog->focusWidget() == name);
        seen << QStringLiteral("visible=%1").arg(dialog->isVisible());
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w->actTemplate->trigger();
    EXPECT_EQ(texts.value(QStringLiteral("title")), QStringLiteral("Buat Rancangan Baru"));
    QStringList shown = texts.values();
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("&Batal"), QStringLiteral("&OK"), QStringLiteral("Buat Rancangan Baru"),
                                  QStringLiteral("Nama Rancangan"), QStringLiteral("Pratinjau Tata Letak"),
                                  QStringLiteral("Pratinjau Tidak Tersedia ..."), QStringLiteral("Tata Letak"),
                                  QStringLiteral("Tipe Rancangan")}));
    EXPECT_EQ(types, (QStringList{
                         QStringLiteral("Faktur Penjualan"), QStringLiteral("Pesanan Penjualan"), QStringLiteral("Pengiriman Barang"),
                         QStringLiteral("Retur Penjualan"), QStringLiteral("Faktur Pembelian"), QStringLiteral("Penerimaan Barang"),
                         QStringLiteral("Pesanan Pembelian"), QStringLiteral("Retur Pembelian"), QStringLiteral("Pemindahan Barang"),
                         QStringLiteral("Faktur Pajak Lokal"), QStringLiteral("Pembayaran Pembelian"),
                         QStringLiteral("Penerimaan Penjualan"), QStringLiteral("Biaya Pekerjaan"),
                         QStringLiteral("Penyesuaian Persediaan"), QStringLiteral("Bukti Jurnal Umum"), QStringLiteral("Pembayaran"),
                         QStringLiteral("Penerimaan"), QStringLiteral("Faktur Pajak Luar Negeri"), QStringLiteral("Nota Retur"),
                         QStringLiteral("Penawaran Penjualan"), QStringLiteral("Permintaan Pembelian"), QStringLiteral("RMA"),
                         QStringLiteral("Entri Nomor Seri"), QStringLiteral("PPh Ps.23"), QStringLiteral("Tindakan RMA")}));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("focus on type=1"), QStringLiteral("Standar"),
                                 QStringLiteral("focus on name=1"), QStringLiteral("visible=1")}));
    EXPECT_EQ(dialogs.Messages(), (QStringList{QStringLiteral("Field Nama Rancangan harus diisi"),
                                               QStringLiteral("Field Tipe Rancangan harus diisi"),
                                               QStringLiteral("Silakan pilih tata letak rancangan."),
                                               QStringLiteral("Nama Rancangan Sudah Ada !")}));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TEMPLATE")), QStringLiteral("3"));
}

// A withholding-tax certificate started from its built-in layout where the model root holds no
// "Default PPh 23.frf" (an installation without model files): the template is made with the
// layout its builder gives, as a new company's is, and opens in the designer.
TEST_F(TemplatesWindowTest, PPh23FromTheBuiltInLayoutWithoutAModelFileIsMade)
{
    QPointer<TfrmTemplates> w = OpenOnModels();
    ASSERT_FALSE(w.isNull());
    ScriptedDialogs dialogs;
    WhenModal([](QWidget* dialog) {
        auto* type = dialog->findChild<QComboBox*>(QStringLiteral("cbxTemplateType"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("editTempName"));
        auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("ListLayouts"));
        type->setFocus();
        type->setCurrentIndex(type->findText(QStringLiteral("PPh Ps.23")));
        QTest::keyClick(type, Qt::Key_Tab);
        QTest::keyClicks(name, QStringLiteral("Bukti Potong"));
        tree->setFocus();
        tree->setCurrentItem(tree->topLevelItem(0));
        QTest::keyClick(tree, Qt::Key_Return);
        if (dialog->isVisible()) {
            name->setFocus();
            QTest::keyClick(name, Qt::Key_Return);
        }
    });
    w->actTemplate->trigger();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(dialogs.Messages().isEmpty()) << dialogs.Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select TEMPLATEID || ',' || NAME || ',' || iif(LAYOUT is null, 'none', 'kept') "
                                    "from TEMPLATE where TEMPLATETYPE = 31")),
              QStringLiteral("23,Bukti Potong,kept"));
    EXPECT_EQ(Designed, QList<int>{23});
}

// A model whose query names no connection of its own previews with the rows of the open
// company; so does one whose query names a connection the file does not hold.
TEST_F(TemplatesWindowTest, NewTemplateDialogPreviewsAModelsQueriesFromTheOpenCompany)
{
    QPointer<TfrmTemplates> w = OpenOnModels();
    ASSERT_FALSE(w.isNull());
    const QString folder = Models.filePath(QStringLiteral("Biru/Sales Invoice"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& database : {QString(), QStringLiteral("Elsewhere")}) {
        TfrxReport layout;
        auto* query = new TfrxIBXQuery(layout.DataPage());
        query->SetName(QStringLiteral("qryCompany"));
        query->SetDatabaseName(database);
        query->SetSQLText(QStringLiteral("select COMPANYNAME from COMPANY"));
        TfrxReportPage* page = layout.AddReportPage(QStringLiteral("Page1"));
        auto* band = new TfrxMasterData(page);
        band->SetName(QStringLiteral("MasterData1"));
        band->SetHeight(20);
        band->SetDataSetName(QStringLiteral("qryCompany"));
        auto* memo = new TfrxMemoView(band);
        memo->SetName(QStringLiteral("Memo1"));
        memo->SetWidth(200);
        memo->SetHeight(18);
        memo->SetText(QStringLiteral("[qryCompany.\"COMPANYNAME\"]"));
        layout.SaveToFile(QDir(folder).filePath(database.isEmpty() ? QStringLiteral("A Tanpa.frf") : QStringLiteral("B Lain.frf")));
    }
    QStringList seen;
    WhenModal([&seen](QWidget* dialog) {
        auto* type = dialog->findChild<QComboBox*>(QStringLiteral("cbxTemplateType"));
        auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("ListLayouts"));
        auto* preview = dialog->findChild<TfrxPreview*>(QStringLiteral("frPreview1"));
        type->setFocus();
        type->setCurrentIndex(type->findText(QStringLiteral("Sales Invoice")));
        for (int i = 1; i < tree->topLevelItemCount(); ++i) {
            tree->setCurrentItem(tree->topLevelItem(i));
            QApplication::processEvents();
            QStringList printed;
            if (preview->isVisible() && preview->Pages())
                for (int p = 0; p < preview->Pages()->Count(); ++p)
                    for (const TfrxPreparedItem& item : preview->Pages()->Page(p).Items)
                        if (item.Kind == TfrxItemKind::Text && !item.Text.trimmed().isEmpty())
                            printed << item.Text.trimmed();
            seen << tree->currentItem()->text(0) + QStringLiteral(": ") + printed.join(QLatin1Char('|'));
        }
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    w->actTemplate->trigger();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("A Tanpa (Biru): PT Uji"), QStringLiteral("B Lain (Biru): PT Uji")}));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

} // namespace

namespace {

// The dialog takes the workstation's font name and large-font settings, as every dialog does:
// its boxes and labels are drawn in that font, two points larger with large fonts.
TEST_F(TemplatesWindowTest, NewTemplateDialogTakesTheWorkstationsFont)
{
    QPointer<TfrmTemplates> w = OpenOnModels();
    ASSERT_FALSE(w.isNull());
    TRegIniFile settings(QString::fromLatin1(KestrovaRegistryKey));
    struct Seen { QString family; int size; QString treeFamily; };
    QList<Seen> seen;
    for (bool large : {false, true}) {
        settings.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("FontLarge"), large);
        settings.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("FontName"), QStringLiteral("DejaVu Serif"));
        WhenModal([&seen](QWidget* dialog) {
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("editTempName"));
            auto* tree = dialog->findChild<QTreeWidget*>(QStringLiteral("ListLayouts"));
            seen << Seen{name->font().family(), name->font().pointSize(), tree->font().family()};
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        w->actTemplate->trigger();
    }
    settings.DeleteKey(QStringLiteral("PREFERENCES"), QStringLiteral("FontLarge"));
    settings.DeleteKey(QStringLiteral("PREFERENCES"), QStringLiteral("FontName"));
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0].family, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(seen[0].treeFamily, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(seen[1].family, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(seen[1].size, seen[0].size + 2) << "large fonts grow the dialog's text";
}

} // namespace

namespace {

// A model chosen in the dialog that cannot be brought in (a file that is no layout) leaves no
// template behind, half-made or whole, and opens no designer; the clerk is told why.
TEST_F(TemplatesWindowTest, AModelThatCannotBeReadLeavesNoTemplateBehind)
{
    QPointer<TfrmTemplates> w = OpenOnModels();
    ASSERT_FALSE(w.isNull());
    const QString folder = Models.filePath(QStringLiteral("Biru/Journal Voucher"));
    ASSERT_TRUE(WriteModel(QDir(folder).filePath(QStringLiteral("Rusak.frf")), "<not a layout"));
    const QString before = Scalar(QStringLiteral("select count(*) || ',' || (select count(*) from TEMPLDET) from TEMPLATE"));
    ScriptedDialogs dialogs;
    WhenNewTemplateAsks(QStringLiteral("Journal Voucher"), QStringLiteral("Jurnal Rusak"), 1);
    w->actTemplate->trigger();
    ASSERT_EQ(Errors.size(), 1) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(Errors.first().startsWith(QStringLiteral("Can not load template from file %1.").arg(QDir(folder).filePath(QStringLiteral("Rusak.frf")))))
        << Errors.first().toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) || ',' || (select count(*) from TEMPLDET) from TEMPLATE")), before);
    EXPECT_TRUE(Designed.isEmpty());
    // The list still works: a new template goes through afterwards.
    WhenNewTemplateAsks(QStringLiteral("Journal Voucher"), QStringLiteral("Jurnal Utuh"), 0);
    w->actTemplate->trigger();
    EXPECT_EQ(Scalar(QStringLiteral("select list(NAME) from TEMPLATE where TEMPLATETYPE = 14 and TEMPLATEID > 22")), QStringLiteral("Jurnal Utuh"));
    EXPECT_EQ(Designed.size(), 1);
}

} // namespace
