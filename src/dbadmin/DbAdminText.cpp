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
} // namespace DbAdminText
