#pragma once
// The steps every walk of the real program takes: a new company made through File > New and
// signed into as its administrator, and File > Exit at the end. They fail the running test
// (gtest fatal failures) when a window does not show as a clerk expects it.

#include "support/RealProgram.h"

#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport {

namespace walktitles {
inline const QString Welcome = QStringLiteral("Selamat Datang di Kestrova");
inline const QString MainWindow = QStringLiteral("KESTROVA 5");
inline const QString NewDatabase = QStringLiteral("Buat Database");
inline const QString SignIn = QStringLiteral("Masuk");
inline const QString Question = QStringLiteral("KESTROVA Accounting Software");
inline const QString Confirmation = QStringLiteral("Konfirmasi");
// A new item card, until it has a description (then it is titled by its number).
inline const QString NewItemTitle = QStringLiteral("Barang Baru");
} // namespace walktitles

// The walks' screen: 1600x1000, or KESTROVA_WALK_SCREEN ("1024x768") to try another by hand.
QSize WalkScreenSize();

// The folder of the screenshots of one walk, in the build folder (walk-shots/<walk>).
QString WalkShotFolder(const QString& walk);

// Creates the company through Berkas > Perusahaan Baru and signs in as SUPERVISOR without a
// password (Tidak to setting one now).
void CreateCompanyAndSignIn(TXClerk& clerk, const QString& company);

// Leaves through Berkas > Keluar: Ya to "Tutup Data?", Tidak to the backup on closing. Returns
// with the program ended.
void LeaveThroughFileExit(TXClerk& clerk, TRealProgram& program);

// Opens the main window's menu bar with Alt alone (a page on top keeps its own Alt+letter
// keys), then presses the keys: the menu's letter and what follows in it.
void OpenMenu(TXClerk& clerk, const QStringList& keys);

// The shown titles for a failure message.
std::string ShownTitles(const TXClerk& clerk);

// A walk's test: skipped where the display tools are missing; a folder of its own for the
// company file (named by the walk) and the program's home.
class TWalkTest : public ::testing::Test {
protected:
    explicit TWalkTest(QString companyFile) : FCompanyFile(std::move(companyFile)) {}
    void SetUp() override
    {
        const QString missing = MissingWalkTools();
        if (!missing.isEmpty())
            GTEST_SKIP() << "not installed: " << missing.toStdString();
        ASSERT_TRUE(FFolder.isValid());
    }

    QString Company() const { return FFolder.path() + u'/' + FCompanyFile; }
    QString Home() const { return FFolder.path() + QStringLiteral("/home"); }

    QString FCompanyFile;
    QTemporaryDir FFolder{QDir::tempPath() + QStringLiteral("/kestrova-walk-XXXXXX")};
};

} // namespace testsupport
