#pragma once
// The report preview window: shows a report built from its definition by a report generator,
// leafs and zooms through its pages, sorts it by a click on a column title, opens what stands
// behind a value on a double click (a document or another report), prints it and exports it
// to PDF, XLSX or CSV. A long preparation shows its progress and can be cancelled.
//
// The report printer prints a definition without the window.
//
// InstallReportGenerator makes both the program's preview and print services for the report
// classes (NvxReport.h).
//
// Main thread only.

#include "ui/AnchestorForm.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <memory>

class QToolButton;
class QLabel;
class TfrxPreview;
class TfrxReport;
class TfrxPreparedPages;
class TfrxPreparedItem;
class TNvReportGenerator;
class TReportDefinition;
class TIBDatabase;
class TIBTransaction;

enum class TReportExportKind { Pdf, Xlsx, Csv };

class TfrmReportPriview : public TAnchestorForm {
    Q_OBJECT
public:
    // Builds the report of the definition (the company's connection unless one is given).
    explicit TfrmReportPriview(const QByteArray& definitionXml, TIBDatabase* database = nullptr,
                               TIBTransaction* transaction = nullptr, QWidget* owner = nullptr);
    ~TfrmReportPriview() override;

    TNvReportGenerator* Generator() const { return FGenerator.get(); }
    TfrxReport* Report() const { return FReport.get(); }
    TfrxPreview* Preview() const { return FPreview; }
    QToolButton* CancelButton() const { return FCancel; }
    bool ReportIdle() const { return FReportIdle; }
    // The message of the last preparation that failed; empty when it succeeded.
    const QString& LastError() const { return FLastError; }

    // Prepares and shows the pages; a Cancel leaves the window open with no pages.
    void ShowReport();
    // Builds the report again from the current definition and shows it.
    void RebuildReport();
    // Sorts by the used column: ascending first, a second click on the same column descending.
    void SortByColumn(const QString& aliasName);
    // A click on a prepared item: a column title sorts. True when it acted.
    bool ItemClicked(const TfrxPreparedItem& item);
    // A double click on a prepared item: its drill tag opens what stands behind it.
    bool ItemDoubleClicked(const TfrxPreparedItem& item);
    // Exports the prepared pages to the file.
    void ExportTo(TReportExportKind kind, const QString& fileName);
    void PrintReport();

    // The file an export writes to: a save dialog by default; tests may replace it (an empty
    // name exports nothing).
    static void SetExportFileAsker(std::function<QString(TReportExportKind)> asker);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SetButtonEnabled(bool enabled);
    void UpdateCaption();
    void Build();

    QByteArray FDefinitionXml;
    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    std::unique_ptr<TfrxReport> FReport;
    std::unique_ptr<TNvReportGenerator> FGenerator;
    TfrxPreview* FPreview = nullptr;
    QToolButton* FPrint = nullptr;
    QToolButton* FExport = nullptr;
    QToolButton* FRefresh = nullptr;
    QToolButton* FCancel = nullptr;
    QLabel* FStatus = nullptr;
    bool FReportIdle = true;
    // The pages are being made below us on the stack (a close only stops them then); a second
    // close meanwhile closes the window once the preparation has ended.
    bool FPreparing = false;
    bool FCloseWhenPrepared = false;
    QString FLastError;
};

// Prints a report definition without the preview window: builds it with a generator of its
// own, prepares it and prints the pages.
class TReportPrinterUnit {
public:
    explicit TReportPrinterUnit(const TReportDefinition& definition, TIBDatabase* database = nullptr,
                                TIBTransaction* transaction = nullptr);
    ~TReportPrinterUnit();
    TNvReportGenerator* Generator() const { return FGenerator.get(); }
    TfrxReport* Report() const { return FReport.get(); }
    void PrintReport();

    // Where prepared pages are printed: the program's printer by default; tests replace it.
    static void SetPagePrinter(std::function<void(TfrxPreparedPages&)> printer);

private:
    std::unique_ptr<TfrxReport> FReport;
    std::unique_ptr<TNvReportGenerator> FGenerator;
};

// Points the database components of a loaded layout at the connection (the open company).
void BindReportDatabase(TfrxReport& report, TIBDatabase* database, TIBTransaction* transaction);
// Opens the preview window of a definition; returns the shown window.
TfrmReportPriview* ShowReportPreview(const QByteArray& definitionXml);
// Installs the preview and print services of the report classes.
void InstallReportGenerator();
