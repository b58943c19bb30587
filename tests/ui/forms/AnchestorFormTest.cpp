// The base form: colour scheme, tab bookkeeping in the main window, notices to the tree menu
// and the main window, the close request, key preview and Enter navigation.

#include <QtGui/QInputMethodEvent>
#include "ui/AnchestorForm.h"

#include "core/AnchestorDataModule.h"
#include "core/UtilityDialog.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "support/CompanyFixture.h"
#include "vcl/Controls.h"
#include "widgets/SkinEngine.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace anchestorformtest {

struct Received {
    unsigned msg;
    WPARAM wParam;
    LPARAM lParam;
    bool formAlive;          // the form behind lParam still existed when the message arrived
    QString relationID;      // its RelationID at that moment
};

// A form as a descendant builds it: two edits, a close action of its own, recorded keys.
class TTestForm : public TAnchestorForm {
public:
    explicit TTestForm(const QString& caption = QStringLiteral("Test Form"), TCloseAction action = caFree)
        : FAction(action)
    {
        setObjectName(QStringLiteral("frmTest"));
        setWindowTitle(caption);
        SetTabImageIndex(22);
        auto* layout = new QVBoxLayout(this);
        Edit1 = new QLineEdit(this);
        Edit1->setObjectName(QStringLiteral("Edit1"));
        Edit2 = new QLineEdit(this);
        Edit2->setObjectName(QStringLiteral("Edit2"));
        layout->addWidget(Edit1);
        layout->addWidget(Edit2);
    }

    void FormClose(QObject* sender, TCloseAction& action) override
    {
        action = FAction;
        TAnchestorForm::FormClose(sender, action);
    }

    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override
    {
        KeyDowns.push_back({sender, key});
        if (key == Qt::Key_F9)
            key = 0;
        TAnchestorForm::FormKeyDown(sender, key, shift);
    }

    // The entry forms' rule: Enter moves to the next control; 'x' is refused; 'a' becomes 'b'.
    void FormKeyPress(QObject* sender, QChar& keyChar) override
    {
        KeyPresses.push_back({sender, keyChar});
        if (keyChar == QChar(u'\r')) {
            SelectNextControl(this);
            keyChar = QChar();
        } else if (keyChar == QChar(u'x')) {
            keyChar = QChar();
        } else if (keyChar == QChar(u'a')) {
            keyChar = QChar(u'b');
        }
    }

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    std::vector<std::pair<QObject*, int>> KeyDowns;
    std::vector<std::pair<QObject*, QChar>> KeyPresses;

private:
    TCloseAction FAction;
};

// A stand-in for the main window with its tab bar and skin engine, and for the tree menu.
class AnchestorFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });
        Main = std::make_unique<QWidget>();
        Main->resize(900, 600);
        auto* layout = new QVBoxLayout(Main.get());
        Tabs = new QTabBar(Main.get());
        Tabs->setObjectName(QStringLiteral("MainTabBar"));
        Tabs->setTabsClosable(true);
        layout->addWidget(Tabs);
        layout->addStretch();
        MainHandle = RegisterWindow(Main.get(), [this](const TMessageEvent& m) { Record(MainMessages, m); });
        SetMainWindowHandle(MainHandle);

        Menu = std::make_unique<QWidget>();
        Menu->setObjectName(QString::fromLatin1(TreeViewMenuName));
        MenuHandle = RegisterWindow(Menu.get(), [this](const TMessageEvent& m) { Record(MenuMessages, m); });
    }

    void TearDown() override
    {
        Forms.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetMainWindowHandle(0);
        SetTreeMenuWindowHandle(0);
        Menu.reset();
        Main.reset();
        PageCreateMode = -1;
        SetApplicationExceptionHandler(nullptr);
    }

    static void Record(std::vector<Received>& into, const TMessageEvent& m)
    {
        auto* form = qobject_cast<TAnchestorForm*>(WindowFromHandle(HWND(m.LParam)));
        into.push_back({m.Msg, m.WParam, m.LParam, form != nullptr, form ? form->RelationID() : QString()});
    }

    TTestForm* NewForm(const QString& caption = QStringLiteral("Test Form"), TCloseAction action = caFree)
    {
        TTestForm* f = CreateForm<TTestForm>(caption, action);
        Forms.emplace_back(f);
        return f;
    }

    static void Pump()
    {
        QCoreApplication::sendPostedEvents(nullptr, TMessageEvent::EventType());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<QWidget> Main;
    std::unique_ptr<QWidget> Menu;
    QTabBar* Tabs = nullptr;
    HWND MainHandle = 0;
    HWND MenuHandle = 0;
    std::vector<Received> MainMessages;
    std::vector<Received> MenuMessages;
    QStringList Errors;
    // QPointer: forms closed with caFree go by themselves.
    struct Owned {
        explicit Owned(TAnchestorForm* f) : P(f) {}
        Owned(Owned&&) = default;
        ~Owned() { delete P.data(); }
        QPointer<TAnchestorForm> P;
    };
    std::vector<Owned> Forms;
};

