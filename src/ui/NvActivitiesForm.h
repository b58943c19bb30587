#pragma once
// The base of every transaction entry form (quotations, orders, invoices, payments, vouchers,
// adjustments, work orders and the rest). It gives one design that each entry form extends:
// the toolbar with Previous / Next and the journal button, the header panel with the template
// choice, the detail grid on a page control, the strip under the grid and the bottom strip
// with Save & New, Save & Close and Cancel. It decides when things happen and in which order:
// the action buttons are disabled while an action runs, Enter moves through the controls, the
// grid refuses to be left while a looked-up cell holds an unknown text, closing with unsaved
// changes asks Yes / No / Cancel, the grid layouts are kept per user, and the printed-form
// template decides which grid columns show, with which captions, in which order.
//
// A descendant supplies the data module (GetDataModule), binds its sources and events, and
// does the real work in DoSaveNew / DoSaveClose / DoNext / DoPrevious / DoPreview.
//
// An entry window that lays itself out (its own tool bar, header, line grid and buttons over a
// document module that takes each typed value at once) stands on the base without its design
// (TOwnLayout). The base then keeps the entry rules of such a window: Ctrl+S saves wherever the
// focus is, the grid's cell editor or an open drop-down list too, and closing with typed work
// hands the open editor over and asks Yes / No / Cancel. The window says what its work is
// through CommitOpenEditor, HasUnsavedWork, SaveEntry and DropChanges.
//
// What the form needs of the report preview, the tax-invoice label, the report pages and the
// sound comes through ActivityFormServices(); a service that is not installed makes the action
// that needs it fail with a message naming it (a missing sound player only skips the sound).

#include "ui/AnchestorForm.h"

#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QPixmap>

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>

class TInplaceEdit;
class QAction;
class QActionGroup;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QWidget;
class TDataSet;
class TfrxReport;
struct TfrxPreparedPage;
class TDataSource;
class TDBLookupComboBox;
class TField;
class TIBSQL;
class TLanguageForm;
class TMemTable;
class TNvDBGrid;
class TCustomNVDBGrid;
class TColumn;
class TNvEditNoRestriction;
class TNvFormProperty;
class TNvFormReport;
class TNvPrinter;
class TAnchestorActivityDataModule;

// What the journal button shows; the descendant fills it just before the journal opens.
struct TShowRptJournalProperty {
    QString SourceTrans;   // one or more source-transaction codes, e.g. "ITADJ"
    TDateTime StartDate;
    TDateTime EndDate;
    QString SourceNo;      // the document number
};

// Adds the objects of one copy to its page of a printed document: copy 0 is the report's own
// page, 1 and up the copies made of it.
using TCompositeCopyCallback = std::function<void(int copy, TfrxPreparedPage& page)>;

// The services of the report preview, the printed-form reports and the report pages that the
// entry forms use. The report subsystem installs them at start-up.
struct TActivityFormServices {
    // Makes the tax-invoice label object of the form, owned by the form.
    std::function<QObject*(QObject* owner)> CreateTaxLabel;
    // A report page of the report class (by class name) with the filter lines, opened with preview.
    std::function<void(const QString& reportClassName, const QStringList& filters)> PreviewReportPage;
    // Plays a wave file by name, synchronously.
    std::function<void(const QString& fileName)> PlaySoundFile;
};
TActivityFormServices& ActivityFormServices();

// The report class the journal button opens.
inline constexpr const char* TransactionJournalReportClass = "TNvxReportTransactionJournal";
// The sound played after a document was saved, from the program folder.
inline constexpr const char* SuccessSoundFile = "ASuccess.wav";
// The tag of the form's report: its preview posts this message to the form (1 printed, 2 saved).
// The report's dynamic property "ModifyPrepared" tells the preview whether the user may modify
// the prepared pages.
inline constexpr unsigned WM_NV_REPORTNOTICE = 5120;

