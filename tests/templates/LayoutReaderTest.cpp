// Reading a banded layout back: the working page and grids rebuilt from a stored layout, a
// designed layout brought into the template's rows (print switches, captions, column order,
// company switches and logo), a new default layout merged with the existing texts kept, names
// made unique and orders renumbered; layouts that cannot be read stop before any row changes.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "dbadmin/DbAdminFixture.h"

#include "fb/IBSQL.h"
#include "report/Report.h"
#include "rtl/SysUtils.h"
#include "templates/AccessFRF.h"
#include "templates/TemplateCreate.h"
#include "templates/TemplateStore.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <functional>

using namespace testsupport;
using dbadmintest::Rows;
using dbadmintest::RowsOf;
using dbadmintest::Scalar;

namespace {

class LayoutReaderTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        CreateCompanyDefaultTemplates(Db.get(), Tr.get());
        Tr->Commit();
        Tr->StartTransaction();
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());
    }
    int TemplateOf(int type)
    {
        return Scalar(*Db, QStringLiteral("select min(TemplateID) from Template where TemplateType=%1").arg(type)).toInt();
    }
    QByteArray StoredLayout(int id)
    {
        Q.Close();
        Q.SetSQLText(QStringLiteral("select Layout from Template where TemplateID=%1").arg(id));
        Q.ExecQuery();
        const QByteArray bytes = Q.Eof() || Q.Fields(0).IsNull() ? QByteArray() : Q.Fields(0).AsBytes();
        Q.Close();
        return bytes;
    }
    // What the rows and the template switches hold, for comparing before and after.
    QStringList RowState(int id)
    {
        QStringList s = RowsOf(Q, QStringLiteral("select Section, Seq, Print, OrderNumber, DefaultCaption from TemplDet "
                                                 "where TemplateID=%1 order by Section, Seq")
                                      .arg(id));
        s << RowsOf(Q, QStringLiteral("select PrintCompanyName, PrintCompanyAdd, UseLogo, Logo_Format, "
                                      "octet_length(Logo) from Template where TemplateID=%1")
                           .arg(id));
        return s;
    }
    // Loads the stored layout, lets the case change it and imports it through a stream.
    void ImportEdited(int type, int id, const std::function<void(TfrxReport&)>& edit)
    {
        TfrxReport r;
        r.LoadFromString(QString::fromUtf8(StoredLayout(id)));
        edit(r);
        QByteArray text = r.SaveToString().toUtf8();
        QBuffer stream(&text);
        stream.open(QIODevice::ReadOnly);
        stream.seek(stream.size()); // read from the start whatever the position
        TAccessFRF a(type);
        a.ImportFromStream(Q, id, stream);
        Q.Close();
        Tr->Commit();
        Tr->StartTransaction();
    }
    static TfrxView* View(TfrxReport& r, const QString& name) { return qobject_cast<TfrxView*>(r.FindObject(name)); }
    static TfrxView* View(TfrxComponent* c, const QString& name) { return qobject_cast<TfrxView*>(c->FindObject(name)); }

    TIBSQL Q;
};

bool IsFieldName(const QString& name)
{
    return name.size() >= 6 && name.at(4).isDigit() && (name.endsWith(QLatin1Char('C')) || name.endsWith(QLatin1Char('L')));
}

// The free objects of a working page by name.
QMap<QString, TfrxView*> FreeViews(TAccessFRF& a)
{
    QMap<QString, TfrxView*> views;
    for (TfrxComponent* c : a.WorkPage()->Objects())
        if (auto* v = qobject_cast<TfrxView*>(c))
            views.insert(v->Name().toUpper(), v);
    return views;
}

