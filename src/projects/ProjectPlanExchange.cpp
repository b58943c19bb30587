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
#include <QtCore/QHash>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>
#include <vector>

namespace {

const QString Namespace = QStringLiteral("http://schemas.microsoft.com/project");
// Resource types of the interchange file.
constexpr int MaterialResource = 0;
constexpr int WorkResource = 1;

QString Amount(Currency c)
{
    return c.ToString();
}

QString PlanDate(const QDate& d, bool finish)
{
    return QDateTime(d, finish ? QTime(17, 0) : QTime(8, 0)).toString(Qt::ISODate);
}

QString ResourceName(const QString& description)
{
    QString name = description.trimmed();
    name.replace(u',', u'.');
    return name;
}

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
    int ResourceUID = 0;
    Currency Units;
};
struct TPlanTask {
    int UID = 0;
    QString Name;
    int Level = 1;
    bool Summary = false;
    QDate Start, Finish;
    std::vector<TPlanAssignment> Assignments;
};
struct TPlanResource {
    QString Name;
    int Type = WorkResource;
    QString Label;
    Currency Rate;
};

class TPlanReader {
public:
    explicit TPlanReader(const QByteArray& document) : FXml(document) {}
    std::vector<TPlanTask> Tasks;
    QHash<int, TPlanResource> Resources;

    void Read()
    {
        bool project = false;
        std::vector<std::pair<int, TPlanAssignment>> assignments; // task UID, assignment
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
        if (FXml.hasError())
            throw Exception(Format(RabText::PLAN_UNREADABLE.Text(), {FXml.errorString(), int(FXml.lineNumber())}));
        if (!project)
            throw Exception(RabText::PLAN_NO_PROJECT.Text());
        QHash<int, size_t> taskOf;
        for (size_t i = 0; i < Tasks.size(); ++i)
            taskOf.insert(Tasks[i].UID, i);
        for (const auto& [task, a] : assignments)
            if (taskOf.contains(task) && Resources.contains(a.ResourceUID))
                Tasks[taskOf.value(task)].Assignments.push_back(a);
    }

private:
    QXmlStreamReader FXml;

    [[noreturn]] void Bad(QStringView what, const QString& text)
    {
        throw Exception(Format(RabText::PLAN_BAD_VALUE.Text(), {what.toString(), text.left(60), int(FXml.lineNumber())}));
    }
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
    // The simple children of the current element as (name, text); nested elements are passed over.
    template <class F>
    void ReadChildren(F&& take)
    {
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
                    const QString text = FXml.readElementText(QXmlStreamReader::SkipChildElements);
                    take(QStringView(child), text);
                } else {
                    ++depth;
                }
            }
        }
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
        });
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
        if (!r.Name.isEmpty())
            Resources.insert(uid, r);
    }
};

// The labour cost of the description, made when there is none.
QString FindOrCreateCost(TdmContractorProject& project, const QString& name, const QString& unit)
{
    TIBSQL& q = project.SQL();
    const QString description = name.left(125);
    const QString found = SelectText(q, QStringLiteral("select first 1 PROJECTCOSTNO from PROJECTCOST where DESCRIPTION = ? order by ID"), {description});
    if (!found.isEmpty())
        return found.trimmed();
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
    TIBSQL& q = project.SQL();
    const QString description = name.left(240);
    const QString found = SelectText(q, QStringLiteral("select first 1 i.ITEMNO from ITEM i where i.ITEMDESCRIPTION = ? and not exists "
                                                       "(select 1 from ITEM c where c.PARENTITEM = i.ITEMNO) order by i.ITEMNO"),
                                     {description});
    if (!found.isEmpty())
        return found.trimmed();
    TdmItem item(nullptr, 0, QString(), project.UserID(), project.WorkTransaction(), project.Database());
    item.SetIsRegisterEvent(false);
    item.ConnectDatabase(true);
    item.NewItem(1);
    item.dstItem().FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(description);
    if (!unit.isEmpty())
        item.dstItem().FieldByName(QStringLiteral("UNIT1"))->SetAsString(unit.left(3));
    item.SaveItem();
    return item.dstItem().FieldByName(QStringLiteral("ITEMNO"))->AsString().trimmed();
}

} // namespace

