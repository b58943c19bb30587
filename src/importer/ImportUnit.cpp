/*
 * Runs a master-data import row by row and supplies the helpers its drivers use. Execute loads a
 * row into FCells and calls ImportRow; the Read and Lookup methods take their cells from there,
 * and a refused cell goes through Refuse, which logs the row and throws back to Execute. Rows
 * accepted since the last commit are remembered in FBatchRows, so that they can be logged as
 * undone when the transaction is lost. TMapingUtil works on cell grids counted from 1 and on
 * choice lists that turn a cell's text into a number or code.
 */
#include "importer/ImportUnit.h"

#include "core/UtilityPeriod.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "importer/ImportText.h"
#include "rtl/ResString.h"
#include "rtl/Format.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtCore/QSet>
#include <limits>
#include <new>

using namespace ImportText;

namespace {

// A reader asked to read a field of a kind it does not serve: a programming fault.
[[noreturn]] void KindAssertion(int line)
{
    // The number comes from the caller's __LINE__, so it points at the reader that was misused and
    // not at this throw.
    throw EAssertionFailed(QStringLiteral("Assertion failed (ImportUnit.cpp, line %1)").arg(line));
}

// Applied by AddMapping and the setters to the texts they store, which keeps those within MaxText
// characters.
QString CutText(const QString& text)
{
    return text.size() > TMapingRecord::MaxText ? text.left(TMapingRecord::MaxText) : text;
}

// The first 93 characters of a long text are what is compared of it.
bool NameMatches(const QString& name, const QString& text)
{
    // A text of 100 characters matches a name that agrees in the first 93, even if the rest
    // differs. A text of 93 or fewer must equal the whole name.
    if (text.size() > 93)
        return name.left(93) == text.left(93);
    return name == text;
}

// Returns the first match, so of two records with the same name the earlier one counts. cutLong
// selects the 93-character comparison, used for codes and look-up names; values are searched with
// full equality. The pointer leads into the list and holds only until the list changes.
const TMapingRecord* FindRecord(const TMapingList* list, const QString& text, bool cutLong)
{
    if (!list)
        return nullptr;
    for (const TMapingRecord& r : *list)
        if (cutLong ? NameMatches(r.Name, text) : r.Name == text)
            return &r;
    return nullptr;
}

// Used by the setters, which change the record in place. It compares in full, and nullptr for an
// unknown name makes them do nothing.
TMapingRecord* FindRecord(TMapingList& list, const QString& name)
{
    for (TMapingRecord& r : list)
        if (r.Name == name)
            return &r;
    return nullptr;
}

bool CountsMatch(int rowCount, int colCount, const QStringList& cells)
{
    // The grid methods compute their index from the counts, so the counts must fit the list. The
    // product is formed in 64 bits: 50000 rows by 50000 columns is 2500000000, more than a 32-bit
    // int holds.
    return rowCount >= 0 && colCount >= 0 && qint64(cells.size()) == qint64(rowCount) * colCount;
}

// Lets the window repaint and answer clicks in the middle of an import. Event handlers run inside
// this call and can see the import between two steps. Without an application object it does
// nothing.
void ProcessMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace

// ---- TMapingUtil ----

void TMapingUtil::AddMapping(TMapingList& list, const TMapingRecord& record)
{
    try {
        // The texts are cut on a copy before anything is added, so a failure while copying leaves
        // the list unchanged. Running out of memory leaves here as an Exception with a
        // translatable text.
        TMapingRecord copy;
        copy.Name = CutText(record.Name);
        copy.LookUpName = CutText(record.LookUpName);
        copy.Value = record.Value;
        copy.Code = CutText(record.Code);
        list.push_back(std::move(copy));
    } catch (const std::bad_alloc&) {
        throw Exception(STR_NOT_ENOUGH_MEMORY.Text());
    }
}

void TMapingUtil::CopyList(TMapingList& target, const TMapingList& source)
{
    // Clearing the target would empty the source as well when both are the same list.
    if (&target == &source)
        return;
    ClearList(target);
    for (const TMapingRecord& r : source)
        AddMapping(target, r);
}

// Answers -1 for a null list or an unknown text, so a record that itself holds -1 cannot be told
// from a miss.
int32_t TMapingUtil::FindValue(const TMapingList* list, const QString& text)
{
    const TMapingRecord* r = FindRecord(list, text, false);
    return r ? r->Value : -1;
}

// An empty answer covers both an unknown text and a record without a code.
QString TMapingUtil::FindCode(const TMapingList* list, const QString& text)
{
    const TMapingRecord* r = FindRecord(list, text, true);
    return r ? r->Code : QString();
}

QString TMapingUtil::FindLookUpName(const TMapingList* list, const QString& text)
{
    const TMapingRecord* r = FindRecord(list, text, true);
    return r ? r->LookUpName : QString();
}

// Changes an existing record only; an unknown name is ignored and not added.
void TMapingUtil::SetMapping(TMapingList& list, const QString& name, int32_t value, const QString& text)
{
    if (TMapingRecord* r = FindRecord(list, name)) {
        r->Value = value;
        // An empty text keeps the look-up name already stored, whereas SetLookUpName stores an
        // empty one too.
        if (!text.isEmpty())
            r->LookUpName = CutText(text);
    }
}

void TMapingUtil::SetCode(TMapingList& list, const QString& name, const QString& text)
{
    if (TMapingRecord* r = FindRecord(list, name))
        r->Code = CutText(text);
}

void TMapingUtil::SetLookUpName(TMapingList& list, const QString& name, const QString& text)
{
    if (TMapingRecord* r = FindRecord(list, name))
        r->LookUpName = CutText(text);
}

// A position outside the grid reads as an empty text, just like an empty cell.
QString TMapingUtil::GetCell(int row, int col, int rowCount, int colCount, const QStringList& cells)
{
    if (!CountsMatch(rowCount, colCount, cells) || row < 1 || col < 1 || row > rowCount || col > colCount)
        return QString();
    // Rows lie one after another. With 4 columns, row 2 and column 3 give 4 * 1 + 3 - 1 = 6, the
    // seventh cell.
    return cells.at(qsizetype(colCount) * (row - 1) + col - 1);
}

bool TMapingUtil::GetRow(int row, int rowCount, int colCount, const QStringList& cells, QStringList& out)
{
    // Emptied before the check, so a refused row leaves no cells of an earlier one behind. For the
    // same reason out must not be the list passed as cells.
    out.clear();
    if (!CountsMatch(rowCount, colCount, cells) || row < 1 || row > rowCount)
        return false;
    out = cells.mid(qsizetype(colCount) * (row - 1), colCount);
    return true;
}

// Collects the column from top to bottom. With distinct, a repeated text stays at its first place
// only: "A", "B", "A" gives "A", "B". Texts are compared exactly, so "a" and "A" both stay, and
// the empty text counts as one value.
bool TMapingUtil::GetColumn(int col, int rowCount, int colCount, const QStringList& cells, QStringList& out,
                            bool distinct)
{
    out.clear();
    if (!CountsMatch(rowCount, colCount, cells) || col < 1 || col > colCount)
        return false;
    QSet<QString> seen;
    for (int r = 1; r <= rowCount; ++r) {
        const QString& cell = cells.at(qsizetype(colCount) * (r - 1) + col - 1);
        if (distinct) {
            if (seen.contains(cell))
                continue;
            seen.insert(cell);
        }
        out << cell;
    }
    return true;
}

bool TMapingUtil::IsRowEmpty(int row, int rowCount, int colCount, const QStringList& cells)
{
    QStringList r;
    // A row outside the grid counts as empty. A cell holding a blank does not, since only texts of
    // length zero pass below.
    if (!GetRow(row, rowCount, colCount, cells, r))
        return true;
    for (const QString& c : r)
        if (!c.isEmpty())
            return false;
    return true;
}

bool TMapingUtil::DeleteRow(int row, int rowCount, int colCount, QStringList& cells)
{
    if (!CountsMatch(rowCount, colCount, cells) || row < 1 || row > rowCount)
        return false;
    // The caller must lower its own row count by one afterwards, because the other grid methods
    // check the count against the cells.
    cells.remove(qsizetype(colCount) * (row - 1), colCount);
    return true;
}

// ---- fixed texts ----

QString ImportFieldCaption(const QString& english)
{
    // The import's own names of its fields first: they keep the fields of one kind apart.
    for (const TResString* text : TResStringGroup::All())
        if (text->IsTranslated() && text->Default() == english && QLatin1String(text->Key()).startsWith(QLatin1String("IMPORTFIELD_")))
            return text->Text();
    // The second pass accepts a translation under any key. If no text is translated, the English
    // caption itself is the answer.
    for (const TResString* text : TResStringGroup::All())
        if (text->IsTranslated() && text->Default() == english)
            return text->Text();
    return english;
}

// Names an account type by its number. With english set, the built-in text is taken, which does
// not change with the language. An unknown number gives an empty text.
QString ImportAccountTypeName(int type, bool english)
{
    const auto pick = [english](const TResString& text) { return english ? text.Default() : text.Text(); };
    switch (type) {
    case 6: return pick(STR_OTHER_ASSET);
    case 7: return pick(STR_CASH_BANK);
    case 8: return pick(STR_ACCOUNT_RECEIVABLE);
    case 9: return pick(STR_INVENTORY);
    case 10: return pick(STR_OTHER_CURRENT_ASSET);
    case 11: return pick(STR_FIXED_ASSET);
    case 12: return pick(STR_ACCUMULATED_DEPRECIATION);
    case 13: return pick(STR_ACCOUNT_PAYABLE);
    case 14: return pick(STR_OTHER_CURRENT_LIABILITY);
    case 15: return pick(STR_LONG_TERM_LIABILITY);
    case 16: return pick(STR_EQUITY);
    case 17: return pick(STR_REVENUE);
    case 18: return pick(STR_COST_OF_GOODS_SOLD);
    case 19: return pick(STR_EXPENSE);
    case 20: return pick(STR_OTHER_EXPENSE);
    case 21: return pick(STR_OTHER_INCOME);
    default: return QString();
    }
}

QString ImportDeprMethodText(int method)
{
    // FixedChoices pairs the same numbers, 10 to 13, with these texts, so both places have to
    // change together.
    switch (method) {
    case 10: return STR_NON_DEPRECIABLE.Text();
    case 11: return STR_STRAIGHT_LINE.Text();
    case 12: return STR_SUM_OF_YEAR_DIGIT.Text();
    case 13: return STR_DECLINING.Text();
    default: return QString();
    }
}

// Turns StrToBoolean's answers 1 and 0 back into text; its -1, like any other number, gives an
// empty text.
QString ImportBoolText(int value)
{
    if (value == 1)
        return STR_TRUE.Text();
    if (value == 0)
        return STR_FALSE.Text();
    return QString();
}

// Builds the choices that are not rows of a table; LoadLookUp comes here when QueryOf has no query
// for the kind. The names are mostly translated texts, in the language in force when the list is
// built. An unknown kind gives an empty list, which LookupInteger skips.
TMapingList TMapingUtil::FixedChoices(int kind)
{
    TMapingList list;
    // Goes through AddMapping so that fixed names are cut like loaded ones. Code and LookUpName
    // are not filled, so these choices are read with FindValue.
    const auto add = [&](const QString& name, int value) {
        TMapingRecord r;
        r.Name = name;
        r.Value = value;
        AddMapping(list, r);
    };
    switch (kind) {
    // The short list leaves out 12, the sum of year digits, which lkDeprMethod offers.
    case lkDeprMethodShort:
        add(STR_NON_DEPRECIABLE, 10);
        add(STR_STRAIGHT_LINE, 11);
        add(STR_DECLINING, 13);
        break;
    case lkAccountType:
        // This is the order of the choices, not that of the numbers: 6, other asset, stands after
        // 12 and ahead of the liabilities.
        for (int type : {7, 8, 9, 10, 11, 12, 6, 13, 14, 15, 16, 17, 18, 19, 20, 21})
            add(ImportAccountTypeName(type), type);
        break;
    case lkItemType:
        add(STR_INVENTORY_PART, 1);
        add(STR_NON_INVENTORY_PART, 2);
        add(STR_SERVICE, 3);
        break;
    case lkDeprMethod:
        for (int m : {10, 11, 12, 13})
            add(ImportDeprMethodText(m), m);
        break;
    case lkCostMethod:
        add(QStringLiteral("FIFO"), 0);
        add(QStringLiteral("AVERAGE"), 1);
        break;
    case lkBoolean1:
    case lkBoolean2:
    case lkBoolean3:
    case lkBoolean4:
        // The numbers agree with what StrToBoolean answers for a cell.
        add(STR_FALSE, 0);
        add(STR_TRUE, 1);
        break;
    case lkOtherMaterial:
        add(STR_OTHER_MATERIAL, 5);
        break;
    case lkSerialNumberType:
        add(STR_UNIQUE_NUMBER, 1);
        add(STR_BATCH_NUMBER, 2);
        break;
    case lkCostType:
        add(STR_DIRECT_COST, 0);
        add(STR_INDIRECT_COST, 1);
        break;
    default:
        break;
    }
    return list;
}

// ---- TImport ----

TImport::TImport() : FDefaultDate(Date()), FSQL(std::make_unique<TIBSQL>()), FFormat(DefaultFormatSettings())
{
}

// Defined here, where TIBSQL is a complete type, as the unique_ptr needs in order to delete it.
TImport::~TImport() = default;

void TImport::SetDatabase(TIBDatabase* database)
{
    FDatabase = database;
    // FSQL has to follow the change, so that its statements run on the connection where Execute
    // sets its savepoints.
    FSQL->SetDatabase(database);
}

void TImport::SetTransaction(TIBTransaction* transaction)
{
    FTransaction = transaction;
    // FSQL must work in the transaction that Execute commits and rolls back; a statement in
    // another one would escape both.
    FSQL->SetTransaction(transaction);
}

// Clears what an earlier run left behind. FLogError matters most: Execute tests it at its end and
// would otherwise throw for an old failure.
void TImport::BeginImport()
{
    FErrorLines.clear();
    FNoteLines.clear();
    FBatchRows.clear();
    FFailedCount = 0;
    FLogError.clear();
    if (ProgressBar) {
        ProgressBar->setMaximum(FRowCount);
        ProgressBar->setValue(0);
    }
}

void TImport::EndImport()
{
    if (ProgressBar)
        ProgressBar->setValue(0);
    ProcessMessages();
    if (ProgressLabel)
        ProgressLabel->clear();
    ProcessMessages();
    // Counts the logged lines, so the figure agrees with the log. Notes are not failures, but a
    // single note is enough to have the log written.
    FFailedCount = int(FErrorLines.size());
    if (FFailedCount > 0 || !FNoteLines.isEmpty())
        SaveLog();
}

void TImport::SaveLog()
{
    const QString name = GetLogFileName();
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves the earlier contents standing. A failure is kept in FLogError and not thrown, because
    // Execute still has its final commit to make.
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly)) {
        FLogError = Format(STR_LOG_NOT_WRITTEN, {name, file.errorString()}, FFormat);
        return;
    }
    QByteArray text;
    for (const QString& line : std::as_const(FErrorLines))
        text += line.toUtf8() + "\r\n";
    for (const QString& line : std::as_const(FNoteLines))
        text += line.toUtf8() + "\r\n";
    if (file.write(text) != text.size() || !file.commit())
        FLogError = Format(STR_LOG_NOT_WRITTEN, {name, file.errorString()}, FFormat);
}