// ---------------------------------------------------------------- colours

TEST(AnchestorFormColors, PresetsFromTheDefaultBaseColour)
{
    struct Case {
        const char* name;
        TColor (*routine)(TColor);
        TColor expected;
    };
    const Case cases[] = {
        {"ColorForm", &ColorForm, 0x00F8F5F0},
        {"ColorLabel", &ColorLabel, 0x00EAE0CF},
        {"ColorGradientEnd", &ColorGradientEnd, 0x00D8C19F},
        {"ColorGridFixed", &ColorGridFixed, 0x00BEAA86},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.routine(DefaultSchemeBaseColor), c.expected) << c.name;
}

TEST(AnchestorFormColors, ShiftKeepsGreysAndResolvesSystemColours)
{
    // A grey has no saturation: a luminance shift keeps it grey.
    const TColor grey = ShiftColorHLS(0x00808080, 0, 20, 0);
    EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);
    EXPECT_EQ(grey & 0xFF, (grey >> 16) & 0xFF);
    EXPECT_GT(grey & 0xFF, 0x80u);
    // No shift returns the colour; a system colour resolves to its RGB value first.
    EXPECT_EQ(ShiftColorHLS(0x00FFFFFF, 0, 0, 0), 0x00FFFFFFu);
    EXPECT_EQ(ShiftColorHLS(0xFF00000F, 0, 0, 0), ColorToRGB(0xFF00000F));
    // Luminance past the top clamps each channel at 255.
    EXPECT_EQ(ShiftColorHLS(0x00F0F0F0, 0, 200, 0), 0x00FFFFFFu);
}

TEST_F(AnchestorFormTest, SchemeWithoutSkinComesFromTheRegistryDefault)
{
    TTestForm* form = NewForm();
    EXPECT_EQ(form->SchemeBase(), DefaultSchemeBaseColor);
    EXPECT_EQ(form->SchemeForm(), 0x00F8F5F0u);
    EXPECT_EQ(form->SchemeLabel(), 0x00EAE0CFu);
    EXPECT_EQ(form->SchemeGradientEnd(), 0x00D8C19Fu);
    EXPECT_EQ(form->SchemeGridFixed(), 0x00BEAA86u);
    RefreshColors(form);
    EXPECT_EQ(form->Color(), 0x00F8F5F0u);
    EXPECT_EQ(WidgetColor(form), 0x00F8F5F0u);
}

TEST_F(AnchestorFormTest, SchemeFollowsTheStoredBaseColour)
{
    struct Case {
        const char* name;
        QString stored;     // empty: the PREFERENCES section is missing
        TColor base;
    };
    const Case cases[] = {
        {"section missing: default, written back", QString(), DefaultSchemeBaseColor},
        {"stored colour", QStringLiteral("$00808040"), 0x00808040},
        {"text that is no colour", QStringLiteral("bluish"), DefaultSchemeBaseColor},
    };
    for (const Case& c : cases) {
        {
            TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
            reg.EraseSection(QStringLiteral("PREFERENCES"));
            if (!c.stored.isEmpty())
                reg.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("ExplorerColor"), c.stored);
        }
        std::unique_ptr<TTestForm> form(CreateForm<TTestForm>());
        EXPECT_EQ(form->SchemeBase(), c.base) << c.name;
        EXPECT_EQ(form->SchemeForm(), ColorForm(c.base)) << c.name;
        EXPECT_EQ(form->SchemeLabel(), ColorLabel(c.base)) << c.name;
        EXPECT_EQ(form->SchemeGradientEnd(), ColorGradientEnd(c.base)) << c.name;
        EXPECT_EQ(form->SchemeGridFixed(), ColorGridFixed(c.base)) << c.name;
        if (c.stored.isEmpty()) {
            TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
            EXPECT_EQ(reg.ReadString(QStringLiteral("PREFERENCES"), QStringLiteral("ExplorerColor"), QString()),
                      QStringLiteral("$00A7844E"));
        }
    }
    TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).EraseSection(QStringLiteral("PREFERENCES"));
}

