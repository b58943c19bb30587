#include "LanguageTestSupport.h"

#include "core/ProjectResourceString.h"
#include "core/TextConstants.h"
#include "reports/framework/ReportConst.h"
#include "rtl/Format.h"
#include "rtl/DateTime.h"
#include "support/IndonesianMessages.h"
#include "support/QStringPrint.h"
#include "support/WarningCapture.h"
#include "vcl/Consts.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QSet>

#include <algorithm>
#include <map>

using namespace languagetest;

namespace {

// The constant a key of the message file translates: from the catalogue, else from the modules'
// own texts that the message tables bind.
const TResString* BoundConstant(const QString& key)
{
    if (const TResString* c = FindTextConstant(key))
        return c;
    for (const TLanguageBinding& b : TLanguageResourceMsg::ModuleBindings())
        if (key.compare(QString::fromLatin1(b.Key), Qt::CaseInsensitive) == 0)
            return b.Constant;
    return nullptr;
}

class MessageTablesTest : public LanguageFolderTest {
protected:
    void TearDown() override { RestoreAllTextConstants(); }

    QString MessageFile() const { return Folder() + QStringLiteral("Indonesia.Ina"); }

    // The text of every catalogue constant, by key.
    static std::map<std::string, QString> Snapshot()
    {
        std::map<std::string, QString> texts;
        for (const TTextConstantEntry& e : TextConstantEntries())
            texts[e.Key] = e.Constant->Text();
        return texts;
    }

