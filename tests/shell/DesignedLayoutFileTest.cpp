// "Open a designed report file" of the main window, on a company opened as the program opens
// one: the chosen layout is previewed with the company's data.

#include "ProgramOnCompanyFixture.h"

#include "report/Report.h"
#include "report/ReportComponents.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

namespace {

// Saves a small report layout to a temporary folder, starts the program and triggers the menu item
// that opens such files. The file chooser is replaced by a function returning the saved path, and
// the test then waits for a window titled with the report's name.
class DesignedLayoutFileTest : public shelltest::ProgramOnCompanyTest {};

TEST_F(DesignedLayoutFileTest, TheChosenLayoutFileIsPreviewed)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Rancangan.fr3"));
    {
        // The inner scope destroys this report before the program starts, so the preview can only
        // come from the file.
        TfrxReport layout;
        // This name is what the preview is recognised by below.
        layout.SetReportName(QStringLiteral("Laporan Rancangan Sendiri"));
        TfrxReportPage* page = layout.AddReportPage(QStringLiteral("Page1"));
        auto* title = new TfrxReportTitle(page);
        title->SetName(QStringLiteral("ReportTitle1"));
        title->SetHeight(20);
        auto* memo = new TfrxMemoView(title);
        memo->SetName(QStringLiteral("Memo1"));
        memo->SetWidth(300);
        memo->SetHeight(18);
        memo->SetText(QStringLiteral("Isi rancangan"));
        layout.SaveToFile(file);
    }
    ASSERT_NO_FATAL_FAILURE(Start());
    QStringList asked;
    // Installed before the trigger; recording the dialog's name shows which chooser the command
    // asked for, and that it asked once.
    MainCommandServices().ChooseOpenFile = [&](const QString& dialog, const QString&) {
        asked << dialog;
        return file;
    };
    QAction* open = Item("mnuFRFiles");
    ASSERT_TRUE(open);
    open->trigger();
    EXPECT_EQ(asked, QStringList{QStringLiteral("OpenDialog1")});
    QWidget* preview = nullptr;
    // Searches the widgets anew on each try, since the preview need not be visible as soon as
    // trigger() returns.
    EXPECT_TRUE(testsupport::WaitFor([&] {
        for (QWidget* w : QApplication::allWidgets())
            if (w->isVisible() && w->windowTitle() == QLatin1String("Laporan Rancangan Sendiri"))
                preview = w;
        return preview != nullptr;
    }));
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

} // namespace
