// The other direction of the template converter: a banded layout (stored, designed by the user
// or imported from a file) read back into the working page and its two grids, the template's
// rows brought in line with such a layout, a new default layout merged into an existing one with
// the existing texts kept, and the column order of the item lists renumbered from a layout.
//
// Objects read from a banded page, grid cells read from it and objects placed on a merged page
// are marked rfDontDelete, so that the designer keeps every field the rows refer to. Nothing here
// commits: the statements run in the caller's transaction.

#include "templates/AccessFRF.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "templates/TemplateStore.h"

#include <QtCore/QBuffer>
#include <QtCore/QIODevice>
#include <QtCore/QSet>
#include <algorithm>
#include <cmath>

namespace AccessFRFReadText {
constinit TResString NO_LAYOUT{"TEMPLATE_NO_LAYOUT", "The file holds no printed-form layout."};
constinit TResString UNREADABLE{"TEMPLATE_LAYOUT_UNREADABLE", "The layout cannot be read: %s"};
constinit TResString TOO_LARGE{"TEMPLATE_LAYOUT_TOO_LARGE", "The layout is too large for a form template."};
constinit TResString CAPTION_TOO_LONG{"TEMPLATE_LAYOUT_CAPTION_TOO_LONG",
                                     "The text of %s has %d characters; a caption holds at most %d."};

// The message tables translate these texts.
const TResStringGroup AccessFRFReadTexts{&NO_LAYOUT, &UNREADABLE, &TOO_LARGE, &CAPTION_TOO_LONG};
} // namespace AccessFRFReadText

namespace AccessFRFReadDetail {

double ReadMmToUnits(double mm)
{
    return mm * 96.0 / 25.4;
}

bool IsListHeader(const TfrxBand* band)
{
    return qobject_cast<const TfrxHeader*>(band) || qobject_cast<const TfrxColumnHeader*>(band);
}

// The views a band holds, in the band's own order.
QList<TfrxView*> BandViews(const TfrxBand* band)
{
    QList<TfrxView*> views;
    for (TfrxComponent* c : band->Objects())
        if (auto* v = qobject_cast<TfrxView*>(c))
            views.append(v);
    return views;
}

QList<TfrxView*> LeftToRight(QList<TfrxView*> views)
{
    std::stable_sort(views.begin(), views.end(), [](TfrxView* a, TfrxView* b) { return a->Left() < b->Left(); });
    return views;
}

TfrxReportPage* FirstBandedPage(const TfrxReport& report)
{
    for (TfrxPage* p : report.Pages())
        if (auto* rp = qobject_cast<TfrxReportPage*>(p))
            return rp;
    return nullptr;
}

// Puts a page first among the report's pages; the others keep their order behind it.
void MovePageToFront(TfrxReport& report, TfrxPage* page)
{
    for (TfrxPage* p : report.Pages()) {
        if (p == page)
            continue;
        p->setParent(nullptr);
        p->setParent(&report);
    }
}

void CopyPageSettings(const TfrxReportPage* from, TfrxReportPage* to, bool withScript)
{
    to->SetPaperSize(from->PaperSize());
    to->SetOrientation(from->Orientation());
    to->SetPaperWidth(from->PaperWidth());
    to->SetPaperHeight(from->PaperHeight());
    to->SetLeftMargin(from->LeftMargin());
    to->SetTopMargin(from->TopMargin());
    to->SetRightMargin(from->RightMargin());
    to->SetBottomMargin(from->BottomMargin());
    to->SetEndlessHeight(from->EndlessHeight());
    to->SetEndlessWidth(from->EndlessWidth());
    to->SetColumns(from->Columns());
    to->SetTitleBeforeHeader(from->TitleBeforeHeader());
    if (withScript) {
        to->SetObjectScript(from->ObjectScript());
        to->SetOnBeforePrint(from->OnBeforePrint());
        to->SetOnAfterPrint(from->OnAfterPrint());
    }
}

// The bottom of the printable area of a page in report units.
double LayoutBottom(const TfrxReportPage* page)
{
    return std::floor(ReadMmToUnits(page->PaperHeight() - page->BottomMargin()));
}

// Properties of a source that the target class has (a line's or a bar code's own properties
// are not made up on a memo).
void RestoreKnownProperties(QObject* target, const QVariantMap& values)
{
    QVariantMap known;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QStringList path = it.key().split(QLatin1Char('.'));
        const QObject* holder = target;
        bool ok = true;
        for (int i = 0; i + 1 < path.size() && ok; ++i) {
            const int index = holder->metaObject()->indexOfProperty(path[i].toLatin1().constData());
            ok = index >= 0;
            if (ok)
                holder = holder->property(path[i].toLatin1().constData()).value<QObject*>();
            ok = ok && holder;
        }
        if (ok && holder->metaObject()->indexOfProperty(path.last().toLatin1().constData()) >= 0)
            known.insert(it.key(), it.value());
    }
    frxRestoreProperties(target, known);
}

