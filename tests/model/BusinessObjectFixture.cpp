#include "BusinessObjectFixture.h"
#include "model/objects/NvObjDetailItem.h"
#include "model/objects/NvObjSettlement.h"
#include <QtCore/QBuffer>
#include <set>

namespace botest {

namespace {
std::set<QString>& SeedsInProgress()
{
    static std::set<QString> s_busy;
    return s_busy;
}

template <typename F>
void ForEachProperty(const TNvObject& obj, F f)
{
    for (int i = 1; i <= obj.GetPropertyCount(); ++i)
        if (TNvObjectProperty* p = obj.GetProperty(i))
            f(*p, i);
}

// Prepares the object for XML as its first XML use would; lines without a line tag take no part
// in XML and stay as they are.
void PrepareIfExchanged(TNvCustomObjectTable& obj)
{
    try {
        obj.PrepareXMLKeys();
    } catch (const EUndefinedTag&) {
    }
}

// Views over rows that another class writes (the opening-balance view of voucher lines, a
// consolidation source kept as a person) are read, never inserted on their own.
bool IsViewOnly(const TNvClassInfo& cls)
{
    return cls.Name == QLatin1String("TNvObjJVDetOB") || cls.Name == QLatin1String("TNvObjConsolidation");
}

bool Tagged(TNvObjectProperty& p) { return p.HasXMLProperty() && p.GetXMLProperty().HasTag(); }

bool TravelsInXml(TNvObjectProperty& p)
{
    auto* lu = dynamic_cast<TNvLookupProperty*>(&p);
    if (!lu)
        return true;
    auto* target = dynamic_cast<TNvCustomObjectTable*>(lu->GetLookupObject());
    if (!target)
        return false;
    target->PrepareXMLKeys();
    return target->XMLKeys().Count() > 0;
}
} // namespace

std::vector<TNvObjDetailsTable*> DetailsListsOf(const TNvObject& obj)
{
    std::vector<TNvObjDetailsTable*> lists;
    for (int i = 1; i <= obj.GetPropertyCount(); ++i)
        if (auto* d = dynamic_cast<TNvObjDetailsTable*>(obj.GetPropertyInfo(i).Object))
            lists.push_back(d);
    return lists;
}

QString ValueText(const TNvObjectProperty& p)
{
    if (p.IsNull())
        return QStringLiteral("<null>");
    if (auto* s = dynamic_cast<const TNvStreamProperty*>(&p))
        return s->GetBytesText();
    return nvprop::VariantToText(p.GetValue());
}

void BusinessObjectTest::SetUp()
{
    testsupport::ConnectCompany(Db, Company.Path());
    Orm.SetDatabase(&Db);
    Orm.StartTransaction();
    RegisterBusinessObjects();
}

void BusinessObjectTest::TearDown()
{
    TRegisterObject::Instance().Clear();
    TNvLookupTargets::Clear();
    SeedsInProgress().clear();
}

void BusinessObjectTest::Commit()
{
    Orm.Commit();
    Orm.StartTransaction();
}

std::unique_ptr<TNvCustomObjectTable> BusinessObjectTest::New(const TNvClassInfo& cls)
{
    std::unique_ptr<TNvObject> obj = cls.Create();
    auto* table = dynamic_cast<TNvCustomObjectTable*>(obj.get());
    NvAssert(table != nullptr);
    obj.release();
    table->SetORM(&Orm);
    return std::unique_ptr<TNvCustomObjectTable>(table);
}

void BusinessObjectTest::Fill(TNvCustomObjectTable& obj, int salt)
{
    PrepareIfExchanged(obj);
    ForEachProperty(obj, [&](TNvObjectProperty& p, int i) {
        if ((p.FieldName().isEmpty() && !Tagged(p)) || !p.IsNull())
            return;
        const int n = salt * 100 + i;
        if (auto* lu = dynamic_cast<TNvLookupProperty*>(&p)) {
            TNvObject* targetObj = lu->GetLookupObject();
            const TNvClassInfo& target = targetObj->ClassType();
            // Query objects are read, not stored: their lookups stay empty.
            if (dynamic_cast<TNvCustomObjectTable*>(targetObj) && !SeedsInProgress().count(target.Name) && !IsViewOnly(target))
                lu->SetValue(Seed(target));
        } else if (auto* sm = dynamic_cast<TNvSmallintProperty*>(&p)) {
            sm->SetSmallint(dynamic_cast<TNvBooleanProperty*>(&p) ? 1 : int16_t(10 + n % 50));
        } else if (auto* in = dynamic_cast<TNvIntegerProperty*>(&p)) {
            in->SetInteger(NextId++);
        } else if (auto* cu = dynamic_cast<TNvCurrencyProperty*>(&p)) {
            cu->SetCurrency(Currency::FromDouble(n + 0.25));
        } else if (auto* ti = dynamic_cast<TNvTimeProperty*>(&p)) {
            ti->SetDate(TDateTime::FromDayAndMSecs(0, (n % 1440) * 60000));
        } else if (auto* da = dynamic_cast<TNvDateProperty*>(&p)) {
            da->SetDate(TDateTime(45000 + n % 900));
        } else if (auto* gu = dynamic_cast<TNvGUIDProperty*>(&p)) {
            gu->SetGUID(QUuid::createUuid());
        } else if (auto* st = dynamic_cast<TNvStreamProperty*>(&p)) {
            QByteArray bytes("\x00\x7F\xFF", 3);
            bytes.append(char(n % 256));
            st->SetValue(bytes);
        } else if (dynamic_cast<TNvPercentageProperty*>(&p)) {
            // Percentages are numbers in some tables.
            p.SetValue(QString(QString::number(n % 100) + QStringLiteral(".5")));
        } else if (auto* tx = dynamic_cast<TNvCustomStringProperty*>(&p)) {
            const QChar letter(u'A' + (salt + i) % 26);
            tx->SetText(tx->GetSize() == 1 ? QString(letter) : QString(QString(letter) + QString::number(n)).left(tx->GetSize()));
        }
    });
    // Properties sharing a column hold the value the mapper writes: the key's, else the first's.
    ForEachProperty(obj, [&](TNvObjectProperty& p, int i) {
        if (p.FieldName().isEmpty() || &p == &obj.KeyProperty())
            return;
        TNvObjectProperty* source = nullptr;
        if (obj.KeyProperty().FieldName().compare(p.FieldName(), Qt::CaseInsensitive) == 0)
            source = &obj.KeyProperty();
        for (int k = 1; k < i && !source; ++k)
            if (TNvObjectProperty* q = obj.GetProperty(k); q && q->FieldName().compare(p.FieldName(), Qt::CaseInsensitive) == 0)
                source = q;
        // A record keyed by two references (a department's opening balance under its department
        // and voucher) takes its key from the referenced record.
        auto* lu = dynamic_cast<TNvLookupProperty*>(&p);
        if (source == &obj.KeyProperty() && lu && !lu->TextKey() && !p.IsNull()
            && dynamic_cast<TNvLookupProperty*>(obj.SecondKeyProperty())) {
            auto* target = dynamic_cast<TNvCustomObjectTable*>(lu->GetLookupObject());
            if (target && target->GetKeyFieldName().compare(p.FieldName(), Qt::CaseInsensitive) == 0
                && target->GetTableName() != obj.GetTableName()) {
                obj.KeyProperty().SetValue(p.GetValue());
                return;
            }
        }
        if (source && !source->IsNull())
            p.SetValue(source->GetValue());
    });
    // An account's parent is another account, which the database holds it to: a made-up one is
    // left out, the account made at the top of the chart.
    if (obj.ClassName() == QLatin1String("TNvObjGLAccnt"))
        if (TNvObjectProperty* parent = obj.PropertyByName(QStringLiteral("ParentAccountID")))
            parent->SetNull();
    // A numeric key kept in the column of a lookup by number (an account's yearly figures under
    // the account number): the referenced record is made with that number.
    ForEachProperty(obj, [&](TNvObjectProperty& p, int) {
        auto* lu = dynamic_cast<TNvLookupProperty*>(&p);
        if (!lu || !lu->TextKey() || p.FieldName().isEmpty() || obj.KeyProperty().IsNull()
            || !dynamic_cast<TNvIntegerProperty*>(&obj.KeyProperty()) || lu->GetLookupObject()->ClassType().Name == obj.ClassName()
            || p.FieldName().compare(obj.KeyProperty().FieldName(), Qt::CaseInsensitive) != 0)
            return;
        const QString number = nvprop::VariantToText(obj.KeyProperty().GetValue());
        auto referenced = New(lu->GetLookupObject()->ClassType());
        referenced->Append();
        Fill(*referenced, NextSeedSalt++);
        referenced->KeyProperty().SetValue(Variant(number));
        SaveUnit(*referenced);
        lu->SetKeyText(number);
    });
}

Variant BusinessObjectTest::Seed(const TNvClassInfo& cls)
{
    if (auto it = Seeds.find(cls.Name); it != Seeds.end())
        return it->second;
    const Variant key = SeedAnother(cls);
    Seeds[cls.Name] = key;
    return key;
}

Variant BusinessObjectTest::SeedAnother(const TNvClassInfo& cls)
{
    SeedsInProgress().insert(cls.Name);
    auto obj = New(cls);
    obj->Append();
    Fill(*obj, NextSeedSalt++);
    // A seeded person is a customer, so that references to it travel in XML.
    if (auto* type = obj->PropertyByName(QStringLiteral("PersonType"));
        type && (cls.Name == QLatin1String("TNvObjPersonData") || cls.Name == QLatin1String("TNvObjSimplePersonData")))
        type->SetValue(Variant(0));
    SaveUnit(*obj);
    SeedsInProgress().erase(cls.Name);
    return obj->KeyProperty().GetValue();
}

void BusinessObjectTest::AddLines(TNvCustomObjectTable& obj, int count, int salt)
{
    for (TNvObjDetailsTable* d : DetailsListsOf(obj))
        for (int k = 1; k <= count; ++k) {
            auto* line = dynamic_cast<TNvCustomObjectTable*>(d->ObjectList.AddNew());
            NvAssert(line != nullptr);
            line->Append();
            // A line keyed by an id of its own (a project's job) draws a new one.
            if (!line->GetKeyFieldName().isEmpty()
                && ((line->GetKeyFieldName().compare(obj.GetKeyFieldName(), Qt::CaseInsensitive) != 0
                     && !dynamic_cast<TNvLookupProperty*>(&line->KeyProperty()) && line->FindProperty(obj.GetKeyFieldName()))
                    || !line->MasterLinkFieldName().isEmpty()))
                line->KeyProperty().SetValue(NextId++);
            Fill(*line, salt * 10 + k);
            // Lines told apart by a referenced record (a material's item) each refer to their own.
            if (k > 1)
                for (const QString& column : line->RowKeyFieldNames())
                    if (auto* lu = dynamic_cast<TNvLookupProperty*>(line->FindProperty(column));
                        lu && column.compare(line->GetKeyFieldName(), Qt::CaseInsensitive) != 0
                        && column.compare(obj.GetKeyFieldName(), Qt::CaseInsensitive) != 0)
                        lu->SetValue(SeedAnother(lu->GetLookupObject()->ClassType()));
            // A vendor payment pays each invoice on one line: its lines are told apart by the invoice.
            if (auto* cheque = dynamic_cast<TNvObjInvoiceCheque*>(line); cheque && k > 1) {
                const Variant invoice = SeedAnother(cheque->InvoiceID.GetLookupObject()->ClassType());
                cheque->InvoiceID.SetValue(invoice);
                cheque->InvoiceIdBySeq.SetValue(invoice);
            }
        }
}

void BusinessObjectTest::LinkLines(TNvCustomObjectTable& obj)
{
    // New lines belong to the master they were added to.
    for (TNvObjDetailsTable* d : DetailsListsOf(obj))
        for (int i = 1; i <= d->ObjectList.Count(); ++i) {
            auto* line = static_cast<TNvCustomObjectTable*>(d->ObjectList.GetItem(i));
            if (line->GetTableName().isEmpty())
                continue;
            // A line with a key of its own names its master in a column of the master's key name.
            TNvObjectProperty* link = &line->KeyProperty();
            if (TNvObjectProperty* p = line->FindProperty(obj.GetKeyFieldName());
                p && obj.GetKeyFieldName().compare(line->GetKeyFieldName(), Qt::CaseInsensitive) != 0)
                link = p;
            if (!line->MasterLinkFieldName().isEmpty())
                link = line->FindProperty(line->MasterLinkFieldName());
            if (link->IsNull() || link != &line->KeyProperty())
                link->SetValue(obj.KeyProperty().GetValue());
        }
}

void BusinessObjectTest::SaveUnit(TNvCustomObjectTable& obj)
{
    LinkLines(obj);
    try {
        if (auto* master = dynamic_cast<TNvCustomObjectMasterDetail*>(&obj))
            Orm.SaveMasterDetail(*master);
        else
            Orm.SaveObject(obj);
        Commit();
    } catch (...) {
        Orm.Rollback();
        Orm.StartTransaction();
        throw;
    }
}

std::unique_ptr<TNvCustomObjectTable> BusinessObjectTest::LoadLike(TNvCustomObjectTable& saved)
{
    // The mapper selects a row by its key column alone, or by the second key where the table
    // has no key column.
    auto obj = New(saved.ClassType());
    // Some records are located by their natural keys (a customer receipt by its form number).
    for (int i = 1; i <= saved.GetPropertyCount(); ++i)
        if (TNvObjectProperty* p = saved.GetProperty(i); p && saved.UniqueKeys().IndexOf(p) > 0)
            obj->GetProperty(i)->SetValue(p->GetValue());
    // As after its first XML use: the transaction columns are named again.
    // A line is located by its key; a line number already set does not change that.
    if (!saved.GetKeyFieldName().isEmpty())
        if (TNvObjectProperty* seq = saved.SecondKeyProperty())
            obj->SecondKeyProperty()->SetValue(seq->GetValue());
    PrepareIfExchanged(*obj);
    obj->Load(saved.GetKeyFieldName().isEmpty() ? saved.SecondKeyProperty()->GetValue() : saved.KeyProperty().GetValue());
    return obj;
}

void BusinessObjectTest::MarkForWriting(TNvCustomObjectTable& obj)
{
    obj.PrepareXMLKeys();
    ForEachProperty(obj, [&](TNvObjectProperty& p, int) {
        if (!Tagged(p))
            return;
        p.GetXMLProperty().MarkRead();
        if (auto* lu = dynamic_cast<TNvLookupProperty*>(&p))
            if (auto* target = dynamic_cast<TNvCustomObjectTable*>(lu->GetLookupObject())) {
                target->PrepareXMLKeys();
                for (int k = 1; k <= target->XMLKeys().Count(); ++k)
                    static_cast<TNvObjectProperty*>(target->XMLKeys().GetItem(k))->GetXMLProperty().MarkRead();
            }
    });
    for (TNvObjDetailsTable* d : DetailsListsOf(obj))
        for (int i = 1; i <= d->ObjectList.Count(); ++i)
            MarkForWriting(*static_cast<TNvCustomObjectTable*>(d->ObjectList.GetItem(i)));
}

QByteArray BusinessObjectTest::WriteText(TNvCustomObjectTable& obj)
{
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), QStringLiteral("TRANSACTIONS"));
    TNvXMLWriterObj writer(&doc);
    obj.WriteXML(writer);
    writer.Finish();
    return doc.SaveToBytes();
}

