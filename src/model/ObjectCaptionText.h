#pragma once
// The captions the business objects give their columns, with their English defaults: the
// reports title their columns, groups and footers with them, so an object shows them in the
// program's language once its columns are defined.
#include "rtl/ResString.h"

class TNvObject;

namespace ObjectCaptionText {
#define TEXT(name, english) extern TResString name;
#include "model/ObjectCaptionText.def"
#undef TEXT

// Every caption of the object's properties, and every text a coded property prints for one of its
// values, that is one of these texts, in the program's language.
// Every table and query object does this once its columns are defined; an object whose captions
// are set afterwards (a lookup's referenced object) does it again.
void ShowInLanguage(TNvObject& object);
// The caption text whose English is the given text; null when no caption has that English.
const TResString* Find(const QString& english);
} // namespace ObjectCaptionText
