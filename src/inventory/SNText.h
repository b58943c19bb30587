#pragma once
// Messages and captions of the serial-number entry dialog, the serial-number entry document and
// its list (their English defaults; the language file gives the Indonesian ones).

#include "rtl/ResString.h"

namespace SNText {
extern TResString NO_RIGHT_INPUT;
extern TResString HAS_STOCK;
extern TResString PURCHASED_BEFORE;
extern TResString SOLD_BEFORE;
extern TResString ALREADY_EXIST;
extern TResString NOT_FOUND;
extern TResString SKIPPED;
extern TResString NOT_IN_DATABASE;
extern TResString NO_STOCK;
extern TResString OVER_QUANTITY;
extern TResString DELETE_NUMBER;
extern TResString NUMBER_SELECTED;
extern TResString TOTAL_BATCH;
extern TResString MORE_TO_COMPLETE;
extern TResString EXCEEDED;
extern TResString ENTER_NUMBER;
extern TResString TITLE;
extern TResString INSERT;
extern TResString SELECT;
extern TResString SERIAL;
extern TResString BATCH;
extern TResString NUMBER;
extern TResString SERIAL_NUMBER;
extern TResString BATCH_NUMBER;
extern TResString NO;
extern TResString DIALOG_CAPTION;
extern TResString DOCUMENT_CAPTION;
extern TResString NEW_DOCUMENT;
extern TResString ENTRY_NO;
extern TResString TRANSACTION_TYPE;
extern TResString TRANSACTION_NO;
extern TResString LINE_NO_SN;
extern TResString TYPE_1;
extern TResString TYPE_2;
extern TResString TYPE_3;
extern TResString TYPE_4;
extern TResString TYPE_5;
extern TResString TYPE_6;
extern TResString TYPE_7;
extern TResString TYPE_8;
extern TResString TYPE_9;
extern TResString TYPE_10;
extern TResString TYPE_11;
extern TResString TYPE_12;
extern TResString IMPORT_CAPTION;
extern TResString IMPORT_IGNORED;
extern TResString IMPORT_ITEM_NO;
extern TResString IMPORT_NUMBER;
extern TResString IMPORT_QUANTITY;
extern TResString IMPORT_EXPIRED;
// The name of a kind of transaction a serial-number entry completes (1 to 12); empty otherwise.
QString TypeNameText(int type);
} // namespace SNText
