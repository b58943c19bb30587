#pragma once
// The preview window of a printed document (a voucher, an item transfer, a report built from a
// grid): it owns the prepared pages, leafs through them, zooms, finds a text in them, prints
// them, saves them as PDF or as a prepared-report file, shows such a file again and sends the
// pages as a PDF attachment of a new mail message. Every window that previews its printed form
// opens this one.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QStyle>
#include <functional>
#include <memory>

class QHBoxLayout;
class QToolButton;
class QWidget;
class TfrxReport;

// Shows the prepared pages of the report in a preview window of its own, which owns the report
// and frees itself when closed; title is the window's caption. Returns the shown window.
QWidget* ShowDocumentPreview(std::unique_ptr<TfrxReport> report, const QString& title);
// What a document's window allows and learns of its preview: printing and saving may be
// withheld (a printed invoice the clerk may not print again); BeforePrint may refuse a print
// (false: nothing is printed, e.g. the document is being edited elsewhere); Printed follows a
// print that reached the printer.
struct TDocumentPreviewOptions {
    bool AllowPrint = true;
    // Saving the prepared pages as a prepared-report file.
    bool AllowSave = true;
    std::function<bool()> BeforePrint;
    std::function<void()> Printed;
};
QWidget* ShowDocumentPreview(std::unique_ptr<TfrxReport> report, const QString& title, const TDocumentPreviewOptions& options);
// The file the preview saves its pages to as PDF: a save dialog by default, tests may replace it
// (an empty name saves nothing). An empty function gives the dialog back.
void SetDocumentPreviewPdfFileAsker(std::function<QString()> asker);
// The prepared-report file the preview saves to (forSave) or shows (!forSave), and the text it
// looks for: dialogs by default, tests may replace them (an empty answer does nothing). An empty
// function gives the dialog back.
void SetDocumentPreviewReportFileAsker(std::function<QString(bool forSave)> asker);
void SetDocumentPreviewFindTextAsker(std::function<QString(const QString& last)> asker);
// The button bar of a preview window, named PriviewToolBar: flat buttons with the theme's icons
// (fallback where the theme has none). The commands come first; a widget or button added after
// the stretch stays at the bar's right end. Fit follows the window's width: one row of commands
// while it is wide enough, then two, then the captions under the icons, and when even that is
// too wide the icons alone (the captions are the tool tips); the bar never holds the window wide.
class TPreviewButtonBar {
public:
    explicit TPreviewButtonBar(QWidget* parent);
    QWidget* Widget() const { return FBar; }
    QToolButton* AddButton(const char* name, const QString& text, const char* icon, QStyle::StandardPixmap fallback);
    // A widget of the first row that stays where it is put (a status text).
    void AddWidget(QWidget* widget);
    // What is added after it sits at the right end and keeps to the first row.
    void AddStretch();
    void Fit(int width);

private:
    QWidget* FBar;
    QHBoxLayout* FFirstRow;
    QHBoxLayout* FSecondRow;
    QList<QToolButton*> FCommands;
    bool FTrailing = false;
};
