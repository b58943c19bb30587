// The field selection of a template without its window: a model layout file brought into the
// first templates of a new company, garbled model files refused with nothing made, the checks
// and writes of a save, a second user holding the template or one of its rows, and the
// upgrades of stored layouts (project field, payment, VAT discount, second tax base) read back
// before and after.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"
#include "dbadmin/DbAdminFixture.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "report/ReportComponents.h"
#include "report/ReportData.h"
#include "rtl/SysUtils.h"
#include "templates/FieldSelectionDM.h"
#include "templates/TemplateCreate.h"
#include "templates/TemplateCreateAR.h"
#include "templates/TemplateStore.h"
#include "templates/TemplateUpgrade.h"
#include "templates/TemplatesDM.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <cmath>
#include <functional>

using namespace testsupport;
using dbadmintest::Rows;
using dbadmintest::RowsOf;
using dbadmintest::Scalar;

namespace {

// Runs the action and hands back the text of the Exception it throws, or "(none)" when it
// finishes, so one string comparison can check success and refusal alike. Exceptions of other
// types are not caught and fail the test by themselves.
QString Message(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("(none)");
}

// Cases share one long-lived transaction Tr and one query Q bound to it. Helpers that prepare data
// commit Tr and start it again at once, so Tr is active between calls and reads from outside it
// can see what was prepared.
class FieldSelectionTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // Q works in Tr, so whatever an upgrade step or a TemplateStore call writes through Q
        // becomes permanent with the next commit of Tr and vanishes with its rollback.
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());
    }
    void TearDown() override
    {
        // Closed before the base fixture takes its turn, so no cursor of Q is open on Tr by then.
        Q.Close();
        CompanyTest::TearDown();
    }
    // Without a folder argument the empty Scratch folder is passed as the program folder. No model
    // file can be found there, so the templates come out with their default layouts.
    void CreateDefaults(const QString& programFolder = QString())
    {
        {
            // The inner block ends the module's life before the commit below, so it is gone when
            // its transaction closes.
            TdmTemplate m(nullptr, Db.get(), Tr.get(), false);
            m.CreateAllDefaultTemplates(programFolder.isEmpty() ? Scratch.path() : programFolder);
        }
        // Later checks read through transactions of their own and would see no template before
        // this commit. Tr is started again because Q and the modules given Tr expect it to be
        // active.
        Tr->Commit();
        Tr->StartTransaction();
    }
    int TemplateOf(int type)
    {
        // The lowest number wins when a type has several templates. After CreateDefaults that is
        // the default one, even if the case has since added another, such as number 90 beside the
        // journal voucher.
        return Scalar(*Db, QStringLiteral("select min(TemplateID) from Template where TemplateType=%1").arg(type)).toInt();
    }
    QByteArray StoredLayout(int id)
    {
        // A transaction of its own means only committed layouts are visible here. That lets a case
        // prove that a save was really committed, or that a refused one left nothing. Inside an
        // open Tr use StoredLayoutIn instead.
        TIBTransaction t;
        t.SetDefaultDatabase(Db.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&t);
        q.SetSQLText(QStringLiteral("select Layout from Template where TemplateID=%1").arg(id));
        q.ExecQuery();
        // Eof is tested first, so the field is not touched when there is no row. A missing
        // template and a null layout both come back as an empty array.
        const QByteArray bytes = q.Eof() || q.Fields(0).IsNull() ? QByteArray() : q.Fields(0).AsBytes();
        q.Close();
        t.Commit();
        return bytes;
    }
    // Commits the whole of Tr, not just the layout: row changes made earlier through Q, such as a
    // deleted or shifted TemplDet row, become permanent together with the layout that matches
    // them.
    void StoreLayoutCommitted(int id, TfrxReport& r)
    {
        TemplateStore::StoreLayout(Q, id, r.SaveToString().toUtf8());
        // The cursor is closed before the transaction it belongs to ends.
        Q.Close();
        Tr->Commit();
        Tr->StartTransaction();
    }
    QStringList RowState(int id)
    {
        // One text per row with the columns joined by "|", detail rows first and the template's
        // own row last. The column order matters: a later case finds the row of section 0,
        // sequence 2 by its start "0|2|" and replaces its fifth column.
        return Rows(*Db, QStringLiteral("select Section, Seq, Print, OrderNumber, DefaultCaption from TemplDet where "
                                        "TemplateID=%1 order by Section, Seq")
                             .arg(id)) +
               Rows(*Db, QStringLiteral("select Name, PrintCompanyName, PrintCompanyAdd, UseLogo from Template where "
                                        "TemplateID=%1")
                             .arg(id));
    }
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        // Model files lie several folders deep, and opening a file for writing does not create its
        // folders.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        // A fatal assertion needs a function returning void and leaves only that function, so the
        // calling case goes on after a failure here. The file is closed, and its bytes written
        // out, when f goes out of scope.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The default journal-voucher layout of a scratch company state, edited by the case: what a
    // designer would have saved as a model file.
    QByteArray EditedJournalLayout(const std::function<void(TfrxReport&)>& edit)
    {
        {
            // The template is made in Tr and not committed, only to get its finished layout. Type
            // 14 is the journal voucher.
            TdmTemplate m(nullptr, Db.get(), Tr.get(), false);
            m.CreateDefaultTemplate(14, QString(), QString());
        }
        TIBSQL q;
        q.SetDatabase(Db.get());
        // The query has to use the same transaction as the creation, since no other one can see
        // the uncommitted template.
        q.SetTransaction(Tr.get());
        q.SetSQLText(QStringLiteral("select Layout from Template where TemplateType = 14"));
        q.ExecQuery();
        const QByteArray bytes = q.Fields(0).AsBytes();
        q.Close();
        // Takes the template away again once its layout has been read, so the company is back to
        // having no templates, as a case that creates all the defaults afterwards needs.
        Tr->Rollback();
        Tr->StartTransaction();
        TfrxReport r;
        r.LoadFromString(QString::fromUtf8(bytes));
        // The edit works on a report detached from the database. Its result exists only in the
        // returned bytes until a case writes them to a file.
        edit(r);
        return r.SaveToString().toUtf8();
    }

    // Nothing is ever written into this folder. It serves as a program folder without models.
    QTemporaryDir Scratch;
    TIBSQL Q;
};

// The model of "A5 Form" for a type goes through the field selection: its label texts become
// the captions, what it leaves out is no longer printed, and the stored layout is made from it.
TEST_F(FieldSelectionTest, AModelFileSuppliesTheFieldSelectionOfANewCompanysTemplate)
{
    // Each edit has its own check later: the changed label must become a caption, the removed row
    // 1 must stop printing, and the added variable ModelMark shows that a stored layout came from
    // the model and not from the defaults.
    const QByteArray model = EditedJournalLayout([](TfrxReport& r) {
        auto* label = qobject_cast<TfrxMemoView*>(r.FindObject(TemplateStore::LabelObjectName(0, 0)));
        // Inside a lambda this leaves the lambda only. The helper would go on and return the
        // layout without the remaining edits.
        ASSERT_NE(label, nullptr);
        label->SetText(QStringLiteral("Tgl. 'Bukti'"));
        delete r.FindObject(TemplateStore::LabelObjectName(0, 1));
        delete r.FindObject(TemplateStore::ValueObjectName(0, 1));
        r.Variables()->Add(QStringLiteral("ModelMark"), QStringLiteral("'A5'"));
    });
    // Confirms that the helper's rollback left the company empty, so the creation below starts as
    // it would for a new company.
    ASSERT_EQ(Scalar(*Db, QStringLiteral("select count(*) from Template")), QStringLiteral("0"));
    QTemporaryDir program;
    WriteFile(QDir(program.path()).filePath(QStringLiteral("Template Model/A5 Form/Journal Voucher/Biru.frf")), model);
    // A type-31 template always takes the PPh 23 model of the model root.
    WriteFile(QDir(program.path()).filePath(QStringLiteral("Template Model/Default PPh 23.frf")), model);
    CreateDefaults(program.path());

    const int jv = TemplateOf(14);
    // Caption and print flag are read as one text. The quotes in "Tgl. 'Bukti'" must arrive
    // unchanged, neither doubled nor cut off.
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select DefaultCaption || '|' || Print from TemplDet where TemplateID=%1 and "
                                         "Section=0 and Seq=0")
                              .arg(jv)),
              QStringLiteral("Tgl. 'Bukti'|1"));
    // The row left out of the model is still in TemplDet with its print flag at 0. It is switched
    // off, not deleted, so it stays available in the field selection.
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select Print from TemplDet where TemplateID=%1 and Section=0 and Seq=1").arg(jv)),
              QStringLiteral("0"));
    // The layout is loaded again from the database, so the checks cover what was stored and not an
    // object still in memory.
    TfrxReport stored;
    stored.LoadFromString(QString::fromUtf8(StoredLayout(jv)));
    EXPECT_TRUE(stored.Variables()->Contains(QStringLiteral("ModelMark")));
    auto* label = qobject_cast<TfrxMemoView*>(stored.FindObject(TemplateStore::LabelObjectName(0, 0)));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text().trimmed(), QStringLiteral("Tgl. 'Bukti'"));
    EXPECT_EQ(stored.FindObject(TemplateStore::ValueObjectName(0, 1)), nullptr);
    // The PPh 23 template holds the model root's layout; a type without a model keeps its default.
    TfrxReport pphStored;
    pphStored.LoadFromString(QString::fromUtf8(StoredLayout(TemplateOf(31))));
    EXPECT_TRUE(pphStored.Variables()->Contains(QStringLiteral("ModelMark")));
    TfrxReport invoice;
    invoice.LoadFromString(QString::fromUtf8(StoredLayout(TemplateOf(0))));
    EXPECT_FALSE(invoice.Variables()->Contains(QStringLiteral("ModelMark")));
    // The models replaced the layouts of templates that are made in any case. They added none to
    // the set and took none away.
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from Template")), QStringLiteral("31"));
}

