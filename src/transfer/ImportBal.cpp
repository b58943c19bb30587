/*
 * Carries the closing balances of one ledger year from a source folder's tables into a target
 * folder's tables as the opening balances of the following year, adding the balance sheet accounts
 * the target lacks. Import resolves and locks the files, reads all four tables into memory and
 * changes only the target's two tables there. The changed tables are written to a temporary folder
 * inside the target, read back, and swapped in by renaming, with the former files put aside until
 * every swap has succeeded. The helpers turn missing files, missing fields and table faults into
 * exceptions, so nearly every check fails before a target file is touched.
 */
#include "transfer/ImportBal.h"
#include "imports/ParadoxTable.h"
#include "imports/TableReader.h"
#include "os/FileLock.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "rtl/Windows1252.h"
#include "transfer/ConsolidationText.h"
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

const QString AccountsTable = QStringLiteral("glaccnt.db");
const QString FiguresTable = QStringLiteral("glactual.db");

// The result is never negative and indexes directly into a row of the same table; a lacking field
// raises instead, naming the file.
int Column(const TParadoxTable& table, const QString& name, const QString& file)
{
    const int i = table.FieldIndex(name);
    if (i < 0)
        throw Exception(Format(ConsolidationText::STR_BAD_TABLE.Text(), {file, Format(ConsolidationText::STR_TABLE_NO_FIELD.Text(), {name})}));
    return i;
}

// An account number the target's field cannot hold whole would be cut into another number.
void CheckAccountFits(const QString& account, const TParadoxTable& table, int field, const QString& file)
{
    // The length is counted in Windows-1252 bytes, as the text is stored: with a field length of
    // 8, a nine-character number is refused. Fields that are not text pass unchecked.
    const TParadoxField& f = table.Fields[field];
    if (f.Type == TParadoxTable::Alpha && TextToWindows1252(account).size() > f.Length)
        throw Exception(Format(ConsolidationText::STR_ACCOUNT_TOO_LONG.Text(), {account, QDir::toNativeSeparators(file), QString::number(f.Length)}));
}

// A table read whole; what keeps it from being read is told in the clerk's language.
TParadoxTable ReadTable(const QString& file)
{
    // Only ETableError is translated here; any other exception passes through unchanged.
    try {
        return TParadoxTable::Read(file);
    } catch (const ETableError& e) {
        QString reason;
        switch (e.Fault()) {
        case ETableError::FileNotFound: reason = ConsolidationText::STR_TABLE_NO_FILE.Text(); break;
        case ETableError::Encrypted: reason = ConsolidationText::STR_TABLE_ENCRYPTED.Text(); break;
        case ETableError::FileTooLarge:
        case ETableError::TableTooLarge:
        case ETableError::CellTooLong: reason = ConsolidationText::STR_TABLE_TOO_LARGE.Text(); break;
        case ETableError::CellUnreadable:
            // A known row names the record in the message. Without one the fault falls through to
            // the default and the file is reported as not being a table.
            if (e.Row() > 0) {
                reason = Format(ConsolidationText::STR_TABLE_RECORD.Text(), {QString::number(e.Row())});
                break;
            }
            [[fallthrough]];
        default: reason = ConsolidationText::STR_TABLE_NOT_TABLE.Text(); break;
        case ETableError::MemoUnreadable: reason = Format(ConsolidationText::STR_TABLE_MEMO.Text(), {QString::number(e.Row())}); break;
        }
        throw Exception(Format(ConsolidationText::STR_BAD_TABLE.Text(), {QDir::toNativeSeparators(file), reason}));
    }
}

// The memo file beside a table as it lies in the folder, found without regard to letter case;
// empty when there is none.
QString MemoFileBeside(const QString& table)
{
    const QFileInfo info(table);
    // Only the last extension is replaced, so "glaccnt.db" looks for "glaccnt.mb".
    const QString wanted = info.completeBaseName() + QStringLiteral(".mb");
    for (const QString& entry : info.dir().entryList(QDir::Files))
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return info.dir().filePath(entry);
    return QString();
}

// Import asks this for both the accounts and the figures, so a type listed here keeps an account
// from being added and its balance from being carried forward. An unknown type, read as 0, counts
// as carried.
bool ProfitAndLoss(int type)
{
    return type == 17 || type == 18 || type == 19;
}