// The four filter lines of the journal drill-down (single quotes in values doubled).
QStringList JournalFilterLines(const TShowRptJournalProperty& journal);
// The journal report of a document, as the journal button of an entry form shows it.
void ShowTransactionJournal(const TShowRptJournalProperty& journal);
// The sound after a document was saved (nothing without the file or a player).
void PlayDocumentSavedSound();
// The per-user layout file of a grid of a form (the form file is FormLayoutFileName()).
QString ActivityGridLayoutFileName(const QString& formName, const QString& gridName);
// PREFERENCES\SavePosition of the current user (false when absent).
bool GetSavePositionSetting();

class TfrmActivity : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmActivity(QWidget* owner = nullptr);
    // A window that makes its own controls: none of the base's design is made.
    struct TOwnLayout {};
    TfrmActivity(QWidget* owner, TOwnLayout);
    ~TfrmActivity() override;

    // ---- the design
    QFrame* FormToolbar = nullptr;
    QToolButton* Previousbutton = nullptr;
    QToolButton* NextButton = nullptr;
    QFrame* sep1 = nullptr;
    QToolButton* btnJurnal = nullptr;
    QFrame* sepJurnal = nullptr;
    QFrame* pnlTop = nullptr;
    QLabel* LblTemplateActivity = nullptr;
    TDBLookupComboBox* cboTemplate = nullptr;
    QFrame* toolbarPriview = nullptr;
    QToolButton* PriviewButton = nullptr;
    QFrame* pnlLeft = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;
    TNvDBGrid* DBGrid1 = nullptr;
    QFrame* pnlUnderGrid = nullptr;
    QFrame* shapeBottom = nullptr;
    QFrame* panelBottom = nullptr;
    QFrame* pnlBottominfo = nullptr;
    QPushButton* btnHelp = nullptr;
    QFrame* PanelButtonSave = nullptr;
    QPushButton* btnSaveNew = nullptr;
    QPushButton* btnSaveClose = nullptr;
    QPushButton* buttonCancel = nullptr;
    QMenu* popPrint = nullptr;
    QAction* popPreview = nullptr;
    QAction* popPrinter = nullptr;
    TNvFormReport* frReport1 = nullptr;
    TNvFormProperty* FormProperty = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;
    TMemTable* TemplateLayout = nullptr;

    // ---- state
    bool ShowJournal() const noexcept { return FShowJournal; }
    void SetShowJournal(bool v) noexcept { FShowJournal = v; }
    bool CanBrowsePrevious() const noexcept { return FCanBrowsePrevious; }
    void SetCanBrowsePrevious(bool v) noexcept { FCanBrowsePrevious = v; }
    const QPixmap& CheckedBitmap() const noexcept { return FCheckedBitmap; }
    const QPixmap& UncheckedBitmap() const noexcept { return FUncheckedBitmap; }
    TNvEditNoRestriction* NumberRestriction() const noexcept { return FNumberRestriction.get(); }
    QObject* TaxLabel() const noexcept { return FTaxLabel; }
    TNvPrinter* FormPrinter() const noexcept { return FFormPrinter.get(); }
    TShowRptJournalProperty JournalProperty;
    // The Preview button sends the next preview to the printer (popPrinter checked).
    bool PreviewToPrinter() const;

    // ---- hooks for descendants
    virtual void ApplyCurrencyFormat() {}
    virtual void SetActionButtonsEnabled(bool enabled);
    virtual void UpdatePreviousButton();
    virtual int GetTaxInvoicePrintMode() { return 0; }
    virtual TAnchestorActivityDataModule* GetDataModule() { return nullptr; }
    virtual void RegisterNumberEdits() {}
    virtual void BindDataSources() {}
    virtual void BindDataModuleEvents() {}
    virtual void DoSaveNew() {}
    virtual void DoSaveClose() {}
    virtual void DoNext() {}
    virtual void DoPrevious() {}
    virtual void DoPreview() {}
    virtual void ConfirmClose(TCloseAction& action);
    // "#3 | 12 Items" on the control (a tab sheet of PageControl1, a label, a button, a
    // widget's window title otherwise); only the suffix without records.
    virtual void SetRecordCountCaption(QWidget* control, TDataSource* source, const QString& suffix = QString());

    // ---- event handlers (a descendant overrides and calls the base)
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormPaint(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormDestroy(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormKeyPress(QObject* sender, QChar& keyChar) override;
    void FormKeyUp(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void ApplyColorScheme() override;

    virtual void PreviousbuttonClick(QObject* sender);
    virtual void NextButtonClick(QObject* sender);
    virtual void btnSaveNewClick(QObject* sender);
    virtual void btnSaveCloseClick(QObject* sender);
    virtual void PriviewButtonClick(QObject* sender);
    virtual void popPreviewClick(QObject* sender);
    virtual void buttonCancelClick(QObject* sender);
    virtual void btnCancelClick(QObject* sender);
    virtual void btnHelpClick(QObject* sender);
    virtual void btnJurnalClick(QObject* sender);
    virtual void DBGrid1DblClick(QObject* sender);
    virtual void DBGrid1EditButtonClick(QObject* sender);
    virtual void DBGrid1Enter(QObject* sender);
    virtual void DBGrid1Exit(QObject* sender);
    virtual void DBGrid1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    virtual void DBGrid1KeyPress(QObject* sender, QChar& key);

    // ---- handlers for the data module's events
    void SetFocusComponent(QObject* sender, const QString& componentName, TField* field);
    TModalResult MessageUser(QObject* sender, const QString& message, TMsgDlgType type, TMsgDlgButtons buttons);
    void MessageConfirmWithCheckBox(QObject* sender, const QString& message, bool& condition, int& dialogResult);
    void PlaySuccessSound(QObject* sender);

    // ---- other operations
    void AddRestrictedEdit(QWidget* edit);
    void FocusSaveClose();
    void FitSaveButtons();
    // Loads the template's rows of TemplDet into TemplateLayout (emptied first unless appending).
    void LoadTemplateLayout(TIBSQL& q, int templateID, bool append = false);
    bool FindTemplateColumn(int templateID, int section, int seq, QString& caption, bool& visible, int& order);
    static int ClampGridColumnIndex(TCustomNVDBGrid* grid, int index);
    // The index of the grid's first shown column (0 when none is shown).
    static int FirstShownGridColumn(TCustomNVDBGrid* grid);
    // The column the caret of the detail grid goes to when the grid is entered or left: the
    // first shown one; a form whose first shown column takes no typing names another.
    virtual int GridCaretColumn() const;
    // The standard layout of a detail grid for a template: for each grid column whose
    // (section, sequence) the template lists, the caption and visibility, then the column moves
    // to the template's position; the first column is selected and the columns fitted anew.
    // columnSeq gives the template sequence of a grid column by its field name (below 0: none).
    void ApplyTemplateToGrid(TCustomNVDBGrid* grid, int templateID, int section,
                             const std::function<int(const QString& fieldName)>& columnSeq);
    // The own titles of a grid's columns in the language in use: each column by its field name
    // under the grid's name ("DBGrid1.ITEMNO"), its built-in title where the language has none.
    QStringList GridTitles(const char* gridName, const char* const (*titles)[2], size_t count) const;
    template <size_t N>
    QStringList GridTitles(const char* gridName, const char* const (&titles)[N][2]) const
    {
        return GridTitles(gridName, titles, N);
    }
    // One part of a window that lays itself out as its template says: the template's row
    // (section, sequence), the label or box that takes the row's caption and the controls shown or
    // hidden with it. Shows: the caption and the controls show as the row's screen switch says
    // (false: the row gives the caption only).
    struct TTemplatePart {
        int Section = 0;
        int Seq = 0;
        QWidget* Caption = nullptr;
        QList<QWidget*> With{};
        bool Shows = true;
    };
    // The part as its row says: the caption when the row has one, the part shown or hidden.
    static void ApplyTemplatePart(const TTemplatePart& part, const QString& caption, bool visible);
    // Each part whose row the template has (rows: by (section, sequence), each with its Caption
    // and Visible); a part without its row is left as it is.
    template <class TRows>
    static void ApplyTemplateParts(const TRows& rows, std::initializer_list<TTemplatePart> parts)
    {
        for (const TTemplatePart& part : parts)
            if (const auto found = rows.find({part.Section, part.Seq}); found != rows.end())
                ApplyTemplatePart(part, found->second.Caption, found->second.Visible);
    }
    void DrawItemImageCell(TColumn* column, const QRect& rect, const QPixmap& picture);
    // The printed form in copies: after the prepared report's own pages come `copies` copies of
    // every page (copy 1 of each page, then copy 2 ...), the handler giving each copy and each
    // page of the report its own objects (the copy captions of tax documents). No copies and no
    // handler leave the pages as they are. The caller then previews or prints the report.
    void PrintCompositeReport(TfrxReport& report, int copies, const TCompositeCopyCallback& onAddCopy);

    // Loads the form position (when saved) and the grid layouts, then the grid bitmaps.
    void LoadFormLayout();
    // Writes the form position and colours (when saved) and the grid layouts.
    void SaveFormLayout();
    // Whether the grid lets the focus leave the current cell; otherwise opens the lookup.
    bool CanLeaveGridCell(TCustomNVDBGrid* grid);
    // True while a cell the clerk tries to leave has its search open (Tab, Enter, an arrow).
    bool LeavingGridCell() const { return FLeavingGridCell; }
    // Whether the window stands on the base's design (false: it lays itself out).
    bool HasBaseDesign() const noexcept { return FBaseDesign; }

    // ---- the line grid and the totals of an entry window
    // The line grid of a window that lays itself out: typing or F2 opens a cell's editor (a
    // double click too, unless the window gives the double click to a cell's search), and the
    // clerk sizes the columns.
    static QTableWidget* NewLineGrid(QWidget* parent, const char* name, int rows, int columns,
                                     bool doubleClickEdits = true);
    // The widths of the grid's columns in their order; a column past the list gets otherWidth
    // (none when 0).
    static void SetColumnWidths(QTableWidget* grid, const QList<int>& widths, int otherWidth = 0);
    // An amount or quantity as the entry windows show it in their cells and totals ("#,##0.####",
    // to the ten-thousandth); with bracketsNegative a negative shows in brackets.
    static QString ShownAmount(Currency v, bool bracketsNegative = false);
    QString Amount(Currency v) const { return ShownAmount(v); }
    // Whether a tax line of the totals shows: for a document that takes the tax (taxed) and has
    // its code, when the tax has an amount or one of the document's lines carries the code.
    static bool TaxLineShown(bool taxed, const QString& code, Currency amount, int lineCount,
                             const std::function<QString(int line)>& lineTaxCodes);
    // One figure of the totals: the label or box that shows it, its amount (or a text, a discount
    // formula), whether it shows (not given: its showing is left as it is), and for a line with a
    // caption (a tax's) the caption with the text it shows (none given: the caption keeps its
    // own). Keep: a box the clerk is typing in keeps what he typed.
    struct TTotalFigure {
        QWidget* Value = nullptr;
        Currency Amount{};
        std::optional<bool> Shown{};
        QLabel* Caption = nullptr;
        std::optional<QString> CaptionText{};
        std::optional<QString> Text{};
        bool Keep = false;
    };
    // How a figure that does not show is left: hidden with its caption, or in its place with
    // its caption and value emptied.
    enum class THiddenFigure { Hidden, Blank };
    // The totals show the figures of the document (their change signals are no typing).
    void ShowTotalFigures(const QList<TTotalFigure>& figures, THiddenFigure hidden = THiddenFigure::Hidden);
    // The caption of a page of lines: "#3 | 12 " before the page's own caption, the counter
    // left out on a document without lines unless emptyCounted.
    static void ShowLineCounter(QTabWidget* pages, int page, int current, int count, const QString& caption,
                                bool emptyCounted = true);

    // ---- the entry rules of a window that lays itself out
    // Hands the text of an open cell editor or field to the document; false when refused.
    virtual bool CommitOpenEditor() { return true; }
    // Whether closing asks about the typed work (the open editor handed over first).
    virtual bool HasUnsavedWork() { return false; }
    // Saves what the window holds (Ctrl+S, Yes to the closing question); true when nothing is
    // left unsaved, so that the window may close.
    virtual bool SaveEntry() { return true; }
    // The clerk closes without saving: the typed changes are dropped.
    virtual void DropChanges() {}
    // Page Down outside the lines goes to the first line; false when there is none to go to.
    virtual bool GoToFirstLine() { return false; }
    // Ctrl+Del on a line: with no line at the row the clerk is told so, otherwise asked whether
    // to delete the line named (its item); true when it is to go.
    static bool ConfirmDeleteLine(int row, int lineCount, const std::function<QString()>& lineName);

    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    // ---- the line grid and the header of a window that lays itself out
    // The window fills its controls from the document: their change signals are no typing.
    bool FFilling = false;
    // A typed value is being handed to the document (no second hand-over meanwhile).
    bool FApplying = false;
    // FApplying for the scope of one hand-over.
    struct TApplyingField {
        bool& Flag;
        explicit TApplyingField(bool& flag) : Flag(flag) { Flag = true; }
        ~TApplyingField() { Flag = false; }
    };
    // A cell refused the value typed into it (its message told): the hand-over of the open editor
    // that led to it stops there. The window's cell handler sets it.
    bool FCellRefused = false;
    // What the columns of a line grid hand their cells' text to, one binding a column: the line's
    // setter with the text as typed or trimmed, or as an amount read by the window's own parser
    // (which refuses what is none); a run of columns (the custom fields) hands it to one setter
    // with the field's index. A window's cell handler takes a changed cell through it.
    class TCellFields {
    public:
        using TParse = std::function<Currency(const QString& text)>;
        using TSetText = std::function<void(int line, const QString& text)>;
        explicit TCellFields(TParse parse) : FParse(std::move(parse)) {}
        TCellFields& Text(int column, TSetText set)
        {
            FColumns[column] = std::move(set);
            return *this;
        }
        TCellFields& Trimmed(int column, const TSetText& set)
        {
            return Text(column, [set](int line, const QString& text) { set(line, text.trimmed()); });
        }
        TCellFields& Amount(int column, const std::function<void(int line, Currency amount)>& set)
        {
            return Text(column, [set, parse = FParse](int line, const QString& text) { set(line, parse(text)); });
        }
        // Columns first to last: the field of index firstIndex + (column - first).
        TCellFields& Fields(int first, int last, int firstIndex,
                            const std::function<void(int line, int index, const QString& text)>& set)
        {
            for (int c = first; c <= last; ++c)
                Text(c, [set, index = firstIndex + c - first](int line, const QString& text) { set(line, index, text); });
            return *this;
        }
        // The department or project of the number typed, the warehouse of the name typed: its ID
        // (0 for none) as the line takes it.
        TCellFields& Department(int column, TIBDatabase* database, const std::function<void(int line, int id)>& set);
        TCellFields& Project(int column, TIBDatabase* database, const std::function<void(int line, int id)>& set);
        TCellFields& Warehouse(int column, TIBDatabase* database, const std::function<void(int line, int id)>& set);
        bool Binds(int column) const { return FColumns.count(column) > 0; }
        // Hands the cell's text to the line; false when no binding has the column.
        bool Take(int line, int column, const QString& text) const
        {
            const auto found = FColumns.find(column);
            if (found == FColumns.end())
                return false;
            found->second(line, text);
            return true;
        }

    private:
        TParse FParse;
        std::map<int, TSetText> FColumns;
    };
    // What else the hand-over of the open cell editors does: write a cell's combo box into its
    // cell before the grid takes the focus back (ListFirst), or let the grid's answer to the cell
    // come before going on (Settled).
    enum class TCellHandOver { Plain, ListFirst, Settled };
    // The open cell editor of one of the grids hands its text to the line, as on leaving the cell
    // (a cell's combo box with its drop-down list open takes the entry highlighted there first);
    // FCellRefused tells afterwards whether the cell refused it. Gives the control the clerk was
    // in (the combo box of an open list), for the window's own fields.
    QWidget* HandOverCellEditors(const QList<QTableWidget*>& grids, TCellHandOver how = TCellHandOver::Plain);
    // The empty line after the document's lines that takes the next one, added when the grid
    // lacks it.
    void EnsureEmptyLine(QTableWidget* grid, int lineCount);
    // Hands a typed value to the document (a refusal shows its message), then the header shows
    // what the document holds; false when the value was refused.
    bool ApplyShowingHeader(const std::function<void()>& apply);
    // The header fields show the document as it is held.
    virtual void ShowHeader() {}
    // The journal button: the transaction journal of the document of the source code (one or
    // more, "ARINV"), dated and numbered so (JournalProperty holds them).
    void ShowDocumentJournal(const QString& sourceTrans, TDateTime date, const QString& number);
    // Ctrl+S on a control of a window that lays itself out: the window saves (once a press) and
    // the key is dealt with. A window's own key rules that could take the key come after it.
    bool SaveKeyPressed(QObject* watched, QEvent* event);
    // The journal button rule (shown only with ShowJournal and the financial report right).
    void UpdateJournalButton();
    // Runs an action of a window that lays itself out (saving, browsing) with its action buttons
    // disabled and the hourglass cursor; a failure shows its message. False when it failed.
    bool RunEntryAction(std::initializer_list<QWidget*> buttons, const std::function<void()>& action);
    // The window's action buttons (its save, new and close buttons, Previous, Next, Preview):
    // RunEntryAction without a list of buttons keeps these off.
    void SetEntryButtons(std::initializer_list<QWidget*> buttons);
    bool RunEntryAction(const std::function<void()>& action);
    // Saves as an action of the window (SaveEntry of a window whose save is such an action); true
    // when it saved.
    bool SaveAsEntryAction(const std::function<bool()>& save);
    // A value the window refuses as it closes (its message told) keeps it open, without the
    // closing question; otherwise the question comes all the same.
    bool FRefusalKeepsOpen = false;
    // Esc in a box of the window (a document number, a party typed by its number) gives back
    // what the document holds: restore shows it again and tells whether there was anything to
    // give back. With nothing to give back the key goes on, and Esc closes the window as Cancel.
    void RestoreOnEscape(QWidget* box, std::function<bool()> restore);
    // The Esc rule for a key event of the window (the base's event filter applies it too; a
    // window whose own key rules could take the key first asks for it before them).
    bool EscapeRestored(QObject* watched, QEvent* event);
    // The clerk's Tab order through the window's controls, in the order given (a control the
    // window has not made is passed over).
    static void SetTabChain(const QList<QWidget*>& chain);

private:
    void BuildDesign();
    // The focus chain from the top of the form down: header, body, bottom strip.
    void ArrangeTabOrder();
    void RunAction(const std::function<void()>& action);
    void FocusChanged(QWidget* old, QWidget* now);
    QWidget* FocusedControl(QObject* sender) const;
    // The cell editor of the grid when its pick list, lookup list or calendar is open.
    TInplaceEdit* OpenCellList(QWidget* control) const;

    bool FBaseDesign = true;
    bool FShowJournal = false;
    bool FCanBrowsePrevious = true;
    bool FLeavingGridCell = false;
    bool FDestroyed = false;
    bool FLayoutSaved = false;
    QPixmap FCheckedBitmap;
    QPixmap FUncheckedBitmap;
    std::unique_ptr<TNvEditNoRestriction> FNumberRestriction;
    std::unique_ptr<TNvPrinter> FFormPrinter;
    QObject* FTaxLabel = nullptr;
    QActionGroup* FPrintGroup = nullptr;
    bool FGridHasFocus = false;
    QHash<const QObject*, std::function<bool()>> FEscapeRestores;
    QList<QPointer<QWidget>> FEntryButtons;
    QPointer<QWidget> FLastFocus;   // the control of this window that had the focus last
    QMetaObject::Connection FFocusConnection;
};