// Hostile or garbled model files stop the creation with a message naming the file; the caller
// rolls back and nothing of any template stays.
TEST_F(FieldSelectionTest, AGarbledModelFileStopsTheCreationWithNothingStored)
{
    // An unedited valid layout is the base for the cut-off and long-caption cases, so each of them
    // differs from a good file in one respect only.
    const QByteArray good = EditedJournalLayout([](TfrxReport&) {});
    QByteArray longCaption = good;
    {
        TfrxReport r;
        r.LoadFromString(QString::fromUtf8(good));
        // The file itself stays well formed here. Only the caption, at 200 characters, is more
        // than the field selection takes, so the failure has to come after the loading.
        qobject_cast<TfrxMemoView*>(r.FindObject(TemplateStore::LabelObjectName(0, 0)))->SetText(QString(200, QLatin1Char('x')));
        longCaption = r.SaveToString().toUtf8();
    }
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* expected;  // a part of the message
    };
    const Case cases[] = {
        {"binary", QByteArray("FRF\0\x01\x02\xff\xfe garbage", 20), "Can not load template from file"},
        {"cut off", good.left(good.size() / 2), "Can not load template from file"},
        {"another root", "<Report><Page/></Report>", "Can not load template from file"},
        {"no banded page", "<KestrovaReport Version=\"1\"><Script/><Variables/><Functions/></KestrovaReport>", ""},
        {"an unknown object", "<KestrovaReport Version=\"1\"><TfrxEvil Name=\"x\"/></KestrovaReport>",
         "Can not load template from file"},
        {"a caption too long", longCaption, ""},
        {"empty", QByteArray(), "Can not load template from file"},
    };
    // The cases share one database but each gets its own program folder, so exactly one bad model
    // is present at a time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir program;
        const QString file = QDir(program.path()).filePath(QStringLiteral("Template Model/A5 Form/Journal Voucher/x.frf"));
        WriteFile(file, c.bytes);
        const QString message = Message([&] {
            // The module lives inside the action, so it is destroyed while the exception passes
            // through, before the rollback further down.
            TdmTemplate m(nullptr, Db.get(), Tr.get(), false);
            m.CreateAllDefaultTemplates(program.path());
        });
        // Checked separately, because a case without an expected text would pass the check for its
        // message part even if no exception came.
        EXPECT_NE(message, QStringLiteral("(none)"));
        EXPECT_TRUE(message.contains(QLatin1String(c.expected))) << message.toStdString();
        // Only a case that states an expected part must also name the full path of the file. The
        // others need just some message.
        if (QByteArray(c.expected).size())
            EXPECT_TRUE(message.contains(file)) << message.toStdString();
        // The creation works in the caller's transaction and may already have made templates of
        // other types when it meets the bad file. The rollback drops those as well and gives the
        // next case an empty company.
        Tr->Rollback();
        Tr->StartTransaction();
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from Template")), QStringLiteral("0"));
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from TemplDet")), QStringLiteral("0"));
    }
}

// Layouts that load but describe no sound template (an item list cut from its rows, positions
// beyond any page, no numbers at all, a view named after no row, a file that is no text):
// refused with a message naming the file, or taken without harm; rows and layout as before
// when refused, the program never brought down.
TEST_F(FieldSelectionTest, HostileLayoutsAreRefusedByNameOrTakenWithoutHarm)
{
    CreateDefaults();
    const int jv = TemplateOf(14);
    const QByteArray good = StoredLayout(jv);
    // Each variant starts from a fresh copy of the stored good layout, so the damage done for one
    // case does not carry over into the next.
    const auto edited = [&](const std::function<void(TfrxReport&)>& edit) {
        TfrxReport r;
        r.LoadFromString(QString::fromUtf8(good));
        edit(r);
        return r.SaveToString().toUtf8();
    };
    // Finds a component by the class name it reports and returns null if there is none. Deleting a
    // null result does nothing, so a layout without such a band would simply stay unedited.
    const auto firstOf = [](TfrxReport& r, const char* cls) -> TfrxComponent* {
        for (TfrxComponent* c : r.findChildren<TfrxComponent*>())
            if (c->ClassName() == QLatin1String(cls))
                return c;
        return nullptr;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        // True demands the refusal and unchanged data. False leaves the outcome open: the import
        // may succeed or fail, and the case checks only that the program survives it.
        bool refused;
    };
    const Case cases[] = {
        {"a list header without its data band", edited([&](TfrxReport& r) { delete firstOf(r, "TfrxMasterData"); }), true},
        {"a label far beyond the page", edited([&](TfrxReport& r) {
             qobject_cast<TfrxView*>(r.FindObject(TemplateStore::LabelObjectName(0, 0)))->SetTop(1e300);
         }),
         false},
        {"a width that is no number", edited([&](TfrxReport& r) {
             qobject_cast<TfrxView*>(r.FindObject(TemplateStore::LabelObjectName(0, 0)))->SetWidth(std::nan(""));
         }),
         false},
        {"a row that does not exist", edited([&](TfrxReport& r) {
             // The label gets the name that belongs to sequence 2147483 of section 0, a row no
             // template has, so the import meets a view it can match with nothing.
             r.FindObject(TemplateStore::LabelObjectName(0, 0))->SetName(TemplateStore::LabelObjectName(0, 2147483));
         }),
         false},
        {"no text", QByteArray("\xff\xfe\x00<\x00K\x00", 8), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("hostile.frf"));
        WriteFile(file, c.bytes);
        // Read anew for each case, before the module exists, so the comparison covers just this
        // import.
        const QStringList before = RowState(jv);
        QString message;
        {
            // Passing Tr makes the module write in the case's own transaction. An import that was
            // accepted can therefore be undone below.
            TdmFieldSelection m(nullptr, Db.get(), Tr.get(), jv);
            message = Message([&] { m.LoadLayoutFromFile(file); });
        }
        // The message must begin with the load failure and the full path, because the user picked
        // the file and needs to know which one was refused.
        if (c.refused) {
            EXPECT_TRUE(message.startsWith(QStringLiteral("Can not load template from file %1.").arg(file)))
                << message.toStdString();
            EXPECT_EQ(RowState(jv), before);
            EXPECT_EQ(StoredLayout(jv), good);
        }
        // An accepted layout was written in Tr. Rolling it back lets the next case start from the
        // same rows and layout.
        Tr->Rollback();
        Tr->StartTransaction();
    }
}

