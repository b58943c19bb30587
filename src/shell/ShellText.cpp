#include "shell/ShellText.h"

namespace ShellText {
constinit TResString STR_BUFFERFREQUENTLY{"STR_BUFFERFREQUENTLY", "Buffer Frequently Opened Forms"};
constinit TResString STR_RECENTLYOPENED{"STR_RECENTLYOPENED", "Recently Opened Forms"};
constinit TResString STR_FREQUENTLYOPENED{"STR_FREQUENTLYOPENED", "Frequently Opened Forms"};
constinit TResString STR_ACTIVITIESSHORTCUT{"STR_ACTIVITIESSHORTCUT", "Activities Shortcut"};
constinit TResString STR_REPORTSSHORTCUT{"STR_REPORTSSHORTCUT", "Reports Shortcut"};
constinit TResString STR_NEWGROUP{"STR_NEWGROUP", "New Group"};
constinit TResString STR_SHORTCUT{"STR_SHORTCUT", "Shortcut"};
constinit TResString STR_FOLDER{"STR_FOLDER", "Folder"};
constinit TResString STR_SHORTCUTSOF{"STR_SHELL_SHORTCUTSOF", "shortcuts of "};
constinit TResString MSG_ALREADYEXIST{"MSG_ALREADYEXIST", "%s already exist"};
constinit TResString STR_NEEDREFRESH{"STR_NEEDREFRESH", "[ Need to be Refreshed ! ]"};
constinit TResString MSG_CANNOTFINDDATA{"MSG_CANNOTFINDDATA",
    "KESTROVA cannot find the data of \"%s\"!,\rData has been deleted or renamed. KESTROVA deleted the link."};
constinit TResString MSG_CANNOTRENAMEGROUP{"MSG_CANNOTRENAMEGROUP",
    "Cannot rename %s: A group with the name you specified already exists. Specify a different file name."};
constinit TResString MSG_CANNOTDELETEFOLDER{"MSG_CANNOTDELETEFOLDER", "Cannot delete folder \"%s\" !.\rIt is reserved by KESTROVA."};
constinit TResString STR_EXPLORER{"STR_EXPLORER", "Explorer"};
constinit TResString STR_BOOKMARK{"STR_BOOKMARK", "Bookmark"};
constinit TResString STR_ALIASNAME{"STR_ALIASNAME", "Alias Name"};
constinit TResString STR_REMOTENAME{"STR_REMOTENAME", "Remote Name"};
constinit TResString STR_PERIOD{"STR_PERIOD", "Period"};
constinit TResString STR_FROM{"STR_FROM", "From"};
// The end of the period's date range in the status bar ("s/d" in Indonesian, not a direction).
constinit TResString STR_TO{"STR_SHELL_TO", "To"};
constinit TResString STR_LOGINAS{"STR_LOGINAS", "Login as"};
constinit TResString MSG_SERVERNOTREADY{"MSG_SERVERNOTREADY", "Server not ready"};
constinit TResString MSG_CANNOTOPENDB{"MSG_CANNOTOPENDB",
    "KESTROVA can not open DB file %s.\r\nPlease make sure that file really exists and that file is Firebird file."};
constinit TResString MSG_NOCOMPANYOPENED{"MSG_NOCOMPANYOPENED", "No company has been opened"};
constinit TResString MSG_NEEDUPGRADEDEFACCOUNT{"MSG_NEEDUPGRADEDEFACCOUNT",
    "Database need to be upgradeed for consistency data.\rYou must log in as Admin level to continue the process."};
constinit TResString STR_SKIN{"STR_SHELL_SKIN", "Skin "};
constinit TResString STR_NOTFOUND{"STR_NOTFOUND", " not found"};
constinit TResString MSG_UPDATINGLANGUAGE{"MSG_UPDATINGLANGUAGE", "Updating language setting ..."};
constinit TResString MSG_UPDATINGLANGUAGE_INA{"MSG_UPDATINGLANGUAGE_INA", "Memperbarui set bahasa ..."};
constinit TResString MSG_NOSERVICE{"MSG_NOSERVICE", "%s is not available in this installation."};
constinit TResString MSG_INVALIDVALUEFORMAT{"MSG_INVALIDVALUEFORMAT", "Invalid value format or value can't be more than 922 trillion!"};
constinit TResString MSG_CANNOTOPENREADONLY{"MSG_CANNOTOPENREADONLY", "Can not open Data.\n\rMake sure the Database's property is not read-only"};
constinit TResString MSG_WRONGDATEFORMAT{"MSG_WRONGDATEFORMAT", "Wrong date format, for example : %s must be written %s"};
constinit TResString MSG_INVALIDINPUTVALUE{"MSG_SHELL_INVALIDINPUTVALUE", "Invalid Input Value. "};
constinit TResString MSG_PRESSESC{"MSG_PRESSESC", "Press Esc or enter a different value"};
constinit TResString STR_JOURNALACCOUNTS{"STR_SHELL_JOURNALACCOUNTS", "One of this transaction journal accounts"};
constinit TResString STR_SERVERNOTCONNECTED{"STR_SERVERNOTCONNECTED", "Server Version: Not connected."};
constinit TResString MSG_UPDATEFAILED{"MSG_UPDATEFAILED", "Update failed"};
constinit TResString STR_WHATSONYOURMIND{"STR_WHATSONYOURMIND", "What's on your mind?"};

// The message tables translate these texts.
const TResStringGroup ShellTextTexts1{&STR_BUFFERFREQUENTLY, &STR_RECENTLYOPENED, &STR_FREQUENTLYOPENED,
    &STR_ACTIVITIESSHORTCUT, &STR_REPORTSSHORTCUT, &STR_NEWGROUP, &STR_SHORTCUT, &STR_FOLDER,
    &STR_SHORTCUTSOF, &MSG_ALREADYEXIST, &STR_NEEDREFRESH, &MSG_CANNOTFINDDATA,
    &MSG_CANNOTRENAMEGROUP, &MSG_CANNOTDELETEFOLDER, &STR_EXPLORER, &STR_BOOKMARK, &STR_ALIASNAME,
    &STR_REMOTENAME, &STR_PERIOD, &STR_FROM, &STR_TO, &STR_LOGINAS, &MSG_SERVERNOTREADY,
    &MSG_CANNOTOPENDB, &MSG_NOCOMPANYOPENED, &MSG_NEEDUPGRADEDEFACCOUNT, &STR_SKIN, &STR_NOTFOUND,
    &MSG_UPDATINGLANGUAGE, &MSG_UPDATINGLANGUAGE_INA, &MSG_NOSERVICE, &MSG_INVALIDVALUEFORMAT,
    &MSG_CANNOTOPENREADONLY, &MSG_WRONGDATEFORMAT, &MSG_INVALIDINPUTVALUE, &MSG_PRESSESC,
    &STR_JOURNALACCOUNTS, &STR_SERVERNOTCONNECTED, &MSG_UPDATEFAILED, &STR_WHATSONYOURMIND};
}

