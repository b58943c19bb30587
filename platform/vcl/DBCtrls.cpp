/*
 * Ties Qt widgets to dataset fields. The bound controls hold a TFieldDataLink: dataset events
 * arrive there and end in OnDataChange, which redraws the control from its field. User input goes
 * the other way: it puts the dataset in edit state, calls Modified, and later UpdateRecord calls
 * OnWriteField. Starting an edit redraws the control, so input handlers save what was typed,
 * picked or selected beforehand and put it back afterwards. The date and calculator edits share a
 * drop-down base whose popup hands over its value through CloseUp(true).
 */
#include "vcl/DBCtrls.h"

#include "rtl/Format.h"
#include "rtl/FormatLocale.h"
#include "vcl/IconTheme.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QMimeData>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCalendarWidget>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace dbctrls_detail {

bool IsNumericField(const TField* f) { return IsNumericFieldType(f->DataType()); }
bool IsDateField(const TField* f) { return IsDateTimeFieldType(f->DataType()); }

// The characters a field of this kind can take from the keyboard.
bool IsValidFieldChar(const TField* f, QChar c)
{
    // An unbound box has no field type to judge by and takes every character.
    if (!f)
        return true;
    const TFormatSettings& fs = FormatSettings();
    // A number takes every character as typed: a key dropped here would turn "25OO000" (O for
    // 0) silently into another amount. The field refuses a text that is no number, as a whole,
    // when the edit writes it (leaving the edit, Enter, a save), and the edit keeps the text.
    if (dbctrls_detail::IsNumericField(f))
        return true;
    // The test looks at one character, not at the whole text: "28/09/2000 14:30" passes key by key
    // where "/" and ":" are the separators, and so would "//:". Whether the text is a date is
    // settled when it is written.
    if (dbctrls_detail::IsDateField(f))
        return c.isDigit() || c == fs.DateSeparator || c == fs.TimeSeparator || c == u' ';
    return true;
}

// Keys that change the text of an edit (typed characters, deleting, cutting, pasting, undo).
bool IsEditingKey(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Undo) ||
        e->matches(QKeySequence::Redo) || e->matches(QKeySequence::Delete) || e->matches(QKeySequence::DeleteEndOfWord) ||
        e->matches(QKeySequence::DeleteStartOfWord))
        return true;
    if (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)
        return true;
    // Control and Meta combinations do not count, so Shift+C starts an edit and Ctrl+C does not.
    // Enter yields a control character, which is not printable; TDBMemo therefore tests for it
    // separately.
    const QString t = e->text();
    return !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier));
}