QString ImportLogFolder(const QString& chosen)
{
    QString folder = chosen;
    if (folder.isEmpty())
        folder = GetUserDataFolder(QCoreApplication::applicationDirPath() + QLatin1Char('/')) + QStringLiteral("Import/");
    // GetLogPath appends the file name directly, so the path has to end in a slash.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // Creates missing parent folders too and accepts an existing one. The result is not tested; a
    // folder that cannot be made shows when SaveLog opens its file.
    QDir().mkpath(folder);
    return folder;
}

QString TImport::GetLogPath()
{
    const QString folder = ImportLogFolder(FLogFolder);
    // The moment with every part zero-padded, so that two moments never give the same name; a
    // second run within the same second gets a number behind it.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString base = folder + GetImportName() + stamp;
    QString name = base + QStringLiteral(".Log");
    // The first name carries no number; -2, -3 and so on follow until one is free.
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + QStringLiteral("-%1.Log").arg(n);
    // The name is held from now on: an empty file marks it taken for a run that starts at once.
    QFile mark(name);
    // NewOnly makes the open fail if the file has appeared since the test above, so existing
    // contents are not emptied here.
    if (mark.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        mark.close();
    return name;
}

QString TImport::GetLogFileName()
{
    // Asked once and then kept: Execute may save the log twice in a run, and the second save has
    // to replace the first instead of opening another file.
    if (FLogFileName.isEmpty())
        FLogFileName = GetLogPath();
    return FLogFileName;
}

QString TImport::GetRowText() const
{
    // The log is read back as a ";"-separated text with the double quote: a cell holding either
    // is quoted (its quotes doubled), so that it comes back as it was.
    QStringList cells;
    // A cell 5";red is written as "5"";red". The joined text also identifies the row later, when
    // UndoBatch compares the batch with the logged lines.
    cells.reserve(FCells.size());
    for (const QString& cell : FCells) {
        if (cell.contains(QLatin1Char(';')) || cell.contains(QLatin1Char('"')))
            cells << QLatin1Char('"') + QString(cell).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
        else
            cells << cell;
    }
    return cells.join(QLatin1Char(';'));
}

void TImport::AddErrorLine(const QString& rowText, const QString& message)
{
    // UndoBatch finds the end of the row text by this mark, and AddGroupErrors builds the same
    // line, so all three must keep one format.
    FErrorLines << rowText + QStringLiteral(" #") + STR_ERROR_WORD.Text() + QLatin1Char(' ') + message;
}

void TImport::AddError(const QString& message)
{
    AddErrorLine(GetRowText(), message);
}

// Notes go to a list of their own. FErrorLines does not grow, so Execute does not take the row for
// a failed one.
void TImport::AddNote(const QString& message)
{
    FNoteLines << QStringLiteral("#") + STR_NOTE_WORD.Text() + QLatin1Char(' ') + GetRowText() + QStringLiteral(": ") +
                      message;
}

// Logs the rows that had been accepted but were lost with their transaction, then empties the
// batch so that they are not reported again. The reason is placed inside a fixed sentence, which
// sets these lines apart from rows that failed by themselves.
void TImport::UndoBatch(const QString& reason)
{
    const QString message = Format(STR_UNDONE_WITH_BATCH, {reason}, FFormat);
    // A row already logged (a grouped row whose group failed) keeps its first reason.
    QSet<QString> logged;
    for (const QString& line : std::as_const(FErrorLines)) {
        // Searching from the end passes over a mark that a cell itself may hold. With "Error" as
        // the word, "A;1 #Error reason" gives the row text "A;1".
        const qsizetype mark = line.lastIndexOf(QStringLiteral(" #") + STR_ERROR_WORD.Text() + QLatin1Char(' '));
        if (mark >= 0)
            logged.insert(line.left(mark));
    }
    // The set is not extended in this loop, so two equal rows of the batch both get a line.
    for (const QString& row : std::as_const(FBatchRows))
        if (!logged.contains(row))
            AddErrorLine(row, message);
    FBatchRows.clear();
}

// Ends one batch and opens the next. The list of rows must be emptied with a successful commit,
// since a later failure can no longer undo them. A refused commit does not stop the run: its rows
// are logged and the import goes on.
void TImport::CommitBatch()
{
    if (!FTransaction)
        return;
    if (FTransaction->InTransaction()) {
        try {
            FTransaction->Commit();
            FBatchRows.clear();
        } catch (const Exception& e) {
            // What the batch wrote is gone with the refused commit.
            const QString reason = e.Message();
            // The refused commit may leave the transaction open. An error from this rollback is
            // swallowed, so that the commit's own reason is the one logged.
            try {
                if (FTransaction->InTransaction())
                    FTransaction->Rollback();
            } catch (...) {
            }
            UndoBatch(reason);
        }
    }
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
}

// Works in two modes. With savepoints a row stands by itself: if it fails, the transaction goes
// back to the start of that row and the rest of the batch stays. Without them Execute undoes
// nothing for a failed row and only sees to the log. In both modes a row that fails in ImportRow
// does not end the run.
void TImport::Execute()
{
    BeginImport();
    if (FTransaction && !FTransaction->InTransaction())
        FTransaction->StartTransaction();
    const bool savepoints = RowsInSavepoints() && FDatabase && FTransaction;
    for (int row = 1; row <= FRowCount; ++row) {
        FCells.clear();
        if (FSourceCells)
            TMapingUtil::GetRow(row, FRowCount, FColCount, *FSourceCells, FCells);
        // Compared with the count after the row, this tells whether the row has logged something
        // itself.
        const qsizetype before = FErrorLines.size();
        bool ok = false;
        QString reason;
        // Declared outside the try, so that the savepoint outlives a throw from ImportRow and can
        // be rolled back below.
        std::unique_ptr<TIBSavepoint> step;
        try {
            if (ProgressBar)
                ProgressBar->setValue(row);
            ProcessMessages();
            if (ProgressLabel)
                ProgressLabel->setText(Format(STR_IMPORTING_ROW, {row, FRowCount}, FFormat));
            ProcessMessages();
            if (savepoints) {
                // A savepoint can only be set inside a running transaction.
                if (!FTransaction->InTransaction())
                    FTransaction->StartTransaction();
                step = std::make_unique<TIBSavepoint>(FDatabase, FTransaction);
            }
            ok = ImportRow();
        } catch (const EImportRowRefused&) {
            // No reason is kept, because Refuse has already logged the row and a second line is
            // not wanted.
            ok = false;
        } catch (const Exception& e) {
            ok = false;
            reason = e.Message();
        } catch (const std::exception& e) {
            ok = false;
            reason = QString::fromUtf8(e.what());
        }
        if (savepoints) {
            // A row that logged a refusal is not kept, whatever it answered.
            const bool failed = !ok || FErrorLines.size() > before;
            if (failed) {
                bool alive = true;
                try {
                    // If setting the savepoint itself failed there is no step to roll back, and
                    // the transaction is asked directly whether it still runs.
                    alive = step ? step->Rollback() : FTransaction->InTransaction();
                } catch (...) {
                    alive = false;
                }
                // The savepoint belongs to the old transaction, so it goes before a new one may be
                // started below.
                step.reset();
                // A row that logged nothing gets its line here; otherwise only its first line
                // stays. With 4 lines before and 6 now, the loop removes index 5 and keeps index
                // 4.
                if (FErrorLines.size() == before)
                    AddError(reason.isEmpty() ? STR_ROW_NOT_SAVED.Text() : reason);
                else
                    while (FErrorLines.size() > before + 1) // one line a failed row
                        FErrorLines.removeAt(before + 1);
                if (!alive) {
                    // The failure took the whole transaction with it: the rows saved since the
                    // last commit are gone too.
                    UndoBatch(reason.isEmpty() ? STR_ROW_NOT_SAVED.Text() : reason);
                    if (!FTransaction->InTransaction())
                        FTransaction->StartTransaction();
                }
            } else {
                try {
                    // Released before the row is recorded, so that a row whose release fails does
                    // not enter the batch as accepted.
                    step->Release();
                    FBatchRows << GetRowText();
                } catch (const Exception& e) {
                    step.reset();
                    AddError(e.Message());
                    UndoBatch(e.Message());
                    if (!FTransaction->InTransaction())
                        FTransaction->StartTransaction();
                }
            }
        } else if (!ok) {
            // A grouped row: the lines the row added may be its group's; it is logged itself
            // when nothing names it.
            if (FErrorLines.size() == before)
                AddError(reason.isEmpty() ? STR_ROW_NOT_SAVED.Text() : reason);
        } else {
            // Unlike in the savepoint mode, lines logged during the row do not count against it
            // here, as they may name other rows of its group.
            FBatchRows << GetRowText();
        }
        // If CanCommitNow answers no at row 100, the next chance is row 200 and not row 101. With
        // FHoldCommit set, neither this commit nor the final one is made, and the transaction is
        // left to the caller.
        if (row % 100 == 0 && CanCommitNow() && !FHoldCommit) {
            CommitBatch();
            TrimWorkingSet();
        }
    }
    FCells.clear();
    // The end first (a grouped importer writes its last group there), then the final commit; a
    // refused commit logs its rows, and the counts and the log follow.
    EndImport();
    // Taken after EndImport, which has already saved the log. If the final commit adds lines
    // beyond this count, the log is written once more in full.
    const qsizetype logged = FErrorLines.size();
    if (!FHoldCommit)
        CommitBatch();
    if (FErrorLines.size() != logged) {
        FFailedCount = int(FErrorLines.size());
        // The first save may have failed where the second succeeds; clearing makes the last
        // attempt decide.
        FLogError.clear();
        SaveLog();
    }
    // Thrown last, so that a log that cannot be written does not keep the final commit from being
    // made.
    if (!FLogError.isEmpty())
        throw Exception(FLogError);
}

// Columns count from 1. A row too short for its mapped column reads as empty instead of failing.
QString TImport::CellOf(int column) const
{
    if (column < 1 || column > FCells.size())
        return QString();
    return FCells.at(column - 1);
}

// Logs first and then throws, which is why Execute needs no reason from EImportRowRefused. Since
// it does not return, the readers can assign prop.Value right after their checks.
void TImport::Refuse(const TFieldProperty& prop, const QString& cell, const QString& reason, const QString& join)
{
    AddError(ImportFieldCaption(prop.Caption) + join + cell + QStringLiteral(", ") + reason);
    throw EImportRowRefused(reason);
}

// Handles three kinds: a code is refused for a quote or for its length, a name for its length
// only, and a text is cut to fit. The returned string is empty on every path; a bad cell leaves by
// exception.
QString TImport::ReadString(TFieldPropString& prop)
{
    if (prop.Kind != fkCode && prop.Kind != fkName && prop.Kind != fkText)
        KindAssertion(__LINE__);
    // Column 0 stands for a field with no column, and prop.Value keeps what it had.
    if (prop.Column == 0)
        return QString();
    const QString cell = CellOf(prop.Column);
    if (prop.Kind == fkCode && (cell.contains(QLatin1Char('\'')) || cell.contains(QLatin1Char('"'))))
        Refuse(prop, cell, STR_CONTAIN_QUOTE);
    if (prop.Kind == fkText) {
        // A negative MaxLength means that the text is not cut.
        prop.Value = prop.MaxLength >= 0 ? cell.left(prop.MaxLength) : cell;
        return QString();
    }
    if (cell.size() > prop.MaxLength)
        Refuse(prop, cell, prop.Kind == fkCode ? STR_NUMBER_TOO_LONG.Text() : STR_NAME_TOO_LONG.Text());
    prop.Value = cell;
    return QString();
}

QString TImport::CheckNoLineBreak(TFieldPropString& prop)
{
    // Looks at prop.Value and not at the cell, so the field has to be read first.
    if (prop.Value.contains(QLatin1Char('\r')) || prop.Value.contains(QLatin1Char('\n')))
        Refuse(prop, prop.Value, STR_CONTAIN_ENTER);
    return QString();
}

QString TImport::RemoveThousandSeparator(const QString& text) const
{
    // A null separator means that the format has none, and nothing is to be removed.
    if (FFormat.ThousandSeparator.isNull())
        return text;
    QString out = text;
    out.remove(FFormat.ThousandSeparator);
    return out;
}

// Reads an optional sign, whole digits with group marks and a decimal part. False means that the
// text is no number. True with outOfRange set means a number too large, and value is then left
// untouched, so callers have to test both before using it.
bool TImport::ParseAmount(const QString& text, const TFormatSettings& format, Currency& value, bool& outOfRange)
{
    outOfRange = false;
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    // The sign is taken only here, in front; a text such as "5-" fails in the loop.
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    QString whole;
    QString fraction;
    bool inFraction = false;
    bool lastWasGroup = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        // isDigit also accepts digits of other scripts; the second test narrows it to 0 to 9.
        if (c.isDigit() && c.unicode() < 128) {
            (inFraction ? fraction : whole) += c;
            lastWasGroup = false;
        } else if (!inFraction && c == format.DecimalSeparator) {
            // With comma and point as marks, "1,234.5" passes while "1,.5" is refused.
            if (lastWasGroup)
                return false;
            inFraction = true;
        } else if (!inFraction && !format.ThousandSeparator.isNull() && c == format.ThousandSeparator &&
                   c != format.DecimalSeparator) {
            // A group mark stands between digits of the whole part only.
            if (whole.isEmpty() || lastWasGroup)
                return false;
            lastWasGroup = true;
        } else {
            return false;
        }
    }
    if (lastWasGroup || (whole.isEmpty() && fraction.isEmpty()))
        return false;
    // Digits beyond the fourth decimal round the fourth, half away from zero.
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    // Checked before scaling: fourteen digits times 10000 stay below 10^18, and 64 bits hold about
    // 9.22 * 10^18. Leading zeros have been dropped and do not count towards the limit.
    if (whole.size() > 14) {
        outOfRange = true;
        return true;
    }
    int64_t raw = whole.isEmpty() ? 0 : whole.toLongLong();
    int64_t frac = 0;
    // Missing decimals are filled with zeros, and raw counts ten-thousandths. "1234.56785" gives
    // 1234 * 10000 + 5678 = 12345678; the fifth decimal, 5, then lifts it to 12345679, which is
    // 1234.5679.
    for (int d = 0; d < 4; ++d)
        frac = frac * 10 + (d < fraction.size() ? fraction[d].digitValue() : 0);
    raw = raw * 10000 + frac;
    if (fraction.size() > 4 && fraction[4].digitValue() >= 5)
        ++raw;
    if (raw > MaxAmountRaw) {
        outOfRange = true;
        return true;
    }
    // The sign comes after the rounding, so "-0.00005" becomes -0.0001 just as "0.00005" becomes
    // 0.0001.
    value = Currency::FromRaw(negative ? -raw : raw);
    return true;
}

