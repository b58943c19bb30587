/*
 * Checks the catalogue that leads from a text key to a shared TResString, and how such a text
 * takes a translation and gives it up again. A lookup ignores letter case, finds an entry in one
 * table and yields a pointer to the constant itself, so a translation assigned through a key is
 * seen by code that reads the constant by name. The constants live as long as the program, so a
 * translation left behind by one test would reach the next. The numbers of keys are fixed here and
 * have to be changed whenever a key is added or removed.
 */
#include "core/TextConstants.h"
#include "core/ProjectResourceString.h"
#include "reports/framework/ReportConst.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

namespace {

// Every test leaves the program-wide texts at their English defaults.
class TextConstantsTest : public ::testing::Test {
protected:
    // This runs even when an ASSERT ends a test early, so tests may assign translations without
    // cleaning up on each path.
    void TearDown() override { RestoreAllTextConstants(); }
};

// This needs no fixture: the text is a local object outside the catalogue, so nothing it does has
// to be undone.
TEST(ResStringTest, HoldsDefaultUntilTranslatedAndRestored)
{
    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows, and "\x9Fe" would be read as one escape. The bytes are UTF-8, and the carriage
    // return is part of the text.
    TResString text{"STR_SAMPLE", "Gr\xC3\xB6\xC3\x9F" "e %s\rnext line"};
    EXPECT_STREQ(text.Key(), "STR_SAMPLE");
    EXPECT_EQ(text.Default(), QString::fromUtf8("Größe %s\rnext line"));
    EXPECT_EQ(text.Text(), text.Default());
    EXPECT_FALSE(text.IsTranslated());

    text.Assign(QStringLiteral("Ukuran %s"));
    EXPECT_TRUE(text.IsTranslated());
    EXPECT_EQ(QString(text), QStringLiteral("Ukuran %s"));
    // Assign leaves the default alone; Restore depends on that.
    EXPECT_EQ(text.Default(), QString::fromUtf8("Größe %s\rnext line"));

    // An empty translation is a translation: it is what the text holds.
    text.Assign(QString());
    // Being translated is a state of its own, not a matter of the text being non-empty. If Text()
    // fell back to the default for an empty translation, the check below would fail.
    EXPECT_TRUE(text.IsTranslated());
    EXPECT_TRUE(text.Text().isEmpty());

    text.Restore();
    EXPECT_FALSE(text.IsTranslated());
    EXPECT_EQ(text.Text(), QString::fromUtf8("Größe %s\rnext line"));
}

TEST_F(TextConstantsTest, EveryKeyIsFoundInAnyLetterCase)
{
    const auto entries = TextConstantEntries();
    // 5071 is the sum of the two groups checked in the next test, 2994 and 2077, so a new key
    // changes a group's number and this total.
    ASSERT_EQ(entries.size(), 5071u);
    EXPECT_EQ(TextConstantKeyCount(), 5071);

    // Collects the keys in upper case. Two keys that differ only in case would fall together and
    // leave the set smaller than the table; a lookup that ignores case could then never tell them
    // apart.
    QSet<QString> folded;
    for (const TTextConstantEntry& e : entries) {
        // Stops the test here because the constant is dereferenced further down.
        ASSERT_NE(e.Constant, nullptr) << e.Key;
        const QString key = QString::fromLatin1(e.Key);
        folded.insert(key.toUpper());
        for (const QString& spelling : {key, key.toLower(), key.toUpper()}) {
            const TTextConstantEntry* found = FindTextConstantEntry(spelling);
            ASSERT_NE(found, nullptr) << qPrintable(spelling);
            // Compares addresses, not contents: the lookup must return the very entry of the
            // table. This works only while e is a reference and TextConstantEntries() gives access
            // to the same storage that the lookup uses.
            EXPECT_EQ(found, &e) << qPrintable(spelling);
            EXPECT_EQ(FindTextConstant(spelling), e.Constant) << qPrintable(spelling);
        }
        // A constant carries its own key, apart from the second key of one shared constant.
        if (key != QLatin1String("TypeInputSN")) {
            // Case is ignored because the key in the table and the one in the constant may be
            // spelled differently. TypeInputSN is left out since its entry points to the constant
            // of TypeSerialNumberEntry.
            EXPECT_EQ(key.compare(QLatin1String(e.Constant->Key()), Qt::CaseInsensitive), 0) << e.Key;
        }
    }
    EXPECT_EQ(folded.size(), 5071) << "two entries differ only in letter case";
}

TEST_F(TextConstantsTest, GroupsHoldTheirKeysInOrder)
{
    EXPECT_EQ(TextConstantKeyCount(TTextGroup::General), 2994);
    EXPECT_EQ(TextConstantKeyCount(TTextGroup::Report), 2077);

    int general = 0, report = 0;
    // Once a report key has been seen, no general key may follow, so each group is one unbroken
    // run with the general one in front.
    bool reportSeen = false;
    for (const TTextConstantEntry& e : TextConstantEntries()) {
        if (e.Group == TTextGroup::General) {
            ++general;
            EXPECT_FALSE(reportSeen) << "general key after the report group: " << e.Key;
        } else {
            ++report;
            reportSeen = true;
        }
    }
    // Counted by walking the table, as a check on the numbers that TextConstantKeyCount gives for
    // each group.
    EXPECT_EQ(general, 2994);
    EXPECT_EQ(report, 2077);

    EXPECT_EQ(FindTextConstantEntry(QStringLiteral("SValidateField"))->Group, TTextGroup::General);
    EXPECT_EQ(FindTextConstantEntry(QStringLiteral("STR_SubProject"))->Group, TTextGroup::Report);
    EXPECT_EQ(FindTextConstantEntry(QStringLiteral("ZSC_X1Desc"))->Group, TTextGroup::Report);
    // Fixes the start of the table by the address of the constant, so putting another entry in
    // front of it fails here.
    EXPECT_EQ(TextConstantEntries().front().Constant, &ProjectResourceString::STR_15Digit);
}

TEST_F(TextConstantsTest, TwoSpellingsOfOneKeyReachOneConstant)
{
    struct Case {
        const char* first;
        const char* second;
        TResString* a;
        TResString* b;
    };
    const Case cases[] = {
        {"STR_CODE", "Str_Code", &ReportConst::STR_CODE, &ReportConst::Str_Code},
        {"STR_COSTTYPE", "Str_CostType", &ReportConst::STR_COSTTYPE, &ReportConst::Str_CostType},
        {"STR_FORMNO", "Str_FormNo", &ProjectResourceString::STR_FORMNO, &ProjectResourceString::Str_FormNo},
        {"STR_PONo", "Str_PONO", &ReportConst::STR_PONo, &ReportConst::Str_PONO},
        {"STR_SHIPDATE", "Str_ShipDate", &ReportConst::STR_SHIPDATE, &ReportConst::Str_ShipDate},
        {"STR_SONO", "Str_SONO", &ReportConst::STR_SONO, &ReportConst::Str_SONO},
        {"STR_SubProject", "STR_SUBPROJECT", &ReportConst::STR_SubProject, &ReportConst::STR_SUBPROJECT},
    };
    for (const Case& c : cases) {
        // The two C++ names must be one object, not two texts that happen to be equal; otherwise a
        // translation would reach only one of them.
        EXPECT_EQ(c.a, c.b) << c.first;
        EXPECT_EQ(FindTextConstant(QLatin1String(c.first)), c.a) << c.first;
        EXPECT_EQ(FindTextConstant(QLatin1String(c.second)), c.a) << c.second;
        // Each match adds 1. The result must be 1, since both spellings are served by a single
        // entry and not by one entry each.
        int entries = 0;
        for (const TTextConstantEntry& e : TextConstantEntries())
            entries += QString::fromLatin1(e.Key).compare(QLatin1String(c.first), Qt::CaseInsensitive) == 0;
        EXPECT_EQ(entries, 1) << c.first << " is one key";
    }
    // Translating through one spelling changes what the other reads.
    FindTextConstant(QStringLiteral("str_subproject"))->Assign(QStringLiteral("Sub Proyek"));
    // Assigned through a lower-case key and read directly through both names, without another
    // lookup. The fixture takes the translation back.
    EXPECT_EQ(ReportConst::STR_SubProject.Text(), QStringLiteral("Sub Proyek"));
    EXPECT_EQ(ReportConst::STR_SUBPROJECT.Text(), QStringLiteral("Sub Proyek"));
}

TEST_F(TextConstantsTest, TwoKeysAnswerToTheSerialNumberEntriesConstant)
{
    // Unlike the pairs above, these keys differ by more than case, so the table holds an entry for
    // each and both count in the total. A translation under either key changes what both of them
    // show.
    EXPECT_EQ(&ProjectResourceString::TypeInputSN, &ProjectResourceString::TypeSerialNumberEntry);
    TResString* byEntry = FindTextConstant(QStringLiteral("TypeSerialNumberEntry"));
    TResString* byInput = FindTextConstant(QStringLiteral("TYPEINPUTSN"));
    ASSERT_NE(byEntry, nullptr);
    EXPECT_EQ(byEntry, byInput);
    EXPECT_EQ(byEntry, &ProjectResourceString::TypeSerialNumberEntry);
    EXPECT_EQ(byEntry->Default(), QStringLiteral("Serial Number Entries"));
    // They are two keys of the catalogue.
    EXPECT_NE(FindTextConstantEntry(QStringLiteral("TypeInputSN")),
              FindTextConstantEntry(QStringLiteral("TypeSerialNumberEntry")));
}

TEST_F(TextConstantsTest, TellingDefaultsAreExact)
{
    // The texts are compared character for character. Single carriage returns, the blank at the
    // end of "Department ", the & in "Down Pa&yment" and the places of %s all belong to the
    // default, so tidying a literal on one side only fails the test.
    struct Case {
        const char* key;
        TResString* constant;
        const char* text;
    };
    using namespace ProjectResourceString;
    const Case cases[] = {
        {"SValidateField", &SValidateField, "%s Cannot contain any of the \rfollowing characters: %s"},
        {"MSG_ERROR_INVOICENO", &MSG_ERROR_INVOICENO, "Number is too big!\rEnter smaller number."},
        {"MSG_EROR_FISCAL_YEAR", &MSG_EROR_FISCAL_YEAR, "Current fiscal year is not yet defined...\rSee \"Company Info\""},
        {"MSG_ERROR_DATA_RANGE_1", &MSG_ERROR_DATA_RANGE_1,
         "%s is not within allowed range\ras defined by \"Company info\"."},
        {"MSG_ERROR_DATA_RANGE_2", &MSG_ERROR_DATA_RANGE_2, "%s is prior to current fiscal year "},
        {"STR_CANNOTDELETESNDETAIL", &STR_CANNOTDELETESNDETAIL,
         "Cannot delete Serial/Batch number \"%s\",\rIt is used in another transactions."},
        {"STR_PRINTERNOTREADY", &STR_PRINTERNOTREADY,
         "KESTROVA can not print due to a problem with the current printer setup.\r\n"
         "Try one or more of the following:\r\n"
         "* Check the printer by printing a test page from Windows.\r\n"
         "* Make sure the printer is turned on and online.\r\n"
         "* Reinstall the printer driver."},
        {"MSG_CONFIRM_NUMBERCHANGE", &MSG_CONFIRM_NUMBERCHANGE, "%s has been used by another user, \rDo you wish to change to %s ?"},
        {"STR_DEPARTMENT", &STR_DEPARTMENT, "Department "},
        {"Str_FindItemNo", &Str_FindItemNo, "< Find Item No. >"},
        {"STR_LISTNEEDREFRESH", &STR_LISTNEEDREFRESH, "[ Need to be Refreshed ! ]"},
        {"STR_DOWNPAYMENT", &STR_DOWNPAYMENT, "Down Pa&yment"},
        {"MSG_CANNOT_MORE100", &MSG_CANNOT_MORE100, "%s cannot be greater than 100%"},
        {"CAP_PO", &CAP_PO, "Purchase Order "},
        {"MSG_ACCOUNTANTCANNOTDELUSERTRANSACT", &MSG_ACCOUNTANTCANNOTDELUSERTRANSACT,
         "Akuntan cannot delete transactions created by other users."},
        {"SShortDayNameSunKst", &SShortDayNameSunKst, "Sun"},
        {"STR_MONTHSEP", &STR_MONTHSEP, "September"},
        {"TypeVATInvoiceBase", &TypeVATInvoiceBase, "VAT Invoice Local"},
        {"STR_SubProject", &ReportConst::STR_SubProject, "Sub Project"},
        {"TB", &ReportConst::TB, "Trial Balance"},
        {"Str_ShowWhichHaveTx", &ReportConst::Str_ShowWhichHaveTx, "Just show %s which have transactions"},
        {"ZSC_X1Desc", &ReportConst::ZSC_X1Desc,
         "CA-CL divided by TA. This is a measure of the net liquid assets of the firm in relation to total assets. "
         "CA - CL is known as Working Capital."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.constant->Default(), QString::fromUtf8(c.text)) << c.key;
        // Text() must match as well, which also shows that no translation from an earlier test is
        // still in force.
        EXPECT_EQ(c.constant->Text(), QString::fromUtf8(c.text)) << c.key;
        EXPECT_EQ(FindTextConstant(QLatin1String(c.key)), c.constant) << c.key;
    }
}

TEST_F(TextConstantsTest, OnlyTheKnownDefaultsAreEmpty)
{
    // The sets are compared whole, so the test fails both when another default becomes empty and
    // when one of these four receives a text.
    const QSet<QString> emptyByDesign = {QStringLiteral("APSubsDetDesc"), QStringLiteral("APSubsSumDesc"),
                                         QStringLiteral("CReceiptListDesc"), QStringLiteral("STR_PRODUCTITEM")};
    QSet<QString> empty;
    for (const TTextConstantEntry& e : TextConstantEntries()) {
        if (e.Constant->Default().isEmpty())
            empty.insert(QString::fromLatin1(e.Key));
    }
    EXPECT_EQ(empty, emptyByDesign);

    // An empty report description stays empty in English and shows a translation once applied.
    for (TResString* desc : {&ReportConst::APSubsDetDesc, &ReportConst::APSubsSumDesc, &ReportConst::CReceiptListDesc}) {
        EXPECT_TRUE(desc->Text().isEmpty()) << desc->Key();
        // A translation must show even where there is no English text to replace.
        desc->Assign(QStringLiteral("Menampilkan rincian"));
        EXPECT_EQ(desc->Text(), QStringLiteral("Menampilkan rincian"));
    }
    // Called here and not left to TearDown, so that the return to the empty default can itself be
    // checked.
    RestoreAllTextConstants();
    EXPECT_TRUE(ReportConst::CReceiptListDesc.Text().isEmpty());
}

TEST_F(TextConstantsTest, TranslationThroughALowerCaseKeyAndRestore)
{
    TResString* lock = FindTextConstant(QStringLiteral("msg_lockconflict"));
    // This also rules out a null result before lock is used below.
    ASSERT_EQ(lock, &ProjectResourceString::MSG_LOCKCONFLICT);
    TResString* month = FindTextConstant(QStringLiteral("str_shortmonthjan"));
    ASSERT_EQ(month, &ProjectResourceString::STR_SHORTMONTHJAN);

    // The catalogue is searched only once for each key; the pointers stay good for assigning, and
    // the constants read by name show the change.
    lock->Assign(QStringLiteral("%s sedang diubah oleh pemakai lain"));
    month->Assign(QStringLiteral("Jan."));
    EXPECT_EQ(QString(ProjectResourceString::MSG_LOCKCONFLICT), QStringLiteral("%s sedang diubah oleh pemakai lain"));
    EXPECT_EQ(ProjectResourceString::STR_SHORTMONTHJAN.Text(), QStringLiteral("Jan."));
    EXPECT_TRUE(month->IsTranslated());

    RestoreAllTextConstants();
    EXPECT_EQ(ProjectResourceString::MSG_LOCKCONFLICT.Text(), QStringLiteral("%s is being edited by another user"));
    EXPECT_EQ(ProjectResourceString::STR_SHORTMONTHJAN.Text(), QStringLiteral("Jan"));
    // Walks the whole table because RestoreAllTextConstants has to reach every constant, not just
    // the two translated here.
    for (const TTextConstantEntry& e : TextConstantEntries())
        ASSERT_FALSE(e.Constant->IsTranslated()) << e.Key;
}

TEST_F(TextConstantsTest, UnknownKeysFindNothing)
{
    // Most of these are near misses of STR_ITEMS: cut short, one letter too long, with a blank
    // before or after it, or with an accented letter added. A lookup that matched prefixes,
    // trimmed blanks or dropped characters outside ASCII would wrongly find some of them.
    for (const QString& key : {QString(), QStringLiteral("NO_SUCH_KEY"), QStringLiteral("STR_ITE"),
                               QStringLiteral("STR_ITEMS "), QStringLiteral(" STR_ITEMS"),
                               QString::fromUtf8("STR_ITEMS\xC3\xA9"), QStringLiteral("STR_ITEMSS")}) {
        EXPECT_EQ(FindTextConstant(key), nullptr) << qPrintable(key);
        EXPECT_EQ(FindTextConstantEntry(key), nullptr) << qPrintable(key);
    }
    // The counterpart: the exact key in mixed case is found, so the misses above come from the
    // spelling and not from a key the catalogue lacks.
    EXPECT_EQ(FindTextConstant(QStringLiteral("Str_Items")), &ProjectResourceString::STR_ITEMS);
}

} // namespace