// Applies the same test for typed text as IsEditingKey, but leaves out deleting and the clipboard
// keys. The out parameter is set when the result is true and is left alone otherwise.
bool IsTypedChar(QKeyEvent* e, QChar& c)
{
    const QString t = e->text();
    if (t.isEmpty() || !t.at(0).isPrint() || (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    c = t.at(0);
    return true;
}

// The selection of an edit across a reload of its text (beginning an edit shows the record anew).
struct TEditSelection {
    // Without a selection Qt reports a start of -1, so Length decides which of the two ways
    // Restore takes. The order of the members matters: they are initialised as declared here.
    int Start, Length, Cursor;
    explicit TEditSelection(const QLineEdit* e)
        : Start(e->selectionStart()), Length(e->selectedText().size()), Cursor(e->cursorPosition()) {}
    void Restore(QLineEdit* e) const
    {
        // The reloaded text can be shorter than the old one, because the display form and the edit
        // form of a field differ. A selection of 6 characters from position 2 becomes 3 characters
        // when the new text has 5.
        if (Length > 0)
            e->setSelection(Start, qMin(Length, int(e->text().size()) - Start));
        else
            e->setCursorPosition(qMin(Cursor, int(e->text().size())));
    }
};

bool IsEnter(QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// Puts the dataset in edit state for a control; a dataset that refuses (BeforeEdit raising, a
// lock conflict, ...) hands its error to the application's handler and the control stays as it
// was. Returns whether the dataset is being edited.
bool StartEdit(TFieldDataLink& link)
{
    // Stays false when Edit raises, since the assignment is then not reached. Callers see a quiet
    // refusal and a raised one alike; the difference is that a raised one has already been
    // reported by the application's handler.
    bool editing = false;
    RunGuarded([&] { editing = link.Edit(); });
    return editing;
}

// The key rules every data-aware line edit shares: Esc drops what was typed, and a key that
// changes the text first puts the dataset in edit state (refused with a beep when it cannot).
// Returns true when the key was consumed.
bool HandleDataEditKey(QLineEdit* edit, TFieldDataLink& link, QKeyEvent* e)
{
    // Esc is taken while there is typed text to drop. With nothing modified it is not consumed
    // here and goes on to the control's own handling.
    if (e->key() == Qt::Key_Escape && link.IsModified()) {
        link.Reset();
        edit->selectAll();
        e->accept();
        return true;
    }
    // Once the dataset is being edited, keys pass through untouched. Without a field there is no
    // edit to start, so the box acts as a plain one.
    if (IsEditingKey(e) && link.Field() && !link.Editing()) {
        // Must be taken before StartEdit: the redraw replaces the text and loses the selection,
        // and the key would then act at another place than the user sees.
        const TEditSelection selection(edit);
        if (!StartEdit(link)) {
            QApplication::beep();
            e->accept();
            return true;
        }
        selection.Restore(edit);
    }
    return false;
}

// Whether the control may change its value: a bound control needs the dataset in edit state.
bool CanChangeLinked(const QLineEdit* edit, TFieldDataLink& link)
{
    // Asking has a side effect for a bound control: the dataset goes into edit state if it can. An
    // unbound control answers from its own read-only flag.
    if (!link.Field())
        return !edit->isReadOnly();
    return link.Editing() || StartEdit(link);
}

// Runs the write and, when it raises, gives the focus back so the user can correct the text.
// onFail has to run before setFocus, because TRxCalcEdit sets a flag in it that its focusInEvent
// reads. It may be empty.
void WriteBackOrRefocus(QWidget* w, const std::function<void()>& write, const std::function<void()>& onFail)
{
    if (!RunGuarded(write)) {
        if (onFail)
            onFail();
        w->setFocus();
    }
}

// An edit mask of the form "mask;save literals;blank" as the edit box's input mask: the mask's
// required and optional digits, letters and characters become the box's, everything else stands
// as a literal. `literals` gets the positions of the literals in the text, `saveLiterals`
// whether the field takes the text with them.
TEditMaskForm ReadEditMask(const QString& editMask)
{
    TEditMaskForm form;
    if (editMask.isEmpty())
        return form;
    QStringList parts = editMask.split(u';');
    QString mask = parts.value(0);
    // The mask itself may hold an escaped ';': split only the last two sections off.
    if (parts.size() > 3) {
        // For "00\;00;1;_" the split gives four parts; the first two are joined again to "00\;00",
        // and "1" and "_" remain as the other sections.
        mask = parts.mid(0, parts.size() - 2).join(u';');
        parts = QStringList{mask, parts.at(parts.size() - 2), parts.at(parts.size() - 1)};
    }
    // Literals are saved unless the second section is exactly "0"; a mask without that section
    // saves them. A missing or empty third section makes the blank a space.
    form.SaveLiterals = parts.size() < 2 || parts.at(1).trimmed() != QLatin1String("0");
    const QChar blank = parts.size() >= 3 && !parts.at(2).isEmpty() ? parts.at(2).at(0) : QChar(u' ');
    // Characters with a meaning of their own in a Qt input mask. A literal found here needs a
    // backslash, or Qt would read it as a placeholder or a switch.
    static const QString qtSpecial = QStringLiteral("AaNnXx90DdHhBb#><!{}[]\\|");
    QString out;
    int position = 0;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        QString mapped;
        switch (c.unicode()) {
        // The two digit codes trade places: in the edit mask 0 is a required digit and 9 an
        // optional one, while in Qt's input mask it is the other way round.
        case u'0': mapped = QStringLiteral("9"); break;
        case u'9': mapped = QStringLiteral("0"); break;
        case u'#': mapped = QStringLiteral("#"); break;
        case u'L': mapped = QStringLiteral("A"); break;
        case u'l': mapped = QStringLiteral("a"); break;
        case u'A': mapped = QStringLiteral("N"); break;
        case u'a': mapped = QStringLiteral("n"); break;
        case u'C': mapped = QStringLiteral("X"); break;
        case u'c': mapped = QStringLiteral("x"); break;
        // Case switches take no place in the shown text, so they skip the position count below.
        // The "!" is dropped, because in a Qt mask it would switch case conversion off.
        case u'>': case u'<': out += c; continue;
        case u'!': continue;
        default: break;
        }
        // Traced for "(999) 000;1;_": "(" is the literal at 0, 999 becomes 000 at 1 to 3, ")" and
        // the space are the literals at 4 and 5, and 000 becomes 999 at 6 to 8. The result is the
        // input mask "(000) 999;_" with literals 0, 4 and 5.
        if (mapped.isEmpty()) {
            QChar literal = c;
            if (c == u'\\' && i + 1 < mask.size())
                literal = mask.at(++i);
            out += qtSpecial.contains(literal) ? QStringLiteral("\\") + literal : QString(literal);
            form.Literals << position;
        } else {
            out += mapped;
        }
        // Counts characters of the shown text, not of the mask: an escaped literal is two
        // characters in the mask but takes one position. TDBEdit::FieldText relies on this.
        ++position;
    }
    form.InputMask = out + u';' + blank;
    form.Blank = blank;
    return form;
}

} // namespace dbctrls_detail


// ------------------------------------------------------------------ TFieldDataLink

void TFieldDataLink::SetFieldName(const QString& name)
{
    // Setting the same name again keeps what the user has typed; another name drops it and shows
    // the new field.
    if (name == FFieldName)
        return;
    FFieldName = name;
    FModified = false;
    DataChange();
}

// Looks the field up by name on each call and keeps no pointer to it. The result is null while the
// dataset is missing or inactive, or when no name is set, so callers test it first.
TField* TFieldDataLink::Field() const
{
    TDataSet* ds = DataSet();
    if (!ds || !Active() || FFieldName.isEmpty())
        return nullptr;
    return ds->FindField(FFieldName);
}

void TFieldDataLink::SetReadOnly(bool v)
{
    // The controls work out their read-only look in OnEditingChange, so a change of the flag has
    // to be announced there.
    FReadOnly = v;
    if (OnEditingChange)
        OnEditingChange();
}

bool TFieldDataLink::CanModify() const
{
    TField* f = Field();
    if (FReadOnly || !f || f->ReadOnly() || f->Calculated())
        return false;
    // A lookup field bound by two key fields is locked as soon as one of them is missing or read
    // only, since the change would have to go into those fields.
    if (f->Lookup()) {
        // A lookup field is changed through its key fields.
        for (const QString& k : SplitFieldNames(f->KeyFields())) {
            TField* kf = f->DataSet()->FindField(k);
            if (!kf || kf->ReadOnly())
                return false;
        }
    }
    return f->DataSet()->CanModify();
}

bool TFieldDataLink::Edit()
{
    if (!CanModify())
        return false;
    // Does not ask again when an edit is already under way. The result is the state reached
    // afterwards, not the mere fact that the edit was requested.
    if (!Editing())
        TDataLink::Edit();
    return Editing();
}

void TFieldDataLink::Reset()
{
    // Drops the typed text by redrawing from the field; the dataset stays in edit state.
    FModified = false;
    DataChange();
}

void TFieldDataLink::UpdateRecord()
{
    // An untouched control writes nothing, so moving through a form leaves the record alone. The
    // second test stops a write that is triggered from within OnWriteField.
    if (!FModified || FWriting)
        return;
    FWriting = true;
    try {
        if (Field() && OnWriteField)
            OnWriteField();
    } catch (...) {
        // Without this reset the link would ignore field changes and further writes for good.
        // FModified stays true after a failure, so the next attempt writes again and the focus
        // handlers keep the refused text.
        FWriting = false;
        throw;
    }
    FWriting = false;
    FModified = false;
}

void TFieldDataLink::DataChange()
{
    // Each redraw clears the flag. Input handlers must therefore call Modified after StartEdit and
    // after putting the text back; called earlier, the mark would be lost and the input never
    // written.
    FModified = false;
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::RecordChanged(TField* field)
{
    // While the control writes its own value the field change needs no echo.
    if (FWriting)
        return;
    // A null field stands for the whole record. Changes of other fields are passed over, so they
    // do not wipe out what is being typed here.
    if (!field || field == Field())
        DataChange();
}

// Unlike RecordChanged, these four redraw without looking at FWriting or at which field changed.
void TFieldDataLink::DataSetChanged() { DataChange(); }
void TFieldDataLink::DataSetScrolled(int) { DataChange(); }
void TFieldDataLink::ActiveChanged() { DataChange(); }
void TFieldDataLink::LayoutChanged() { DataChange(); }

void TFieldDataLink::EditingChanged()
{
    if (OnEditingChange)
        OnEditingChange();
}

void TFieldDataLink::UpdateData() { UpdateRecord(); }

// ------------------------------------------------------------------ TDBEdit

TDBEdit::TDBEdit(QWidget* parent) : QLineEdit(parent)
{
    FDataLink.OnDataChange = [this] { ShowField(); };
    FDataLink.OnEditingChange = [this] { UpdateReadOnly(); };
    FDataLink.OnWriteField = [this] { WriteField(); };
    // textEdited reports changes by the user and not those made by setText, so ShowField does not
    // mark the link as modified.
    connect(this, &QLineEdit::textEdited, this, [this] { TextEdited(); });
    // Enter writes the field without leaving the box. Under an input mask Qt sends returnPressed
    // when the required positions are filled; the write on losing the focus does not depend on
    // that.
    connect(this, &QLineEdit::returnPressed, this, [this] {
        dbctrls_detail::WriteBackOrRefocus(this, [this] { FDataLink.UpdateRecord(); }, [this] { selectAll(); });
    });
}

void TDBEdit::ShowField()
{
    TField* f = FDataLink.Field();
    // The field's edit mask (none without a field) is the box's picture.
    if (const QString mask = f ? f->EditMask() : QString(); mask != FEditMask) {
        // The mask has to be in place before the text is set, because Qt fits the text into the
        // mask current at that moment. Comparing with the last mask avoids setting it again on
        // each redraw.
        FEditMask = mask;
        FMask = dbctrls_detail::ReadEditMask(mask);
        setInputMask(FMask.InputMask);
    }
    if (!f) {
        setText(QString());
        setMaxLength(32767);
    } else {
        // Under a mask the mask itself fixes the length. Otherwise a string field of size 30
        // allows 30 characters, and other types, or a size of 0, get the general limit.
        if (FMask.InputMask.isEmpty())
            setMaxLength(f->DataType() == TFieldType::ftString && f->Size() > 0 ? f->Size() : 32767);
        // A box the clerk cannot type into (disabled) shows the field as it is displayed, even
        // while its record is being edited.
        setText(FFocused || (FDataLink.Editing() && isEnabled()) ? f->Text() : f->DisplayText());
        if (FFocused)
            selectAll();
    }
    UpdateReadOnly();
}

void TDBEdit::UpdateReadOnly()
{
    // The box is not locked just because the dataset is not being edited yet: the first key must
    // get through to start the edit. CanModify already includes the link's own read-only flag,
    // which stands alone when there is no field.
    setReadOnly(FDataLink.Field() ? !FDataLink.CanModify() : FDataLink.ReadOnly());
}

QString TDBEdit::FieldText() const
{
    if (FMask.InputMask.isEmpty())
        return text();
    // A picture with nothing typed into it is an empty box; the literals go with the text only
    // when the mask keeps them.
    const QString shown = displayText();
    QString typed, all;
    // Uses the displayed text because its positions match FMask.Literals, blanks included. With
    // the literals at 0, 4 and 5, "(012) 345" gives that same text when literals are saved and
    // "012345" when they are not; "(___) ___" gives an empty text.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const bool literal = FMask.Literals.contains(int(i));
        const QChar c = shown.at(i);
        if (!literal && c != FMask.Blank)
            typed += c;
        if (literal ? FMask.SaveLiterals : c != FMask.Blank)
            all += c;
    }
    return typed.trimmed().isEmpty() ? QString() : all;
}

void TDBEdit::WriteField()
{
    TField* f = FDataLink.Field();
    // UpdateRecord calls this with a field present, so the pointer is not tested here. An empty
    // box becomes null for numbers, dates and the other types that are not text, and for a masked
    // box of any type; an unmasked string or memo field gets the empty text itself.
    const QString typed = FieldText();
    if ((f->DataType() != TFieldType::ftString && f->DataType() != TFieldType::ftMemo && typed.trimmed().isEmpty()) ||
        (!FMask.InputMask.isEmpty() && typed.isEmpty()))
        f->Clear();
    else
        f->SetText(typed);
}

void TDBEdit::TextEdited()
{
    // Paste from the menu, a drop or a middle-click reach here without a key: start the edit
    // now, keeping what the user put in (starting the edit shows the record again).
    if (!FDataLink.Editing()) {
        const QString typed = text();
        const int cursor = cursorPosition();
        if (!dbctrls_detail::StartEdit(FDataLink)) {
            // The edit was refused, so the field's own value replaces what was put in.
            ShowField();
            QApplication::beep();
            return;
        }
        setText(typed);
        setCursorPosition(cursor);
    }
    FDataLink.Modified();
}

void TDBEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && FDataLink.IsModified()) {
        FDataLink.Reset();
        selectAll();
        e->accept();
        return;
    }
    QChar c;
    // Comes before the edit is started, so a character the field cannot take leaves the dataset in
    // its present state. This check between the two steps is what sets the method apart from
    // HandleDataEditKey.
    if (dbctrls_detail::IsTypedChar(e, c) && !dbctrls_detail::IsValidFieldChar(FDataLink.Field(), c)) {
        QApplication::beep();
        e->accept();
        return;
    }
    if (dbctrls_detail::IsEditingKey(e) && FDataLink.Field()) {
        const dbctrls_detail::TEditSelection selection(this);
        if (!FDataLink.Editing() && !dbctrls_detail::StartEdit(FDataLink)) {
            QApplication::beep();
            e->accept();
            return;
        }
        selection.Restore(this);
    }
    QLineEdit::keyPressEvent(e);
}

