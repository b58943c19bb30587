#pragma once
// The texts of the application shell (main window, tree menu, welcome, about and splash
// windows, exception messages, browser and social window), with their English defaults; the
// language files replace them by key.
#include "core/CommonText.h"
#include "rtl/ResString.h"

namespace ShellText {
// texts the lower folders share, under their old names
using CommonText::MSG_DELETECONFIRM;
using CommonText::STR_ON;
using CommonText::MSG_NOTAVALIDVALUE;
using CommonText::STR_TEMPLATE;
using CommonText::MSG_OPENDATABASEFIRST;
// tree menu folders and commands
extern TResString STR_BUFFERFREQUENTLY;     // "Buffer Frequently Opened Forms"
extern TResString STR_RECENTLYOPENED;       // "Recently Opened Forms"
extern TResString STR_FREQUENTLYOPENED;     // "Frequently Opened Forms"
extern TResString STR_ACTIVITIESSHORTCUT;   // "Activities Shortcut"
extern TResString STR_REPORTSSHORTCUT;      // "Reports Shortcut"
extern TResString STR_NEWGROUP;
extern TResString STR_SHORTCUT;
extern TResString STR_FOLDER;
extern TResString STR_SHORTCUTSOF;
extern TResString MSG_ALREADYEXIST;
extern TResString STR_NEEDREFRESH;
extern TResString MSG_CANNOTFINDDATA;
extern TResString MSG_CANNOTRENAMEGROUP;
extern TResString MSG_CANNOTDELETEFOLDER;
extern TResString STR_EXPLORER;
extern TResString STR_BOOKMARK;
// main window
extern TResString STR_ALIASNAME;
extern TResString STR_REMOTENAME;
extern TResString STR_PERIOD;
extern TResString STR_FROM;
extern TResString STR_TO;
extern TResString STR_LOGINAS;
extern TResString MSG_SERVERNOTREADY;
extern TResString MSG_CANNOTOPENDB;
extern TResString MSG_NOCOMPANYOPENED;
extern TResString MSG_NEEDUPGRADEDEFACCOUNT;
extern TResString STR_SKIN;
extern TResString STR_NOTFOUND;
extern TResString MSG_UPDATINGLANGUAGE;
extern TResString MSG_UPDATINGLANGUAGE_INA;
extern TResString MSG_NOSERVICE;
// exception messages
extern TResString MSG_INVALIDVALUEFORMAT;
extern TResString MSG_CANNOTOPENREADONLY;
extern TResString MSG_WRONGDATEFORMAT;
extern TResString MSG_INVALIDINPUTVALUE;
extern TResString MSG_PRESSESC;
extern TResString STR_JOURNALACCOUNTS;
// about and splash windows
extern TResString STR_SERVERNOTCONNECTED;
// social network
extern TResString MSG_UPDATEFAILED;
extern TResString STR_WHATSONYOURMIND;
}

namespace ShellText {
extern TResString MSG_LOGINFAILED;          // "Login failed"
extern TResString MSG_NOTFOUND;             // "%s not found"
extern TResString STR_USERTABLE;            // "User Table"
extern TResString MSG_UPDATINGBALANCES;     // "Updating the balances ..."
} // namespace ShellText

namespace ShellText {
} // namespace ShellText

namespace ShellText {
// user and privilege editor, password change
extern TResString STR_EDITUSER;             // "Edit User"
extern TResString STR_NOTHINGHASCHANGED;    // "Nothing Has Changed"
extern TResString MSG_PASSWORDCONFIRMERROR; // "Password Confirmation Error"
extern TResString MSG_NEWPASSWORDEMPTY;     // "New Password must have a value"
extern TResString STR_SUPERVISORLEVEL;      // "Supervisor"
extern TResString MSG_USERHASTRANSACTION;   // "User already has transaction, do you want to continue?"
extern TResString MSG_OVERWRITEPRIVILAGE;   // "KESTROVA will overwrite all privilage\rby %s settings!. ..."
extern TResString MSG_WRONGOLDPASSWORD;     // "Error On Your Old Password, try again"
extern TResString STR_GETPRIVILAGE;         // "Get Privilage from Other Users"
extern TResString STR_CHANGEPASSWORD;       // "Change password"
// company and menu commands of the main window
extern TResString MSG_CLOSEITEMSFORM;          // "Close Items Form First"
extern TResString MSG_CLOSECOMPANYFIRST;       // "Company Opened, do you want to close it first?"
extern TResString MSG_NOCOMPANYHASBEENOPENED;  // "No Company has been Opened"
extern TResString MSG_CLOSEDATA;               // "Close Data?"
extern TResString MSG_BACKUPTO;                // "Back up? (To %s)"
extern TResString MSG_CLOSEBEFORERESTORE;
extern TResString MSG_CLOSEBEFOREREPAIR;
extern TResString STR_INPUTALIAS;
extern TResString STR_ALIAS;
extern TResString MSG_ALIASEMPTY;
extern TResString MSG_IMPORTFIRST;
extern TResString MSG_CUTOFFOTHERUSERS;
extern TResString MSG_CANCELACCOUNTANTCOPY;
extern TResString MSG_BACKUPBEFOREIMPORT;
extern TResString MSG_IMPORTCANCELED;
extern TResString MSG_BACKUPSUCCEEDAT;
extern TResString MSG_IMPORTACCOUNTANTDONE;
extern TResString MSG_IMPORTACCOUNTANTFAILED;
extern TResString STR_ACCOUNTANTFILTER;
} // namespace ShellText