// A stored default layout read back gives the working page the builder made: the same free
// objects where they were (those under the lists at the same distance from the last list's
// bottom), the same grid columns with their widths, captions, field texts and datasets; saved
// again it has the same objects as the stored one.
TEST_F(LayoutReaderTest, StoredDefaultLayoutsReadBackIntoTheWorkingPageTheyWereMadeFrom)
{
    for (int type : {0, 14, 15, 16}) {
        SCOPED_TRACE(type);
        const int id = TemplateOf(type);
        TAccessFRF built(type);
        auto builder = CreateTemplateBuilder(type);
        auto* creator = dynamic_cast<TCreateTemplate*>(builder.get());
        ASSERT_NE(creator, nullptr);
        creator->BuildLayout(Q, id, &built);

        TAccessFRF read(type);
        read.LoadFromTemplate(Q, id, false, StoredLayout(id));

        const QMap<QString, TfrxView*> a = FreeViews(built);
        const QMap<QString, TfrxView*> b = FreeViews(read);
        EXPECT_EQ(a.keys(), b.keys());
        const TfrGrid& lastA = built.OtherDetailGrid.ColumnCount() ? built.OtherDetailGrid : built.DetailGrid;
        const TfrGrid& lastB = read.OtherDetailGrid.ColumnCount() ? read.OtherDetailGrid : read.DetailGrid;
        const double bottomA = lastA.Top + lastA.HeaderHeight + lastA.BodyHeight;
        const double bottomB = lastB.Top + lastB.HeaderHeight + lastB.BodyHeight;
        for (auto it = a.cbegin(); it != a.cend(); ++it) {
            TfrxView* v = b.value(it.key());
            if (!v)
                continue;
            SCOPED_TRACE(it.key().toStdString());
            EXPECT_EQ(v->Left(), it.value()->Left());
            EXPECT_EQ(v->Width(), it.value()->Width());
            EXPECT_EQ(v->Height(), it.value()->Height());
            if (it.value()->Top() >= bottomA)
                EXPECT_NEAR(v->Top() - bottomB, it.value()->Top() - bottomA, 1.0);
            else
                EXPECT_NEAR(v->Top(), it.value()->Top(), 1.0);
            EXPECT_TRUE(v->Restrictions() & rfDontDelete);
            if (auto* m = qobject_cast<TfrxMemoView*>(v))
                EXPECT_EQ(m->Text(), qobject_cast<TfrxMemoView*>(it.value())->Text());
        }
        for (auto grids : {std::make_pair(&built.DetailGrid, &read.DetailGrid),
                           std::make_pair(&built.OtherDetailGrid, &read.OtherDetailGrid)}) {
            const TfrGrid& ga = *grids.first;
            const TfrGrid& gb = *grids.second;
            ASSERT_EQ(gb.ColumnCount(), ga.ColumnCount());
            if (!ga.ColumnCount())
                continue;
            EXPECT_EQ(gb.DataSetName, ga.DataSetName);
            EXPECT_NEAR(gb.Top, ga.Top, 1.0);
            EXPECT_EQ(gb.Left, ga.Left);
            EXPECT_EQ(gb.HeaderHeight, ga.HeaderHeight);
            EXPECT_NEAR(gb.BodyHeight, ga.BodyHeight, 1.0);
            for (int i = 0; i < ga.ColumnCount(); ++i) {
                EXPECT_EQ(gb.Column(i).Seq, ga.Column(i).Seq);
                EXPECT_EQ(gb.Column(i).Order, ga.Column(i).Order);
                EXPECT_EQ(gb.Column(i).Width, ga.Column(i).Width);
                EXPECT_EQ(gb.Column(i).Header->Text(), ga.Column(i).Header->Text());
                EXPECT_EQ(gb.Column(i).Body->Text(), ga.Column(i).Body->Text());
                EXPECT_EQ(gb.Column(i).Body->HAlign(), ga.Column(i).Body->HAlign());
                EXPECT_TRUE(gb.Column(i).Header->Restrictions() & rfDontDelete);
            }
        }
        // Saved again: the same named objects in the same bands.
        TfrxReport again;
        again.LoadFromString(QString::fromUtf8(read.SaveToBytes()));
        TfrxReport stored;
        stored.LoadFromString(QString::fromUtf8(StoredLayout(id)));
        auto names = [](TfrxReport& r) {
            QStringList n;
            for (TfrxBand* band : qobject_cast<TfrxReportPage*>(r.Pages().value(0))->Bands())
                for (TfrxComponent* c : band->Objects())
                    if (!c->Name().startsWith(QLatin1String("MemoC")))
                        n << band->Name() + QLatin1Char('/') + c->Name();
            n.sort();
            return n;
        };
        EXPECT_EQ(names(again), names(stored));
    }
}

// Rows applied to a grid read from a stored layout: a column switched on takes its share of the
// read width, the other columns keep theirs, and the grid keeps the position and heights it was
// read with, repositioned or not.
TEST_F(LayoutReaderTest, RowsAppliedToAReadLayoutKeepTheGridAsRead)
{
    const int id = TemplateOf(14);
    TAccessFRF plain(14);
    plain.LoadFromTemplate(Q, id, false, StoredLayout(id));
    const TfrGrid& before = plain.DetailGrid;
    ASSERT_GT(before.ColumnCount(), 1);
    const double total = before.TotalWidth();

    ExecCommit(QStringLiteral("update TemplDet set Print = 1 where TemplateID=%1 and Section=2 and Seq=8").arg(id));
    const int labelDX = Scalar(*Db, QStringLiteral("select LabelDX from TemplDet where TemplateID=%1 and Section=2 and Seq=8").arg(id)).toInt();
    const int sum = Scalar(*Db, QStringLiteral("select sum(LabelDX) from TemplDet where TemplateID=%1 and Section=2 and Print=1").arg(id)).toInt();
    ASSERT_GT(labelDX, 0);
    for (bool reposition : {false, true}) {
        SCOPED_TRACE(reposition);
        TAccessFRF a(14);
        a.LoadFromTemplate(Q, id, reposition, StoredLayout(id));
        const TfrGrid& g = a.DetailGrid;
        ASSERT_EQ(g.ColumnCount(), before.ColumnCount() + 1);
        EXPECT_EQ(g.Top, before.Top);
        EXPECT_EQ(g.Left, before.Left);
        EXPECT_EQ(g.HeaderHeight, before.HeaderHeight);
        EXPECT_EQ(g.BodyHeight, before.BodyHeight);
        const int index = g.IndexOfSeq(8);
        ASSERT_GE(index, 0);
        const double share = std::floor(double(labelDX) * total / sum);
        // The available width is what the grid held as read, so rescaling keeps every width.
        EXPECT_EQ(g.Column(index).Width, share);
        EXPECT_EQ(g.TotalWidth(), total + share);
        for (int i = 0; i < before.ColumnCount(); ++i)
            EXPECT_EQ(g.Column(g.IndexOfSeq(before.Column(i).Seq)).Width, before.Column(i).Width);
    }
}