void TDBEdit::focusInEvent(QFocusEvent* e)
{
    // ShowField reads this flag to choose between the edit form and the display form, so it also
    // counts for redraws that happen while the box has the focus.
    FFocused = true;
    // After a refused write the link is still modified, and the text stays as the user typed it.
    // The text is set before the base class runs, so a selection made on entry covers the new
    // text.
    if (TField* f = FDataLink.Field(); f && !FDataLink.IsModified())
        setText(f->Text());
    QLineEdit::focusInEvent(e);
}

void TDBEdit::focusOutEvent(QFocusEvent* e)
{
    FFocused = false;
    QLineEdit::focusOutEvent(e);
    bool failed = false;
    dbctrls_detail::WriteBackOrRefocus(this, [this] { FDataLink.UpdateRecord(); }, [&failed, this] { failed = true; selectAll(); });
    // After a failure the refused text must remain for correction. After a good write, or with
    // nothing modified, the box changes back from the edit form to the display form.
    if (!failed) {
        if (TField* f = FDataLink.Field(); f && !FDataLink.IsModified())
            setText(f->DisplayText());
    }
}

// ------------------------------------------------------------------ TDBMemo

TDBMemo::TDBMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    // As a memo that does not want tabs: Tab and Shift+Tab move to the next and previous control.
    setTabChangesFocus(true);
    FDataLink.OnDataChange = [this] { ShowField(); };
    FDataLink.OnEditingChange = [this] { UpdateReadOnly(); };
    // The field is there whenever UpdateRecord calls this. The text is written as it stands, and
    // an empty memo is written as an empty text and not as null.
    FDataLink.OnWriteField = [this] { FDataLink.Field()->SetAsString(toPlainText()); };
    // This signal also fires for text set by the program, unlike textEdited of a line edit.
    // FLoading tells the two apart.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { TextChanged(); });
}

void TDBMemo::ShowField()
{
    FLoading = true;
    TField* f = FDataLink.Field();
    setPlainText(f ? f->AsString() : QString());
    FLoading = false;
    UpdateReadOnly();
}

void TDBMemo::UpdateReadOnly()
{
    setReadOnly(FDataLink.Field() ? !FDataLink.CanModify() : FDataLink.ReadOnly());
}

int TDBMemo::MaxLength() const
{
    // A limit set on the memo goes before the field's size. The result 0 means no limit, as for a
    // memo field or a string field without a size.
    if (FMaxLength > 0)
        return FMaxLength;
    const TField* f = FDataLink.Field();
    return f && f->DataType() == TFieldType::ftString && f->Size() > 0 ? f->Size() : 0;
}

int TDBMemo::Room() const
{
    const int max = MaxLength();
    if (max <= 0)
        return -1;
    // Selected characters count as room, because the next input replaces them: with a limit of 10,
    // a full text and 3 characters selected, 3 fit. The result is -1 without a limit, and 0 when
    // the text is already too long.
    const QTextCursor cursor = textCursor();
    return std::max(0, max - int(toPlainText().size()) + int(cursor.selectionEnd() - cursor.selectionStart()));
}

void TDBMemo::TextChanged()
{
    if (FLoading || !FDataLink.Field())
        return;
    // Whatever way text came in beyond the limit, the memo keeps what the field holds.
    if (const int max = MaxLength(); max > 0 && toPlainText().size() > max) {
        // Set around setPlainText, which would otherwise lead back into this method. The cursor is
        // put back at its old place, or at the end of the cut text if it stood beyond that.
        FLoading = true;
        const int position = std::min(textCursor().position(), max);
        setPlainText(toPlainText().left(max));
        QTextCursor cursor = textCursor();
        cursor.setPosition(position);
        setTextCursor(cursor);
        FLoading = false;
    }
    // Text can arrive without passing keyPressEvent or insertFromMimeData, through an input method
    // for instance. The edit is then started here, and the typed text is put back over the redraw.
    if (!FDataLink.Editing()) {
        const QString typed = toPlainText();
        if (!dbctrls_detail::StartEdit(FDataLink)) {
            ShowField();
            return;
        }
        FLoading = true;
        setPlainText(typed);
        moveCursor(QTextCursor::End);
        FLoading = false;
    }
    FDataLink.Modified();
}

