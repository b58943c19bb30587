// The files of the exchange between company files: the envelope as the export writes it, plain
// and enciphered files in either extension and any letter case, the names of the log and
// acknowledgement files, and the refusal, one message each, of files that are no exchange
// document or were changed or cut; a file that cannot be written leaves the target as it was.
#include "ExchangeTestHelpers.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangePassword.h"
#include "support/CompanyFixture.h"
#include "exchange/ExchangeText.h"
#include "exchange/QRDXMLDocument.h"
#include "model/xml/NvXMLDocument.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>

using namespace exchange;
using exchangetest::MessageOf;

namespace {

// A file that cannot be opened gives empty bytes, the same as an empty file, so a check against
// known contents fails instead of stopping the run.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void, and its failure leaves only this helper: the
// calling test goes on. The QFile closes as it goes out of scope, so the bytes are on disk before
// the test reads the path again.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The caller owns the document; root and customer only point into it. The first test compares the
// written text with these values letter by letter, so a changed value or setter order here must be
// changed there too.
std::unique_ptr<TNvXMLDocument> SampleDocument()
{
    auto doc = NewQRDXML();
    TXMLQRDXMLType root = GetQRDXML(*doc);
    root.SetEximID(7);
    root.SetBranchCode(QStringLiteral("JKT"));
    // An empty value still has to appear in the file, as ACCOUNTANTCOPYID="".
    root.SetACCOUNTANTCOPYID(QString());
    root.TRANSACTIONS().SetOnError(QStringLiteral("CONTINUE"));
    TNvXMLNode* customer = root.TRANSACTIONS().Node()->AddChild(QStringLiteral("CUSTOMER"));
    customer->SetAttribute(QStringLiteral("operation"), QStringLiteral("Add"));
    customer->SetAttribute(QStringLiteral("REQUESTID"), QStringLiteral("1"));
    // The accented letter takes two bytes in UTF-8, so the comparisons of whole files also cover
    // text beyond ASCII.
    customer->AddChild(QStringLiteral("NAME"))->SetText(QStringLiteral("Toko Sinar Jaya \u00e9"));
    return doc;
}


} // namespace

TEST(ExchangeFileTest, TheEnvelopeCarriesItsAttributesInWritingOrderAndTheErrorPolicy)
{
    const QByteArray text = SampleDocument()->SaveToBytes();
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << text.left(60).toStdString();
    EXPECT_TRUE(text.contains("<QRDXML EximID=\"7\" BranchCode=\"JKT\" ACCOUNTANTCOPYID=\"\">")) << text.toStdString();
    EXPECT_TRUE(text.contains("<TRANSACTIONS OnError=\"CONTINUE\">")) << text.toStdString();
    // Letter case does not matter ("rollback" gives Rollback), and both an empty value and an
    // unknown word such as "HALT" fall back to Continue.
    const struct { const char* value; TOnErrorMode mode; } modes[] = {
        {"", TOnErrorMode::Continue},      {"CONTINUE", TOnErrorMode::Continue}, {"rollback", TOnErrorMode::Rollback},
        {"Stop", TOnErrorMode::Stop},      {"HALT", TOnErrorMode::Continue},
    };
    for (const auto& m : modes)
        EXPECT_EQ(OnErrorModeOf(QString::fromLatin1(m.value)), m.mode) << m.value;
    auto doc = ParseExchangeDocument(text, QStringLiteral("a.xml"));
    EXPECT_EQ(GetQRDXML(*doc).EximID(), 7);
    EXPECT_EQ(GetQRDXML(*doc).TRANSACTIONS().Count(), 1);
    // Clear empties the root of its attributes and children, but the root element itself stays in
    // the document.
    GetQRDXML(*doc).Clear();
    EXPECT_TRUE(doc->Root().Attributes().empty());
    EXPECT_EQ(doc->Root().ChildCount(), 0);
}

