/*
 * Writes small language files into a folder, loads them onto forms full of controls and checks
 * that the captions change and later return to the design texts. A file line holds a marker, a
 * key, the English and the translation; the key joins the form's name with a control's name, and
 * callbacks registered per class name read and write the control's texts. TestForm registers those
 * callbacks and builds the controls, and its Texts() gives a snapshot to compare. The design
 * snapshot has to be taken before LoadLanguage, since RestoreLanguage is judged against it. The
 * language setting lives outside the form, so tests that depend on it set it themselves. The last
 * tests feed the text functions directly, with no form.
 */
#include "LanguageTestSupport.h"

#include "ui/NvDBGrid.h"
#include "ui/NvImage.h"
#include "ui/SpeedListButton.h"
#include "ui/ThemedDBGrid.h"
#include "vcl/DBCtrls.h"

#include <gtest/gtest.h>

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <functional>

using namespace languagetest;

// A label class of its own: translated only when its kind is registered, never as a QLabel.
class TLanguageTestDerivedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

// A radio group: a titled box with one radio button per item.
class TLanguageTestRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    // Buttons are appended in the order of items, so index i here is the i in a file key such as
    // rgrChoice[1], which means "Two".
    TLanguageTestRadioGroup(const QString& title, const QStringList& items, QWidget* parent) : QGroupBox(title, parent)
    {
        auto* layout = new QVBoxLayout(this);
        for (const QString& item : items) {
            auto* b = new QRadioButton(item, this);
            Buttons.append(b);
            layout->addWidget(b);
        }
    }
    // Borrowed pointers: the group box is the parent of the buttons and deletes them.
    QList<QRadioButton*> Buttons;
};

// An action with a category.
class TLanguageTestAction : public QAction {
    Q_OBJECT
public:
    // The caption goes to QAction, which shows it; the category is kept here alone, so a
    // translation has to reach two separate places.
    TLanguageTestAction(const QString& caption, QString category, QObject* parent)
        : QAction(caption, parent), Category(std::move(category)) {}
    // Offered to the language layer as part 1 of the action, which makes its file key actSave[1].
    QString Category;
};

// A data grid: columns with a title and the name of the field they show.
class TLanguageTestGrid : public QTableWidget {
    Q_OBJECT
public:
    // titles needs at least as many entries as fields, because at(i) must stay in range. The grid
    // has no rows; its header items carry everything the tests look at.
    TLanguageTestGrid(const QStringList& fields, const QStringList& titles, QWidget* parent) : QTableWidget(0, int(fields.size()), parent)
    {
        for (int i = 0; i < fields.size(); ++i) {
            auto* header = new QTableWidgetItem(titles.at(i));
            // The field name travels with the header item under UserRole. The grid's PartKeySuffix
            // callback reads it back to form the key, so the role must be the same in both places.
            header->setData(Qt::UserRole, fields.at(i));
            setHorizontalHeaderItem(i, header);
        }
    }
};

