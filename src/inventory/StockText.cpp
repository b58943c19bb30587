#include "inventory/StockText.h"

namespace StockText {
constinit TResString SAME_WAREHOUSE{"STOCK_SAME_WAREHOUSE", "Can not transfer from the same Warehouse"};
constinit TResString TRANSFER_NO_EMPTY{"STOCK_TRANSFER_NO_EMPTY", "Transfer No must have a value.."};
constinit TResString NEW_TRANSFER{"STOCK_NEW_TRANSFER", "New Item Transfer"};
constinit TResString TRANSFER_NO{"STOCK_TRANSFER_NO", "Transfer No."};
constinit TResString TRANSFER_IN_USE_SN{"STOCK_TRANSFER_IN_USE_SN", "Serial Number %s has moved on since this transfer"};
constinit TResString DELETE_TRANSFER{"STOCK_DELETE_TRANSFER", "Do you wish to delete %s ?"};
constinit TResString NEW_STOCK_OPNAME{"STOCK_NEW_STOCK_OPNAME", "New Stock Opname"};
constinit TResString STOCK_OPNAME{"STOCK_STOCK_OPNAME", "Stock Opname"};
constinit TResString COLLECTOR{"STOCK_COLLECTOR", "Collector"};
constinit TResString COUNT_FAILED{"STOCK_COUNT_FAILED", "%d item(s) failed.\rPlease adjust manually"};
constinit TResString COUNT_NO_SN{"STOCK_COUNT_NO_SN", "%d item(s) has no Serial Number(s).\rPlease insert manually"};
constinit TResString COUNT_NOTHING_ADJUSTED{"STOCK_COUNT_NOTHING_ADJUSTED", "No new item adjustment has been created"};
constinit TResString COUNT_ALL_EQUAL{"STOCK_COUNT_ALL_EQUAL", "On hand quantity as same as stock opname quantity"};
constinit TResString COUNT_INSERT_SN{"STOCK_COUNT_INSERT_SN", "Please insert Serial Number(s) manually"};
constinit TResString COUNT_TOO_LARGE{"STOCK_COUNT_TOO_LARGE", "Invalid value format or value can't be more than 922 trillion!"};
constinit TResString COUNT_NO_LONGER_EXISTS{"STOCK_COUNT_NO_LONGER_EXISTS", "%s no longer exists"};
constinit TResString COUNT_FAILED_HEADER{"STOCK_COUNT_FAILED_HEADER", "Failed"};
constinit TResString COUNT_WARNING_HEADER{"STOCK_COUNT_WARNING_HEADER", "Warning"};
constinit TResString COUNT_FILE_NOT_FOUND{"STOCK_COUNT_FILE_NOT_FOUND", "File not found !"};
constinit TResString SN_IMPORT_LINE{"STOCK_SN_IMPORT_LINE", "Can't open data!, Read error on row %d.\r\nMake sure your data is on valid format."};
constinit TResString SN_IMPORT_TOO_LONG{"STOCK_SN_IMPORT_TOO_LONG", "Line %d: the text is longer than %d characters"};
constinit TResString SN_IMPORT_NOT_TEXT{"STOCK_SN_IMPORT_NOT_TEXT", "Line %d: the file is not readable text"};
constinit TResString SN_IMPORT_EMPTY_NUMBER{"STOCK_SN_IMPORT_EMPTY_NUMBER", "Line %d: the serial number is empty"};
constinit TResString SN_IMPORT_DUPLICATE{"STOCK_SN_IMPORT_DUPLICATE", "Line %d: number %s is already on line %d"};
constinit TResString SN_IMPORT_EXISTS{"STOCK_SN_IMPORT_EXISTS", "Line %d: %s"};
constinit TResString SN_IMPORT_BAD_QUANTITY{"STOCK_SN_IMPORT_BAD_QUANTITY", "Line %d: the quantity %s is not a number above zero"};
constinit TResString SN_IMPORT_BAD_DATE{"STOCK_SN_IMPORT_BAD_DATE", "Line %d: the expiry date %s is not a date"};
constinit TResString SN_IMPORT_OTHER_ITEM{"STOCK_SN_IMPORT_OTHER_ITEM", "Line %d: item %s is not the item of this line"};
constinit TResString SN_IMPORT_EMPTY_FILE{"STOCK_SN_IMPORT_EMPTY_FILE", "The file holds no serial number"};
constinit TResString SN_IMPORT_NOT_WORKBOOK{"STOCK_SN_IMPORT_NOT_WORKBOOK", "The file is not an Excel 97-2003 workbook (.xls).\rSave the sheet in that format or as a CSV file."};
constinit TResString SN_IMPORT_DAMAGED{"STOCK_SN_IMPORT_DAMAGED", "The workbook is damaged or incomplete and cannot be read."};
constinit TResString SN_IMPORT_ENCRYPTED{"STOCK_SN_IMPORT_ENCRYPTED", "The workbook is protected by a password.\rRemove the password and save it again."};
constinit TResString SN_IMPORT_NO_SHEET{"STOCK_SN_IMPORT_NO_SHEET", "The workbook holds no worksheet."};
constinit TResString SN_IMPORT_SHEET_TOO_LARGE{"STOCK_SN_IMPORT_SHEET_TOO_LARGE", "The worksheet is too large: at most %d rows, %d columns and %d cells are read."};
constinit TResString SN_IMPORT_FILE_TOO_LARGE{"STOCK_SN_IMPORT_FILE_TOO_LARGE", "The file is larger than %d bytes."};
constinit TResString SN_NO_STOCK{"STOCK_SN_NO_STOCK", "Cannot add!, Number %s has no stock available."};
constinit TResString SN_ALREADY_ON_LINE{"STOCK_SN_ALREADY_ON_LINE", "%s already exist"};
constinit TResString SN_IN_USE{"STOCK_SN_IN_USE", "Cannot add!, Number %s has stock available."};
constinit TResString SN_OVER_QUANTITY{"STOCK_SN_OVER_QUANTITY", "Serial Number that you entered is over than Quantity.\rPlease check Serial Numbers !"};
constinit TResString SEPARATOR{"STOCK_SEPARATOR", "Separator"};
constinit TResString COUNT_IMPORT_ERRORS{"STOCK_COUNT_IMPORT_ERRORS", "%d error. \rPlease check item(s) in different color.\rProbably quantity more than 922 trillion, item not found, item not an inventory part, item has been suspended, or item is a parent"};
constinit TResString VALUE_TOO_LONG{"STOCK_VALUE_TOO_LONG", "%s holds at most %d characters"};

const TResStringGroup StockTexts{&SAME_WAREHOUSE, &TRANSFER_NO_EMPTY, &NEW_TRANSFER, &TRANSFER_NO, &TRANSFER_IN_USE_SN,
                                 &DELETE_TRANSFER, &NEW_STOCK_OPNAME, &STOCK_OPNAME, &COLLECTOR, &COUNT_FAILED,
                                 &COUNT_NO_SN, &COUNT_NOTHING_ADJUSTED, &COUNT_ALL_EQUAL, &COUNT_INSERT_SN,
                                 &COUNT_TOO_LARGE, &COUNT_NO_LONGER_EXISTS, &COUNT_FAILED_HEADER, &COUNT_WARNING_HEADER,
                                 &COUNT_FILE_NOT_FOUND, &SN_IMPORT_LINE, &SN_IMPORT_TOO_LONG, &SN_IMPORT_NOT_TEXT,
                                 &SN_IMPORT_EMPTY_NUMBER, &SN_IMPORT_DUPLICATE, &SN_IMPORT_EXISTS,
                                 &SN_IMPORT_BAD_QUANTITY, &SN_IMPORT_BAD_DATE, &SN_IMPORT_OTHER_ITEM,
                                 &SN_IMPORT_EMPTY_FILE, &SN_IMPORT_NOT_WORKBOOK, &SN_IMPORT_DAMAGED, &SN_IMPORT_ENCRYPTED,
                                 &SN_IMPORT_NO_SHEET, &SN_IMPORT_SHEET_TOO_LARGE, &SN_IMPORT_FILE_TOO_LARGE, &SN_NO_STOCK, &SN_ALREADY_ON_LINE, &SN_IN_USE,
                                 &SN_OVER_QUANTITY, &SEPARATOR, &COUNT_IMPORT_ERRORS, &VALUE_TOO_LONG};
} // namespace StockText
