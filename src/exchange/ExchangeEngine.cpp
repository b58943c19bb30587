/*
 * Carries records between company files as XML documents. TNvExportManager loads the records of a
 * history list, in the order THistoryData gives them, writes one document and marks what was sent;
 * TNvImportManager checks a document as a whole, applies its elements one by one and builds an
 * acknowledgement of what did not go in. Both record their runs in EXPORTIMPORTHIST through
 * TNvExportImportObject, which reads in a transaction of its own and writes in the one it was
 * given. The useTransaction flag decides who commits an import: when it is off, the caller has to.
 */
#include "exchange/ExchangeEngine.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExchangeText.h"

#include "core/UtilityQuery.h"
#include "model/NvObject.h"
#include "model/objects/NvObjBranchCodes.h"
#include "model/table/NvCustomObject.h"
#include "model/xml/NvXMLDocument.h"
#include "model/xml/NvXMLObj.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "rtl/Format.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <algorithm>
#include <set>

namespace {

// A deep copy with text, attributes and children. The acknowledgement owns its nodes, so elements
// of the source document cannot simply be hung into it.
std::unique_ptr<TNvXMLNode> CopyElement(const TNvXMLNode& source)
{
    auto copy = std::make_unique<TNvXMLNode>(source.NodeName());
    copy->SetText(source.Text());
    for (const auto& a : source.Attributes())
        copy->SetAttribute(a.first, a.second);
    for (int i = 0; i < source.ChildCount(); ++i)
        copy->AppendChild(CopyElement(*source.Child(i)));
    return copy;
}

// Null both for a name that is not registered and for a class that is no table object; the import
// answers such elements as unsupported.
const TNvClassInfo* TableClassOf(const TNvXMLNode& element)
{
    const TNvClassInfo* cls = TRegisterObject::Instance().FindClassByXMLName(element.LocalName());
    return cls && cls->InheritsFrom(TNvCustomObjectTable::ClassInfo()) ? cls : nullptr;
}

// Null when the class makes no table object. TableClassOf has checked the ancestry for the import;
// LoadObject finds its class by transaction type and therefore tests the result.
std::unique_ptr<TNvCustomObjectTable> NewTableObject(const TNvClassInfo& cls, TNvORM* orm)
{
    std::unique_ptr<TNvObject> created = cls.Create();
    auto* table = dynamic_cast<TNvCustomObjectTable*>(created.get());
    if (!table)
        return nullptr;
    // Ownership is given up only after the cast has succeeded, so an object of the wrong kind is
    // still deleted on the early return.
    created.release();
    std::unique_ptr<TNvCustomObjectTable> obj(table);
    if (orm)
        obj->SetORM(orm);
    // The tags exist from here on, so values set before writing travel.
    obj->PrepareXMLKeys();
    return obj;
}

void SetBranchCode(TNvCustomObjectTable& obj, const QString& code)
{
    // The branch is named by its code through the lookup object; a number left in the ID from the
    // sender's file could point to a different branch here.
    obj.BranchCodeID.SetNull();
    if (auto* branch = dynamic_cast<TNvObjBranchCodes*>(obj.BranchCodeID.GetLookupObject()))
        branch->BranchCode.SetText(code);
}

} // namespace

// ------------------------------------------------------------------ history

TNvExportImportObject::TNvExportImportObject(TIBDatabase* database, TIBTransaction* writer, int userID, bool useTransaction)
    : FDatabase(database), FWriter(writer), FUserID(userID), FUseTransaction(useTransaction)
{
    FReaderTransaction = std::make_unique<TIBTransaction>();
    FReaderTransaction->SetDefaultDatabase(database);
    // The reader's transaction is read-only and separate from the writer's, so the queries below
    // do not see what the writer has not committed yet.
    FReaderTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                                   QStringLiteral("read")});
    FWriterSQL = std::make_unique<TIBSQL>();
    FWriterSQL->SetDatabase(database);
    FWriterSQL->SetTransaction(writer);
    FReaderSQL = std::make_unique<TIBSQL>();
    FReaderSQL->SetDatabase(database);
    FReaderSQL->SetTransaction(FReaderTransaction.get());
}

TNvExportImportObject::~TNvExportImportObject()
{
    // Just the reader's transaction is ended here; the writer's belongs to the caller, who must
    // finish it.
    if (FReaderTransaction->InTransaction())
        FReaderTransaction->Rollback();
}

