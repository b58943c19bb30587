#pragma once
// The base of the import drivers. One driver lives for one import of one kind of record: it
// picks the source reader by the file name and lets it read the source into the cell table,
// keeps the mapping of source columns to the kind's target fields (identified by their
// captions), one default value per default field and one translation table per lookup field
// (each distinct source text to an existing record's ID or code), checks before the run that
// required fields, defaults and translations are complete, runs the entity importer and reports
// its counts.
//
// Numbers and dates of the source are read in the driver's own format (its date format and
// separators), handed to the reader and the importer explicitly: nothing program-wide is
// switched for a run.
//
// The entity drivers fill the virtual operations; without a wizard (the quick setup) every
// event stays unassigned and the driver works without them.

#include "importer/ExtractData.h"
#include "importer/ImportUnit.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <map>
#include <memory>

class QLabel;
class QObject;
class QProgressBar;
class TIBDatabase;
class TIBSQL;
class TIBTransaction;
class TdmImport;

// Source kinds by file name.
enum : int { skUnsupported = 0 };

class TImportData {
public:
    // Entity numbers of the wizard.
    enum TEntity {
        enGLAccount = 1, enCustomer = 2, enVendor = 3, enItem = 4, enFiscalFA = 5, enFAType = 6, enFixedAsset = 7,
        enDepartment = 8, enProject = 9, enItemCategory = 10, enAnalysis = 11, enSalesPrice = 12, enBOM = 13,
        enWpaCategory = 14, enProjectCost = 15
    };

    TImportData(QObject* form, int entityNo, const QString& fileName, int userID, TIBTransaction* transaction,
                TIBDatabase* database);
    virtual ~TImportData();
    TImportData(const TImportData&) = delete;
    TImportData& operator=(const TImportData&) = delete;

    // ---- what each kind fills in
    virtual int GetKind() = 0;
    // Gives every field property of the importer its caption and its mapped column.
    virtual void BindFields() = 0;
    // "Ignored" followed by the kind's target captions in display order.
    virtual void GetTargetFields(QStringList& list) = 0;
    virtual void GetDefaultFields(QStringList& list) = 0;
    // A company-database source: a caption on each map row in the reader's column order.
    virtual void MapDatabaseColumns() = 0;
    virtual bool IsDefaultMissing() = 0;
    virtual void CheckLookups() = 0;
    virtual void DoImport() = 0;
    virtual void MapInOrder(const QStringList& captions);
    virtual void GetRequiredFields(QStringList& list) = 0;

    // ---- what the wizard calls
    // Reads the source and prepares the three tables; raises when nothing can be read.
    TdmImport* PrepareImport();
    // Checks the mapping, the defaults and the translations, and runs the import.
    void RunImport();
    // 1 spreadsheet, 2 delimited text, 3 dBase, 4 Paradox, 5 company database, 0 unsupported.
    static int GetSourceKind(const QString& fileName);
    int SourceKind() const { return FSourceKind; }
    void SetDelimiter(QChar c);
    void SetQuoteChar(QChar c);
    // The date format of the source; the date separator follows it (the character before the
    // first "y", unless that is a month letter).
    void SetDateFormat(const QString& format);
    void SetThousandSeparator(QChar c) { FThousandSeparator = c; }
    void SetDecimalSeparator(QChar c) { FDecimalSeparator = c; }
    void SetCreateNew(bool v) { FCreateNew = v; }
    void SetWithDepreciation(bool v) { FWithDepreciation = v; }
    bool AddOpeningBalance = false;
    QPointer<QProgressBar> ProgressBar;
    QPointer<QLabel> ProgressLabel;
    // The folder of the importer's error log (the user's data folder + "Import/" unless set).
    QString LogFolder;

    int GetLookupKind(const QString& caption);
    // The translation table of the caption, merged with (or built from) the values; none when
    // the caption has no table.
    TMapingList* GetTranslationTable(const QStringList& values, const QString& caption);
    void StoreTranslations(const TMapingList& rows, const QString& caption);
    bool IsPickListColumn(const QString& caption);
    // The table of the caption as it stands (none when the caption has no table).
    TMapingList* TranslationTable(const QString& caption);

    // ---- events
    std::function<void(const QStringList& values)> OnLookupSource;
    std::function<void(const QString& logFile, const QString& text, bool failed)> OnMessage;
    std::function<void(const QString& caption, int column)> OnMapColumn;
    std::function<void()> OnSourceLoaded;
    std::function<void(TImportData*)> OnRequiredMissing;
    std::function<void(TImportData*, const QString& caption)> OnNotMapped;
    std::function<void(bool& abort)> OnConfirm;