TEST(ExchangeFileTest, FileNamesOfLogsAcknowledgementsAndEncipheredFiles)
{
    EXPECT_EQ(LogFileName(QStringLiteral("/data/branch.xml")), QStringLiteral("/data/branch_Log.xml"));
    // Only the last dot starts the extension: "run.v2.ziz" splits into "run.v2" and ".ziz", and
    // the suffix goes between them.
    EXPECT_EQ(AcknowledgementFileName(QStringLiteral("/data/run.v2.ziz")), QStringLiteral("/data/run.v2_Acknowledgement.ziz"));
    // The dot of the folder "data.d" is no extension, so the suffix goes to the very end of a name
    // that has none.
    EXPECT_EQ(LogFileName(QStringLiteral("/data.d/branch")), QStringLiteral("/data.d/branch_Log"));
    EXPECT_EQ(BareName(QStringLiteral("/data/branch.xml")), QStringLiteral("branch"));
    for (const char* name : {"a.EKM", "a.ekm", "a.ziz", "a.ZiZ", "/x.y/a.Ziz"})
        EXPECT_TRUE(IsEncipheredFileName(QString::fromLatin1(name))) << name;
    // The last extension alone decides, so "a.ziz.xml" counts as plain, and "ziz" without a dot is
    // a bare name.
    for (const char* name : {"a.xml", "a.ziz.xml", "ziz", "a.zip"})
        EXPECT_FALSE(IsEncipheredFileName(QString::fromLatin1(name))) << name;
}

TEST(ExchangeFileTest, EncipheredFilesAreOneLineNeverPlainAndComeBackWithThePassword)
{
    QTemporaryDir dir;
    const auto doc = SampleDocument();
    const QByteArray plain = doc->SaveToBytes();
    // Each name is written and read back within one pass, so the loop also holds on a file system
    // where "cabang.ziz" and "cabang.ZIZ" are the same file.
    for (const char* name : {"cabang.ziz", "cabang.ZIZ", "cabang.EKM", "cabang.ekm"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        SaveExchangeFile(path, *doc, QStringLiteral("rahasia"));
        const QByteArray stored = ReadAll(path);
        // Together with the next check this places the only line break at the very end of the
        // file.
        EXPECT_EQ(stored.count('\n'), 1) << name;
        EXPECT_TRUE(stored.endsWith('\n')) << name;
        EXPECT_FALSE(stored.contains("QRDXML")) << name;
        EXPECT_FALSE(stored.contains("Sinar")) << name;
        EXPECT_EQ(ReadExchangeFile(path, QStringLiteral("rahasia")), plain) << name;
    }
    // Two files of one document differ (a new salt and nonce each time).
    SaveExchangeFile(dir.filePath(QStringLiteral("b.ziz")), *doc, QStringLiteral("rahasia"));
    EXPECT_NE(ReadAll(dir.filePath(QStringLiteral("b.ziz"))), ReadAll(dir.filePath(QStringLiteral("cabang.ziz"))));
    // A plain name is written plain.
    SaveExchangeFile(dir.filePath(QStringLiteral("c.xml")), *doc, QStringLiteral("rahasia"));
    // The password passed along is ignored here: the file name alone chooses between plain and
    // enciphered.
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("c.xml"))), plain);
}