// The text lines of a view as the layout shows them: a memo's lines, a bar code's expression or
// text, a picture's field text.
QStringList ViewLines(const TfrxView* view)
{
    if (auto* memo = qobject_cast<const TfrxMemoView*>(view))
        return memo->Memo()->Lines();
    if (auto* bar = qobject_cast<const TfrxBarCodeView*>(view)) {
        const QString text = !bar->Expression().isEmpty() ? bar->Expression() : bar->Text();
        return text.isEmpty() ? QStringList() : QStringList{text};
    }
    if (!view->TagStr().isEmpty())
        return view->TagStr().split(QLatin1Char('\n'));
    return {};
}

void Mark(TfrxView* view)
{
    view->SetRestrictions(view->Restrictions() | rfDontDelete);
}

// A copy of a view (every stored property, its name included) under a new parent.
TfrxView* CloneView(const TfrxView* source, TfrxComponent* parent)
{
    TfrxComponent* made = frxCreateComponent(source->ClassName(), parent);
    auto* view = qobject_cast<TfrxView*>(made);
    if (!view) {
        delete made;
        return nullptr;
    }
    frxRestoreProperties(view, frxSaveProperties(source, true));
    if (auto* picture = qobject_cast<const TfrxPictureView*>(source))
        static_cast<TfrxPictureView*>(view)->SetPicture(picture->Picture());
    return view;
}

void EmptyTextAndScript(TfrxView* view)
{
    if (auto* memo = qobject_cast<TfrxMemoView*>(view))
        memo->SetText(QString());
    view->SetObjectScript({});
}

// A label or value object of a row: "MEMO" + section + sequence + "C" or "L".
bool IsFieldObjectName(const QString& name)
{
    if (name.size() < 6)
        return false;
    const QChar last = name.at(name.size() - 1).toUpper();
    return (last == QLatin1Char('C') || last == QLatin1Char('L')) && name.at(4).isDigit();
}

// The sequence a header cell's name carries: the characters from the sixth on, less the last
// (a row's object name; anything else carries none).
bool SeqFromName(const QString& name, int* seq)
{
    const int value = TemplateStore::SequenceFromObjectName(name);
    if (value < 0)
        return false;
    *seq = value;
    return true;
}

