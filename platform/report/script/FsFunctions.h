#pragma once
// The function library every report script knows: conditional value (IIF), texts (Pos, Copy,
// Length, UpperCase, Trim, Format, StringReplace, ...), numbers (Round, Int, Frac, Abs, Min,
// Max, FormatFloat, IntToStr, StrToInt, FloatToStr, ...), dates (Date, Now, FormatDateTime,
// DateToStr, EncodeDate, DecodeDate, IncMonth, ...), variants (VarToStr, VarIsNull) and the
// ordinal procedures Inc and Dec. Number and date texts use the script's format settings.

namespace fsscript {

class TScriptEngine;

// Adds the library to an engine; called once when a script is created. Host functions
// added later under the same names replace these.
void RegisterLibraryFunctions(TScriptEngine& engine);

} // namespace fsscript
