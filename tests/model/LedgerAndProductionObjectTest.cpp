// The ledger, fixed-asset, production, recurring, adjustment, user and project-analysis objects:
// hostile exchange documents give their error and change nothing, the voucher's derived values
// and type words, the stored form of user passwords, a document posted by a second user that
// overlaps ours, and the registry's answers for these families.
#include "BusinessObjectFixture.h"
#include "core/UtilitySettings.h"
#include "fb/IBError.h"
#include "model/objects/NvObjFixAsset.h"
#include "model/objects/NvObjItemAdj.h"
#include "model/objects/NvObjJV.h"
#include "model/objects/NvObjManufacture.h"
#include "model/objects/NvObjProjectAnalysis.h"
#include "model/objects/NvObjRecurring.h"
#include "model/objects/NvObjUsers.h"
#include "support/CompanyFixture.h"
#include <QtCore/QRegularExpression>

using namespace botest;

namespace {

QString SetFirstElement(QString text, const QString& tag, const QString& value)
{
    const QRegularExpression re(QStringLiteral("<%1>[^<]*</%1>").arg(tag));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return text;
    return text.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("<%1>%2</%1>").arg(tag, value));
}

QString SetLastElement(QString text, const QString& tag, const QString& value)
{
    const int last = text.lastIndexOf(QStringLiteral("<%1>").arg(tag));
    return last < 0 ? text : text.left(last) + SetFirstElement(text.mid(last), tag, value);
}

struct LedgerHostileCase {
    const char* Name;
    const TNvClassInfo& Class;
    int Lines;
    std::function<QString(QString)> Edit;
    bool AsNew;
    const char* Error;
};

} // namespace

namespace botest {

TEST_F(BusinessObjectTest, HostileDocumentsOfTheLedgerAndProductionFamiliesChangeNothing)
{
    const auto asNew = [](QString t) { return t.replace(QStringLiteral("operation=\"Mod\""), QStringLiteral("operation=\"Add\"")); };
    const std::vector<LedgerHostileCase> cases = {
        {"voucher amount that is no number", TNvObjJV::ClassInfo(), 2,
         [](QString t) { return SetFirstElement(t, QStringLiteral("JVAMOUNT"), QStringLiteral("12,5x")); }, false,
         "Invalid XML value for JVAMOUNT"},
        {"voucher line amount that is no number", TNvObjOtherPayment::ClassInfo(), 2,
         [](QString t) { return SetLastElement(t, QStringLiteral("GLAMOUNT"), QStringLiteral("abc")); }, false,
         "Invalid XML value for GLAMOUNT"},
        {"asset date that is no date", TNvObjFixAsset::ClassInfo(), 0,
         [](QString t) { return SetFirstElement(t, QStringLiteral("PURCHASEDATE"), QStringLiteral("2024-13-45")); }, false,
         "Invalid XML value for PURCHASEDATE"},
        {"work-order date that is no date", TNvObjWorkOrder::ClassInfo(), 2,
         [](QString t) { return SetFirstElement(t, QStringLiteral("WODATE"), QStringLiteral("yesterday")); }, false,
         "Invalid XML value for WODATE"},
        {"expense cost of a bill that is no number", TNvObjBOM::ClassInfo(), 2,
         [](QString t) { return SetLastElement(t, QStringLiteral("CONVHOUR"), QStringLiteral("--")); }, false,
         "Invalid XML value for CONVHOUR"},
        {"adjusted quantity that is no number", TNvObjItemAdj::ClassInfo(), 2,
         [](QString t) { return SetLastElement(t, QStringLiteral("NEWQTY"), QStringLiteral("1e99")); }, false,
         "Invalid XML value for NEWQTY"},
        {"price-analysis line quantity that is no number", TNvObjProjectPriceAnalysis::ClassInfo(), 2,
         [](QString t) { return SetLastElement(t, QStringLiteral("QUANTITY"), QStringLiteral("1/2")); }, false,
         "Invalid XML value for QUANTITY"},
        {"user level that is no number", TNvObjUsers::ClassInfo(), 0,
         [](QString t) { return SetFirstElement(t, QStringLiteral("USERLEVEL"), QStringLiteral("admin")); }, false,
         "Invalid XML value for USERLEVEL"},
        {"result elements nested deeply", TNvObjProductResult::ClassInfo(), 2,
         [](QString t) {
             return t.replace(QStringLiteral("<RESULTDATE>"),
                              QStringLiteral("<X>").repeated(20000) + QStringLiteral("</X>").repeated(20000) + QStringLiteral("<RESULTDATE>"));
         },
         false, "elements nested deeper than"},
        {"new production expense without its number", TNvObjProdExpense::ClassInfo(), 0,
         [asNew](QString t) { return asNew(t.remove(QRegularExpression(QStringLiteral("<EXPENSENO>[^<]*</EXPENSENO>")))); }, true,
         "EXPENSENO"},
        {"new release whose line number is no number", TNvObjMaterialRelease::ClassInfo(), 2,
         [asNew](QString t) { return asNew(SetLastElement(t, QStringLiteral("KeyID"), QStringLiteral("two"))); }, true,
         "Invalid XML value for KeyID"},
    };
    int salt = 700;
    for (const LedgerHostileCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto made = New(c.Class);
        made->Append();
        Fill(*made, ++salt);
        AddLines(*made, c.Lines, salt);
        ASSERT_NO_THROW(SaveUnit(*made));
        // Every table the document writes, with its rows before the reading.
        QStringList tables{made->GetTableName()};
        for (TNvObjDetailsTable* d : DetailsListsOf(*made))
            if (d->ObjectList.Count() > 0)
                tables << static_cast<TNvCustomObject*>(d->ObjectList.GetItem(1))->GetTableName();
        std::vector<int> before;
        for (const QString& t : tables)
            before.push_back(Count(t));

        auto loaded = LoadLike(*made);
        loaded->Edit();
        MarkForWriting(*loaded);
        const QByteArray text = WriteText(*loaded);
        const QByteArray hostile = c.Edit(QString::fromUtf8(text)).toUtf8();
        ASSERT_NE(hostile, text);

        QString error;
        try {
            auto doc = TNvXMLDocument::LoadFromBytes(hostile, QStringLiteral("TRANSACTIONS"));
            std::unique_ptr<TNvCustomObjectTable> target = c.AsNew ? New(c.Class) : LoadLike(*made);
            ReadDocument(*doc, *target);
            SaveUnit(*target);
        } catch (const Exception& e) {
            error = e.Message();
        }
        EXPECT_TRUE(error.contains(QLatin1String(c.Error))) << error.toStdString();
        for (int i = 0; i < int(tables.size()); ++i)
            EXPECT_EQ(Count(tables[i]), before[size_t(i)]) << tables[i].toStdString();
        auto after = LoadLike(*made);
        EXPECT_EQ(Differences(*made, *after, TCompare::Columns, TCompare::Columns).join(QLatin1Char('\n')).toStdString(), "");
    }
}

} // namespace botest