void TNvExportImportObject::SetWriterTransaction(TIBTransaction* writer)
{
    FWriter = writer;
    // The statement has to follow the pointer, or Writer would start one transaction and run its
    // SQL in another.
    FWriterSQL->SetTransaction(writer);
}

TIBSQL& TNvExportImportObject::Writer()
{
    if (!FWriter->InTransaction())
        FWriter->StartTransaction();
    return *FWriterSQL;
}

// Starts a fresh read on each call and ends the one before, so a result must be copied out and
// closed before Reader is called again. There is one query object for all of them.
TIBSQL& TNvExportImportObject::Reader()
{
    if (FReaderTransaction->InTransaction())
        FReaderTransaction->Commit();
    FReaderTransaction->StartTransaction();
    return *FReaderSQL;
}

int TNvExportImportObject::NewEximID()
{
    // A generator is not subject to rollback: a number drawn for a run that fails later stays used
    // and leaves a gap.
    return SelectInteger(Reader(), QStringLiteral("select gen_id(EXPORTIMPORTHIST_GEN, 1) from RDB$DATABASE"));
}

int TNvExportImportObject::InsertHistory(int eximID, const QString& eximName, int status, const QByteArray& source,
                                         const QString& message)
{
    TIBSQL& q = Writer();
    // The row's number comes from its own insert (one drawn before, or the database's), never
    // from a later read of the highest number, which another user's run may have passed.
    q.SetSQLText(QStringLiteral("insert into EXPORTIMPORTHIST (EXIMID, EXIMNAME, USERID, STATUSHIST, XMLSOURCE, XMLACK, IMPORTMESSAGE) "
                                "values (:EXIMID, :EXIMNAME, :USERID, :STATUSHIST, :XMLSOURCE, null, :IMPORTMESSAGE) returning EXIMID"));
    // A number of 0 or below is sent as null, which leaves the numbering to the database; the
    // returning clause brings back whichever number was stored.
    if (eximID > 0)
        q.ParamByName(QStringLiteral("EXIMID")).SetAsInteger(eximID);
    else
        q.ParamByName(QStringLiteral("EXIMID")).Clear();
    q.ParamByName(QStringLiteral("EXIMNAME")).SetAsString(eximName.left(100));
    q.ParamByName(QStringLiteral("USERID")).SetAsInteger(FUserID);
    q.ParamByName(QStringLiteral("STATUSHIST")).SetAsInteger(status);
    q.ParamByName(QStringLiteral("XMLSOURCE")).SetAsBytes(source);
    q.ParamByName(QStringLiteral("IMPORTMESSAGE")).SetAsString(message.left(125));
    q.ExecQuery();
    // The returned row has to be read before the query is closed.
    const int id = q.Fields(0).AsVariant().toInt();
    q.Close();
    return id;
}

int TNvExportImportObject::AddHistory(const QString& eximName, int status, const QByteArray& source, const QString& message)
{
    const int id = InsertHistory(0, eximName, status, source, message);
    CommitIfUsed();
    return id;
}

// Unlike AddHistory this does not commit, so ExportToFile can commit the row together with the
// marks on the records.
void TNvExportImportObject::AddHistoryAs(int eximID, const QString& eximName, int status, const QByteArray& source,
                                         const QString& message)
{
    InsertHistory(eximID, eximName, status, source, message);
}

// CommitRetaining keeps the transaction open for the next step. When the flag is off nothing
// happens here, and the row waits for the caller's own commit or rollback.
void TNvExportImportObject::CommitIfUsed()
{
    if (FUseTransaction && FWriter->InTransaction())
        FWriter->CommitRetaining();
}

QString TNvExportImportObject::GetNativeBranchCode()
{
    TIBSQL& q = Reader();
    ExecSQLValues(q, QStringLiteral("select BRANCHCODE from BRANCHCODES where ISNATIVE = 1"));
    const QString code = q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
    q.Close();
    return code;
}

// Empty when no COMPANY row has a null DIVIDEDMONTH. The export writes this ID into its document,
// and the import accepts a document with an ID only when it equals the one found here.
QString TNvExportImportObject::GetAccountantCopyID()
{
    TIBSQL& q = Reader();
    ExecSQLValues(q, QStringLiteral("select ACCOUNTANTCOPYID from COMPANY where DIVIDEDMONTH is null"));
    const QString id = q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
    q.Close();
    return id;
}