std::unique_ptr<TNvXMLDocument> BusinessObjectTest::WriteDocument(TNvCustomObjectTable& obj)
{
    return TNvXMLDocument::LoadFromBytes(WriteText(obj), QStringLiteral("TRANSACTIONS"));
}

void BusinessObjectTest::ReadDocument(TNvXMLDocument& doc, TNvCustomObjectTable& obj)
{
    NvAssert(doc.TransactionList().ChildCount() > 0);
    TNvXMLReaderObj reader(&doc, doc.TransactionList().Child(0));
    obj.ReadXML(reader);
    obj.SetBusy(false);
    ResolveLookups(obj);
}

void BusinessObjectTest::ResolveLookups(TNvCustomObjectTable& obj)
{
    ForEachProperty(obj, [&](TNvObjectProperty& p, int) {
        auto* lu = dynamic_cast<TNvLookupProperty*>(&p);
        if (!lu || !Tagged(p) || !lu->GetXMLProperty().IsRead())
            return;
        auto* target = dynamic_cast<TNvCustomObjectTable*>(lu->LookupObjectIfCreated());
        if (!target || target->XMLKeys().Count() == 0)
            return;
        QStringList where;
        TNvParams params;
        for (int k = 1; k <= target->XMLKeys().Count(); ++k) {
            auto* key = static_cast<TNvObjectProperty*>(target->XMLKeys().GetItem(k));
            if (key->IsNull())
                return;
            where << key->FieldName() + QStringLiteral("=:K") + QString::number(k);
            params.push_back(TNvParamList::FromVariant(QStringLiteral("K") + QString::number(k), key->GetValue()));
        }
        TNvSQL q;
        q.SetDatabase(&Db);
        q.SetTransaction(Orm.Transaction());
        q.ExecSQL(QStringLiteral("SELECT ") + target->GetKeyFieldName() + QStringLiteral(" AS V FROM ") + target->GetTableName()
                      + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")),
                  &params);
        if (!q.Eof())
            lu->SetValue(q.FieldAsVariant(QStringLiteral("V")));
    });
    for (TNvObjDetailsTable* d : DetailsListsOf(obj))
        for (int i = 1; i <= d->ObjectList.Count(); ++i)
            ResolveLookups(*static_cast<TNvCustomObjectTable*>(d->ObjectList.GetItem(i)));
}