// A designed layout imported into the rows: what is on the page is printed, what is missing is
// not; label texts become captions; the list columns take their order from left to right and
// the missing ones follow; the company name, address and logo switches follow the page.
TEST_F(LayoutReaderTest, ImportedLayoutSetsPrintCaptionsOrderAndCompanySwitches)
{
    const int id = TemplateOf(0);
    const QStringList printedDetail =
        RowsOf(Q, QStringLiteral("select Seq from TemplDet where TemplateID=%1 and Section=2 and Print=1 order by OrderNumber").arg(id));
    ASSERT_GE(printedDetail.size(), 3);
    const QString firstSeq = printedDetail.at(0), secondSeq = printedDetail.at(1), droppedSeq = printedDetail.at(2);
    const QString freeLabel = Scalar(*Db, QStringLiteral("select first 1 Seq from TemplDet where TemplateID=%1 and Section=0 "
                                                         "and Print=1 and ShowLabel=1 order by Seq").arg(id));
    ASSERT_FALSE(freeLabel.isEmpty());
    const QString unprinted = Scalar(*Db, QStringLiteral("select first 1 Section || ':' || Seq from TemplDet where TemplateID=%1 "
                                                         "and Print=0 and Section in (0, 3) order by Section, Seq").arg(id));

    ImportEdited(0, id, [&](TfrxReport& r) {
        // The first two columns change places; the third leaves the layout.
        TfrxView* h1 = View(r, QStringLiteral("MEMO2%1C").arg(firstSeq));
        TfrxView* h2 = View(r, QStringLiteral("MEMO2%1C").arg(secondSeq));
        TfrxView* b1 = View(r, QStringLiteral("MEMO2%1L").arg(firstSeq));
        TfrxView* b2 = View(r, QStringLiteral("MEMO2%1L").arg(secondSeq));
        ASSERT_TRUE(h1 && h2 && b1 && b2);
        const double l1 = h1->Left(), l2 = h2->Left();
        h1->SetLeft(l2 + 1);
        b1->SetLeft(l2 + 1);
        h2->SetLeft(l1);
        b2->SetLeft(l1);
        delete r.FindObject(QStringLiteral("MEMO2%1C").arg(droppedSeq));
        delete r.FindObject(QStringLiteral("MEMO2%1L").arg(droppedSeq));
        // A free label gets a two-line text; the company address goes; a logo comes.
        qobject_cast<TfrxMemoView*>(r.FindObject(QStringLiteral("MEMO0%1C").arg(freeLabel)))
            ->SetText(QStringLiteral("Kepada Yth.\nPelanggan"));
        // A label whose caption carries an accelerator mark gets a text of the user's own.
        qobject_cast<TfrxMemoView*>(r.FindObject(QStringLiteral("MEMO10C")))->SetText(QStringLiteral("Syarat"));
        delete r.FindObject(QStringLiteral("MEMO41L"));
        auto* header = r.FindObject(QStringLiteral("PageHeader1"));
        auto* logo = new TfrxPictureView(header);
        logo->SetName(QStringLiteral("Picture1"));
        QImage image(12, 7, QImage::Format_RGB32);
        image.fill(Qt::red);
        logo->SetPicture(image);
    });
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select DefaultCaption from TemplDet where TemplateID=%1 and Section=0 and Seq=%2")
                              .arg(id).arg(freeLabel)),
              QStringLiteral("Kepada Yth.\rPelanggan"));
    EXPECT_EQ(RowsOf(Q, QStringLiteral("select DefaultCaption from TemplDet where TemplateID=%1 and Section=1 and Seq in (0, 1) "
                                       "order by Seq").arg(id)),
              (QStringList{QStringLiteral("Syarat"), QStringLiteral("FO&B")}));
    const QStringList order =
        RowsOf(Q, QStringLiteral("select Seq, OrderNumber, Print from TemplDet where TemplateID=%1 and Section=2 order by OrderNumber")
                      .arg(id));
    EXPECT_EQ(order.value(0), secondSeq + QStringLiteral("|0|1"));
    EXPECT_EQ(order.value(1), firstSeq + QStringLiteral("|1|1"));
    const int present = printedDetail.size() - 1;
    // The dropped column and the columns that were never printed follow, unprinted.
    int behind = 0;
    for (const QString& row : order) {
        const QStringList f = row.split(QLatin1Char('|'));
        if (f.at(2) == QLatin1String("0")) {
            EXPECT_GE(f.at(1).toInt(), present) << row.toStdString();
            ++behind;
        } else {
            EXPECT_LT(f.at(1).toInt(), present) << row.toStdString();
        }
    }
    EXPECT_GE(behind, 1);
    EXPECT_TRUE(order.contains(droppedSeq + QLatin1Char('|') + QString::number(present) + QStringLiteral("|0")) ||
                RowsOf(Q, QStringLiteral("select Print from TemplDet where TemplateID=%1 and Section=2 and Seq=%2").arg(id).arg(droppedSeq)) ==
                    QStringList{QStringLiteral("0")});
    if (!unprinted.isEmpty()) {
        const QStringList k = unprinted.split(QLatin1Char(':'));
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select Print from TemplDet where TemplateID=%1 and Section=%2 and Seq=%3")
                                  .arg(id).arg(k.at(0), k.at(1))),
                  QStringLiteral("0"));
    }
    EXPECT_EQ(Rows(*Db, QStringLiteral("select PrintCompanyName, PrintCompanyAdd, UseLogo, Logo_Format from Template where TemplateID=%1").arg(id)),
              QStringList{QStringLiteral("1|0|1|BMP")});
    {
        Q.Close();
        Q.SetSQLText(QStringLiteral("select Logo from Template where TemplateID=%1").arg(id));
        Q.ExecQuery();
        QImage logo;
        ASSERT_TRUE(logo.loadFromData(Q.Fields(0).AsBytes()));
        Q.Close();
        EXPECT_EQ(logo.size(), QSize(12, 7));
        EXPECT_EQ(logo.pixelColor(3, 3), QColor(Qt::red));
    }

    // A logo object without a picture leaves the logo as it is; no logo object clears it.
    ImportEdited(0, id, [&](TfrxReport& r) {
        auto* empty = new TfrxPictureView(r.FindObject(QStringLiteral("PageHeader1")));
        empty->SetName(QStringLiteral("Picture1"));
    });
    EXPECT_EQ(Rows(*Db, QStringLiteral("select UseLogo, Logo_Format, Logo is not null from Template where TemplateID=%1").arg(id)),
              QStringList{QStringLiteral("1|BMP|True")});
    ImportEdited(0, id, [&](TfrxReport& r) { EXPECT_EQ(r.FindObject(QStringLiteral("Picture1")), nullptr); });
    EXPECT_EQ(Rows(*Db, QStringLiteral("select UseLogo, coalesce(Logo_Format, 'none'), Logo from Template where TemplateID=%1").arg(id)),
              QStringList{QStringLiteral("0||<null>")});
}

