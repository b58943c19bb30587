/*
 * Carries a project's RAB lines out to an XML plan document and back in. Export walks the lines
 * group by group, writes each as a task and turns its costs and materials into resources tied to
 * the task by assignments. Import goes the other way in two stages: TPlanReader reads the document
 * into plain tasks and resources and joins them, and only then does ImportPlan add lines, looking
 * up or creating the labour costs and items they need. The file functions handle only bytes and
 * paths, so a caller pairs ReadPlanFile with ImportPlan and ExportPlan with WritePlanFile.
 * Problems come out as Exception with a text from RabText.
 */
#include "projects/ProjectPlanExchange.h"

#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "inventory/ItemDM.h"
#include "projects/ContractorProjectDM.h"
#include "projects/ProjectCostDM.h"
#include "projects/ProjectRab.h"
#include "projects/RabText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QHash>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>
#include <functional>
#include <tuple>
#include <vector>

namespace {

// Written as the default namespace on export. The reader compares local element names only, so a
// plan with another namespace, or with none, is read the same way.
const QString Namespace = QStringLiteral("http://schemas.microsoft.com/project");
// Resource types of the interchange file.
constexpr int MaterialResource = 0;
// Also the type a resource gets when the file gives none, so such a resource is imported as a
// labour cost.
constexpr int WorkResource = 1;
// The task fields the line's volume and unit travel in (the file's custom fields Number1 and
// Text1), known by their alias, so that a plan using these fields for something else is not
// taken for a volume.
constexpr int VolumeField = 188743767;
constexpr int UnitField = 188743731;
// Export writes these two aliases and TPlanReader::Read compares them exactly, case included. With
// a changed text, plans exported earlier would still import, but without their volumes and units.
const QString VolumeAlias = QStringLiteral("RAB Volume");
const QString UnitAlias = QStringLiteral("RAB Unit");
// The largest plan file read: a plan of many thousand tasks stays far below it.
constexpr qint64 MaxPlanBytes = 32 * 1024 * 1024;

// Picks the reason shown after a failed file operation. When opening for writing fails, the folder
// is tested rather than the file, because a new file does not exist yet; when reading, a missing
// file and a refused one are told apart by whether the path exists.
QString FileProblem(const QFileDevice& f, bool writing = false)
{
    const bool exists = QFileInfo::exists(f.fileName());
    if (writing && f.error() == QFileDevice::OpenError)
        return QFileInfo(f.fileName()).absoluteDir().exists() ? RabText::FILE_NO_ACCESS.Text() : RabText::FILE_NO_FOLDER.Text();
    switch (f.error()) {
    case QFileDevice::OpenError: return exists ? RabText::FILE_NO_ACCESS.Text() : RabText::FILE_NOT_FOUND.Text();
    case QFileDevice::PermissionsError: return RabText::FILE_NO_ACCESS.Text();
    case QFileDevice::ReadError: return RabText::FILE_READ_ERROR.Text();
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError: return RabText::FILE_WRITE_ERROR.Text();
    default: return exists ? RabText::FILE_READ_ERROR.Text() : RabText::FILE_NOT_FOUND.Text();
    }
}

QString XmlProblem(QXmlStreamReader::Error e)
{
    switch (e) {
    case QXmlStreamReader::PrematureEndOfDocumentError: return RabText::PLAN_ENDS_EARLY.Text();
    case QXmlStreamReader::NotWellFormedError: return RabText::PLAN_NOT_WELL_FORMED.Text();
    default: return RabText::PLAN_BAD_CONTENT.Text();
    }
}

QString Amount(Currency c)
{
    return c.ToString();
}

// Gives a bare date a working hour, so that a line lasting one day still starts before it
// finishes: 5 March 2024 becomes 2024-03-05T08:00:00 as a start and 2024-03-05T17:00:00 as a
// finish. The reader drops the hour again.
QString PlanDate(const QDate& d, bool finish)
{
    return QDateTime(d, finish ? QTime(17, 0) : QTime(8, 0)).toString(Qt::ISODate);
}

// Commas become full stops, so "Cement, 50 kg" goes out as "Cement. 50 kg". Only the exported name
// changes, not the RAB line.
QString ResourceName(const QString& description)
{
    QString name = description.trimmed();
    name.replace(u',', u'.');
    return name;
}

// Counts the steps up through TotalID: a line with TotalID 0 is at level 1, a line under it at
// level 2. The guard allows at most as many steps as there are lines, so groups that point at each
// other in a circle cannot loop forever.
int OutlineLevel(const TProjectRab& rab, const TRabLine& line)
{
    int level = 1;
    for (int up = line.TotalID, guard = 0; up > 0 && guard < int(rab.Lines().size()); ++guard, ++level) {
        const int row = rab.RowOfID(up);
        up = row < 0 ? 0 : rab.Line(row).TotalID;
    }
    return level;
}

// ---- the plan as read: every value checked before the RAB changes
struct TPlanAssignment {
    // Names a resource by its UID in the file, not by position; Read keeps only assignments whose
    // UID is found among the resources.
    int ResourceUID = 0;
    Currency Units;
};
// One task in file order, which matters because the outline is given by levels alone. Volume and
// Unit are filled at the end of Read, from Attributes, once the aliases are known.
struct TPlanTask {
    int UID = 0;
    QString Name;
    int Level = 1;
    bool Summary = false;
    // A null date stands for an element that is absent, empty or "NA".
    QDate Start, Finish;
    QHash<int, QString> Attributes; // custom field id, value
    std::vector<TPlanAssignment> Assignments;
    Currency Volume;
    QString Unit;
};
// A labour cost or a material, told apart by Type. Label is the unit handed on when a cost or an
// item has to be created.
struct TPlanResource {
    QString Name;
    int Type = WorkResource;
    QString Label;
    Currency Rate;
};

// Reads the document in one forward pass and leaves the result in Tasks and Resources. Read can be
// called once per object, since it uses up the stream, and the two members are complete only when
// it returns without an exception.
class TPlanReader {
public:
    explicit TPlanReader(const QByteArray& document) : FXml(document) {}
    std::vector<TPlanTask> Tasks;
    QHash<int, TPlanResource> Resources;