void TDBMemo::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && FDataLink.IsModified()) {
        FDataLink.Reset();
        e->accept();
        return;
    }
    // A character or line break that no longer fits is refused.
    const bool adds = (!e->text().isEmpty() && e->text().at(0).isPrint()) || dbctrls_detail::IsEnter(e);
    // Tests for exactly 0, since -1 means no limit. A full memo still takes a character typed over
    // a selection.
    if (adds && !isReadOnly() && Room() == 0) {
        QApplication::beep();
        e->accept();
        return;
    }
    if ((dbctrls_detail::IsEditingKey(e) || dbctrls_detail::IsEnter(e)) && FDataLink.Field() && !FDataLink.Editing()) {
        // The redraw sets the whole text and sends the cursor to the start, so the position is
        // kept and limited to the length of the reloaded text.
        const int pos = textCursor().position();
        if (!dbctrls_detail::StartEdit(FDataLink)) {
            QApplication::beep();
            e->accept();
            return;
        }
        QTextCursor cur = textCursor();
        cur.setPosition(qMin(pos, toPlainText().size()));
        setTextCursor(cur);
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TDBMemo::insertFromMimeData(const QMimeData* source)
{
    // Paste and drop both come through here. The edit is started before the room is measured,
    // because the redraw can change the text and the selection that Room counts.
    if (FDataLink.Field() && !FDataLink.Editing() && !dbctrls_detail::StartEdit(FDataLink))
        return;
    // A paste is cut to the room left.
    if (const int room = Room(); room >= 0 && source && source->hasText()) {
        // With room for 4, "abcdef" goes in as "abcd". Content without text, and a memo without a
        // limit, take the ordinary way below.
        insertPlainText(source->text().left(room));
        return;
    }
    QPlainTextEdit::insertFromMimeData(source);
}

void TDBMemo::focusOutEvent(QFocusEvent* e)
{
    QPlainTextEdit::focusOutEvent(e);
    dbctrls_detail::WriteBackOrRefocus(this, [this] { FDataLink.UpdateRecord(); }, nullptr);
}

// ------------------------------------------------------------------ TDBCheckBox

namespace dbctrls_detail {

// The list "Yes;Y;1" matches "y" as well as "1". An empty list splits into one empty item and so
// matches an empty text.
bool TextInList(const QString& text, const QString& list)
{
    for (const QString& item : list.split(QLatin1Char(';')))
        if (item.compare(text, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace dbctrls_detail

TDBCheckBox::TDBCheckBox(QWidget* parent) : QCheckBox(parent)
{
    FDataLink.OnDataChange = [this] { ShowField(); };
    FDataLink.OnWriteField = [this] { WriteField(); };
}

void TDBCheckBox::ShowField()
{
    TField* f = FDataLink.Field();
    // A null field, or a text found in neither list, keeps this starting state: grayed where the
    // box allows it, otherwise unchecked.
    Qt::CheckState state = FAllowGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
    if (f && !f->IsNull()) {
        if (f->DataType() == TFieldType::ftBoolean) {
            state = f->AsBoolean() ? Qt::Checked : Qt::Unchecked;
        } else {
            const QString t = f->Text();
            if (dbctrls_detail::TextInList(t, FValueChecked))
                state = Qt::Checked;
            else if (dbctrls_detail::TextInList(t, FValueUnchecked))
                state = Qt::Unchecked;
        }
    }
    setCheckState(state);
}

void TDBCheckBox::WriteField()
{
    TField* f = FDataLink.Field();
    // The grayed state goes back as null, the counterpart of how ShowField displays a null field.
    if (checkState() == Qt::PartiallyChecked) {
        f->Clear();
        return;
    }
    const bool on = checkState() == Qt::Checked;
    if (f->DataType() == TFieldType::ftBoolean) {
        f->SetAsBoolean(on);
        return;
    }
    // Reading accepts each entry of the list, writing uses the first: "Yes;Y;1" is stored as
    // "Yes". An empty first entry stores null.
    const QString value = (on ? FValueChecked : FValueUnchecked).section(QLatin1Char(';'), 0, 0);
    if (value.isEmpty())
        f->Clear();
    else
        f->SetText(value);
}

void TDBCheckBox::nextCheckState()
{
    if (!FDataLink.Field()) {
        QCheckBox::nextCheckState();
        return;
    }
    // Edit redraws the box from the field, so the state may advance only afterwards; the other way
    // round the click would be undone. The value is written at once and does not wait for the
    // focus to leave.
    RunGuarded([this] {
        if (!FDataLink.Edit()) {
            QApplication::beep();
            return;
        }
        QCheckBox::nextCheckState();
        FDataLink.Modified();
        FDataLink.UpdateRecord();
    });
}

// ------------------------------------------------------------------ TDBRadioGroup

TDBRadioGroup::TDBRadioGroup(QWidget* parent) : QGroupBox(parent), FButtons(new QButtonGroup(this))
{
    new QVBoxLayout(this);
    FButtons->setExclusive(true);
    // idClicked comes from the user's click and not from setChecked, so Check can show a value
    // without writing it.
    connect(FButtons, &QButtonGroup::idClicked, this, [this](int id) { Clicked(id); });
    FDataLink.OnDataChange = [this] { ShowField(); };
    FDataLink.OnWriteField = [this] {
        const int i = ItemIndex();
        if (i < 0)
            FDataLink.Field()->Clear();
        else
            FDataLink.Field()->SetText(ItemValue(i));
    };
}

void TDBRadioGroup::SetItems(const QStringList& items)
{
    // buttons() returns a list of its own, so taking buttons out of the group inside the loop does
    // not disturb it.
    for (QAbstractButton* b : FButtons->buttons()) {
        FButtons->removeButton(b);
        delete b;
    }
    FItems = items;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), this);
        b->setObjectName(QStringLiteral("Item%1").arg(i));
        // The id is the item's index; ItemIndex, Check and Clicked depend on the two being equal.
        FButtons->addButton(b, i);
        layout()->addWidget(b);
    }
    ShowField();
}

QString TDBRadioGroup::ItemValue(int index) const
{
    if (index < 0 || index >= FItems.size())
        return QString();
    // FValues may be shorter than the items: with the items Cash, Card, Other and the values C, D,
    // the third item stands for "Other" itself.
    return index < FValues.size() ? FValues.at(index) : FItems.at(index);
}

int TDBRadioGroup::ItemIndex() const { return FButtons->checkedId(); }

void TDBRadioGroup::Check(int index)
{
    // An exclusive group keeps one button on: switch exclusivity off to show none.
    FButtons->setExclusive(false);
    for (QAbstractButton* b : FButtons->buttons())
        b->setChecked(FButtons->id(b) == index);
    FButtons->setExclusive(true);
}

void TDBRadioGroup::ShowField()
{
    TField* f = FDataLink.Field();
    // Remains -1 for a null field or a value that no item stands for, and then no button is on.
    // Among items with equal values the first is shown.
    int index = -1;
    if (f && !f->IsNull()) {
        const QString t = f->Text();
        for (int i = 0; i < FItems.size(); ++i)
            if (ItemValue(i).compare(t, Qt::CaseInsensitive) == 0) {
                index = i;
                break;
            }
    }
    Check(index);
}

void TDBRadioGroup::SetItemIndex(int index)
{
    // Shows the item even when the group is unbound. For a bound group Clicked then writes it, or
    // restores the field's item if the edit is refused.
    Check(index);
    Clicked(index);
}

void TDBRadioGroup::Clicked(int index)
{
    if (!FDataLink.Field())
        return;
    RunGuarded([this, index] {
        if (!FDataLink.Edit()) {
            ShowField();
            QApplication::beep();
            return;
        }
        // Edit has redrawn the group from the field, which turned the old item on again, so the
        // chosen one is checked once more before the write reads it.
        Check(index);
        FDataLink.Modified();
        FDataLink.UpdateRecord();
    });
}

// ------------------------------------------------------------------ TDBLookupComboBox

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    FDataLink.OnDataChange = [this] { ShowField(); };
    FDataLink.OnWriteField = [this] {
        // For a lookup field this is its first key field, not the field the control is bound to.
        // Having no row chosen clears it.
        TField* target = TargetField();
        if (!target)
            return;
        const Variant key = KeyValue();
        if (VarIsNullOrEmpty(key))
            target->Clear();
        else
            target->SetValue(key);
    };
    // The items are copies of the list's rows, so they are built anew when the list dataset opens,
    // closes or changes.
    FListLink.OnActiveChanged = [this] { LoadList(); };
    FListLink.OnDataSetChanged = [this] { LoadList(); };
    connect(this, &QComboBox::activated, this, [this](int index) { Activated(index); });
}

TDBLookupComboBox::~TDBLookupComboBox() = default;

TDataSet* TDBLookupComboBox::ListDataSet() const
{
    // A list source of its own decides alone: while it is inactive the list is empty, and the
    // lookup dataset of the field is not used instead.
    if (FListLink.DataSource())
        return FListLink.Active() ? FListLink.DataSet() : nullptr;
    TField* f = FDataLink.Field();
    if (f && f->Lookup() && f->LookupDataSet() && f->LookupDataSet()->Active())
        return f->LookupDataSet();
    return nullptr;
}

QString TDBLookupComboBox::ListKeyFieldName() const
{
    if (!FKeyField.isEmpty() || FListLink.DataSource())
        return FKeyField;
    TField* f = FDataLink.Field();
    return f && f->Lookup() ? f->LookupKeyFields() : QString();
}

QString TDBLookupComboBox::ListDisplayFieldName() const
{
    QString name = FListField;
    // The display field is sought in three steps: FListField, then the lookup's result field if
    // there is no list source, then the key field. Of a list of names the first counts.
    if (name.isEmpty() && !FListLink.DataSource())
        if (TField* f = FDataLink.Field(); f && f->Lookup())
            name = f->LookupResultField();
    if (name.isEmpty())
        name = ListKeyFieldName();
    return SplitFieldNames(name).value(0);
}

TField* TDBLookupComboBox::TargetField() const
{
    TField* f = FDataLink.Field();
    // A lookup field shows a value from another dataset; the change has to go into the key field
    // of its own dataset. Of several key fields the first is used.
    if (f && f->Lookup())
        return f->DataSet()->FindField(SplitFieldNames(f->KeyFields()).value(0));
    return f;
}

namespace {

// The drop-down of a lookup combo of several columns: Home and End go to the first and last row,
// as in a list of one column.
class TLookupColumns : public QTableView {
protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        // In a Qt table, Home and End alone move within the row. With Control added they go to the
        // first and last row.
        if (action == MoveHome || action == MoveEnd)
            modifiers |= Qt::ControlModifier;
        return QTableView::moveCursor(action, modifiers);
    }
};

} // namespace

void TDBLookupComboBox::LoadList()
{
    // While this is set, ShowField and Activated do not act on the changes of the current row that
    // clearing and filling cause.
    FShowing = true;
    clear();
    TDataSet* ds = ListDataSet();
    TField* key = ds ? ds->FindField(ListKeyFieldName()) : nullptr;
    TField* shown = ds ? ds->FindField(ListDisplayFieldName()) : nullptr;
    // The list fields after the first ("ACCOUNTNAME;GLACCOUNT") are further columns of the
    // drop-down; the closed combo shows the first.
    std::vector<TField*> more;
    if (ds && !FListField.isEmpty()) {
        const QStringList names = SplitFieldNames(FListField);
        // A name that the dataset does not know is passed over and gets no column.
        for (int i = 1; i < names.size(); ++i)
            if (TField* f = ds->FindField(names.at(i)))
                more.push_back(f);
    }
    auto* items = qobject_cast<QStandardItemModel*>(model());
    if (items)
        items->setColumnCount(1 + int(more.size()));
    // The table replaces the plain list view once, and the combo takes ownership of it. It stays
    // in use when a later list has a single column.
    if (!more.empty() && !qobject_cast<QTableView*>(view())) {
        auto* table = new TLookupColumns;
        table->horizontalHeader()->hide();
        table->verticalHeader()->hide();
        table->setShowGrid(false);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->setWordWrap(false);
        setView(table);
    }
    // Takes row 0 and moves the dataset's rows down by one. KeyValue, SetKeyValue and Activated
    // allow for that shift.
    if (!FEmptyEntryText.isEmpty())
        addItem(FEmptyEntryText);
    if (key && shown) {
        const int rows = ds->RecordCount();
        for (int r = 0; r < rows; ++r) {
            QString text;
            QStringList columns;
            // DisplayText reads the current record, so each row is made current for the length of
            // the call. The key is read by row number and needs no such step.
            ds->WithRowAsCurrent(r, [&] {
                text = shown->DisplayText();
                for (TField* f : more)
                    columns << f->DisplayText();
            });
            addItem(text, ds->RowValue(r, key->Index()));
            if (items)
                for (int c = 0; c < columns.size(); ++c)
                    items->setItem(count() - 1, c + 1, new QStandardItem(columns.at(c)));
        }
    }
    FShowing = false;
    // Selects the row of the present key again, which clear() had lost. FShowing has to be off by
    // now, or ShowField would return at once.
    ShowField();
}