    static void ExpectAllDefaults()
    {
        int changed = 0;
        for (const TTextConstantEntry& e : TextConstantEntries()) {
            if (e.Constant->Text() != e.Constant->Default() || e.Constant->IsTranslated()) {
                ADD_FAILURE() << "not back to its default: " << e.Key;
                if (++changed > 5)
                    return;
            }
        }
    }
};

TEST(MessageBindingTablesTest, BindEveryKeyOfTheCatalogueToItsConstant)
{
    QSet<QString> bound;
    int bindings = 0;
    for (const auto& table : {TLanguageResources::Bindings(), TLanguageResourceMsg::OwnBindings(),
                              TLanguageResourceMsg::MoreBindings()}) {
        for (const TLanguageBinding& b : table) {
            ++bindings;
            const QString key = QString::fromLatin1(b.Key);
            // Each key reaches the constant the catalogue gives it, in whatever spelling.
            ASSERT_EQ(FindTextConstant(key), b.Constant) << b.Key;
            bound.insert(key.toUpper());
        }
    }
    EXPECT_EQ(TLanguageResources::Bindings().size(), 2430u);
    EXPECT_EQ(TLanguageResourceMsg::OwnBindings().size(), 2409u);
    EXPECT_EQ(bound.size(), TextConstantKeyCount());
    EXPECT_EQ(bound.size(), 5071);
    EXPECT_GT(bindings, bound.size()); // the second spellings are bound as well
    for (const TTextConstantEntry& e : TextConstantEntries())
        EXPECT_TRUE(bound.contains(QString::fromLatin1(e.Key).toUpper())) << e.Key;
}

TEST_F(MessageTablesTest, LoadTranslatesEveryListedKeyAndRestoreGivesBackEveryDefault)
{
    // A file that lists every key (general and report texts) with a translation that reads the
    // same format arguments as the English text.
    const auto arguments = [](const TResString* constant) {
        QString specifiers;
        const QMap<int, QChar> args = TLanguage::FormatPlaceholders(constant->Default());
        for (auto it = args.begin(); it != args.end(); ++it)
            if (it.key() >= 0)
                specifiers += QStringLiteral(" %") + QString::number(it.key()) + QLatin1Char(':') + it.value();
        return specifiers;
    };
    QByteArray file;
    for (const TTextConstantEntry& e : TextConstantEntries())
        file += QByteArray("!") + e.Key + ";\"EN\";\"ID " + e.Key + arguments(e.Constant).toLatin1() + "\"\r\n";
    WriteBytes(MessageFile(), file);
    const auto before = Snapshot();

    TTestMessages messages(Folder());
    for (int round = 0; round < 2; ++round) {
        messages.LoadLanguage();
        for (const TTextConstantEntry& e : TextConstantEntries()) {
            // TypeInputSN shares its constant with TypeSerialNumberEntry and is bound later.
            const QString expectedKey = QString::fromLatin1(e.Constant == &ProjectResourceString::TypeSerialNumberEntry
                                                                ? "TypeInputSN" : e.Key);
            ASSERT_EQ(e.Constant->Text(), QStringLiteral("ID ") + expectedKey + arguments(e.Constant)) << e.Key;
        }
        EXPECT_EQ(ProjectResourceString::MSG_LOCKCONFLICT.Text(), QStringLiteral("ID MSG_LOCKCONFLICT %0:s"));
        messages.RestoreLanguage();
        EXPECT_EQ(Snapshot(), before) << "round " << round;
        ExpectAllDefaults();
    }
    // A second restore with no load between writes the same texts again.
    messages.RestoreLanguage();
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(MessageTablesTest, ATranslationWithOtherPlaceholdersKeepsTheEnglishTextAndIsLoggedOnce)
{
    WriteBytes(MessageFile(),
               "!MSG_LOCKCONFLICT;\"%s is being edited\";\"sedang diubah\"\n"                // one argument lost
               "!MSG_ERROR_KEY_VIOLATE_1;\"%s already exist\";\"%d sudah ada\"\n"            // read as a number
               "!STR_ERREXPDATE1;\"%s must be less than %s\";\"%s harus < %s %s\"\n"        // one more argument
               "!STR_ERREXPDATE2;\"%s must be greater than %s\";\"%1:s harus > %0:s\"\n"    // reordered: accepted
               "!STR_ITEM;\"Item\";\"Barang 100%%\"\n"                                     // a percent sign: accepted
               // Specifiers Format refuses, where the English text has none:
               "!MSG_ERROR_KEY_VIOLATE_4;\"%s not found\";\"Diskon 10% %s\"\n"                // a lone percent sign
               "!MSG_ERROR_KEY_VIOLATE_6;\"%s has been suspended\";\"%s 100%\"\n"               // one at the end
               "!MSG_ERROR_KEY_VIOLATE_3;\"%s cannot be changed\";\"%99999999999:s\"\n");       // an index beyond the limit
    using namespace ProjectResourceString;
    QStringList warnings;
    TTestMessages messages(Folder());
    {
        const testsupport::WarningCapture log;
        messages.LoadLanguage();
        messages.LoadLanguage();
        warnings = log.Warnings();
    }
    EXPECT_EQ(MSG_LOCKCONFLICT.Text(), MSG_LOCKCONFLICT.Default());
    EXPECT_EQ(MSG_ERROR_KEY_VIOLATE_1.Text(), MSG_ERROR_KEY_VIOLATE_1.Default());
    EXPECT_EQ(STR_ERREXPDATE1.Text(), STR_ERREXPDATE1.Default());
    EXPECT_EQ(STR_ERREXPDATE2.Text(), QStringLiteral("%1:s harus > %0:s"));
    EXPECT_EQ(STR_ITEM.Text(), QStringLiteral("Barang 100%%"));
    // One line in the log for each refused key, however often it is loaded; the texts that
    // stand format their argument.
    for (TResString* c : {&MSG_LOCKCONFLICT, &MSG_ERROR_KEY_VIOLATE_1, &STR_ERREXPDATE1, &MSG_ERROR_KEY_VIOLATE_4,
                          &MSG_ERROR_KEY_VIOLATE_6, &MSG_ERROR_KEY_VIOLATE_3}) {
        EXPECT_EQ(c->Text(), c->Default()) << c->Key();
        EXPECT_EQ(warnings.filter(QString::fromLatin1(c->Key())).size(), 1) << c->Key();
        EXPECT_NO_THROW(Format(c->Text(), {QStringLiteral("X"), QStringLiteral("Y")})) << c->Key();
    }
    EXPECT_EQ(warnings.filter(QStringLiteral("STR_ERREXPDATE2")).size(), 0);
}

TEST_F(MessageTablesTest, AFileWithAUtf8MarkIsReadAsUtf8)
{
    WriteBytes(MessageFile(), "\xEF\xBB\xBF!STR_ITEM;\"Item\";\"Barang caf\xC3\xA9\"\r\n!STR_ACCOUNT;\"Account\";\"Akun\"\r\n");
    TTestMessages messages(Folder());
    messages.LoadLanguage();
    // The first key is found although the mark stands before it.
    EXPECT_EQ(ProjectResourceString::STR_ITEM.Text(), QString::fromUtf8("Barang caf\u00e9"));
    EXPECT_EQ(ProjectResourceString::STR_ACCOUNT.Text(), QStringLiteral("Akun"));
}

TEST_F(MessageTablesTest, PlatformTextsGoThroughTheMessageTables)
{
    WriteBytes(MessageFile(), "!SDeleteRecordQuestion;\"Delete record?\";\"Hapus data?\"\n"
                              "!SMsgDlgConfirm;\"Confirm\";\"Konfirmasi\"\n");
    TTestMessages messages(Folder());
    messages.LoadLanguage();
    EXPECT_EQ(vclconsts::SDeleteRecordQuestion.Text(), QStringLiteral("Hapus data?"));
    EXPECT_EQ(vclconsts::SMsgDlgConfirm.Text(), QStringLiteral("Konfirmasi"));
    messages.RestoreLanguage();
    EXPECT_EQ(vclconsts::SDeleteRecordQuestion.Text(), QStringLiteral("Delete record?"));
}

TEST_F(MessageTablesTest, EscapesCodePageCaseAndDuplicateKeys)
{
    WriteBytes(MessageFile(),
               "!MSG_LOCKCONFLICT;\"%s is being edited by another user\";\"%s sedang diubah#13#10oleh pemakai lain\"\n"
               "!msg_error_key_violate_1;\"%s already exist\";\"%s sudah ada\"\r"
               "!STR_ITEM;\"Item\";\"Barang \x93lama\x94\"\r\n"
               "!STR_ITEM;\"Item\";\"Barang \x93" "baru\x94 caf\xE9 \x80\"\n"
               "!STR_ACCOUNT;\"Account\";\"\"\n"
               "!STR_CUSTOMER;\"a;\"b\";\"Pelanggan\"\n"
               "!STR_VENDOR;\"Vendor\";\"Pemasok;\"X\"\n"
               "!Str_Code;\"Code\";\"Kode\"\n"
               "!STR_WAREHOUSE;\"Warehouse\";\"Gudang\n");
    TTestMessages messages(Folder());
    messages.LoadLanguage();
    using namespace ProjectResourceString;
    const struct {
        const TResString& Constant;
        QString Expected;
    } cases[] = {
        {MSG_LOCKCONFLICT, QStringLiteral("%s sedang diubah\r\noleh pemakai lain")},
        {MSG_ERROR_KEY_VIOLATE_1, QStringLiteral("%s sudah ada")},            // key in other letter case
        {STR_ITEM, QString::fromUtf8("Barang \u201Cbaru\u201D café \u20AC")}, // the later line wins; Windows-1252
        {STR_ACCOUNT, QString()},                                             // an empty translation applies
        {STR_CUSTOMER, QStringLiteral("b\";\"Pelanggan")},                    // the second field ends at ;"
        {STR_VENDOR, QStringLiteral("Pemasok;\"X")},                          // the third field is taken whole
        {ReportConst::Str_Code, QStringLiteral("Kode")},
        {STR_WAREHOUSE, QStringLiteral("Gudang")},                            // closing quote missing
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Constant.Text(), c.Expected) << c.Constant.Key();
    EXPECT_EQ(STR_PROJECT.Text(), STR_PROJECT.Default()); // not listed
    messages.RestoreLanguage();
    ExpectAllDefaults();
}

TEST_F(MessageTablesTest, MalformedLinesAreSkippedAndTheRestLoads)
{
    WriteBytes(MessageFile(),
               "\n"
               "this line is no entry\n"
               ";\"no marker\";\"x\"\n"
               "!STR_ITEM;\"only one field\"\n"
               "!STR_ACCOUNT;\"Account\";\"Akun\"\n"
               "   \n"
               "!NO_SUCH_KEY;\"x\";\"y\"\n");
    TTestMessages messages(Folder());
    messages.LoadLanguage();
    EXPECT_EQ(messages.Keys(), QStringList({QStringLiteral("NO_SUCH_KEY"), QStringLiteral("STR_ACCOUNT")}));
    EXPECT_EQ(ProjectResourceString::STR_ACCOUNT.Text(), QStringLiteral("Akun"));
    EXPECT_EQ(ProjectResourceString::STR_ITEM.Text(), QStringLiteral("Item"));
    messages.RestoreLanguage();
    ExpectAllDefaults();
}

TEST_F(MessageTablesTest, NothingChangesWithoutAReadableFileOrWithEnglish)
{
    const QByteArray valid = "!STR_ACCOUNT;\"Account\";\"Akun\"\n";
    const struct {
        const char* Name;
        int Setting;
        int Kind; // 0 no file, 1 valid file, 2 a folder in place of the file
    } cases[] = {
        {"missing file", 1, 0},
        {"English setting", 0, 1},
        {"other setting", 7, 1},
        {"unreadable file", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        if (c.Kind == 1)
            WriteBytes(folder + QStringLiteral("Indonesia.Ina"), valid);
        else if (c.Kind == 2) {
            ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("Indonesia.Ina")));
        }
        SaveLanguageSetting(c.Setting);
        TTestMessages messages(folder);
        EXPECT_NO_THROW(messages.LoadLanguage());
        ExpectAllDefaults();
        // A restore with no load before it changes nothing.
        messages.RestoreLanguage();
        ExpectAllDefaults();
    }
}

TEST_F(MessageTablesTest, ALoadOverALoadStillRestoresEveryDefault)
{
    // Two loads in a row (the second file translating differently, or not at all), then one
    // restore: the English defaults come back, not the first load's translations.
    WriteBytes(MessageFile(), "!STR_ACCOUNT;\"Account\";\"Akun\"\n!STR_ITEM;\"Item\";\"Barang\"\n");
    TTestMessages messages(Folder());
    messages.LoadLanguage();
    ASSERT_EQ(ProjectResourceString::STR_ACCOUNT.Text(), QStringLiteral("Akun"));
    messages.LoadLanguage();
    EXPECT_EQ(ProjectResourceString::STR_ITEM.Text(), QStringLiteral("Barang"));
    WriteBytes(MessageFile(), "!STR_ITEM;\"Item\";\"Barang baru\"\n");
    messages.LoadLanguage();
    EXPECT_EQ(ProjectResourceString::STR_ITEM.Text(), QStringLiteral("Barang baru"));
    EXPECT_EQ(ProjectResourceString::STR_ACCOUNT.Text(), ProjectResourceString::STR_ACCOUNT.Default());
    messages.RestoreLanguage();
    ExpectAllDefaults();
}

// A message component with a binding table of its own, holding bindings that bind nothing.
class TLanguageTestLooseBindings : public TLanguageResources {
public:
    explicit TLanguageTestLooseBindings(QString folder) : FFolder(std::move(folder)) {}
    QString GetLanguagePath() const override { return FFolder; }
    void BindResources() override
    {
        static const TLanguageBinding table[] = {
            {"STR_ITEM", nullptr},
            {nullptr, &ProjectResourceString::STR_ITEM},
            {"STR_ACCOUNT", &ProjectResourceString::STR_ACCOUNT},
        };
        BindTable(table);
    }

private:
    QString FFolder;
};

TEST_F(MessageTablesTest, ABindingWithoutKeyOrConstantIsSkipped)
{
    WriteBytes(MessageFile(), "!STR_ITEM;\"Item\";\"Barang\"\n!STR_ACCOUNT;\"Account\";\"Akun\"\n!;\"x\";\"y\"\n");
    TLanguageTestLooseBindings messages(Folder());
    EXPECT_NO_THROW(messages.LoadLanguage());
    EXPECT_EQ(ProjectResourceString::STR_ACCOUNT.Text(), QStringLiteral("Akun"));
    EXPECT_EQ(ProjectResourceString::STR_ITEM.Text(), ProjectResourceString::STR_ITEM.Default());
    messages.RestoreLanguage();
    ExpectAllDefaults();
}

TEST_F(MessageTablesTest, TheMessageFileIsFoundWithoutRegardToLetterCase)
{
    ASSERT_TRUE(QDir(Folder()).mkdir(QStringLiteral("INDONESIA")));
    WriteBytes(Folder() + QStringLiteral("INDONESIA/indonesia.ina"), "!STR_ACCOUNT;\"Account\";\"Akun\"\n");
    TTestMessages messages(Folder() + QStringLiteral("Indonesia/"));
    messages.LoadLanguage();
    EXPECT_EQ(ProjectResourceString::STR_ACCOUNT.Text(), QStringLiteral("Akun"));
}

TEST_F(MessageTablesTest, TheShippedMessageFileLoadsFromBesideTheProgram)
{
    TLanguageResourceMsg messages;
    EXPECT_EQ(messages.GetLanguagePath(), QCoreApplication::applicationDirPath() + QStringLiteral("/Indonesia/"));
    ASSERT_TRUE(QFile::exists(messages.GetLanguagePath() + QStringLiteral("Indonesia.Ina")));
    messages.LoadLanguage();
    // Every line is an entry for a key of the catalogue or of the modules' own texts, and its
    // English text is the default.
    EXPECT_EQ(messages.Keys().size(), messages.Lines().size());
    for (int i = 0; i < messages.Keys().size(); ++i) {
        const TResString* constant = BoundConstant(messages.Keys().at(i));
        ASSERT_NE(constant, nullptr) << messages.Keys().at(i).toStdString();
        EXPECT_EQ(messages.OriginalTexts().at(i), constant->Default()) << constant->Key();
        EXPECT_EQ(constant->Text(), messages.Translations().at(i)) << constant->Key();
    }
    EXPECT_EQ(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_5.Text(),
              QStringLiteral("%s tidak ditemukan.\rTekan Esc atau masukkan nilai lain"));
    messages.RestoreLanguage();
    ExpectAllDefaults();
}

// The language switched at run time as the main window does it (Preferences, no restart), with
// the shipped message file: an English installation reads every built-in text; switched to
// Indonesian every key reads its translation; switched back every text reads its English text
// again (the tables give back by the constant, keeping no English copy); and so on once more.
TEST_F(MessageTablesTest, TheShippedFileSwitchedAtRunTimeBothWaysGivesEachLanguagesTextsEveryTime)
{
    TLanguageResourceMsg messages;
    ASSERT_TRUE(QFile::exists(messages.GetLanguagePath() + QStringLiteral("Indonesia.Ina")));
    const auto expectEnglish = [] {
        ExpectAllDefaults();
        EXPECT_EQ(vclconsts::SMsgDlgYes.Text(), QStringLiteral("&Yes"));
        EXPECT_EQ(ProjectResourceString::MSG_LOCKCONFLICT.Text(), ProjectResourceString::MSG_LOCKCONFLICT.Default());
        for (const TLanguageBinding& b : TLanguageResourceMsg::ModuleBindings())
            if (b.Constant->Text() != b.Constant->Default()) {
                ADD_FAILURE() << "not English: " << b.Key;
                return;
            }
    };
    const auto expectIndonesian = [&messages] {
        int wrong = 0;
        for (int i = 0; i < messages.Keys().size() && wrong < 5; ++i) {
            const TResString* constant = BoundConstant(messages.Keys().at(i));
            ASSERT_NE(constant, nullptr) << messages.Keys().at(i).toStdString();
            if (constant->Text() != messages.Translations().at(i)) {
                ++wrong;
                ADD_FAILURE() << "not Indonesian: " << constant->Key();
            }
        }
        EXPECT_EQ(vclconsts::SMsgDlgYes.Text(), QStringLiteral("&Ya"));
        EXPECT_TRUE(vclconsts::SBrowserEngineNotLoaded.Text().startsWith(QStringLiteral("Halaman web")));
    };
    // An English installation: the file beside the program changes nothing.
    SaveLanguageSetting(0);
    messages.LoadLanguage();
    expectEnglish();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        SaveLanguageSetting(1);
        messages.LoadLanguage();
        expectIndonesian();
        SaveLanguageSetting(0);
        messages.RestoreLanguage();
        expectEnglish();
    }
    // Indonesian loaded twice in a row (a switch asked for twice), then English.
    SaveLanguageSetting(1);
    messages.LoadLanguage();
    messages.LoadLanguage();
    expectIndonesian();
    messages.RestoreLanguage();
    expectEnglish();
}

