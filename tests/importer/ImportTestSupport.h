#pragma once
// What the import tests of this folder share: the company with its import user, source files
// written as a clerk would bring them, the clerk's steps on a driver (translations picked by
// name or number, the heading row deleted, the columns mapped by caption), plain SQL read back
// and the lines of the error log.

#include "importer/ImportDM.h"
#include "importer/ImportData.h"
#include "importer/ImportText.h"

#include "support/CompanyFixture.h"

#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

namespace importtest {

using Row = QStringList;

class ImportCompanyTest : public testsupport::ProgramCompanyTest {
protected:
    void TearDown() override
    {
        Q.Close();
        FreeUserPrivilage();
        ProgramCompanyTest::TearDown();
    }

    QString WriteText(const QString& name, const QList<Row>& rows, QChar sep = u';')
    {
        const QString path = Company.FileInFolder(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const Row& r : rows)
            f.write((r.join(sep) + QStringLiteral("\r\n")).toUtf8());
        return path;
    }

    // Numbers are written as numbers, the rest as texts.
    QString WriteXlsx(const QString& name, const QList<Row>& rows)
    {
        const QString path = Company.FileInFolder(name);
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