Variant TDBLookupComboBox::KeyValue() const
{
    const int i = currentIndex();
    // The extra entry at row 0 has no key and counts as null, the same as no selection.
    return i < 0 || (i == 0 && !FEmptyEntryText.isEmpty()) ? VarNull() : Variant(itemData(i));
}

void TDBLookupComboBox::SetEmptyEntry(const QString& text, std::function<void()> picked)
{
    FEmptyEntryText = text;
    FEmptyEntryPicked = std::move(picked);
    LoadList();
}

void TDBLookupComboBox::SetKeyValue(const Variant& key)
{
    int index = -1;
    // Keys are compared as text, so the number 7 finds a row whose key is the text "7". A key with
    // no row leaves the combo without a selection.
    if (!VarIsNullOrEmpty(key)) {
        const QString k = key.toString();
        for (int i = FEmptyEntryText.isEmpty() ? 0 : 1; i < count(); ++i)
            if (itemData(i).toString() == k) {
                index = i;
                break;
            }
    }
    FShowing = true;
    setCurrentIndex(index);
    FShowing = false;
    // Without a field the combo itself keeps the key. A key set before the list is loaded is thus
    // found when LoadList calls ShowField.
    if (!TargetField())
        FUnboundKey = key;
}

void TDBLookupComboBox::ShowField()
{
    if (FShowing)
        return;
    TField* target = TargetField();
    SetKeyValue(target ? target->Value() : FUnboundKey);
}

void TDBLookupComboBox::SelectRow(int index)
{
    // Setting the index in code does not send activated, so the step a user's choice would cause
    // is called directly, once FShowing is off again.
    FShowing = true;
    setCurrentIndex(index);
    FShowing = false;
    Activated(index);
}

void TDBLookupComboBox::Activated(int)
{
    if (!FShowing && !TargetField())
        FUnboundKey = KeyValue();
    if (FShowing || !FDataLink.Field())
        return;
    // Kept in a local because Edit redraws the combo with the old key. The lambda selects this row
    // again before the write reads KeyValue.
    const int chosen = currentIndex();
    if (chosen == 0 && !FEmptyEntryText.isEmpty()) {
        // The entry names no row: the field keeps its value, the owner creates one.
        ShowField();
        if (FEmptyEntryPicked)
            RunGuarded([this] { FEmptyEntryPicked(); });
        return;
    }
    RunGuarded([this, chosen] {
        if (!FDataLink.Edit()) {
            ShowField();
            QApplication::beep();
            return;
        }
        FShowing = true;
        setCurrentIndex(chosen);
        FShowing = false;
        FDataLink.Modified();
        FDataLink.UpdateRecord();
    });
}

void TDBLookupComboBox::showPopup()
{
    // A value that cannot be changed does not open its list; an unbound combo still does.
    if (FDataLink.Field() && !FDataLink.CanModify())
        return;
    // A list of several columns is as wide as its columns.
    if (auto* table = qobject_cast<QTableView*>(view())) {
        table->resizeColumnsToContents();
        // The widths of the frame and of a scroll bar are added, so that the bar does not cover
        // the last column.
        table->setMinimumWidth(table->horizontalHeader()->length() + table->frameWidth() * 2 +
                               table->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    }
    QComboBox::showPopup();
}

void TDBLookupComboBox::keyPressEvent(QKeyEvent* e)
{
    // Up, Down and typed letters would change the selection of a closed combo. Tab and Shift+Tab
    // still work, and the other keys are left to the parent.
    if (FDataLink.Field() && !FDataLink.CanModify() && e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) {
        e->ignore();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void TDBLookupComboBox::wheelEvent(QWheelEvent* e)
{
    // A wheel turned over the control must not change a record by accident.
    e->ignore();
}

// ------------------------------------------------------------------ TPopupDataList

TPopupDataList::TPopupDataList(QWidget* parent) : QListWidget(parent)
{
    // The list does not take the focus, so the control it serves keeps it while a row is clicked.
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    FListLink.OnActiveChanged = [this] { LoadRows(); };
    FListLink.OnDataSetChanged = [this] { LoadRows(); };
}

void TPopupDataList::SetListSource(TDataSource* source)
{
    FListLink.SetDataSource(source);
    LoadRows();
}

void TPopupDataList::SetRowCount(int v)
{
    // At least one row, so the height worked out in LoadRows cannot fall to nothing.
    FRowCount = qMax(1, v);
    LoadRows();
}

void TPopupDataList::LoadRows()
{
    clear();
    TDataSet* ds = FListLink.Active() ? FListLink.DataSet() : nullptr;
    TField* key = ds ? ds->FindField(SplitFieldNames(FKeyField).value(0)) : nullptr;
    // Without a list field the key itself is shown.
    TField* shown = ds ? ds->FindField(SplitFieldNames(FListField.isEmpty() ? FKeyField : FListField).value(0)) : nullptr;
    if (!key || !shown)
        return;
    for (int r = 0; r < ds->RecordCount(); ++r) {
        QString text;
        ds->WithRowAsCurrent(r, [&] { text = shown->DisplayText(); });
        // Given its parent, the item adds itself to the list, which also owns it.
        auto* item = new QListWidgetItem(text, this);
        item->setData(Qt::UserRole, ds->RowValue(r, key->Index()));
    }
    // An empty list has no size hint for row 0, so the font height steps in. With 7 rows allowed,
    // 3 present, 17 pixels a row and a frame of 1, the height is 17 * 3 + 2 = 53.
    const int rowHeight = qMax(sizeHintForRow(0), fontMetrics().height());
    setFixedHeight(rowHeight * qMin(FRowCount, qMax(1, count())) + 2 * frameWidth());
}

Variant TPopupDataList::KeyValue() const
{
    const QListWidgetItem* item = currentItem();
    // An item can be current without being selected, so both are tested before its key counts.
    return item && item->isSelected() ? Variant(item->data(Qt::UserRole)) : VarNull();
}

void TPopupDataList::SetKeyValue(const Variant& key)
{
    clearSelection();
    setCurrentRow(-1);
    if (VarIsNullOrEmpty(key))
        return;
    const QString k = key.toString();
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(Qt::UserRole).toString() == k) {
            setCurrentRow(i);
            scrollToItem(item(i));
            return;
        }
}

void TPopupDataList::mouseReleaseEvent(QMouseEvent* e)
{
    // The base class goes first, so the handler runs after the list has dealt with the release.
    QListWidget::mouseReleaseEvent(e);
    if (OnMouseUp)
        RunGuarded([&] { OnMouseUp(e->button(), e->position().toPoint()); });
}

// ------------------------------------------------------------------ TRxCalendarPanel

TRxCalendarPanel::TRxCalendarPanel(QWidget* parent)
    : QFrame(parent), FCalendar(new QCalendarWidget(this)), FToday(new QToolButton(this))
{
    setFrameShape(QFrame::Box);
    FCalendar->setObjectName(QStringLiteral("Calendar"));
    FCalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    FCalendar->setGridVisible(true);
    FToday->setObjectName(QStringLiteral("TodayBar"));
    FToday->setAutoRaise(true);
    FToday->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(1, 1, 1, 1);
    box->setSpacing(0);
    box->addWidget(FCalendar);
    box->addWidget(FToday);
    // A double click can report the same day through both signals. In TDateEdit the second report
    // does nothing, because CloseUp returns once the popup is hidden.
    const auto picked = [this] {
        if (OnDatePicked)
            RunGuarded(OnDatePicked);
    };
    connect(FCalendar, &QCalendarWidget::clicked, this, picked);
    connect(FCalendar, &QCalendarWidget::activated, this, picked);
    connect(FToday, &QToolButton::clicked, this, [this, picked] {
        SetCalendarDate(::Date().ToQDate());
        picked();
    });
    RefreshCaption();
}

QDate TRxCalendarPanel::CalendarDate() const { return FCalendar->selectedDate(); }

void TRxCalendarPanel::SetCalendarDate(const QDate& date)
{
    FCalendar->setSelectedDate(date);
    // Turns the page to the date's month even if the user had leafed elsewhere.
    FCalendar->setCurrentPage(date.year(), date.month());
}

QString TRxCalendarPanel::DateText() const
{
    return FormatDateTime(FormatSettings().ShortDateFormat, TDateTime::FromQDate(CalendarDate()), FormatSettings());
}

QRect TRxCalendarPanel::DayGridRect() const
{
    // The day grid is the table inside Qt's calendar; if none is found, the area of the whole
    // calendar is returned.
    if (auto* view = FCalendar->findChild<QTableView*>())
        return QRect(view->mapTo(this, QPoint(0, 0)), view->size());
    return FCalendar->geometry();
}

void TRxCalendarPanel::RefreshCaption()
{
    FToday->setText(QStringLiteral("Today: %1").arg(DateToStr(::Date(), FormatSettings())));
}

// ------------------------------------------------------------------ TCustomComboEdit

TCustomComboEdit::TCustomComboEdit(QWidget* parent) : QLineEdit(parent), FButton(new QToolButton(this))
{
    FButton->setObjectName(QStringLiteral("Button"));
    FButton->setCursor(Qt::ArrowCursor);
    // A click on the button must not take the focus from the edit, as that would count as leaving
    // it and set off the check or the write.
    FButton->setFocusPolicy(Qt::NoFocus);
    FButton->setArrowType(Qt::DownArrow);
    connect(FButton, &QToolButton::clicked, this, [this] {
        if (PopupVisible())
            CloseUp(false);
        else
            DropDown();
    });
    LayoutButton();
}

TCustomComboEdit::~TCustomComboEdit() = default;

void TCustomComboEdit::SetButtonWidth(int w)
{
    FButtonWidth = w;
    LayoutButton();
}

void TCustomComboEdit::SetGlyph(const QIcon& icon)
{
    FButton->setArrowType(Qt::NoArrow);
    FButton->setIcon(icon);
}

void TCustomComboEdit::LayoutButton()
{
    FButton->setGeometry(width() - FButtonWidth, 0, FButtonWidth, height());
    // Keeps the text from running under the button, which lies on top of the edit.
    setTextMargins(0, 0, FButtonWidth, 0);
}

void TCustomComboEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    LayoutButton();
}

QWidget* TCustomComboEdit::PopupWindow()
{
    // Built on first use and not in the constructor, because CreatePopupPanel belongs to the
    // derived class, which a base constructor cannot reach. The panel pointers of derived classes
    // are therefore unset until the first DropDown.
    if (!FPopup) {
        FPopup = new QFrame(this, Qt::Popup);
        FPopup->setObjectName(QStringLiteral("Popup"));
        auto* box = new QVBoxLayout(FPopup);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(CreatePopupPanel());
        FPopup->installEventFilter(this);
    }
    return FPopup;
}

bool TCustomComboEdit::PopupVisible() const { return FPopup && FPopup->isVisible(); }

void TCustomComboEdit::DropDown()
{
    // CanChange may start an edit of the record, so it is asked last, when the popup is really
    // about to open.
    if (PopupVisible() || !CanChange())
        return;
    QWidget* popup = PopupWindow();
    PopupOpening();
    popup->adjustSize();
    QPoint p = mapToGlobal(QPoint(0, height()));
    const QRect screen = (this->screen() ? this->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    // Where there is no space below, the popup opens above: with the screen ending at 1079, an
    // edit at 1000 of height 24 and a popup of 200, 1024 + 200 goes too far, and the popup moves
    // to 800.
    if (p.y() + popup->height() > screen.bottom())
        p.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
    if (p.x() + popup->width() > screen.right())
        p.setX(screen.right() - popup->width());
    // Comes after the correction at the right, so a popup wider than the screen starts at the left
    // edge.
    p.setX(qMax(p.x(), screen.left()));
    popup->move(p);
    popup->show();
}

void TCustomComboEdit::CloseUp(bool accept)
{
    if (!PopupVisible())
        return;
    // Hidden before the value is taken over, so PopupVisible already gives false while handlers
    // run, and a second pick is ignored. An error raised by the takeover is reported, and the
    // focus returns to the edit all the same.
    FPopup->hide();
    if (accept)
        RunGuarded([this] { AcceptPopupValue(); });
    setFocus();
}

bool TCustomComboEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Sees the keys that the panel inside has left unhandled. Esc closes without AcceptPopupValue,
    // so the text stays as it was.
    if (watched == FPopup && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Escape) {
            CloseUp(false);
            return true;
        }
    }
    return QLineEdit::eventFilter(watched, event);
}

