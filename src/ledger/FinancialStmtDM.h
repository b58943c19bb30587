#pragma once
// One custom financial statement being designed: its header (title and column format), its
// ordered lines, and for the current line the accounts it shows and the total lines it adds
// into. Everything waits in one transaction (the module's own unless the creator hands one in)
// until SaveStatement commits it; freeing the module without saving rolls its own transaction
// back. The module asks through its published events and never touches a widget.

#include "core/AnchestorDataModule.h"

#include <QtCore/QString>
#include <functional>
#include <memory>

class TDataSet;
class TField;
class TIBDataSet;
class TIBDatabase;
class TIBEvents;
class TIBQuery;
class TIBSQL;
class TIBTransaction;
class TMemTable;

using TSetBooleanEvent = std::function<void(QObject* sender, bool value)>;
using TGetBooleanEvent = std::function<void(QObject* sender, const QString& text, bool& value)>;
using TSetStringEvent = std::function<void(QObject* sender, const QString& text)>;

namespace FinancialStmtLineType {
inline const QString Heading = QStringLiteral("Heading");
inline const QString Detail = QStringLiteral("Detail");
inline const QString ListDetail = QStringLiteral("ListDetail");
inline const QString Total = QStringLiteral("Total");
} // namespace FinancialStmtLineType

class TdmFinancialStmt : public TAnchestorDataModule {
public:
    // statementID -1 opens a new statement; transaction null: the module works in TransLin.
    TdmFinancialStmt(QObject* owner, int statementID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmFinancialStmt() override;

    void ConnectDatabase();
    void OpenStatement(int id);
    void SaveStatement(bool commit);
    void ValidateHeader();
    void LoadLineDetails();
    void CloseLineDetails();
    void InsertLineHere();
    // 1 down, 2 up.
    void MoveLine(int direction);
    void ReopenLines();
    bool LineInUse(const QString& lineType, int lineID);
    void PostNewHeader();
    void CopyLinesFrom(int sourceID);
    void RefreshTotalList();
    // Rolls the work transaction back (the editor's "No" to its save question).
    void RollbackWork();

    int StatementID() const { return FStatementID; }
    bool IsNewStatement() const { return FNewStatement; }
    TIBTransaction* WorkTransaction() const { return FTrans; }
    // The format text of an index 1 to 10 in the current language.
    static QString ColumnFormatText(int formatIndex);

    TIBDataSet* tblFStmt;
    TIBDataSet* tblFStmtLin;
    TIBDataSet* tblFStmtLAc;
    TIBDataSet* tblFStmtLTo;
    TIBQuery* qryTotal;
    TMemTable* qryColumnFormat;
    TMemTable* qryAccountType;

    TDMNotifyEvent OnFocusedDBGrid0;
    TDMNotifyEvent OnFocusedGridAcc0;
    TDMNotifyEvent OnFocusedStmtTitle;
    TDMNotifyEvent OnFocusedStmtFormat;
    TDMNotifyEvent OnFocusedAccFrom;
    TSetBooleanEvent OnVisibleAccountTotal;
    TGetBooleanEvent OnMsgContinue;
    TSetStringEvent OnSetDescription;

    // Handlers, hooked to the datasets in the constructor.
    void tblFStmtAfterOpen(TDataSet*);
    void tblFStmtBeforeEdit(TDataSet*);
    void tblFStmtBeforeInsert(TDataSet*);
    void tblFStmtBeforePost(TDataSet*);
    void tblFStmtNewRecord(TDataSet*);
    void tblFStmtSTMTTITLEValidate(TField* sender);
    void tblFStmtFORMATINDEXChange(TField* sender);
    void tblFStmtLinNewRecord(TDataSet*);
    void tblFStmtLinBeforeInsert(TDataSet*);
    void tblFStmtLinBeforeEdit(TDataSet*);
    void tblFStmtLinBeforePost(TDataSet*);
    void tblFStmtLinAfterPost(TDataSet*);
    void tblFStmtLinBeforeDelete(TDataSet*);
    void tblFStmtLinLINEHEADINGValidate(TField* sender);
    void tblFStmtLAcNewRecord(TDataSet*);
    void tblFStmtLAcBeforeInsert(TDataSet*);
    void tblFStmtLAcBeforeEdit(TDataSet*);
    void tblFStmtLAcBeforePost(TDataSet*);
    void tblFStmtLAcBeforeDelete(TDataSet*);
    void tblFStmtLAcACCOUNTTYPEChange(TField* sender);
    void tblFStmtLAcACCOUNTFROMChange(TField* sender);
    void tblFStmtLToNewRecord(TDataSet*);
    void tblFStmtLToBeforeInsert(TDataSet*);
    void tblFStmtLToBeforeEdit(TDataSet*);
    void tblFStmtLToBeforeOpen(TDataSet*);
    void tblFStmtLToBeforePost(TDataSet*);
    void tblFStmtLToBeforeDelete(TDataSet*);
    void tblFStmtLToTOTALLINESEQValidate(TField* sender);
    void qryColumnFormatAfterOpen(TDataSet*);
    void SuperIBEventAlert(const QString& eventName);

private:
    void BuildDataSets();
    void BuildAccountTypes();
    void CheckEditRight();
    void PostPendingLine();
    void PostAccountRow();
    void ReopenKeeping(TDataSet* dataSet);
    [[noreturn]] void MustHaveValue(const QString& what);

    TIBDatabase* FDatabase;
    TIBTransaction* FGivenTrans;
    TIBTransaction* FTrans;
    std::unique_ptr<TIBTransaction> TransLin;
    std::unique_ptr<TIBSQL> sqlMisc, sqlCheck, sqlCdg;
    TIBEvents* SuperIB;
    int FStatementID;
    bool FNewStatement = false;
    bool FReopenAfterPost = false;
    bool FHasInsertSeq = false;
    int FInsertSeq = 0;
    QString FOldHeading;
    QString FOldFrom, FOldTo;
    int FOldTotal = -1;
    bool FSkipReopen = false;
    bool FInsertingHere = false;

public:
    // The editor's leaving of the line grid posts without the reopen a new line's post brings.
    void PostLineWithoutReopen();
};