QStringList TNvExportImportObject::BranchCodes()
{
    TIBSQL& q = Reader();
    ExecSQLValues(q, QStringLiteral("select BRANCHCODE from BRANCHCODES"));
    QStringList codes;
    while (!q.Eof()) {
        codes << q.Fields(0).AsString().trimmed();
        q.Next();
    }
    q.Close();
    return codes;
}

std::unique_ptr<TNvXMLDocument> TNvExportImportObject::LoadSourceDocument(int eximID)
{
    TIBSQL& q = Reader();
    ExecSQLValues(q, QStringLiteral("select XMLSOURCE from EXPORTIMPORTHIST where EXIMID = ?"), {eximID});
    // A missing row and a row without a stored document both give a null pointer, which the caller
    // has to test.
    if (q.Eof() || q.Fields(0).AsVariant().isNull()) {
        q.Close();
        return nullptr;
    }
    const QByteArray text = q.Fields(0).AsBytes();
    q.Close();
    return exchange::ParseExchangeDocument(text, QString::number(eximID));
}

// With the flag off, the row is gone for others only after the owner of the writer transaction
// commits.
void TNvExportImportObject::DeleteHistory(int eximID)
{
    ExecSQLValues(Writer(), QStringLiteral("delete from EXPORTIMPORTHIST where EXIMID = ?"), {eximID});
    CommitIfUsed();
}

void TNvExportImportObject::SaveToFiles(int eximID, const QString& fileName, const QString& password)
{
    TIBSQL& q = Reader();
    ExecSQLValues(q, QStringLiteral("select XMLSOURCE, XMLACK from EXPORTIMPORTHIST where EXIMID = ?"), {eximID});
    if (q.Eof()) {
        q.Close();
        return;
    }
    // Null is kept apart from empty: a null column writes no file, whereas an empty one writes an
    // empty file.
    const Variant source = q.Fields(0).AsVariant(), ack = q.Fields(1).AsVariant();
    const QByteArray sourceBytes = source.isNull() ? QByteArray() : q.Fields(0).AsBytes();
    const QByteArray ackBytes = ack.isNull() ? QByteArray() : q.Fields(1).AsBytes();
    q.Close();
    // The export stores its document unenciphered, so the enciphering is done here, decided by the
    // ending name of each file and with the password given for this call.
    const auto save = [&](const QString& name, const QByteArray& bytes) {
        exchange::SaveExchangeBytes(name, exchange::IsEncipheredFileName(name) ? exchange::EncipherText(bytes, password) : bytes);
    };
    if (!source.isNull())
        save(fileName, sourceBytes);
    if (!ack.isNull())
        save(exchange::AcknowledgementFileName(fileName), ackBytes);
}

// ------------------------------------------------------------------ import

TNvImportManager::TNvImportManager(TNvExchangeContext& context, TNvExportImportObject& history, bool useTransaction)
    : FContext(context), FHistory(history), FUseTransaction(useTransaction)
{
    // The history object takes over the manager's flag. If the two differed, AddHistory could
    // commit records that the caller still means to roll back.
    FHistory.SetUseTransaction(useTransaction);
}

QString TNvImportManager::ImportSummary() const
{
    // FUndone is set only by a rolled back run, where the successes were put back to 0, so this
    // text speaks of failures and undone records instead.
    if (FUndone > 0)
        return Format(ExchangeText::STR_IMPORT_UNDONE.Text(), {FFail, FUndone});
    return Format(ExchangeText::STR_IMPORT_SUMMARY.Text(), {FSuccess, FFail});
}

// This wording goes into the history row and does not pass through the translated texts, for
// example "3 success, 1 fail".
QString TNvImportManager::HistorySummary() const
{
    return Format(QStringLiteral("%d success, %d fail"), {FSuccess, FFail});
}

bool TNvImportManager::ImportFile(const QString& fileName)
{
    std::unique_ptr<TNvXMLDocument> document = exchange::LoadExchangeFile(fileName, Password);
    return ImportDocument(*document, fileName);
}