TEST_F(AnchestorFormTest, ControlsOnTabSheetsTurnWhite)
{
    TTestForm* form = NewForm();
    auto* pages = new QTabWidget(form);
    auto* sheet = new QWidget;
    pages->addTab(sheet, QStringLiteral("Page"));
    auto* label = new QLabel(QStringLiteral("On sheet"), sheet);
    auto* check = new QCheckBox(sheet);
    auto* panel = new QFrame(sheet);
    auto* edit = new QLineEdit(sheet);
    auto* outside = new QLabel(QStringLiteral("Outside"), form);
    RefreshColors(form);
    for (QWidget* w : {sheet, static_cast<QWidget*>(label), static_cast<QWidget*>(check), static_cast<QWidget*>(panel)})
        EXPECT_EQ(WidgetColor(w), 0x00FFFFFFu) << w->metaObject()->className();
    EXPECT_FALSE(ParentColor(label));
    EXPECT_FALSE(ParentColor(panel));
    EXPECT_TRUE(ParentColor(outside));
    EXPECT_FALSE(edit->property("Color").isValid()) << "edits on a sheet keep their colour";
    // Entry controls get the entry colour on request; other controls are left alone.
    SetEditControlColor(edit);
    SetEditControlColor(label);
    EXPECT_EQ(WidgetColor(edit), EditEntryColor);
    EXPECT_EQ(WidgetColor(label), 0x00FFFFFFu);
}

TEST_F(AnchestorFormTest, SkinColoursAndTheSkinAppliedOnceOnFirstPaint)
{
    auto* engine = new TSkinEngine(Main.get());
    engine->setObjectName(QStringLiteral("SuiSkinEngine"));
    engine->SetColor(2, 0x00E0E0E0);
    engine->SetColor(10, 0x00C0C0C0);
    engine->SetColor(13, 0x00A0A0A0);
    engine->SetActive(true);

    TTestForm* form = NewForm();
    EXPECT_EQ(form->SchemeForm(), 0x00E0E0E0u);
    EXPECT_EQ(form->SchemeGradientEnd(), 0x00C0C0C0u);
    EXPECT_EQ(form->SchemeGridFixed(), 0x00A0A0A0u);
    EXPECT_EQ(form->SchemeLabel(), ColorLabel(0x00A0A0A0));
    EXPECT_FALSE(form->SkinApplied());

    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    form->repaint();
    EXPECT_TRUE(form->SkinApplied());
    EXPECT_TRUE(TSkinEngine::IsSkinned(form->Edit1));
    // Later paints leave the skin alone.
    engine->UnskinControl(form->Edit1);
    form->repaint();
    form->repaint();
    EXPECT_FALSE(TSkinEngine::IsSkinned(form->Edit1));
}

// ---------------------------------------------------------------- tabs

