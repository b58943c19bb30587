#pragma once
// The import wizard: a clerk imports one kind of master record from a file or from another
// company file, page by page: the kind, the source (file name or company file, the text file's
// separator and quote, the source's date and number formats), the rows read (the heading row
// taken out, rows corrected, inserted or deleted), the mapping of source columns to fields with
// the translation of lookup texts and the default values, a preview of what will be imported,
// and the run with its progress. The driver of the kind (TImportData) reads, maps, checks and
// imports; the window shows its tables and passes the clerk's choices on. After the run the
// counts are shown, the error log is offered in the desktop's text viewer, and the window closes.

#include "ui/AnchestorForm.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class TDataSource;
class TIBDatabase;
class TIBTransaction;
class TImportData;
class TMemTable;
class TdmImport;
class TNvDBGrid;
class TfrmLookUpField;

class TfrmImport : public TAnchestorForm {
    Q_OBJECT
public:
    // The pages in their order.
    enum TPage { pgKind = 0, pgSource, pgRows, pgMap, pgPreview, pgRun, pgCount };

    // transaction: the caller's (the quick setup's), kept open and committed retaining after a
    // run; without one the window works in a transaction of its own on the database.
    TfrmImport(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, int userID, int importType, int recordID,
               HWND callerWindow, int callerMessage);
    ~TfrmImport() override;

    TIBDatabase* Database() const { return FDatabase; }
    TIBTransaction* Transaction() const { return FTransaction; }
    int UserID() const { return FUserID; }
    int ImportType() const { return FImportType; }
    // Chooses another kind (a registered one); an extraction made for the old kind is dropped.
    void SetImportType(int importType);
    int RecordID() const { return FRecordID; }
    const QString& FileName() const { return FFileName; }
    TImportData* Driver() const { return FDriver.get(); }
    int CurrentPage() const;
    // The folder of the error logs (the user's data folder + "Import/" unless set).
    QString LogFolder;
    // The last log offered, and whether the clerk had it opened.
    QString LastLogFile() const { return FLastLog; }

    // ---- controls
    QLabel* lblStep = nullptr;
    QLabel* lblStepHint = nullptr;
    QStackedWidget* pgWizard = nullptr;
    // kind
    QLabel* lblKind = nullptr;
    QListWidget* lstKind = nullptr;
    // source
    QLabel* lblFileName = nullptr;
    QLineEdit* EdtFileName = nullptr;
    QPushButton* btnOpenFile = nullptr;
    QLabel* lblServer = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QWidget* pnlCSV = nullptr;
    QLabel* lblDelimiter = nullptr;
    QLineEdit* edtDelimiter = nullptr;
    QLabel* lblQuote = nullptr;
    QLineEdit* edtQuote = nullptr;
    QLabel* lblDateFormat = nullptr;
    QLineEdit* edtDateFormat = nullptr;
    QLabel* lblThousand = nullptr;
    QLineEdit* edtThousand = nullptr;
    QLabel* lblDecimal = nullptr;
    QLineEdit* edtDecimal = nullptr;
    QPushButton* BtnGetData = nullptr;
    QLabel* lblExtracted = nullptr;
    // rows
    QLabel* lblSourceKind = nullptr;
    QLabel* lblEncoding = nullptr;
    QCheckBox* cbHeading = nullptr;
    QLabel* lblAvailable = nullptr;
    TNvDBGrid* DBGrid2 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Insert1 = nullptr;
    QAction* Delete1 = nullptr;
    // map
    QLabel* lblMap = nullptr;
    TNvDBGrid* GridSourceMap = nullptr;
    QLabel* lblRequired = nullptr;
    TNvDBGrid* GridLookUp = nullptr;
    QCheckBox* cbDepreciation = nullptr;
    QCheckBox* cbAddBalanceifExist = nullptr;
    QCheckBox* cbCreateNew = nullptr;
    // preview
    QLabel* lblPreview = nullptr;
    QTableWidget* grdPreview = nullptr;
    // run
    QLabel* lblReady = nullptr;
    QProgressBar* Progbar = nullptr;
    QLabel* lblImport = nullptr;
    // buttons
    QPushButton* btnBack = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnSaveClose = nullptr;
    QPushButton* btnCancel = nullptr;

    // ---- the handlers, as the clerk's buttons call them
    void BtnGetDataClick();
    void btnSaveCloseClick();
    void btnNextClick();
    void btnBackClick();
    void btnOpenFileClick();
    void UpdateSourceOptions();
    // The source page's reading options as one text, to tell whether what was read is still
    // what the page asks for.
    QString ReadingOptions() const;
    void Insert1Click();
    void Delete1Click();
    // The chooser of the file; tests answer it (empty: cancelled).
    std::function<QString(const QString& title, const QString& filter)> AskFileName;

    // A field of the kind as the clerk reads it (in the window's language), and back.
    QString FieldDisplayName(const QString& caption) const;
    QString FieldCaptionOf(const QString& displayName) const;
    // Every field of the driver's kind (targets, defaults, "Ignored") by its caption, with the
    // name the clerk reads.
    static QMap<QString, QString> FieldDisplayNames(TImportData& driver);

    // Whether the kind reads dates and numbers of its own (not the two fixed-asset type kinds).
    static bool HasFormatOptions(int importType) { return importType != 2 && importType != 4; }

protected:
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;

private:
    void BuildControls();
    QWidget* BuildKindPage();
    QWidget* BuildSourcePage();
    QWidget* BuildRowsPage();
    QWidget* BuildMapPage();
    void ChooseInDropDown(TNvDBGrid* grid, void (TfrmImport::*fill)(), TMemTable& (TdmImport::*rows)(), const char* valueField,
                          void (TImportData::*chosen)());
    QWidget* BuildPreviewPage();
    QWidget* BuildRunPage();
    void ShowPage(int page);
    void ShowKindOptions();
    void CreateDriver();
    void FreeDriver();
    void BuildViewGrid();
    void SetViewColumnTitle(const QString& caption, int column);
    void ShowImportMessage(const QString& logFile, const QString& text, bool failed);
    void EditTranslations(const QStringList& values);
    void FocusMapRow(const QString& caption);
    void FocusMissingDefault();
    void ConfirmWithoutTemplate(bool& abort);
    void BuildFieldNames();
    void FillFieldPickList();
    void FillDefaultPickList();
    void FillViewPickList();
    void PostPending();
    void DeleteHeadingRow();
    void MapByHeading();
    void FillPreview();
    bool Extracted() const;
    void StartTransaction();

    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    std::unique_ptr<TIBTransaction> FOwnTransaction;
    int FUserID;
    int FImportType;
    int FRecordID;
    HWND FCallerWindow;
    int FCallerMessage;
    QString FFileName;
    QString FReadOptions;
    QString FLastLog;
    std::unique_ptr<TImportData> FDriver;
    std::unique_ptr<TDataSource> FMapSource, FLookUpSource, FViewSource;
    bool FHeadingDeleted = false;
    bool FImported = false;
    bool FBusy = false;
    bool FShown = false;
    QMap<QString, QString> FDisplayNames;
    // The field of each view column (empty: none), by column.
    QStringList FViewCaptions;
};

// The page form of the wizard (and the kinds' drivers).
void RegisterImportForms();
// The error log the wizard last opened in the text viewer; empty when none.
QString LastImportLogName();
void SetLastImportLogName(const QString& fileName);