// The stored default layouts imported unchanged leave their rows as they are (captions keep the
// accelerator marks their printed labels do not show), but for the list order numbers, which are
// counted again from 0 in the order of the columns.
TEST_F(LayoutReaderTest, StoredLayoutsImportedUnchangedKeepTheirRows)
{
    for (int type : {0, 14, 15, 16}) {
        SCOPED_TRACE(type);
        const int id = TemplateOf(type);
        QStringList expected = RowState(id);
        // Printed list columns are numbered 0, 1, ... in their order, the others follow by Seq.
        for (const QString section : {QStringLiteral("2"), QStringLiteral("6")}) {
            QList<int> printed, rest;
            for (int i = 0; i + 1 < expected.size(); ++i) {
                const QStringList f = expected.at(i).split(QLatin1Char('|'));
                if (f.at(0) == section)
                    (f.at(2) == QLatin1String("1") ? printed : rest).append(i);
            }
            std::stable_sort(printed.begin(), printed.end(), [&](int a, int b) {
                return expected.at(a).split(QLatin1Char('|')).at(3).toInt() < expected.at(b).split(QLatin1Char('|')).at(3).toInt();
            });
            int next = 0;
            for (const QList<int>* group : {&printed, &rest})
                for (int i : *group) {
                    QStringList f = expected.at(i).split(QLatin1Char('|'));
                    f[3] = QString::number(next++);
                    expected[i] = f.join(QLatin1Char('|'));
                }
        }
        ImportEdited(type, id, [](TfrxReport&) {});
        QStringList after = RowState(id);
        // Without a logo object the logo switch is off and its format empty.
        EXPECT_TRUE(after.last().startsWith(QStringLiteral("1|1|0||"))) << after.last().toStdString();
        after.removeLast();
        expected.removeLast();
        EXPECT_EQ(after, expected);
    }
}