QString TImport::ReadCurrency(TFieldPropCurrency& prop)
{
    if (prop.Kind != fkMoney)
        KindAssertion(__LINE__);
    if (prop.Column == 0)
        return QString();
    QString cell = CellOf(prop.Column);
    // An empty cell counts as zero. The zero is also written back into FCells, so a log line for
    // this row shows it.
    if (cell.trimmed().isEmpty()) {
        cell = QStringLiteral("0");
        if (prop.Column >= 1 && prop.Column <= FCells.size())
            FCells[prop.Column - 1] = cell;
    }
    Currency value;
    bool outOfRange = false;
    if (!ParseAmount(cell, FFormat, value, outOfRange))
        Refuse(prop, cell, STR_INVALID_NUMERIC, QStringLiteral(" = "));
    if (outOfRange)
        Refuse(prop, cell, STR_AMOUNT_OUT_OF_RANGE, QStringLiteral(" = "));
    prop.Value = value;
    return QString();
}

QString TImport::ReadCurrencies(TFieldPropCurrencies& prop, bool aboveZero)
{
    if (prop.Columns.isEmpty())
        return QString();
    // Starts from zero, so that the sum of the previous row is not carried over.
    prop.Value = Currency();
    for (const QString& columnText : std::as_const(prop.Columns)) {
        bool isNumber = false;
        // Columns are held as text. One that is not a number is a mistake in the field's setup, so
        // it ends in the assertion and not in a refused cell.
        const int column = columnText.trimmed().toInt(&isNumber);
        if (!isNumber)
            KindAssertion(__LINE__);
        QString cell = CellOf(column);
        if (cell.trimmed().isEmpty()) {
            cell = QStringLiteral("0");
            if (column >= 1 && column <= FCells.size())
                FCells[column - 1] = cell;
        }
        Currency amount;
        if (prop.Kind == fkMoney) {
            bool outOfRange = false;
            if (!ParseAmount(cell, FFormat, amount, outOfRange))
                Refuse(prop, cell, STR_INVALID_NUMERIC, QStringLiteral(" = "));
            if (outOfRange)
                Refuse(prop, cell, STR_AMOUNT_OUT_OF_RANGE, QStringLiteral(" = "));
        } else {
            amount = Currency(int64_t(ReadIntegerCell(column, 0, prop.Caption)));
        }
        // With aboveZero an empty cell is refused too, as it was read as 0. Negative amounts are
        // refused in either case, column by column: 5 and -3 fail although their sum is 2.
        if (aboveZero && amount == Currency())
            Refuse(prop, cell, Format(STR_MUST_BE_BIGGER, {ImportFieldCaption(prop.Caption)}, FFormat));
        if (amount < Currency())
            Refuse(prop, cell, Format(STR_CANNOT_BE_LESS, {ImportFieldCaption(prop.Caption)}, FFormat));
        // Added as raw counts, hence without rounding. Amounts that are each in range can exceed
        // it together, so the sum is tested again.
        const int64_t sum = prop.Value.Raw() + amount.Raw();
        if (sum > MaxAmountRaw || sum < -MaxAmountRaw)
            Refuse(prop, cell, STR_AMOUNT_OUT_OF_RANGE, QStringLiteral(" = "));
        prop.Value = Currency::FromRaw(sum);
    }
    return QString();
}

