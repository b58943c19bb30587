#pragma once
// Datasets over the Firebird layer: the rows of a select statement, written back through
// insert, modify and delete statements whose ":NAME" parameters take the record's new values
// and ":OLD_NAME" its values before the edit; after every post the refresh statement reads
// the row back (values the server computed: triggers, defaults).

#include "DB.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TIBCustomDataSet : public TDataSet {
public:
    TIBCustomDataSet();
    ~TIBCustomDataSet() override;

    TIBDatabase* Database() const { return FDatabase; }
    void SetDatabase(TIBDatabase* db);
    TIBTransaction* Transaction() const { return FTransaction; }
    void SetTransaction(TIBTransaction* t);

    // A parameter of the select statement (kept across reopens while the text stays).
    TIBSQLParam& ParamByName(const QString& name);
    int ParamCount();

    // The statement objects (the select one keeps its parameters).
    TIBSQL& QSelect() { return *FQSelect; }

    // Opens with no rows and without running the select, for a caller that knows none can
    // match (the rows of a new document, whose key was just taken from a generator). The
    // select runs as usual when its columns are not known yet (its first open, a changed text,
    // a statement freed meanwhile).
    void OpenWithoutRows();
    // Opens with the rows given (records of this dataset's fields, as AllRecords hands them out)
    // instead of running the select: a caller that keeps the rows of a select in memory shows a
    // part of them. The fields must be there (an earlier open made or the caller defined them).
    void OpenWithRows(std::vector<TRecordBuffer> rows);
    // A select whose first count columns are the caller's, not the dataset's (keys the caller
    // matches or sorts rows by, say): an open makes no fields of them and takes no field's value
    // from them, and hands the statement to reader at every row before the row is read. 0 (the
    // default): every column is the dataset's. Taken at the next open.
    void SetLeadingColumns(int count, std::function<void(const TIBSQL& q)> reader);

    // Fields the record itself holds right when it is inserted (looked up by the module as they
    // are entered, say): an insert that returns every other field of the row is not followed
    // by the refresh for these. Empty by default: every field comes from the server.
    void SetInsertKeepsFields(const QStringList& names) { FInsertKeeps = names; }
    const QStringList& InsertKeepsFields() const { return FInsertKeeps; }

protected:
    // A statement's text from its lines. A text set whole is given back as it stands, shared and
    // not copied: the texts are asked for at every open and every posted row.
    static QString StatementText(const QStringList& lines)
    {
        return lines.size() == 1 ? lines.front() : lines.join(QLatin1Char('\n'));
    }
    TIBSQL& SelectStatement();
    void InternalOpen(std::vector<TRecordBuffer>& rows) override;
    void InternalClose() override;
    void InternalPost(TRecordBuffer& record, const TRecordBuffer* old, bool inserting) override;
    void InternalDelete(const TRecordBuffer& record) override;

    // Texts of the statements; empty means "not available".
    virtual QString SelectText() const = 0;
    virtual QString InsertText() const { return {}; }
    virtual QString ModifyText() const { return {}; }
    virtual QString DeleteText() const { return {}; }
    virtual QString RefreshText() const { return {}; }

private:
    void Prepare(TIBSQL& q, const QString& text);
    void EnsureTransaction();
    // What a post statement's parameters and columns are of the dataset's fields, worked out
    // once for the statement's text while the dataset stays open (its fields cannot change then).
    struct TPostLayout {
        QString ParamsText, ColumnsText;
        uint64_t ParamsOpening = 0, ColumnsOpening = 0;
        std::vector<std::pair<int, bool>> ParamField;   // each parameter's field (-1 none), and whether of the old row
        std::vector<int> FieldColumn;                   // each field's column of the statement (-1 none)
    };
    TPostLayout& LayoutOf(const TIBSQL& q);
    const std::vector<int>& ColumnsOf(const TIBSQL& q);
    void BindRecord(TIBSQL& q, const TRecordBuffer& record, const TRecordBuffer* old);
    void ReadRow(const TIBSQL& q, TRecordBuffer& record, bool onlyPresent);
    void CreateFieldsFrom(const TIBSQL& q);

    TIBDatabase* FDatabase = nullptr;
    TIBTransaction* FTransaction = nullptr;
    std::unique_ptr<TIBSQL> FQSelect, FQInsert, FQModify, FQDelete, FQRefresh;
    // Column of the open select for each field (-1 when the select has no such column).
    std::vector<int> FColumnOfField;
    // The select text FColumnOfField was worked out for.
    QString FColumnsOfText;
    bool FOpenWithoutRows = false;
    bool FOpenWithRows = false;
    std::vector<TRecordBuffer> FGivenRows;
    int FLeadingColumns = 0;
    std::function<void(const TIBSQL& q)> FLeadingReader;
    QStringList FInsertKeeps;
    // Counts the opens: a layout worked out before the last open may name fields no longer there.
    uint64_t FOpenings = 0;
    TPostLayout FInsertLayout, FModifyLayout, FDeleteLayout, FRefreshLayout;
};

// The updatable dataset: select, insert, modify, delete and refresh statements.
class TIBDataSet : public TIBCustomDataSet {
public:
    QStringList& SelectSQL() { return FSelectSQL; }
    QStringList& InsertSQL() { return FInsertSQL; }
    QStringList& ModifySQL() { return FModifySQL; }
    QStringList& DeleteSQL() { return FDeleteSQL; }
    QStringList& RefreshSQL() { return FRefreshSQL; }
    void SetSelectSQL(const QString& t) { FSelectSQL = QStringList{t}; }
    void SetInsertSQL(const QString& t) { FInsertSQL = QStringList{t}; }
    void SetModifySQL(const QString& t) { FModifySQL = QStringList{t}; }
    void SetDeleteSQL(const QString& t) { FDeleteSQL = QStringList{t}; }
    void SetRefreshSQL(const QString& t) { FRefreshSQL = QStringList{t}; }

protected:
    QString SelectText() const override { return StatementText(FSelectSQL); }
    QString InsertText() const override { return StatementText(FInsertSQL); }
    QString ModifyText() const override { return StatementText(FModifySQL); }
    QString DeleteText() const override { return StatementText(FDeleteSQL); }
    QString RefreshText() const override { return StatementText(FRefreshSQL); }
    bool CanModifyData() const override;

private:
    QStringList FSelectSQL, FInsertSQL, FModifySQL, FDeleteSQL, FRefreshSQL;
};

// A read-only query; ExecSQL runs a statement that returns no rows.
class TIBQuery : public TIBCustomDataSet {
public:
    QStringList& SQL() { return FSQL; }
    void SetSQLText(const QString& t) { FSQL = QStringList{t}; }
    void ExecSQL();
    // Rows changed by the last ExecSQL.
    int64_t RowsAffected() const { return FRowsAffected; }

protected:
    QString SelectText() const override { return StatementText(FSQL); }
    bool CanModifyData() const override { return false; }

private:
    QStringList FSQL;
    int64_t FRowsAffected = 0;
};
