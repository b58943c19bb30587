#pragma once
// What the import tests of this folder share: the company with its import user, source files
// written as a clerk would bring them, the clerk's steps on a driver (translations picked by
// name or number, the heading row deleted, the columns mapped by caption), plain SQL read back
// and the lines of the error log.

#include "importer/ImportDM.h"
#include "importer/ImportData.h"
#include "importer/ImportText.h"

#include "support/CompanyFixture.h"

#include "core/GlobalData.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QProgressBar>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <functional>
#include <initializer_list>
#include <memory>

namespace importtest {

using Row = QStringList;

// A text file of the rows: a row a line ended by CRLF, its cells joined by the separator.
inline void WriteTextFile(const QString& path, const QList<Row>& rows, QChar sep = u';')
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const Row& r : rows)
        f.write((r.join(sep) + QStringLiteral("\r\n")).toUtf8());
}

// A workbook of the rows: below the heading row numbers are written as numbers, the rest as
// texts.
inline void WriteWorkbook(const QString& path, const QList<Row>& rows)
{
    lxw_workbook* book = workbook_new(path.toLocal8Bit().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) {
            bool number = false;
            const double v = rows[r][c].toDouble(&number);
            if (number && r > 0)
                worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), v, nullptr);
            else if (!rows[r][c].isEmpty())
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), rows[r][c].toUtf8().constData(), nullptr);
        }
    EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
}

// Another company file in the test company's folder, made from the template: the company named,
// its books in rupiah from the year given, kept by a program version that reads them, holding
// the rows given besides. The source a clerk imports from; empty when it could not be made.
inline QString SourceCompany(testsupport::TempCompany& company, const QString& fileName, const char* companyName, int fiscalYear,
                             std::initializer_list<const char*> rows)
{
    const QString path = company.FileInFolder(fileName);
    if (!QFile::copy(testsupport::TemplateCompanyPath(), path)) {
        ADD_FAILURE() << "the template is not copied to " << path.toStdString();
        return QString();
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    testsupport::ExecOnFile(
        path, QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)"));
    testsupport::ExecOnFile(path, QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, "
                                                 "STARTDATE, RESERVED2) values (0, '%1', 1, %2, '%2-01-01', '5.0.13') matching (COMPANYNO)")
                                      .arg(QLatin1String(companyName))
                                      .arg(fiscalYear));
    for (const char* sql : rows)
        testsupport::ExecOnFile(path, QString::fromLatin1(sql));
    return path;
}

// A clerk on another attachment of the company who, once, as the import reaches its first row
// (told by the progress bar handed to the driver), does the work given and commits it.
class ClerkAtFirstRow {
public:
    ClerkAtFirstRow(const QString& companyPath, std::function<void(TIBDatabase*, TIBTransaction*)> work)
        : FDb(testsupport::OpenCompany(companyPath))
    {
        FTr.SetDefaultDatabase(FDb.get());
        QObject::connect(&Progress, &QProgressBar::valueChanged, [this, work = std::move(work)](int row) {
            if (row != 1 || Done)
                return;
            Done = true;
            work(FDb.get(), &FTr);
            FTr.Commit();
        });
    }

private:
    std::unique_ptr<TIBDatabase> FDb;
    TIBTransaction FTr;

public:
    QProgressBar Progress;
    bool Done = false;
};

// A company with the import clerk RINA (user 41); the rights are the test's to give.
class ImportCompanyTest : public testsupport::ProgramCompanyTest {
protected:
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        AddUser(41, QStringLiteral("RINA"), 2);
    }

    void TearDown() override
    {
        Q.Close();
        FreeUserPrivilage();
        ProgramCompanyTest::TearDown();
    }

    QString WriteText(const QString& name, const QList<Row>& rows, QChar sep = u';')
    {
        const QString path = Company.FileInFolder(name);
        WriteTextFile(path, rows, sep);
        return path;
    }

    QString WriteXlsx(const QString& name, const QList<Row>& rows)
    {
        const QString path = Company.FileInFolder(name);
        WriteWorkbook(path, rows);
        return path;
    }

    // The clerk's steps on a driver over its file: the file read in the test's formats, the
    // translation dialog answered by picking for each source text the record it names (by name
    // or number), the heading row deleted in the data view (a file with a heading), the columns
    // mapped by their captions (one caption may take several columns).
    void ClerkSteps(TImportData& driver, const QStringList& captions, bool heading)
    {
        driver.LogFolder = Logs.path();
        driver.SetDateFormat(QStringLiteral("dd/MM/yyyy"));
        driver.SetDecimalSeparator(u'.');
        driver.SetThousandSeparator(u',');
        TdmImport* m = driver.PrepareImport();
        TImportData* d = &driver;
        driver.OnLookupSource = [d, m](const QStringList& values) {
            const QString caption = m->RxMemoryMap().FieldByName(QStringLiteral("FieldName"))->AsString();
            TMapingList* table = d->GetTranslationTable(values, caption);
            if (!table)
                return;
            TMapingList rows;
            for (const TMapingRecord& entry : *table) {
                TMapingRecord r = entry;
                for (const TMapingRecord& c : d->CandidateList())
                    if (c.Name == entry.Name || (!c.Code.isEmpty() && c.Code == entry.Name)) {
                        r.LookUpName = c.Name;
                        r.Value = c.Value;
                        r.Code = c.Code;
                    }
                rows.push_back(r);
            }
            d->StoreTranslations(rows, caption);
        };
        if (heading) {
            TMemTable& view = m->RxMemView();
            view.First();
            view.Delete();
        }
        for (int c = 0; c < captions.size(); ++c)
            if (!captions[c].isEmpty())
                driver.MapColumn(c + 1, captions[c]);
        driver.OnMessage = [this](const QString& log, const QString& text, bool) {
            LastLog = log;
            LastMessage = text;
        };
    }

    QStringList Rows(const QString& sql, const QVariantList& values = {})
    {
        if (!Tr->InTransaction())
            Tr->StartTransaction();
        ExecSQLValues(Q, sql, values);
        QStringList rows;
        for (; !Q.Eof(); Q.Next()) {
            QStringList cols;
            for (int i = 0; i < Q.FieldCount(); ++i)
                cols << (Q.Fields(i).IsNull() ? QStringLiteral("null") : Q.Fields(i).AsString().trimmed());
            rows << cols.join(QLatin1Char('|'));
        }
        Q.Close();
        return rows;
    }

    QString Scalar(const QString& sql) { return Rows(sql).value(0); }

    // The ledger's debits and credits: zero when it balances.
    QString LedgerTotal() { return Currency::FromString(Scalar(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST"))).ToString(); }

    QStringList LogLines(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    static QString ErrorLine(const QString& row, const QString& reason)
    {
        return row + QStringLiteral(" #") + ImportText::STR_ERROR_WORD.Text() + QLatin1Char(' ') + reason;
    }

    static QString Refusal(const QString& row, const QString& caption, const QString& cell, const QString& reason)
    {
        return ErrorLine(row, caption + QLatin1Char('=') + cell + QStringLiteral(", ") + reason);
    }

    TIBSQL Q;
    QTemporaryDir Logs;
    QString LastLog, LastMessage;
};

} // namespace importtest