QStringList BusinessObjectTest::Differences(const TNvCustomObjectTable& a, const TNvCustomObjectTable& b, TCompare what,
                                            TCompare linesWhat) const
{
    QStringList out;
    for (int i = 1; i <= a.GetPropertyCount(); ++i) {
        TNvObjectProperty* pa = a.GetProperty(i);
        if (!pa)
            continue;
        const bool column = !pa->FieldName().isEmpty();
        const bool tagged = Tagged(*pa);
        const bool compared = what == TCompare::Columns ? column
                            : what == TCompare::TaggedColumns ? column && tagged
                                                              : tagged;
        // An empty XML element reads as 0 for amounts and dates: only values travel. A lookup to
        // a record without XML key travels not at all.
        if (!compared || (what == TCompare::Tagged && (pa->IsNull() || !TravelsInXml(*pa))))
            continue;
        const QString va = ValueText(*pa), vb = ValueText(*b.GetProperty(i));
        if (va != vb)
            out << QStringLiteral("%1.%2: %3 <> %4").arg(a.ClassName(), a.GetPropertyName(i), va, vb);
    }
    const auto la = DetailsListsOf(a), lb = DetailsListsOf(b);
    for (size_t d = 0; d < la.size(); ++d) {
        // Lines without a table travel only in XML: the database does not hold them.
        const bool stored = la[d]->ObjectList.Count() == 0
                         || !static_cast<TNvCustomObject*>(la[d]->ObjectList.GetItem(1))->GetTableName().isEmpty();
        if (what != TCompare::Tagged && !stored)
            continue;
        if (la[d]->ObjectList.Count() != lb[d]->ObjectList.Count()) {
            out << QStringLiteral("%1 lines: %2 <> %3").arg(a.ClassName()).arg(la[d]->ObjectList.Count()).arg(lb[d]->ObjectList.Count());
            continue;
        }
        for (int i = 1; i <= la[d]->ObjectList.Count(); ++i)
            out << Differences(*static_cast<TNvCustomObjectTable*>(la[d]->ObjectList.GetItem(i)),
                               *static_cast<TNvCustomObjectTable*>(lb[d]->ObjectList.GetItem(i)), linesWhat, linesWhat);
    }
    return out;
}

QStringList BusinessObjectTest::Rows(const QString& sql)
{
    TNvSQL q;
    q.SetDatabase(&Db);
    q.SetTransaction(Orm.Transaction());
    q.ExecSQL(sql);
    QStringList rows;
    for (; !q.Eof(); q.Next())
        rows << nvprop::VariantToText(q.FieldAsVariant(QStringLiteral("V")));
    return rows;
}

} // namespace botest