// Layouts that cannot be read stop with their message before any row or switch changes.
TEST_F(LayoutReaderTest, UnreadableLayoutsStopBeforeAnyRowChanges)
{
    const int id = TemplateOf(0);
    const QStringList before = RowState(id);
    struct Case {
        const char* What;
        std::function<void(TfrxReport&)> Edit;
        QString Message;
    };
    const std::vector<Case> cases = {
        {"a third list header", [](TfrxReport& r) { r.FindObject(QStringLiteral("MasterHeader1"))->SetName(QStringLiteral("MasterHeader3")); },
         QStringLiteral("Grid tidak boleh nil")},
        {"a list header without cells",
         [](TfrxReport& r) {
             for (TfrxComponent* c : r.FindObject(QStringLiteral("MasterHeader1"))->Objects()) {
                 c->SetHeight(1);
                 qobject_cast<TfrxView*>(c)->SetAlign(baNone);
             }
         },
         QStringLiteral("Assertion failure")},
        {"a list header with no data band below",
         [](TfrxReport& r) { delete r.FindObject(QStringLiteral("MasterData1")); }, QStringLiteral("Assertion failure")},
        {"a page without bands",
         [](TfrxReport& r) {
             for (TfrxComponent* c : qobject_cast<TfrxReportPage*>(r.Pages().value(0))->Objects())
                 delete c;
         },
         QStringLiteral("The file holds no printed-form layout.")},
        {"no report page", [](TfrxReport& r) { delete r.Pages().value(0); }, QStringLiteral("The file holds no printed-form layout.")},
        {"a label text longer than a caption holds",
         [](TfrxReport& r) {
             delete r.FindObject(QStringLiteral("MEMO41L"));
             qobject_cast<TfrxMemoView*>(r.FindObject(QStringLiteral("MEMO10C")))
                 ->SetText(QStringLiteral("Barang yang sudah dibeli\ntidak dapat ditukar atau dikembalikan"));
         },
         QStringLiteral("The text of MEMO10C has 62 characters; a caption holds at most 60.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        try {
            ImportEdited(0, id, c.Edit);
            ADD_FAILURE() << "imported";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.Message);
        }
        EXPECT_EQ(RowState(id), before);
    }
    // Texts that are no layout at all, from a stream and from a file.
    for (const QByteArray& text : {QByteArray("not a layout"), QByteArray("<KestrovaReport><Tfrx"), QByteArray()}) {
        QByteArray bytes = text;
        QBuffer stream(&bytes);
        TAccessFRF a(0);
        EXPECT_THROW(a.ImportFromStream(Q, id, stream), Exception);
        EXPECT_EQ(RowState(id), before);
    }
    // Files that are gone, folders and devices are not read.
    QTemporaryDir dir;
    for (const QString& file : {dir.filePath(QStringLiteral("missing.frf")), dir.path(), QStringLiteral("/dev/zero")}) {
        TAccessFRF a(0);
        try {
            a.ImportFromFile(Q, id, file);
            ADD_FAILURE() << file.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("The layout file %1 cannot be read.").arg(file));
        }
        EXPECT_EQ(RowState(id), before);
    }
}