TfrxBand* BandNamed(const TfrxReportPage* page, const QString& name)
{
    for (TfrxBand* b : page->Bands())
        if (b->Name().compare(name, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

// A view lying wholly inside its band (positions of band children are relative to the band).
// What stands outside, a renamed twin moved up out of the way among them, is not the band's.
bool InsideBand(const TfrxView* view, const TfrxBand* band)
{
    constexpr double slack = 0.5;
    return view->Left() >= -slack && view->Top() >= -slack && view->Left() + view->Width() <= band->Width() + slack &&
           view->Top() + view->Height() <= band->Height() + slack;
}

double VisibleHeight(const TfrxReportPage* page, const QString& name)
{
    const TfrxBand* b = BandNamed(page, name);
    return b && b->Visible() ? b->Height() : 0;
}

struct TRowKey {
    int Section, Seq;
};

std::vector<TRowKey> RowKeys(TIBSQL& q, const QString& select, const QVariantList& values)
{
    std::vector<TRowKey> keys;
    ExecSQLValues(q, select, values);
    while (!q.Eof()) {
        keys.push_back({q.FieldByName(QStringLiteral("SECTION")).AsInteger(), q.FieldByName(QStringLiteral("SEQ")).AsInteger()});
        q.Next();
    }
    q.Close();
    return keys;
}

} // namespace AccessFRFReadDetail

using namespace AccessFRFReadDetail;

void TAccessFRF::CopyViewProperties(const TfrxView* source, TfrxView* target)
{
    const double left = target->Left(), top = target->Top(), width = target->Width(), height = target->Height();
    RestoreKnownProperties(target, frxSaveProperties(source, true));
    target->SetLeft(left);
    target->SetTop(top);
    target->SetWidth(width);
    target->SetHeight(height);
    if (auto* picture = qobject_cast<const TfrxPictureView*>(source))
        if (auto* to = qobject_cast<TfrxPictureView*>(target))
            to->SetPicture(picture->Picture());
    const QStringList lines = ViewLines(source);
    auto* memo = qobject_cast<TfrxMemoView*>(target);
    if (memo && !qobject_cast<const TfrxMemoView*>(source))
        memo->Memo()->SetLines(lines);
    if (memo && lines.value(0).toUpper().contains(QLatin1String("CURRFORMAT"))) {
        memo->DisplayFormat()->SetKind(fkNumeric);
        memo->DisplayFormat()->SetFormatStr(QStringLiteral("#,##0.##"));
        memo->SetHAlign(haRight);
    }
}

// ---- banded page to working page ----

void TAccessFRF::CopyBandToWork(TfrxBand* band)
{
    const bool topBand = qobject_cast<TfrxReportTitle*>(band) || qobject_cast<TfrxPageHeader*>(band);
    int copied = 0;
    for (TfrxView* v : BandViews(band)) {
        if (!InsideBand(v, band) || (topBand && v->Align() == baBottom))
            continue;
        TfrxView* copy = CloneView(v, WorkPage());
        if (!copy)
            continue;
        copy->SetTop(RunningTop + v->Top());
        Mark(copy);
        ++copied;
    }
    if (copied > 0)
        RunningTop += int(std::lround(band->Height()));
}

void TAccessFRF::ReadList(TfrxReportPage* layout, const QList<TfrxBand*>& bands, int headerIndex, int* dataIndex)
{
    TfrxBand* header = bands.at(headerIndex);
    TfrGrid* grid = nullptr;
    int listNumber = 0;
    if (header->Name().compare(QLatin1String("MasterHeader1"), Qt::CaseInsensitive) == 0) {
        grid = &DetailGrid;
        listNumber = 1;
        BandFlags |= 2;
    } else if (header->Name().compare(QLatin1String("MasterHeader2"), Qt::CaseInsensitive) == 0) {
        grid = &OtherDetailGrid;
        listNumber = 2;
        BandFlags |= 4;
    }
    if (!grid)
        throw EAssertionFailed(QStringLiteral("Grid tidak boleh nil"));

    // The header's cells: what reaches the band's bottom edge or sits on it.
    QList<TfrxView*> cells;
    for (TfrxView* v : BandViews(header))
        if (InsideBand(v, header) && (v->Top() + v->Height() >= header->Height() - 0.5 || v->Align() == baBottom))
            cells.append(v);
    cells = LeftToRight(cells);
    if (cells.isEmpty())
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    if (headerIndex + 1 >= bands.size() || !qobject_cast<TfrxMasterData*>(bands.at(headerIndex + 1)))
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    auto* data = static_cast<TfrxMasterData*>(bands.at(headerIndex + 1));

    const TfrxView* first = cells.first();
    RunningTop += int(std::lround(first->Top()));
    grid->Top = RunningTop;
    grid->Left = first->Left();
    grid->HeaderHeight = first->Height();

    // The body reaches down to what the page keeps below the lists.
    int masterData = 0;
    double footers = 0;
    for (TfrxBand* b : bands) {
        if (qobject_cast<TfrxMasterData*>(b))
            ++masterData;
        if ((qobject_cast<TfrxReportSummary*>(b) || qobject_cast<TfrxPageFooter*>(b)) && b->Visible())
            footers += b->Height();
    }
    const double bottom = LayoutBottom(layout);
    const bool firstList = grid == &DetailGrid;
    double body;
    if (masterData == 2 && firstList) {
        const double h = bottom - footers - grid->Top - VisibleHeight(layout, QStringLiteral("MasterFooter1"));
        body = std::floor(h * 2 / 3) - grid->HeaderHeight;
        if (TemplateType == 24 || TemplateType == 25)
            body = std::floor(body / 3) - grid->HeaderHeight;
    } else if (masterData == 2) {
        const double h = bottom - footers - grid->Top - VisibleHeight(layout, QStringLiteral("MasterFooter2"));
        body = h - grid->HeaderHeight;
    } else {
        body = bottom - grid->Top - grid->HeaderHeight - footers -
               VisibleHeight(layout, QStringLiteral("MasterFooter%1").arg(listNumber));
    }
    grid->BodyHeight = std::max(0.0, body);

    int k = 0;
    for (TfrxView* cell : cells) {
        ++k;
        int seq = 0;
        if (!SeqFromName(cell->Name(), &seq))
            seq = ++MemoCounter;
        grid->NewColumnWidth = cell->Width();
        TfrGrid::TColumn& column = grid->AddColumn(seq, k);
        CopyViewProperties(cell, column.Header.get());
        Mark(column.Header.get());
        Mark(column.Body.get());
    }
    RunningTop += int(std::lround(grid->HeaderHeight + grid->BodyHeight));

    // The data band's objects give their looks to the body cells, left to right; the lines
    // drawn beside bar codes are no cells of their own.
    int i = 0;
    for (TfrxView* v : LeftToRight(BandViews(data))) {
        if (qobject_cast<TfrxLineView*>(v))
            continue;
        TfrxMemoView* body = grid->Column(std::min(i, grid->ColumnCount() - 1)).Body.get();
        CopyViewProperties(v, body);
        Mark(body);
        ++i;
    }
    grid->DataSetName = data->DataSetName();
    // Later changes of the rows rescale the columns from the widths read here.
    grid->MarkOriginalWidth();
    *dataIndex = headerIndex + 1;
}

void TAccessFRF::BuildWorkPage()
{
    TfrxReportPage* layout = LayoutPage();
    FWorkReport->SetReportName(FLayoutReport->ReportName());
    TfrxVariables* from = FLayoutReport->Variables();
    TfrxVariables* to = FWorkReport->Variables();
    for (int i = 0; i < from->Count(); ++i) {
        const auto& item = from->Items(i);
        if (item.Name.startsWith(QLatin1Char(' ')))
            to->AddCategory(item.Name);
        else
            to->Add(item.Name, item.Value);
    }
    TfrxReportPage* work = WorkPage();
    CopyPageSettings(layout, work, true);
    if (work->TopMargin() == 0)
        work->SetTopMargin(1);
    if (work->BottomMargin() == 0)
        work->SetBottomMargin(1);
    RunningTop += int(std::lround(ReadMmToUnits(work->TopMargin())));

    // Bands from top to bottom: an item list is read from its header and data band; child bands
    // (the empty rows that fill a page) hold nothing of the template.
    const QList<TfrxBand*> bands = layout->Bands();
    int i = 0;
    while (i < bands.size()) {
        TfrxBand* band = bands.at(i);
        if (qobject_cast<TfrxPageHeader*>(band))
            BandFlags |= 1;
        else if (qobject_cast<TfrxPageFooter*>(band))
            BandFlags |= 8;
        if (IsListHeader(band)) {
            int dataIndex = i;
            ReadList(layout, bands, i, &dataIndex);
            i = dataIndex + 1;
            continue;
        }
        if (!qobject_cast<TfrxChild*>(band))
            CopyBandToWork(band);
        ++i;
    }
}

void TAccessFRF::LoadFromTemplate(TIBSQL& q, int templateID, bool reposition, const QByteArray& layout)
{
    Reposition = reposition;
    if (!layout.isEmpty())
        FLayoutReport->LoadFromString(QString::fromUtf8(layout));
    BuildWorkPage();
    ApplyTemplDet(q, templateID);
}

// ---- a designed layout into the rows ----

void TAccessFRF::ImportFromFile(TIBSQL& q, int templateID, const QString& fileName)
{
    FLayoutReport->LoadFromString(QString::fromUtf8(TemplateStore::ReadLayoutFile(fileName)));
    ImportLayout(q, templateID);
}

void TAccessFRF::ImportFromStream(TIBSQL& q, int templateID, QIODevice& stream)
{
    if (!stream.isOpen() && !stream.open(QIODevice::ReadOnly))
        throw Exception(Format(AccessFRFReadText::UNREADABLE.Text(), {stream.errorString()}));
    if (!stream.isSequential())
        stream.seek(0);
    const QByteArray text = stream.read(TemplateStore::MaxModelFileSize + 1);
    if (text.size() > TemplateStore::MaxModelFileSize)
        throw Exception(AccessFRFReadText::TOO_LARGE.Text());
    FLayoutReport->LoadFromString(QString::fromUtf8(text));
    ImportLayout(q, templateID);
}

void TAccessFRF::ImportLayout(TIBSQL& q, int templateID)
{
    TfrxReportPage* page = FirstBandedPage(*FLayoutReport);
    // A file without a banded page would clear every print switch of the template.
    if (!page || page->Bands().isEmpty())
        throw Exception(AccessFRFReadText::NO_LAYOUT.Text());
    MovePageToFront(*FLayoutReport, page);
    BuildWorkPage();

    // Captions from the label texts. A label prints its caption without the accelerator mark;
    // a text that is just that keeps the stored caption, mark and all, for the entry screens.
    // They are all worked out, and a text too long for a caption refused, before any row changes.
    struct TCaption {
        int Section, Seq;
        QString Caption;
    };
    std::vector<TCaption> rows, changed;
    ExecSQLValues(q, QStringLiteral("Select Section, Seq, DefaultCaption from TemplDet where TemplateID = ?"), {templateID});
    while (!q.Eof()) {
        rows.push_back({q.FieldByName(QStringLiteral("SECTION")).AsInteger(), q.FieldByName(QStringLiteral("SEQ")).AsInteger(),
                        q.FieldByName(QStringLiteral("DEFAULTCAPTION")).AsString()});
        q.Next();
    }
    q.Close();
    for (const TCaption& r : rows) {
        const QString name = TemplateStore::LabelObjectName(r.Section, r.Seq);
        auto* memo = qobject_cast<TfrxMemoView*>(page->FindObject(name));
        if (!memo)
            continue;
        QString printed = r.Caption;
        const int amp = printed.indexOf(QLatin1Char('&'));
        if (amp >= 0)
            printed.remove(amp, 1);
        printed.replace(QLatin1String("\r\n"), QLatin1String("\r")).replace(QLatin1Char('\n'), QLatin1Char('\r'));
        const QString text = memo->Memo()->Lines().join(QLatin1Char('\r'));
        if (amp >= 0 && text == printed)
            continue;
        if (text.size() > TemplateStore::MaxCaptionLength)
            throw Exception(Format(AccessFRFReadText::CAPTION_TOO_LONG.Text(),
                                   {memo->Name(), int(text.size()), TemplateStore::MaxCaptionLength}));
        changed.push_back({r.Section, r.Seq, text});
    }

    WritePrintFlags(q, templateID, page);
    for (const TCaption& c : changed)
        ExecSQLValues(q,
                      QStringLiteral("Update TemplDet set DefaultCaption = ? where TemplateID = ? and Section = ? and Seq = ?"),
                      {c.Caption, templateID, c.Section, c.Seq});
    q.Close();
    RenumberOrder(q, templateID, DetailGrid);
    RenumberOrder(q, templateID, OtherDetailGrid);
}

void TAccessFRF::WritePrintFlags(TIBSQL& q, int templateID, TfrxReportPage* page)
{
    const std::vector<TRowKey> rows =
        RowKeys(q, QStringLiteral("Select TemplateID, Section, Seq from TemplDet where TemplateID = ?"), {templateID});
    for (const TRowKey& r : rows) {
        const bool shown = page->FindObject(TemplateStore::LabelObjectName(r.Section, r.Seq)) ||
                           page->FindObject(TemplateStore::ValueObjectName(r.Section, r.Seq));
        ExecSQLValues(q, QStringLiteral("Update TemplDet set Print = ? where TemplateID = ? and Section = ? and Seq = ?"),
                      {shown ? 1 : 0, templateID, r.Section, r.Seq});
    }
    ExecSQLValues(q, QStringLiteral("Update Template set PrintCompanyName = ? where TemplateID = ?"),
                  {page->FindObject(QStringLiteral("MEMO40L")) ? 1 : 0, templateID});
    ExecSQLValues(q, QStringLiteral("Update Template set PrintCompanyAdd = ? where TemplateID = ?"),
                  {page->FindObject(QStringLiteral("MEMO41L")) ? 1 : 0, templateID});
    TfrxComponent* logo = page->FindObject(QStringLiteral("Picture1"));
    if (!logo) {
        q.Close();
        q.SetSQLText(QStringLiteral("Update Template set UseLogo = 0, LOGO=?, Logo_Format = ? where TemplateID = ?"));
        q.Params(0).Clear();
        q.Params(1).SetAsString(QString());
        q.Params(2).SetAsInteger(templateID);
        q.ExecQuery();
    } else if (auto* picture = qobject_cast<TfrxPictureView*>(logo); picture && !picture->Picture().isNull()) {
        // The picture is kept as a bitmap, a kind the logo of a template may be stored as.
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture->Picture().save(&buffer, "BMP");
        q.Close();
        q.SetSQLText(QStringLiteral("Update Template set UseLogo = 1, LOGO=?, Logo_Format = ? where TemplateID = ?"));
        q.Params(0).SetAsBytes(bytes);
        q.Params(1).SetAsString(QStringLiteral("BMP"));
        q.Params(2).SetAsInteger(templateID);
        q.ExecQuery();
    }
    q.Close();
}

void TAccessFRF::RenumberOrder(TIBSQL& q, int templateID, const TfrGrid& grid)
{
    const int section = grid.Section();
    ExecSQLValues(q, QStringLiteral("Update TemplDet set OrderNumber = ? where TemplateID = ? and Section = ?"),
                  {255, templateID, section});
    for (int i = 0; i < grid.ColumnCount(); ++i) {
        // A column whose header names no row (a designed total box, say) holds a counter value
        // as its sequence, which may be any row's: it orders no row.
        int seq = 0;
        if (!SeqFromName(grid.Column(i).Header->Name(), &seq))
            continue;
        ExecSQLValues(q,
                      QStringLiteral("Update TemplDet set OrderNumber = ? where TemplateID = ? and Section = ? and Seq = ?"),
                      {i, templateID, section, seq});
    }
    const std::vector<TRowKey> rest =
        RowKeys(q,
                QStringLiteral("Select TemplateID, Section, Seq from TemplDet where TemplateID = ? and Section = ? and "
                               "OrderNumber = 255 order by TemplateID, Section, Seq"),
                {templateID, section});
    int next = grid.ColumnCount();
    for (const TRowKey& r : rest)
        ExecSQLValues(q,
                      QStringLiteral("Update TemplDet set OrderNumber = ? where TemplateID = ? and Section = ? and Seq = ?"),
                      {next++, templateID, section, r.Seq});
    q.Close();
}

void TAccessFRF::RenumberFromLayout(TIBSQL& q, int templateID)
{
    QSet<QString> seen;
    for (TfrxComponent* c : LayoutPage()->Objects()) {
        QList<TfrxComponent*> objects;
        if (qobject_cast<TfrxBand*>(c))
            objects = c->Objects();
        else
            objects = {c};
        for (TfrxComponent* o : objects) {
            if (!qobject_cast<TfrxView*>(o))
                continue;
            const QString key = o->Name().toUpper();
            if (seen.contains(key)) {
                o->SetName(o->Name() + QLatin1Char('~'));
                o->SetTop(o->Top() - 360);
            } else {
                seen.insert(key);
            }
        }
    }
    BuildWorkPage();
    RenumberOrder(q, templateID, DetailGrid);
    RenumberOrder(q, templateID, OtherDetailGrid);
}

// ---- merging a new layout ----

void TAccessFRF::MergeLayout(TIBSQL& q, int templateID, TfrxReport& newReport)
{
    TfrxReportPage* oldPage = LayoutPage();
    TfrxReportPage* newPage = FirstBandedPage(newReport);
    if (!newPage)
        throw Exception(AccessFRFReadText::NO_LAYOUT.Text());
    // Every band of the new layout needs its namesake in the old one; checked before anything
    // changes, so that a refused merge leaves the layout as it was.
    // (A band name given twice would find its namesake already taken by the first.)
    QSet<QString> bandNames;
    for (TfrxBand* nb : newPage->Bands()) {
        const QString key = nb->Name().toUpper();
        if (!BandNamed(oldPage, nb->Name()) || bandNames.contains(key))
            throw EAssertionFailed(QStringLiteral("Assertion failure"));
        bandNames.insert(key);
    }

    // The printed rows, read before anything changes.
    struct TPrinted {
        int Section, Seq, ShowLabel, ShowField;
    };
    std::vector<TPrinted> printed;
    ExecSQLValues(q,
                  QStringLiteral("Select Section, Seq, ShowLabel, ShowField from TemplDet where TemplateID = ? and Print = 1"),
                  {templateID});
    auto flag = [&q](const char* f) {
        const TIBSQLField& field = q.FieldByName(QString::fromLatin1(f));
        return field.IsNull() ? 0 : field.AsInteger();
    };
    while (!q.Eof()) {
        printed.push_back({flag("SECTION"), flag("SEQ"), flag("SHOWLABEL"), flag("SHOWFIELD")});
        q.Next();
    }
    q.Close();

    const QString reportName = FLayoutReport->ReportName();
    FLayoutReport->SetReportName(newReport.ReportName());
    auto* merged = new TfrxReportPage(FLayoutReport.get());
    QList<TfrxBand*> renamed;
    try {
        merged->SetName(oldPage->Name());
        CopyPageSettings(newPage, merged, false);
        const double bottom = LayoutBottom(merged);

        for (TfrxBand* nb : newPage->Bands()) {
            TfrxBand* ob = BandNamed(oldPage, nb->Name());
            auto* band = qobject_cast<TfrxBand*>(frxCreateComponent(ob->ClassName(), merged));
            frxRestoreProperties(band, frxSaveProperties(ob, true));
            band->SetLeft(nb->Left());
            band->SetTop(nb->Top());
            band->SetWidth(nb->Width());
            band->SetHeight(nb->Height());
            for (TfrxView* v : BandViews(nb)) {
                const QString name = v->Name();
                TfrxView* copy = nullptr;
                if (IsFieldObjectName(name)) {
                    auto* old = qobject_cast<TfrxView*>(oldPage->FindObject(name));
                    if (old) {
                        copy = CloneView(old, band);
                        if (!copy)
                            continue;
                        const QStringList oldLines = ViewLines(old);
                        CopyViewProperties(v, copy);
                        if (auto* memo = qobject_cast<TfrxMemoView*>(copy))
                            memo->Memo()->SetLines(oldLines);
                        copy->SetLeft(v->Left());
                        copy->SetTop(v->Top());
                        copy->SetWidth(v->Width());
                        copy->SetHeight(v->Height());
                        if (band->Top() + copy->Top() + copy->Height() > bottom)
                            copy->SetTop(bottom - band->Top() - copy->Height());
                    } else {
                        copy = CloneView(v, band);
                        if (copy)
                            EmptyTextAndScript(copy);
                    }
                } else if (!name.endsWith(QLatin1Char('~'))) {
                    copy = CloneView(v, band);
                    if (copy)
                        EmptyTextAndScript(copy);
                }
                if (copy)
                    Mark(copy);
            }
            ob->SetName(ob->Name() + QLatin1Char('~'));
            renamed.append(ob);
        }

        // Printed fields the new layout dropped are kept beyond the page's right edge, so that
        // their texts survive and the designer can bring them back.
        const QList<TfrxBand*> mergedBands = merged->Bands();
        auto keep = [&](const QString& name) {
            if (merged->FindObject(name))
                return;
            auto* old = qobject_cast<TfrxView*>(oldPage->FindObject(name));
            if (!old || mergedBands.isEmpty())
                return;
            TfrxBand* target = mergedBands.first();
            if (auto* oldBand = qobject_cast<TfrxBand*>(old->parent())) {
                QString bandName = oldBand->Name();
                if (bandName.endsWith(QLatin1Char('~')))
                    bandName.chop(1);
                if (TfrxBand* same = BandNamed(merged, bandName))
                    target = same;
            }
            if (TfrxView* copy = CloneView(old, target)) {
                copy->SetLeft(9999);
                Mark(copy);
            }
        };
        for (const TPrinted& r : printed) {
            const QString label = TemplateStore::LabelObjectName(r.Section, r.Seq);
            const QString value = TemplateStore::ValueObjectName(r.Section, r.Seq);
            if (!newPage->FindObject(label) && !newPage->FindObject(value))
                continue;
            if (r.ShowLabel == 1)
                keep(label);
            if (r.ShowField == 1)
                keep(value);
        }
        WritePrintFlags(q, templateID, merged);
    } catch (...) {
        // A merge refused part-way (a statement failing, say) leaves the layout as it was; the
        // caller rolls its transaction back.
        delete merged;
        for (TfrxBand* b : renamed)
            b->SetName(b->Name().chopped(1));
        FLayoutReport->SetReportName(reportName);
        throw;
    }
    delete oldPage;
    MovePageToFront(*FLayoutReport, merged);
}