// Raises before the first record is applied, so a refused document leaves the database as it was.
void TNvImportManager::CheckDocument(TNvXMLDocument& document, const QString& fileName)
{
    TXMLQRDXMLType root = GetQRDXML(document);
    const QString copyID = root.ACCOUNTANTCOPYID().trimmed();
    // A document without a copy ID passes here as an ordinary exchange.
    if (!copyID.isEmpty() && copyID != FHistory.GetAccountantCopyID())
        throw EExchangeFile(Format(ExchangeText::STR_OTHER_ACCOUNTANT_COPY.Text(), {ExchangeText::STR_IMPORT_CANCELED.Text()}));
    const QString branch = root.BranchCode().trimmed();
    const QStringList branches = FHistory.BranchCodes();
    if (!branches.contains(branch, Qt::CaseInsensitive))
        throw EExchangeFile(Format(ExchangeText::STR_BRANCH_NOT_LISTED.Text(), {branch}) + QLatin1Char('\r') +
                            ExchangeText::STR_BRANCH_ADD_WHERE.Text());
    // A record must say what is to be done with it: one that does not is no request of this
    // document, and nothing of the document is applied.
    TXMLTRANSACTIONSType list = root.TRANSACTIONS();
    for (int i = 0; i < list.Count(); ++i) {
        const TNvXMLNode* element = list.Item(i);
        // Elements of unknown kinds are no reason to refuse the document; ImportDocument answers
        // them one by one.
        if (!TableClassOf(*element))
            continue;
        const QString operation = element->Attribute(QStringLiteral("operation"));
        // The comparison is exact: "add" in small letters is refused. The message gives the place
        // in the list counted from 1.
        if (operation != QLatin1String("Add") && operation != QLatin1String("Mod") && operation != QLatin1String("Del"))
            throw EExchangeFile(Format(ExchangeText::STR_BAD_OPERATION.Text(),
                                       {QFileInfo(fileName).fileName(), element->NodeName(), i + 1, operation}));
    }
}

// Puts the whole record with the reason into the acknowledgement, so it can be seen there what
// failed and why. It also marks the run as failed; applied records are not listed. ImportDocument
// must have created FAck before.
void TNvImportManager::Acknowledge(const TNvXMLNode& element, const QString& message)
{
    std::unique_ptr<TNvXMLNode> copy = CopyElement(element);
    copy->SetAttribute(QStringLiteral("StatusMessage"), message);
    GetQRDXML(*FAck).TRANSACTIONS().Node()->AppendChild(std::move(copy));
    FHasFailures = true;
}