void TCustomComboEdit::keyPressEvent(QKeyEvent* e)
{
    // The keypad's Enter counts as Enter; the keypad flag is no part of the combination.
    const Qt::Key key = e->key() == Qt::Key_Enter ? Qt::Key_Return : Qt::Key(e->key());
    const QKeyCombination pressed(e->modifiers() & ~Qt::KeypadModifier, key);
    if (!FClickKey.isEmpty() && QKeySequence(pressed) == FClickKey) {
        DropDown();
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void TCustomComboEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
}

// ------------------------------------------------------------------ TDateEdit

TDateEdit::TDateEdit(QWidget* parent) : TCustomComboEdit(parent)
{
    SetGlyph(ThemeIcon(QStringLiteral("view-calendar"), QStyle::SP_FileDialogDetailedView));
}

QSize TDateEdit::minimumSizeHint() const
{
    QSize size = TCustomComboEdit::minimumSizeHint();
    // 28 September: two-digit day, and the longest month name of the common languages.
    const QString widest = FormatDateTime(DateFormat(), EncodeDate(2000, 9, 28), FormatSettings());
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize text(fontMetrics().horizontalAdvance(widest + QLatin1Char(' ')), fontMetrics().height());
    const QSize box = style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, this);
    // The style adds the frame around the text; the button's width comes on top, because the text
    // margin keeps that strip free.
    size.setWidth(qMax(size.width(), box.width() + ButtonWidth() + 4));
    return size;
}

QSize TDateEdit::sizeHint() const
{
    QSize size = TCustomComboEdit::sizeHint();
    size.setWidth(qMax(size.width(), minimumSizeHint().width()));
    return size;
}

QString TDateEdit::DateFormat() const
{
    QString f = FormatSettings().ShortDateFormat;
    if (FYearDigits == TYearDigits::dyDefault)
        return f;
    // Replaces the first run of y: for "dd/mm/yy" the run goes from 6 to 8, and four digits make
    // it "dd/mm/yyyy". A format without a year is returned unchanged.
    const int at = f.indexOf(QLatin1Char('y'), 0, Qt::CaseInsensitive);
    if (at < 0)
        return f;
    int end = at;
    while (end < f.size() && f.at(end).toLower() == u'y')
        ++end;
    f.replace(at, end - at, FYearDigits == TYearDigits::dyFour ? QStringLiteral("yyyy") : QStringLiteral("yy"));
    return f;
}

bool TDateEdit::IsValidDate() const
{
    if (IsEmpty())
        return true;
    // Reads with the same format SetDate writes, so a shown date can be read back after the number
    // of year digits changes. An empty box counts as valid.
    TFormatSettings fs = FormatSettings();
    fs.ShortDateFormat = DateFormat();
    TDateTime d;
    return TryStrToDate(text().trimmed(), d, fs);
}

void TDateEdit::CheckValidDate() const
{
    if (!IsValidDate())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text()));
}

TDateTime TDateEdit::Date() const
{
    if (IsEmpty())
        return TDateTime();
    TFormatSettings fs = FormatSettings();
    fs.ShortDateFormat = DateFormat();
    return StrToDate(text().trimmed(), fs);
}

void TDateEdit::SetDate(TDateTime date)
{
    // The zero value stands for no date, matching Date(), which returns it for an empty box.
    if (date.Value() == 0) {
        setText(QString());
        return;
    }
    setText(FormatDateTime(DateFormat(), date, FormatSettings()));
}

void TDateEdit::SetYearDigits(TYearDigits v)
{
    if (v == FYearDigits)
        return;
    // The text must be read while the old format still holds, then written in the new one. A text
    // that is no date is left as typed.
    const bool valid = IsValidDate() && !IsEmpty();
    const TDateTime d = valid ? Date() : TDateTime();
    FYearDigits = v;
    if (valid)
        SetDate(d);
}

QWidget* TDateEdit::CreatePopupPanel()
{
    // Created without a parent; the popup's layout takes it over in PopupWindow.
    FPanel = new TRxCalendarPanel;
    FPanel->setObjectName(QStringLiteral("CalendarPanel"));
    FPanel->OnDatePicked = [this] { CloseUp(true); };
    return FPanel;
}

void TDateEdit::PopupOpening()
{
    // The caption is renewed at each opening, since the program may have run past midnight since
    // the last one.
    FPanel->RefreshCaption();
    // Today is the answer for an empty box with FDefaultToday set. A valid date in the box goes
    // before it; with an unreadable text, or without that setting, the calendar stays at the date
    // it last held.
    QDate shown = ::Date().ToQDate();
    if (!IsEmpty() && IsValidDate())
        shown = Date().ToQDate();
    else if (!IsEmpty() || !FDefaultToday)
        shown = FPanel->CalendarDate().isValid() ? FPanel->CalendarDate() : shown;
    FPanel->SetCalendarDate(shown);
    FPanel->Calendar()->setFocus();
}

