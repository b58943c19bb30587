#include "setup/SetupText.h"

namespace SetupText {
constinit TResString SHIP_NAME_EXIST{"SETUP_SHIP_NAME_EXIST", "This Shipment Name already exist"};
constinit TResString SHIP_USED_SO{"SETUP_SHIP_USED_SO", "Sales Order(s) exist for this Ship"};
constinit TResString SHIP_USED_ARINV{"SETUP_SHIP_USED_ARINV", "AR Invoice(s) exist for this Ship"};
constinit TResString SHIP_USED_APINV{"SETUP_SHIP_USED_APINV", "AP Invoice(s) exist for this Ship"};
constinit TResString SHIP_USED_PO{"SETUP_SHIP_USED_PO", "Purchase Order(s) exist for this Ship"};
constinit TResString SHIP_NEW_CAPTION{"SETUP_SHIP_NEW_CAPTION", "<New Shipment>"};
constinit TResString TERM_ERRDEL{"SETUP_TERM_ERRDEL", "Unable to delete terms '%s'..."};
constinit TResString TERM_USED_PERSON{"SETUP_TERM_USED_PERSON", "Vendor(s) or Customer(s) exist for this terms"};
constinit TResString TERM_USED_APINV{"SETUP_TERM_USED_APINV", "Purchase Invoice(s) exist for this terms"};
constinit TResString TERM_USED_SO{"SETUP_TERM_USED_SO", "Sales Order(s) exist for this terms"};
constinit TResString TERM_USED_PO{"SETUP_TERM_USED_PO", "Purchase Order(s) exist for this terms"};
constinit TResString TERM_USED_ARINV{"SETUP_TERM_USED_ARINV", "Sales invoice(s) exist for this terms"};
constinit TResString TERM_DISC_OVER_100{"SETUP_TERM_DISC_OVER_100", "Discount pecentage cannot over than 100%."};
constinit TResString TERM_DISC_DAYS_NO_DISC{"SETUP_TERM_DISC_DAYS_NO_DISC", "If term has discount days, field discount must be bigger than zero!"};
constinit TResString TERM_NEW_CAPTION{"SETUP_TERM_NEW_CAPTION", "New Terms"};
constinit TResString TAX_ERRDEL{"SETUP_TAX_ERRDEL", "Unable to delete tax '%s' ...\r%s(s) exist for this tax"};
constinit TResString TAX_INVALID_ACCOUNT{"SETUP_TAX_INVALID_ACCOUNT", "%s is invalid for tax account!"};
constinit TResString TAX_NOT_FOUND{"SETUP_TAX_NOT_FOUND", "%s not found"};
constinit TResString TAX_NEW_GL_ACCOUNT{"SETUP_TAX_NEW_GL_ACCOUNT", "<New GL Account>"};
constinit TResString CUSTYPE_USED_PERSON{"SETUP_CUSTYPE_USED_PERSON", "PersonData(s) exist for this CusType"};
constinit TResString CURR_DEFAULT_RATE{"SETUP_CURR_DEFAULT_RATE", "It's your default currency"};
constinit TResString CURR_USED_PERSON{"SETUP_CURR_USED_PERSON", "Vendor(s) or Customer(s) exist for this currency"};
constinit TResString CURR_USED_COMPANY{"SETUP_CURR_USED_COMPANY", "Company(s) exist for this currency"};
constinit TResString CURR_USED_GLACCOUNT{"SETUP_CURR_USED_GLACCOUNT", "GL Account(s) exist for this currency"};
constinit TResString CURR_ASK_DEFAULT{"SETUP_CURR_ASK_DEFAULT", "Do you wish to make this currency the\rDefault Currency for your company?"};
constinit TResString CURR_DELETE_ASK{"SETUP_CURR_DELETE_ASK", "Do you wish to delete %s ?"};
constinit TResString COMM_ERREDIT{"SETUP_COMM_ERREDIT", "Unable to edit '%s'..."};
constinit TResString COMM_USED_SALESMAN{"SETUP_COMM_USED_SALESMAN", "Salesman exists for this commission code"};
constinit TResString COMM_USED_ITEM{"SETUP_COMM_USED_ITEM", "Item exists for this commission code"};
constinit TResString DEPT_SUB_OWN{"SETUP_DEPT_SUB_OWN", "Can not enter Sub %s with %s"};
constinit TResString DEPT_NOT_FOUND{"SETUP_DEPT_NOT_FOUND", "%s not found.\rPress Esc or enter a different value"};
constinit TResString DEPT_CANNOT_DELETE{"SETUP_DEPT_CANNOT_DELETE", "Cannot delete %s"};
constinit TResString DEPT_IS_PARENT{"SETUP_DEPT_IS_PARENT", "%s is parent %s !"};
constinit TResString DEPT_PARENT_CAPTION{"SETUP_DEPT_PARENT_CAPTION", "(Parent Department)"};
} // namespace SetupText
