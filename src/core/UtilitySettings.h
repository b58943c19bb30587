#pragma once
// Settings of the workstation and the user: the values kept under Software\NVR\KestrovaVer5,
// the per-user folder and the files made in it, file versions, server names, mailing a file,
// the local web server's address and the stored form of user passwords.

#include <QtCore/QString>
#include <cstdint>

class QObject;
class TfrxReport;

// The key all user and machine settings live under.
inline constexpr const char* KestrovaRegistryKey = "Software\\NVR\\KestrovaVer5";

// A text of the PREFERENCES section, or the default.
QString ReadPreferenceString(const QString& name, const QString& defaultValue);

// Writes the settings that have fixed defaults when they are missing (first run).
void EnsureDefaultSettings();

// 0 English, 1 Indonesian (default 1).
int ReadLanguageSetting();
int GetLanguageSetting();
void SaveLanguageSetting(int language);
// PREFERENCES\ListFormsNumericFormat, default "#,##0.####;(#,##0.####)".
QString GetListNumericFormat();
// PREFERENCES\FontName, default "MS Sans Serif".
QString GetPreferenceFontName();
// FontLargeAuto above 96 dots per inch, otherwise FontLarge.
bool IsLargeFontPreferred(int dotsPerInch);
// The colour scheme of the navigation panes, $00BBGGRR; the default when disabled.
std::uint32_t GetExplorerColor(std::uint32_t defaultColor, bool enabled);
// Colour text: "$" and hexadecimal digits, a decimal number or a colour name ("clRed").
bool TryStringToColor(const QString& text, std::uint32_t& color);
QString ColorToString(std::uint32_t color);
// INVOICE\VAT_COPIES, default 1.
int GetVATCopies();
bool IsSingleVATCopy();
// Database\LastUser.
QString GetLastUserName();
// Database\Port of the machine root: 3051 when the key cannot be opened; a key without
// the value raises ERegistryException.
int GetDatabasePort();

// The per-user folder: the user's application-data folder + "KESTROVA5/", made when missing;
// the fallback when the application-data folder is unknown. Ends in '/'.
QString GetUserDataFolder(const QString& fallback = QString());
// User data folder + "Report/" and + "Temp/", made when missing.
QString GetReportFolder();
QString GetUserTempFolder();
// Deletes the files (not the subfolders) of a folder.
void DeleteFolderFiles(const QString& folder);
// Temp folder + "ExportFile" + extension, numbered 1, 2, ... while the name exists.
QString GetExportFileName(const QString& extension);
// prefix + "ddhhnn" of now + a two-digit counter from 01: the first name that is no file.
QString GetTimestampFileName(const QString& prefix);
// The database file name up to and including its last separator ('/' or '\').
QString GetDatabaseFolder(const QString& databaseFileName);

// Major, minor, release and build of a file's version; the running program's version when
// the name is empty or names the program. Raises "Can't get file version information for "
// + name otherwise.
void GetFileVersion(const QString& fileName, int& major, int& minor, int& release, int& build);
QString GetFileVersionText(const QString& fileName = QString());
// "5.1.2.3" -> "51020003".
QString VersionToNumberText(const QString& version);
QString GetDefaultServerName();
// The host name, at most 15 characters.
QString GetLocalComputerName();
// server:path -> server/port:path (port > 0 and a ':' in the name).
QString AddPortToServer(const QString& name, int port);
QString AddGDBExtension(const QString& name);
// Opens the user's mail program on a new message with the file attached (SendFileToMailProgram);
// true when a mail program took it.
bool SendFileByMail(const QString& fileName);
// http://127.0.0.1:port/ of the local web server (a child object of class TNvhttpserver
// with a "Port" property) of the main form; empty when there is none.
QString GetLocalServerURL(const QObject* mainForm);
// Hands the process's spare heap pages back to the system, then lets pending events run.
void TrimWorkingSet();

// ---- keys of the deployment ----

// The key file: configuration folder + "KESTROVA5/keys.ini", readable only by its owner.
// Made with the installed defaults when missing; raises when others may read it.
QString GetKeySettingsFileName();
QString ReadKeySetting(const QString& section, const QString& name);

// The sign-in values of the report database that generated reports and the report preview
// connect through (section ReportDatabase of the key file: UserName and Password). A key file
// made before they were installed gives the installed values.
void GetReportDatabaseCredentials(QString& userName, QString& password);
// Hands those values to a report for its own database connections.
void ApplyReportDatabaseCredentials(TfrxReport& report);

// ---- user passwords ----

// The legacy stored form: DES of the password under the user name xor UserPasswordKey, both
// as Windows-1252 bytes with a to z upper-cased, as upper-case hexadecimal. Empty when the
// key is not 8 characters.
QString EncodeUserPassword(const QString& userName, const QString& password);
QString EncodeUserPassword(const QString& userName, const QString& password, const QString& userPasswordKey);
// The stored form of new passwords: "PBKDF2-SHA256$iterations$salt$hash" (Base64 parts) of
// the upper-cased password, so sign-in stays case-insensitive.
QString HashUserPassword(const QString& password);
// True when the typed password matches the stored form. A match of the legacy form sets
// needsRehash: the caller stores HashUserPassword of the typed password in its place. A hashed
// form whose iteration count lies outside 1,000 to 2,000,000 is damaged and matches nothing
// (it is refused at once, without deriving anything).
bool VerifyUserPassword(const QString& userName, const QString& password, const QString& stored, bool& needsRehash);
bool IsHashedUserPassword(const QString& stored);

// The connection password from its stored form (TNvPassword).
QString DecryptDBPassword(const QString& stored);