TEST_F(AnchestorFormTest, TabCarriesHandleCaptionAndImageAndFollowsTheCaption)
{
    Main->show();
    ASSERT_TRUE(TAnchestorForm::IsTabbedMode());
    TTestForm* form = NewForm(QStringLiteral("Sales Invoice Number 2024-001"));
    ASSERT_EQ(Tabs->count(), 1);
    EXPECT_EQ(FormTabTag(Tabs, 0), form->Handle());
    EXPECT_EQ(Tabs->tabText(0), QStringLiteral("Sales Invoice Number 2024-001"));
    EXPECT_EQ(Tabs->tabToolTip(0), QStringLiteral("Sales Invoice Number 2024-001"));
    EXPECT_EQ(FormTabImageIndex(Tabs, 0), 22);
    EXPECT_TRUE(FormTabHasCloseButton(Tabs, 0));
    EXPECT_EQ(Tabs->currentIndex(), 0);
    EXPECT_EQ(form->HelpKeyword(), QString::fromLatin1(MdiChildMaximizedKeyword));
    EXPECT_TRUE(form->KeyPreview());

    // The whole new caption.
    form->SetCaptionForm(nullptr, QStringLiteral("Sales Invoice Number 2024-002"));
    EXPECT_EQ(Tabs->tabText(0), QStringLiteral("Sales Invoice Number 2024-002"));
    EXPECT_EQ(Tabs->tabToolTip(0), QStringLiteral("Sales Invoice Number 2024-002"));

    // Activation selects the form's tab.
    TTestForm* second = NewForm(QStringLiteral("Short"));
    ASSERT_EQ(Tabs->count(), 2);
    EXPECT_EQ(Tabs->currentIndex(), 1);
    EXPECT_EQ(Tabs->tabText(1), QStringLiteral("Short"));
    form->FormActivate(form);
    EXPECT_EQ(Tabs->currentIndex(), 0);

    // A freed form takes its tab along.
    delete second;
    ASSERT_EQ(Tabs->count(), 1);
    EXPECT_EQ(FormTabTag(Tabs, 0), form->Handle());
}

TEST_F(AnchestorFormTest, PageCreateModeOneGivesNoCaptionBarAndNoCloseButton)
{
    Main->show();
    PageCreateMode = 1;
    TTestForm* form = NewForm(QStringLiteral("Web Page"));
    PageCreateMode = -1;
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    ASSERT_EQ(Tabs->count(), 1);
    EXPECT_FALSE(FormTabHasCloseButton(Tabs, 0));
    const auto side = static_cast<QTabBar::ButtonPosition>(
        Tabs->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, Tabs));
    EXPECT_EQ(Tabs->tabButton(0, side), nullptr);

    TTestForm* normal = NewForm(QStringLiteral("Normal"));
    EXPECT_FALSE(normal->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(FormTabHasCloseButton(Tabs, 1));
    EXPECT_NE(Tabs->tabButton(1, side), nullptr);
}

// ---------------------------------------------------------------- notices and closing

TEST_F(AnchestorFormTest, CloseQueryNotifiesTheTreeMenuWhileTheFormLives)
{
    struct Case {
        const char* name;
        QString relation;      // empty: no data module
        QString expected;
    };
    const Case cases[] = {
        {"no data module", QString(), QStringLiteral("-1")},
        {"data module with a key", QStringLiteral("42"), QStringLiteral("42")},
        {"data module without a key", QStringLiteral(""), QStringLiteral("-1")},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        MenuMessages.clear();
        QPointer<TTestForm> form = NewForm();
        if (i > 0) {
            auto* dm = new TAnchestorDataModule(form);
            dm->SetRelationID(c.relation);
        }
        const HWND handle = form->Handle();
        form->show();
        EXPECT_TRUE(form->Close()) << c.name;
        // Both notices were handled before the form went.
        ASSERT_EQ(MenuMessages.size(), 2u) << c.name;
        EXPECT_EQ(MenuMessages[0].msg, 2178u);
        EXPECT_EQ(MenuMessages[1].msg, 2138u);
        for (const Received& r : MenuMessages) {
            EXPECT_EQ(r.wParam, 0);
            EXPECT_EQ(HWND(r.lParam), handle);
            EXPECT_TRUE(r.formAlive) << c.name;
            EXPECT_EQ(r.relationID, c.expected) << c.name;
        }
        Pump();
        EXPECT_TRUE(form.isNull()) << c.name << ": caFree frees the form";
    }
}

TEST_F(AnchestorFormTest, CloseRequestClosesThroughTheClosePath)
{
    Main->show();
    QPointer<TTestForm> form = NewForm();
    form->show();
    ASSERT_EQ(Tabs->count(), 1);
    ASSERT_TRUE(PostMessage(form->Handle(), WM_NV_CLOSEREQUEST, 0, 0));
    EXPECT_TRUE(testsupport::WaitFor([&] { Pump(); return form.isNull(); }));
    EXPECT_EQ(MenuMessages.size(), 2u) << "the close query ran";
    EXPECT_EQ(Tabs->count(), 0);
}

