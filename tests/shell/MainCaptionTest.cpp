// The main window's caption on a company opened as the program opens one: it names the company
// and its file, and follows the company row when its name is saved later (the quick setup names
// a new company after the sign-in; Info Perusahaan renames it), at this workstation or another.
#include "ProgramOnCompanyFixture.h"

#include "support/CompanyFixture.h"

#include <QtCore/QFileInfo>

namespace {

using testsupport::WaitFor;

class MainCaptionTest : public shelltest::ProgramOnCompanyTest {};

TEST_F(MainCaptionTest, TheCaptionFollowsTheCompanysNameWhenItIsSavedAfterTheSignIn)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const QString file = QFileInfo(Company.Path()).fileName();
    EXPECT_TRUE(WaitFor([&] { return Main->windowTitle().contains(QStringLiteral(" - PT Karya Mandiri ")); }))
        << Main->windowTitle().toStdString();
    EXPECT_TRUE(Main->windowTitle().contains(file)) << Main->windowTitle().toStdString();
    // A name saved after the sign-in; then none (a new company before its quick setup), then
    // one again.
    for (const QString& name : {QStringLiteral("PT Karya Mandiri Abadi"), QString(), QStringLiteral("CV Sinar Jaya")}) {
        SCOPED_TRACE(name.toStdString());
        testsupport::ExecOnFile(Company.Path(), QStringLiteral("update COMPANY set COMPANYNAME = %1")
                                                    .arg(name.isEmpty() ? QStringLiteral("null") : u'\'' + name + u'\''));
        const QString expected = name.isEmpty() ? QStringLiteral("KESTROVA 5 ") : QStringLiteral("KESTROVA 5  - ") + name + u' ';
        EXPECT_TRUE(WaitFor([&] { return name.isEmpty() ? Main->windowTitle() == expected : Main->windowTitle().startsWith(expected); }, 10000))
            << Main->windowTitle().toStdString();
        if (!name.isEmpty())
            EXPECT_TRUE(Main->windowTitle().contains(file)) << Main->windowTitle().toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

} // namespace
