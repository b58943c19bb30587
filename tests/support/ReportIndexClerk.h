#pragma once
// A clerk at Laporan > Indeks Laporan: picks a category and a report with the mouse, presses
// "Tampilkan", types the dates into the format window that comes up and OKs it; and what the
// tests read of the previews that follow: the new preview window, the drill tags of its cells,
// the preview a drill opens and the files its export menu saves.

#include "support/ModalWindow.h"
#include "support/ReportPrintout.h"

#include "report/PreparedPages.h"
#include "report/ReportExport.h"
#include "reports/designer/NvReportFormatsForm.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/generator/ReportPriview.h"
#include "rtl/DateTime.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace testsupport {

// The preview window shown since the list was taken.
inline TfrmReportPriview* NewReportPreview(const QList<TfrmReportPriview*>& before)
{
    for (TfrmReportPriview* w : ShownReportPreviews())
        if (!before.contains(w))
            return w;
    return nullptr;
}

// A mouse click on the list's row of that text.
inline void ClickListRow(QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
            return;
        }
    ADD_FAILURE() << "no row " << text.toStdString();
}

// The drill tags of the printed cells whose tag holds the kind ("REPORTDRILL", "MODULEDRILL").
inline QStringList PreviewDrillTags(TfrmReportPriview& w, const QString& kind)
{
    QStringList tags;
    const TfrxPreparedPages& pages = w.Report()->PreparedPages();
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items)
            if (item.TagStr.contains(kind))
                tags << item.TagStr;
    return tags;
}

// The titles the index lists on its detail side, blanks left out.
inline QStringList IndexTitles(TfrmNvIndexReport* index)
{
    QStringList titles;
    for (int i = 0; i < index->lvDetail->count(); ++i)
        if (!index->lvDetail->item(i)->text().trimmed().isEmpty())
            titles << index->lvDetail->item(i)->text();
    return titles;
}

// A list window shown, its "Cetak" clicked: the preview that came up, or null.
inline TfrmReportPriview* PrintShownList(QWidget* list, QAbstractButton* print)
{
    list->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(list));
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    QTest::mouseClick(print, Qt::LeftButton);
    return NewReportPreview(before);
}

// A date typed into its edit as a clerk types it, then Tab.
inline void TypeReportDate(TDateEdit* edit, TDateTime date)
{
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, FormatDateTime(edit->DateFormat(), date));
    QTest::keyClick(edit, Qt::Key_Tab);
}

// The format window's parameter page given the range, or the as-of date when it asks for one.
inline void TypeFormatDates(TfrmNvReportFormats* f, TDateTime from, TDateTime to, TDateTime asOf)
{
    f->ChoosePage(rfpFilters);
    f->pcFilterParameter->setCurrentWidget(f->TabSheet2);
    if (f->DateFrom->isVisible()) {
        TypeReportDate(f->DateFrom, from);
        TypeReportDate(f->DateTo, to);
    } else {
        TypeReportDate(f->DateAsOf, asOf);
    }
}

// The option's box brought into view on the format window's filter pages and toggled with the
// space bar when it does not show the state wanted; false when no page shows the box.
inline bool SetFormatBox(TfrmNvReportFormats* f, QCheckBox* box, bool checked)
{
    f->ChoosePage(rfpFilters);
    for (int i = 0; i < f->pcFilterParameter->count() && !box->isVisible(); ++i)
        f->pcFilterParameter->setCurrentIndex(i);
    if (!box->isVisible())
        return false;
    if (box->isChecked() != checked) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Space);
    }
    return box->isChecked() == checked;
}

// The index window shown on the category.
inline TfrmNvIndexReport* ShowReportIndex(const QString& category)
{
    auto* w = CreateForm<TfrmNvIndexReport>();
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    ClickListRow(w->lvMain, category);
    return w;
}