TEST_F(AnchestorFormTest, LastChildClosedIsToldToTheMainWindow)
{
    Main->show();
    TTestForm* first = NewForm(QStringLiteral("First"));
    TTestForm* second = NewForm(QStringLiteral("Second"));
    const HWND secondHandle = second->Handle();
    first->show();
    second->show();
    ASSERT_EQ(MainChildWindowCount(), 2);

    first->Close();
    Pump();
    EXPECT_TRUE(MainMessages.empty());

    second->Close();
    Pump();
    ASSERT_EQ(MainMessages.size(), 1u);
    EXPECT_EQ(MainMessages[0].msg, 2278u);
    EXPECT_EQ(MainMessages[0].wParam, 0);
    EXPECT_EQ(HWND(MainMessages[0].lParam), secondHandle);
    EXPECT_EQ(Tabs->count(), 0);
}

// A form laid into another window as one of its parts gets no tab of the main window; the
// window holding it does.
TEST_F(AnchestorFormTest, AFormLaidIntoAnotherWindowHasNoTabOfItsOwn)
{
    Main->show();
    ASSERT_TRUE(TAnchestorForm::IsTabbedMode());
    TTestForm* holder = NewForm(QStringLiteral("Persiapan Cepat"));
    ASSERT_EQ(Tabs->count(), 1);
    auto* part = new TTestForm(QStringLiteral(" "));
    part->setParent(holder);
    part->setWindowFlags(Qt::Widget);
    part->AfterConstruction();
    part->show();
    EXPECT_EQ(Tabs->count(), 1);
    EXPECT_EQ(FormTabTag(Tabs, 0), holder->Handle());
}

TEST_F(AnchestorFormTest, HiddenFormKeepsItsTabAndARefusedCloseStaysOpen)
{
    class TRefusing : public TTestForm {
    public:
        using TTestForm::TTestForm;
        void FormCloseQuery(QObject* sender, bool& canClose) override
        {
            TTestForm::FormCloseQuery(sender, canClose);
            canClose = false;
        }
    };
    Main->show();
    auto* refusing = CreateForm<TRefusing>(QStringLiteral("Refusing"), caFree);
    Forms.emplace_back(refusing);
    refusing->show();
    EXPECT_FALSE(refusing->Close());
    EXPECT_TRUE(refusing->isVisible());

    TTestForm* hiding = NewForm(QStringLiteral("Hiding"), caHide);
    hiding->show();
    EXPECT_TRUE(hiding->Close());
    EXPECT_FALSE(hiding->isVisible());
    EXPECT_EQ(Tabs->count(), 2);
}

TEST_F(AnchestorFormTest, ModalResultClosesAModalForm)
{
    TTestForm* form = NewForm(QStringLiteral("Modal"), caHide);
    QTimer::singleShot(0, form, [form] { form->SetModalResult(mrYes); });
    EXPECT_EQ(form->ShowModal(), mrYes);
    EXPECT_FALSE(form->isVisible());
    // Esc without a cancel button leaves the form open; closing it otherwise gives mrCancel.
    QTimer::singleShot(0, form, [form] {
        QTest::keyClick(form, Qt::Key_Escape);
        const bool stillOpen = form->isVisible();
        form->Close();
        form->setProperty("openAfterEsc", stillOpen);
    });
    EXPECT_EQ(form->ShowModal(), mrCancel);
    EXPECT_TRUE(form->property("openAfterEsc").toBool());
}