    // ---- state
    TExtractData* Reader() const { return FReader.get(); }
    TdmImport* Module() const { return FModule.get(); }
    const TMapingList& TargetList() const { return FTargetList; }
    const TMapingList& DefaultList() const { return FDefaultList; }
    TMapingList& CandidateList() { return FCandidateList; }
    int EntityNo() const { return FEntityNo; }
    const QString& FileName() const { return FFileName; }
    TIBDatabase* Database() const { return FDatabase; }
    TIBTransaction* Transaction() const { return FTransaction; }
    int UserID() const { return FUserID; }
    bool CreateNew() const { return FCreateNew; }
    bool WithDepreciation() const { return FWithDepreciation; }
    bool Loaded() const { return FLoaded; }
    // The format the source's numbers and dates are read in.
    TFormatSettings SourceFormat() const;
    const QString& DateFormat() const { return FDateFormat; }
    QChar DateSeparator() const { return FDateSeparator; }

    // ---- handlers of the tables' events (public so that a caller without the tables can
    // drive the mapping the same way)
    void MapBeforeEdit(int row);
    void MapBeforePost(int row);
    void MapFieldNameChange();
    void DefaultValueChange();
    void CellChange(int row, int column, const QString& text);
    void RowPost(int row, bool inserting);
    void RowDelete(int row);
    // Maps a source column (from 1) to a caption as the map grid does: edit, set, post.
    void MapColumn(int column, const QString& caption);
    // Chooses a default value as the default grid does.
    void ChooseDefault(const QString& caption, const QString& value);

protected:
    // The source column of a target caption (0 not mapped, -1 no such target).
    int TargetColumn(const QString& caption) const;
    TMapingRecord* TargetRecord(const QString& caption);
    TMapingRecord* DefaultRecord(const QString& caption);
    const TMapingRecord* DefaultRecord(const QString& caption) const;
    // The default ID (Value) and code of a default field; -1 and empty when none.
    int DefaultValue(const QString& caption) const;
    QString DefaultCode(const QString& caption) const;
    void BindField(const TMapingRecord& target, TFieldProperty& prop);
    // Binds the caption and its column.
    void Bind(TFieldProperty& prop, const QString& caption);
    void CheckLookupMapped(const QString& caption, bool required, bool byID);
    bool IsTranslationIncomplete(int column, const QString& caption, bool byID, bool required, bool check);
    // The company's start date, or today when none is stored.
    TDateTime GetImportDate();
    // Steps common to every kind's DoImport: the cells, counts, database, transaction, user,
    // import date and format, the run and the report of its counts.
    void PrepareImporter(TImport& importer);
    void ExecuteImporter(TImport& importer);
    // The reader of a company-database source for the entity, signed in as the company is.
    virtual std::unique_ptr<TExtractData> CreateDatabaseReader();
    // The generation of a company-database source (2, 3, or 0 for the oldest and other sources).
    int SourceGeneration();
    TIBSQL& SQL() { return *FSQL; }

private:
    void LoadSource();
    void LoadSourceColumns();
    void LoadDefaultFields();
    void ShowDefaultValues();
    void AddMultiColumn(TMapingRecord& target, int column);
    void RemoveMultiColumn(TMapingRecord& target, int column);
    static void MergeTranslations(TMapingList& table, const QStringList& values);
    void CheckRequiredMapped();
    void CheckRequiredDefaults();
    // The key of the caption's table; empty when the caption has none.
    QString TableKey(const QString& caption);
    void FreeReader() { FReader.reset(); }

    QObject* FForm;
    int FEntityNo;
    QString FFileName;
    int FUserID;
    TIBTransaction* FTransaction;
    TIBDatabase* FDatabase;
    int FSourceKind = 0;
    QChar FDelimiter = u';';
    QChar FQuoteChar = u'"';
    QString FDateFormat;
    QChar FDateSeparator, FThousandSeparator, FDecimalSeparator;
    bool FLoaded = false;
    bool FCreateNew = false;
    bool FWithDepreciation = false;
    std::map<QString, TMapingList> FTables;
    TMapingList FTargetList, FDefaultList, FCandidateList;
    std::unique_ptr<TdmImport> FModule;
    std::unique_ptr<TExtractData> FReader;
    std::unique_ptr<TIBSQL> FSQL;
    QStringList FDBParams;
};

// A driver with the importer it hands its rows to, made with it.
template <class TImporter> class TImportDataWith : public TImportData {
public:
    TImportDataWith(QObject* form, int entityNo, const QString& fileName, int userID, TIBTransaction* transaction,
                    TIBDatabase* database)
        : TImportData(form, entityNo, fileName, userID, transaction, database), FImporter(std::make_unique<TImporter>())
    {
    }
    TImporter& Importer() { return *FImporter; }

protected:
    std::unique_ptr<TImporter> FImporter;
};
