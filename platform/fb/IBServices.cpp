/*
 * Drives the Firebird services manager: attaches to it, starts a backup or validation from a
 * hand-built parameter block, and polls the output until the engine says the service has ended.
 * Attach must come first, then a ServiceStart of a derived class, which goes through StartService,
 * then GetNextLine or WaitForEnd. FService tells whether the object is attached, and FEof whether
 * output is still expected. Errors of the engine during the start or the reads go to
 * RaiseWhenEnded, which keeps polling and throws one merged error. Fetch needs only the attachment
 * and decodes a single query.
 */
#include "IBServices.h"
#include "FbApi.h"
#include <ibase.h>
#include <algorithm>

using namespace Firebird;

namespace {

// Sent with each line read as the longest time the engine may hold the call. It bounds how long a
// silent service keeps the caller from its next OnWait.
constexpr int IBSvcWaitSeconds = 1;
// Reads of a failed service that may fail in turn while it hands out the rest of its report;
// more than a report has lines means the service itself is out of reach.
constexpr int IBSvcMaxFailedReads = 32;
constexpr int64_t IBSvcBadHandle = 335544559; // isc_bad_svc_handle: the service is gone

// After one of these codes further queries cannot succeed, so RaiseWhenEnded stops polling at once
// instead of using up its failed reads.
bool IBSvcOutOfReach(const EIBError& error)
{
    return error.HasGDSCode(IBErrorCodes::NetworkError) || error.HasGDSCode(IBErrorCodes::ConnectionShutdown)
           || error.HasGDSCode(IBSvcBadHandle);
}

// Blank lines are dropped, but the kept ones are not trimmed: MergeFailure compares them for
// equality, and both sides must have been split the same way.
QStringList IBSvcLines(const QString& message)
{
    QStringList lines;
    for (const QString& line : message.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line;
    return lines;
}

// Low byte first, whatever the byte order of this machine: the bytes 2C 01 give 300. The caller
// must have made sure that two bytes are there.
unsigned IBSvcReadShort(const unsigned char* p)
{
    return unsigned(p[0]) | (unsigned(p[1]) << 8);
}

// Low byte first as well; the caller must have made sure that four bytes are there.
uint32_t IBSvcReadInt(const unsigned char* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

} // namespace

// ---------------------------------------------------------------- TIBCustomService

TIBCustomService::TIBCustomService(QObject* owner) : QObject(owner) {}

TIBCustomService::~TIBCustomService()
{
    // Detach passes on the server's error, and an exception leaving a destructor would end the
    // program.
    try {
        Detach();
    } catch (...) {
        // The service handle is gone either way.
    }
}

void TIBCustomService::SetServerName(const QString& name)
{
    // The name is read when Attach connects, so changing it later would make ServerName disagree
    // with the manager really in use.
    if (Active())
        throw EIBClientError(QStringLiteral("Cannot change the server of an attached service"));
    FServerName = name.trimmed();
}

QString TIBCustomService::ServiceManagerName() const
{
    if (FServerName.isEmpty())
        return QStringLiteral("service_mgr");
    return FServerName + QStringLiteral(":service_mgr");
}

void TIBCustomService::CheckActive() const
{
    if (!Active())
        throw EIBClientError(QStringLiteral("The service is not attached"));
}

void TIBCustomService::AddTag(std::vector<unsigned char>& spb, unsigned char tag)
{
    spb.push_back(tag);
}

// Writes the tag, a two-byte length with the low byte first, and the text without a terminating
// zero: "ab" becomes tag, 2, 0, 'a', 'b'.
void TIBCustomService::AddString(std::vector<unsigned char>& spb, unsigned char tag, const QString& value)
{
    const QByteArray bytes = value.toUtf8();
    // The limit counts UTF-8 bytes, not characters, since that is what the two length bytes must
    // hold.
    if (bytes.size() > 65535)
        throw EIBClientError(QStringLiteral("Service parameter is too long"));
    spb.push_back(tag);
    spb.push_back((unsigned char)(bytes.size() & 0xFF));
    spb.push_back((unsigned char)((bytes.size() >> 8) & 0xFF));
    spb.insert(spb.end(), bytes.begin(), bytes.end());
}

// Writes the tag and four bytes, low byte first, with no length before them: 300 becomes tag, 2C,
// 01, 00, 00.
void TIBCustomService::AddInt(std::vector<unsigned char>& spb, unsigned char tag, uint32_t value)
{
    spb.push_back(tag);
    for (int i = 0; i < 4; ++i)
        spb.push_back((unsigned char)((value >> (8 * i)) & 0xFF));
}

// Does nothing when already attached, so changed parameters take effect only after a Detach.
void TIBCustomService::Attach()
{
    if (Active())
        return;
    QString user, password;
    for (const QString& line : FParams) {
        const QString t = line.trimmed();
        if (t.isEmpty())
            continue;
        // Only the first '=' separates, so "password=a=b" gives the value "a=b". A line without
        // '=' is a name with an empty value, and when a name is repeated the last line wins.
        const int eq = t.indexOf(QLatin1Char('='));
        const QString name = (eq < 0 ? t : t.left(eq)).trimmed().toLower();
        const QString value = eq < 0 ? QString() : t.mid(eq + 1);
        if (name == QLatin1String("user_name") || name == QLatin1String("user"))
            user = value;
        else if (name == QLatin1String("password"))
            password = value;
        else
            throw EIBClientError(QStringLiteral("Unknown service parameter \"%1\"").arg(name));
    }
    // The default is for the embedded engine only; with a server name set, an absent user is
    // simply left out of the block.
    if (user.isEmpty() && FServerName.isEmpty())
        user = QStringLiteral("SYSDBA");

    // The builder owns the buffer handed to attachServiceManager, so it is disposed only after
    // that call, on the failure path too. FService is assigned from the call's result, so an
    // exception leaves the object unattached.
    fbapi::Call([&] {
        fbapi::Status st;
        IXpbBuilder* spb = fbapi::Util()->getXpbBuilder(st.get(), IXpbBuilder::SPB_ATTACH, nullptr, 0);
        try {
            if (!user.isEmpty())
                spb->insertString(st.get(), isc_spb_user_name, user.toUtf8().constData());
            if (!password.isEmpty())
                spb->insertString(st.get(), isc_spb_password, password.toUtf8().constData());
            const QByteArray name = ServiceManagerName().toUtf8();
            FService = fbapi::Master()->getDispatcher()->attachServiceManager(
                st.get(), name.constData(), spb->getBufferLength(st.get()), spb->getBuffer(st.get()));
        } catch (...) {
            spb->dispose();
            throw;
        }
        spb->dispose();
    });
    // Attached but nothing started yet: a read at this point returns an empty text without asking
    // the engine.
    FEof = true;
}

void TIBCustomService::Detach()
{
    if (!FService)
        return;
    // The member is cleared before the call, so the object counts as detached even when the call
    // throws, and a second Detach does nothing.
    IService* svc = FService;
    FService = nullptr;
    FEof = true;
    // A successful detach also gives up the interface, so release is called only on the failure
    // path.
    try {
        fbapi::Call([&] {
            fbapi::Status st;
            svc->detach(st.get());
        });
    } catch (...) {
        // The handle must go even when the server is gone.
        svc->release();
        throw;
    }
}

void TIBCustomService::StartService(const std::vector<unsigned char>& spb)
{
    CheckActive();
    try {
        fbapi::Call([&] {
            fbapi::Status st;
            FService->start(st.get(), unsigned(spb.size()), spb.data());
        });
    } catch (const EIBInterBaseError& e) {
        // The start hands out the status as it stands when the service's first report line is
        // written: the rest of the report is still to come.
        RaiseWhenEnded(e);
    }
    // Reached only when the start succeeded, because RaiseWhenEnded does not return; after a
    // failed start there is nothing left to read.
    FEof = false;
}

void TIBCustomService::MergeFailure(QStringList& lines, std::vector<int64_t>& codes, const EIBError& more)
{
    // When the new report begins with what is already gathered, only its tail is added: A, B
    // followed by A, B, C gives A, B, C. Any other report is appended whole, so A, B followed by C
    // gives the same.
    const QStringList moreLines = IBSvcLines(more.Message());
    if (moreLines.size() >= lines.size() && moreLines.mid(0, lines.size()) == lines)
        lines << moreLines.mid(lines.size());
    else
        lines << moreLines;
    // The codes are compared separately from the lines, so one list may be extended by a tail
    // while the other is appended whole.
    const std::vector<int64_t>& moreCodes = more.GDSCodes();
    if (moreCodes.size() >= codes.size() && std::equal(codes.begin(), codes.end(), moreCodes.begin()))
        codes.insert(codes.end(), moreCodes.begin() + std::ptrdiff_t(codes.size()), moreCodes.end());
    else
        codes.insert(codes.end(), moreCodes.begin(), moreCodes.end());
}

// Alternates between asking whether the service still runs and reading a line, merging each
// further error into the first, and throws when the service has ended, is out of reach or has
// failed too many reads. The SQL code stays that of the first error.
void TIBCustomService::RaiseWhenEnded(const EIBError& first)
{
    QStringList lines = IBSvcLines(first.Message());
    std::vector<int64_t> codes = first.GDSCodes();
    // Set before the polling, so that the object already reads as finished when the error reaches
    // the caller.
    FEof = true;
    int failedReads = 0;
    // The loop also checks Active() on each round, since a callback run inside it may have
    // detached the service.
    bool reachable = !IBSvcOutOfReach(first);
    // Each query takes what the status holds by then; the status is whole once the engine says
    // the service no longer runs.
    while (reachable && Active() && failedReads < IBSvcMaxFailedReads) {
        try {
            const std::vector<unsigned char> running = Query({}, {isc_info_svc_running}, 64);
            if (running[0] != isc_info_svc_running || IBSvcReadInt(&running[1]) == 0)
                break;
            QString line;
            bool gotLine = false;
            // Output still has to be read here. The lines go to OnOutputLine, since the caller
            // gets an exception and no list.
            ReadLine(line, gotLine);
            if (gotLine && OnOutputLine)
                OnOutputLine(line);
            if (OnWait)
                OnWait();
        } catch (const EIBInterBaseError& e) {
            ++failedReads;
            MergeFailure(lines, codes, e);
            reachable = !IBSvcOutOfReach(e);
        } catch (const EIBClientError&) {
            // An error raised on the client side ends the gathering but does not replace the
            // service's failure, which is still thrown below with what has been collected.
            break;
        }
    }
    if (lines.isEmpty())
        lines << QStringLiteral("Unknown database error");
    throw EIBInterBaseError(lines.join(QLatin1Char('\n')), first.SQLCode(), std::move(codes));
}

std::vector<unsigned char> TIBCustomService::Query(const std::vector<unsigned char>& send,
                                                   const std::vector<unsigned char>& receive, unsigned bufferSize)
{
    CheckActive();
    // The engine keeps the answer length in 16 bits.
    bufferSize = std::min(bufferSize, 32000u);
    // The whole buffer is returned, not just the part the engine filled. The zeros make unwritten
    // bytes predictable; readers find the end by isc_info_end or by checking the tag.
    std::vector<unsigned char> buffer(bufferSize, 0);
    fbapi::Call([&] {
        fbapi::Status st;
        FService->query(st.get(), unsigned(send.size()), send.empty() ? nullptr : send.data(), unsigned(receive.size()),
                        receive.data(), bufferSize, buffer.data());
    });
    return buffer;
}

// An empty text has two meanings that only Eof tells apart: nothing was ready yet, or the output
// is over.
QString TIBCustomService::GetNextLine()
{
    if (FEof)
        return QString();
    QString line;
    bool gotLine = false;
    bool running = true;
    try {
        running = ReadLine(line, gotLine);
    } catch (const EIBInterBaseError& e) {
        // The service failed: its error is the answer, once the service has said all of it.
        RaiseWhenEnded(e);
    } catch (...) {
        // Without this a caller looping on Eof, as WaitForEnd does, could go on reading after an
        // error that was not the service's own.
        FEof = true;
        throw;
    }
    if (!running)
        FEof = true;
    return line;
}

// The result tells whether to go on reading, gotLine whether there is text. A line returns true
// even if the service has just finished; the next read finds that out.
bool TIBCustomService::ReadLine(QString& line, bool& gotLine)
{
    line.clear();
    gotLine = false;
    std::vector<unsigned char> send;
    // The timeout is a send item that applies to this one query.
    AddInt(send, isc_info_svc_timeout, IBSvcWaitSeconds);
    const std::vector<unsigned char> receive{isc_info_svc_line};
    const std::vector<unsigned char> answer = Query(send, receive);
    const unsigned char* p = answer.data();
    const unsigned char* end = p + answer.size();
    bool waiting = false;
    while (p < end && *p != isc_info_end) {
        const unsigned char tag = *p++;
        if (tag == isc_info_svc_line) {
            if (end - p < 2)
                break;
            const unsigned len = IBSvcReadShort(p);
            p += 2;
            // The length comes from the answer, so it is checked against the bytes left before any
            // text is read.
            if (unsigned(end - p) < len)
                throw EIBClientError(QStringLiteral("The services manager sent a damaged answer"));
            line = QString::fromUtf8(reinterpret_cast<const char*>(p), int(len));
            // A line of length zero does not count as text, so it leads to the question below
            // whether the service still runs.
            gotLine = len > 0;
            p += len;
        } else if (tag == isc_info_svc_timeout || tag == isc_info_data_not_ready || tag == isc_info_truncated) {
            waiting = true;
        } else {
            break;
        }
    }
    // Either result already means that reading goes on, which saves a second call to the server.
    if (gotLine || waiting)
        return true;
    // An empty line: either the wait ran out, or the service has ended. Ask. The engine writes
    // every line before it marks the service as finished.
    const std::vector<unsigned char> running = Query({}, {isc_info_svc_running}, 64);
    return running[0] == isc_info_svc_running && IBSvcReadInt(&running[1]) != 0;
}

// Empty reads are not put into the list. If the service fails, GetNextLine throws and the list is
// lost, but OnOutputLine has had each line by then.
QStringList TIBCustomService::WaitForEnd()
{
    QStringList lines;
    while (!FEof) {
        const QString line = GetNextLine();
        if (!line.isEmpty()) {
            lines << line;
            if (OnOutputLine)
                OnOutputLine(line);
        }
        // Eof is tested again because the read just made may have found the end.
        if (!FEof && OnWait)
            OnWait();
    }
    return lines;
}

// ---------------------------------------------------------------- TIBBackupService

void TIBBackupService::ServiceStart()
{
    if (DatabaseName.trimmed().isEmpty())
        throw EIBClientError(QStringLiteral("No database to back up"));
    if (BackupFile.isEmpty() || BackupFile.front().trimmed().isEmpty())
        throw EIBClientError(QStringLiteral("No backup file"));
    std::vector<unsigned char> spb;
    AddTag(spb, isc_action_svc_backup);
    AddString(spb, isc_spb_dbname, DatabaseName);
    // Order matters: each length follows the file it belongs to. Two files give file 1, length 1,
    // file 2; the last file takes whatever is left and gets no length.
    for (int i = 0; i < BackupFile.size(); ++i) {
        AddString(spb, isc_spb_bkp_file, BackupFile[i]);
        if (i + 1 < BackupFile.size()) {
            if (size_t(i) >= BackupFileLengths.size() || BackupFileLengths[size_t(i)] <= 0)
                throw EIBClientError(QStringLiteral("Every backup file but the last needs its length"));
            AddInt(spb, isc_spb_bkp_length, uint32_t(BackupFileLengths[size_t(i)]));
        }
    }
    if (Verbose)
        AddTag(spb, isc_spb_verbose);
    // The Option values are bits, sent together as one number: MetadataOnly with IgnoreLimbo is
    // 0x04 | 0x02 = 0x06.
    AddInt(spb, isc_spb_options, Options);
    StartService(spb);
}

// ---------------------------------------------------------------- TIBValidationService

void TIBValidationService::ServiceStart()
{
    if (DatabaseName.trimmed().isEmpty())
        throw EIBClientError(QStringLiteral("No database to validate"));
    std::vector<unsigned char> spb;
    AddTag(spb, isc_action_svc_repair);
    AddString(spb, isc_spb_dbname, DatabaseName);
    AddInt(spb, isc_spb_options, Options);
    // Findings may come back as an error from this call or from the later reads, so a caller
    // should expect EIBInterBaseError from both.
    StartService(spb);
}

// ---------------------------------------------------------------- TIBServerProperties

void TIBServerProperties::Fetch()
{
    const std::vector<unsigned char> receive{isc_info_svc_server_version, isc_info_svc_implementation,
                                             isc_info_svc_user_dbpath, isc_info_svc_get_env, isc_info_svc_svr_db_info};
    const std::vector<unsigned char> answer = Query({}, receive);
    // The old facts are cleared only after the query succeeded, so a failed query leaves them as
    // they were. A damaged answer found later leaves those read up to that point.
    ServerVersion.clear();
    ServerImplementation.clear();
    SecurityDatabase.clear();
    RootDirectory.clear();
    AttachmentCount = 0;
    DatabaseCount = 0;
    DatabasePaths.clear();
    const unsigned char* p = answer.data();
    const unsigned char* end = p + answer.size();
    // Reads a two-byte length and that many bytes of UTF-8, moving p past them. Both checks come
    // before the bytes they guard are touched.
    auto readText = [&](QString& into) {
        if (end - p < 2)
            throw EIBClientError(QStringLiteral("The services manager sent a damaged answer"));
        const unsigned len = IBSvcReadShort(p);
        p += 2;
        if (unsigned(end - p) < len)
            throw EIBClientError(QStringLiteral("The services manager sent a damaged answer"));
        into = QString::fromUtf8(reinterpret_cast<const char*>(p), int(len));
        p += len;
    };
    while (p < end && *p != isc_info_end) {
        const unsigned char tag = *p++;
        switch (tag) {
        case isc_info_svc_server_version: readText(ServerVersion); break;
        case isc_info_svc_implementation: readText(ServerImplementation); break;
        case isc_info_svc_user_dbpath: readText(SecurityDatabase); break;
        case isc_info_svc_get_env: readText(RootDirectory); break;
        // This item is a list of its own: two counts and any number of database paths, up to
        // isc_info_flag_end.
        case isc_info_svc_svr_db_info:
            while (p < end && *p != isc_info_flag_end) {
                const unsigned char item = *p++;
                if (item == isc_spb_num_att || item == isc_spb_num_db) {
                    if (end - p < 4)
                        throw EIBClientError(QStringLiteral("The services manager sent a damaged answer"));
                    (item == isc_spb_num_att ? AttachmentCount : DatabaseCount) = int(IBSvcReadInt(p));
                    p += 4;
                } else if (item == isc_spb_dbname) {
                    QString path;
                    readText(path);
                    DatabasePaths << path;
                } else {
                    throw EIBClientError(QStringLiteral("The services manager sent a damaged answer"));
                }
            }
            // Steps over the end mark of the list, unless the answer stopped without one.
            if (p < end)
                ++p;
            break;
        case isc_info_truncated:
            throw EIBClientError(QStringLiteral("The server's answer did not fit"));
        default:
            // An unknown item has no known length, so there is no way to step over it to the next
            // one.
            throw EIBClientError(QStringLiteral("The services manager sent a damaged answer"));
        }
    }
}

// ----------------------------------------------------------------

void SplitServiceDatabaseName(const QString& databaseName, QString& server, QString& path)
{
    // "host/3051:/data/a.fdb" gives the server "host/3051" and the path "/data/a.fdb". Later
    // colons stay in the path.
    const int colon = databaseName.indexOf(QLatin1Char(':'));
    if (colon <= 0) {
        server.clear();
        // A leading colon names no server: it is dropped, and ":a.fdb" gives the path "a.fdb".
        path = colon == 0 ? databaseName.mid(1) : databaseName;
        return;
    }
    // Blanks are trimmed from the server only; the path is passed on exactly as written.
    server = databaseName.left(colon).trimmed();
    path = databaseName.mid(colon + 1);
}