// A form that its creation laid over the main window as a page is a dialog once it is shown
// modally: no tab, the size its design gave it (at least what its layout needs; what the window
// system fits to its layout when the design gave none), centred on the window that opened it.
TEST_F(AnchestorFormTest, AFormShownModallyComesUpAtItsOwnSizeCentredOnItsOpenerWithoutATab)
{
    Main->resize(1600, 1000);
    QWidget opener;
    opener.setGeometry(100, 80, 700, 500);
    opener.show();
    const struct {
        const char* What;
        QSize Design;
    } cases[] = {{"sized by its design", {320, 140}}, {"sized by its layout", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        auto form = std::make_unique<TTestForm>(QStringLiteral("Dialog"), caHide);
        form->setParent(&opener, form->windowFlags() | Qt::Dialog);
        if (!c.Design.isEmpty())
            form->resize(c.Design);
        form->AfterConstruction();
        ASSERT_GE(FindFormTab(Tabs, form->Handle()), 0);
        EXPECT_EQ(form->width(), GetMainClientWidth(Main.get()));
        QSize shown;
        QPoint centre;
        bool tab = true;
        QTimer::singleShot(0, form.get(), [&] {
            shown = form->size();
            centre = form->frameGeometry().center();
            tab = FindFormTab(Tabs, form->Handle()) >= 0;
            form->SetModalResult(mrOk);
        });
        EXPECT_EQ(form->ShowModal(), mrOk);
        EXPECT_FALSE(tab);
        if (c.Design.isEmpty()) {
            // The window system's own adjustment of a window to its layout.
            EXPECT_GE(shown.width(), form->sizeHint().width());
            EXPECT_GE(shown.height(), form->sizeHint().height());
            EXPECT_LE(shown.width(), 400);
            EXPECT_LE(shown.height(), 300);
        } else {
            EXPECT_EQ(shown, c.Design.expandedTo(form->sizeHint()));
        }
        EXPECT_LE((centre - opener.frameGeometry().center()).manhattanLength(), 4)
            << centre.x() << "," << centre.y();
        // Shown again, it stays the dialog it became.
        QTimer::singleShot(0, form.get(), [&] {
            tab = FindFormTab(Tabs, form->Handle()) >= 0;
            form->SetModalResult(mrOk);
        });
        EXPECT_EQ(form->ShowModal(), mrOk);
        EXPECT_FALSE(tab);
    }
}

// ---------------------------------------------------------------- keys

TEST_F(AnchestorFormTest, KeyPreviewSeesTheControlsKeysFirst)
{
    TTestForm* form = NewForm();
    form->show();
    QApplication::setActiveWindow(form);
    form->Edit1->setFocus();

    QTest::keyClicks(form->Edit1, QStringLiteral("cax"));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("cb")) << "'a' changed to 'b', 'x' consumed";
    ASSERT_EQ(form->KeyPresses.size(), 3u);
    EXPECT_EQ(form->KeyPresses[0].first, form->Edit1);

    // A key the edit ignores travels to the form: previewed once all the same.
    form->KeyDowns.clear();
    QTest::keyClick(form->Edit1, Qt::Key_F5);
    ASSERT_EQ(form->KeyDowns.size(), 1u);
    EXPECT_EQ(form->KeyDowns[0].first, form->Edit1);
    EXPECT_EQ(form->KeyDowns[0].second, int(Qt::Key_F5));

    // A control added later is previewed too.
    auto* late = new QLineEdit(form);
    late->setObjectName(QStringLiteral("Late"));
    form->KeyPresses.clear();
    QTest::keyClicks(late, QStringLiteral("x1"));
    EXPECT_EQ(late->text(), QStringLiteral("1"));
    ASSERT_EQ(form->KeyPresses.size(), 2u);
    EXPECT_EQ(form->KeyPresses[0].first, late);

    // Key preview off: the controls get the keys untouched.
    form->SetKeyPreview(false);
    form->KeyPresses.clear();
    QTest::keyClicks(form->Edit2, QStringLiteral("ax"));
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("ax"));
    EXPECT_TRUE(form->KeyPresses.empty());
}

// Several characters in one key event are previewed one by one, each kept or changed by the
// form's rule exactly as typed; a character outside the basic plane stays whole.
TEST_F(AnchestorFormTest, KeyPreviewSeesEachCharacterOfAKeyCarryingSeveral)
{
    TTestForm* form = NewForm();
    form->show();
    QApplication::setActiveWindow(form);
    form->Edit1->setFocus();
    QKeyEvent several(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("cxaxd"));
    QApplication::sendEvent(form->Edit1, &several);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("cbd"));
    EXPECT_EQ(form->KeyPresses.size(), 5u);
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    QKeyEvent wide(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, smile + QStringLiteral("a"));
    QApplication::sendEvent(form->Edit1, &wide);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("cbd") + smile + QStringLiteral("b"));
    // text an input method commits is previewed the same way
    form->Edit2->setFocus();
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("axe"));
    QApplication::sendEvent(form->Edit2, &composed);
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("be"));
}

TEST_F(AnchestorFormTest, EnterMovesToTheNextControl)
{
    TTestForm* form = NewForm();
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->Edit1->setFocus();
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->Edit2);
    QTest::keyClick(form->Edit2, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1) << "the tab order wraps round";
    EXPECT_TRUE(form->isVisible()) << "Enter is no default-button press";
}

