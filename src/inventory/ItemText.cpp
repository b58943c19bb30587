#include "inventory/ItemText.h"

namespace ItemText {
constinit TResString UNIT_SAME_AS_DEFAULT{"ITEM_UNIT_SAME_AS_DEFAULT", "Additional unit cannot same as Default Unit"};
constinit TResString UNIT_EXISTS{"ITEM_UNIT_EXISTS", "Unit name already exists"};
constinit TResString CANNOT_CONTAIN{"ITEM_CANNOT_CONTAIN", "%s Cannot contain %s"};
constinit TResString NOT_VALID_PICTURE{"ITEM_NOT_VALID_PICTURE", "%s is not a valid picture's format"};
constinit TResString PICTURE_NOT_READABLE{"ITEM_PICTURE_NOT_READABLE", "Data does not exist. Please enter a different file name."};
constinit TResString PICTURE_TOO_LARGE{"ITEM_PICTURE_TOO_LARGE", "The picture is too large (%s KB); the largest allowed is %s KB."};
constinit TResString ITEM_IN_USE{"ITEM_IN_USE", "Cannot delete %s\rIt is used in transaction(s)"};
constinit TResString PARENT_OF{"ITEM_PARENT_OF", "%s is parent %s !"};
constinit TResString CHECK_OPENING_BALANCE{"ITEM_CHECK_OPENING_BALANCE", "Please check your Item Opening Balance"};
constinit TResString RESERVED_NUMBER{"ITEM_RESERVED_NUMBER", "Can not use %s as item number,\rit is a reserved item number. Use another item number."};
constinit TResString TYPE_INVENTORY{"ITEM_TYPE_INVENTORY", "Inventory Part"};
constinit TResString TYPE_NON_INVENTORY{"ITEM_TYPE_NON_INVENTORY", "Non Inventory Part"};
constinit TResString TYPE_SERVICE{"ITEM_TYPE_SERVICE", "Service"};
constinit TResString TYPE_GROUPING{"ITEM_TYPE_GROUPING", "Grouping"};
constinit TResString ITEM_NO{"ITEM_CAPTION_ITEM_NO", "Item No."};
constinit TResString DESCRIPTION{"ITEM_CAPTION_DESCRIPTION", "Item Description"};
constinit TResString ITEM_TYPE{"ITEM_CAPTION_ITEM_TYPE", "Item Type"};
constinit TResString UNIT1{"ITEM_CAPTION_UNIT1", "Unit 1"};
constinit TResString RATIO{"ITEM_CAPTION_RATIO", "Ratio"};
constinit TResString QUANTITY{"ITEM_CAPTION_QUANTITY", "Quantity"};
constinit TResString COST{"ITEM_CAPTION_COST", "Cost"};
constinit TResString PARENT_ITEM{"ITEM_CAPTION_PARENT_ITEM", "Parent Item"};
constinit TResString ITEM{"ITEM_CAPTION_ITEM", "Item"};
constinit TResString DEFAULT_STD_COST{"ITEM_CAPTION_DEFAULT_STD_COST", "Default Standard Cost"};
constinit TResString MULTI_OB{"ITEM_CAPTION_MULTI_OB", "Warehouse"};
constinit TResString ZERO_QUANTITY{"ITEM_ZERO_QUANTITY", "Zero quantity is not allowed"};
constinit TResString ZERO_COST{"ITEM_ZERO_COST", "Zero cost is not allowed"};
constinit TResString PROP_ITEM_NO{"ITEM_PROP_ITEM_NO", "Item No."};
constinit TResString PROP_DESCRIPTION{"ITEM_PROP_DESCRIPTION", "Item Description"};
constinit TResString PROP_PART_TYPE{"ITEM_PROP_PART_TYPE", "Inventory Part Type"};
constinit TResString PROP_WAREHOUSE{"ITEM_PROP_WAREHOUSE", "Default Warehouse"};
constinit TResString PROP_CATEGORY{"ITEM_PROP_CATEGORY", "Item Category"};
constinit TResString PROP_UNIT{"ITEM_PROP_UNIT", "Unit of Measure"};
constinit TResString PROP_WEIGHT{"ITEM_PROP_WEIGHT", "Weight"};
constinit TResString PROP_LEAD_TIME{"ITEM_PROP_LEAD_TIME", "Delv. Lead Time"};
constinit TResString NO_IMAGE{"ITEM_NO_IMAGE", "No Image Available"};
constinit TResString ACC_OB_EQUITY{"ITEM_ACC_OB_EQUITY", "%s is invalid, It is Opening Balance Equity.\rChoose another one from option box."};
constinit TResString ACC_PARENT{"ITEM_ACC_PARENT", "%s is a parent,\rIt cannot be used for transaction.\rPress Esc or enter a different value"};
constinit TResString ACC_CHANGE_HISTORY{"ITEM_ACC_CHANGE_HISTORY", "Unable to change %s to \"%s\"!, item %s has transaction."};
constinit TResString ACC_CANNOT_BE_USED{"ITEM_ACC_CANNOT_BE_USED", "%s can not be used"};
constinit TResString ACC_USUALLY{"ITEM_ACC_USUALLY", "%s usually is a/an %s, do you want to continue?"};
constinit TResString ACC_INVENTORY{"ITEM_ACC_INVENTORY", "Inventory Account"};
constinit TResString ACC_EXPENSE{"ITEM_ACC_EXPENSE", "Expense Account"};
constinit TResString ACC_COGS{"ITEM_ACC_COGS", "COGS Account"};
constinit TResString ACC_PURCHASE_RETURN{"ITEM_ACC_PURCHASE_RETURN", "Purchase Return Account"};
constinit TResString ACC_GOODS_IN_TRANSIT{"ITEM_ACC_GOODS_IN_TRANSIT", "Goods In Transit Account"};
constinit TResString ACC_SALES{"ITEM_ACC_SALES", "Sales Account"};
constinit TResString ACC_SALES_RETURN{"ITEM_ACC_SALES_RETURN", "Sales Return Account"};
constinit TResString ACC_SALES_DISCOUNT{"ITEM_ACC_SALES_DISCOUNT", "Item Sales Discount Account"};
constinit TResString ACC_UNBILLED{"ITEM_ACC_UNBILLED", "Unbilled Goods Account"};
constinit TResString ACC_GL_ACCOUNT{"ITEM_ACC_GL_ACCOUNT", "GL Account"};
constinit TResString ACC_TYPE_REVENUE{"ITEM_ACC_TYPE_REVENUE", "Revenue"};
constinit TResString ACC_TYPE_COGS{"ITEM_ACC_TYPE_COGS", "Cost of Goods Sold"};
constinit TResString ACC_TYPE_INVENTORY{"ITEM_ACC_TYPE_INVENTORY", "Inventory"};
constinit TResString ACC_TYPE_EXPENSE{"ITEM_ACC_TYPE_EXPENSE", "Expense"};
constinit TResString ACC_TYPE_OTHER_LIABILITY{"ITEM_ACC_TYPE_OTHER_LIABILITY", "Other Current Liability"};
constinit TResString ACC_CASH_BANK{"ITEM_ACC_CASH_BANK", "Cash/Bank"};
constinit TResString AS_OF_DATE{"ITEM_AS_OF_DATE", "As of date"};
constinit TResString CHANGED_BY_OTHER{"ITEM_CHANGED_BY_OTHER",
                                      "KESTROVA detect that another user has changed/Delete\r%s. KESTROVA can not continue to edit."};
constinit TResString INVALID_AMOUNT{"ITEM_INVALID_AMOUNT", "'%s' is not a valid amount"};
constinit TResString INVALID_DATE{"ITEM_INVALID_DATE", "'%s' is not a valid date"};
constinit TResString CONFIRM_DELETE{"ITEM_CONFIRM_DELETE", "Are you sure you want to delete %s ?"};
constinit TResString CONFIRM_DEFAULT_ACCOUNTS{"ITEM_CONFIRM_DEFAULT_ACCOUNTS",
                                              "This will overwrite item default accounts at Preferences. Continue?"};

const TResStringGroup ItemTexts{&UNIT_SAME_AS_DEFAULT, &UNIT_EXISTS, &CANNOT_CONTAIN,
                                &NOT_VALID_PICTURE, &PICTURE_NOT_READABLE,
                                &PICTURE_TOO_LARGE, &ITEM_IN_USE, &PARENT_OF,
                                &CHECK_OPENING_BALANCE, &RESERVED_NUMBER,
                                &TYPE_INVENTORY, &TYPE_NON_INVENTORY, &TYPE_SERVICE,
                                &TYPE_GROUPING, &ITEM_NO, &DESCRIPTION,
                                &ITEM_TYPE, &UNIT1, &RATIO, &QUANTITY,
                                &COST, &PARENT_ITEM, &ITEM, &DEFAULT_STD_COST,
                                &MULTI_OB, &ZERO_QUANTITY, &ZERO_COST, &PROP_ITEM_NO, &PROP_DESCRIPTION, &PROP_PART_TYPE, &PROP_WAREHOUSE, &PROP_CATEGORY, &PROP_UNIT, &PROP_WEIGHT, &PROP_LEAD_TIME, &NO_IMAGE,
                                &ACC_OB_EQUITY, &ACC_PARENT, &ACC_CHANGE_HISTORY, &ACC_CANNOT_BE_USED, &ACC_USUALLY, &ACC_INVENTORY, &ACC_EXPENSE, &ACC_COGS, &ACC_PURCHASE_RETURN, &ACC_GOODS_IN_TRANSIT, &ACC_SALES, &ACC_SALES_RETURN, &ACC_SALES_DISCOUNT, &ACC_UNBILLED, &ACC_GL_ACCOUNT, &ACC_TYPE_REVENUE, &ACC_TYPE_COGS, &ACC_TYPE_INVENTORY, &ACC_TYPE_EXPENSE, &ACC_TYPE_OTHER_LIABILITY, &ACC_CASH_BANK, &AS_OF_DATE, &CHANGED_BY_OTHER, &INVALID_AMOUNT, &INVALID_DATE, &CONFIRM_DELETE, &CONFIRM_DEFAULT_ACCOUNTS};

QString TypeName(int type)
{
    switch (type) {
    case 0: return TYPE_INVENTORY.Text();
    case 1: return TYPE_NON_INVENTORY.Text();
    case 2: return TYPE_SERVICE.Text();
    case 3: return TYPE_GROUPING.Text();
    default: return QString();
    }
}
} // namespace ItemText
