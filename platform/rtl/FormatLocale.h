#pragma once
// Where the program-wide format settings come from, and how a number typed in them is read.
// The settings are taken once from the system's locale at start-up (an Indonesian system
// writes 1.000.000,00 and 17/12/2026); the month and day names are set again afterwards from
// the language in force. Nothing here changes the process locale.

#include "Format.h"

class QLocale;

// The separators, currency layout, date and time layouts and names of a locale. Dates keep
// the locale's order and separator but always show the year with four digits, since the
// books of one year are told apart from the next by it.
TFormatSettings LocaleFormatSettings(const QLocale& locale);

// The program-wide settings become those of the system's locale (the two-digit-year window
// is kept); a system without a locale of its own keeps the built-in settings.
void LoadSystemFormatSettings();

// A number typed in the settings' form as the program's own number text: an optional sign,
// digits, the settings' decimal separator for the decimal point ("1.000.000,50" with
// Indonesian settings gives "1000000.50"). Grouping marks are accepted only between groups of
// three digits before the decimal mark, so "1.5" with Indonesian settings is no number. A
// point is read as the decimal mark only where the settings give it no other meaning. A
// number in parentheses is negative, as the program shows negative amounts: "(1.500,25)".
// False for anything else (letters, "25OO000", "1,2,3").
bool TryLocalNumberText(const QString& text, QString& plain, const TFormatSettings& settings);
bool TryLocalNumberText(const QString& text, QString& plain);

// The settings' short date format as a pattern of Qt's own date editors ("dd/MM/yyyy" for
// Indonesian settings, "MM/dd/yyyy" for American ones), with the settings' date separator.
QString QtShortDateFormat(const TFormatSettings& settings);
QString QtShortDateFormat();
