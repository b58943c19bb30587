#include "dbadmin/DbAdminText.h"

namespace DbAdminText {
constinit TResString STR_DATABASE_EXISTS{"STR_DATABASE_EXISTS", "Database name already exist !, please choose another name."};
constinit TResString STR_FOLDER_NOT_FOUND{"STR_FOLDER_NOT_FOUND", "KESTROVA cannot find the folder,\rplease check for typing mistake."};
constinit TResString STR_ERROR_CREATE_SCHEMA{"STR_ERROR_CREATE_SCHEMA", "Error Create Database Schema"};
constinit TResString STR_NOT_FOUND{"STR_DBADMIN_NOT_FOUND", "%s not found"};
constinit TResString STR_OPEN_DATABASE{"STR_OPEN_DATABASE", "Open Database"};
constinit TResString STR_NO_COMPANY_CREATED{"STR_NO_COMPANY_CREATED", "No new company has been created"};
constinit TResString STR_NO_COMPANY_OPENED{"STR_NO_COMPANY_OPENED", "No Company has been Opened"};
constinit TResString STR_DB_USED_BY_OTHER{"STR_DB_USED_BY_OTHER", "The database is being used by another process"};
constinit TResString STR_DB_NAME_NOT_FOUND{"STR_DB_NAME_NOT_FOUND", "Database name is not found !"};
constinit TResString STR_SERVER_NAME_NOT_FOUND{"STR_SERVER_NAME_NOT_FOUND", "Server name not found !"};
constinit TResString STR_DIRECTORY{"STR_DBADMIN_DIRECTORY", "Directory"};
constinit TResString STR_ALIAS{"STR_DBADMIN_ALIAS", "Alias"};
constinit TResString STR_CLOSE_DATA{"STR_CLOSE_DATA", "Close Data?"};
constinit TResString STR_BACKUP_TO{"STR_BACKUP_TO", "Back up? (To %s)"};
constinit TResString STR_DEFAULT_TEMPLATE{"STR_DEFAULT_TEMPLATE", "Default"};
constinit TResString STR_NEW_COMPANY_DATABASE{"STR_NEW_COMPANY_DATABASE", "New Company Database"};
constinit TResString STR_OPEN_COMPANY_DATABASE{"STR_OPEN_COMPANY_DATABASE", "Open Company Database"};
constinit TResString STR_TAX_IMPORBKP{"STR_TAX_IMPORBKP", "Impor BKP"};
constinit TResString STR_TAX_JKPLUARPABEAN{"STR_TAX_JKPLUARPABEAN", "JKP Luar Pabean"};
constinit TResString STR_TAX_PEROLEHANDN{"STR_TAX_PEROLEHANDN", "Perolehan dalam negeri"};
constinit TResString STR_TAX_PMTIDAKDAPATDIKREDITKAN{"STR_TAX_PMTIDAKDAPATDIKREDITKAN", "Pajak masukan yg tidak dapat dikreditkan"};
constinit TResString STR_TAX_BUKANPEMUNGUTPPN{"STR_TAX_BUKANPEMUNGUTPPN", "Bukan Pemungut PPN"};
constinit TResString STR_TAX_PEMUNGUTPPN{"STR_TAX_PEMUNGUTPPN", "Pemungut PPN"};
constinit TResString STR_TAX_DPPNILAILAIN{"STR_TAX_DPPNILAILAIN", "DPP Nilai Lain"};
constinit TResString STR_TAX_PENYERAHANLAINNYA{"STR_TAX_PENYERAHANLAINNYA", "Penyerahan Lainnya"};
constinit TResString STR_TAX_PENYERAHANAKTIVA{"STR_TAX_PENYERAHANAKTIVA", "Penyerahan Aktiva"};
constinit TResString STR_TAX_PPNTIDAKDIPUNGUT{"STR_TAX_PPNTIDAKDIPUNGUT", "PPN tidak dipungut"};
constinit TResString STR_TAX_PPNDIBEBASKAN{"STR_TAX_PPNDIBEBASKAN", "PPN dibebaskan"};
constinit TResString STR_UPGRADE_V3{"STR_UPGRADE_V3", "Your database will be upgraded to version 3 structure.\rKESTROVA will automatically back up your file before upgrading.\rDo you wish to continue ?"};
constinit TResString STR_CURRENCY_DEFACCOUNT_MISSING{"STR_CURRENCY_DEFACCOUNT_MISSING", "KESTROVA detect that any of currency default account not filled yet\rin Preferences. Please complete your currency default accounts.\rUpgrading aborted !"};
constinit TResString STR_LOGIN_AS{"STR_LOGIN_AS", "Login as"};
constinit TResString STR_BEING_COMPARED{"STR_BEING_COMPARED", "KESTROVA cannot open your data because\ryour database is being compared."};
constinit TResString STR_SERVER_VERSION{"STR_SERVER_VERSION", "KESTROVA 5 can only be run on Firebird 3.0 or later.\rPlease upgrade Firebird Server on your KESTROVA Server Computer"};
constinit TResString STR_CANNOT_OPEN_V3{"STR_CANNOT_OPEN_V3", "KESTROVA 5 can not open KESTROVA 3 database files.\rTry updating using KESTROVA 4 with Firebird 2.1 Server"};
constinit TResString STR_CONFIRM_COMPARE{"STR_DBADMIN_CONFIRM_COMPARE", "Your data will be upgraded by KESTROVA. It will take a while. Please note\rthat if you choose NOT to compare, then your data will probably become\runstable or KESTROVA might raise some error.\rContinue to compare?"};

// The message tables translate these texts.
const TResStringGroup DbAdminTextTexts{&STR_CONFIRM_COMPARE};
constinit TResString STR_INTERNET_NO_COMPARE{"STR_INTERNET_NO_COMPARE", "You are connected to database by internet Connection.\rKESTROVA cannot compare within it. Please compare \rdatabase first in local location."};
constinit TResString STR_COMPARE_IN_USE{"STR_COMPARE_IN_USE", "KESTROVA can't compare your data.\r\nThe data is being used by another user."};
constinit TResString STR_COMPARE_ADMIN_ONLY{"STR_COMPARE_ADMIN_ONLY", "KESTROVA can't be compared. \r\nOnly User on level ADMIN that can do the process!"};
constinit TResString STR_COMPARE_FIRST{"STR_COMPARE_FIRST", "Please compare your data first."};
constinit TResString STR_V5_NOTICE{"STR_V5_NOTICE", "KESTROVA 5 is using an updated version of Firebird Database Server which perform\rbetter than previous one used by KESTROVA 4.\rCurrently you are opening an KESTROVA 4 database, therefore KESTROVA 5 will\rperform necessary optimization to the database and save it as new file.\r\rYour KESTROVA 5's database's location will be :\rSERVER : %s\rPATH     : %s\r\rNOTES :\r-Make sure there are no file with the same name in the directory.\r-Delete the file if you want to repeat the upgrading process.\r-Make sure all KESTROVA 5 client computer to open this file.\r-Your original KESTROVA 4 database files remain intact.\r"};
constinit TResString STR_VERSION_HIGHER{"STR_VERSION_HIGHER", "KESTROVA cannot open your data because\ryour database version is higher than application version.\rPlease upgrade KESTROVA to the latest version."};
constinit TResString STR_PERFORMING_BACKUP{"STR_PERFORMING_BACKUP", "Performing Database Backup ...."};
constinit TResString STR_CANNOT_BACKUP{"STR_CANNOT_BACKUP", "Cannot backup database automatically, Please duplicate\ror backup your database file manually and reopen again !"};
constinit TResString STR_V5_FAILED{"STR_V5_FAILED", "Upgrade process to KESTROVA 5 version failed."};
constinit TResString STR_DATA_UPGRADE_FAILED{"STR_DATA_UPGRADE_FAILED", "KESTROVA failed to upgarade your data.\rPlease close and re-open it, then KESTROVA will try to upgrade again."};
constinit TResString STR_COMPARE_FAILED{"STR_COMPARE_FAILED", "KESTROVA failed to compare your data.\rPlease close and re-open it, then KESTROVA will try to compare again."};
constinit TResString STR_STRUCTURE_ERRORS{"STR_STRUCTURE_ERRORS", "There're errors on Database Structures! \n\r'%s' \n\rPlease Repair it first before continuing KESTROVA!"};
} // namespace DbAdminText