// A layout put together by hand: cell names that carry a sequence and names that do not, the
// looks of data-band objects, a CURRFORMAT field, a second band that is no list header, and the
// body heights of two lists filling the page.
TEST(LayoutReaderUnitTest, ListsAreReadFromHeaderCellsAndDataBands)
{
    TAccessFRF a(0);
    TfrxReportPage* page = a.LayoutPage();
    page->SetPaperHeight(140);
    page->SetTopMargin(0); // becomes 1 mm on the working page
    page->SetBottomMargin(4);
    auto band = [&](TfrxBand* b, const char* name, double top, double height) {
        b->SetName(QString::fromLatin1(name));
        b->SetTop(top);
        b->SetHeight(height);
        b->SetWidth(20000);
        return b;
    };
    auto memo = [](TfrxComponent* parent, const char* name, double left, double top, double width, double height,
                   const char* text) {
        auto* m = new TfrxMemoView(parent);
        m->SetName(QString::fromLatin1(name));
        m->SetLeft(left);
        m->SetTop(top);
        m->SetWidth(width);
        m->SetHeight(height);
        m->SetText(QString::fromLatin1(text));
        return m;
    };
    TfrxBand* title = band(new TfrxReportTitle(page), "Title", 0, 40);
    memo(title, "MEMO01C", 10, 5, 50, 15, "Nomor");
    auto* aligned = memo(title, "Stamp", 10, 20, 50, 15, "x");
    aligned->SetAlign(baBottom); // skipped on a title band
    memo(title, "Beyond", 10, 30, 50, 15, "y"); // reaches below its band: not the band's
    memo(title, "Above", 70, -20, 50, 15, "z");
    TfrxBand* other = band(new TfrxGroupHeader(page), "Group", 45, 20);
    memo(other, "MEMO31L", 200, 2, 50, 15, "[Note]");
    TfrxBand* h1 = band(new TfrxColumnHeader(page), "MasterHeader1", 70, 20);
    memo(h1, "TotalBox", 300, 0, 80, 20, "Total");
    memo(h1, "MEMO215C", 40, 0, 120, 20, "Barang");
    memo(h1, "Heading", 40, 0, 100, 5, "not a cell"); // does not reach the bottom
    auto* d1 = static_cast<TfrxMasterData*>(band(new TfrxMasterData(page), "MasterData1", 100, 18));
    d1->SetDataSetName(QStringLiteral("Detail"));
    auto* amount = memo(d1, "MEMO23L", 300, 0, 80, 18, "[CurrFormat(Amount)]");
    amount->SetHAlign(haLeft);
    memo(d1, "MEMO215L", 40, 0, 120, 18, "[ItemName]");
    TfrxBand* f1 = band(new TfrxFooter(page), "MasterFooter1", 130, 25);
    f1->SetVisible(true);
    TfrxBand* h2 = band(new TfrxHeader(page), "MasterHeader2", 170, 16);
    memo(h2, "MEMO601C", 40, 0, 60, 16, "SN");
    auto* d2 = static_cast<TfrxMasterData*>(band(new TfrxMasterData(page), "MasterData2", 200, 18));
    d2->SetDataSetName(QStringLiteral("Other Detail"));
    memo(d2, "MEMO601L", 40, 0, 60, 18, "[SN]");
    memo(d2, "Extra", 100, 0, 60, 18, "[Extra]"); // beyond the last column: its looks go to that column
    TfrxBand* pf = band(new TfrxPageFooter(page), "PageFooter1", 240, 30);
    memo(pf, "MEMO30L", 40, 5, 60, 15, "[Sign]");

    a.BuildWorkPage();
    const int top = 4; // 1 mm
    auto* nomor = a.WorkPage()->FindObject(QStringLiteral("MEMO01C"));
    ASSERT_NE(nomor, nullptr);
    EXPECT_EQ(nomor->Top(), top + 5);
    EXPECT_EQ(a.WorkPage()->FindObject(QStringLiteral("Stamp")), nullptr);
    EXPECT_EQ(a.WorkPage()->FindObject(QStringLiteral("Beyond")), nullptr);
    EXPECT_EQ(a.WorkPage()->FindObject(QStringLiteral("Above")), nullptr);
    // The second band is copied below the first.
    ASSERT_NE(a.WorkPage()->FindObject(QStringLiteral("MEMO31L")), nullptr);
    EXPECT_EQ(a.WorkPage()->FindObject(QStringLiteral("MEMO31L"))->Top(), top + 40 + 2);

    const TfrGrid& g = a.DetailGrid;
    ASSERT_EQ(g.ColumnCount(), 2);
    EXPECT_EQ(g.Column(0).Seq, 15);
    EXPECT_EQ(g.Column(1).Seq, 1); // "TotalBox" carries no number: the counter's next value
    EXPECT_EQ(a.MemoCounter, 1);
    EXPECT_EQ(g.Column(0).Width, 120);
    EXPECT_EQ(g.Column(1).Width, 80);
    EXPECT_EQ(g.Left, 40);
    EXPECT_EQ(g.Top, top + 40 + 20);
    EXPECT_EQ(g.HeaderHeight, 20);
    EXPECT_EQ(g.DataSetName, QStringLiteral("Detail"));
    EXPECT_EQ(g.Column(0).Body->Text(), QStringLiteral("[ItemName]"));
    EXPECT_EQ(g.Column(1).Body->Text(), QStringLiteral("[CurrFormat(Amount)]"));
    EXPECT_EQ(g.Column(1).Body->HAlign(), haRight);
    EXPECT_EQ(g.Column(1).Body->DisplayFormat()->FormatStr(), QStringLiteral("#,##0.##"));
    EXPECT_EQ(g.Column(1).Header->Text(), QStringLiteral("Total"));
    EXPECT_TRUE(g.Column(1).Body->Restrictions() & rfDontDelete);
    // Two lists: the first takes two thirds of what is left of the page, the second the rest.
    const double bottom = std::floor((140 - 4) * 96 / 25.4);
    const double h = bottom - 30 - g.Top - 25;
    EXPECT_EQ(g.BodyHeight, std::floor(h * 2 / 3) - 20);
    const TfrGrid& g2 = a.OtherDetailGrid;
    ASSERT_EQ(g2.ColumnCount(), 1);
    EXPECT_EQ(g2.Column(0).Seq, 1);
    EXPECT_EQ(g2.Column(0).Body->Text(), QStringLiteral("[Extra]"));
    EXPECT_EQ(g2.Top, g.Top + g.HeaderHeight + g.BodyHeight);
    EXPECT_EQ(g2.BodyHeight, bottom - 30 - g2.Top - 16);
    EXPECT_EQ(a.WorkPage()->FindObject(QStringLiteral("MEMO30L"))->Top(), g2.Top + 16 + g2.BodyHeight + 5);

    // The second list body of types 24 and 25 is a third of the first's, less its header.
    TAccessFRF b(24);
    b.LayoutReport().LoadFromString(a.LayoutReport().SaveToString());
    b.BuildWorkPage();
    EXPECT_EQ(b.DetailGrid.BodyHeight, std::floor((std::floor(h * 2 / 3) - 20) / 3) - 20);
}