void TDateEdit::AcceptPopupValue()
{
    const QString before = text();
    TDateTime picked = TDateTime::FromQDate(FPanel->CalendarDate());
    if (OnAcceptDate) {
        bool accept = true;
        // The handler may replace the picked date or refuse it; after a refusal the text remains
        // untouched.
        OnAcceptDate(this, picked, accept);
        if (!accept)
            return;
    }
    SetDate(picked);
    selectAll();
    // Compared as text, so picking the date already shown changes nothing. DateChosen runs first,
    // and a bound edit has thus tried to write its field before OnDateChanged is called.
    if (text() != before) {
        DateChosen();
        if (OnDateChanged)
            OnDateChanged();
    }
}

void TDateEdit::keyPressEvent(QKeyEvent* e)
{
    QChar c;
    if (dbctrls_detail::IsTypedChar(e, c) && !(c.isDigit() || c == FormatSettings().DateSeparator)) {
        QApplication::beep();
        e->accept();
        return;
    }
    TCustomComboEdit::keyPressEvent(e);
}

void TDateEdit::focusOutEvent(QFocusEvent* e)
{
    TCustomComboEdit::focusOutEvent(e);
    // The calendar taking the focus is no exit.
    if (PopupVisible())
        return;
    if (FCheckOnExit && !IsValidDate()) {
        dbctrls_detail::WriteBackOrRefocus(this, [this] { CheckValidDate(); }, [this] { selectAll(); });
        return;
    }
    // With FCheckOnExit off, an invalid text gets as far as this call. A bound edit with modified
    // text then raises in WriteField, and the focus comes back in that case too.
    dbctrls_detail::WriteBackOrRefocus(this, [this] { ExitChecked(); }, [this] { selectAll(); });
}

// ------------------------------------------------------------------ TDBDateEdit

TDBDateEdit::TDBDateEdit(QWidget* parent) : TDateEdit(parent)
{
    FDataLink.OnDataChange = [this] { ShowField(); };
    FDataLink.OnEditingChange = [this] { UpdateReadOnly(); };
    FDataLink.OnWriteField = [this] { WriteField(); };
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!FDataLink.Editing()) {
            // The typed text is kept across the redraw that starting the edit brings, and Modified
            // follows last, because the redraw clears it.
            const QString typed = text();
            if (!dbctrls_detail::StartEdit(FDataLink)) {
                ShowField();
                return;
            }
            setText(typed);
        }
        FDataLink.Modified();
    });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        dbctrls_detail::WriteBackOrRefocus(this, [this] { FDataLink.UpdateRecord(); }, [this] { selectAll(); });
    });
}

void TDBDateEdit::ShowField()
{
    TField* f = FDataLink.Field();
    if (!f || f->IsNull())
        ClearDate();
    else
        SetDate(DateOf(f->AsDateTime()));
    UpdateReadOnly();
}

void TDBDateEdit::UpdateReadOnly()
{
    setReadOnly(FDataLink.Field() ? !FDataLink.CanModify() : FDataLink.ReadOnly());
}

void TDBDateEdit::WriteField()
{
    TField* f = FDataLink.Field();
    if (IsEmpty()) {
        f->Clear();
        return;
    }
    const TDateTime d = Date();  // raises for a text that is no date
    if (f->DataType() == TFieldType::ftDateTime && !f->IsNull()) {
        // Keep the time of day a date-time field already holds.
        const TDateTime old = f->AsDateTime();
        // The fraction of the old value is its time of day: an old value of 36526.75 and a new
        // date of 36530 give 36530.75. A null field takes the date alone.
        f->SetAsDateTime(TDateTime(d.Value() + (old.Value() - DateOf(old).Value())));
    } else {
        f->SetAsDateTime(d);
    }
}

bool TDBDateEdit::CanChange()
{
    return dbctrls_detail::CanChangeLinked(this, FDataLink);
}

void TDBDateEdit::keyPressEvent(QKeyEvent* e)
{
    if (!dbctrls_detail::HandleDataEditKey(this, FDataLink, e))
        TDateEdit::keyPressEvent(e);
}

void TDBDateEdit::DateChosen()
{
    // SetDate does not send textEdited, so a date from the calendar must be marked as modified
    // here, or UpdateRecord would pass it over. The edit itself was started by CanChange before
    // the popup opened.
    FDataLink.Modified();
    FDataLink.UpdateRecord();
}

void TDBDateEdit::ExitChecked() { FDataLink.UpdateRecord(); }

// ------------------------------------------------------------------ TRxCalculatorPanel

TRxCalculatorPanel::TRxCalculatorPanel(QWidget* parent) : QFrame(parent), FDisplay(new QLabel(this))
{
    setFrameShape(QFrame::Box);
    setFocusPolicy(Qt::StrongFocus);
    FDisplay->setObjectName(QStringLiteral("Display"));
    FDisplay->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FDisplay->setFrameShape(QFrame::Panel);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(2);
    grid->addWidget(FDisplay, 0, 0, 1, 4);
    // The grid of keys; the captions double as the commands Press understands, and a null place
    // stays empty.
    const char* captions[5][4] = {{"C", "<", "/", "*"}, {"7", "8", "9", "-"}, {"4", "5", "6", "+"},
                                  {"1", "2", "3", "="}, {"0", ".", nullptr, nullptr}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c) {
            if (!captions[r][c])
                continue;
            const QString caption = QString::fromLatin1(captions[r][c]);
            auto* b = new QToolButton(this);
            b->setObjectName(QStringLiteral("Key") + caption);
            // The key shows the local decimal separator, while its command remains the point, the
            // form FEntry is kept in.
            b->setText(caption == QLatin1String(".") ? QString(FormatSettings().DecimalSeparator) : caption);
            // The panel keeps the focus, so the keyboard still works after a click.
            b->setFocusPolicy(Qt::NoFocus);
            b->setMinimumSize(24, 22);
            connect(b, &QToolButton::clicked, this, [this, caption] { Press(caption); });
            grid->addWidget(b, r + 1, c, 1, caption == QLatin1String("0") ? 1 : 1);
        }
    ShowDisplay();
}

void TRxCalculatorPanel::SetValue(Currency v)
{
    // Starts afresh with the given amount and no pending operator. This also ends the error state,
    // which the other keys cannot.
    FValue = v;
    FOperand = Currency();
    FOperator = QChar();
    FEntry.clear();
    FError = false;
    ShowDisplay();
}

QString TRxCalculatorPanel::DisplayText() const { return FDisplay->text(); }

void TRxCalculatorPanel::ShowDisplay()
{
    QString t;
    if (FError)
        t = QStringLiteral("Error");
    else
        t = FEntry.isEmpty() ? FValue.ToString() : FEntry;
    t.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
    FDisplay->setText(t);
}

void TRxCalculatorPanel::Calculate()
{
    Currency operand = FValue;
    if (!FEntry.isEmpty() && !Currency::TryFromString(FEntry == QLatin1String("-") ? QStringLiteral("0") : FEntry, operand))
        operand = Currency();
    // Without an operator the entry becomes the value; without an entry nothing is computed.
    // Pressing "+" and then "*" thus merely changes the operator.
    if (FOperator.isNull() || FEntry.isEmpty()) {
        if (!FEntry.isEmpty())
            FValue = operand;
        return;
    }
    try {
        // Works from left to right with no precedence: for 2 + 3 * 4 =, the "*" first makes 5 of
        // the sum, and "=" gives 20.
        switch (FOperator.unicode()) {
        case '+': FValue = FValue + operand; break;
        case '-': FValue = FValue - operand; break;
        case '*': FValue = FValue * operand; break;
        case '/':
            if (operand == Currency())
                throw EConvertError(QStringLiteral("Division by zero"));
            FValue = FValue / operand;
            break;
        default: break;
        }
    } catch (const std::exception&) {
        // The value keeps what it was before the failed step, and Press then takes no key but C.
        FError = true;
    }
}

void TRxCalculatorPanel::Press(const QString& caption)
{
    if (caption == QLatin1String("C")) {
        SetValue(Currency());
        return;
    }
    if (FError)
        return;
    if (caption.size() == 1 && caption.at(0).isDigit()) {
        // At most four decimals: "1.234" has three after the point and takes another digit;
        // "1.2345" has four, and the next digit is ignored.
        const int dot = FEntry.indexOf(QLatin1Char('.'));
        if (dot < 0 || FEntry.size() - dot - 1 < 4)
            FEntry += caption;
    } else if (caption == QLatin1String(".")) {
        if (!FEntry.contains(QLatin1Char('.')))
            FEntry += FEntry.isEmpty() ? QStringLiteral("0.") : QStringLiteral(".");
    } else if (caption == QLatin1String("<")) {
        // Shortens the entry alone. A result on display is no entry, so it stays whole.
        FEntry.chop(1);
    } else if (caption == QLatin1String("=")) {
        Calculate();
        FEntry.clear();
        FOperator = QChar();
        ShowDisplay();
        // Called last, since the handler closes the popup and reads the value. After an error it
        // is not called, and the panel stays open showing it.
        if (!FError && OnResult)
            OnResult();
        return;
    } else if (caption.size() == 1 && QStringLiteral("+-*/").contains(caption)) {
        Calculate();
        FEntry.clear();
        FOperator = caption.at(0);
    }
    ShowDisplay();
}