TEST(ExchangeFileTest, AWrongPasswordOrAnyChangedByteGivesOneMessage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cabang.ziz"));
    SaveExchangeFile(path, *SampleDocument(), QStringLiteral("rahasia"));
    const QByteArray stored = ReadAll(path);
    const QString expected = QStringLiteral(
        "The enciphered file cabang.ziz cannot be read: the exchange password is wrong or the file has been changed. Nothing "
        "was imported.");
    // The two password checks come first because the loop below overwrites the file. "Rahasia"
    // differs from the right password only in the case of one letter.
    EXPECT_EQ(MessageOf([&] { ReadExchangeFile(path, QStringLiteral("Rahasia")); }), expected);
    // An empty password gets no message of its own.
    EXPECT_EQ(MessageOf([&] { ReadExchangeFile(path, QString()); }), expected);
    // Positions all along the line (its header, its text and its tag), each changed to another
    // base64 character.
    int refused = 0, tried = 0;
    // About forty positions are tried: a line of 400 bytes gives a step of 10. The lower bound of
    // 1 keeps the loop moving if the file has fewer than 40 bytes, where the division gives 0.
    const qsizetype step = std::max<qsizetype>(1, stored.size() / 40);
    // The condition i + 1 < size leaves out the last byte, the line break, which is not part of
    // the enciphered text.
    for (qsizetype i = 0; i + 1 < stored.size(); i += step, ++tried) {
        // Every pass starts again from the stored bytes, so exactly one character differs from the
        // good file.
        QByteArray changed = stored;
        // An 'A' becomes 'B' and anything else becomes 'A', so the character always really
        // changes.
        changed[i] = changed[i] == 'A' ? 'B' : 'A';
        WriteAll(path, changed);
        if (MessageOf([&] { ReadExchangeFile(path, QStringLiteral("rahasia")); }) == expected)
            ++refused;
    }
    EXPECT_EQ(refused, tried) << stored.size();
    // Half of the line is still made of base64 characters, unlike the next case, which fails as
    // base64 already.
    WriteAll(path, stored.left(stored.size() / 2));
    EXPECT_EQ(MessageOf([&] { ReadExchangeFile(path, QStringLiteral("rahasia")); }), expected);
    WriteAll(path, "not base64 at all!\n");
    EXPECT_EQ(MessageOf([&] { ReadExchangeFile(path, QStringLiteral("rahasia")); }), expected);
}

TEST(ExchangeFileTest, DamagedAndHostileTextIsRefusedWithItsMessage)
{
    const QString notModule = ExchangeText::STR_NOT_MODULE_FILE.Text();
    const QByteArray good = SampleDocument()->SaveToBytes();
    QByteArray deep = "<QRDXML><TRANSACTIONS>";
    // With the two outer elements this makes 302 levels against the 256 allowed. The tags are
    // balanced, so the depth is the only thing wrong with the text.
    for (int i = 0; i < 300; ++i) deep += "<A>";
    for (int i = 0; i < 300; ++i) deep += "</A>";
    deep += "</TRANSACTIONS></QRDXML>";
    // Each case is meant to fail for one reason. Cutting 30 bytes takes away the root's end tag.
    // The nested entities would grow to 10 x 10 x 10 = 1000 letters, yet declaring them is enough
    // for the refusal, as with the outside entity. In the last case byte C3 opens a two-byte
    // character, but 28 is a plain "(" and cannot complete it.
    const struct { const char* name; QByteArray text; QString message; } cases[] = {
        {"no XML", "just some words", notModule},
        {"another root", "<?xml version=\"1.0\"?><ROOT><TRANSACTIONS/></ROOT>", notModule},
        {"cut short", good.left(good.size() - 30),
         QStringLiteral("The file f.xml ends before its document does (it was cut short). Nothing was imported.")},
        {"outside entity", "<?xml version=\"1.0\"?><!DOCTYPE QRDXML [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                           "<QRDXML><TRANSACTIONS><CUSTOMER><NAME>&x;</NAME></CUSTOMER></TRANSACTIONS></QRDXML>",
         QStringLiteral("The file f.xml declares a document type with entities; an exchange document may not. Nothing was "
                        "imported.")},
        {"entity expansion", "<?xml version=\"1.0\"?><!DOCTYPE QRDXML [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                             "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
                             "<QRDXML><TRANSACTIONS><CUSTOMER><NAME>&c;</NAME></CUSTOMER></TRANSACTIONS></QRDXML>",
         QStringLiteral("The file f.xml declares a document type with entities; an exchange document may not. Nothing was "
                        "imported.")},
        {"nested too deep", deep, QStringLiteral("The file f.xml nests its elements deeper than 256 levels. Nothing was imported.")},
        {"invalid UTF-8", QByteArray("<QRDXML><TRANSACTIONS><CUSTOMER><NAME>Toko \xC3\x28</NAME></CUSTOMER></TRANSACTIONS></QRDXML>"),
         QStringLiteral("The file f.xml holds bytes that are no UTF-8 text. Nothing was imported.")},
    };
    // The document is passed with a folder in its name, while the messages name only f.xml.
    for (const auto& c : cases)
        EXPECT_EQ(MessageOf([&] { ParseExchangeDocument(c.text, QStringLiteral("/in/f.xml")); }), c.message) << c.name;

    // Above the size limit, refused before it is read.
    QTemporaryDir dir;
    // Limits() hands out a reference to shared settings, so the lowered value would also hold for
    // later tests; the copy taken here puts it back below.
    TNvXMLLimits& limits = TNvXMLDocument::Limits();
    const TNvXMLLimits saved = limits;
    limits.MaxBytes = 100;
    WriteAll(dir.filePath(QStringLiteral("big.xml")), good);
    EXPECT_EQ(MessageOf([&] { LoadExchangeFile(dir.filePath(QStringLiteral("big.xml")), QString()); }),
              QStringLiteral("The file big.xml is larger than the 100 bytes an exchange document may hold. Nothing was "
                             "imported."));
    limits = saved;
    // The same file loads once the limit is back, which shows that its size was the only reason
    // for the refusal.
    EXPECT_EQ(MessageOf([&] { LoadExchangeFile(dir.filePath(QStringLiteral("big.xml")), QString()); }), QStringLiteral("<no error>"));
}