// A model imported into an existing template through the module in the caller's transaction
// fails whole: rows and layout as before.
TEST_F(FieldSelectionTest, AFailedImportLeavesRowsAndLayoutAsTheyWere)
{
    CreateDefaults();
    const int jv = TemplateOf(14);
    const QStringList before = RowState(jv);
    const QByteArray layout = StoredLayout(jv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bad.frf"));
    // Well-formed XML with a known object but a paper width that is no number, so the failure
    // arises while a property is read and not in the parsing of the file.
    WriteFile(file, "<KestrovaReport Version=\"1\"><TfrxReportPage Name=\"P\" PaperWidth=\"oops\"/></KestrovaReport>");
    {
        TdmFieldSelection m(nullptr, Db.get(), Tr.get(), jv);
        // Both calls go to the same module, so it also has to remain usable after the failed
        // import.
        EXPECT_TRUE(Message([&] { m.LoadLayoutFromFile(file); }).startsWith(QStringLiteral("Can not load template from file")));
        // A file that is not there does nothing.
        EXPECT_EQ(Message([&] { m.LoadLayoutFromFile(dir.filePath(QStringLiteral("none.frf"))); }), QStringLiteral("(none)"));
    }
    // A commit on purpose. A rollback would hide a half-written import, while the commit makes
    // anything the failed call left behind permanent, where the two comparisons below would find
    // it.
    Tr->Commit();
    Tr->StartTransaction();
    EXPECT_EQ(RowState(jv), before);
    EXPECT_EQ(StoredLayout(jv), layout);
}

// Runs a table of refused saves on one module, each compared with the untouched rows, and then two
// accepted saves on that same module, which shows that a refusal does not block the next attempt.
TEST_F(FieldSelectionTest, SaveChecksTheNameAndTheLogoBeforeWritingAnything)
{
    CreateDefaults();
    const int jv = TemplateOf(14);
    const int op = TemplateOf(15);
    // A second template of type 14 gives the duplicate-name case something to collide with.
    ExecCommit(QStringLiteral("insert into Template (TemplateID, TemplateType, Name, IsDefTemplate) values (90, 14, 'Jurnal "
                              "Kedua', 0)"));
    const QStringList before = RowState(jv);
    // With no transaction passed in, the module works in one of its own, which other cases reach
    // as WorkTransaction().
    TdmFieldSelection m(nullptr, Db.get(), nullptr, jv);
    int focused = 0;
    // Counts the requests to put the cursor into the name box. The three name errors must ask for
    // it once, the logo error not at all.
    m.OnFocusName = [&](QObject*) { ++focused; };
    struct Case {
        const char* what;
        QString name;
        bool useLogo;
        const char* message;
        int focus;
    };
    const Case cases[] = {
        {"blank", QStringLiteral("   "), false, "Field Template Name must have a value", 1},
        {"another of the type", QStringLiteral("Jurnal Kedua"), false, "Template Name Already Exist !", 1},
        {"too long", QString(61, QLatin1Char('n')), false, "Template Name can not be longer than 60 characters", 1},
        {"logo asked, none held", QStringLiteral("Jurnal"), true, "Logo has not been entered", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter is shared by all cases and has to start at 0 for each one.
        focused = 0;
        m.TemplateName = c.name;
        m.UseLogo = c.useLogo;
        EXPECT_EQ(Message([&] { m.SaveTemplate(true); }), QString::fromLatin1(c.message));
        EXPECT_EQ(focused, c.focus);
        // Also compared after the logo case, whose name "Jurnal" is valid and new: the name must
        // not be written when a later check fails.
        EXPECT_EQ(RowState(jv), before);
    }
    // The name of a template of another type is free; a quote is stored as typed.
    const QString otherName = Scalar(*Db, QStringLiteral("select Name from Template where TemplateID=%1").arg(op));
    // The name now belongs to the template of type 15. Saving it for type 14 must work, since
    // names have to be unique within a type only.
    m.TemplateName = otherName;
    m.UseLogo = false;
    EXPECT_EQ(Message([&] { m.SaveTemplate(true); }), QStringLiteral("(none)"));
    m.TemplateName = QStringLiteral("Jurnal O'Brien");
    EXPECT_EQ(Message([&] { m.SaveTemplate(true); }), QStringLiteral("(none)"));
    // Reads the name back to show that the quote was neither doubled nor broke the statement.
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select Name from Template where TemplateID=%1").arg(jv)), QStringLiteral("Jurnal O'Brien"));
}

// Takes each logo through reading, saving, loading by a second module and switching off. The last
// step leaves the template without a logo, so the next format starts clean.
TEST_F(FieldSelectionTest, LogosAreKeptByTheirKindAndAWindowsMetafileIsSavedAsEnhanced)
{
    CreateDefaults();
    const int jv = TemplateOf(14);
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bmp;
    {
        // The picture is encoded into memory, which gives real BMP bytes without a file in the
        // test data.
        QBuffer b(&bmp);
        b.open(QIODevice::WriteOnly);
        image.save(&b, "BMP");
    }
    // Eighteen bytes with only bytes 0 and 2 set are enough for ReadLogo to accept them as "wmf".
    // The save must keep these bytes as they are and change just the format name, to EMF.
    QByteArray wmf(18, '\0');
    wmf[0] = 1;
    wmf[2] = 9;
    struct Case {
        const char* format;
        QByteArray bytes;
        const char* stored;  // Logo_Format after the save, "-" when refused
    };
    // The entry ".B.M.P" shows that dots and letter case in the format name do not matter. The
    // same BMP bytes offered as "jpeg" or "gif" are refused, and so is "emf" with bytes that are
    // no metafile.
    const Case cases[] = {
        {"bmp", bmp, "BMP"},         {".B.M.P", bmp, "BMP"}, {"wmf", wmf, "EMF"},
        {"jpeg", bmp, "-"},          {"gif", bmp, "-"},      {"emf", QByteArray("not a metafile"), "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        std::unique_ptr<TTemplateLogo> logo = TdmFieldSelection::ReadLogo(QString::fromLatin1(c.format), c.bytes);
        // The conversion to QByteArray makes this a comparison of the text. Two plain char
        // pointers would be compared by address.
        if (QByteArray(c.stored) == "-") {
            EXPECT_EQ(logo, nullptr);
            continue;
        }
        // Fatal, because the bytes and the format of a missing logo could not be checked any
        // further.
        ASSERT_NE(logo, nullptr);
        TdmFieldSelection m(nullptr, Db.get(), nullptr, jv);
        m.UseLogo = true;
        // Ownership passes to the module here, and the local pointer is null afterwards. Later
        // comparisons therefore use the case's own bytes.
        m.Logo = std::move(logo);
        m.SaveTemplate(true);
        // Flag, format and length come back as one text. The metafile case, for example, gives
        // "1|EMF|18".
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select UseLogo || '|' || Logo_Format || '|' || octet_length(Logo) from "
                                             "Template where TemplateID=%1")
                                  .arg(jv)),
                  QStringLiteral("1|%1|%2").arg(QLatin1String(c.stored)).arg(c.bytes.size()));
        // A new module has to load the logo from the database, so equal bytes prove the whole
        // round trip and not just what the first module held in memory.
        TdmFieldSelection again(nullptr, Db.get(), nullptr, jv);
        ASSERT_NE(again.Logo, nullptr);
        EXPECT_EQ(again.Logo->Bytes, c.bytes);
        // Switching the logo off releases it.
        again.UseLogo = false;
        again.SaveTemplate(true);
        // In SQL a null makes the whole concatenation null. The coalesce calls turn the cleared
        // format and logo into an empty text and -1, so "0||-1" shows that both columns are null.
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select UseLogo || '|' || coalesce(Logo_Format, '') || '|' || "
                                             "coalesce(octet_length(Logo), -1) from Template where TemplateID=%1")
                                  .arg(jv)),
                  QStringLiteral("0||-1"));
    }
}

// A second user who has changed the template (or one of its rows) and not committed: the save
// is refused as the lock rule says, and nothing of it stays, then or after the other commits.
TEST_F(FieldSelectionTest, ASecondUsersUncommittedChangeStopsTheSaveWithNothingWritten)
{
    CreateDefaults();
    const int jv = TemplateOf(14);
    const QStringList before = RowState(jv);
    {
        // Answers the message box with OK and keeps its text, so the case runs without anyone at
        // the screen and can compare the message afterwards.
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        // The other user's statement has run when the constructor returns, and it stays
        // uncommitted until Commit(). The template row is locked for the time in between.
        SecondUser other(Company.Path(), QStringLiteral("update Template set Name = 'Punya Budi' where TemplateID=%1").arg(jv));
        TdmFieldSelection m(nullptr, Db.get(), nullptr, jv);
        m.TemplateName = QStringLiteral("Punya Saya");
        EXPECT_EQ(Message([&] { m.SaveTemplate(true); }), QStringLiteral("Operation aborted"));
        EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Can not edit/delete, it is being edited/used by another user")});
        // Ends the module's transaction while the other user's change is still open. The name
        // check after the block then shows that only that change was kept.
        m.WorkTransaction()->Rollback();
        other.Commit();
    }
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select Name from Template where TemplateID=%1").arg(jv)), QStringLiteral("Punya Budi"));
    // Puts the default name back, because the second half and the final comparison with the rows
    // read at the start both count on it.
    ExecCommit(QStringLiteral("update Template set Name = 'Journal Voucher' where TemplateID=%1").arg(jv));
    {
        // This time the lock is on one detail row and not on the template row. The save gets past
        // its first write and fails only when it comes to this row.
        SecondUser other(Company.Path(), QStringLiteral("update TemplDet set DefaultCaption = 'Budi' where TemplateID=%1 and "
                                                        "Section=0 and Seq=2")
                                             .arg(jv));
        QWidget panel;
        TdmFieldSelection m(nullptr, Db.get(), nullptr, jv);
        m.TemplateName = QStringLiteral("Punya Saya");
        // Together with the new name this changes the template row, so there is something written
        // that has to be undone.
        m.PrintCompanyName = !m.PrintCompanyName;
        m.OnGetTabOwner = [&](QObject*, int, QWidget*& owner) { owner = &panel; };
        // The detail rows are loaded so that the save includes them. The handler is set first,
        // since the row controls need a parent widget.
        m.LoadFields(jv);
        const QString message = Message([&] { m.SaveTemplate(true); });
        // Firebird words the failure in one way or the other, depending on how the two
        // transactions meet, so either text is accepted.
        EXPECT_TRUE(message.contains(QLatin1String("lock conflict")) || message.contains(QLatin1String("update conflict")))
            << message.toStdString();
        // The template row written before the failing row is undone with it.
        EXPECT_EQ(RowsOf(m.sqlMisc(), QStringLiteral("select Name from Template where TemplateID=%1").arg(jv)),
                  QStringList{QStringLiteral("Journal Voucher")});
        m.WorkTransaction()->Rollback();
        other.Commit();
    }
    // The only difference expected at the end is the other user's caption. For the row starting
    // "0|2|" the first four columns are kept and "Budi" is put in as the fifth.
    QStringList after = before;
    for (QString& row : after)
        if (row.startsWith(QLatin1String("0|2|")))
            row = row.section(QLatin1Char('|'), 0, 3) + QStringLiteral("|Budi");
    EXPECT_EQ(RowState(jv), after);
}

