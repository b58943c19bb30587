#pragma once
// A company copy with every business-object class registered, and the generic steps of a round
// trip: fill every property with a sample value of its type (lookups pointing at seeded master
// rows), save a master with its lines as one unit, mark the values for writing, write and read
// XML, resolve the lookups read from XML by their natural keys, and compare.

#include "model/NvModelRegistration.h"
#include "model/orm/NvORM.h"
#include "model/table/NvCustomObject.h"
#include "model/xml/NvXMLObj.h"
#include "support/CompanyFixture.h"
#include <functional>
#include <map>

namespace botest {

// One row of the round trip: the class, the lines added to each of its details lists, and
// values the generic samples cannot give (codes with a fixed XML text).
struct RoundTripCase {
    const TNvClassInfo& Class;
    int Lines = 0;
    std::function<void(TNvCustomObjectTable&)> Adjust = nullptr;
    // Classes without a table or key of their own travel only in XML.
    bool XmlOnly = false;
    // For a line saved on its own: the class of its master, whose seeded row it belongs to.
    const TNvClassInfo* Master = nullptr;
    // Lines without a line tag cannot be prepared for XML: writing the object (or its master)
    // raises "Undefined Tag"; the database part of the round trip still runs.
    bool UndefinedTag = false;
    // The class of a referenced record that may not be shared with an earlier case (one opening
    // balance per voucher): a new one is drawn.
    const TNvClassInfo* OwnReference = nullptr;
};

class BusinessObjectTest : public ::testing::Test {
protected:
    // Create, save, load, write XML, read into a fresh object, save again, compare.
    void RoundTrip(const RoundTripCase& c, int salt);

    void SetUp() override;
    void TearDown() override;

    // A new object of the class, bound to the fixture's mapper.
    std::unique_ptr<TNvCustomObjectTable> New(const TNvClassInfo& cls);
    template <typename T>
    std::unique_ptr<T> New()
    {
        auto obj = NvNew<T>();
        obj->SetORM(&Orm);
        return obj;
    }
    // Sample values in every property that has a column or a tag and is still null; lookups
    // refer to a seeded row of the class they create.
    void Fill(TNvCustomObjectTable& obj, int salt);
    // A saved row of the class (made once per test), returned as the key a lookup stores.
    Variant Seed(const TNvClassInfo& cls);
    // A further saved row of the class.
    Variant SeedAnother(const TNvClassInfo& cls);
    // Adds a line to each details list of the object (filled, numbered under the master).
    void AddLines(TNvCustomObjectTable& obj, int count, int salt);
    // Gives new lines the key of the master they were added to.
    void LinkLines(TNvCustomObjectTable& obj);
    // Saves the master and its lines as one unit through the mapper and commits; a failure rolls
    // the whole unit back and reaches the caller.
    void SaveUnit(TNvCustomObjectTable& obj);
    // A new object loaded by the saved object's key (and second key).
    std::unique_ptr<TNvCustomObjectTable> LoadLike(TNvCustomObjectTable& saved);
    // Marks every tagged value (and the natural keys of referenced rows) as to be written.
    void MarkForWriting(TNvCustomObjectTable& obj);
    // The object written as an exchange document, through its text form.
    std::unique_ptr<TNvXMLDocument> WriteDocument(TNvCustomObjectTable& obj);
    QByteArray WriteText(TNvCustomObjectTable& obj);
    // Reads the document's first object into obj and resolves the lookups by natural key.
    void ReadDocument(TNvXMLDocument& doc, TNvCustomObjectTable& obj);
    void ResolveLookups(TNvCustomObjectTable& obj);

    // Property texts side by side; an empty list means equal.
    enum class TCompare { Columns, TaggedColumns, Tagged };
    QStringList Differences(const TNvCustomObjectTable& a, const TNvCustomObjectTable& b, TCompare what,
                            TCompare linesWhat) const;
    // Rows of a statement (its column V as text).
    QStringList Rows(const QString& sql);
    int Count(const QString& table) { return Rows(QStringLiteral("SELECT COUNT(*) AS V FROM ") + table).value(0).toInt(); }
    void Commit();

    testsupport::TempCompany Company;
    TNvDatabase Db;
    TNvORM Orm;
    std::map<QString, Variant> Seeds;
    int NextId = 7000;
    int NextSeedSalt = 90;
};

std::vector<TNvObjDetailsTable*> DetailsListsOf(const TNvObject& obj);
QString ValueText(const TNvObjectProperty& p);

} // namespace botest
