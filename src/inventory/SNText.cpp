#include "inventory/SNText.h"

namespace SNText {
constinit TResString NO_RIGHT_INPUT{"SNE_NO_RIGHT_INPUT", "You dont have right to input Serial/Batch Number.\rAsk your supervisor."};
constinit TResString HAS_STOCK{"SNE_HAS_STOCK", "Cannot add!, Number %s has stock available."};
constinit TResString PURCHASED_BEFORE{"SNE_PURCHASED_BEFORE", "Serial Number %s has purchased before !.\rDo you wish to Add the Number ?"};
constinit TResString SOLD_BEFORE{"SNE_SOLD_BEFORE", "Serial Number %s has sold before !.\rDo you wish to Add the Number ?"};
constinit TResString ALREADY_EXIST{"SNE_ALREADY_EXIST", "%s already exist"};
constinit TResString NOT_FOUND{"SNE_NOT_FOUND", "%s not found"};
constinit TResString SKIPPED{"SNE_SKIPPED", "This %s skipped."};
constinit TResString NOT_IN_DATABASE{"SNE_NOT_IN_DATABASE", "Serial Number %s does not exist in database, \rDo you wish to Add the Number ?"};
constinit TResString NO_STOCK{"SNE_NO_STOCK", "Cannot add!, Number %s has no stock available."};
constinit TResString OVER_QUANTITY{"SNE_OVER_QUANTITY", "Serial Number that you entered is over than Quantity.\rPlease check Serial Numbers !"};
constinit TResString DELETE_NUMBER{"SNE_DELETE_NUMBER", "Do you wish to delete %s ?"};
constinit TResString NUMBER_SELECTED{"SNE_NUMBER_SELECTED", "%s %s number selected."};
constinit TResString TOTAL_BATCH{"SNE_TOTAL_BATCH", "%s total quantity batch selected."};
constinit TResString MORE_TO_COMPLETE{"SNE_MORE_TO_COMPLETE", "%s more Serial/Batch to complete!"};
constinit TResString EXCEEDED{"SNE_EXCEEDED", "%s Serial/Batch exceeded!"};
constinit TResString ENTER_NUMBER{"SNE_ENTER_NUMBER", "Enter %s Number to Add"};
constinit TResString TITLE{"SNE_TITLE", "%s Item \"%s\" %s Numbers"};
constinit TResString INSERT{"SNE_INSERT", "Insert"};
constinit TResString SELECT{"SNE_SELECT", "Select"};
constinit TResString SERIAL{"SNE_SERIAL", "Serial"};
constinit TResString BATCH{"SNE_BATCH", "Batch"};
constinit TResString NUMBER{"SNE_NUMBER", "Number"};
constinit TResString SERIAL_NUMBER{"SNE_SERIAL_NUMBER", "Serial Number"};
constinit TResString BATCH_NUMBER{"SNE_BATCH_NUMBER", "Batch Number"};
constinit TResString NO{"SNE_NO", "No"};
constinit TResString DIALOG_CAPTION{"SNE_DIALOG_CAPTION", "Serial Number Entry"};
constinit TResString DOCUMENT_CAPTION{"SNE_DOCUMENT_CAPTION", "Transaction Serial Numbers"};
constinit TResString NEW_DOCUMENT{"SNE_NEW_DOCUMENT", "New Transaction Serial Number Entry"};
constinit TResString ENTRY_NO{"SNE_ENTRY_NO", "Entry No"};
constinit TResString TRANSACTION_TYPE{"SNE_TRANSACTION_TYPE", "Transaction Type"};
constinit TResString TRANSACTION_NO{"SNE_TRANSACTION_NO", "Transaction No."};
constinit TResString LINE_NO_SN{"SNE_LINE_NO_SN", "This line takes no serial numbers"};
constinit TResString TYPE_1{"SNE_TYPE_1", "Delivery Order"};
constinit TResString TYPE_2{"SNE_TYPE_2", "Sales Invoice"};
constinit TResString TYPE_3{"SNE_TYPE_3", "Receive Items"};
constinit TResString TYPE_4{"SNE_TYPE_4", "Purchase Invoice"};
constinit TResString TYPE_5{"SNE_TYPE_5", "Purchase Return"};
constinit TResString TYPE_6{"SNE_TYPE_6", "Sales Return"};
constinit TResString TYPE_7{"SNE_TYPE_7", "Inventory Adjustment"};
constinit TResString TYPE_8{"SNE_TYPE_8", "Job Costing"};
constinit TResString TYPE_9{"SNE_TYPE_9", "Item Transfer"};
constinit TResString TYPE_10{"SNE_TYPE_10", "Material Release"};
constinit TResString TYPE_11{"SNE_TYPE_11", "Product and Material Result"};
constinit TResString TYPE_12{"SNE_TYPE_12", "Material In Used"};
constinit TResString IMPORT_CAPTION{"SNE_IMPORT_CAPTION", "Import %s Number"};
constinit TResString IMPORT_IGNORED{"SNE_IMPORT_IGNORED", "Ignored"};
constinit TResString IMPORT_ITEM_NO{"SNE_IMPORT_ITEM_NO", "Item No."};
constinit TResString IMPORT_NUMBER{"SNE_IMPORT_NUMBER", "Serial/Batch Number"};
constinit TResString IMPORT_QUANTITY{"SNE_IMPORT_QUANTITY", "Quantity"};
constinit TResString IMPORT_EXPIRED{"SNE_IMPORT_EXPIRED", "Expired Date"};

const TResStringGroup SNTexts{&NO_RIGHT_INPUT, &HAS_STOCK, &PURCHASED_BEFORE, &SOLD_BEFORE, &ALREADY_EXIST, &NOT_FOUND,
                              &SKIPPED, &NOT_IN_DATABASE, &NO_STOCK, &OVER_QUANTITY, &DELETE_NUMBER,
                              &NUMBER_SELECTED, &TOTAL_BATCH, &MORE_TO_COMPLETE, &EXCEEDED, &ENTER_NUMBER, &TITLE,
                              &INSERT, &SELECT, &SERIAL, &BATCH, &NUMBER, &SERIAL_NUMBER, &BATCH_NUMBER, &NO,
                              &DIALOG_CAPTION, &DOCUMENT_CAPTION, &NEW_DOCUMENT, &ENTRY_NO, &TRANSACTION_TYPE,
                              &TRANSACTION_NO, &LINE_NO_SN, &TYPE_1, &TYPE_2, &TYPE_3, &TYPE_4, &TYPE_5, &TYPE_6,
                              &TYPE_7, &TYPE_8, &TYPE_9, &TYPE_10, &TYPE_11, &TYPE_12, &IMPORT_CAPTION,
                              &IMPORT_IGNORED, &IMPORT_ITEM_NO, &IMPORT_NUMBER, &IMPORT_QUANTITY,
                              &IMPORT_EXPIRED};

QString TypeNameText(int type)
{
    static const TResString* const names[12] = {&TYPE_1, &TYPE_2, &TYPE_3, &TYPE_4,  &TYPE_5,  &TYPE_6,
                                                &TYPE_7, &TYPE_8, &TYPE_9, &TYPE_10, &TYPE_11, &TYPE_12};
    return type >= 1 && type <= 12 ? names[type - 1]->Text() : QString();
}
} // namespace SNText
