#pragma once
// The data-aware date edit of the entry forms: the platform's date edit with the program's
// defaults (Ctrl+Enter opens the calendar, the date is checked when the focus leaves, the
// calendar of an empty field starts at today, years have four digits).

#include "vcl/DBCtrls.h"

#include <QtGui/QPixmap>

// The date button's picture shared by the program's date edits and the grid's calendar button.
QPixmap NvDateButtonGlyph();

class TNvDBDateEdit : public TDBDateEdit {
public:
    explicit TNvDBDateEdit(QWidget* parent = nullptr);
};