namespace {

// Registers callbacks for the three test classes under their class names. The callbacks use
// static_cast without a check, so a name must stay paired with the class its callbacks cast to.
// TLanguageTestDerivedLabel and plain QTableWidget are not registered here, and the tests expect
// their texts to stay in English. It runs again for each TestForm, so the same names are
// registered repeatedly.
void RegisterTestKinds()
{
    TLanguageKind radio;
    radio.GetText = [](QObject* o, QString& t) { t = static_cast<QGroupBox*>(o)->title(); return true; };
    radio.SetText = [](QObject* o, const QString& t) { static_cast<QGroupBox*>(o)->setTitle(t); };
    // ItemCount gives the range for GetItem and SetItem, which index Buttons with at() and need 0
    // <= i < count.
    radio.ItemCount = [](QObject* o) { return int(static_cast<TLanguageTestRadioGroup*>(o)->Buttons.size()); };
    radio.GetItem = [](QObject* o, int i) { return static_cast<TLanguageTestRadioGroup*>(o)->Buttons.at(i)->text(); };
    radio.SetItem = [](QObject* o, int i, const QString& t) { static_cast<TLanguageTestRadioGroup*>(o)->Buttons.at(i)->setText(t); };
    TLanguageForm::RegisterLanguageKind(QStringLiteral("TLanguageTestRadioGroup"), radio);

    TLanguageKind action;
    // Two parts for any action: 0 is the text and 1 the category. GetPart and SetPart must agree
    // on this order, or a category would be written over the caption.
    action.PartCount = [](QObject*) { return 2; };
    action.GetPart = [](QObject* o, int i) {
        auto* a = static_cast<TLanguageTestAction*>(o);
        return i == 0 ? a->text() : a->Category;
    };
    action.SetPart = [](QObject* o, int i, const QString& t) {
        auto* a = static_cast<TLanguageTestAction*>(o);
        if (i == 0)
            a->setText(t);
        else
            a->Category = t;
    };
    TLanguageForm::RegisterLanguageKind(QStringLiteral("TLanguageTestAction"), action);

    TLanguageKind grid;
    grid.PartCount = [](QObject* o) { return static_cast<QTableWidget*>(o)->columnCount(); };
    // Replaces the bracketed index in the key by the field name: column 0 of DBGrid gives
    // DBGridITEMNO instead of DBGrid[0], so a key does not depend on the column's position. The
    // column needs a header item, as horizontalHeaderItem returns null where none was set.
    grid.PartKeySuffix = [](QObject* o, int i) {
        return static_cast<QTableWidget*>(o)->horizontalHeaderItem(i)->data(Qt::UserRole).toString();
    };
    grid.GetPart = [](QObject* o, int i) { return static_cast<QTableWidget*>(o)->horizontalHeaderItem(i)->text(); };
    grid.SetPart = [](QObject* o, int i, const QString& t) { static_cast<QTableWidget*>(o)->horizontalHeaderItem(i)->setText(t); };
    TLanguageForm::RegisterLanguageKind(QStringLiteral("TLanguageTestGrid"), grid);
}

// Names the object and hands back the same pointer with its concrete type, so creation and naming
// fit in one assignment. The parent argument does not set a parent; the object must get one from
// its own constructor or from a later call.
template <typename T>
T* Make(QWidget* parent, const char* name, T* w)
{
    w->setObjectName(QString::fromLatin1(name));
    (void)parent;
    return w;
}

// A list form with one control of every kind; a second instance, so it reads frmList's file.
struct TestForm {
    // Held by value, so its destructor deletes the child controls. The raw pointers below are
    // borrowed and end with the TestForm.
    QWidget Form;
    TTestLanguageForm* Language;
    QLabel* lblName;
    TNvLabel* lblNote;
    QPushButton* btnNew;
    QCheckBox* chkActive;
    QGroupBox* gbxOptions;
    QMenu* mnuFile;
    QAction* mniOpen;
    QTabWidget* pgcMain;
    QWidget* tsGeneral;
    QTreeWidget* lvwItems;
    // FormFile has an entry for this label, yet the text is expected to stay "Derived".
    TLanguageTestDerivedLabel* lblDerived;
    TLanguageTestRadioGroup* rgrChoice;
    TLanguageTestRadioGroup* rgrOther;
    TLanguageTestAction* actSave;
    TLanguageTestGrid* DBGrid;
    // Counterpart to DBGrid: FormFile offers it both an indexed key and a field-style key, and
    // neither is expected to take effect.
    QTableWidget* grdPlain;