// Two users renaming two templates of one type to the same name: the second is refused while
// the first has not committed, so the type never ends with the name twice. A save that keeps
// its name is not held up by another user's work on another template of the type.
TEST_F(FieldSelectionTest, TwoUsersCannotGiveOneTypeTheSameNameTwice)
{
    CreateDefaults();
    const int jv = TemplateOf(14);
    ExecCommit(QStringLiteral("insert into Template (TemplateID, TemplateType, Name, IsDefTemplate) values (90, 14, 'Jurnal "
                              "Kedua', 0)"));
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        // The new name is not committed, so a plain search for duplicates cannot see it. The save
        // can notice it only by running into the lock on the other template of the type.
        SecondUser other(Company.Path(), QStringLiteral("update Template set Name = 'Jurnal Sama' where TemplateID = 90"));
        TdmFieldSelection m(nullptr, Db.get(), nullptr, jv);
        m.TemplateName = QStringLiteral("Jurnal Sama");
        EXPECT_EQ(Message([&] { m.SaveTemplate(true); }), QStringLiteral("Operation aborted"));
        EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Can not edit/delete, it is being edited/used by another user")});
        m.WorkTransaction()->Rollback();
        other.Commit();
    }
    // Counted after the other user's commit: the name is present once, on template 90, and the
    // refused save added no second one.
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from Template where TemplateType = 14 and Name = 'Jurnal Sama'")),
              QStringLiteral("1"));
    {
        // Refused because the name is taken: the window stays open, yet no lock of the claim
        // is left on the type's other templates.
        TdmFieldSelection m(nullptr, Db.get(), nullptr, jv);
        m.TemplateName = QStringLiteral("Jurnal Sama");
        // Now the name is committed, so the ordinary duplicate check finds it and answers with its
        // own message instead of the one about another user.
        EXPECT_EQ(Message([&] { m.SaveTemplate(true); }), QStringLiteral("Template Name Already Exist !"));
        EXPECT_EQ(Message([&] {
                      // The module is still alive and has not been rolled back here. If the
                      // refused save had kept a lock on template 90, this update would throw and
                      // the result would not be "(none)".
                      SecondUser other(Company.Path(), QStringLiteral("update Template set Name = 'Jurnal Dua' where TemplateID = 90"));
                      other.Commit();
                  }),
                  QStringLiteral("(none)"));
    }
    {
        SecondUser other(Company.Path(), QStringLiteral("update Template set Name = 'Jurnal Lain' where TemplateID = 90"));
        TdmFieldSelection m(nullptr, Db.get(), nullptr, jv);
        // Changes only a flag and leaves the name as it was loaded. The save then has no name to
        // claim and does not touch the row locked by the other user.
        m.PrintCompanyName = !m.PrintCompanyName;
        EXPECT_EQ(Message([&] { m.SaveTemplate(true); }), QStringLiteral("(none)"));
        other.Commit();
    }
}

// Another user's change to some template reaches the module while a designer run (or any save
// not yet committed) is open: the clerk's saved edits and the designed layout are not rolled
// back by it, and the run commits them.
TEST_F(FieldSelectionTest, AnotherUsersChangeDuringADesignerRunLosesNothing)
{
    CreateDefaults();
    const int jv = TemplateOf(14);
    const int op = TemplateOf(15);
    TdmFieldSelection m(nullptr, Db.get(), nullptr, jv);
    int updates = 0;
    // Counts how often the module reports that templates were changed elsewhere. The designer
    // script waits for this count.
    m.OnUpdateControls = [&](QObject*) { ++updates; };
    // Takes the place of the designer window: it edits the report, saves it, lets another user
    // commit and waits for the notice, all before OpenDesigner returns.
    TdmFieldSelection::ShowDesigner() = [&](TfrxReport& work, const TdmFieldSelection::TDesignerSave& save) {
        auto* label = qobject_cast<TfrxMemoView*>(work.FindObject(TemplateStore::LabelObjectName(0, 0)));
        ASSERT_NE(label, nullptr);
        label->SetText(QStringLiteral("Dirancang"));
        // Saved but not yet committed, which is the state this case is about: the notice that
        // follows must not roll this layout back.
        save(work, false);
        // Sets the name to itself, so no data changes, but the row is still written and committed,
        // which is enough to set off the notice. It concerns the template of type 15, not the one
        // being designed.
        SecondUser other(Company.Path(), QStringLiteral("update Template set Name = Name where TemplateID = %1").arg(op));
        other.Commit();
        // The wait has to be inside the designer run. Once OpenDesigner has returned, the run is
        // committed and there would be nothing left to lose.
        EXPECT_TRUE(WaitFor([&] { return updates > 0; }));
    };
    struct Reset {
        // The hook is shared by the whole program and holds references to local variables of this
        // case. The destructor clears it on every way out, including a failed fatal assertion,
        // before those variables are gone.
        ~Reset() { TdmFieldSelection::ShowDesigner() = nullptr; }
    } reset;
    m.TemplateName = QStringLiteral("Jurnal Rancang");
    m.OpenDesigner(m.TemplateName, true);
    // One commit by the other user must lead to exactly one update of the controls. The module's
    // own saves are not to be counted as changes from elsewhere.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select Name from Template where TemplateID=%1").arg(jv)), QStringLiteral("Jurnal Rancang"));
    TfrxReport stored;
    stored.LoadFromString(QString::fromUtf8(StoredLayout(jv)));
    auto* label = qobject_cast<TfrxMemoView*>(stored.FindObject(TemplateStore::LabelObjectName(0, 0)));
    ASSERT_NE(label, nullptr);
    // Name and layout are both read from outside the module, so the clerk's edit and the designed
    // label must have been committed together by the run.
    EXPECT_EQ(label->Text().trimmed(), QStringLiteral("Dirancang"));
}