TEST(ExchangeFileTest, AFileThatCannotBeWrittenLeavesTheTargetAsItWas)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("out.xml"));
    WriteAll(target, "the earlier export");
    // A writer that stops after half of the bytes.
    TExchangeWriter saved = ExchangeFileWriter();
    // The writer is a replaceable function shared by the whole program. Returning false reports
    // the failure, after part of the bytes has already gone to the device.
    ExchangeFileWriter() = [](QIODevice& device, const QByteArray& bytes) {
        device.write(bytes.left(bytes.size() / 2));
        return false;
    };
    const QString message = MessageOf([&] { SaveExchangeFile(target, *SampleDocument(), QString()); });
    // The real writer comes back before the checks, because the second half of this test needs it
    // to fail on the folder and not on the writer.
    ExchangeFileWriter() = saved;
    // Only the beginning is compared, since the text after the colon gives the cause.
    EXPECT_TRUE(message.startsWith(QStringLiteral("The file out.xml cannot be written: "))) << message.toStdString();
    EXPECT_EQ(ReadAll(target), QByteArray("the earlier export"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("out.xml")}) << "no temporary file stays";
    // A folder below a regular file cannot be made, for root too.
    const QString below = dir.filePath(QStringLiteral("out.xml/sub/x.ziz"));
    EXPECT_TRUE(MessageOf([&] { SaveExchangeFile(below, *SampleDocument(), QStringLiteral("p")); })
                    .startsWith(QStringLiteral("The file x.ziz cannot be written: ")));
    // The failed attempt used out.xml as if it were a folder, and must not have removed or
    // replaced it.
    EXPECT_EQ(ReadAll(target), QByteArray("the earlier export"));
}

