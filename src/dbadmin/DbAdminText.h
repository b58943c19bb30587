#pragma once
// Texts of the company-database administration, English by default; the language tables may
// put translations in place.

#include "core/CommonText.h"
#include "rtl/ResString.h"

namespace DbAdminText {
extern TResString STR_DATABASE_EXISTS;          // "Database name already exist !, please choose another name."
extern TResString STR_FOLDER_NOT_FOUND;         // "KESTROVA cannot find the folder,\rplease check for typing mistake."
extern TResString STR_ERROR_CREATE_SCHEMA;      // "Error Create Database Schema"
extern TResString STR_NOT_FOUND;                // "%s not found"
extern TResString STR_OPEN_DATABASE;            // "Open Database"
extern TResString STR_NO_COMPANY_CREATED;       // "No new company has been created"
extern TResString STR_NO_COMPANY_OPENED;        // "No Company has been Opened"
extern TResString STR_DB_USED_BY_OTHER;         // "The database is being used by another process"
extern TResString STR_DB_NAME_NOT_FOUND;        // "Database name is not found !"
extern TResString STR_SERVER_NAME_NOT_FOUND;    // "Server name not found !"
extern TResString STR_DIRECTORY;                // "Directory"
extern TResString STR_ALIAS;                    // "Alias"
extern TResString STR_CLOSE_DATA;               // "Close Data?"
extern TResString STR_BACKUP_TO;                // "Back up? (To %s)"
extern TResString STR_DEFAULT_TEMPLATE;         // "Default"
extern TResString STR_NEW_COMPANY_DATABASE;     // "New Company Database"
extern TResString STR_OPEN_COMPANY_DATABASE;    // "Open Company Database"
// Names of the VAT transaction types.
extern TResString STR_TAX_IMPORBKP;
extern TResString STR_TAX_JKPLUARPABEAN;
extern TResString STR_TAX_PEROLEHANDN;
extern TResString STR_TAX_PMTIDAKDAPATDIKREDITKAN;
extern TResString STR_TAX_BUKANPEMUNGUTPPN;
extern TResString STR_TAX_PEMUNGUTPPN;
extern TResString STR_TAX_DPPNILAILAIN;
extern TResString STR_TAX_PENYERAHANLAINNYA;
extern TResString STR_TAX_PENYERAHANAKTIVA;
extern TResString STR_TAX_PPNTIDAKDIPUNGUT;
extern TResString STR_TAX_PPNDIBEBASKAN;
// The opening of a company: versions, compare, sign-in, validation.
extern TResString STR_UPGRADE_V3;
extern TResString STR_CURRENCY_DEFACCOUNT_MISSING;
extern TResString STR_LOGIN_AS;
extern TResString STR_BEING_COMPARED;
extern TResString STR_SERVER_VERSION;
extern TResString STR_CANNOT_OPEN_V3;
extern TResString STR_CONFIRM_COMPARE;
extern TResString STR_INTERNET_NO_COMPARE;
extern TResString STR_COMPARE_IN_USE;
extern TResString STR_COMPARE_ADMIN_ONLY;
extern TResString STR_COMPARE_FIRST;
extern TResString STR_V5_NOTICE;
extern TResString STR_VERSION_HIGHER;
extern TResString STR_PERFORMING_BACKUP;
extern TResString STR_CANNOT_BACKUP;
extern TResString STR_V5_FAILED;
extern TResString STR_DATA_UPGRADE_FAILED;
extern TResString STR_COMPARE_FAILED;
extern TResString STR_STRUCTURE_ERRORS;
using CommonText::STR_NOT_A_COMPANY;
using CommonText::STR_FILE_CUT_SHORT;
} // namespace DbAdminText
