#pragma once
// Messages and captions of the master-record cards (their English defaults).

#include "core/CommonText.h"
#include "rtl/ResString.h"

namespace SetupText {
extern TResString SHIP_NAME_EXIST;
extern TResString SHIP_USED_SO;
extern TResString SHIP_USED_ARINV;
extern TResString SHIP_USED_APINV;
extern TResString SHIP_USED_PO;
extern TResString SHIP_NEW_CAPTION;
extern TResString TERM_ERRDEL;
extern TResString TERM_USED_PERSON;
extern TResString TERM_USED_APINV;
extern TResString TERM_USED_SO;
extern TResString TERM_USED_PO;
extern TResString TERM_USED_ARINV;
extern TResString TERM_DISC_OVER_100;
extern TResString TERM_DISC_DAYS_NO_DISC;
extern TResString TERM_NEW_CAPTION;
extern TResString TAX_ERRDEL;
extern TResString TAX_INVALID_ACCOUNT;
extern TResString TAX_NOT_FOUND;
extern TResString TAX_NEW_GL_ACCOUNT;
extern TResString CUSTYPE_USED_PERSON;
extern TResString CURR_DEFAULT_RATE;
extern TResString CURR_USED_PERSON;
extern TResString CURR_USED_COMPANY;
extern TResString CURR_USED_GLACCOUNT;
extern TResString CURR_ASK_DEFAULT;
using CommonText::CURR_DELETE_ASK;
extern TResString COMM_ERREDIT;
extern TResString COMM_USED_SALESMAN;
extern TResString COMM_USED_ITEM;
extern TResString DEPT_SUB_OWN;
extern TResString DEPT_NOT_FOUND;
extern TResString DEPT_CANNOT_DELETE;
extern TResString DEPT_IS_PARENT;
extern TResString DEPT_PARENT_CAPTION;
extern TResString PROJECT_CANNOT_USE;
extern TResString PROJECT_CONTRACTOR;
extern TResString OB_NOT_ENTERED;
extern TResString OB_TOO_BIG;
extern TResString OB_NET_BALANCE;
extern TResString OB_OWNER_HAS_OB;
extern TResString OB_CAPTION;
extern TResString OB_DESCRIPTION;
extern TResString BUDGET_PERIOD_LESS;
extern TResString BUDGET_PERIOD_GREATER;
extern TResString BUDGET_YEAR_GREATER;
extern TResString BUDGET_YEAR_LESS;
extern TResString BUDGET_PROJECT_CAPTION;
extern TResString BUDGET_DEPT_CAPTION;
} // namespace SetupText