// A new default layout merged into a template's layout: fields that existed keep their texts
// and take the new places and looks; fields the new layout lacks but the rows print stay
// beyond the page's edge; the old page is gone.
TEST_F(LayoutReaderTest, MergedLayoutKeepsTextsTakesPlacesAndKeepsDroppedFields)
{
    const int id = TemplateOf(0);
    const QString label = Scalar(*Db, QStringLiteral("select first 1 Seq from TemplDet where TemplateID=%1 and Section=0 "
                                                     "and Print=1 and ShowLabel=1 order by Seq").arg(id));
    const QString dropped = Scalar(*Db, QStringLiteral("select first 1 skip 1 Seq from TemplDet where TemplateID=%1 and Section=0 "
                                                       "and Print=1 and ShowLabel=1 order by Seq").arg(id));
    const QString labelName = QStringLiteral("MEMO0%1C").arg(label);
    const QString droppedName = QStringLiteral("MEMO0%1C").arg(dropped);
    const QStringList before = RowState(id);

    TAccessFRF a(0);
    a.LayoutReport().LoadFromString(QString::fromUtf8(StoredLayout(id)));
    qobject_cast<TfrxMemoView*>(a.LayoutReport().FindObject(labelName))->SetText(QStringLiteral("Teks Sendiri"));
    const QString droppedText = qobject_cast<TfrxMemoView*>(a.LayoutReport().FindObject(droppedName))->Text();

    TfrxReport fresh;
    fresh.LoadFromString(QString::fromUtf8(StoredLayout(id)));
    fresh.SetReportName(QStringLiteral("New model"));
    auto* moved = qobject_cast<TfrxMemoView*>(fresh.FindObject(labelName));
    moved->SetLeft(moved->Left() + 50);
    moved->Font()->SetSize(14);
    moved->SetText(QStringLiteral("Model text"));
    delete fresh.FindObject(droppedName);
    // An object of the new layout that would reach below the page moves up to end there.
    auto* footer = qobject_cast<TfrxBand*>(fresh.FindObject(QStringLiteral("PageFooter1")));
    ASSERT_NE(footer, nullptr);
    TfrxView* low = nullptr;
    for (TfrxComponent* c : footer->Objects())
        if (IsFieldName(c->Name()) && a.LayoutReport().FindObject(c->Name())) {
            low = qobject_cast<TfrxView*>(c);
            break;
        }
    QString lowName;
    if (low) {
        lowName = low->Name();
        low->SetTop(5000);
    }
    // A new non-field object comes in empty.
    auto* note = new TfrxMemoView(footer);
    note->SetName(QStringLiteral("Remark"));
    note->SetText(QStringLiteral("[Something]"));

    a.MergeLayout(Q, id, fresh);

    TfrxReport& r = a.LayoutReport();
    EXPECT_EQ(r.ReportName(), QStringLiteral("New model"));
    int reportPages = 0;
    for (TfrxPage* p : r.Pages())
        reportPages += qobject_cast<TfrxReportPage*>(p) ? 1 : 0;
    EXPECT_EQ(reportPages, 1);
    auto* merged = qobject_cast<TfrxMemoView*>(r.FindObject(labelName));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->Text(), QStringLiteral("Teks Sendiri"));
    EXPECT_EQ(merged->Left(), moved->Left());
    EXPECT_EQ(merged->Font()->Size(), 14);
    EXPECT_TRUE(merged->Restrictions() & rfDontDelete);
    auto* kept = qobject_cast<TfrxMemoView*>(r.FindObject(droppedName));
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Left(), 9999);
    EXPECT_EQ(kept->Text(), droppedText);
    auto* remark = qobject_cast<TfrxMemoView*>(r.FindObject(QStringLiteral("Remark")));
    ASSERT_NE(remark, nullptr);
    EXPECT_EQ(remark->Text(), QString());
    if (!lowName.isEmpty()) {
        auto* v = qobject_cast<TfrxView*>(r.FindObject(lowName));
        auto* b = qobject_cast<TfrxBand*>(v->parent());
        auto* p = qobject_cast<TfrxReportPage*>(b->parent());
        const double bottom = std::floor((p->PaperHeight() - p->BottomMargin()) * 96 / 25.4);
        EXPECT_EQ(b->Top() + v->Top() + v->Height(), bottom);
    }
    for (TfrxBand* b : qobject_cast<TfrxReportPage*>(r.Pages().value(0))->Bands())
        EXPECT_FALSE(b->Name().endsWith(QLatin1Char('~'))) << b->Name().toStdString();
    // Nothing the rows print was lost, so the print switches stay; the company switches follow
    // the page (no logo object: no logo).
    QStringList after = RowState(id);
    EXPECT_EQ(after.takeLast(), QStringLiteral("1|1|0||<null>"));
    QStringList rowsBefore = before;
    rowsBefore.removeLast();
    EXPECT_EQ(after, rowsBefore);

    // A new layout with a band the old one lacks is refused and changes nothing.
    TfrxReport odd;
    odd.LoadFromString(QString::fromUtf8(StoredLayout(id)));
    odd.FindObject(QStringLiteral("PageFooter1"))->SetName(QStringLiteral("Summary9"));
    const QString layoutBefore = r.SaveToString();
    EXPECT_THROW(a.MergeLayout(Q, id, odd), EAssertionFailed);
    EXPECT_EQ(r.SaveToString(), layoutBefore);
    // So is one that names a band twice.
    TfrxReport twice;
    twice.LoadFromString(QString::fromUtf8(StoredLayout(id)));
    twice.FindObject(QStringLiteral("Child1"))->SetName(QStringLiteral("PageFooter1"));
    EXPECT_THROW(a.MergeLayout(Q, id, twice), EAssertionFailed);
    EXPECT_EQ(r.SaveToString(), layoutBefore);
}

