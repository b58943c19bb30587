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

// A file whose production module holds no bill of materials yet gets the default layouts of the
// manufacturing documents under free names, each the only default of its type; the documents'
// references to older layouts are cleared and the older manufacturing layouts removed. A file
// with bills keeps all of it.
TEST_F(TemplateStepsUpgradeTest, TheManufacturingDocumentsGetTheirDefaultLayoutsWhileNoBillExists)
{
    SeedCompany();
    ExecAll({QStringLiteral("insert into Template (TemplateID, Name, TemplateType, ISDEFTEMPLATE) values (901, 'Bill of "
                            "Material1', 18, 1)"),
             QStringLiteral("insert into Template (TemplateID, Name, TemplateType, ISDEFTEMPLATE) values (902, 'Lama', 22, 1)"),
             QStringLiteral("insert into WO (ID, WONO, TEMPLATEID) values (1, 'WO-1', 901)"),
             QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_TemplateEE', 1)")});
    OpenThroughFileOpen();
    EXPECT_EQ(RowsOf(QStringLiteral("select TemplateType, Name from Template where TemplateType in (18, 19, 20, 21, 23) and "
                                    "ISDEFTEMPLATE = 1 order by 1")),
              (QStringList{QStringLiteral("18|Bill of Material2"), QStringLiteral("19|Work Order1"),
                           QStringLiteral("20|Work Order Formula1"), QStringLiteral("21|Material Release1"),
                           QStringLiteral("23|Product and Material Result1")}));
    EXPECT_EQ(RowsOf(QStringLiteral("select count(*) from Template where TemplateType = 18")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(RowsOf(QStringLiteral("select count(*) from Template where TemplateType in (22, 24, 25)")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(RowsOf(QStringLiteral("select coalesce(TEMPLATEID, 0) from WO")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(RowsOf(QStringLiteral("select Status from Upgrade where ObjectName = 'TUpgrade_TemplateEE'")),
              QStringList{QStringLiteral("0")});
    EXPECT_TRUE(LogText().isEmpty()) << LogText().toStdString();

    // Pending again once a bill exists: nothing is made or removed.
    const QStringList before = RowsOf(QStringLiteral("select TemplateID, ISDEFTEMPLATE from Template order by 1"));
    ExecAll({QStringLiteral("insert into PRODBOM (BOMID, BOMNO) values (1, 'BOM-1')"),
             QStringLiteral("update Upgrade set Status = 1 where ObjectName = 'TUpgrade_TemplateEE'")});
    OpenThroughFileOpen();
    EXPECT_EQ(RowsOf(QStringLiteral("select TemplateID, ISDEFTEMPLATE from Template order by 1")), before);
    EXPECT_EQ(RowsOf(QStringLiteral("select Status from Upgrade where ObjectName = 'TUpgrade_TemplateEE'")),
              QStringList{QStringLiteral("0")});
}