// A dialog made with a form as its parent (a search an entry window opens) takes its own keys:
// the window's own rule for Enter, which moves on in the window, does not reach the dialog's
// controls, whose form's rule holds there; the window's own controls keep the window's rule.
TEST_F(AnchestorFormTest, ADialogOpenedByAFormTakesItsOwnKeys)
{
    struct TEnterWindow : TTestForm {
        using TTestForm::TTestForm;
        int Enters = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
                ++Enters;
                return true;
            }
            return TTestForm::eventFilter(watched, event);
        }
    };
    struct TDialog : TAnchestorForm {
        explicit TDialog(QWidget* owner) : TAnchestorForm(owner)
        {
            setObjectName(QStringLiteral("frmDialog"));
            auto* layout = new QVBoxLayout(this);
            Find = new QLineEdit(this);
            layout->addWidget(Find);
            SetKeyPreview(true);
        }
        void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override
        {
            TAnchestorForm::FormKeyDown(sender, key, shift);
            if (key == Qt::Key_Return) {
                key = 0;
                SetModalResult(mrOk);
            }
        }
        QLineEdit* Find = nullptr;
    };
    auto* window = CreateForm<TEnterWindow>(QStringLiteral("Window"), caFree);
    Forms.emplace_back(window);
    window->show();
    QApplication::setActiveWindow(window);
    window->Edit1->setFocus();
    QTest::keyClick(window->Edit1, Qt::Key_Return);
    EXPECT_EQ(window->Enters, 1);
    TModalResult result = mrNone;
    QTimer::singleShot(0, [&] {
        auto* dialog = window->findChild<TDialog*>();
        ASSERT_NE(dialog, nullptr);
        dialog->Find->setFocus();
        QTest::keyClick(dialog->Find, Qt::Key_Return);
        if (dialog->isVisible())
            dialog->SetModalResult(mrCancel);
    });
    {
        TDialog dialog(window);
        result = dialog.ShowModal();
    }
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(window->Enters, 1) << "the window's rule saw the dialog's Enter";
}

} // namespace anchestorformtest

namespace {

// Captions with an access key that name no control get the control beside them (to the right
// on their line, or under them); one with nothing to caption loses the mark instead of showing a
// literal "&"; a caption naming its control already stays, a doubled "&&" shows as one "&".
TEST(CaptionAccessKeys, CaptionsNameTheControlBesideThemOrLoseTheMark)
{
    QWidget window;
    window.resize(400, 200);
    auto* right = new QLabel(QStringLiteral("K&eterangan"), &window);
    right->setGeometry(10, 10, 80, 20);
    auto* memo = new QLineEdit(&window);
    memo->setGeometry(100, 8, 200, 40);
    auto* far = new QLineEdit(&window);
    far->setGeometry(320, 8, 60, 20);
    auto* above = new QLabel(QStringLiteral("&Tanggal"), &window);
    above->setGeometry(10, 60, 80, 20);
    auto* date = new QLineEdit(&window);
    date->setGeometry(10, 85, 80, 20);
    auto* alone = new QLabel(QStringLiteral("Total && P&ajak"), &window);
    alone->setGeometry(10, 170, 80, 20);
    auto* named = new QLabel(QStringLiteral("&Nama"), &window);
    named->setGeometry(200, 60, 60, 20);
    named->setBuddy(far);
    auto* plain = new QLabel(QStringLiteral("Debit && Kredit"), &window);
    plain->setGeometry(200, 170, 100, 20);
    window.show();
    QApplication::processEvents();

    EXPECT_EQ(LinkCaptionsToControls(&window), 4);
    EXPECT_EQ(right->buddy(), memo);
    EXPECT_EQ(above->buddy(), date);
    EXPECT_EQ(alone->buddy(), nullptr);
    // without a control a label draws its text as written: "&&" is written as the one "&" it shows
    EXPECT_EQ(alone->text(), QStringLiteral("Total & Pajak"));
    EXPECT_EQ(named->buddy(), far);
    EXPECT_EQ(plain->text(), QStringLiteral("Debit & Kredit"));
    EXPECT_EQ(right->text(), QStringLiteral("K&eterangan"));
    EXPECT_EQ(LinkCaptionsToControls(&window), 0) << "a second pass has nothing to mend";
}

} // namespace