    explicit TestForm(const QString& folder)
    {
        RegisterTestKinds();
        Form.setObjectName(QStringLiteral("frmList_2"));
        Form.setWindowTitle(QStringLiteral("List"));
        // Created before the controls exist. That works because the tests call LoadLanguage after
        // this constructor has finished, when the form is complete.
        Language = new TTestLanguageForm(&Form, folder);
        Language->setObjectName(QStringLiteral("LanguageForm1"));
        lblName = Make(&Form, "lblName", new QLabel(QStringLiteral("Name"), &Form));
        lblNote = Make(&Form, "lblNote", new TNvLabel(&Form));
        lblNote->setText(QStringLiteral("Note:\r\nsecond line"));
        btnNew = Make(&Form, "btnNew", new QPushButton(QStringLiteral("&New"), &Form));
        chkActive = Make(&Form, "chkActive", new QCheckBox(QStringLiteral("Active"), &Form));
        gbxOptions = Make(&Form, "gbxOptions", new QGroupBox(QStringLiteral("Options"), &Form));
        mnuFile = Make(&Form, "mnuFile", new QMenu(QStringLiteral("File"), &Form));
        // The action belongs to the menu, not directly to the form, so it is a grandchild of Form;
        // its key is still frmList.mniOpen, without the menu's name.
        mniOpen = Make(&Form, "mniOpen", mnuFile->addAction(QStringLiteral("Open")));
        pgcMain = Make(&Form, "pgcMain", new QTabWidget(&Form));
        // Made without a parent; addTab on the next line puts it under the tab widget. The caption
        // is stored by the tab widget and not by the page, which is why Texts() reads tabText(0)
        // while the file's key names tsGeneral.
        tsGeneral = Make(&Form, "tsGeneral", new QWidget);
        pgcMain->addTab(tsGeneral, QStringLiteral("General"));
        lvwItems = Make(&Form, "lvwItems", new QTreeWidget(&Form));
        lvwItems->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Name")});
        lblDerived = Make(&Form, "lblDerived", new TLanguageTestDerivedLabel(QStringLiteral("Derived"), &Form));
        rgrChoice = Make(&Form, "rgrChoice", new TLanguageTestRadioGroup(QStringLiteral("Choice"), {QStringLiteral("One"), QStringLiteral("Two")}, &Form));
        rgrOther = Make(&Form, "rgrOther", new TLanguageTestRadioGroup(QStringLiteral("Other"), {QStringLiteral("Yes"), QStringLiteral("No")}, &Form));
        actSave = Make(&Form, "actSave", new TLanguageTestAction(QStringLiteral("Save"), QStringLiteral("File"), &Form));
        DBGrid = Make(&Form, "DBGrid", new TLanguageTestGrid({QStringLiteral("ITEMNO"), QStringLiteral("ITEMDESC")},
                                                               {QStringLiteral("Item No."), QStringLiteral("Description")}, &Form));
        grdPlain = Make(&Form, "grdPlain", new QTableWidget(0, 1, &Form));
        grdPlain->setHorizontalHeaderItem(0, new QTableWidgetItem(QStringLiteral("Plain")));
    }