void TRxCalculatorPanel::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    if (dbctrls_detail::IsEnter(e) || t == QLatin1String("=")) {
        Press(QStringLiteral("="));
    } else if (e->key() == Qt::Key_Backspace) {
        Press(QStringLiteral("<"));
    } else if (e->key() == Qt::Key_Delete || t.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0) {
        Press(QStringLiteral("C"));
    } else if (t.size() == 1 && (t.at(0).isDigit() || QStringLiteral("+-*/").contains(t))) {
        Press(t);
    } else if (t.size() == 1 && (t.at(0) == FormatSettings().DecimalSeparator || t.at(0) == u'.')) {
        Press(QStringLiteral("."));
    } else {
        // Keys unknown here go to the base class, which leaves them unhandled; that is how Esc
        // reaches the popup's event filter.
        QFrame::keyPressEvent(e);
        return;
    }
    e->accept();
}

// ------------------------------------------------------------------ TRxCalcEdit

TRxCalcEdit::TRxCalcEdit(QWidget* parent) : TCustomComboEdit(parent)
{
    setAlignment(Qt::AlignRight);
}

bool TRxCalcEdit::TryTextToCurrency(const QString& text, Currency& value)
{
    // A blank text is read as zero and is no error; callers that must tell empty from zero test
    // the text themselves.
    if (text.trimmed().isEmpty()) {
        value = Currency();
        return true;
    }
    // Read as the settings write amounts: grouping marks only in their places ("2.5" where the
    // point groups thousands is no amount, never 25), the negative form in parentheses taken.
    QString plain;
    if (!TryLocalNumberText(text, plain))
        return false;
    return Currency::TryFromString(plain, value);
}

Currency TRxCalcEdit::Value() const
{
    // The shown text may be rounded by the display format: the kept value is the exact one.
    if (text() == FShownText)
        return FEmpty ? Currency() : FValue;
    Currency v;
    if (!TryTextToCurrency(text(), v))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text()));
    return v;
}

void TRxCalcEdit::SetValueText(bool empty, Currency v)
{
    FEmpty = empty;
    FValue = v;
    ShowValue();
}

void TRxCalcEdit::SetValue(Currency v) { SetValueText(false, v); }

void TRxCalcEdit::SetDecimalPlaces(int v)
{
    // Limited to 0 to 4, so 7 becomes 4.
    FDecimalPlaces = qBound(0, v, 4);
    ShowValue();
}

void TRxCalcEdit::ShowValue()
{
    // With FZeroEmpty a zero looks like an empty box, although FEmpty stays false.
    if (FEmpty || (FZeroEmpty && FValue == Currency())) {
        setText(QString());
        FShownText = text();
        return;
    }
    // With the focus the box shows the plain, exact amount for editing. Otherwise, with a display
    // format and 2 places, 1.2345 is shown rounded.
    if (hasFocus() || FDisplayFormat.isEmpty()) {
        QString t = FValue.ToString();
        t.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
        setText(t);
    } else {
        setText(FormatCurrUnits(FDisplayFormat, FValue.RoundedAway(FDecimalPlaces).Raw(), FormatSettings()));
    }
    // Remembered so that Value can tell an untouched text from an edited one: while the text is
    // unchanged it returns the exact 1.2345, not the rounded amount on display.
    FShownText = text();
}

QWidget* TRxCalcEdit::CreatePopupPanel()
{
    FPanel = new TRxCalculatorPanel;
    FPanel->setObjectName(QStringLiteral("CalculatorPanel"));
    FPanel->OnResult = [this] { CloseUp(true); };
    return FPanel;
}

void TRxCalcEdit::PopupOpening()
{
    Currency v;
    // An untouched text starts the calculator with the exact value, an edited one with the amount
    // it spells, and an unreadable one with the last amount kept.
    FPanel->SetValue(text() == FShownText ? FValue : TryTextToCurrency(text(), v) ? v : FValue);
    FPanel->setFocus();
}

void TRxCalcEdit::AcceptPopupValue()
{
    const Currency before = FValue;
    const bool wasEmpty = FEmpty;
    // The result is rounded to the edit's places: 10 / 3 gives 3.33 with 2 places.
    SetValue(FPanel->Value().RoundedAway(FDecimalPlaces));
    selectAll();
    // An empty box that receives 0 has changed, even though the amount compares equal.
    if (wasEmpty || before != FValue) {
        ValueChosen();
        if (OnValueChanged)
            OnValueChanged();
    }
}

void TRxCalcEdit::keyPressEvent(QKeyEvent* e)
{
    // Every character typed stays in the edit: a letter among the digits is never dropped (that
    // would make another amount of "25OO000"); leaving the edit refuses a text that is no number.
    TCustomComboEdit::keyPressEvent(e);
}

void TRxCalcEdit::focusInEvent(QFocusEvent* e)
{
    TCustomComboEdit::focusInEvent(e);
    // Set by the failure branch of focusOutEvent just before the focus returns. Without it
    // ShowValue would put the last good amount over the refused text. It holds for one entry.
    if (FKeepRefusedText) {
        FKeepRefusedText = false;
        return;
    }
    if (!PopupVisible())
        ShowValue();
}

void TRxCalcEdit::focusOutEvent(QFocusEvent* e)
{
    TCustomComboEdit::focusOutEvent(e);
    if (PopupVisible())
        return;
    dbctrls_detail::WriteBackOrRefocus(this, [this] {
        const bool empty = text().trimmed().isEmpty();
        const Currency v = Value();  // raises for a text that is no number
        // Has to be worked out before SetValueText overwrites both members. If Value raises,
        // neither has been touched.
        const bool changed = FEmpty != empty || v != FValue;
        SetValueText(empty, v);
        if (changed && OnValueChanged)
            OnValueChanged();
        // On this path a bound edit writes its field after OnValueChanged, whereas a calculator
        // result is written before it.
        ExitChecked();
    }, [this] {
        FKeepRefusedText = true;
        selectAll();
    });
}

// ------------------------------------------------------------------ TDBCalcEdit

TDBCalcEdit::TDBCalcEdit(QWidget* parent) : TRxCalcEdit(parent)
{
    FDataLink.OnDataChange = [this] { ShowField(); };
    FDataLink.OnEditingChange = [this] { UpdateReadOnly(); };
    FDataLink.OnWriteField = [this] { WriteField(); };
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!FDataLink.Editing()) {
            const QString typed = text();
            if (!dbctrls_detail::StartEdit(FDataLink)) {
                ShowField();
                return;
            }
            setText(typed);
        }
        FDataLink.Modified();
    });
    connect(this, &QLineEdit::returnPressed, this, [this] {
        dbctrls_detail::WriteBackOrRefocus(this, [this] {
            const bool empty = text().trimmed().isEmpty();
            // The typed text becomes the kept value first, so that WriteField reads the exact
            // amount. An unreadable text raises here, before anything is stored.
            SetValueText(empty, Value());
            FDataLink.UpdateRecord();
        }, [this] { selectAll(); });
    });
}

void TDBCalcEdit::ShowField()
{
    TField* f = FDataLink.Field();
    // A null field is shown as an empty box and stays distinct from a stored zero through FEmpty.
    if (!f || f->IsNull())
        SetValueText(true, Currency());
    else
        SetValueText(false, f->AsCurrency());
    UpdateReadOnly();
}

void TDBCalcEdit::UpdateReadOnly()
{
    setReadOnly(FDataLink.Field() ? !FDataLink.CanModify() : FDataLink.ReadOnly());
}

void TDBCalcEdit::WriteField()
{
    TField* f = FDataLink.Field();
    if (text().trimmed().isEmpty()) {
        f->Clear();
        return;
    }
    const Currency v = Value();
    switch (f->DataType()) {
    case TFieldType::ftSmallint: case TFieldType::ftInteger: case TFieldType::ftLargeint:
        // A fraction in an integer field is refused and not cut off: 2.5 raises, and the text
        // stays for correction.
        if (v.HasFraction())
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text()));
        f->SetAsLargeInt(v.Trunc());
        break;
    case TFieldType::ftFloat:
        f->SetAsFloat(v.ToDouble());
        break;
    default:
        f->SetAsCurrency(v);
        break;
    }
}

bool TDBCalcEdit::CanChange()
{
    return dbctrls_detail::CanChangeLinked(this, FDataLink);
}

void TDBCalcEdit::keyPressEvent(QKeyEvent* e)
{
    if (!dbctrls_detail::HandleDataEditKey(this, FDataLink, e))
        TRxCalcEdit::keyPressEvent(e);
}

void TDBCalcEdit::ValueChosen()
{
    // The result is set by code, which sends no textEdited, so it is marked here before the write.
    FDataLink.Modified();
    FDataLink.UpdateRecord();
}

void TDBCalcEdit::ExitChecked() { FDataLink.UpdateRecord(); }
