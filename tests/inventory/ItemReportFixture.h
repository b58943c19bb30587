#pragma once
// The item company of ItemWindowFixture for the inventory report classes: business objects and
// report classes registered, the company's costing method as the preferences read it, item
// history written straight and read back, a report printed as the report generator prints it
// (one text line per band row; the PDF written and checked too when PrintsPdf is set) and the
// small readings of printed figures the report tests share.

#include "ItemHistoryRows.h"
#include "ItemWindowFixture.h"

#include "core/PreferenceData.h"
#include "core/UtilitySQL.h"
#include "model/NvModelRegistration.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/inventory/WarehouseReports.h"
#include "rtl/SysUtils.h"
#include "support/ReportPrintout.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

// One item-history row as a test reads it back.
struct ItemHistRead {
    int ID;
    QString Item;
    QDate Date;
    QString Type;
    Currency Qty;
    Currency Cost;
};

class ItemReportFixture : public ItemWindowFixture {
protected:
    void SetUp() override
    {
        ItemWindowFixture::SetUp();
        RegisterBusinessObjects();
        RegisterInventoryReports();
    }
    void TearDown() override
    {
        if (FPreferences)
            FreePreferenceData();
        ItemWindowFixture::TearDown();
    }

    // The costing method of the company, as the preferences read it.
    void Costing(const char* method)
    {
        Exec(QStringLiteral("update COMPANY set RESERVED3 = '%1'").arg(QLatin1String(method)));
        Tr->Commit();
        Tr->StartTransaction();
        if (!FPreferences)
            SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        FPreferences = true;
        GetPreferenceData()->LoadFromSQL(*Q);
        Q->Close();
        Tr->Commit();
        Tr->StartTransaction();
    }

    // The item-history rows written, then committed.
    void WriteHistory(std::initializer_list<ItemHistoryRow> rows)
    {
        for (const ItemHistoryRow& h : rows)
            Exec(ItemHistoryInsert(h));
        Tr->Commit();
        Tr->StartTransaction();
    }

    // The item history in the order the clause after "from ITEMHIST" asks for.
    std::vector<ItemHistRead> History(const QString& whereAndOrder)
    {
        std::vector<ItemHistRead> rows;
        ExecSQLText(*Q, QStringLiteral("select ITEMHISTID, ITEMNO, TXDATE, TXTYPE, QUANTITY, COST from ITEMHIST ") + whereAndOrder);
        for (; !Q->Eof(); Q->Next())
            rows.push_back({Q->Fields(0).AsInteger(), Q->Fields(1).AsString(), Q->Fields(2).AsDateTime().ToQDate(),
                            Q->Fields(3).AsString(), Q->Fields(4).AsCurrency(), Q->Fields(5).AsCurrency()});
        Q->Close();
        return rows;
    }

    // The rows of a statement, columns joined by "|", numbers written in their shortest form.
    QStringList Figures(const QString& sql)
    {
        static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
        QStringList rows;
        for (const QString& row : Rows(sql)) {
            QStringList cols = row.split(QLatin1Char('|'));
            for (QString& c : cols)
                if (number.match(c).hasMatch())
                    c = Currency::FromString(c).ToString();
            rows << cols.join(QLatin1Char('|'));
        }
        return rows;
    }

    // The printed report, one text line per band row, quotes taken away; the statement in
    // LastSql. The generator, once built, is handed to `built` (the designer's field list is its
    // catalog); the page count goes to pages.
    QStringList Printed(TNvxReport& r, int* pages = nullptr, const std::function<void(TNvReportGenerator&)>& built = {})
    {
        std::unique_ptr<TNvReportGenerator> g;
        std::unique_ptr<TfrxReport> report;
        QStringList rows;
        try {
            rows = testsupport::PrintReportDefinition(r.SaveDefinition(), Db.get(), g, report, LastSql, [&] {
                if (built)
                    built(*g);
            });
        } catch (const Exception& e) {
            ADD_FAILURE() << e.Message().toStdString() << "\n" << LastSql.toStdString();
            return {};
        }
        if (pages)
            *pages = report->PreparedPages().Count();
        if (PrintsPdf) {
            QTemporaryDir dir;
            const QString pdf = dir.filePath(QStringLiteral("laporan.pdf"));
            frxExportToPdf(report->PreparedPages(), pdf);
            QFile f(pdf);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-") << r.ClassName().toStdString();
        }
        return rows;
    }
    // A row's cells, empty ones left out.
    static QStringList Cells(const QString& row) { return testsupport::ReportRowCells(row); }
    // A printed amount as a number ("1,234.50" or "1.234,50" alike: the last separator is the
    // decimal one when up to four decimals follow it).
    static Currency Num(QString text)
    {
        text.remove(QLatin1Char(' '));
        const int cut = std::max(text.lastIndexOf(QLatin1Char('.')), text.lastIndexOf(QLatin1Char(',')));
        QString whole = text, fraction;
        if (cut >= 0 && text.size() - cut - 1 <= 4 && text.size() - cut - 1 > 0 && text.count(text.at(cut)) == 1) {
            whole = text.left(cut);
            fraction = text.mid(cut + 1);
        }
        whole.remove(QLatin1Char('.'));
        whole.remove(QLatin1Char(','));
        return Currency::FromString(fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction);
    }
    // A figure as the report shows it: two decimals, halves away from zero.
    static Currency Shown(Currency c)
    {
        const int64_t raw = c.Raw();
        const int64_t rounded = raw >= 0 ? (raw + 50) / 100 * 100 : -((-raw + 50) / 100 * 100);
        return Currency::FromRaw(rounded);
    }
    // The report of the class with the filters given.
    std::unique_ptr<TNvxReport> Report(const TNvxReportClass& cls, const QStringList& filters)
    {
        auto r = cls.Create(false);
        r->AssignReportFilters(filters);
        return r;
    }

    QString LastSql;
    // Printed writes the PDF as well and checks it is one.
    bool PrintsPdf = false;

private:
    bool FPreferences = false;
};