    // Every text the language layer may touch, in a fixed order.
    QStringList Texts() const
    {
        // Reads the controls afresh on each call. The position of a text matters: the load test
        // compares this list index by index with its own list of 23 texts, so an addition here
        // needs one at the same place there.
        return {Form.windowTitle(), lblName->text(), lblNote->text(), btnNew->text(), chkActive->text(),
                gbxOptions->title(), mnuFile->title(), mniOpen->text(), pgcMain->tabText(0),
                lvwItems->headerItem()->text(0), lvwItems->headerItem()->text(1), lblDerived->text(),
                rgrChoice->title(), rgrChoice->Buttons.at(0)->text(), rgrChoice->Buttons.at(1)->text(),
                rgrOther->title(), rgrOther->Buttons.at(0)->text(), rgrOther->Buttons.at(1)->text(),
                actSave->text(), actSave->Category, DBGrid->horizontalHeaderItem(0)->text(),
                DBGrid->horizontalHeaderItem(1)->text(), grdPlain->horizontalHeaderItem(0)->text()};
    }
};

// The bytes are Windows-1252: \x93 and \x94 must arrive as the curly quotes U+201C and U+201D.
// Keys match without regard to case, as the upper-case LBLNOTE entry shows. A radio group's item
// is expected to change only along with the group's own key, so rgrOther[0] leaves "Yes" alone,
// whereas an action's part needs no such companion and actSave[1] is applied by itself.
const QByteArray FormFile =
    "~frmList;\"List\";\"Daftar\"\r\n"
    "~frmList.lblName;\"Name\";\"Nama\"\r\n"
    "~frmList.lblName;\"Name\";\"Nama kedua\"\r\n" // the first line of a key wins
    "~FRMLIST.LBLNOTE;\"Note:#13#10second line\";\"Catatan:#13#10baris kedua\"\r\n"
    "~frmList.btnNew;\"&New\";\"&Baru\"\r\n"
    "~frmList.chkActive;\"Active\";\"Aktif \x93ya\x94\"\r\n"
    "~frmList.gbxOptions;\"Options\";\"Pilihan\"\r\n"
    "~frmList.mnuFile;\"File\";\"Berkas\"\r\n"
    "~frmList.mniOpen;\"Open\";\"Buka\"\r\n"
    "~frmList.tsGeneral;\"General\";\"Umum\"\r\n"
    "~frmList.lvwItems[1];\"Name\";\"Nama Barang\"\r\n"
    "~frmList.lblDerived;\"Derived\";\"Turunan\"\r\n"
    "~frmList.rgrChoice;\"Choice\";\"Pilih\"\r\n"
    "~frmList.rgrChoice[1];\"Two\";\"Dua\"\r\n"
    "~frmList.rgrOther[0];\"Yes\";\"Ya\"\r\n"        // the group's own key is absent
    "~frmList.actSave[1];\"File\";\"Berkas\"\r\n"    // only the category
    "~frmList.DBGridITEMNO;\"Item No.\";\"No. Barang\"\r\n"
    "~frmList.grdPlain[0];\"Plain\";\"Polos\"\r\n"
    "~frmList.grdPlainPLAIN;\"Plain\";\"Polos\"\r\n"
    "this line is no entry\r\n"
    "\r\n";

class LanguageFormTest : public LanguageFolderTest {};

TEST_F(LanguageFormTest, LoadSwitchesTheCaptionsAndRestoreGivesBackTheDesign)
{
    WriteBytes(Folder() + QStringLiteral("frmList.Ina"), FormFile);
    TestForm f(Folder());
    // Taken before the load, while the controls still show the texts given in the TestForm
    // constructor.
    const QStringList design = f.Texts();

    f.Language->LoadLanguage();
    // Same order as Texts(). lblName becomes "Nama" and not "Nama kedua"; the first list header
    // stays "Code" and the second grid title "Description", because the file has no entry for
    // them.
    const QStringList expected = {
        QStringLiteral("Daftar"), QStringLiteral("Nama"), QStringLiteral("Catatan:\r\nbaris kedua"), QStringLiteral("&Baru"),
        QString::fromUtf8("Aktif \u201Cya\u201D"), QStringLiteral("Pilihan"), QStringLiteral("Berkas"), QStringLiteral("Buka"),
        QStringLiteral("Umum"), QStringLiteral("Code"), QStringLiteral("Nama Barang"), QStringLiteral("Derived"),
        QStringLiteral("Pilih"), QStringLiteral("One"), QStringLiteral("Dua"),
        QStringLiteral("Other"), QStringLiteral("Yes"), QStringLiteral("No"),
        QStringLiteral("Save"), QStringLiteral("Berkas"), QStringLiteral("No. Barang"),
        QStringLiteral("Description"), QStringLiteral("Plain")};
    // Stops the test on a length mismatch, since the loop below would otherwise index past the end
    // of the shorter list.
    ASSERT_EQ(f.Texts().size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(f.Texts().at(i), expected.at(i)) << "text " << i;

    // The English setting restores; restoring twice gives the same texts.
    SaveLanguageSetting(0);
    f.Language->RestoreLanguage();
    EXPECT_EQ(f.Texts(), design);
    // By now the controls show English again, so this call must cope with having nothing left to
    // put back.
    f.Language->RestoreLanguage();
    EXPECT_EQ(f.Texts(), design);
}

// The risk is in the second load: it finds translated captions on the controls, and remembering
// those as the originals would make the later restore return "Daftar" instead of "List".
TEST_F(LanguageFormTest, ALoadOverALoadStillRestoresTheDesign)
{
    WriteBytes(Folder() + QStringLiteral("frmList.Ina"), FormFile);
    TestForm f(Folder());
    const QStringList design = f.Texts();
    f.Language->LoadLanguage();
    const QStringList translated = f.Texts();
    // Without this, a load that changed nothing would let the remaining comparisons pass without
    // testing anything.
    ASSERT_NE(translated, design);
    // A second load (a language switch back and forth) gives the same texts ...
    f.Language->LoadLanguage();
    EXPECT_EQ(f.Texts(), translated);
    // ... and one restore still gives back the design, not the first translation.
    f.Language->RestoreLanguage();
    EXPECT_EQ(f.Texts(), design);
}

TEST_F(LanguageFormTest, NothingChangesWithoutTheFileOrWithEnglish)
{
    // Setting 0 is English and 1 the translation. The English case does write a valid file, so
    // there the setting alone has to prevent the change.
    const struct {
        const char* Name;
        int Setting;
        bool WriteFile;
        bool AsFolder;
    } cases[] = {
        {"missing file", 1, false, false},
        {"English", 0, true, false},
        {"file that cannot be read", 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new folder per case keeps the file written for the English case away from the last
        // one, where mkdir needs the name to be free.
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        if (c.WriteFile)
            WriteBytes(folder + QStringLiteral("frmList.Ina"), FormFile);
        if (c.AsFolder) {
            // A directory with the language file's name exists but cannot be opened and read as a
            // file, which gives a read failure without touching permissions.
            ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("frmList.Ina")));
        }
        // Set in every round, because the value saved by the previous case would otherwise carry
        // over.
        SaveLanguageSetting(c.Setting);
        TestForm f(folder);
        const QStringList design = f.Texts();
        EXPECT_NO_THROW(f.Language->LoadLanguage());
        EXPECT_EQ(f.Texts(), design);
        // Unchanged texts alone could also come from replacing a text by an equal one; the empty
        // key list shows that no replacement was recorded.
        EXPECT_TRUE(f.Language->ReplacedKeys().isEmpty());
    }
}

TEST_F(LanguageFormTest, AHostileFileLoadsWhatIsWholeAndLeavesTheRestInEnglish)
{
    // Damaged entries among whole ones: a missing closing quote, a line of a million bytes,
    // NUL and control bytes, a key with no fields, lines cut in the middle of a field.
    QByteArray bytes;
    bytes += "~frmList.lblName;\"Name\";\"Nama\"\r\n";
    bytes += "~frmList.btnNew;\"&New\r\n";
    // 1 << 20 is 1,048,576 letters, the same number the size check on chkActive expects after the
    // load.
    bytes += "~frmList.chkActive;\"Active\";\"" + QByteArray(1 << 20, 'A') + "\"\r\n";
    static const char binary[] = "\x00\x01\xff\xfe~frmList.gbxOptions\x00;\"Options\";\"Pilihan\"\r\n";
    // The explicit length keeps the embedded NUL bytes; building from a plain char pointer would
    // stop at the first byte. The - 1 drops the terminator that the literal adds.
    bytes += QByteArray(binary, sizeof binary - 1);
    bytes += "~frmList.mnuFile\r\n";
    bytes += "~frmList.mniOpen;\"\r\n";
    // Both fields are present but empty; the tab is expected to keep "General" and not to become
    // blank.
    bytes += "~frmList.tsGeneral;;\r\n";
    bytes += QByteArray(4096, '\xff');
    // The leading line break ends the run of 0xFF bytes. Without it the rgrChoice entry would be
    // part of that line and could not show that loading recovers after the damage.
    bytes += "\r\n~frmList.rgrChoice;\"Choice\";\"Pilih\"\r\n";
    // The file ends inside the last field, with neither a closing quote nor a line break.
    bytes += "~frmList.grdPlain[0];\"Plain\";\"Pol";
    WriteBytes(Folder() + QStringLiteral("frmList.Ina"), bytes);
    TestForm f(Folder());
    const QStringList design = f.Texts();
    ASSERT_NO_THROW(f.Language->LoadLanguage());
    EXPECT_EQ(f.lblName->text(), QStringLiteral("Nama"));
    EXPECT_EQ(f.rgrChoice->title(), QStringLiteral("Pilih"));
    // The entries without a third field keep the design's English.
    EXPECT_EQ(f.btnNew->text(), QStringLiteral("&New"));
    EXPECT_EQ(f.mnuFile->title(), QStringLiteral("File"));
    EXPECT_EQ(f.mniOpen->text(), QStringLiteral("Open"));
    EXPECT_EQ(f.pgcMain->tabText(0), QStringLiteral("General"));
    // The long line is an entry like any other and is applied whole.
    EXPECT_EQ(f.chkActive->text().size(), 1 << 20);
    // A partly applied file must be undone as completely as a whole one, including the very long
    // caption.
    f.Language->RestoreLanguage();
    EXPECT_EQ(f.Texts(), design);
}

// A submenu and the action that opens it on the menu bar share one text: a switch to the
// translation and back gives the menu bar its design caption again.
TEST_F(LanguageFormTest, AMenuBarTitleReturnsToTheDesignAfterASwitchBack)
{
    // The menu and its action get separate keys with the same translation, so both entries address
    // the one shared text.
    WriteBytes(Folder() + QStringLiteral("frmList.Ina"), "~frmList.mnuFile;\"File\";\"&Berkas\"\r\n"
                                                         "~frmList.mnuFileItem;\"File\";\"&Berkas\"\r\n"
                                                         "~frmList.mniOpen;\"Open\";\"Buka\"\r\n");
    TestForm f(Folder());
    auto* bar = new QMenuBar(&f.Form);
    bar->addMenu(f.mnuFile);
    // addMenu places the menu's own menuAction() on the bar, and QMenu keeps its title as that
    // action's text. Naming the action makes it a second target: whichever of the two is handled
    // later already sees "&Berkas", which must not be taken for the design text "File".
    f.mnuFile->menuAction()->setObjectName(QStringLiteral("mnuFileItem"));
    // The second round starts from restored controls and shows that nothing remembered in the
    // first one distorts the next switch.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SaveLanguageSetting(1);
        f.Language->LoadLanguage();
        EXPECT_EQ(bar->actions().first()->text(), QStringLiteral("&Berkas"));
        EXPECT_EQ(f.mnuFile->title(), QStringLiteral("&Berkas"));
        EXPECT_EQ(f.mniOpen->text(), QStringLiteral("Buka"));
        SaveLanguageSetting(0);
        f.Language->RestoreLanguage();
        EXPECT_EQ(bar->actions().first()->text(), QStringLiteral("File"));
        EXPECT_EQ(f.mnuFile->title(), QStringLiteral("File"));
        EXPECT_EQ(f.mniOpen->text(), QStringLiteral("Open"));
    }
}

