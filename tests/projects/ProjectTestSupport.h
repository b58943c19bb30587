#pragma once
// The test company of the project modules, and the project tree as a plain recursive query over the parent links sees it, against the
// columns the project modules keep: the indent level is the depth, the top ancestor the end of
// the walk up, no row is marked as a root, the bounds are 1 to twice the number of projects,
// each once, and b lies inside a's bounds exactly when the walk up from b meets a.

#include "support/CompanyFixture.h"

#include "core/UserPrivilage.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <gtest/gtest.h>

namespace projecttest {

using testsupport::RowsAfterCommit;

// A company whose clerk (user 41) may create, edit and delete projects, signed in.
class ProjectClerkTest : public testsupport::ProgramCompanyTest {
protected:
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        AddUser(41, QStringLiteral("RINA"), 2);
        ExecCommit(QStringLiteral("update USERS set PROJC = 1, PROJE = 1, PROJD = 1 where USERID = 41"));
        SetCurrentUserID(41);
        GetUserPrivilage()->Reload();
    }
    void TearDown() override
    {
        FreeUserPrivilage();
        ProgramCompanyTest::TearDown();
    }
};

inline void ExpectProjectTreeAgrees(TIBDatabase& db, TIBTransaction& tr, const char* step)
{
    SCOPED_TRACE(step);
    struct Row {
        int Level, Top, Lft, Rgt;
        QString Path;
    };
    QHash<int, Row> rows;
    const QStringList walked = RowsAfterCommit(
        db, tr,
        QStringLiteral("with recursive T as (select PROJECTID, PROJECTID TOP, 0 LVL, cast('/' || PROJECTID || '/' as "
                       "varchar(4000)) PATH from PROJECT where SUBPROJECTID is null union all select C.PROJECTID, T.TOP, "
                       "T.LVL + 1, T.PATH || C.PROJECTID || '/' from PROJECT C join T on C.SUBPROJECTID = T.PROJECTID) "
                       "select T.PROJECTID, T.TOP, T.LVL, T.PATH, P.INDENTLEVEL, P.PARENTPROJECTID, P.LFT, P.RGT, "
                       "coalesce(P.ISROOT, 0) from T join PROJECT P on P.PROJECTID = T.PROJECTID"));
    ASSERT_EQ(walked.size(), RowsAfterCommit(db, tr, QStringLiteral("select count(*) from PROJECT")).value(0).toInt()) << "every project is reached";
    QSet<int> bounds;
    for (const QString& line : walked) {
        const QStringList c = line.split(u':');
        const int id = c[0].toInt();
        EXPECT_EQ(c[4], c[2]) << "indent level of " << id;
        EXPECT_EQ(c[5], c[1]) << "top ancestor of " << id;
        EXPECT_EQ(c[8], QStringLiteral("0")) << "root mark of " << id;
        rows.insert(id, {c[2].toInt(), c[1].toInt(), c[6].toInt(), c[7].toInt(), c[3]});
        bounds << c[6].toInt() << c[7].toInt();
    }
    EXPECT_EQ(bounds.size(), 2 * rows.size());
    for (int b : bounds)
        EXPECT_TRUE(b >= 1 && b <= 2 * rows.size()) << b;
    for (auto a = rows.cbegin(); a != rows.cend(); ++a)
        for (auto b = rows.cbegin(); b != rows.cend(); ++b) {
            if (a.key() == b.key())
                continue;
            const bool below = b->Path.contains(QStringLiteral("/%1/").arg(a.key()));
            const bool inside = a->Lft < b->Lft && b->Rgt < a->Rgt;
            EXPECT_EQ(inside, below) << b.key() << " below " << a.key();
        }
}

} // namespace projecttest