TEST_F(MessageTablesTest, TheShippedMessageFileGivesEveryKeyAnIndonesianTextWithTheEnglishPlaceholders)
{
    TLanguageResourceMsg messages;
    ASSERT_TRUE(QFile::exists(messages.GetLanguagePath() + QStringLiteral("Indonesia.Ina")));
    messages.LoadLanguage();
    QStringList missing, otherPlaceholders, untranslated;
    std::vector<TTextConstantEntry> all(TextConstantEntries().begin(), TextConstantEntries().end());
    for (const TLanguageBinding& b : TLanguageResourceMsg::ModuleBindings())
        all.push_back({b.Key, b.Constant, TTextGroup::General});
    ASSERT_GT(TLanguageResourceMsg::ModuleBindings().size(), 800u) << "the modules' own texts are bound too";
    // Every text a source file keeps for itself (template creation, field selection, the
    // recurring texts, the shell's ...) is bound under its own key.
    ASSERT_GT(TResStringGroup::All().size(), 500u);
    for (TResString* text : TResStringGroup::All()) {
        const auto& bound = TLanguageResourceMsg::ModuleBindings();
        EXPECT_TRUE(std::any_of(bound.begin(), bound.end(), [text](const TLanguageBinding& b) {
            return b.Constant == text && QString::fromLatin1(b.Key) == QString::fromLatin1(text->Key());
        })) << text->Key();
    }
    for (const TTextConstantEntry& e : all) {
        const QString key = QString::fromLatin1(e.Key);
        const int i = messages.IndexOfKey(key);
        if (i < 0) {
            missing << key;
            continue;
        }
        // The same format arguments, in number and kind, as the English text reads.
        // (An English text that Format itself would refuse is shown as it stands, and so is its translation.)
        const QMap<int, QChar> english = TLanguage::FormatPlaceholders(e.Constant->Default());
        if (!english.contains(-1) && TLanguage::FormatPlaceholders(messages.Translations().at(i)) != english)
            otherPlaceholders << key;
        // The line's English field is the program's own text, and the load put the Indonesian in place.
        EXPECT_EQ(messages.OriginalTexts().at(i), e.Constant->Default()) << e.Key;
        if (!e.Constant->IsTranslated())
            untranslated << key;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " keys without Indonesian text, first: "
                                   << missing.mid(0, 20).join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(otherPlaceholders.isEmpty()) << otherPlaceholders.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.mid(0, 20).join(QLatin1Char(' ')).toStdString();
    // The buttons of the message boxes are Indonesian too.
    EXPECT_EQ(vclconsts::SMsgDlgYes.Text(), QStringLiteral("&Ya"));
    EXPECT_EQ(vclconsts::SMsgDlgNo.Text(), QStringLiteral("&Tidak"));
    EXPECT_EQ(vclconsts::SMsgDlgCancel.Text(), QStringLiteral("Batal"));
    messages.RestoreLanguage();
    ExpectAllDefaults();
}

// The reports name the custom fields as the customer and vendor cards do ("Isian Khusus"), and no
// message file says "Field Kustom".
TEST_F(MessageTablesTest, TheReportsNameTheCustomFieldsAsTheCardsDo)
{
    TLanguageResourceMsg messages;
    const QDir folder(messages.GetLanguagePath());
    QFile card(folder.filePath(QStringLiteral("frmCustomer.Ina")));
    ASSERT_TRUE(card.open(QIODevice::ReadOnly));
    QString term;
    for (const QString& line : QString::fromUtf8(card.readAll()).split(u'\n'))
        if (line.startsWith(QLatin1String("!frmCustomer.tabCustomField;")))
            term = line.section(u'"', 3, 3);
    ASSERT_EQ(term, QStringLiteral("Isian Khusus"));
    messages.LoadLanguage();
    const auto text = [&](const QString& key) {
        const int i = messages.IndexOfKey(key);
        return i < 0 ? QStringLiteral("<no %1>").arg(key) : messages.Translations().at(i);
    };
    EXPECT_EQ(text(QStringLiteral("STR_CUSTOMFIELD")), term);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(text(QStringLiteral("STR_CUSTOMFIELD%1").arg(n)), QStringLiteral("%1 %2").arg(term).arg(n));
    EXPECT_EQ(text(QStringLiteral("STR_REPORTCUSTOMFIELD")), term + QStringLiteral(" Laporan"));
    messages.RestoreLanguage();
    for (const QString& name : folder.entryList({QStringLiteral("*.Ina")}, QDir::Files)) {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_FALSE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("Field Kustom"))) << name.toStdString();
    }
}