// The panel rows: section 6 continues the detail tab's rows below section 2, each list with its
// own order tag; an order box outside the two lists is refused as a faulty template.
TEST_F(FieldSelectionTest, TheSecondItemListContinuesTheDetailRows)
{
    CreateDefaults();
    const int jv = TemplateOf(14);
    const int firstList = Scalar(*Db, QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and Section=2").arg(jv)).toInt();
    // Fatal, because the checks below look at the last detail row, which does not exist in an
    // empty list.
    ASSERT_GT(firstList, 0);
    ASSERT_EQ(Scalar(*Db, QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and Section=6").arg(jv)), QStringLiteral("0"));
    QWidget panel;
    // Places the rows of every tab on one panel, which is enough for checking their order and
    // position.
    const auto load = [&](TdmFieldSelection& m) {
        m.OnGetTabOwner = [&](QObject*, int, QWidget*& owner) { owner = &panel; };
        m.LoadFields(jv);
    };
    {
        TdmFieldSelection m(nullptr, Db.get(), nullptr, jv);
        load(m);
        EXPECT_EQ(int(m.DetailRows.size()), firstList);
        // Rows are counted from 0, so with only the first list the last row is one less than the
        // number of rows.
        EXPECT_EQ(m.DetailRows.back()->Row, firstList - 1);
    }
    for (int seq : {0, 1})
        ExecCommit(QStringLiteral("insert into TemplDet (TemplateID, Section, Seq, Caption, DefaultCaption, Screen, Print, "
                                  "EnableScreen, EnablePrint, OrderNumber, VisibleOrder, ShowLabel) values (%1, 6, %2, "
                                  "'Kedua %2', 'Kedua %2', 1, 1, 1, 1, %2, 1, 1)")
                       .arg(jv)
                       .arg(seq));
    {
        TdmFieldSelection m(nullptr, Db.get(), nullptr, jv);
        // Known as soon as the module is constructed, before the rows are loaded.
        EXPECT_TRUE(m.HasPrintedSecondDetail);
        load(m);
        ASSERT_EQ(int(m.DetailRows.size()), firstList + 2);
        const TDetField& last = *m.DetailRows.back();
        // The last row is sequence 1 of section 6. Its row number runs on from the first list:
        // with 10 rows in section 2 the added ones are rows 10 and 11.
        EXPECT_EQ(last.Section, 6);
        EXPECT_EQ(last.Row, firstList + 1);
        // Order boxes of the second list carry tag 2, which keeps their numbering apart from that
        // of the first list although both stand on the same tab.
        EXPECT_EQ(last.editOrder->property("OrderTag").toInt(), 2);
        // Rows are 25 apart, start at 25, and the box sits 2 higher. With 10 rows in the first
        // list the last row is 11, and its box is at 25 + 275 - 2 = 298.
        EXPECT_EQ(last.editOrder->y(), 25 + 25 * (firstList + 1) - 2);
        EXPECT_EQ(last.editCaption->text(), QStringLiteral("Kedua 1"));
    }
    // Gives the header section an order box. Only sections 2 and 6 have an order to edit, so
    // loading must stop instead of showing a box that belongs to neither list.
    ExecCommit(QStringLiteral("update TemplDet set VisibleOrder = 1 where TemplateID=%1 and Section=0").arg(jv));
    TdmFieldSelection m(nullptr, Db.get(), nullptr, jv);
    EXPECT_EQ(Message([&] { load(m); }), QStringLiteral("Assertion failure"));
}

// ---------------------------------------------------------------- the upgrades

class TemplateUpgradeTest : public FieldSelectionTest {
protected:
    // A sales-invoice template as an older version left it: the project column missing, the
    // columns after it one place up.
    int OldSalesInvoice()
    {
        int id = 0;
        {
            TdmTemplate m(nullptr, Db.get(), Tr.get(), false);
            id = m.CreateDefaultTemplate(0, QStringLiteral("Lama"), QString());
        }
        // Sequence 26 is the project column. The shift below runs in order of Seq, so 27 moves to
        // the freed 26 before 28 moves to 27, and no two rows share a number on the way.
        ExecSQLValues(Q, QStringLiteral("delete from TemplDet where TemplateID=? and Section=2 and Seq=26"), {id});
        ExecSQLValues(Q, QStringLiteral("update TemplDet set Seq = Seq - 1 where TemplateID=? and Section=2 and Seq > 26 order by Seq"),
                      {id});
        Q.Close();
        TfrxReport r;
        // Read in the same transaction, as the template has not been committed yet and
        // StoredLayout would find nothing.
        r.LoadFromString(QString::fromUtf8(StoredLayoutIn(id)));
        r.Variables()->Delete(r.Variables()->IndexOf(QStringLiteral("Project")));
        // The detail query is exchanged for a trivial one that still takes the ARINVOICEID
        // parameter. If the proper query is there after the upgrade, the upgrade must have written
        // it.
        for (TfrxIBXQuery* q : r.findChildren<TfrxIBXQuery*>())
            if (q->Name() == QLatin1String("qrySIARInvDet"))
                q->SetSQLText(QStringLiteral("select 1 as OLD from RDB$DATABASE where -1 <> :ARINVOICEID"));
        StoreLayoutCommitted(id, r);
        return id;
    }
    // Reads through Q and therefore sees what Tr has not yet committed. The template must exist,
    // since the field is read without a test for an empty result.
    QByteArray StoredLayoutIn(int id)
    {
        Q.Close();
        Q.SetSQLText(QStringLiteral("select Layout from Template where TemplateID=%1").arg(id));
        Q.ExecQuery();
        const QByteArray b = Q.Fields(0).AsBytes();
        Q.Close();
        return b;
    }
    // A template of the type holding the sales-invoice layout edited by the case.
    int LayoutTemplate(int type, const std::function<void(TfrxReport&)>& edit)
    {
        // Needs CreateDefaults to have run, because the layout of the default sales invoice is the
        // source for whatever type is asked for. Only the template row and the layout are made, no
        // detail rows.
        const int source = TemplateOf(0);
        TfrxReport r;
        r.LoadFromString(QString::fromUtf8(StoredLayout(source)));
        edit(r);
        const int id = TemplateStore::NewTemplateID(Q);
        TemplateStore::InsertTemplateRow(Q, id, type, QStringLiteral("T%1").arg(id), QString());
        StoreLayoutCommitted(id, r);
        return id;
    }
    void Run(const std::function<void(TTemplateUpgrade_From415&)>& step)
    {
        {
            // Runs the step as one unit of work on Q. The upgrade object is gone before the query
            // is closed and Tr is committed, and after the commit the reading helpers can see the
            // result.
            TTemplateUpgrade_From415 upgrade(Q);
            step(upgrade);
        }
        Q.Close();
        Tr->Commit();
        Tr->StartTransaction();
    }
    QVariant Variable(int id, const QString& name)
    {
        TfrxReport r;
        r.LoadFromString(QString::fromUtf8(StoredLayout(id)));
        // An absent variable gets a text of its own, so it cannot be confused with one that is
        // present but has no value.
        return r.Variables()->Contains(name) ? r.Variables()->Value(name) : QVariant(QStringLiteral("(missing)"));
    }
    QString QueryText(int id, const QString& name)
    {
        TfrxReport r;
        r.LoadFromString(QString::fromUtf8(StoredLayout(id)));
        for (TfrxIBXQuery* q : r.findChildren<TfrxIBXQuery*>())
            if (q->Name().compare(name, Qt::CaseInsensitive) == 0)
                return q->SQLText();
        return QStringLiteral("(none)");
    }
};

TEST_F(TemplateUpgradeTest, TheProjectColumnComesBackOnlyWhereItIsMissing)
{
    CreateDefaults();
    // The up-to-date template is the control: its layout must stay equal byte for byte and its
    // rows must not move.
    const int current = TemplateOf(0);
    const QByteArray currentLayout = StoredLayout(current);
    const QStringList currentRows = RowState(current);
    const int old = OldSalesInvoice();
    // Read before the upgrade. The old template's last sequence has to grow by exactly one, and
    // the caption now at 26 has to be found at 27.
    const QString last = Scalar(*Db, QStringLiteral("select max(Seq) from TemplDet where TemplateID=%1 and Section=2").arg(old));
    const QString captionAt26 =
        Scalar(*Db, QStringLiteral("select Caption from TemplDet where TemplateID=%1 and Section=2 and Seq=26").arg(old));

    Run([](TTemplateUpgrade_From415& u) { u.ReinsertProjectFields(); });

    // The four digits are Screen, EnableScreen, Print and EnablePrint. "0001" means the column
    // returns switched off on screen and on paper, and only its printing can be switched on, so
    // old printouts look the same until the user chooses otherwise.
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select FieldData || '|' || Screen || EnableScreen || Print || EnablePrint || '|' || "
                                         "Caption from TemplDet where TemplateID=%1 and Section=2 and Seq=26")
                              .arg(old)),
              QStringLiteral("[Project]|0001|Project"));
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select Caption from TemplDet where TemplateID=%1 and Section=2 and Seq=27").arg(old)),
              captionAt26);
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select max(Seq) from TemplDet where TemplateID=%1 and Section=2").arg(old)),
              QString::number(last.toInt() + 1));
    TCreateTemplateSI si;
    // Variable and query are compared with what the builder for new sales invoices gives, not with
    // a copied text, so the case follows the builder when that changes.
    EXPECT_EQ(Variable(old, QStringLiteral("Project")).toString(), si.DetailFieldExpr(QStringLiteral("PROJECTNO")));
    EXPECT_EQ(QueryText(old, QStringLiteral("qrySIARInvDet")), si.GetDetailSQL());
    // The template that had its project column is as it was.
    EXPECT_EQ(StoredLayout(current), currentLayout);
    EXPECT_EQ(RowState(current), currentRows);
    // Running again finds nothing left to do.
    const QStringList once = RowState(old);
    // Row 26 is the project column by now. A step that went by the sequence alone would insert it
    // a second time and shift the rows again.
    Run([](TTemplateUpgrade_From415& u) { u.ReinsertProjectFields(); });
    EXPECT_EQ(RowState(old), once);
}