TEST(ExchangePasswordTest, TheStoredPasswordIsEncipheredAndAnOlderPlainOneIsStoredAgainEnciphered)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    // The connection is declared before the transaction and the query, so they are destroyed
    // first, while it still exists.
    TIBTransaction tr;
    tr.SetDefaultDatabase(db.get());
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(&tr);
    // A company without a stored password gives an empty string, not an error.
    EXPECT_EQ(ReadExchangePassword(q), QString());
    StoreExchangePassword(q, QStringLiteral("kunci-cabang"));
    // Reads the column as it stands, without deciphering, and closes the query so that the same q
    // can serve the next call.
    const auto stored = [&] {
        q.SetSQLText(QStringLiteral("select ENDECRYPTPASS from EXIMPREFERENCE"));
        q.ExecQuery();
        const QString s = q.Fields(0).AsString();
        q.Close();
        return s;
    };
    EXPECT_TRUE(stored().startsWith(QStringLiteral("KXP1:"))) << stored().toStdString();
    EXPECT_FALSE(stored().contains(QStringLiteral("kunci")));
    EXPECT_EQ(ReadExchangePassword(q), QStringLiteral("kunci-cabang"));
    // A value an older program stored as plain text is read, then kept enciphered; while
    // another user holds the row in an open edit, it is read all the same and stored again at
    // a later reading.
    q.SetSQLText(QStringLiteral("update EXIMPREFERENCE set ENDECRYPTPASS = 'lama'"));
    q.ExecQuery();
    q.Close();
    // The commit makes 'lama' visible to other connections and gives up this transaction's hold on
    // the row, which the other user is about to update.
    tr.Commit();
    const QString onFile = QStringLiteral("select ENDECRYPTPASS from EXIMPREFERENCE");
    // Another user on a connection of his own, in an open transaction.
    struct TOtherUser {
        // Members are destroyed in reverse order, so the connection, declared first, outlives the
        // query and the transaction that use it.
        std::unique_ptr<TIBDatabase> Db;
        TIBTransaction Tr;
        TIBSQL Q;
        explicit TOtherUser(const QString& path) : Db(testsupport::OpenCompany(path))
        {
            Tr.SetDefaultDatabase(Db.get());
            // With "nowait" a lock conflict raises an error at once. Waiting would hang the test,
            // as both users run in the same thread.
            Tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
            Tr.StartTransaction();
            Q.SetDatabase(Db.get());
            Q.SetTransaction(&Tr);
        }
        // Ends the open edit, so closing the block is what frees the row.
        ~TOtherUser() { Tr.Rollback(); }
    };
    {
        TOtherUser holds(company.Path());
        // Setting the column to itself keeps the value but leaves an uncommitted version of the
        // row, which blocks any other writer.
        holds.Q.SetSQLText(QStringLiteral("update EXIMPREFERENCE set ENDECRYPTPASS = ENDECRYPTPASS"));
        holds.Q.ExecQuery();
        holds.Q.Close();
        tr.StartTransaction();
        EXPECT_EQ(ReadExchangePassword(q), QStringLiteral("lama"));
        // The reading succeeded although the row could not be rewritten, so the plain value is
        // still there.
        EXPECT_EQ(testsupport::RowsOnFile(company.Path(), onFile), QStringList{QStringLiteral("lama")});
        tr.Commit();
    }
    tr.StartTransaction();
    EXPECT_EQ(ReadExchangePassword(q), QStringLiteral("lama"));
    // RowsOnFile looks through another connection, so the enciphered value is already committed
    // although tr is still open.
    EXPECT_TRUE(testsupport::RowsOnFile(company.Path(), onFile).value(0).startsWith(QStringLiteral("KXP1:")));
    // This second reading starts from the enciphered form, where the one before started from plain
    // text.
    EXPECT_EQ(ReadExchangePassword(q), QStringLiteral("lama"));
    // The reading left the row free: another user saves a new password while this transaction
    // is still open.
    {
        TOtherUser saves(company.Path());
        // The other user's transaction does not wait, so a lock left behind by the reading would
        // show here as an exception.
        EXPECT_NO_THROW(StoreExchangePassword(saves.Q, QStringLiteral("baru")));
    }
    // A stored form that was changed is refused, not read as something else.
    QString changed = testsupport::RowsOnFile(company.Path(), onFile).value(0);
    // The prefix "KXP1:" takes positions 0 to 4, so position 10 lies in the enciphered part and
    // the value is still recognised as a stored form.
    changed[10] = changed[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_THROW(DecipherStoredPassword(changed), Exception);
    tr.Rollback();
}