// The written table keeps the target's fields (a memo stays a memo, written whole into the
// memo file beside the table); a kind the ledger tables do not use becomes a text field.
QList<TParadoxField> WritableFields(const QList<TParadoxField>& fields)
{
    // Fields keep their number and order, so column indexes found in the table read also hold for
    // the table written. Each field is a copy, which leaves the caller's list unchanged.
    QList<TParadoxField> out;
    for (TParadoxField f : fields) {
        switch (f.Type) {
        case TParadoxTable::Alpha:
        case TParadoxTable::Short:
        case TParadoxTable::Long:
        case TParadoxTable::Number:
        case TParadoxTable::Logical:
        case TParadoxTable::Memo:
            break;
        default:
            f.Type = TParadoxTable::Alpha;
            f.Length = 240;
            break;
        }
        out.append(f);
    }
    return out;
}

// Makes a row match the fields from WritableFields: short rows are padded with nulls, and values
// of text and memo fields become strings, since a field turned into text may still hold another
// kind of value. Nulls stay null rather than becoming empty text.
QVariantList Fit(const QList<TParadoxField>& fields, QVariantList row)
{
    while (row.size() < fields.size())
        row.append(QVariant());
    for (int i = 0; i < fields.size(); ++i)
        if ((fields[i].Type == TParadoxTable::Alpha || fields[i].Type == TParadoxTable::Memo) && !row[i].isNull())
            row[i] = row[i].toString();
    return row;
}

} // namespace

// An empty folder name means the current directory at the time of construction.
TBalanceImport::TBalanceImport(const QString& targetFolder) : FTarget(targetFolder.isEmpty() ? QDir::currentPath() : targetFolder) {}

// Returns the path with the name spelled as it is on disk, which matters where file names are
// case-sensitive. A missing table raises.
QString TBalanceImport::TableFile(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    throw Exception(Format(ConsolidationText::STR_NO_TABLES.Text(), {QDir::toNativeSeparators(folder), name}));
}

// The set removes duplicates and sorts as numbers: rows of 2003, 2001 and 2003 give "2001",
// "2003". Rows without a year are skipped.
QStringList TBalanceImport::Years(const QString& folder)
{
    const QString file = TableFile(folder, FiguresTable);
    const TParadoxTable figures = ReadTable(file);
    const int year = Column(figures, QStringLiteral("GLYear"), file);
    std::set<int> years;
    for (const QVariantList& row : figures.Rows)
        if (!row[year].isNull())
            years.insert(row[year].toInt());
    QStringList out;
    for (int y : years)
        out << QString::number(y);
    return out;
}

// Works in ten-thousandths, the raw unit of Currency: an opening of 100 with amounts 25.5 and -10
// goes 1000000, 1255000, 1155000, which is 115.5. Rounding follows each addition, so twelve
// amounts of 0.00004 add nothing, whereas rounding only their sum would give 0.0005.
Currency TBalanceImport::ClosingBalance(double openingBalance, const double (&amounts)[12])
{
    // nearbyint rounds to the nearest with halves to even under the default rounding mode.
    // A figure beyond what an amount holds (a table's float can hold far more) is refused, never
    // turned into some other number.
    const auto checked = [](double count) {
        // The limit lies just under the largest 64-bit integer, because converting a double beyond
        // that range to int64_t is undefined. NaN and infinity are refused for the same reason.
        if (!std::isfinite(count) || std::fabs(count) >= 9.2e18)
            throw EConvertError(QStringLiteral("The balance is beyond what an amount can hold."));
        return count;
    };
    double count = checked(std::nearbyint(openingBalance * 10000.0));
    for (double amount : amounts)
        count = checked(std::nearbyint(count + amount * 10000.0));
    return Currency::FromRaw(int64_t(count));
}