// Repeated names on a layout get "~" and move up out of the way; the lists are renumbered from
// the page.
TEST_F(LayoutReaderTest, RenumberingMakesNamesUniqueAndOrdersFromTheLayout)
{
    const int id = TemplateOf(14);
    ExecCommit(QStringLiteral("update TemplDet set OrderNumber = 40 + Seq where TemplateID=%1 and Section=2").arg(id));
    TAccessFRF a(14);
    a.LayoutReport().LoadFromString(QString::fromUtf8(StoredLayout(id)));
    auto* header = a.LayoutReport().FindObject(QStringLiteral("PageHeader1"));
    auto* twin = new TfrxMemoView(header);
    twin->SetName(QStringLiteral("MEMO40L"));
    twin->SetTop(12);
    a.RenumberFromLayout(Q, id);
    EXPECT_EQ(twin->Name(), QStringLiteral("MEMO40L~"));
    EXPECT_EQ(twin->Top(), 12 - 360);
    // Moved out of its band, the twin is no object of the working page.
    EXPECT_EQ(a.WorkPage()->FindObject(QStringLiteral("MEMO40L~")), nullptr);
    EXPECT_NE(a.WorkPage()->FindObject(QStringLiteral("MEMO40L")), nullptr);
    const QStringList printed =
        RowsOf(Q, QStringLiteral("select OrderNumber from TemplDet where TemplateID=%1 and Section=2 and Print=1 order by OrderNumber").arg(id));
    QStringList expected;
    for (int i = 0; i < printed.size(); ++i)
        expected << QString::number(i);
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(RowsOf(Q, QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and OrderNumber >= 40").arg(id)),
              QStringList{QStringLiteral("0")});
}


// Header cells that name no row (a total box of the user's own) take counter values as their
// sequences, which may be any row's: they order no row, and the columns that do name their rows
// keep the order they stand in.
TEST_F(LayoutReaderTest, HeaderCellsThatNameNoRowOrderNoRow)
{
    const int id = TemplateOf(0);
    const QStringList printed =
        RowsOf(Q, QStringLiteral("select Seq from TemplDet where TemplateID=%1 and Section=2 and Print=1 order by OrderNumber").arg(id));
    ASSERT_GE(printed.size(), 2);
    int highest = 0;
    for (const QString& seq : printed)
        highest = std::max(highest, seq.toInt());
    // As many unnamed boxes right of the columns as the counter needs to reach every sequence.
    ImportEdited(0, id, [&](TfrxReport& r) {
        auto* header = qobject_cast<TfrxBand*>(r.FindObject(QStringLiteral("MasterHeader1")));
        for (int i = 0; i < highest; ++i) {
            auto* box = new TfrxMemoView(header);
            box->SetName(QStringLiteral("TotalBox%1").arg(i));
            box->SetLeft(15000 + i * 10);
            box->SetWidth(10);
            box->SetHeight(header->Height());
        }
    });
    QStringList expected;
    for (int i = 0; i < printed.size(); ++i)
        expected << printed.at(i) + QLatin1Char('|') + QString::number(i);
    EXPECT_EQ(RowsOf(Q, QStringLiteral("select Seq, OrderNumber from TemplDet where TemplateID=%1 and Section=2 and Print=1 "
                                       "order by OrderNumber").arg(id)),
              expected);
}

// A merge that the database refuses part-way (the transaction gone before the rows are read; the
// template row held by another user when the switches are written) leaves the layout as it was.
TEST_F(LayoutReaderTest, MergeRefusedByTheDatabaseLeavesTheLayoutAsItWas)
{
    const int id = TemplateOf(0);
    for (int which : {0, 1}) {
        SCOPED_TRACE(which);
        TAccessFRF a(0);
        a.LayoutReport().LoadFromString(QString::fromUtf8(StoredLayout(id)));
        TfrxReport fresh;
        fresh.LoadFromString(QString::fromUtf8(StoredLayout(id)));
        fresh.SetReportName(QStringLiteral("New model"));
        const QString before = a.LayoutReport().SaveToString();
        std::unique_ptr<SecondUser> other;
        if (which == 0)
            Tr->Commit();
        else
            other = std::make_unique<SecondUser>(Company.Path(),
                                                 QStringLiteral("update Template set UseLogo = UseLogo where TemplateID=%1").arg(id));
        EXPECT_THROW(a.MergeLayout(Q, id, fresh), Exception);
        EXPECT_EQ(a.LayoutReport().SaveToString(), before);
        Q.Close();
        if (which == 0)
            Tr->StartTransaction();
        else
            Tr->Rollback(), Tr->StartTransaction();
    }
}

} // namespace