    // Collects everything first and joins it afterwards, so the order of the sections in the file
    // does not matter. Container elements such as Tasks match no branch and are simply entered,
    // and their children turn up in a later round of the loop.
    void Read()
    {
        bool project = false;
        std::vector<std::pair<int, TPlanAssignment>> assignments; // task UID, assignment
        QHash<int, QString> aliases;                               // custom field id, its alias
        while (!FXml.atEnd()) {
            if (FXml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = FXml.name();
            if (name == u"Project")
                project = true;
            else if (name == u"Task" && project)
                ReadTask();
            else if (name == u"Resource" && project)
                ReadResource();
            else if (name == u"ExtendedAttribute" && project) {
                // Only the definitions of custom fields arrive here; those inside a task, resource
                // or assignment are consumed by the reader of that element. A definition without a
                // FieldID is stored under 0, which matches neither known field.
                int field = 0;
                QString alias;
                ReadChildren([&](QStringView child, const QString& text) {
                    if (child == u"FieldID")
                        field = Int(child, text);
                    else if (child == u"Alias")
                        alias = text.trimmed();
                });
                aliases.insert(field, alias);
            }
            else if (name == u"Assignment" && project) {
                int task = 0;
                TPlanAssignment a;
                ReadChildren([&](QStringView child, const QString& text) {
                    if (child == u"TaskUID")
                        task = Int(child, text);
                    else if (child == u"ResourceUID")
                        a.ResourceUID = Int(child, text);
                    else if (child == u"Units")
                        a.Units = Number(child, text);
                });
                assignments.emplace_back(task, a);
            }
        }
        // atEnd is also true after an XML error, so the loop and the nested readers just stop on a
        // broken document. This check is what turns that into an exception; without it a truncated
        // plan would pass as a shorter one.
        if (FXml.hasError())
            throw Exception(Format(RabText::PLAN_UNREADABLE.Text(), {XmlProblem(FXml.error()), int(FXml.lineNumber())}));
        if (!project)
            throw Exception(RabText::PLAN_NO_PROJECT.Text());
        // Maps a UID to an index in Tasks. If two tasks share a UID, the later one replaces the
        // earlier and receives the assignments.
        QHash<int, size_t> taskOf;
        for (size_t i = 0; i < Tasks.size(); ++i)
            taskOf.insert(Tasks[i].UID, i);
        // Assignments to a task or resource that was left out, for example one without a name, are
        // dropped silently.
        for (const auto& [task, a] : assignments)
            if (taskOf.contains(task) && Resources.contains(a.ResourceUID))
                Tasks[taskOf.value(task)].Assignments.push_back(a);
        // a task followed by a deeper one is a group, whether or not the file says so in its
        // Summary field (the field is optional, and some planners leave it out)
        for (size_t i = 0; i + 1 < Tasks.size(); ++i)
            if (Tasks[i + 1].Level > Tasks[i].Level)
                Tasks[i].Summary = true;
        // A field that has no definition in the file fails the comparison as well, so its values
        // are ignored.
        const bool volumes = aliases.value(VolumeField) == VolumeAlias;
        const bool units = aliases.value(UnitField) == UnitAlias;
        for (TPlanTask& t : Tasks) {
            // A volume that is present but not a number stops the whole read. The line number in
            // that message is the reader's position at the end of the document, as the value is
            // checked after the pass.
            if (volumes && t.Attributes.contains(VolumeField))
                t.Volume = Number(u"Volume", t.Attributes.value(VolumeField));
            if (units)
                t.Unit = t.Attributes.value(UnitField).trimmed().left(10);
        }
    }

private:
    // The shared position in the document. Every reading method moves it, and each element reader
    // expects it on the start tag of its element and leaves it on the matching end tag.
    QXmlStreamReader FXml;

    // Ends the read with the element's name, at most 60 characters of its text and the current
    // line number. It does not return, so the callers need no fallback value.
    [[noreturn]] void Bad(QStringView what, const QString& text)
    {
        throw Exception(Format(RabText::PLAN_BAD_VALUE.Text(), {what.toString(), text.left(60), int(FXml.lineNumber())}));
    }
    // Surrounding blanks are accepted, while empty text, decimals and numbers too large for an int
    // are refused: " 7 " gives 7, "12.5" stops the import.
    int Int(QStringView what, const QString& text)
    {
        bool ok = false;
        const int v = text.trimmed().toInt(&ok);
        if (!ok)
            Bad(what, text);
        return v;
    }
    Currency Number(QStringView what, const QString& text)
    {
        Currency c;
        if (!Currency::TryFromString(text.trimmed(), c))
            Bad(what, text);
        return c;
    }
    // Keeps the day and drops the time, so 2024-03-05T17:00:00 gives 5 March 2024. Text that is no
    // ISO date, or a year outside 1900 to 9999, rejects the plan instead of being read as no date.
    QDate Date(QStringView what, const QString& text)
    {
        const QString t = text.trimmed();
        if (t.isEmpty() || t.compare(QLatin1String("NA"), Qt::CaseInsensitive) == 0)
            return {};
        const QDateTime dt = QDateTime::fromString(t, Qt::ISODate);
        const QDate d = dt.isValid() ? dt.date() : QDate::fromString(t, Qt::ISODate);
        if (!d.isValid() || d.year() < 1900 || d.year() > 9999)
            Bad(what, text);
        return d;
    }
    // The simple children of the current element as (name, text); nested elements are passed over,
    // but for the custom fields, handed to attribute as (field id, value).
    template <class F>
    void ReadChildren(F&& take, const std::function<void(int, const QString&)>& attribute = {})
    {
        // readElementText and ReadAttribute both run through the end tag of the child they read,
        // so an end tag met at depth 0 belongs to the parent and finishes the call.
        int depth = 0;
        while (!FXml.atEnd()) {
            const auto token = FXml.readNext();
            if (token == QXmlStreamReader::EndElement) {
                if (depth == 0)
                    return;
                --depth;
            } else if (token == QXmlStreamReader::StartElement) {
                if (depth == 0) {
                    const QString child = FXml.name().toString();
                    // Without a handler a custom field is treated like any other child, which is
                    // how the definitions, resources and assignments pass over theirs.
                    if (attribute && child == QLatin1String("ExtendedAttribute")) {
                        ReadAttribute(attribute);
                        continue;
                    }
                    // Text inside nested elements is left out, and the nested elements are
                    // consumed with the child. Their names therefore never reach take and cannot
                    // be mistaken for fields of the parent.
                    const QString text = FXml.readElementText(QXmlStreamReader::SkipChildElements);
                    take(QStringView(child), text);
                } else {
                    ++depth;
                }
            }
        }
    }
    // A task's custom field: its id and value.
    void ReadAttribute(const std::function<void(int, const QString&)>& attribute)
    {
        // Calls ReadChildren again, one element deeper and without a handler. The pair is handed
        // over even when the FieldID is missing, then with id 0.
        int field = 0;
        QString value;
        ReadChildren([&](QStringView name, const QString& text) {
            if (name == u"FieldID")
                field = Int(name, text);
            else if (name == u"Value")
                value = text;
        });
        attribute(field, value);
    }
    void ReadTask()
    {
        TPlanTask t;
        bool hasLevel = false;
        ReadChildren([&](QStringView child, const QString& text) {
            if (child == u"UID")
                t.UID = Int(child, text);
            else if (child == u"Name")
                t.Name = text.trimmed();
            else if (child == u"OutlineLevel") {
                // The upper bound also limits the parents list in ImportPlan, which is resized to
                // the level: an absurd level in a file cannot ask for a huge list.
                t.Level = Int(child, text);
                hasLevel = true;
                if (t.Level < 0 || t.Level > 100)
                    Bad(child, text);
            } else if (child == u"Summary")
                t.Summary = Int(child, text) == 1;
            else if (child == u"Start")
                t.Start = Date(child, text);
            else if (child == u"Finish")
                t.Finish = Date(child, text);
        }, [&t](int field, const QString& value) { t.Attributes.insert(field, value); });
        // the project's own summary task (level 0) and tasks without a name are no lines
        if (t.Name.isEmpty() || (hasLevel && t.Level == 0))
            return;
        Tasks.push_back(std::move(t));
    }
    void ReadResource()
    {
        int uid = 0;
        TPlanResource r;
        ReadChildren([&](QStringView child, const QString& text) {
            if (child == u"UID")
                uid = Int(child, text);
            else if (child == u"Name")
                r.Name = text.trimmed();
            else if (child == u"Type")
                r.Type = Int(child, text);
            else if (child == u"MaterialLabel")
                r.Label = text.trimmed();
            else if (child == u"StandardRate")
                r.Rate = Number(child, text);
        });
        // Leaving out a nameless resource makes Read drop its assignments too. A repeated UID
        // replaces the earlier resource.
        if (!r.Name.isEmpty())
            Resources.insert(uid, r);
    }
};

// The labour cost of the description, made when there is none.
QString FindOrCreateCost(TdmContractorProject& project, const QString& name, const QString& unit)
{
    TIBSQL& q = project.SQL();
    // Lookup and creation use the same shortened text; otherwise a name over 125 characters would
    // not be found again and each import would create another cost. Among equal descriptions the
    // lowest ID wins.
    const QString description = name.left(125);
    const QString found = SelectText(q, QStringLiteral("select first 1 PROJECTCOSTNO from PROJECTCOST where DESCRIPTION = ? order by ID"), {description});
    if (!found.isEmpty())
        return found.trimmed();
    // Works in the project's own transaction, so the savepoint in ImportPlan also covers a cost
    // created here when a later task fails.
    TdmProjectCost cost(nullptr, project.Database(), project.WorkTransaction(), -1, project.UserID(), false);
    cost.ConnectDatabase();
    cost.SetDescription(description);
    if (!unit.isEmpty())
        cost.SetUnit(unit.left(3));
    cost.SaveProjectCost(false);
    return cost.Record().ProjectCostNo;
}

// The leaf item of the description, made (a non-inventory part) when there is none.
QString FindOrCreateItem(TdmContractorProject& project, const QString& name, const QString& unit)
{
    // Only items that are no other item's parent qualify, so a group item with the same
    // description is passed over and a new item is created instead.
    TIBSQL& q = project.SQL();
    const QString description = name.left(240);
    const QString found = SelectText(q, QStringLiteral("select first 1 i.ITEMNO from ITEM i where i.ITEMDESCRIPTION = ? and not exists "
                                                       "(select 1 from ITEM c where c.PARENTITEM = i.ITEMNO) order by i.ITEMNO"),
                                     {description});
    if (!found.isEmpty())
        return found.trimmed();
    // Shares the project's transaction for the same reason as the cost: a failed import takes the
    // new item back with it.
    TdmItem item(nullptr, 0, QString(), project.UserID(), project.WorkTransaction(), project.Database());
    item.SetIsRegisterEvent(false);
    item.ConnectDatabase(true);
    item.NewItem(1);
    item.dstItem().FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(description);
    if (!unit.isEmpty())
        item.dstItem().FieldByName(QStringLiteral("UNIT1"))->SetAsString(unit.left(3));
    item.SaveItem();
    // Read after the save and trimmed, so the caller gets the same form of number whether the item
    // was found or created.
    return item.dstItem().FieldByName(QStringLiteral("ITEMNO"))->AsString().trimmed();
}

} // namespace

namespace ProjectPlanExchange {

QString FileFilter()
{
    return RabText::PLAN_FILTER.Text();
}

QByteArray ReadPlanFile(const QString& path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw Exception(Format(RabText::FILE_CANNOT_OPEN.Text(), {QDir::toNativeSeparators(path), FileProblem(in)}));
    // Refuses a large file before any memory is taken for it.
    if (in.size() > MaxPlanBytes)
        throw Exception(Format(RabText::PLAN_TOO_LARGE.Text(), {QDir::toNativeSeparators(path), int(MaxPlanBytes / (1024 * 1024))}));
    // Asks for one byte more than the limit, so that a file that grew after the size check, or
    // whose size is not reported, still shows as too large below instead of being cut off
    // unnoticed.
    QByteArray data = in.read(MaxPlanBytes + 1);
    if (in.error() != QFileDevice::NoError)
        throw Exception(Format(RabText::FILE_CANNOT_OPEN.Text(), {QDir::toNativeSeparators(path), FileProblem(in)}));
    if (data.size() > MaxPlanBytes)
        throw Exception(Format(RabText::PLAN_TOO_LARGE.Text(), {QDir::toNativeSeparators(path), int(MaxPlanBytes / (1024 * 1024))}));
    return data;
}

void WritePlanFile(const QString& path, const QByteArray& document)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an existing
    // plan stays whole if writing fails.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw Exception(Format(RabText::FILE_CANNOT_WRITE.Text(), {QDir::toNativeSeparators(path), FileProblem(out, true)}));
    // A short write skips the commit, and the temporary file is then discarded when out goes out
    // of scope.
    if (out.write(document) != document.size() || !out.commit())
        throw Exception(Format(RabText::FILE_CANNOT_WRITE.Text(), {QDir::toNativeSeparators(path), FileProblem(out, true)}));
}

// Builds the whole document in memory and changes nothing in the project. The UIDs are running
// numbers made for the file, not the RAB's line IDs.
QByteArray ExportPlan(const TdmContractorProject& project)
{
    const TProjectRab& rab = project.Rab();
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("Project"));
    w.writeDefaultNamespace(Namespace);
    w.writeTextElement(QStringLiteral("Name"), project.ProjectNo());
    w.writeTextElement(QStringLiteral("Title"), project.DataSet()->FieldByName(QStringLiteral("PROJECTNAME"))->AsString());
    w.writeStartElement(QStringLiteral("ExtendedAttributes"));
    // These definitions carry the aliases that Read looks for; without them the values written on
    // the tasks would be ignored on import.
    for (const auto& [field, name, alias] : {std::tuple{VolumeField, QStringLiteral("Number1"), VolumeAlias},
                                              std::tuple{UnitField, QStringLiteral("Text1"), UnitAlias}}) {
        w.writeStartElement(QStringLiteral("ExtendedAttribute"));
        w.writeTextElement(QStringLiteral("FieldID"), QString::number(field));
        w.writeTextElement(QStringLiteral("FieldName"), name);
        w.writeTextElement(QStringLiteral("Alias"), alias);
        w.writeEndElement();
    }
    w.writeEndElement();
    struct TOut {
        int Task;
        QString Name;
        int Type;
        QString Label;
        Currency Rate, Units;
    };
    // Filled while the tasks are written, because resources and assignments come in later
    // sections. Each cost or material becomes a resource of its own, even when two lines use the
    // same one, so that each keeps its own rate.
    std::vector<TOut> resources;
    w.writeStartElement(QStringLiteral("Tasks"));
    // in the order of the groups: a line, then the lines under it
    std::vector<int> order;
    // Visits the lines below parent and goes down only under headers. At the top, where parent is
    // 0, it also takes lines whose TotalID names no existing line, so that these are not lost from
    // the plan.
    std::function<void(int)> walk = [&](int parent) {
        for (int row = 0; row < int(rab.Lines().size()); ++row)
            if (rab.Line(row).TotalID == parent || (parent == 0 && rab.Line(row).TotalID > 0 && rab.RowOfID(rab.Line(row).TotalID) < 0)) {
                order.push_back(row);
                if (rab.Line(row).IsHeader())
                    walk(rab.Line(row).ID);
            }
    };
    walk(0);
    int uid = 0;
    for (int row : order) {
        const TRabLine& l = rab.Line(row);
        ++uid;
        w.writeStartElement(QStringLiteral("Task"));
        w.writeTextElement(QStringLiteral("UID"), QString::number(uid));
        w.writeTextElement(QStringLiteral("ID"), QString::number(uid));
        w.writeTextElement(QStringLiteral("Name"), l.Description);
        w.writeTextElement(QStringLiteral("OutlineLevel"), QString::number(OutlineLevel(rab, l)));
        w.writeTextElement(QStringLiteral("Summary"), l.IsHeader() ? QStringLiteral("1") : QStringLiteral("0"));
        // The dates go out as a pair or not at all.
        if (l.StartDate.isValid() && l.FinishDate.isValid()) {
            w.writeTextElement(QStringLiteral("Start"), PlanDate(l.StartDate, false));
            w.writeTextElement(QStringLiteral("Finish"), PlanDate(l.FinishDate, true));
        }
        // Import does not read this element; prices return through the StandardRate of the
        // resources.
        w.writeTextElement(QStringLiteral("Cost"), Amount(l.UnitPrice));
        for (const auto& [field, value] : {std::pair{VolumeField, Amount(l.Quantity)}, std::pair{UnitField, l.JobUnit}}) {
            w.writeStartElement(QStringLiteral("ExtendedAttribute"));
            w.writeTextElement(QStringLiteral("FieldID"), QString::number(field));
            w.writeTextElement(QStringLiteral("Value"), value);
            w.writeEndElement();
        }
        w.writeEndElement();
        for (const TRabCost& c : l.Costs)
            resources.push_back({uid, ResourceName(c.Description), WorkResource, c.Unit, c.StandardPrice, c.Quantity});
        for (const TRabMaterial& m : l.Materials)
            resources.push_back({uid, ResourceName(m.Description), MaterialResource, m.Unit, m.StandardPrice, m.Quantity});
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("Resources"));
    // The index plus one is the UID here and the ResourceUID below, so both loops must run over
    // the same unchanged list. If task 1 has two costs and one material and task 2 has one cost,
    // resources 1 to 4 are written, and their assignments name tasks 1, 1, 1 and 2.
    for (size_t i = 0; i < resources.size(); ++i) {
        const TOut& r = resources[i];
        w.writeStartElement(QStringLiteral("Resource"));
        w.writeTextElement(QStringLiteral("UID"), QString::number(i + 1));
        w.writeTextElement(QStringLiteral("ID"), QString::number(i + 1));
        w.writeTextElement(QStringLiteral("Name"), r.Name);
        w.writeTextElement(QStringLiteral("Type"), QString::number(r.Type));
        // The unit is written for materials only, so a labour cost's unit does not travel in the
        // file.
        if (r.Type == MaterialResource && !r.Label.isEmpty())
            w.writeTextElement(QStringLiteral("MaterialLabel"), r.Label);
        w.writeTextElement(QStringLiteral("StandardRate"), Amount(r.Rate));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("Assignments"));
    for (size_t i = 0; i < resources.size(); ++i) {
        const TOut& r = resources[i];
        w.writeStartElement(QStringLiteral("Assignment"));
        w.writeTextElement(QStringLiteral("UID"), QString::number(i + 1));
        w.writeTextElement(QStringLiteral("TaskUID"), QString::number(r.Task));
        w.writeTextElement(QStringLiteral("ResourceUID"), QString::number(i + 1));
        w.writeTextElement(QStringLiteral("Units"), Amount(r.Units));
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// Adds the plan's tasks as new lines, and nothing here removes lines already in the RAB. Errors
// found while reading are passed on as they are; those raised while adding lines are wrapped in
// PLAN_IMPORT_FAILED after the rollback.
void ImportPlan(TdmContractorProject& project, const QByteArray& document)
{
    // the compound-file signature of a binary plan
    if (document.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        throw Exception(RabText::PLAN_BINARY.Text());
    // Read in full before the project is put into edit, so an unreadable plan leaves even the edit
    // state alone.
    TPlanReader plan(document);
    plan.Read();
    TProjectRab& rab = project.Rab();
    project.EnsureProjectEdit();
    // Set before the first line is added, so that a rollback undoes the costs and items created on
    // the way but keeps earlier work in the same transaction.
    TIBSavepoint step(project.Database(), project.WorkTransaction());
    try {
        rab.RunCommand([&] {
            // the line of each outline level's latest task: the parent of the next deeper one
            std::vector<int> parents;
            for (const TPlanTask& t : plan.Tasks) {
                // A group with assignments of its own becomes a job line, so that its costs and
                // materials have a line to go on. It cannot be a parent then, and its subtasks
                // move up to the nearest header above.
                const bool header = t.Summary && t.Assignments.empty();
                const int row = header ? rab.AddHeaderLine() : rab.AddJobLine();
                // Groups are linked by line ID, not by row.
                const int id = rab.Line(row).ID;
                rab.SetDescription(row, t.Name);
                const int level = std::max(t.Level, 1);
                // Cuts off the deeper levels of the previous branch and fills skipped levels with
                // 0. With header 10 at level 1 followed by a task at level 3, the list is 10, 0,
                // 0; the search below passes the 0 at level 2 and finds 10.
                parents.resize(size_t(level));
                int parent = 0;
                for (int up = level - 2; up >= 0 && parent == 0; --up)
                    parent = parents[size_t(up)];
                // Stored after the search for this line's own parent. A job line stores 0, so that
                // an earlier header on the same level does not collect the deeper tasks that
                // follow.
                parents[size_t(level - 1)] = header ? id : 0;
                rab.SetTotalID(row, parent);
                // the volume before the details: theirs are the whole line's already
                if (t.Volume.Raw() != 0 && t.Volume != rab.Line(row).Quantity)
                    rab.SetQuantity(row, t.Volume);
                if (!t.Unit.isEmpty())
                    rab.SetJobUnit(row, t.Unit);
                // One valid date is enough; the other is then passed on as a null date.
                if (t.Start.isValid() || t.Finish.isValid())
                    rab.SetDates(row, t.Start, t.Finish);
                for (const TPlanAssignment& a : t.Assignments) {
                    const TPlanResource& r = plan.Resources.value(a.ResourceUID);
                    // A resource whose type is neither work nor material adds nothing to the line.
                    if (r.Type == WorkResource) {
                        const int index = rab.AddCost(row, FindOrCreateCost(project, r.Name, r.Label));
                        // Zero units keep the quantity the new cost came with, whereas the rate
                        // below is set even when it is zero.
                        if (a.Units.Raw() != 0)
                            rab.SetCostQuantity(row, index, a.Units);
                        rab.SetCostPrice(row, index, r.Rate);
                    } else if (r.Type == MaterialResource) {
                        const QString itemNo = FindOrCreateItem(project, r.Name, r.Label);
                        const int index = rab.AddMaterial(row, itemNo);
                        // the label is taken as the unit only where the item has that unit: a
                        // label of another spelling, or longer than any unit, leaves the item's own unit
                        if (!r.Label.isEmpty() && r.Label.size() <= 3 && r.Label != rab.Line(row).Materials[size_t(index)].Unit &&
                            !SelectText(project.SQL(), QStringLiteral("select first 1 1 from ITEM where ITEMNO = ? and ? in (UNIT1, UNIT2, UNIT3)"),
                                        {itemNo, r.Label})
                                 .isEmpty())
                            rab.SetMaterialUnit(row, index, r.Label);
                        if (a.Units.Raw() != 0)
                            rab.SetMaterialQuantity(row, index, a.Units);
                        rab.SetMaterialPrice(row, index, r.Rate);
                    }
                }
                (void)id;
            }
        });
        // Reached only when every task went in; an exception from any of them leads to a rollback
        // instead.
        step.Release();
    } catch (const Exception& e) {
        step.Rollback();
        throw Exception(Format(RabText::PLAN_IMPORT_FAILED.Text(), {e.Message()}));
    } catch (const std::exception& e) {
        // Also catches failures raised by the standard library, such as running out of memory, so
        // that these do not leave a half-imported plan in the transaction either.
        step.Rollback();
        throw Exception(Format(RabText::PLAN_IMPORT_FAILED.Text(), {QString::fromUtf8(e.what())}));
    }
}

} // namespace ProjectPlanExchange
