/*
 * Builds the captioned entry boxes of an adjustment window and keeps quotes out of its number. The
 * builder makes the owner the event filter of the number and description boxes. The owner's filter
 * then passes the number box's events to the second function, which holds no state.
 */
#include "inventory/StdCostWindowParts.h"

#include "vcl/DBCtrls.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

TStdCostHeader NewStdCostHeader(QWidget* owner, const char* numberCaption, const char* dateCaption)
{
    TStdCostHeader h;
    const auto label = [owner](const char* name, const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text), owner);
        l->setObjectName(QString::fromLatin1(name));
        // An ampersand in the caption makes a shortcut that focuses the buddy, so each box is made
        // before its label.
        l->setBuddy(buddy);
        return l;
    };
    const auto date = [owner](const char* name) {
        auto* d = new TDateEdit(owner);
        d->setObjectName(QString::fromLatin1(name));
        d->SetYearDigits(TYearDigits::dyFour);
        d->SetDefaultToday(true);
        d->SetCheckOnExit(true);
        return d;
    };
    // Tab follows the order of creation: number, effective date, document date, description.
    h.Number = new QLineEdit(owner);
    h.Number->setObjectName(QStringLiteral("editStandardNo"));
    h.Number->setMaxLength(30);
    h.Number->setMinimumWidth(160);
    h.EffectiveDate = date("edtEffectiveDate");
    h.Date = date("edtStdDate");
    h.Description = new QPlainTextEdit(owner);
    h.Description->setObjectName(QStringLiteral("edtDescription"));
    h.Description->setTabChangesFocus(true);
    h.Description->setFixedHeight(46);
    h.NumberLabel = label("Label1", numberCaption, h.Number);
    h.EffectiveLabel = label("Label3", "E&ffective Date", h.EffectiveDate);
    h.DateLabel = label("Label2", dateCaption, h.Date);
    h.DescriptionLabel = label("Label4", "D&escription", h.Description);
    // Made without a parent: the caller must place it in a widget or another layout.
    h.Layout = new QGridLayout;
    h.Layout->addWidget(h.NumberLabel, 0, 0);
    h.Layout->addWidget(h.Number, 0, 1);
    h.Layout->addWidget(h.EffectiveLabel, 0, 2);
    h.Layout->addWidget(h.EffectiveDate, 0, 3);
    h.Layout->addWidget(h.DateLabel, 1, 2);
    h.Layout->addWidget(h.Date, 1, 3);
    h.Layout->addWidget(h.DescriptionLabel, 1, 0, Qt::AlignTop);
    h.Layout->addWidget(h.Description, 1, 1, 2, 1);
    h.Layout->setColumnStretch(4, 1);
    h.Number->installEventFilter(owner);
    h.Description->installEventFilter(owner);
    return h;
}

bool StdCostNumberBoxEvent(QLineEdit* box, QEvent* event)
{
    // Only typed quotes stop here; a pasted one stays until the box is left.
    if (event->type() == QEvent::KeyPress)
        return static_cast<QKeyEvent*>(event)->text() == QStringLiteral("'");
    if (event->type() == QEvent::FocusOut) {
        QString text = box->text();
        text.remove(QLatin1Char('\''));
        // A'1 becomes A1, while a quote between blanks leaves nothing; blanks around a real number
        // stay.
        if (text.trimmed().isEmpty())
            text.clear();
        if (text != box->text())
            box->setText(text);
    }
    return false;
}