QString TImport::ReadDate(TFieldPropDate& prop)
{
    if (prop.Kind != fkDate)
        KindAssertion(__LINE__);
    if (prop.Column == 0)
        return QString();
    const QString cell = CellOf(prop.Column);
    // An empty cell is not an error: it takes FDefaultDate, which the constructor sets to Date().
    if (cell.trimmed().isEmpty()) {
        prop.Value = FDefaultDate;
        return QString();
    }
    TDateTime value;
    if (!ParseDate(cell, FFormat, value))
        Refuse(prop, cell, STR_INVALID_DATE);
    prop.Value = value;
    return QString();
}

// Reads a date in one of two ways. A format with separators is left to StrToDateSafe. A format of
// letters alone, such as ddmmyyyy, gives nothing to split the text at, so the text is cut here by
// fixed widths.
bool TImport::ParseDate(const QString& text, const TFormatSettings& format, TDateTime& value)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 64)
        return false;
    // The parts of the format: a letter and how often it stands in a row.
    struct TPart {
        QChar letter;
        int width;
    };
    QList<TPart> parts;
    bool marked = false;
    for (const QChar ch : format.ShortDateFormat) {
        // Quotes in the format are passed over and do not count as separators.
        if (ch == u'\'' || ch == u'"')
            continue;
        if (!ch.isLetter()) {
            marked = true;
            break;
        }
        const QChar c = ch.toLower();
        if (!parts.isEmpty() && parts.last().letter == c)
            ++parts.last().width;
        else
            parts.append({c, 1});
    }
    if (marked || parts.isEmpty()) {
        try {
            value = StrToDateSafe(t, format);
            return true;
        } catch (const Exception&) {
            return false;
        }
    }
    // -1 marks a part that has not been read, which also lets the loop refuse a format that names
    // a part twice.
    int day = -1, month = -1, year = -1, yearWidth = 0;
    qsizetype at = 0;
    for (const TPart& p : std::as_const(parts)) {
        // Day and month take two digits however often their letter stands; a year takes two for y
        // or yy and four otherwise. With ddmmyy, "050324" gives day 5, month 3 and year 24.
        const int width = p.letter == u'y' ? (p.width <= 2 ? 2 : 4) : 2;
        if (at + width > t.size())
            return false;
        int v = 0;
        for (qsizetype i = at; i < at + width; ++i) {
            const char16_t u = t.at(i).unicode();
            if (u < u'0' || u > u'9')
                return false;
            v = v * 10 + (u - u'0');
        }
        at += width;
        if (p.letter != u'd' && p.letter != u'm' && p.letter != u'y')
            return false;
        int& slot = p.letter == u'd' ? day : p.letter == u'm' ? month : year;
        if (slot >= 0)
            return false;
        slot = v;
        if (p.letter == u'y')
            yearWidth = width;
    }
    // Characters left over or a missing part refuse the date, so ddmmyyyy needs exactly eight
    // digits.
    if (at != t.size() || day < 0 || month < 0 || year < 0)
        return false;
    // The century depends on the format's window and on the current year, so the same text may
    // give another year in a later run.
    if (yearWidth == 2)
        year = ExpandTwoDigitYear(year, format.TwoDigitYearCenturyWindow, QDate::currentDate().year());
    const QDate date(year, month, day);
    // The parts were only checked to be digits; isValid refuses dates such as 31 April.
    if (year < 1 || !date.isValid())
        return false;
    value = TDateTime::FromQDate(date);
    return true;
}

