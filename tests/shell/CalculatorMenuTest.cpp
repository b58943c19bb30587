// Activities > Misc > Calculator as a clerk chooses it: the desktop's calculator found on the
// search path is started (the one the settings name first, when it is installed); with none
// installed the clerk reads why nothing comes up.
#include "TradingWindowsFixture.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace shelltest {
namespace {

class CalculatorMenu : public TradingWindowsFixture {
protected:
    void SetUp() override
    {
        TradingWindowsFixture::SetUp();
        SavedPath = qgetenv("PATH");
    }
    void TearDown() override
    {
        qputenv("PATH", SavedPath);
        TradingWindowsFixture::TearDown();
    }
    // A program of the name in the folder that writes its name into started.txt when run.
    void Install(const QString& name)
    {
        QFile f(Bin.path() + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho %1 >> '%2/started.txt'\n").arg(name, Bin.path()).toUtf8());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Started() const
    {
        QFile f(Bin.path() + QStringLiteral("/started.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
    }
    std::string ChooseCalculator()
    {
        return Choose({QStringLiteral("Aktivitas"), QStringLiteral("Lain-lain"), QStringLiteral("Kalkulator")});
    }
    QTemporaryDir Bin;
    QByteArray SavedPath;
};

TEST_F(CalculatorMenu, TheDesktopsCalculatorIsStartedOrTheClerkIsToldNoneIsInstalled)
{
    Start();
    // No calculator on the search path: a message in Indonesian, nothing started.
    qputenv("PATH", Bin.path().toLocal8Bit());
    ASSERT_EQ("", ChooseCalculator());
    Settle();
    EXPECT_EQ(Scripted->Messages(),
              QStringList{QStringLiteral("Belum ada program kalkulator yang terpasang di komputer ini.\rPasang salah satu dari "
                                         "gnome-calculator, galculator, kcalc, mate-calc, qalculate-gtk atau xcalc.")});
    EXPECT_EQ(Started(), QString());

    // One installed: it is started, without a word.
    Install(QStringLiteral("galculator"));
    ASSERT_EQ("", ChooseCalculator());
    EXPECT_TRUE(testsupport::WaitFor([this] { return !Started().isEmpty(); }, 5000));
    EXPECT_EQ(Started(), QStringLiteral("galculator"));
    EXPECT_EQ(Scripted->Messages().size(), 1);

    // The settings name another that is installed: that one; one that is not: the desktop's.
    Install(QStringLiteral("kalkulator-kantor"));
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    reg.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Calculator"), QStringLiteral("kalkulator-kantor"));
    QFile::remove(Bin.path() + QStringLiteral("/started.txt"));
    ASSERT_EQ("", ChooseCalculator());
    EXPECT_TRUE(testsupport::WaitFor([this] { return !Started().isEmpty(); }, 5000));
    EXPECT_EQ(Started(), QStringLiteral("kalkulator-kantor"));
    reg.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("Calculator"), QStringLiteral("tidak-ada"));
    QFile::remove(Bin.path() + QStringLiteral("/started.txt"));
    ASSERT_EQ("", ChooseCalculator());
    EXPECT_TRUE(testsupport::WaitFor([this] { return !Started().isEmpty(); }, 5000));
    EXPECT_EQ(Started(), QStringLiteral("galculator"));
    EXPECT_EQ(Scripted->Messages().size(), 1);
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

} // namespace
} // namespace shelltest