namespace {

// A caption on a page of a tab control that is not the current one when the window is shown is
// given its control all the same (its access key is not shown as a literal "&" once the page is
// turned to); the text of a message box or dialog open over the window at that moment ("PT Maju &
// Jaya") is the dialog's own and left as it stands.
TEST(CaptionAccessKeys, CaptionsOnHiddenPagesAreLinkedAndDialogTextsLeftAlone)
{
    QWidget window;
    window.resize(400, 300);
    auto* pages = new QTabWidget(&window);
    pages->setGeometry(0, 0, 400, 200);
    auto* first = new QWidget;
    auto* second = new QWidget;
    pages->addTab(first, QStringLiteral("Umum"));
    pages->addTab(second, QStringLiteral("Periode"));
    auto* label = new QLabel(QStringLiteral("&Tanggal Mulai"), second);
    label->setGeometry(10, 10, 80, 20);
    auto* date = new QLineEdit(second);
    date->setGeometry(100, 10, 100, 20);
    auto* dialog = new QDialog(&window);
    auto* message = new QLabel(QStringLiteral("PT Maju & Jaya"), dialog);
    message->setGeometry(10, 10, 150, 20);
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setGeometry(170, 10, 60, 20);
    window.show();
    dialog->show();
    QApplication::processEvents();
    ASSERT_FALSE(label->isVisible());

    LinkCaptionsToControls(&window);
    EXPECT_EQ(label->buddy(), date);
    EXPECT_EQ(label->text(), QStringLiteral("&Tanggal Mulai"));
    EXPECT_EQ(message->buddy(), nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("PT Maju & Jaya"));
}

} // namespace

namespace {

// A caption that shows a name from the data ("Opening balance detail of PT Maju & Jaya :") has
// an ampersand between words, which is no access key: the caption is left as it reads, linked to
// nothing, whatever control lies beside or under it.
TEST(CaptionAccessKeys, AnAmpersandBetweenWordsIsLeftAsItReads)
{
    QWidget window;
    window.resize(400, 200);
    auto* caption = new QLabel(QStringLiteral("Opening balance detail of PT Maju & Jaya :"), &window);
    caption->setGeometry(10, 10, 300, 20);
    auto* grid = new QLineEdit(&window);
    grid->setGeometry(10, 40, 300, 100);
    auto* glued = new QLabel(QStringLiteral("Biaya Listrik &"), &window);
    glued->setGeometry(10, 150, 100, 20);
    window.show();
    QApplication::processEvents();

    EXPECT_EQ(LinkCaptionsToControls(&window), 0);
    EXPECT_EQ(caption->buddy(), nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("Opening balance detail of PT Maju & Jaya :"));
    EXPECT_EQ(glued->text(), QStringLiteral("Biaya Listrik &"));
}

} // namespace

namespace {

// A doubled "&&" stands for one ampersand: a caption without a control of its own shows one,
// as a caption with its control does, also after the window was shown again.
TEST(CaptionAccessKeys, ADoubledAmpersandShowsAsOne)
{
    QWidget window;
    window.resize(400, 200);
    auto* doubled = new QLabel(QStringLiteral("Debit && Kredit"), &window);
    doubled->setGeometry(10, 10, 150, 20);
    auto* marked = new QLabel(QStringLiteral("R&&D P&ajak"), &window);
    marked->setGeometry(10, 40, 150, 20);
    // the texts as they should show, in a window of their own the pass does not see
    QWidget references;
    references.resize(400, 200);
    auto* reference = new QLabel(QStringLiteral("Debit & Kredit"), &references);
    reference->setGeometry(10, 10, 150, 20);
    auto* reference2 = new QLabel(QStringLiteral("R&D Pajak"), &references);
    reference2->setGeometry(10, 40, 150, 20);
    references.show();
    window.show();
    QApplication::processEvents();
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        LinkCaptionsToControls(&window);
        QApplication::processEvents();
        EXPECT_EQ(doubled->grab().toImage(), reference->grab().toImage()) << doubled->text().toStdString();
        EXPECT_EQ(marked->grab().toImage(), reference2->grab().toImage()) << marked->text().toStdString();
    }
}

} // namespace