// An index of -1 means the whole component, and a null component means the form itself. The form's
// name frmList_2 appears in the keys as frmList.
TEST_F(LanguageFormTest, ComponentKeys)
{
    TestForm f(Folder());
    EXPECT_EQ(f.Language->GetComponentKey(-1, nullptr), QStringLiteral("frmList"));
    EXPECT_EQ(f.Language->GetComponentKey(-1, f.btnNew), QStringLiteral("frmList.btnNew"));
    // The list has just columns 0 and 1; the key is built from the number given, whether or not
    // such a column exists.
    EXPECT_EQ(f.Language->GetComponentKey(2, f.lvwItems), QStringLiteral("frmList.lvwItems[2]"));
    EXPECT_EQ(f.Language->GetComponentKey(0, f.DBGrid), QStringLiteral("frmList.DBGridITEMNO"));
}

// The program's own grids, speed list button and data-aware radio group.
TEST_F(LanguageFormTest, ProgramControlsAreTranslatedByTheirExactClass)
{
    // ThemeGridITEMNO has an entry but is expected to stay unchanged, while the same field in
    // NvGrid is translated. NvGridUNITPRICE names a field that no column shows, so it has nothing
    // to act on.
    WriteBytes(Folder() + QStringLiteral("frmItems.Ina"),
               "~frmItems.NvGridITEMNO;\"Item No.\";\"No. Barang\"\r\n"
               "~frmItems.NvGridUNITPRICE;\"Price\";\"Harga\"\r\n"
               "~frmItems.ThemeGridITEMNO;\"Item No.\";\"No. Barang\"\r\n"
               "~frmItems.slbNew;\"New\";\"Baru\"\r\n"
               "~frmItems.rgrKind;\"Kind\";\"Jenis\"\r\n"
               "~frmItems.rgrKind[1];\"Credit\";\"Kredit\"\r\n");
    QWidget form;
    form.setObjectName(QStringLiteral("frmItems"));
    TTestLanguageForm language(&form, Folder());
    auto* nvGrid = new TNvDBGrid(&form);
    nvGrid->setObjectName(QStringLiteral("NvGrid"));
    auto* themeGrid = new TThemeDBGrid(&form);
    themeGrid->setObjectName(QStringLiteral("ThemeGrid"));
    // The casts give the list one element type, which the loop needs. The leading :: picks the
    // global TDBGrid, as the ThemedDBGrid namespace has a class of the same name.
    for (auto* grid : {static_cast<::TDBGrid*>(nvGrid), static_cast<::TDBGrid*>(themeGrid)}) {
        for (const char* field : {"ITEMNO", "ITEMDESC"}) {
            TColumn* column = grid->Columns().Add();
            column->SetFieldName(QString::fromLatin1(field));
            // The lower-case caption "itemno" differs from the file's English "Item No." on
            // purpose of the check: the column still becomes "No. Barang", so the key decides and
            // not the text shown.
            column->Title().SetCaption(QString::fromLatin1(field).toLower());
        }
    }
    auto* slbNew = new TSpeedListButton(&form);
    slbNew->setObjectName(QStringLiteral("slbNew"));
    slbNew->SetCaption(QStringLiteral("New"));
    auto* rgrKind = new TDBRadioGroup(&form);
    rgrKind->setObjectName(QStringLiteral("rgrKind"));
    rgrKind->setTitle(QStringLiteral("Kind"));
    rgrKind->SetItems({QStringLiteral("Cash"), QStringLiteral("Credit")});
    // The pointers are collected before the load and read after it, so the comparison relies on
    // the same button objects surviving both the load and the restore.
    const auto buttons = rgrKind->findChildren<QAbstractButton*>();
    ASSERT_EQ(buttons.size(), 2);

    const auto texts = [&] {
        return QStringList{nvGrid->Columns().Items(0)->Title().Caption(), nvGrid->Columns().Items(1)->Title().Caption(),
                           themeGrid->Columns().Items(0)->Title().Caption(), slbNew->Caption(), rgrKind->title(),
                           buttons.at(0)->text(), buttons.at(1)->text()};
    };
    // Evaluated now and kept as a copy; later calls of texts() read the current captions again.
    const QStringList design = texts();
    language.LoadLanguage();
    EXPECT_EQ(texts(), QStringList({QStringLiteral("No. Barang"), QStringLiteral("itemdesc"), QStringLiteral("itemno"),
                                    QStringLiteral("Baru"), QStringLiteral("Jenis"), QStringLiteral("Cash"), QStringLiteral("Kredit")}));
    // The stored choices stay the data's values, whatever the buttons show.
    EXPECT_EQ(rgrKind->Items(), QStringList({QStringLiteral("Cash"), QStringLiteral("Credit")}));
    language.RestoreLanguage();
    EXPECT_EQ(texts(), design);
}