// Answers 1 or 0, and -1 for a text it does not know. Blanks are dropped wherever they stand and
// case is ignored, so " Yes " is 1; an empty cell is 0.
int TImport::StrToBoolean(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    t = t.toUpper();
    if (t.isEmpty() || t == QLatin1String("F") || t == QLatin1String("N") || t == QLatin1String("0") ||
        t == QLatin1String("FALSE") || t == QLatin1String("NO"))
        return 0;
    if (t == QLatin1String("T") || t == QLatin1String("TRUE") || t == QLatin1String("Y") || t == QLatin1String("1") ||
        t == QLatin1String("YES"))
        return 1;
    return -1;
}

// Booleans go through StrToBoolean and other kinds through ReadIntegerCell; an empty cell ends as
// 0 in both.
QString TImport::ReadInteger(TFieldPropInteger& prop)
{
    if (prop.Column == 0)
        return QString();
    if (prop.Kind == fkBoolean) {
        const QString cell = CellOf(prop.Column);
        const int b = StrToBoolean(cell);
        if (b < 0)
            Refuse(prop, cell, STR_INVALID_BOOLEAN);
        prop.Value = b;
        return QString();
    }
    prop.Value = ReadIntegerCell(prop.Column, prop.Value, prop.Caption);
    return QString();
}

