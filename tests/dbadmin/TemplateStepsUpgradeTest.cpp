// The template steps of the data upgrade on a company file written by an older program, opened
// through File > Open: a file without a layout for the returned-goods action gets its default
// one, made the default and given to every action entered before; a file that has one keeps its
// actions as they are.
#include "OldCompanyOpening.h"

#include <gtest/gtest.h>

using namespace dbadmintest;

namespace templatestepstest {

class TemplateStepsUpgradeTest : public OldCompanyOpening {
protected:
    void SeedActions()
    {
        SeedCompany();
        ExecAll({QStringLiteral("insert into ACTIONACTIVITY (ActionActivityID, ActivityNo, TemplateID) values (1, 'AC-1', null)"),
                 QStringLiteral("insert into ACTIONACTIVITY (ActionActivityID, ActivityNo, TemplateID) values (2, 'AC-2', 77)"),
                 QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_TemplateRMAAction', 1)")});
    }
};

} // namespace templatestepstest

using namespace templatestepstest;

TEST_F(TemplateStepsUpgradeTest, TheReturnedGoodsActionGetsItsDefaultLayoutOnce)
{
    SeedActions();
    OpenThroughFileOpen();
    const QStringList made = RowsOf(QStringLiteral("select TemplateID, Name, ISDEFTEMPLATE from Template where TemplateType = 33"));
    ASSERT_EQ(made.size(), 1) << made.join(u',').toStdString();
    const QString id = made.first().section(u'|', 0, 0);
    EXPECT_EQ(made.first().section(u'|', 1), QStringLiteral("RMA Action|1"));
    EXPECT_GT(RowsOf(QStringLiteral("select count(*) from TemplDet where TemplateID = %1").arg(id)).value(0).toInt(), 0)
        << "the layout has its fields";
    EXPECT_EQ(RowsOf(QStringLiteral("select ActionActivityID, TemplateID from ACTIONACTIVITY order by 1")),
              (QStringList{QStringLiteral("1|") + id, QStringLiteral("2|") + id}));
    EXPECT_EQ(RowsOf(QStringLiteral("select Status from Upgrade where ObjectName = 'TUpgrade_TemplateRMAAction'")),
              QStringList{QStringLiteral("0")});

    // Pending again on a file that has the layout: the actions keep theirs.
    ExecAll({QStringLiteral("update ACTIONACTIVITY set TemplateID = 77 where ActionActivityID = 2"),
             QStringLiteral("update Upgrade set Status = 1 where ObjectName = 'TUpgrade_TemplateRMAAction'")});
    OpenThroughFileOpen();
    EXPECT_EQ(RowsOf(QStringLiteral("select count(*) from Template where TemplateType = 33")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(RowsOf(QStringLiteral("select ActionActivityID, TemplateID from ACTIONACTIVITY order by 1")),
              (QStringList{QStringLiteral("1|") + id, QStringLiteral("2|77")}));
    EXPECT_EQ(RowsOf(QStringLiteral("select Status from Upgrade where ObjectName = 'TUpgrade_TemplateRMAAction'")),
              QStringList{QStringLiteral("0")});
    EXPECT_TRUE(LogText().isEmpty()) << LogText().toStdString();
}