// An underscore followed by nothing but digits up to the end is cut, once: a_b_3 gives a_b. With
// no digits (frmItem_) or other characters after them (frmItem_2a) the name stays whole.
TEST(LanguageTextTest, FormKeys)
{
    const struct {
        const char* Name;
        const char* Key;
    } cases[] = {
        {"frmItem_12", "frmItem"}, {"frmARInvoice_1", "frmARInvoice"}, {"frm_Main", "frm_Main"},
        {"frmItem_", "frmItem_"},  {"frmItem_2a", "frmItem_2a"},       {"frmItem", "frmItem"},
        {"a_b_3", "a_b"},          {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TLanguage::GetFormKey(QString::fromLatin1(c.Name)), QString::fromLatin1(c.Key)) << c.Name;
}

TEST(LanguageTextTest, LinesBreaksAndCodePage)
{
    // CR LF counts as one break, while a lone CR or LF also ends a line. Two LF in a row leave an
    // empty line, hence the empty string between d and e.
    EXPECT_EQ(TLanguage::SplitLines(QStringLiteral("a\r\nb\rc\nd\n\ne")),
              QStringList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QString(), QStringLiteral("e")}));
    // The text is changed in place. Each code is replaced on its own, so #10#13 becomes LF CR in
    // that order, and #1 is left as it is because it is neither code.
    QString text = QStringLiteral("x#13#10y#10#13z#1");
    TLanguage::DecodeLineBreaks(text);
    EXPECT_EQ(text, QStringLiteral("x\r\ny\n\rz#1"));
    // Every byte maps to one character; 0x80-0x9F are the Windows-1252 punctuation.
    const QString decoded = TLanguage::DecodeWindows1252(QByteArray("\x80\x8A\x91\x92\x99\x9F\xA0\xE9\xFF\x81", 10));
    // Byte 0x81 has no character in Windows-1252 and comes out as U+0081, so the ten bytes still
    // give ten characters. From 0xA0 upward the code point equals the byte.
    EXPECT_EQ(decoded, QString::fromUtf8("\u20AC\u0160\u2018\u2019\u2122\u0178\u00A0\u00E9\u00FF\u0081"));
}

