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
constinit TResString OPENING_VALUE{"ITEM_OPENING_VALUE", "Item Opening Value "};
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

namespace {
const TResStringGroup ItemTexts{&ItemText::UNIT_SAME_AS_DEFAULT, &ItemText::UNIT_EXISTS, &ItemText::CANNOT_CONTAIN,
                                &ItemText::NOT_VALID_PICTURE, &ItemText::PICTURE_NOT_READABLE,
                                &ItemText::PICTURE_TOO_LARGE, &ItemText::ITEM_IN_USE, &ItemText::PARENT_OF,
                                &ItemText::CHECK_OPENING_BALANCE, &ItemText::RESERVED_NUMBER, &ItemText::OPENING_VALUE,
                                &ItemText::TYPE_INVENTORY, &ItemText::TYPE_NON_INVENTORY, &ItemText::TYPE_SERVICE,
                                &ItemText::TYPE_GROUPING, &ItemText::ITEM_NO, &ItemText::DESCRIPTION,
                                &ItemText::ITEM_TYPE, &ItemText::UNIT1, &ItemText::RATIO, &ItemText::QUANTITY,
                                &ItemText::COST, &ItemText::PARENT_ITEM, &ItemText::ITEM, &ItemText::DEFAULT_STD_COST,
                                &ItemText::MULTI_OB, &ItemText::ZERO_QUANTITY, &ItemText::ZERO_COST};
}