namespace ShellText {
constinit TResString MSG_LOGINFAILED{"MSG_LOGINFAILED", "Login failed"};
constinit TResString MSG_NOTFOUND{"MSG_NOTFOUND", "%s not found"};
constinit TResString STR_USERTABLE{"STR_USERTABLE", "User Table"};
constinit TResString MSG_UPDATINGBALANCES{"MSG_UPDATINGBALANCES", "Updating the balances ..."};

// The message tables translate these texts.
const TResStringGroup ShellTextTexts2{&MSG_LOGINFAILED, &MSG_NOTFOUND, &STR_USERTABLE, &MSG_UPDATINGBALANCES};
} // namespace ShellText

namespace ShellText {
// user and privilege editor, password change
constinit TResString STR_EDITUSER{"STR_EDITUSER", "Edit User"};
constinit TResString STR_NOTHINGHASCHANGED{"STR_NOTHINGHASCHANGED", "Nothing Has Changed"};
constinit TResString MSG_PASSWORDCONFIRMERROR{"MSG_PASSWORDCONFIRMERROR", "Password Confirmation Error"};
constinit TResString MSG_NEWPASSWORDEMPTY{"MSG_NEWPASSWORDEMPTY", "New Password must have a value"};
constinit TResString STR_SUPERVISORLEVEL{"STR_SUPERVISORLEVEL", "Supervisor"};
constinit TResString MSG_USERHASTRANSACTION{"MSG_USERHASTRANSACTION", "User already has transaction, do you want to continue?"};
constinit TResString MSG_OVERWRITEPRIVILAGE{"MSG_OVERWRITEPRIVILAGE",
    "KESTROVA will overwrite all privilage\rby %s settings!. Do you wish to continue ?"};
constinit TResString MSG_WRONGOLDPASSWORD{"MSG_WRONGOLDPASSWORD", "Error On Your Old Password, try again"};
constinit TResString STR_GETPRIVILAGE{"STR_GETPRIVILAGE", "Get Privilage from Other Users"};
constinit TResString STR_CHANGEPASSWORD{"STR_CHANGEPASSWORD", "Change password"};
constinit TResString MSG_CLOSEITEMSFORM{"MSG_CLOSEITEMSFORM", "Close Items Form First"};
constinit TResString MSG_CLOSECOMPANYFIRST{"MSG_CLOSECOMPANYFIRST", "Company Opened, do you want to close it first?"};
constinit TResString MSG_NOCOMPANYHASBEENOPENED{"MSG_NOCOMPANYHASBEENOPENED", "No Company has been Opened"};
constinit TResString MSG_CLOSEDATA{"MSG_CLOSEDATA", "Close Data?"};
constinit TResString MSG_BACKUPTO{"MSG_BACKUPTO", "Back up? (To %s)"};
constinit TResString MSG_CLOSEBEFORERESTORE{"MSG_CLOSEBEFORERESTORE", "Close the Company before you restore the data"};
constinit TResString MSG_CLOSEBEFOREREPAIR{"MSG_CLOSEBEFOREREPAIR", "Close the Company before you repair the data"};
constinit TResString STR_INPUTALIAS{"STR_INPUTALIAS", "Input the Alias"};
constinit TResString STR_ALIAS{"STR_ALIAS", "Alias"};
constinit TResString MSG_ALIASEMPTY{"MSG_SHELL_ALIASEMPTY", "Field alias name must have value !"};
constinit TResString MSG_IMPORTFIRST{"MSG_IMPORTFIRST", "Import from another Company first!."};
constinit TResString MSG_CUTOFFOTHERUSERS{"MSG_CUTOFFOTHERUSERS",
    "Cut Off Process can only be started if there's no other active transaction.\n\rPlease first close other running KESTROVA program!"};
constinit TResString MSG_CANCELACCOUNTANTCOPY{"MSG_CANCELACCOUNTANTCOPY",
    "You are choosing to Cancel out of Accountant's Copy Mode. Doing so will restore KESTROVA\rto full functionally. However, "
    "this will also invalidate the currently existing Accountant's\rCopy of your data file so that you will not be able to merge "
    "in changes mado to copy.\rAre you sure you want to proceed ?"};
constinit TResString MSG_BACKUPBEFOREIMPORT{"MSG_BACKUPBEFOREIMPORT",
    "KESTROVA  automatically backup before you import \raccountant's changes. Do You wish to continue ?"};
constinit TResString MSG_IMPORTCANCELED{"MSG_IMPORTCANCELED", "Import Canceled!"};
constinit TResString MSG_BACKUPSUCCEEDAT{"MSG_BACKUPSUCCEEDAT", "Backup succeed at %s"};
constinit TResString MSG_IMPORTACCOUNTANTDONE{"MSG_IMPORTACCOUNTANTDONE", "Import Accountant's changes succeed!."};
constinit TResString MSG_IMPORTACCOUNTANTFAILED{"MSG_IMPORTACCOUNTANTFAILED",
    "Any of Accountant's changes error while importing to database!.\rPlease see error file on %s or see log History in "
    "\rExport Import Transaction form. %s!"};
constinit TResString STR_ACCOUNTANTFILTER{"STR_ACCOUNTANTFILTER", "Accountant's Changes file(*.XML)|*.XML"};

// The message tables translate these texts.
const TResStringGroup ShellTextTexts4{&STR_EDITUSER, &STR_NOTHINGHASCHANGED, &MSG_PASSWORDCONFIRMERROR,
    &MSG_NEWPASSWORDEMPTY, &STR_SUPERVISORLEVEL, &MSG_USERHASTRANSACTION, &MSG_OVERWRITEPRIVILAGE,
    &MSG_WRONGOLDPASSWORD, &STR_GETPRIVILAGE, &STR_CHANGEPASSWORD, &MSG_CLOSEITEMSFORM,
    &MSG_CLOSECOMPANYFIRST, &MSG_NOCOMPANYHASBEENOPENED, &MSG_CLOSEDATA, &MSG_BACKUPTO,
    &MSG_CLOSEBEFORERESTORE, &MSG_CLOSEBEFOREREPAIR, &STR_INPUTALIAS, &STR_ALIAS, &MSG_ALIASEMPTY,
    &MSG_IMPORTFIRST, &MSG_CUTOFFOTHERUSERS, &MSG_CANCELACCOUNTANTCOPY,
    &MSG_BACKUPBEFOREIMPORT, &MSG_IMPORTCANCELED, &MSG_BACKUPSUCCEEDAT, &MSG_IMPORTACCOUNTANTDONE,
    &MSG_IMPORTACCOUNTANTFAILED, &STR_ACCOUNTANTFILTER};
} // namespace ShellText