TEST_F(MessageTablesTest, TheShippedFilesUseTheUsualIndonesianAccountingTerms)
{
    TLanguageResourceMsg messages;
    ASSERT_TRUE(QFile::exists(messages.GetLanguagePath() + QStringLiteral("Indonesia.Ina")));
    messages.LoadLanguage();
    struct Term {
        const char* Key;
        const char* Indonesian;
    };
    // The terms an Indonesian bookkeeper reads every day, and texts whose literal translation
    // said nothing.
    const Term terms[] = {
        {"STR_ACCOUNT", "Akun"},
        {"STR_GENERALJOURNAL", "Jurnal Umum"},
        {"MENU_LIST_GENERALLEDGER", "Buku Besar"},
        {"TB", "Neraca Saldo"},
        {"STR_CUSTOMER", "Pelanggan"},
        {"STR_VENDOR", "Pemasok"},
        {"STR_ARINV", "Faktur Penjualan"},
        {"STR_INVENTORY", "Persediaan"},
        {"STR_WAREHOUSE", "Gudang"},
        {"STR_CURRENCY", "Mata Uang"},
        {"STR_PERIOD", "Periode"},
        {"SOpeningBal", "Saldo Awal"},
        {"T_DELIVERYORDER", "Pengiriman Barang"},
        {"MENU_LIST_SALES_DELIVERYORDERS", "Pengiriman Barang"},
        {"STR_ULINVWARE", "Gudang Faktur"},
        {"STR_MSC_EXIST_OF_TRANS", "Transaksi yang ada"},
        {"STR_HINT_EXIST_OF_TRANS", "Sudah ada transaksi"},
        {"STR_HINT_EXIST_OF_HIST", "Sudah ada histori"},
    };
    for (const Term& t : terms) {
        const int i = messages.IndexOfKey(QString::fromLatin1(t.Key));
        ASSERT_GE(i, 0) << t.Key;
        EXPECT_EQ(messages.Translations().at(i), QString::fromUtf8(t.Indonesian)) << t.Key;
    }
    messages.RestoreLanguage();
    // No window file calls a delivery order by the literal "order delivery" either.
    const QDir folder(messages.GetLanguagePath());
    const QStringList files = folder.entryList({QStringLiteral("*.Ina")}, QDir::Files);
    ASSERT_GT(files.size(), 50);
    for (const QString& name : files) {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_FALSE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("Pengiriman Pesanan"))) << name.toStdString();
    }
}

} // namespace

// A test speaking Indonesian shows its dates as the program does: the month and day names of the
// language loaded, and the English ones again once the scope ends.
TEST(ScopedIndonesianMessagesTest, DatesShowTheIndonesianMonthAndDayNamesForTheScope)
{
    const QString format = QStringLiteral("dddd, d mmmm yyyy / ddd dd mmm");
    const TDateTime day = EncodeDate(2026, 12, 31);
    const QString english = QStringLiteral("Thursday, 31 December 2026 / Thu 31 Dec");
    ASSERT_EQ(FormatDateTime(format, day), english);
    {
        testsupport::ScopedIndonesianMessages indonesian;
        EXPECT_EQ(FormatDateTime(format, day), QStringLiteral("Kamis, 31 Desember 2026 / Kam 31 Des"));
        EXPECT_EQ(FormatSettings().LongMonthNames[4], QStringLiteral("Mei"));
    }
    EXPECT_EQ(FormatDateTime(format, day), english);
}
