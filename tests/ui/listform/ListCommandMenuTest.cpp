// The pop-up of a list window that repeats its command buttons: the button, the menu item and
// the item show the button's Alt key and run the one command; a command that refuses shows its
// message and the window carries on.
#include "ui/ListCommandMenu.h"

#include "vcl/Controls.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Builds a window with a list, two buttons and their menu for each test. New counts its runs;
// Delete counts and then throws, standing for a command that refuses.
class ListCommandMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Collects the text of exceptions that escape a command. It must be in place before the
        // first click, and since it captures the fixture, TearDown removes it while the fixture
        // still exists.
        SetApplicationExceptionHandler([this](const std::exception& e) { Messages << QString::fromUtf8(e.what()); });
        auto* layout = new QVBoxLayout(&Window);
        List = new QTableView(&Window);
        New = new QPushButton(QStringLiteral("Ne&w"), &Window);
        Delete = new QPushButton(QStringLiteral("&Delete"), &Window);
        for (QWidget* w : {static_cast<QWidget*>(List), static_cast<QWidget*>(New),
                           static_cast<QWidget*>(Delete)})
            layout->addWidget(w);
        // Each entry gives the button, where to store the menu item, its object name, text,
        // shortcut and command. A null pointer means the item is not handed back, as for Delete.
        Menu = NewListCommandMenu(&Window, List,
                                  {{New, &NewItem, "popNew", "New", Qt::ALT | Qt::Key_W, [this] { ++News; }},
                                   {Delete, nullptr, "popDelete", "Delete", Qt::ALT | Qt::Key_D, [this] {
                                        // Counted before the throw, so refused runs are included.
                                        ++Deletes;
                                        throw std::runtime_error("Data tidak bisa dihapus");
                                    }}});
        Window.show();
        Window.activateWindow();
        // A failure here skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }
    void TearDown() override { SetApplicationExceptionHandler(nullptr); }

    // Owns the list and the buttons as their parent, so the plain pointers below are never deleted
    // here.
    QWidget Window;
    QTableView* List = nullptr;
    QPushButton *New = nullptr, *Delete = nullptr;
    QMenu* Menu = nullptr;
    QAction* NewItem = nullptr;
    int News = 0, Deletes = 0;
    QStringList Messages;
};

TEST_F(ListCommandMenuTest, TheMenuRepeatsTheButtonsUnderTheirKeys)
{
    ASSERT_EQ(Menu->objectName(), QStringLiteral("PopupMenu1"));
    ASSERT_EQ(Menu->actions().size(), 2);
    EXPECT_EQ(Menu->actions().at(0), NewItem);
    EXPECT_EQ(NewItem->objectName(), QStringLiteral("popNew"));
    EXPECT_EQ(NewItem->text(), QStringLiteral("New"));
    // The same key as the mnemonic in the button's "Ne&w".
    EXPECT_EQ(NewItem->shortcut(), QKeySequence(Qt::ALT | Qt::Key_W));
    EXPECT_EQ(List->contextMenuPolicy(), Qt::CustomContextMenu);

    QTest::mouseClick(New, Qt::LeftButton);
    NewItem->trigger();
    // One run came from the button and one from the menu item, both through the same command.
    EXPECT_EQ(News, 2);
    EXPECT_TRUE(Messages.isEmpty());
}

TEST_F(ListCommandMenuTest, ARefusedCommandShowsItsMessageAndTheWindowCarriesOn)
{
    QTest::mouseClick(Delete, Qt::LeftButton);
    // Delete's item was not handed back, so it is fetched by its position.
    Menu->actions().at(1)->trigger();
    EXPECT_EQ(Deletes, 2);
    // One message for each refused run, whichever way it was started.
    EXPECT_EQ(Messages, QStringList({QStringLiteral("Data tidak bisa dihapus"), QStringLiteral("Data tidak bisa dihapus")}));
    QTest::mouseClick(New, Qt::LeftButton);
    EXPECT_EQ(News, 1);
}

} // namespace