// Column 0 hands back the value passed in, while an empty cell gives 0 whatever that value was.
int32_t TImport::ReadIntegerCell(int column, int32_t value, const QString& caption)
{
    if (column == 0)
        return value;
    const QString cell = CellOf(column);
    if (cell.trimmed().isEmpty())
        return 0;
    TFieldProperty prop;
    // Refuse needs a field for its message; this temporary one carries just the caption.
    prop.Caption = caption;
    // Stays unset when ParseAmount reports outOfRange, so the fraction is looked at only when it
    // does not.
    Currency amount;
    bool outOfRange = false;
    // A whole number, in the run's format: its group marks may stand, a decimal part only when
    // it is nothing (a spreadsheet's "12,00").
    if (!ParseAmount(cell, FFormat, amount, outOfRange) || (!outOfRange && amount.HasFraction()))
        Refuse(prop, cell, STR_INVALID_NUMERIC, QStringLiteral(" = "));
    // Tested before the cast, so that 3000000000 is refused and not wrapped into another number.
    if (outOfRange || amount.Trunc() > std::numeric_limits<int32_t>::max() ||
        amount.Trunc() < std::numeric_limits<int32_t>::min())
        Refuse(prop, cell, STR_INTEGER_OUT_OF_RANGE, QStringLiteral(" = "));
    return int32_t(amount.Trunc());
}

