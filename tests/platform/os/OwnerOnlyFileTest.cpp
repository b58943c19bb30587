// Owner-only files: the mode whatever the creation mask, no second creation, the whole content.
#include "os/OwnerOnlyFile.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(OwnerOnlyFile, CreatedOwnerOnlyWhateverTheMaskAndNeverTwice)
{
    QTemporaryDir dir;
    struct Case { mode_t mask; QByteArray data; };
    // The masks run from taking nothing (0) to taking everything (0777), which leaves mode 0 of
    // the 0600. The empty content has to make a file too.
    const Case cases[] = {{0, "secret"}, {022, QByteArray(100000, 'k')}, {077, ""}, {0777, "x"}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        const QString name = dir.filePath(QStringLiteral("key%1").arg(n++));
        // The mask belongs to the whole process, so it is put back before any ASSERT can leave the
        // test.
        const mode_t old = ::umask(c.mask);
        const bool made = WriteNewOwnerOnlyFile(name, c.data);
        ::umask(old);
        ASSERT_TRUE(made);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &st), 0);
        // A mask may take rights away, never add any.
        EXPECT_EQ(st.st_mode & 07777, 0600 & ~c.mask);
        QFile f(name);
        // Under mask 0777 the owner has no read right either, so the content is not compared.
        if (st.st_mode & S_IRUSR) {
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), c.data);
            f.close();
        }
        EXPECT_FALSE(WriteNewOwnerOnlyFile(name, "other"));
    }
    EXPECT_FALSE(WriteNewOwnerOnlyFile(dir.filePath(QStringLiteral("missing/key")), "x"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing/key"))));
}

TEST(OwnerOnlyFile, RefusesALinkInItsPlace)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    const QString link = dir.filePath(QStringLiteral("link"));
    // The link points to a name that does not exist: following it would create target, which the
    // last check would see.
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_FALSE(WriteNewOwnerOnlyFile(link, "secret"));
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
