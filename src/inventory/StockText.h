#pragma once
// Messages and captions of item transfers, stock counts and serial-number imports (their
// English defaults; the language file gives the Indonesian ones).

#include "rtl/ResString.h"

namespace StockText {
extern TResString SAME_WAREHOUSE;
extern TResString TRANSFER_NO_EMPTY;
extern TResString NEW_TRANSFER;
extern TResString TRANSFER_NO;
extern TResString TRANSFER_IN_USE_SN;
extern TResString DELETE_TRANSFER;
extern TResString NEW_STOCK_OPNAME;
extern TResString STOCK_OPNAME;
extern TResString COLLECTOR;
extern TResString COUNT_FAILED;
extern TResString COUNT_NO_SN;
extern TResString COUNT_NOTHING_ADJUSTED;
extern TResString COUNT_ALL_EQUAL;
extern TResString COUNT_INSERT_SN;
extern TResString COUNT_TOO_LARGE;
extern TResString COUNT_NO_LONGER_EXISTS;
extern TResString COUNT_FAILED_HEADER;
extern TResString COUNT_WARNING_HEADER;
extern TResString COUNT_FILE_NOT_FOUND;
extern TResString SN_IMPORT_LINE;
extern TResString SN_IMPORT_TOO_LONG;
extern TResString SN_IMPORT_NOT_TEXT;
extern TResString SN_IMPORT_EMPTY_NUMBER;
extern TResString SN_IMPORT_DUPLICATE;
extern TResString SN_IMPORT_EXISTS;
extern TResString SN_IMPORT_BAD_QUANTITY;
extern TResString SN_IMPORT_BAD_DATE;
extern TResString SN_IMPORT_OTHER_ITEM;
extern TResString SN_IMPORT_EMPTY_FILE;
extern TResString SN_IMPORT_NOT_WORKBOOK;
extern TResString SN_IMPORT_DAMAGED;
extern TResString SN_IMPORT_ENCRYPTED;
extern TResString SN_IMPORT_NO_SHEET;
extern TResString SN_IMPORT_SHEET_TOO_LARGE;
extern TResString SN_IMPORT_FILE_TOO_LARGE;
extern TResString SN_NO_STOCK;
extern TResString SN_ALREADY_ON_LINE;
extern TResString SN_IN_USE;
extern TResString SN_OVER_QUANTITY;
extern TResString SEPARATOR;
extern TResString COUNT_IMPORT_ERRORS;
extern TResString VALUE_TOO_LONG;
} // namespace StockText