bool TNvImportManager::ApplyElement(TNvXMLDocument& source, TNvXMLNode& element, const QString& branchCode, QString& error)
{
    const TNvClassInfo* cls = TableClassOf(element);
    // The savepoint limits a failure to this one record: what it had written so far is undone,
    // while the records applied before it stay in the transaction. That transaction must be
    // active, which ImportDocument sees to.
    TIBSavepoint step(FContext.Database, FContext.Transaction);
    try {
        std::unique_ptr<TNvCustomObjectTable> document = NewTableObject(*cls, FContext.ORM);
        std::unique_ptr<TNvCustomObjectTable> result = NewTableObject(*cls, FContext.ORM);
        TNvXMLReaderObj reader(&source, &element);
        document->ReadXML(reader);
        SetBranchCode(*document, branchCode);
        TNvXMLExecuteModule execute(FContext);
        // A refusal comes back as false with its reason in LastError, and an exception ends in the
        // handlers below; either way the step is rolled back and the caller gets the text in
        // error.
        if (!execute.Execute(*result, *document)) {
            error = execute.LastError();
            step.Rollback();
            return false;
        }
        step.Release();
        return true;
    } catch (const Exception& e) {
        error = e.Message();
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    step.Rollback();
    // The cards are shared by the records of a run, so after an exception they are reset, and the
    // next record does not start with what the broken one left in them.
    if (FContext.Cards)
        FContext.Cards->Reset();
    return false;
}

bool TNvImportManager::ImportDocument(TNvXMLDocument& document, const QString& fileName)
{
    // The counters start again with each document, so one manager can import several in turn.
    FSuccess = FFail = FUndone = 0;
    FHasFailures = false;
    CheckDocument(document, fileName);
    TXMLQRDXMLType root = GetQRDXML(document);
    FAck = NewQRDXML();
    TXMLQRDXMLType ack = GetQRDXML(*FAck);
    // The acknowledgement repeats the document's number, branch and copy ID, which ties it to the
    // document it answers.
    ack.SetEximID(root.EximID());
    ack.SetBranchCode(root.BranchCode());
    ack.SetACCOUNTANTCOPYID(root.ACCOUNTANTCOPYID());
    ack.TRANSACTIONS().SetOnError(QStringLiteral("CONTINUE"));
    const TOnErrorMode mode = root.TRANSACTIONS().Mode();
    const QString branch = root.BranchCode().trimmed();
    TIBTransaction* tr = FContext.Transaction;
    if (!tr->InTransaction())
        tr->StartTransaction();
    // One card per kind for the run's records, set up once.
    TNvCardsOfRun cards(FContext);

    TXMLTRANSACTIONSType list = root.TRANSACTIONS();
    const int count = list.Count();
    // The transactions applied so far, and where a stopped run left the document.
    std::vector<const TNvXMLNode*> applied;
    // Equal to count as long as the run was not stopped, so the loop that names untried records
    // then has nothing to do.
    int next = count;
    for (int i = 0; i < count; ++i) {
        TNvXMLNode& element = *list.Item(i);
        // An unsupported element is named without its content. It counts neither as success nor as
        // failure, but it makes the result false and causes a log to be written.
        if (!TableClassOf(element)) {
            auto unsupported = std::make_unique<TNvXMLNode>(element.NodeName());
            unsupported->SetAttribute(QStringLiteral("StatusMessage"), QStringLiteral("Unsupported Request"));
            ack.TRANSACTIONS().Node()->AppendChild(std::move(unsupported));
            FHasFailures = true;
            continue;
        }
        QString error;
        const bool done = ApplyElement(document, element, branch, error);
        if (OnProgress)
            OnProgress(i + 1, count);
        if (done) {
            ++FSuccess;
            applied.push_back(&element);
            // Records are kept one by one, so a later failure cannot take them back. In rollback
            // mode the commit has to wait for the end, or there would be nothing left to undo.
            if (FUseTransaction && mode != TOnErrorMode::Rollback)
                tr->CommitRetaining();
            continue;
        }
        ++FFail;
        Acknowledge(element, error);
        // In the caller's transaction the run goes on whatever mode the document asks for; the
        // caller decides about the whole afterwards.
        if (!FUseTransaction)
            continue;
        if (mode == TOnErrorMode::Rollback) {
            // All or nothing: what this document applied before is undone with it, and the
            // acknowledgement names each of those too, so the sender sends them again.
            tr->RollbackRetaining();
            // Of five records the third fails: two were applied, so FUndone becomes 2, FSuccess 0
            // and FFail 1. With next at 3, the fourth and fifth are named as not tried.
            FUndone = FSuccess;
            FSuccess = 0;
            for (const TNvXMLNode* undone : applied)
                Acknowledge(*undone, ExchangeText::STR_UNDONE_WITH_FAILURE.Text());
            next = i + 1;
            break;
        }
        if (mode == TOnErrorMode::Stop) {
            next = i + 1;
            break;
        }
    }
    // What a stopped run did not come to is named as well: none of it was imported.
    for (int i = next; i < count; ++i) {
        const TNvXMLNode& element = *list.Item(i);
        if (TableClassOf(element))
            Acknowledge(element, ExchangeText::STR_NOT_TRIED_AFTER_STOP.Text());
        else
            Acknowledge(element, QStringLiteral("Unsupported Request"));
    }
    // For a document in rollback mode without failures, this is the commit that keeps its records.
    if (FUseTransaction && tr->InTransaction())
        tr->CommitRetaining();
    FCardsReused = cards.Cards().Reused();

    FLogFile = exchange::LogFileName(fileName);
    const QByteArray ackText = FAck->SaveToBytes();
    // The run is recorded first: what was imported is kept, and the history row holds the
    // acknowledgement even when the log file beside the document cannot be written.
    FEximID = FHistory.AddHistory(exchange::BareName(FLogFile), 2, ackText, HistorySummary());
    // Stays null when no log was needed or it was written; other than null, it holds the reason
    // why the writing failed.
    QString logNotWritten;
    if (FHasFailures)
        logNotWritten = exchange::TryWriteExchangeBytes(FLogFile, exchange::ExchangeFileBytes(FLogFile, *FAck, Password));
    if (OnMessage)
        OnMessage(ImportSummary());
    // Raised last, when the history row has been added and the summary shown. With useTransaction
    // on, the imported records are already committed, so this error does not undo them.
    if (!logNotWritten.isNull())
        throw EExchangeFile(Format(ExchangeText::STR_LOG_NOT_WRITTEN.Text(),
                                   {HistorySummary(), QFileInfo(FLogFile).fileName(), logNotWritten}));
    return !FHasFailures;
}

// ------------------------------------------------------------------ export order

std::vector<THistoryItem> THistoryData::OrderByTransType()
{
    const auto inA = [](int c) {
        return c == 0 || c == 5 || c == 10 || (c >= 15 && c <= 65) || (c >= 95 && c <= 105) || c == 115 || c == 116 || c == 120 ||
               (c >= 139 && c <= 155) || c == 165;
    };
    const auto inB = [](int c) { return c == 70 || c == 75; };
    const auto inC = [](int c) { return (c >= 79 && c <= 90) || c == 110 || c == 135; };
    std::vector<THistoryItem> ordered, leftOut;
    std::set<size_t> taken;
    const auto takeWhere = [&](int status, const std::function<bool(int)>& match) {
        for (size_t i = 0; i < Items.size(); ++i) {
            const THistoryItem& item = Items[i];
            if (item.IndexStatus != status || taken.count(i) || !match(item.TransType))
                continue;
            THistoryItem copy = item;
            // Kind 16 travels as kind 15, and both are taken in the same step, in the order of the
            // list.
            if (copy.TransType == 16)
                copy.TransType = 15;
            ordered.push_back(copy);
            taken.insert(i);
        }
    };
    // Deletions, kinds from the highest down.
    bool bDone = false, cDone = false;
    // Deletions run against the order of creation, so a document goes before the master records of
    // lower kinds that it may refer to.
    for (int code = 165; code >= 0; --code) {
        if (inA(code))
            takeWhere(2, [code](int c) { return c == code || (code == 15 && c == 16); });
        else if (inB(code) && !bDone) {
            // The kinds of a group are taken together at the first code that meets it, in the
            // order of the list, and the flag keeps later codes from repeating the pass.
            takeWhere(2, inB);
            bDone = true;
        } else if (inC(code) && !cDone) {
            takeWhere(2, inC);
            cDone = true;
        }
    }
    bDone = cDone = false;
    // Everything before this position is a deletion and keeps its place; the sort below touches
    // just the part behind it.
    const size_t firstNew = ordered.size();
    for (int code = 0; code <= 165; ++code) {
        if (inA(code))
            takeWhere(1, [code](int c) { return c == code || (code == 15 && c == 16); });
        else if (inB(code) && !bDone) {
            takeWhere(1, inB);
            bDone = true;
        } else if (inC(code) && !cDone) {
            // Within this group the kinds 79, 80, 110 and 135 go ahead of 85 and 90, although two
            // of them have higher numbers.
            takeWhere(1, [](int c) { return c == 79 || c == 80 || c == 110 || c == 135; });
            takeWhere(1, [](int c) { return c == 85 || c == 90; });
            cDone = true;
        }
    }
    // The master records keep the order of their kinds, ahead of every document; the documents
    // go in the order the sender first saved them, which is an order the sender's file took them
    // in: a branch's sale of goods its purchase brought in follows that purchase whatever their
    // kinds, and a document follows the one it takes from. Documents whose saving is not known
    // keep the order of their kinds.
    const auto key = [&](size_t k) {
        const THistoryItem& item = ordered[k];
        // Conversion costs (139) and bills of material (140) are master records of production.
        const bool master = item.TransType <= 50 || item.TransType == 139 || item.TransType == 140;
        return master ? 0 : item.FirstRegistration;
    };
    std::vector<size_t> news(ordered.size() - firstNew);
    for (size_t k = 0; k < news.size(); ++k)
        news[k] = firstNew + k;
    // The sort must be stable, since equal keys keep the order of kinds. Kinds 30, 70, 95 and 139
    // with the documents 70 and 95 first saved as 900 and 400 have the keys 0, 900, 400 and 0, and
    // come out as 30, 139, 95, 70.
    std::stable_sort(news.begin(), news.end(), [&](size_t a, size_t b) { return key(a) < key(b); });
    std::vector<THistoryItem> bySaving;
    bySaving.reserve(news.size());
    for (size_t k : news)
        bySaving.push_back(ordered[k]);
    // The sorted items were collected in a list of their own, because writing them straight back
    // would overwrite items still to be read.
    std::copy(bySaving.begin(), bySaving.end(), ordered.begin() + std::ptrdiff_t(firstNew));
    for (size_t i = 0; i < Items.size(); ++i)
        if (!taken.count(i))
            leftOut.push_back(Items[i]);
    Items = std::move(ordered);
    return leftOut;
}

// ------------------------------------------------------------------ export

TNvExportManager::TNvExportManager(TNvExchangeContext& context, TNvExportImportObject& history)
    : FContext(context), FHistory(history)
{
}

std::unique_ptr<TNvCustomObjectTable> TNvExportManager::LoadObject(const THistoryItem& item, QString& error)
{
    const TNvClassInfo* cls = TRegisterObject::Instance().FindClassByTransactionType(item.TransType);
    // The kind needs a registered class and also a registered data module for it; otherwise the
    // record is reported and left out instead of stopping the export.
    if (!cls || !TRegisterDMO::Instance().FindModuleClass(cls->Name)) {
        error = Format(ExchangeText::STR_KIND_NOT_CARRIED.Text(), {item.TransType});
        return nullptr;
    }
    std::unique_ptr<TNvCustomObjectTable> request = NewTableObject(*cls, FContext.ORM);
    if (!request) {
        error = Format(ExchangeText::STR_KIND_NOT_CARRIED.Text(), {item.TransType});
        return nullptr;
    }
    request->SetBusy(true);
    // A deletion is built from the history item alone, without reading the database.
    if (item.State == 2) {
        // The record is gone: its deletion names it by its transaction, its branch and its
        // number as it was.
        SetExchangedValue(request->TransactionID, Variant(item.DelTransactionID > 0 ? item.DelTransactionID : item.TransactionID));
        request->PrepareXMLKeys();
        // These lists count from 1, so the first key is item 1; it receives the record's number.
        if (request->XMLKeys().Count() > 0)
            if (auto* key = dynamic_cast<TNvObjectProperty*>(request->XMLKeys().GetItem(1)))
                SetExchangedValue(*key, Variant(item.SourceNo));
        request->SetState(TNvCustomObjectTable::stDelete);
        return request;
    }
    // A request that carries just the ID and the state stNone makes the execute module fill the
    // result with the stored record.
    request->TransactionID.SetInteger(item.TransactionID);
    request->SetState(TNvCustomObjectTable::stNone);
    std::unique_ptr<TNvCustomObjectTable> result = NewTableObject(*cls, FContext.ORM);
    TNvXMLExecuteModule execute(FContext);
    if (!execute.Execute(*result, *request)) {
        error = execute.LastError();
        return nullptr;
    }
    // The record was loaded from this file but is new to the receiver, so it and its detail lines,
    // which have states of their own, are set to insert.
    result->SetState(TNvCustomObjectTable::stInsert);
    if (auto* master = dynamic_cast<TNvCustomObjectMasterDetail*>(result.get()))
        for (TNvObjDetailsTable* details : master->DetailsLists())
            for (int i = 1; i <= details->ObjectList.Count(); ++i)
                if (auto* line = dynamic_cast<TNvCustomObjectTable*>(details->ObjectList.GetItem(i)))
                    line->SetState(TNvCustomObjectTable::stInsert);
    return result;
}

void TNvExportManager::ExportToFile(const QString& fileName)
{
    FLeftOut.clear();
    FWritten = 0;
    std::vector<std::pair<THistoryItem, QString>> skipped;
    // When each record was first saved, which the order of the documents in the file follows,
    // where the list did not say.
    {
        TIBSQL saved;
        saved.SetDatabase(FContext.Database);
        saved.SetTransaction(FContext.Transaction);
        for (THistoryItem& item : HistoryData.Items) {
            // Deletions are not sorted by first saving, and a number the list already holds is
            // kept.
            if (item.IndexStatus == 2 || item.FirstRegistration != 0)
                continue;
            ExecSQLValues(saved, QStringLiteral("select min(TRANSHISTORYID) from TRANSHISTORY where TRANSACTIONID = ? and STATUS <> 2"),
                          {item.TransactionID});
            // The min query gives one row even when nothing matches, with null in it; the number
            // then stays 0 and the record keeps the order of its kind. With the rows 120 and 155
            // the record gets 120.
            if (!saved.Eof() && !saved.Fields(0).IsNull())
                item.FirstRegistration = saved.Fields(0).AsInteger();
            saved.Close();
        }
    }
    // This call also rearranges the list. It has to come after the saving numbers are filled in
    // and before the records are written.
    for (const THistoryItem& item : HistoryData.OrderByTransType())
        skipped.emplace_back(item, Format(ExchangeText::STR_KIND_NOT_CARRIED.Text(), {item.TransType}));

    // When this is set, the records are not marked as sent further down, so a later export from
    // the accountant's copy carries them again.
    const QString accountantCopy = FHistory.GetAccountantCopyID();
    // The number is drawn before the document is built, because the document and its history row
    // must both bear it.
    const int eximID = FHistory.NewEximID();
    auto document = NewQRDXML();
    TXMLQRDXMLType root = GetQRDXML(*document);
    root.SetEximID(eximID);
    root.SetBranchCode(FHistory.GetNativeBranchCode());
    root.SetACCOUNTANTCOPYID(accountantCopy);
    root.TRANSACTIONS().SetOnError(QStringLiteral("CONTINUE"));
    TNvXMLWriterObj writer(document.get());
    writer.SetWriteRequestID(true);
    TNvAssignField assign(FContext);
    TNvCardsOfRun cards(FContext);
    // The transactions written, each with whether the file carried its deletion.
    std::vector<std::pair<int, bool>> written;
    const int count = HistoryData.Count();
    int done = 0;
    for (const THistoryItem& item : HistoryData.Items) {
        // Reports the records finished so far, so the first call comes with the second record and
        // the last one after the loop.
        if (OnProgress && done > 0)
            OnProgress(done, count);
        ++done;
        QString error;
        std::unique_ptr<TNvCustomObjectTable> obj = LoadObject(item, error);
        if (obj) {
            try {
                SetExchangedValue(obj->BranchCodeID, item.BranchCodeID > 0 ? Variant(item.BranchCodeID) : VarNull());
                if (item.BranchCodeID > 0)
                    assign.FillLookupKeys(obj->BranchCodeID);
                writer.WriteTable(*obj);
                writer.Finish();
                // Reached only after the record has been written without an exception, so a record
                // that failed is not marked as sent.
                written.emplace_back(obj->TransactionID.GetInteger(), item.State == 2);
                ++FWritten;
                continue;
            } catch (const Exception& e) {
                error = e.Message();
            }
        }
        // Records that could not be loaded and records that failed while being written both end
        // here with their reason.
        skipped.emplace_back(item, error);
    }
    if (OnProgress && count > 0)
        OnProgress(count, count);
    for (const auto& [item, why] : skipped)
        FLeftOut << Format(ExchangeText::STR_LEFT_OUT.Text(), {item.SourceNo, item.TransType, why});

    // The file first: only a file that is wholly on disk is recorded and marks its records.
    const QByteArray text = document->SaveToBytes();
    // Only the file is enciphered; the history row below receives the plain text.
    exchange::SaveExchangeBytes(fileName, exchange::IsEncipheredFileName(fileName) ? exchange::EncipherText(text, Password) : text);
    TIBTransaction* writerTransaction = FHistory.WriterTransaction();
    try {
        if (!writerTransaction->InTransaction())
            writerTransaction->StartTransaction();
        // The row, the marks and the messages share one commit, so either the export is recorded
        // with its marks or neither is kept.
        FHistory.AddHistoryAs(eximID, exchange::BareName(fileName), 1, text, QString());
        TIBSQL q;
        q.SetDatabase(FContext.Database);
        q.SetTransaction(writerTransaction);
        // A record sent as it is marks its creation only: a deletion another user saved while
        // the file was being made shares the transaction and still has to be sent.
        if (accountantCopy.isEmpty())
            for (const auto& [transactionID, deletion] : written)
                ExecSQLValues(q,
                              deletion ? QStringLiteral("update TRANSHISTORY set HISTORYSTATE = 0, HISTORYMESSAGE = null where TRANSACTIONID = ?")
                                       : QStringLiteral("update TRANSHISTORY set HISTORYSTATE = 0, HISTORYMESSAGE = null where TRANSACTIONID = ? "
                                                        "and STATUS <> 2"),
                              {transactionID});
        // A record left out keeps its state and gets just the reason, cut to 500 characters. For a
        // deletion the reason goes to the rows of the record that was deleted.
        for (const auto& [item, why] : skipped)
            ExecSQLValues(q, QStringLiteral("update TRANSHISTORY set HISTORYMESSAGE = ? where TRANSACTIONID = ?"),
                          {why.left(500), item.State == 2 && item.DelTransactionID > 0 ? item.DelTransactionID : item.TransactionID});
        writerTransaction->CommitRetaining();
    } catch (...) {
        if (writerTransaction->InTransaction())
            writerTransaction->RollbackRetaining();
        // A file without a recorded run must not remain, since its records would still count as
        // unsent and could go out twice.
        QFile::remove(fileName);
        throw;
    }
    // Set after the commit, so the number is not taken over from a run that failed.
    FEximID = eximID;
}
