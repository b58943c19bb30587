#pragma once
// The catalogue of keyed text constants: every general text (ProjectResourceString) and every
// report text (ReportConst) with the key under which the language files list it. The message
// tables find a constant by its key here; keys compare without regard to letter case, so a
// language file may write a key in any case.

#include "rtl/ResString.h"

#include <QtCore/QString>

#include <span>

enum class TTextGroup { General, Report };

struct TTextConstantEntry {
    const char* Key;       // the key as the catalogue spells it
    TResString* Constant;  // the text it binds
    TTextGroup Group;
};

// All keys, general group first, each group in catalogue order. A key written in two
// spellings that differ only in letter case is one entry; two different keys that answer
// to one constant ("TypeSerialNumberEntry", "TypeInputSN") are two entries.
std::span<const TTextConstantEntry> TextConstantEntries();

// Number of distinct keys (all groups), and per group.
int TextConstantKeyCount();
int TextConstantKeyCount(TTextGroup group);

// The entry, resp. the constant, of a key in any letter case; nullptr when no such key exists.
const TTextConstantEntry* FindTextConstantEntry(const QString& key);
TResString* FindTextConstant(const QString& key);

// Puts every keyed constant back to its English default.
void RestoreAllTextConstants();