// "Tampilkan" on the report of that title; the format window that comes up gets the dates typed
// on its parameter page (the range, or the as-of date) and OK; when it stays open it is closed
// (formatStayed tells).
inline void ShowIndexedReport(TfrmNvIndexReport* index, const QString& title, TDateTime from, TDateTime to,
                              bool* formatShown = nullptr, bool* formatStayed = nullptr)
{
    ClickListRow(index->lvDetail, title);
    WhenModalShown<TfrmNvReportFormats>(index, [=](TfrmNvReportFormats* f) {
        if (formatShown)
            *formatShown = true;
        TypeFormatDates(f, from, to, from);
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        if (formatStayed)
            *formatStayed = f->isVisible();
        if (f->isVisible())
            QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    QTest::mouseClick(index->btnPreview, Qt::LeftButton);
}

// "Tampilkan" on the report of that title; the format window gets the dates typed (an as-of date
// takes the end of the range), what `choose` picks besides (filters, analysis rows) and, when
// given, the aging range on its aging page, then OK; when it stays open (stayed tells) it is
// closed. Answers the preview that came up, or null.
inline TfrmReportPriview* ShowRangedReport(TfrmNvIndexReport* index, const QString& title, TDateTime from, TDateTime to,
                                           const QString& agingRange = {}, bool* stayed = nullptr,
                                           const std::function<void(TfrmNvReportFormats*)>& choose = {})
{
    ClickListRow(index->lvDetail, title);
    WhenModalShown<TfrmNvReportFormats>(index, [=](TfrmNvReportFormats* f) {
        TypeFormatDates(f, from, to, to);
        if (choose)
            choose(f);
        if (!agingRange.isEmpty()) {
            f->ChoosePage(rfpAging);
            f->edtAgingRange->setFocus();
            f->edtAgingRange->selectAll();
            QTest::keyClicks(f->edtAgingRange, agingRange);
        }
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        QApplication::processEvents();
        if (stayed)
            *stayed = f->isVisible();
        if (f->isVisible())
            QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    QTest::mouseClick(index->btnPreview, Qt::LeftButton);
    return NewReportPreview(before);
}

// "Tampilkan" on the report of that title when no format window is to come up (the clerk lacks the
// right): the preview that came up all the same, or null.
inline TfrmReportPriview* PreviewWithoutFormat(TfrmNvIndexReport* index, const QString& title)
{
    ClickListRow(index->lvDetail, title);
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    QTest::mouseClick(index->btnPreview, Qt::LeftButton);
    QApplication::processEvents();
    return NewReportPreview(before);
}

// The preview a drill tag of the preview's cells opens, or null (a tag that does not drill fails
// the test).
inline TfrmReportPriview* DrillPreview(TfrmReportPriview& w, const QString& tag)
{
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    const bool drilled = w.Generator()->DrillMemo(tag);
    EXPECT_TRUE(drilled) << tag.toStdString();
    return drilled ? NewReportPreview(before) : nullptr;
}

// What the preview's export menu saved, every entry chosen: the PDF's text as pdftotext lays it
// out, the CSV file and the XLSX file's unpacked parts.
struct PreviewExports {
    QString PdfText;
    QString Csv;
    QString XlsxXml;
};

// Every entry of the preview's export menu chosen, each file saved under the name stem in a
// folder of its own and read back. Call through ASSERT_NO_FATAL_FAILURE.
inline void ExportPreview(TfrmReportPriview& w, const QString& stem, PreviewExports& out)
{
    QTemporaryDir dir;
    const QString pdfFile = dir.filePath(stem + QStringLiteral(".pdf"));
    const QString xlsxFile = dir.filePath(stem + QStringLiteral(".xlsx"));
    const QString csvFile = dir.filePath(stem + QStringLiteral(".csv"));
    TfrmReportPriview::SetExportFileAsker([pdfFile, xlsxFile, csvFile](TReportExportKind kind) {
        switch (kind) {
        case TReportExportKind::Pdf: return pdfFile;
        case TReportExportKind::Xlsx: return xlsxFile;
        case TReportExportKind::Csv: return csvFile;
        default: return QString();
        }
    });
    auto* exportButton = w.findChild<QToolButton*>(QStringLiteral("BtnExcel"));
    ASSERT_NE(exportButton, nullptr);
    for (QAction* a : exportButton->menu()->actions())
        a->trigger();
    QProcess pdf;
    pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfFile, QStringLiteral("-")});
    ASSERT_TRUE(pdf.waitForFinished(30000));
    out.PdfText = QString::fromUtf8(pdf.readAllStandardOutput());
    QFile csv(csvFile);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    out.Csv = QString::fromUtf8(csv.readAll());
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsxFile});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    out.XlsxXml = QString::fromUtf8(unzip.readAllStandardOutput());
}

// The exports hold the texts in the PDF, the amount as the preview prints it in the CSV and its
// plain value in a cell of the XLSX.
inline void ExpectExportsShow(const PreviewExports& files, const QStringList& pdfTexts, const QString& csvAmount, const QString& xlsxValue)
{
    for (const QString& t : pdfTexts)
        EXPECT_TRUE(files.PdfText.contains(t)) << t.toStdString() << "\n" << files.PdfText.toStdString();
    EXPECT_TRUE(files.Csv.contains(csvAmount)) << csvAmount.toStdString();
    EXPECT_TRUE(files.XlsxXml.contains(QStringLiteral("<v>%1</v>").arg(xlsxValue))) << files.XlsxXml.left(3000).toStdString();
}

} // namespace testsupport