namespace ProjectPlanExchange {

QString FileFilter()
{
    return RabText::PLAN_FILTER.Text();
}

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
    struct TOut {
        int Task;
        QString Name;
        int Type;
        QString Label;
        Currency Rate, Units;
    };
    std::vector<TOut> resources;
    w.writeStartElement(QStringLiteral("Tasks"));
    // in the order of the groups: a line, then the lines under it
    std::vector<int> order;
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
        if (l.StartDate.isValid() && l.FinishDate.isValid()) {
            w.writeTextElement(QStringLiteral("Start"), PlanDate(l.StartDate, false));
            w.writeTextElement(QStringLiteral("Finish"), PlanDate(l.FinishDate, true));
        }
        w.writeTextElement(QStringLiteral("Cost"), Amount(l.UnitPrice));
        w.writeEndElement();
        for (const TRabCost& c : l.Costs)
            resources.push_back({uid, ResourceName(c.Description), WorkResource, c.Unit, c.StandardPrice, c.Quantity});
        for (const TRabMaterial& m : l.Materials)
            resources.push_back({uid, ResourceName(m.Description), MaterialResource, m.Unit, m.StandardPrice, m.Quantity});
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("Resources"));
    for (size_t i = 0; i < resources.size(); ++i) {
        const TOut& r = resources[i];
        w.writeStartElement(QStringLiteral("Resource"));
        w.writeTextElement(QStringLiteral("UID"), QString::number(i + 1));
        w.writeTextElement(QStringLiteral("ID"), QString::number(i + 1));
        w.writeTextElement(QStringLiteral("Name"), r.Name);
        w.writeTextElement(QStringLiteral("Type"), QString::number(r.Type));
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

void ImportPlan(TdmContractorProject& project, const QByteArray& document)
{
    // the compound-file signature of a binary plan
    if (document.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1")))
        throw Exception(RabText::PLAN_BINARY.Text());
    TPlanReader plan(document);
    plan.Read();
    TProjectRab& rab = project.Rab();
    project.EnsureProjectEdit();
    TIBSavepoint step(project.Database(), project.WorkTransaction());
    try {
        rab.RunCommand([&] {
            // the line of each outline level's latest task: the parent of the next deeper one
            std::vector<int> parents;
            for (const TPlanTask& t : plan.Tasks) {
                const bool header = t.Summary && t.Assignments.empty();
                const int row = header ? rab.AddHeaderLine() : rab.AddJobLine();
                const int id = rab.Line(row).ID;
                rab.SetDescription(row, t.Name);
                const int level = std::max(t.Level, 1);
                parents.resize(size_t(level));
                int parent = 0;
                for (int up = level - 2; up >= 0 && parent == 0; --up)
                    parent = parents[size_t(up)];
                parents[size_t(level - 1)] = header ? id : 0;
                rab.SetTotalID(row, parent);
                if (t.Start.isValid() || t.Finish.isValid())
                    rab.SetDates(row, t.Start, t.Finish);
                for (const TPlanAssignment& a : t.Assignments) {
                    const TPlanResource& r = plan.Resources.value(a.ResourceUID);
                    if (r.Type == WorkResource) {
                        const int index = rab.AddCost(row, FindOrCreateCost(project, r.Name, r.Label));
                        if (a.Units.Raw() != 0)
                            rab.SetCostQuantity(row, index, a.Units);
                        rab.SetCostPrice(row, index, r.Rate);
                    } else if (r.Type == MaterialResource) {
                        const QString itemNo = FindOrCreateItem(project, r.Name, r.Label);
                        const int index = rab.AddMaterial(row, itemNo);
                        if (!r.Label.isEmpty() && r.Label != rab.Line(row).Materials[size_t(index)].Unit)
                            rab.SetMaterialUnit(row, index, r.Label);
                        if (a.Units.Raw() != 0)
                            rab.SetMaterialQuantity(row, index, a.Units);
                        rab.SetMaterialPrice(row, index, r.Rate);
                    }
                }
                (void)id;
            }
        });
        step.Release();
    } catch (const Exception& e) {
        step.Rollback();
        throw Exception(Format(RabText::PLAN_IMPORT_FAILED.Text(), {e.Message()}));
    } catch (const std::exception& e) {
        step.Rollback();
        throw Exception(Format(RabText::PLAN_IMPORT_FAILED.Text(), {QString::fromUtf8(e.what())}));
    }
}

} // namespace ProjectPlanExchange