// Without a column or with an empty list the value stays as it is; otherwise a text the list does
// not know sets it to -1.
void TImport::LookupInteger(int column, int32_t& value, const TMapingList* list)
{
    if (column == 0 || !list || list->empty())
        return;
    // Column -1, or one beyond the row, looks up the empty text, so a record with an empty name
    // can supply the choice.
    const QString text = (column == -1 || column > FCells.size()) ? QString() : CellOf(column);
    value = TMapingUtil::FindValue(list, text);
}

// Unlike LookupInteger it does not skip an empty list: prop.Value then becomes empty, as it does
// for an unknown text.
void TImport::LookupString(TFieldPropString& prop, const TMapingList* list)
{
    if (prop.Column == 0 || !list)
        return;
    const QString text = (prop.Column == -1 || prop.Column > FCells.size()) ? QString() : CellOf(prop.Column);
    prop.Value = TMapingUtil::FindCode(list, text);
}

// ---- TImportList ----

void TImportList::AddGroupErrors(const QString& message)
{
    // FGroupRows holds finished row texts, since FCells has only the current row. The list is not
    // emptied here.
    for (const QString& line : std::as_const(FGroupRows))
        FErrorLines << line + QStringLiteral(" #") + STR_ERROR_WORD.Text() + QLatin1Char(' ') + message;
}

// ---- lookup choices from the company ----