TEST(LanguageTextTest, ParsingKeepsMarkersAndFileOrder)
{
    TLanguage language;
    // The lines are handed over directly, so LoadLanguage parses without a file. The middle line
    // has no entry form and is skipped, which puts A.key at index 1 and not 2.
    language.SetLines({QStringLiteral("#b.key;\"B\";\"Be\""), QStringLiteral("no entry"), QStringLiteral("$A.key;\"A\";\"A#13#10a\"")});
    language.LoadLanguage();
    // File order is kept, not sorted, and so is the spelling of the keys. The four lists run in
    // parallel: index 1 gives A.key, its marker $, the original A and the translation with a real
    // line break.
    EXPECT_EQ(language.Keys(), QStringList({QStringLiteral("b.key"), QStringLiteral("A.key")}));
    EXPECT_EQ(language.Markers(), QStringList({QStringLiteral("#"), QStringLiteral("$")}));
    EXPECT_EQ(language.OriginalTexts(), QStringList({QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(language.Translations(), QStringList({QStringLiteral("Be"), QStringLiteral("A\r\na")}));
    // The lookup ignores case although the stored key keeps its own.
    EXPECT_EQ(language.IndexOfKey(QStringLiteral("a.KEY")), 1);
    // Neither value is set in this test, so these are what the object reports after parsing bare
    // lines.
    EXPECT_EQ(language.LanguageName(), QStringLiteral("Indonesia"));
    EXPECT_EQ(language.LanguageID(), 0);
}

} // namespace

#include "LanguageFormTest.moc"
