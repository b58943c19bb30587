#pragma once
// The tips of a window's controls in the chosen language: each control's tip is looked up in
// the window's language file under its name followed by ".Hint".

class QWidget;
class TLanguageForm;

void TranslateHints(QWidget* window, TLanguageForm* language);