// Receipts and vendor payments as an older version left them, without their project header
// field: it comes back at its sequence and place, shown on screen and not printed, the rows
// after it one place down, and the layout gets the project variables of the master dataset.
TEST_F(TemplateUpgradeTest, TheProjectHeaderFieldOfReceiptsAndPaymentsComesBackInItsPlace)
{
    // Seq is where the field has to come back. Position lists x, y, width and height of the label
    // and then of the value: for type 11 the label is at 253,150 with size 213 by 15 and the value
    // right below it at y 165.
    const struct {
        int Type;
        int Seq;
        const char* Position;
    } cases[] = {{11, 8, "253,150,213,15,253,165,213,15"}, {10, 9, "476,160,213,15,476,175,213,15"}};
    QList<int> ids;
    for (const auto& c : cases) {
        int id = 0;
        {
            TdmTemplate m(nullptr, Db.get(), Tr.get(), false);
            id = m.CreateDefaultTemplate(c.Type, QStringLiteral("Lama %1").arg(c.Type), QString());
        }
        ExecSQLValues(Q, QStringLiteral("delete from TemplDet where TemplateID=? and Section=0 and FieldData like '[Project%'"), {id});
        // Closes the gap in ascending order. For type 11 the old row 9 moves to 8, then 10 to 9,
        // so no number is in use twice.
        ExecSQLValues(Q, QStringLiteral("update TemplDet set Seq = Seq - 1 where TemplateID=? and Section=0 and Seq > ? order by Seq"),
                      {id, c.Seq});
        Q.Close();
        TfrxReport r;
        r.LoadFromString(QString::fromUtf8(StoredLayoutIn(id)));
        // The field prints two variables, number and name. Deleting goes by index, so each is
        // looked up only if the layout has it.
        for (const QString name : {QStringLiteral("Project No"), QStringLiteral("Project Name")})
            if (r.Variables()->Contains(name))
                r.Variables()->Delete(r.Variables()->IndexOf(name));
        StoreLayoutCommitted(id, r);
        // Makes sure the old state was really reached. Otherwise the checks after the upgrade
        // could pass on a field that had never been removed.
        ASSERT_EQ(Scalar(*Db, QStringLiteral("select count(*) from TemplDet where TemplateID=%1 and FieldData like '[Project%'").arg(id)),
                  QStringLiteral("0"));
        ids << id;
    }
    // The captions standing at the project field's place before the upgrade. Each must be found
    // one sequence further on afterwards.
    QList<QString> atSeq;
    for (int i = 0; i < 2; ++i)
        atSeq << Scalar(*Db, QStringLiteral("select Caption from TemplDet where TemplateID=%1 and Section=0 and Seq=%2")
                                 .arg(ids[i])
                                 .arg(cases[i].Seq));

    Run([](TTemplateUpgrade_From415& u) { u.ReinsertProjectFields(); });

    for (int i = 0; i < 2; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.Type);
        // "10001" stands for Screen, EnableScreen, Print, DefaultPrint and EnablePrint: shown on
        // screen with no choice about it, not printed, but free to be printed. "1515" is the label
        // frame followed by the value frame.
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select FieldData || '|' || Screen || EnableScreen || Print || DefaultPrint || "
                                             "EnablePrint || '|' || LabelX || ',' || LabelY || ',' || LabelDX || ',' || LabelDY || "
                                             "',' || FieldX || ',' || FieldY || ',' || FieldDX || ',' || FieldDY || '|' || "
                                             "LabelFrame || FieldFrame || '|' || Caption || '|' || DefaultCaption from TemplDet "
                                             "where TemplateID=%1 and Section=0 and Seq=%2")
                                  .arg(ids[i])
                                  .arg(c.Seq)),
                  QStringLiteral("[Project No], [Project Name]|10001|%1|1515|Project|Project").arg(QLatin1String(c.Position)));
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select Caption from TemplDet where TemplateID=%1 and Section=0 and Seq=%2")
                                  .arg(ids[i])
                                  .arg(c.Seq + 1)),
                  atSeq[i]);
        std::unique_ptr<TTemplateBuilder> builder = CreateTemplateBuilder(c.Type);
        // The expressions and the SQL of the master dataset are reached through TCreateTemplate,
        // so the builder from the general factory has to be of that kind.
        auto* layout = dynamic_cast<TCreateTemplate*>(builder.get());
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(Variable(ids[i], QStringLiteral("Project No")).toString(), layout->MasterFieldExpr(QStringLiteral("ProjectNo")));
        EXPECT_EQ(Variable(ids[i], QStringLiteral("Project Name")).toString(), layout->MasterFieldExpr(QStringLiteral("ProjectName")));
        // The query component in the layout has the name of the master table, which is why that
        // name finds it here.
        EXPECT_EQ(QueryText(ids[i], layout->GetMasterTable()), layout->GetMasterSQL());
    }
}

TEST_F(TemplateUpgradeTest, VariablesAndTheInvoiceQueryAreRewrittenInPlace)
{
    CreateDefaults();
    const QString oldCall = QStringLiteral("GET_AR_SUBTOTAL(:ARINVOICEID)");
    // Puts the old call into the query three times, twice on the second line and once on the
    // third. That allows a check that just the first occurrence is rewritten and the comments
    // behind it are left alone.
    const auto oldQuery = [&](TfrxReport& r) {
        for (TfrxIBXQuery* q : r.findChildren<TfrxIBXQuery*>())
            if (q->Name() == QLatin1String("qrySIARInv"))
                q->SetSQLText(QStringLiteral("select a.* from ARINV a\nleft join %1 st on 1=1 -- %1\nwhere a.ARInvoiceID "
                                             "= :ARINVOICEID -- %1")
                                  .arg(oldCall));
    };
    const int payment = LayoutTemplate(0, [](TfrxReport& r) { r.Variables()->Add(QStringLiteral("Payment"), QStringLiteral("[Paid]")); });
    // A layout whose user removed the payment variable. The upgrade may correct an existing one
    // but must not bring it back.
    const int noPayment =
        LayoutTemplate(0, [](TfrxReport& r) { r.Variables()->Delete(r.Variables()->IndexOf(QStringLiteral("Payment"))); });
    // The older state of type 9: a discount with an outdated formula and neither of the two
    // totals, which the upgrade has to add.
    const int vatOld = LayoutTemplate(9, [&](TfrxReport& r) {
        r.Variables()->Add(QStringLiteral("Discount"), QStringLiteral("[CashDiscount]"));
        r.Variables()->Delete(r.Variables()->IndexOf(QStringLiteral("Tax1AmtAR")));
        r.Variables()->Delete(r.Variables()->IndexOf(QStringLiteral("SubTotalAR")));
        oldQuery(r);
    });
    // Already has the new discount formula, so its taxable total "[keep]" must survive. Its second
    // tax base is outdated and must still be replaced, which shows that the two steps decide
    // independently.
    const int vatNew = LayoutTemplate(17, [&](TfrxReport& r) {
        r.Variables()->Add(QStringLiteral("Discount"), TTemplateUpgrade_From415::DiscountFormula());
        r.Variables()->Add(QStringLiteral("Tax1AmtAR"), QStringLiteral("[keep]"));
        r.Variables()->Add(QStringLiteral("Total Tax2 Base"), QStringLiteral("[old base]"));
        oldQuery(r);
    });
    // With the invoice query under another name the steps do not find it. The query must keep its
    // text, and no variable for the second tax base may appear.
    const int vatNoQuery = LayoutTemplate(17, [](TfrxReport& r) {
        for (TfrxIBXQuery* q : r.findChildren<TfrxIBXQuery*>())
            if (q->Name() == QLatin1String("qrySIARInv"))
                q->SetName(QStringLiteral("qryOther"));
        r.Variables()->Delete(r.Variables()->IndexOf(QStringLiteral("Discount")));
    });
    int bare = 0;
    {
        // A template row that never got a layout. The steps must pass over it without failing and
        // without storing one.
        bare = TemplateStore::NewTemplateID(Q);
        TemplateStore::InsertTemplateRow(Q, bare, 17, QStringLiteral("Kosong"), QString());
        Q.Close();
        Tr->Commit();
        Tr->StartTransaction();
    }
    const QString noQueryText = QueryText(vatNoQuery, QStringLiteral("qryOther"));

    Run([](TTemplateUpgrade_From415& u) {
        u.UpgradePaymentVariable();
        u.UpgradeTaxInvoiceDiscount();
        u.UpgradeTotalTax2Base();
    });

    struct Expect {
        const char* what;
        int id;
        const char* variable;
        QString value;
    };
    const Expect expected[] = {
        {"payment set", payment, "Payment", TTemplateUpgrade_From415::PaymentFormula()},
        {"payment not added", noPayment, "Payment", QStringLiteral("(missing)")},
        {"discount set", vatOld, "Discount", TTemplateUpgrade_From415::DiscountFormula()},
        {"taxable total added", vatOld, "Tax1AmtAR", TTemplateUpgrade_From415::Tax1AmountFormula()},
        {"subtotal added", vatOld, "SubTotalAR", TTemplateUpgrade_From415::SubTotalFormula()},
        {"discount kept", vatNew, "Discount", TTemplateUpgrade_From415::DiscountFormula()},
        {"taxable total kept", vatNew, "Tax1AmtAR", QStringLiteral("[keep]")},
        {"tax-2 base set", vatNew, "Total Tax2 Base", TTemplateUpgrade_From415::TotalTax2BaseFormula()},
        {"tax-2 base not added", vatNoQuery, "Total Tax2 Base", QStringLiteral("(missing)")},
        {"discount not added", vatNoQuery, "Discount", QStringLiteral("(missing)")},
    };
    // Goes by variable and not by template, so a failure names the single rule that was broken.
    for (const Expect& e : expected)
        EXPECT_EQ(Variable(e.id, QString::fromLatin1(e.variable)).toString(), e.value) << e.what;
    // Only the first line naming the old call changes, and only its first occurrence.
    for (const int id : {vatOld, vatNew})
        EXPECT_EQ(QueryText(id, QStringLiteral("qrySIARInv")),
                  QStringLiteral("select a.* from ARINV a\nleft join GET_AR_SUBTOTAL(:ARINVOICEID, 1) st on 1=1 -- %1\nwhere "
                                 "a.ARInvoiceID = :ARINVOICEID -- %1")
                      .arg(oldCall));
    EXPECT_EQ(QueryText(vatNoQuery, QStringLiteral("qryOther")), noQueryText);
    // A template without a layout keeps none.
    EXPECT_EQ(StoredLayout(bare), QByteArray());
    // A second run leaves the variables as the first made them.
    Run([](TTemplateUpgrade_From415& u) {
        u.UpgradePaymentVariable();
        u.UpgradeTaxInvoiceDiscount();
        u.UpgradeTotalTax2Base();
    });
    for (const Expect& e : expected)
        EXPECT_EQ(Variable(e.id, QString::fromLatin1(e.variable)).toString(), e.value) << e.what << " (again)";
}

