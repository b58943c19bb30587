/*
 * Builds the state that the editor tests start from and supplies the helpers that drive controls
 * like a user. SetUp fills the database first and then makes the handler and the window. A test
 * binds datasets with Setup, places controls in Window, calls ShowWindow and then types or clicks
 * through the free functions. Errors raised on the way end up in Messages, while StoredText shows
 * what reached the tables. TearDown takes things apart starting with the window.
 */
#pragma once
// Shared set-up of the editor tests: a company copy with a few currencies, accounts, taxes
// and the company row, datasets over them, a shown window for the controls, and a capture of
// the messages that reach the application's exception handler.

#include "support/CompanyFixture.h"
#include "core/PreferenceData.h"
#include "data/IBCustomDataSet.h"
#include "vcl/Controls.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <memory>

namespace editorstest {

class EditorsTest : public testsupport::CompanyTest {
protected:
    // The base set-up runs first because ExecCommit, Db and Tr come from it. Accounts go in before
    // the tax rows that name them in TAXGLACCOUNT.
    void SetUp() override
    {
        CompanyTest::SetUp();
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, CURRENCYSYMBOL, EXCHANGERATE) "
                                  "values (1, 'IDR', 'Rp', 1)"));
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, CURRENCYSYMBOL, EXCHANGERATE) "
                                  "values (2, 'USD', '$', 15000.1234)"));
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('2100', 'VAT Out', 10)"));
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('2200', 'Sales Tax', 10)"));
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('2300', 'Luxury Tax', 10)"));
        ExecCommit(QStringLiteral("insert into TAX (TAXID, TAXCODE, TAXNAME, TAXGLACCOUNT, RATE) values (1, 'P', 'VAT', '2100', 10)"));
        ExecCommit(QStringLiteral("insert into TAX (TAXID, TAXCODE, TAXNAME, TAXGLACCOUNT, RATE) values (2, 'L', 'Luxury', '2300', 20)"));
        ExecCommit(QStringLiteral("insert into COMPANY (COMPANYNO, COMPANYNAME, TAXDATE, USECATEGORY, TAXATIONNUMBER, RESERVED1) "
                                  "values (1, 'PT Maju', '2024-03-15', 0, 1, '%1')").arg(Flags(false)));
        // The handler captures this fixture, so TearDown has to remove it before the object goes
        // away.
        SetApplicationExceptionHandler([this](const std::exception& e) { Messages << QString::fromUtf8(e.what()); });
        Window = std::make_unique<QWidget>();
        Window->resize(400, 300);
    }

    void TearDown() override
    {
        // The controls die with the window, so this comes first, while the database is still there
        // and the handler can still take a message.
        Window.reset();
        SetApplicationExceptionHandler(nullptr);
        FreePreferenceData();
        CompanyTest::TearDown();
    }

    // The company's preference flags with "Can Edit Invoice Number" (position 20) on or off.
    static QString Flags(bool canEditNumber)
    {
        // Positions count from 1 and the string from 0, so position 20 is f[19].
        // PreferenceFlagCount must be at least 20.
        QString f(PreferenceFlagCount, QLatin1Char('0'));
        f[19] = canEditNumber ? QLatin1Char('1') : QLatin1Char('0');
        return f;
    }

    // Stores the preference in the company and loads the preferences from it.
    void SetCanEditNumber(bool on)
    {
        // The row is written before LoadWith, which reads the flags back from the database.
        ExecCommit(QStringLiteral("update COMPANY set RESERVED1 = '%1'").arg(Flags(on)));
        // The global preference object is made on the first call and reloaded on later ones;
        // TearDown frees it.
        if (!GetPreferenceData())
            SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        GetPreferenceData()->LoadWith(Db.get(), Tr.get());
    }

    // Columns must contain the key, since the update and refresh statements take their row from
    // it, and at least one other column, or the set list would be empty. For CURRENCY with
    // CURRENCYNAME the update reads "set CURRENCYNAME = :CURRENCYNAME where CURRENCYID =
    // :OLD_CURRENCYID".
    void Setup(TIBDataSet& ds, const QString& table, const QString& key, const QStringList& columns)
    {
        ds.SetDatabase(Db.get());
        ds.SetTransaction(Tr.get());
        const QString list = columns.join(QStringLiteral(", "));
        ds.SetSelectSQL(QStringLiteral("select %1 from %2 order by %3").arg(list, table, key));
        QStringList sets;
        for (const QString& c : columns)
            if (c != key)
                sets << QStringLiteral("%1 = :%1").arg(c);
        ds.SetModifySQL(QStringLiteral("update %1 set %2 where %3 = :OLD_%3").arg(table, sets.join(QStringLiteral(", ")), key));
        ds.SetRefreshSQL(QStringLiteral("select %1 from %2 where %3 = :%3").arg(list, table, key));
    }

    // One value read straight from the database in the fixture's transaction.
    QString StoredText(const QString& sql)
    {
        // Tr is also the datasets' transaction, so a posted row is visible here without a commit.
        // The query should give one row; its first column is returned.
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(sql);
        q.ExecQuery();
        return q.Fields(0).AsString();
    }

    void ShowWindow()
    {
        Window->show();
        QApplication::setActiveWindow(Window.get());
        QApplication::processEvents();
    }

    // Qt gives the keyboard focus to a widget of the active window, so the window is activated
    // again before each change. The widget that had the focus gets its focus-out here.
    void Focus(QWidget* w)
    {
        QApplication::setActiveWindow(Window.get());
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
    }

    // Owns the controls created with it as parent; tests may replace it.
    std::unique_ptr<QWidget> Window;
    QStringList Messages;
};

} // namespace editorstest

// Typing and clicking through the application's event delivery (event filters included),
// as the user's input arrives.
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

namespace editorstest {

// Returns a null string, not an empty one, for keys without text, such as arrows or Ctrl
// combinations.
inline QString KeyText(int key, Qt::KeyboardModifiers mods)
{
    if (mods & (Qt::ControlModifier | Qt::AltModifier))
        return QString();
    switch (key) {
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Return: case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Escape: return QString(QChar(27));
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Delete: return QString(QChar(127));
    default: break;
    }
    // Qt's codes in this range equal the ASCII codes with capital letters: Key_B gives "b", and
    // "B" with Shift.
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        const QChar c(key);
        return QString(mods & Qt::ShiftModifier ? c.toUpper() : c.toLower());
    }
    return QString();
}

// Both events are sent synchronously, so the press is fully handled before the release. The widget
// must survive the press.
inline void KeyClick(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, QString text = QString())
{
    if (text.isNull())
        text = KeyText(key, mods);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// Each character as its key, with the character itself as the text.
inline void KeyClicks(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        // "b" goes out as Key_B without Shift and "B" as Key_B with Shift. Other characters carry
        // no modifier, even those that need Shift on a keyboard.
        KeyClick(w, key, c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    }
}

inline void MouseClick(QWidget* w, Qt::MouseButton button, QPoint pos = QPoint(-1, -1))
{
    // The point (-1, -1) stands for "no position given" and becomes the centre.
    if (pos == QPoint(-1, -1))
        pos = w->rect().center();
    const QPointF global = w->mapToGlobal(QPointF(pos));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), global, button, button, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    // The buttons argument is the state after the event, so it holds the button on the press and
    // none on the release.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), global, button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

} // namespace editorstest
