#pragma once
// Type-ahead completion and text checks shared by the auto-complete edit and the data grid,
// and the code lists (item or account numbers with their names) loaded from the company
// database for a grid column's auto-completion.

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>
#include <vector>

class QLineEdit;
class TNvDatabase;
class TNvTransaction;
class TNvSQL;

// Stateless routines; callers keep one instance and call through it.
class TNvAutoComplete {
public:
    // Completes the edit's text from the lines for the key being pressed. When a line
    // matches, the edit's text becomes that line with the completed tail selected, the key is
    // set to QChar() (consumed) and the result is true. Enter changes nothing. The caret
    // argument is not used: the edit's own caret is read.
    static bool CompleteKeyPress(QLineEdit* edit, QChar& key, int caretPos, const QStringList& lines);
    // Whether the control's text is an existing item number (kind 0) or account number
    // (kind 1) in the company database. Looked up in a private transaction on the global
    // connection, always rolled back; false while there is no company connection.
    static bool TextExists(const QLineEdit* control, int kind);
    static bool TextExists(const QString& text, int kind);
    // The text counts as matching: empty, one of the two item search prompts, or equal to a
    // whole line of the list (letter case counts).
    static bool IsTextInList(const QLineEdit* control, const QStringList* list);
    static bool IsTextInList(const QString& text, const QStringList* list);
};

// One detail account of the account list.
class TAccountClm {
public:
    int CurrencyID = 0;
    int AccountType = 0;
    int Suspended = 0;
    QString AccountName;
    QString GLAccount;
    // Copies the five fields of another account row.
    void Assign(const TAccountClm& source);
};

class TAccountCollection {
public:
    TAccountClm& Add();
    int Count() const { return int(FItems.size()); }
    TAccountClm& Items(int index);
    const TAccountClm& Items(int index) const;
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TAccountClm>> FItems;
};

// Kinds of a code list: what a typed code is looked up as.
enum : int { aclItemNumbers = 0, aclAccountNumbers = 1 };

class TNvCustomAutoCompleteList {
public:
    virtual ~TNvCustomAutoCompleteList() = default;
    int Kind() const { return FKind; }
    void SetKind(int value) { FKind = value; }

    virtual void Load() = 0;
    virtual const QStringList& GetCodes() const = 0;
    virtual const QStringList& GetNames() const = 0;

protected:
    int FKind = aclItemNumbers;
};

// A code list read by one statement on the company connection in a read transaction of its
// own (or of the caller's), kept open until Close.
class TNvAutoCompleteList : public TNvCustomAutoCompleteList {
public:
    TNvAutoCompleteList();
    ~TNvAutoCompleteList() override;
    TNvAutoCompleteList(const TNvAutoCompleteList&) = delete;
    TNvAutoCompleteList& operator=(const TNvAutoCompleteList&) = delete;

    void Load() override;
    const QStringList& GetCodes() const override { return FCodes; }
    const QStringList& GetNames() const override { return FNames; }

    virtual QString GetSQL() const = 0;
    virtual void LoadData() = 0;
    virtual void FillCodes() = 0;
    virtual void FillNames() = 0;
    // Binds to the database (the global company connection when none was set) and, when it is
    // connected, to a started transaction; loads at once when asked.
    virtual void Open(bool loadNow);
    // Rolls the read transaction back when it is in progress.
    virtual void Close();
    virtual TAccountCollection* GetAccounts() = 0;

    // An extra condition of the program's own for the built-in statement, preceded by "And "
    // unless it already begins with "and ". Never user input: it is statement text.
    QString GetFilterClause() const;

    TNvDatabase* Database() const;
    void SetDatabase(TNvDatabase* db);
    TNvTransaction* Transaction() const;
    // A transaction of the caller's: not freed by the list.
    void SetTransaction(TNvTransaction* t);
    TNvSQL* Statement() const { return FSQL.get(); }
    const QString& FilterClause() const { return FFilterClause; }
    void SetFilterClause(const QString& value) { FFilterClause = value; }
    const QString& ReplacementSQL() const { return FReplacementSQL; }
    void SetReplacementSQL(const QString& value) { FReplacementSQL = value; }
    bool Active() const { return FActive; }

protected:
    QPointer<TNvDatabase> FDatabase;
    QPointer<TNvTransaction> FTransaction;
    std::unique_ptr<TNvSQL> FSQL;
    QString FFilterClause;
    QString FReplacementSQL;
    QStringList FCodes;
    QStringList FNames;
    bool FActive = false;
};

// The detail accounts (leaves of the account tree) that are not suspended, in account order.
class TNvAutoComplete_Account : public TNvAutoCompleteList {
public:
    TNvAutoComplete_Account();
    ~TNvAutoComplete_Account() override;

    QString GetSQL() const override;
    void LoadData() override;
    void FillCodes() override;
    void FillNames() override;
    TAccountCollection* GetAccounts() override { return FAccounts.get(); }

private:
    std::unique_ptr<TAccountCollection> FAccounts;
};