TBalanceImport::TResult TBalanceImport::Import(const QString& sourceFolder, int year)
{
    const QString sourceDir = QDir(sourceFolder).absolutePath();
    // Canonical paths resolve links and relative parts, so the same folder reached by two
    // spellings is still recognised.
    if (QFileInfo(sourceDir).canonicalFilePath() == QFileInfo(FTarget).canonicalFilePath())
        throw Exception(ConsolidationText::STR_SAME_FOLDER.Text());
    const QString targetAccountsFile = TableFile(FTarget, AccountsTable);
    const QString targetFiguresFile = TableFile(FTarget, FiguresTable);
    const QString sourceAccountsFile = TableFile(sourceDir, AccountsTable);
    const QString sourceFiguresFile = TableFile(sourceDir, FiguresTable);
    // Every table is the import's alone while it runs: another import into the same folder, or
    // another program holding one of the tables, is told and nothing is read or written.
    std::vector<TExclusiveFileLock> locks;
    const auto lock = [&locks](const QString& path, const QString& message) {
        TExclusiveFileLock held;
        if (!held.Acquire(path)) {
            // A path reported as missing is passed over without a lock; any other refusal stops
            // the import.
            if (held.Missing())
                return;
            throw Exception(Format(message, {QDir::toNativeSeparators(path)}));
        }
        locks.push_back(std::move(held));
    };
    lock(FTarget, ConsolidationText::STR_FOLDER_IN_USE.Text());
    for (const QString& table : {targetAccountsFile, targetFiguresFile, sourceAccountsFile, sourceFiguresFile}) {
        lock(table, ConsolidationText::STR_TABLE_IN_USE.Text());
        // The memo file is locked as well because it is read with its table and, for the target,
        // may be replaced with it.
        if (const QString memos = MemoFileBeside(table); !memos.isEmpty())
            lock(memos, ConsolidationText::STR_TABLE_IN_USE.Text());
    }
    // Reading starts only after all locks are held. The target's tables are not const because the
    // import edits them in memory.
    TParadoxTable targetAccounts = ReadTable(targetAccountsFile);
    TParadoxTable targetFigures = ReadTable(targetFiguresFile);
    const TParadoxTable sourceAccounts = ReadTable(sourceAccountsFile);
    const TParadoxTable sourceFigures = ReadTable(sourceFiguresFile);

    const int tAccount = Column(targetAccounts, QStringLiteral("GLAccount"), targetAccountsFile);
    const int tType = Column(targetAccounts, QStringLiteral("AccountType"), targetAccountsFile);
    const int sAccount = Column(sourceAccounts, QStringLiteral("GLAccount"), sourceAccountsFile);
    const int sType = Column(sourceAccounts, QStringLiteral("AccountType"), sourceAccountsFile);
    const int fAccount = Column(sourceFigures, QStringLiteral("GLAccount"), sourceFiguresFile);
    const int fYear = Column(sourceFigures, QStringLiteral("GLYear"), sourceFiguresFile);
    const int fKind = Column(sourceFigures, QStringLiteral("ActualBudget"), sourceFiguresFile);
    const int fOpening = Column(sourceFigures, QStringLiteral("OpeningBal"), sourceFiguresFile);
    int fAmount[12];
    // The fields are numbered from 1: p = 0 finds Amount1 and p = 11 finds Amount12.
    for (int p = 0; p < 12; ++p)
        fAmount[p] = Column(sourceFigures, QStringLiteral("Amount%1").arg(p + 1), sourceFiguresFile);
    const int gAccount = Column(targetFigures, QStringLiteral("GLAccount"), targetFiguresFile);
    const int gYear = Column(targetFigures, QStringLiteral("GLYear"), targetFiguresFile);
    const int gKind = Column(targetFigures, QStringLiteral("ActualBudget"), targetFiguresFile);
    const int gOpening = Column(targetFigures, QStringLiteral("OpeningBal"), targetFiguresFile);

    QList<int> figures;
    for (int r = 0; r < sourceFigures.Rows.size(); ++r)
        if (sourceFigures.Rows[r][fYear].toInt() == year)
            figures << r;
    // Every source account and every figure of the year counts one step, including those skipped
    // below, so the position ends exactly at the total: 40 accounts and 300 figures give 340.
    const int total = int(figures.size() + sourceAccounts.Rows.size());
    int position = 0;
    int written = 0;
    const auto step = [&] {
        ++position;
        if (OnProgress)
            OnProgress(position, total);
    };
    // Counts every row written to either new table, the target's existing rows included, not just
    // the additions.
    const auto wrote = [&] {
        ++written;
        if (OnRecordWritten)
            OnRecordWritten(written);
    };
    if (OnProgress)
        OnProgress(0, total);

    TResult result;
    // The accounts: the ones the target lacks, with the fields both tables have.
    // The kind of each account: the target's, else the source's (a revenue or expense account
    // that the target lacks stays out of both tables).
    QHash<QString, int> accountType;
    // The order of the two loops matters: insert replaces an earlier value, so the target's type
    // wins where both tables have the account.
    for (const QVariantList& row : sourceAccounts.Rows)
        accountType.insert(row[sAccount].toString().trimmed(), row[sType].toInt());
    QSet<QString> targetHas;
    for (const QVariantList& row : targetAccounts.Rows) {
        accountType.insert(row[tAccount].toString().trimmed(), row[tType].toInt());
        targetHas.insert(row[tAccount].toString().trimmed());
    }
    for (const QVariantList& source : sourceAccounts.Rows) {
        const QString account = source[sAccount].toString().trimmed();
        // The source's own type decides here, as the target has no such account yet.
        if (!ProfitAndLoss(source[sType].toInt()) && !account.isEmpty() && !targetHas.contains(account)) {
            CheckAccountFits(account, targetAccounts, tAccount, targetAccountsFile);
            QVariantList row;
            // The row is built in the target's field order and matched by name. Fields found only
            // in the target stay null, and those found only in the source are dropped.
            for (const TParadoxField& f : targetAccounts.Fields) {
                const int from = sourceAccounts.FieldIndex(f.Name);
                row.append(from >= 0 ? source[from] : QVariant());
            }
            targetAccounts.Rows.append(row);
            // Recording the account at once keeps a second source row with the same number from
            // being added again.
            targetHas.insert(account);
            ++result.AccountsAdded;
        }
        step();
    }
    // The figures: next year's opening balance of each account's closing balance.
    // A figure is an account's actual or budget row of a year: a budget's balance never becomes
    // the actual opening balance, nor the other way round.
    const auto kindOf = [](const QVariant& v) { return v.toString().trimmed().toUpper(); };
    // Maps account, year and kind to a row index. An index stays valid as rows are appended; where
    // the target repeats a key, emplace keeps the first row.
    std::map<std::tuple<QString, int, QString>, int> targetRow;
    for (int r = 0; r < targetFigures.Rows.size(); ++r)
        targetRow.emplace(std::make_tuple(targetFigures.Rows[r][gAccount].toString().trimmed(), targetFigures.Rows[r][gYear].toInt(),
                                          kindOf(targetFigures.Rows[r][gKind])),
                          r);
    for (int r : figures) {
        const QVariantList& source = sourceFigures.Rows[r];
        const QString account = source[fAccount].toString().trimmed();
        // An account found in neither accounts table gets type 0, so its balance is carried.
        if (!ProfitAndLoss(accountType.value(account, 0))) {
            double amounts[12];
            for (int p = 0; p < 12; ++p)
                amounts[p] = source[fAmount[p]].toDouble();
            Currency balance;
            try {
                balance = ClosingBalance(source[fOpening].toDouble(), amounts);
            } catch (const EConvertError&) {
                throw Exception(Format(ConsolidationText::STR_BALANCE_RANGE.Text(), {account, QString::number(year)}));
            }
            const double opening = double(balance.Raw()) / 10000.0;
            // Checked again because the figures table has its own account field, whose length may
            // differ from that in the accounts table.
            CheckAccountFits(account, targetFigures, gAccount, targetFiguresFile);
            // A 2003 figure of account 1100 looks for the 2004 row of account 1100 with the same
            // kind.
            const auto key = std::make_tuple(account, year + 1, kindOf(source[fKind]));
            if (auto it = targetRow.find(key); it != targetRow.end()) {
                // Only the opening balance changes; the row's amounts and other fields stay as
                // they were.
                targetFigures.Rows[it->second][gOpening] = opening;
            } else {
                QVariantList row;
                for (int i = 0; i < targetFigures.Fields.size(); ++i)
                    row.append(QVariant());
                row[gAccount] = account;
                row[gYear] = year + 1;
                row[gKind] = source[fKind];
                row[gOpening] = opening;
                // The size before appending is the new row's index. Registering it makes a later
                // source row with the same key overwrite this balance instead of adding a second
                // row.
                targetRow.emplace(key, int(targetFigures.Rows.size()));
                targetFigures.Rows.append(row);
            }
            ++result.BalancesWritten;
        }
        step();
    }

    // The copies, written whole beside the target, then put in place together.
    QTemporaryDir work(QDir(FTarget).filePath(QStringLiteral(".balance-import-XXXXXX")));
    // Being inside the target keeps the later renames within one folder tree, and QTemporaryDir
    // deletes what remains in it on every way out.
    if (!work.isValid())
        throw Exception(Format(ConsolidationText::STR_BAD_TABLE.Text(), {FTarget, work.errorString()}));
    const auto copy = [&](const TParadoxTable& table, const QString& name) {
        TParadoxTable out;
        out.Fields = WritableFields(table.Fields);
        for (const QVariantList& row : table.Rows) {
            out.Rows.append(Fit(out.Fields, row));
            wrote();
        }
        const QString file = QDir(work.path()).filePath(name);
        out.Write(file);
        // Read back before it replaces anything: what is in place must be whole, memos too.
        const TParadoxTable back = ReadTable(file);
        if (back.Rows.size() != out.Rows.size())
            throw Exception(Format(ConsolidationText::STR_BAD_TABLE.Text(), {file, ConsolidationText::STR_TABLE_INCOMPLETE.Text()}));
        // Memos are compared cell by cell since their text lies in a separate file that the row
        // count says nothing about. The expected text is trimmed first, so " note " read back as
        // "note" passes.
        for (int f = 0; f < out.Fields.size(); ++f)
            if (out.Fields[f].Type == TParadoxTable::Memo)
                for (int r = 0; r < out.Rows.size(); ++r)
                    if (back.Rows[r][f].toString() != out.Rows[r][f].toString().trimmed())
                        throw Exception(Format(ConsolidationText::STR_BAD_TABLE.Text(), {file, ConsolidationText::STR_TABLE_INCOMPLETE.Text()}));
        return file;
    };
    // Both copies are finished and verified before the first rename, so a failure up to here
    // leaves the target's tables untouched.
    const QString newAccounts = copy(targetAccounts, QFileInfo(targetAccountsFile).fileName());
    const QString newFigures = copy(targetFigures, QFileInfo(targetFiguresFile).fileName());
    // QFile::rename does not overwrite, so the former files need names not yet in use; the
    // milliseconds supply one, shared by all files of this run.
    const QString stamp = QStringLiteral(".old-") + QString::number(QDateTime::currentMSecsSinceEpoch());
    // Each table with its memo file: the new one goes where the old one was found.
    QList<std::pair<QString, QString>> moves;
    for (const auto& [from, to] : {std::pair{newAccounts, targetAccountsFile}, std::pair{newFigures, targetFiguresFile}}) {
        moves.append({from, to});
        const QString newMemos = TParadoxTable::MemoFileOf(from);
        if (QFile::exists(newMemos)) {
            QString oldMemos = MemoFileBeside(to);
            // The target had no memo file, so the new one takes the name derived from its table.
            if (oldMemos.isEmpty())
                oldMemos = TParadoxTable::MemoFileOf(to);
            moves.append({newMemos, oldMemos});
        }
    }
    QList<std::pair<QString, QString>> done;
    for (const auto& [from, to] : moves) {
        const QString old = to + stamp;
        const bool had = QFile::exists(to);
        // The former file must be moved aside first, or the second rename would find its
        // destination taken. Without a former file only the second rename runs.
        if ((had && !QFile::rename(to, old)) || !QFile::rename(from, to)) {
            // Covers the case where the former file was moved aside but the new one could not take
            // its place.
            if (QFile::exists(old) && !QFile::exists(to))
                QFile::rename(old, to);
            // Undoes the earlier swaps: the new file is removed first to free the name, then the
            // former one returns. Where none existed, removal alone restores the state.
            for (const auto& [kept, placed] : done) {
                QFile::remove(placed);
                if (!kept.isEmpty())
                    QFile::rename(kept, placed);
            }
            throw Exception(Format(ConsolidationText::STR_BAD_TABLE.Text(), {to, ConsolidationText::STR_TABLE_NOT_REPLACED.Text()}));
        }
        // An empty first part records that nothing stood there before, which both the undo and the
        // cleanup test.
        done.append({had ? old : QString(), to});
    }
    // The former files go only after all swaps have succeeded, since until then the undo needs
    // them.
    for (const auto& [old, placed] : done)
        if (!old.isEmpty())
            QFile::remove(old);
    return result;
}
