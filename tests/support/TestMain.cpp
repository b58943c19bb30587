// The one main() of every test executable: a Qt application (offscreen) around GoogleTest,
// with HOME and the XDG folders pointed at a private temporary folder, and the program's icon
// theme and the printed-form functions set as at start-up.
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>
#include "vcl/IconTheme.h"
#include "reports/forms/NVRFunctionLibrary.h"
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kestrova-home-XXXXXX"));
    if (home.isValid()) {
        const QByteArray h = home.path().toUtf8();
        setenv("HOME", h.constData(), 1);
        setenv("XDG_CONFIG_HOME", QByteArray(h + "/.config").constData(), 1);
        setenv("XDG_DATA_HOME", QByteArray(h + "/.local/share").constData(), 1);
        setenv("XDG_CACHE_HOME", QByteArray(h + "/.cache").constData(), 1);
    }
    // A run given its own cases (a killed child started by its test, or a developer's filter) runs
    // them whole: the shard it inherited from its CTest test would leave them out.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--gtest_filter=", 15) == 0) {
            unsetenv("GTEST_TOTAL_SHARDS");
            unsetenv("GTEST_SHARD_INDEX");
            break;
        }
    }
    if (!getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    InstallIconTheme();
    // As at start-up: every report knows the printed-form functions.
    RegisterPrintedFormFunctions();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