// A receipt layout stored before its lines printed the owing as at the receipt reads it so
// after the upgrade, as a new receipt layout does; other layouts keep their queries.
TEST_F(TemplateUpgradeTest, AReceiptLayoutReadsTheOwingAsAtItsReceiptAfterTheUpgrade)
{
    CreateDefaults();
    const int current = TemplateOf(11);
    // Lists each query as name and text. Both receipt layouts derive from one source and keep
    // their queries in the same order, so the lists can be compared directly.
    const auto queries = [&](int id) {
        TfrxReport r;
        r.LoadFromString(QString::fromUtf8(StoredLayout(id)));
        QStringList texts;
        for (TfrxIBXQuery* q : r.findChildren<TfrxIBXQuery*>())
            texts << q->Name() + QLatin1Char('=') + q->SQLText();
        return texts;
    };
    const QString newCall = QStringLiteral("Get_Value_SI_AtPayment(a.ARInvoiceID, a.PaymentID)");
    // The replacement below works only if the current layout contains the new call. Without this
    // check a changed spelling would leave the "old" layout up to date and the case would prove
    // nothing.
    ASSERT_TRUE(queries(current).join(QLatin1Char('\n')).contains(newCall));
    // The older layout: the same receipt with the owing read as it is now.
    TfrxReport old;
    old.LoadFromString(QString::fromUtf8(StoredLayout(current)));
    // The old call is written in small letters with spaces inside the brackets, so the upgrade has
    // to recognise it in a different spelling from that of the new call.
    for (TfrxIBXQuery* q : old.findChildren<TfrxIBXQuery*>())
        q->SetSQLText(q->SQLText().replace(newCall, QStringLiteral("get_value_si( a.ARInvoiceID )")));
    const int oldID = TemplateStore::NewTemplateID(Q);
    TemplateStore::InsertTemplateRow(Q, oldID, 11, QStringLiteral("Kuitansi Lama"), QString());
    StoreLayoutCommitted(oldID, old);
    ASSERT_FALSE(queries(oldID).join(QLatin1Char('\n')).contains(newCall));
    const int invoice = TemplateOf(0);
    const QStringList invoiceQueries = queries(invoice);

    Run([](TTemplateUpgrade_From415& u) { u.UpgradeReceiptOwing(); });
    // The whole list must equal that of a current receipt, so the changed call has to match and
    // the other queries have to be untouched.
    EXPECT_EQ(queries(oldID), queries(current));
    EXPECT_EQ(queries(invoice), invoiceQueries);
    // Once more: nothing changes.
    Run([](TTemplateUpgrade_From415& u) { u.UpgradeReceiptOwing(); });
    EXPECT_EQ(queries(oldID), queries(current));
}

// Sales invoices and vouchers whose amount-in-words caption is still as wide as "Say" (the words
// at 60) get the caption wide enough for "Terbilang" and the words after it, in their rows and in
// their stored layouts; a layout whose caption the user moved in the designer keeps it, and a
// second run changes nothing.
TEST_F(TemplateUpgradeTest, TheAmountInWordsCaptionIsWidenedWhereItIsStillTheOldDefault)
{
    CreateDefaults();
    namespace R = AmountInWordsRow;
    struct Case {
        const char* What;
        int Type;
        bool MovedByUser;
    };
    const Case cases[] = {{"sales invoice", 0, false}, {"voucher", 14, false}, {"sales invoice moved", 0, true}};
    // the row and memos of the amount in words, as an older version made them
    const auto makeOld = [&](const Case& c) {
        int id = 0;
        {
            TdmTemplate m(nullptr, Db.get(), Tr.get(), false);
            id = m.CreateDefaultTemplate(c.Type, QString::fromLatin1(c.What), QString());
        }
        // Committed first, because the sequence is then looked up through the database and not
        // through Q, which works in Tr.
        Tr->Commit();
        Tr->StartTransaction();
        // The amount in words has a different place in each type, so its row is found by the field
        // it prints.
        const int seq = Scalar(*Db, QStringLiteral("select Seq from TemplDet where TemplateID=%1 and Section=3 and "
                                                   "FieldData='[Say]'")
                                        .arg(id))
                            .toInt();
        // The row gets the old widths in all three cases, the moved one included. What tells that
        // case apart is found in the stored layout alone.
        ExecSQLValues(Q, QStringLiteral("update TemplDet set LabelDX=?, FieldX=?, FieldDX=? where TemplateID=? and "
                                        "Section=3 and Seq=?"),
                      {R::OldLabelWidth, R::OldFieldX, R::OldFieldWidth, id, seq});
        Q.Close();
        TfrxReport r;
        r.LoadFromString(QString::fromUtf8(StoredLayoutIn(id)));
        TfrxComponent* label = r.FindObject(TemplateStore::LabelObjectName(3, seq));
        TfrxComponent* words = r.FindObject(TemplateStore::ValueObjectName(3, seq));
        // A lambda that returns a value cannot use a fatal assertion, so the failure is recorded
        // and the edit is skipped by the test below.
        EXPECT_TRUE(label && words) << c.What;
        if (label && words) {
            // 45 is neither the old default of 30 nor the new width, so the upgrade must take it
            // for the user's own choice.
            label->SetWidth(c.MovedByUser ? 45 : R::OldLabelWidth);
            words->SetLeft(R::OldFieldX);
            words->SetWidth(R::OldFieldWidth);
        }
        StoreLayoutCommitted(id, r);
        return std::pair{id, seq};
    };
    std::vector<std::pair<int, int>> made;
    for (const Case& c : cases)
        made.push_back(makeOld(c));
    // Puts layout and row into one text, so both have to be right at once and a failure shows all
    // the numbers. A missing memo appears as -1.
    const auto state = [&](int id, int seq) {
        TfrxReport r;
        r.LoadFromString(QString::fromUtf8(StoredLayout(id)));
        TfrxComponent* label = r.FindObject(TemplateStore::LabelObjectName(3, seq));
        TfrxComponent* words = r.FindObject(TemplateStore::ValueObjectName(3, seq));
        return QStringLiteral("layout %1 %2 %3 %4; rows %5")
            .arg(label ? label->Left() : -1)
            .arg(label ? label->Width() : -1)
            .arg(words ? words->Left() : -1)
            .arg(words ? words->Width() : -1)
            .arg(Rows(*Db, QStringLiteral("select LabelX, LabelDX, FieldX, FieldDX from TemplDet where TemplateID=%1 "
                                          "and Section=3 and Seq=%2")
                               .arg(id)
                               .arg(seq))
                     .join(u'|'));
    };
    const QString widened = QStringLiteral("layout 30 %1 %2 %3; rows 30|%1|%2|%3").arg(R::LabelWidth).arg(R::FieldX).arg(R::FieldWidth);
    // The moved layout keeps its 45, and its row keeps the old 30 as well. Widening the row alone
    // would make rows and layout tell different stories.
    const QString moved = QStringLiteral("layout 30 45 60 400; rows 30|30|60|400");
    // The first pass does the work. The second expects the same result and fails if widths are
    // changed again.
    for (int pass = 0; pass < 2; ++pass) {
        Run([](TTemplateUpgrade_From415& u) { u.WidenAmountInWordsCaption(); });
        for (size_t i = 0; i < made.size(); ++i)
            EXPECT_EQ(state(made[i].first, made[i].second), cases[i].MovedByUser ? moved : widened)
                << cases[i].What << " pass " << pass;
    }
}

