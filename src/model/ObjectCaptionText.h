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

// Every caption of the object's properties that is one of these texts, in the program's language.
void ShowInLanguage(TNvObject& object);
} // namespace ObjectCaptionText