namespace {

// Tells LoadLookUp where a choice keeps its key: Id fills Value, Code fills Code, and NumberName
// fills Code and also puts the number into the name.
enum class TChoiceForm { Id, NumberName, Code };

struct TLookUpQuery {
    TChoiceForm Form;
    const char* Sql;
};

// An account with no child account.
#define LEAF_ACCOUNT " not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = a.GLACCOUNT) "
// types is a string literal pasted into the statement: "18, 19" becomes in (18, 19). LEAF_ACCOUNT
// refers to the outer table as a, so a query using it must give GLACCNT that alias.
#define LEAF_ACCOUNT_CHOICE(types)                                                                              \
    "select a.GLACCOUNT as LOOKUPNO, a.ACCOUNTNAME as NAME from GLACCNT a where a.ACCOUNTTYPE in (" types ")" \
    " and coalesce(a.SUSPENDED, 0) = 0 and coalesce(a.ISROOT, 0) = 0 and" LEAF_ACCOUNT "order by a.GLACCOUNT"

// The column aliases are an agreement with LoadLookUp: NAME in each query, and LOOKUPID, LOOKUPNO
// or LOOKUPCODE according to the form. False sends the caller to the fixed choices.
bool QueryOf(int kind, TLookUpQuery& q)
{
    switch (kind) {
    case lkTax: q = {TChoiceForm::Id, "select TAXNAME as NAME, TAXID as LOOKUPID from TAX"}; return true;
    case lkCurrency: q = {TChoiceForm::Id, "select CURRENCYNAME as NAME, CURRENCYID as LOOKUPID from CURRENCY"}; return true;
    case lkTerm: q = {TChoiceForm::Id, "select TERMNAME as NAME, TERMID as LOOKUPID from TERMOPMT"}; return true;
    case lkSalesman:
        // In SQL a null joined to a text gives null; coalesce keeps the name when one of its
        // halves is missing.
        q = {TChoiceForm::Id, "select coalesce(LASTNAME, '') || coalesce(FIRSTNAME, '') as NAME, SALESMANID as LOOKUPID "
                              "from SALESMAN"};
        return true;
    case lkCustomerType: q = {TChoiceForm::Id, "select TYPENAME as NAME, CUSTOMERTYPEID as LOOKUPID from CUSTTYPE"}; return true;
    case lkVendor: q = {TChoiceForm::Id, "select NAME, ID as LOOKUPID from PERSONDATA where PERSONTYPE = 1"}; return true;
    case lkFiscalType: q = {TChoiceForm::Id, "select FAFISDESC as NAME, ASSETFISTYPE as LOOKUPID from FAFISCAL"}; return true;
    case lkAssetType: q = {TChoiceForm::Id, "select FATYPEDESC as NAME, ASSETTYPE as LOOKUPID from FASETTYP"}; return true;
    case lkDepartment:
        // coalesce treats a null flag as 0, so a department without the flag is still offered.
        q = {TChoiceForm::Id, "select DEPTNAME as NAME, DEPTID as LOOKUPID from DEPARTMENT where coalesce(ISROOT, 0) = 0"};
        return true;
    case lkFixedAssetAccount: q = {TChoiceForm::NumberName, LEAF_ACCOUNT_CHOICE("11")}; return true;
    case lkAccumDeprAccount: q = {TChoiceForm::NumberName, LEAF_ACCOUNT_CHOICE("12")}; return true;
    // By the numbers of ImportAccountTypeName these are cost of goods sold and expense.
    case lkExpenseAccount: q = {TChoiceForm::NumberName, LEAF_ACCOUNT_CHOICE("18, 19")}; return true;
    case lkAccount:
        q = {TChoiceForm::NumberName,
             "select a.GLACCOUNT as LOOKUPNO, a.ACCOUNTNAME as NAME from GLACCNT a where coalesce(a.SUSPENDED, 0) = 0"
             " and coalesce(a.ISROOT, 0) = 0 and" LEAF_ACCOUNT "order by a.GLACCOUNT"};
        return true;
    case lkTaxCode: q = {TChoiceForm::Code, "select TAXNAME as NAME, TAXCODE as LOOKUPCODE from TAX"}; return true;
    // A warehouse's name serves as its code too.
    case lkWarehouse: q = {TChoiceForm::Code, "select NAME, NAME as LOOKUPCODE from WAREHS"}; return true;
    case lkOpeningAccount:
        // Cash and bank accounts, type 7, are offered only in the company's default currency; the
        // other listed types in any currency. Receivables, inventory, fixed assets and payables
        // (8, 9, 11 and 13) are among those left out.
        q = {TChoiceForm::NumberName,
             "select a.GLACCOUNT as LOOKUPNO, a.ACCOUNTNAME as NAME from GLACCNT a where coalesce(a.ISROOT, 0) = 0 and"
             LEAF_ACCOUNT "and ((a.ACCOUNTTYPE = 7 and a.CURRENCYID = (select first 1 DEFAULTCURRENCYID from COMPANY))"
             " or a.ACCOUNTTYPE in (10, 14, 15, 16, 20, 21))"};
        return true;
    case lkCustomer:
        q = {TChoiceForm::Id, "select NAME, ID as LOOKUPID from PERSONDATA where PERSONTYPE = 0 order by PERSONNO"};
        return true;
    case lkItemCategory:
        q = {TChoiceForm::Id, "select NAME, CATEGORYID as LOOKUPID from ITEMCATEGORY order by NAME"};
        return true;
    case lkItem:
        q = {TChoiceForm::NumberName,
             "select ITEMNO as LOOKUPNO, ITEMDESCRIPTION as NAME from ITEM where ITEMTYPE in (0, 1)"
             " and coalesce(SUSPENDED, 0) = 0 and coalesce(ISROOT, 0) = 0 order by ITEMNO"};
        return true;
    case lkProjectCost:
        q = {TChoiceForm::NumberName,
             "select PROJECTCOSTNO as LOOKUPNO, DESCRIPTION as NAME from PROJECTCOST where coalesce(SUSPENDED, 0) = 0"
             " order by PROJECTCOSTNO"};
        return true;
    case lkInputTaxType:
        q = {TChoiceForm::Id, "select TAXNAME as NAME, ID as LOOKUPID from TAXTYPE_IN order by TAXCODE"};
        return true;
    case lkOutputTaxType:
        q = {TChoiceForm::Id, "select TAXNAME as NAME, ID as LOOKUPID from TAXTYPE_OUT order by TAXCODE"};
        return true;
    case lkProject:
        q = {TChoiceForm::Id, "select PROJECTNAME as NAME, PROJECTID as LOOKUPID from PROJECT where PROJECTTYPE = 0"
                              " and coalesce(ISROOT, 0) = 0"};
        return true;
    case lkProductionExpense:
        q = {TChoiceForm::NumberName,
             "select EXPENSENO as LOOKUPNO, EXPENSENAME as NAME from PRODEXPENSE where coalesce(SUSPENDED, 0) = 0"
             " order by EXPENSENO"};
        return true;
    case lkMaterialItem:
        // In a tree numbered by left and right bounds, a difference of 1 means that nothing lies
        // beneath the entry, so only items without children are offered.
        q = {TChoiceForm::NumberName,
             "select ITEMNO as LOOKUPNO, ITEMDESCRIPTION as NAME from ITEM where RGT - LFT = 1 and ITEMTYPE = 0"
             " and INVENTORYGROUP in (2, 3) and coalesce(SUSPENDED, 0) = 0 and coalesce(ISROOT, 0) = 0 order by ITEMNO"};
        return true;
    case lkProductItem:
        q = {TChoiceForm::NumberName,
             "select ITEMNO as LOOKUPNO, ITEMDESCRIPTION as NAME from ITEM where RGT - LFT = 1 and ITEMTYPE = 0"
             " and INVENTORYGROUP in (0, 1, 2) and coalesce(SUSPENDED, 0) = 0 and coalesce(ISROOT, 0) = 0 order by ITEMNO"};
        return true;
    case lkCostAccount:
        q = {TChoiceForm::NumberName,
             "select a.GLACCOUNT as LOOKUPNO, a.ACCOUNTNAME as NAME from GLACCNT a where a.ACCOUNTTYPE in (10, 20, 19, 18)"
             " and" LEAF_ACCOUNT};
        return true;
    case lkAnalysisCategory:
        q = {TChoiceForm::Id, "select NAME, ID as LOOKUPID from PPACATEGORY order by NAME"};
        return true;
    default:
        return false;
    }
}

#undef LEAF_ACCOUNT_CHOICE
#undef LEAF_ACCOUNT

} // namespace

// Replaces the list with the choices of the kind. Fixed kinds return before the statement is
// touched; the others run their query on the caller's sql, which has to be connected already.
void TMapingUtil::LoadLookUp(TIBSQL& sql, TMapingList& list, int kind)
{
    ClearList(list);
    TLookUpQuery query{};
    if (!QueryOf(kind, query)) {
        list = FixedChoices(kind);
        return;
    }
    // The statement may still be open from an earlier use, for instance after an exception in the
    // loop below.
    sql.Close();
    sql.SetSQLText(QString::fromLatin1(query.Sql));
    sql.ExecQuery();
    while (!sql.Eof()) {
        TMapingRecord r;
        const QString name = sql.FieldByName(QStringLiteral("NAME")).AsString();
        switch (query.Form) {
        case TChoiceForm::Id:
            r.Name = name;
            r.Value = sql.FieldByName(QStringLiteral("LOOKUPID")).AsInteger();
            break;
        case TChoiceForm::NumberName: {
            const QString number = sql.FieldByName(QStringLiteral("LOOKUPNO")).AsString();
            // Number "1100" and name "Cash" give the choice "1100, Cash" with the code "1100". A
            // text must have this joined form for FindCode to find it.
            r.Name = number + QStringLiteral(", ") + name;
            r.Code = number;
            break;
        }
        case TChoiceForm::Code:
            r.Name = name;
            r.Code = sql.FieldByName(QStringLiteral("LOOKUPCODE")).AsString();
            break;
        }
        AddMapping(list, r);
        sql.Next();
    }
    sql.Close();
}