// Sales and purchase invoices whose signature boxes (80 x 45) and item columns (description 100,
// discount 20, tax 15) are still as an older version made them get the boxes and columns new
// companies get, in their rows and in their stored layouts, which then print as a new company's
// do; a layout whose tax column or signature box the user resized keeps it and its rows; a second
// run changes nothing.
TEST_F(TemplateUpgradeTest, SignatureBoxesAndItemColumnsAreWidenedWhereTheyAreStillTheOldDefault)
{
    CreateDefaults();
    struct Case {
        const char* What;
        int Type;
        bool ResizedByUser;
    };
    const Case cases[] = {{"sales invoice", 0, false}, {"purchase invoice", 4, false}, {"sales invoice resized", 0, true}};
    // The signature rows are recognised by the underscores of their signing line and the columns
    // by the fields they print, since their sequences differ between the types.
    const QString signatures = QStringLiteral("Section = 3 and FieldData containing '__________'");
    const QString columns = QStringLiteral("Section = 2 and FieldData in ('[Item Description]', '[Item Discount]', '[Tax Codes]')");
    // the rows as an older version wrote them, and the layout it built from them
    const auto makeOld = [&](const Case& c) {
        int id = 0;
        {
            TdmTemplate m(nullptr, Db.get(), Tr.get(), false);
            id = m.CreateDefaultTemplate(c.Type, QString::fromLatin1(c.What), QString());
        }
        Tr->Commit();
        Tr->StartTransaction();
        ExecSQLValues(Q, QStringLiteral("update TemplDet set FieldDX = 80, FieldDY = 45, FontSize = 0 where TemplateID = ? and ") +
                             signatures,
                      {id});
        // Label and value of a column get the same width: 100 for the description, 15 for the tax
        // codes and 20 for the one that is left, the discount.
        ExecSQLValues(Q, QStringLiteral("update TemplDet set LabelDX = iif(FieldData = '[Item Description]', 100, iif(FieldData "
                                        "= '[Tax Codes]', 15, 20)), FieldDX = iif(FieldData = '[Item Description]', 100, "
                                        "iif(FieldData = '[Tax Codes]', 15, 20)) where TemplateID = ? and ") +
                             columns,
                      {id});
        Q.Close();
        // The layout is built from the changed rows, so both agree as they did when an older
        // version made them. This has to follow the updates and use Q, because they are not
        // committed yet.
        std::unique_ptr<TTemplateBuilder> builder = CreateDefaultLayoutBuilder(c.Type);
        builder->SetTemplateID(id);
        TfrxReport r;
        r.LoadFromString(QString::fromUtf8(builder->BuildLayout(Q)));
        Q.Close();
        // Only the layout is altered here and the rows keep the old default sizes. The upgrade
        // therefore cannot tell from the rows alone that the user has been at work.
        if (c.ResizedByUser) {
            const int tax = Scalar(*Db, QStringLiteral("select Seq from TemplDet where TemplateID = %1 and Section = 2 and "
                                                       "FieldData = '[Tax Codes]'")
                                            .arg(id))
                                .toInt();
            TfrxComponent* header = r.FindObject(TemplateStore::LabelObjectName(2, tax));
            EXPECT_TRUE(header);
            if (header)
                header->SetWidth(header->Width() + 6);
            const int box = Scalar(*Db, QStringLiteral("select min(Seq) from TemplDet where TemplateID = %1 and ").arg(id) +
                                            signatures)
                                .toInt();
            // Only the first box gets another height, yet the case expects all boxes of this
            // template to stay. One resized box is enough to leave the whole set alone.
            TfrxComponent* signature = r.FindObject(TemplateStore::ValueObjectName(3, box));
            EXPECT_TRUE(signature);
            if (signature)
                signature->SetHeight(50);
        }
        StoreLayoutCommitted(id, r);
        return id;
    };
    // the rows and layout cells of the signature boxes, or of the item columns, left to right
    const auto state = [&](int id, bool signatureBoxes) {
        QStringList out = Rows(*Db, QStringLiteral("select Seq, LabelDX, FieldDX, FieldDY, coalesce(FontSize, 0) from TemplDet "
                                                   "where TemplateID = %1 and %2 order by Seq")
                                        .arg(id)
                                        .arg(signatureBoxes ? signatures : columns));
        TfrxReport r;
        r.LoadFromString(QString::fromUtf8(StoredLayout(id)));
        const QStringList bands = signatureBoxes ? QStringList{QStringLiteral("PageFooter1")}
                                                 : QStringList{QStringLiteral("MasterHeader1"), QStringLiteral("MasterData1"),
                                                               QStringLiteral("Child1")};
        for (const QString& band : bands) {
            TfrxComponent* b = r.FindObject(band);
            // A missing band becomes a line of its own in the result, so the comparison shows it
            // instead of the case crashing on a null pointer.
            if (!b) {
                out << band + QStringLiteral(" missing");
                continue;
            }
            QList<TfrxComponent*> cells = b->findChildren<TfrxComponent*>(QString(), Qt::FindDirectChildrenOnly);
            // The order of the children follows how the layout was built or loaded. Sorting by the
            // left edge makes an upgraded and a new layout comparable cell by cell.
            std::sort(cells.begin(), cells.end(), [](auto* x, auto* y) { return x->Left() < y->Left(); });
            for (TfrxComponent* cell : cells) {
                auto* memo = qobject_cast<TfrxMemoView*>(cell);
                // The page footer holds other things as well, such as totals. Only memos with a
                // signing line are signature boxes.
                if (signatureBoxes && !(memo && memo->Text().contains(QLatin1String("__________"))))
                    continue;
                // Positions and widths are rounded to a tenth, so 20.04 and 20 count as equal and
                // tiny differences from calculating do not fail the case.
                out << QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(band)
                           .arg(std::round(cell->Left() * 10) / 10)
                           .arg(std::round(cell->Width() * 10) / 10)
                           .arg(cell->Height())
                           .arg(memo ? memo->Font()->Size() : 0);
            }
        }
        return out;
    };
    std::vector<int> made;
    std::vector<QStringList> oldBoxes, oldColumns;
    for (const Case& c : cases) {
        made.push_back(makeOld(c));
        // Taken before the first upgrade, as the state the resized template must keep and the
        // other two must leave behind.
        oldBoxes.push_back(state(made.back(), true));
        oldColumns.push_back(state(made.back(), false));
    }
    for (int pass = 0; pass < 2; ++pass) {
        Run([](TTemplateUpgrade_From415& u) {
            u.EnlargeSignatureBoxes();
            u.WidenDiscountAndTaxColumns();
        });
        for (size_t i = 0; i < made.size(); ++i) {
            // Gives the default template from CreateDefaults, since that has the lowest number of
            // its type, and not the old one made for this case.
            const int fresh = TemplateOf(cases[i].Type);
            const QStringList boxes = state(made[i], true), columns = state(made[i], false);
            if (cases[i].ResizedByUser) {
                EXPECT_EQ(boxes, oldBoxes[i]) << cases[i].What << " pass " << pass;
                EXPECT_EQ(columns, oldColumns[i]) << cases[i].What << " pass " << pass;
            } else {
                EXPECT_EQ(boxes, state(fresh, true)) << cases[i].What << " pass " << pass;
                EXPECT_EQ(columns, state(fresh, false)) << cases[i].What << " pass " << pass;
                // Guards the two comparisons above: had the old state already looked like the new
                // one, they would pass without any upgrade.
                EXPECT_NE(boxes, oldBoxes[i]) << cases[i].What;
                EXPECT_NE(columns, oldColumns[i]) << cases[i].What;
            }
        }
    }
}

// A stored layout as older versions made it, printing a lone colon and 0 on the second tax's
// row when there is none, gets the band lines that show the row only with a second tax, as new
// companies' layouts have them; a second run adds nothing.
TEST_F(TemplateUpgradeTest, TheSecondTaxRowIsShownOnlyWithASecondTaxAfterTheUpgrade)
{
    CreateDefaults();
    const int fresh = TemplateOf(0);
    const auto footerScript = [&](int id) {
        TfrxReport r;
        r.LoadFromString(QString::fromUtf8(StoredLayout(id)));
        TfrxComponent* band = r.FindObject(QStringLiteral("PageFooter1"));
        return band ? band->ObjectScript() : QStringList{QStringLiteral("(no footer)")};
    };
    const QStringList made = footerScript(fresh);
    // The lines removed below must be there to begin with. Otherwise the old and the new script
    // would be the same.
    ASSERT_TRUE(made.join(u'\n').contains(QStringLiteral("Trim([Tax 2 Name]) <> ''"))) << made.join(u'\n').toStdString();
    // the footer's script without the lines: as older versions stored it
    QStringList old;
    // Leaves out the lines from the first one naming the second tax through the next "end;". The
    // flag is set before a line is copied and cleared after it, so neither the opening line nor
    // the closing "end;" gets into the old script.
    bool inside = false;
    for (const QString& line : made) {
        if (line.contains(QLatin1String("[Tax 2 Name]")))
            inside = true;
        if (!inside)
            old << line;
        if (inside && line.trimmed() == QLatin1String("end;"))
            inside = false;
    }
    const int id = LayoutTemplate(0, [&](TfrxReport& layout) {
        if (TfrxComponent* b = layout.FindObject(QStringLiteral("PageFooter1")))
            b->SetObjectScript(old);
    });
    // LayoutTemplate makes no detail rows, so the row of the second tax's amount is copied from
    // the fresh template. It keeps its sequence there, which matches the layout copied from the
    // same template.
    ExecSQLValues(Q, QStringLiteral("insert into TemplDet (TemplateID, Section, Seq, DefaultCaption, FieldData) select ?, "
                                    "Section, Seq, DefaultCaption, FieldData from TemplDet where TemplateID = ? and Section = "
                                    "3 and FieldData = '[Tax 2 Amount]'"),
                  {id, fresh});
    Q.Close();
    // Confirms that the shortened script came through saving and loading, so the upgrade really
    // starts from the older state.
    ASSERT_EQ(footerScript(id), old);
    for (int pass = 0; pass < 2; ++pass) {
        Run([](TTemplateUpgrade_From415& u) { u.HideAbsentSecondTax(); });
        // Equality with the whole script shows that the lines return to their original place, and
        // in the second pass that they are not added twice.
        EXPECT_EQ(footerScript(id), made) << "pass " << pass;
    }
}

} // namespace
