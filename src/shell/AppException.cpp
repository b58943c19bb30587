/*
 * Turns an exception into the text the user reads. CreateAppException picks a wrapper by the
 * exception's class or error code, the wrapper's Translate may supply a plainer message, and
 * GetMessageText falls back to the exception's own text when Translate returns false.
 * ShowApplicationException puts the result in a dialog, and AppExceptionMessageText returns the
 * same text without one.
 */
#include "shell/AppException.h"

#include "shell/ShellText.h"

#include "core/LockConflictUnit.h"
#include "data/DB.h"
#include "fb/IBError.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Dialogs.h"

#include <QtCore/QDate>
#include <QtWidgets/QApplication>

#include <typeinfo>

namespace AppExceptionDetail {

// Fills the "%s" marks from left to right, one for each argument. Arguments left over when the
// marks run out are dropped, and marks without an argument stay in the text.
QString Fill(const TResString& text, std::initializer_list<QString> args)
{
    QString t = text.Text();
    for (const QString& a : args) {
        const int i = t.indexOf(QLatin1String("%s"));
        if (i < 0)
            break;
        t.replace(i, 2, a);
    }
    return t;
}

} // namespace AppExceptionDetail

QString TAppException::SourceMessage() const
{
    // Exception carries its text as a QString; other standard exceptions offer just what(), which
    // is read as UTF-8.
    if (const auto* e = dynamic_cast<const Exception*>(&FSource))
        return e->Message();
    return QString::fromUtf8(FSource.what());
}

bool TAppException::Translate(QString& /*replacement*/) const
{
    return false;
}

QString TAppException::GetMessageText() const
{
    QString replacement;
    return Translate(replacement) ? replacement : SourceMessage();
}

void TAppException::Show()
{
    // EAbort ends an operation silently, so classes derived from it are caught by the cast too.
    if (dynamic_cast<const EAbort*>(&FSource))
        return;
    Dialogs().MessageDlg(QApplication::applicationName(), GetMessageText(), TMsgDlgType::mtError, mbOK);
}

bool TAppException_FloatingPoint::Translate(QString& replacement) const
{
    const QString message = SourceMessage();
    if (!message.toUpper().contains(QLatin1String("FLOATING POINT")))
        return false;
    // A message with no sign character gets the general format text. Otherwise the part before "
    // is not" is quoted: "'1-2' is not a valid floating point value" puts '1-2' into the
    // replacement, and a message lacking those words is used whole.
    if (!message.contains(QLatin1Char('+')) && !message.contains(QLatin1Char('-'))) {
        replacement = ShellText::MSG_INVALIDVALUEFORMAT.Text();
        return true;
    }
    const int notAt = message.indexOf(QLatin1String(" is not"));
    replacement = AppExceptionDetail::Fill(ShellText::MSG_NOTAVALIDVALUE, {notAt >= 0 ? message.left(notAt) : message});
    return true;
}

bool TAppException_EIBRoleError::Translate(QString& replacement) const
{
    const auto* e = dynamic_cast<const EIBError*>(&SourceException());
    // Both codes must match. The factory selects this class by the first code alone, so an error
    // with another SQL code keeps its own message.
    if (!e || e->IBErrorCode() != 335544352 || e->SQLCode() != -551)
        return false;
    replacement = ShellText::MSG_CANNOTOPENREADONLY.Text();
    return true;
}

bool TAppException_EConvertError::Translate(QString& replacement) const
{
    if (!SourceMessage().toUpper().contains(QLatin1String("IS NOT A VALID DATE")))
        return false;
    // The sample date is written out twice, once with the month as a word and once in the user's
    // short format, so that 12 April 2006 shows which number is the day and which the month.
    const TDateTime sample = EncodeDate(2006, 4, 12);
    replacement = AppExceptionDetail::Fill(ShellText::MSG_WRONGDATEFORMAT,
                                           {FormatDateTime(QStringLiteral("dd mmmm yyyy"), sample),
                                            FormatDateTime(FormatSettings().ShortDateFormat, sample)});
    return true;
}

bool TAppException_EDBEditError::Translate(QString& replacement) const
{
    if (!SourceMessage().toUpper().contains(QLatin1String("INVALID INPUT VALUE")))
        return false;
    replacement = ShellText::MSG_INVALIDINPUTVALUE.Text() + ShellText::MSG_PRESSESC.Text();
    return true;
}

bool TAppException_LockConflict::Translate(QString& replacement) const
{
    const QString message = SourceMessage().toUpper();
    // The constraint name inside the server's message tells which record is held. A conflict that
    // names neither keeps its original text.
    if (message.contains(QLatin1String("FKTEMPLATEID")))
        replacement = FormatEditedByOtherMsg(ShellText::STR_TEMPLATE.Text(), QString());
    else if (message.contains(QLatin1String("FKGLHIST_UPDATE")))
        replacement = FormatEditedByOtherMsg(ShellText::STR_JOURNALACCOUNTS.Text(), QString());
    else
        return false;
    return true;
}

// The order counts, as the first match wins. The typeid tests take the exact class, so an
// exception derived from EDatabaseError passes the first one and can still reach the code and lock
// tests below. The wrapper refers to the exception without copying it and must not outlive it.
std::unique_ptr<TAppException> CreateAppException(const std::exception& error)
{
    const std::type_info& type = typeid(error);
    if (type == typeid(EDatabaseError) || type == typeid(EInvalidOp))
        return std::make_unique<TAppException_FloatingPoint>(error);
    // The engine reports a missing right (a read-only database file among them) as an ordinary
    // server error: recognised by its codes rather than by a class of its own.
    if (const auto* ib = dynamic_cast<const EIBError*>(&error); ib && ib->IBErrorCode() == 335544352)
        return std::make_unique<TAppException_EIBRoleError>(error);
    if (type == typeid(EConvertError))
        return std::make_unique<TAppException_EConvertError>(error);
    if (type == typeid(EDBEditError))
        return std::make_unique<TAppException_EDBEditError>(error);
    if (IsLockConflictError(error))
        return std::make_unique<TAppException_LockConflict>(error);
    return std::make_unique<TAppException>(error);
}

void ShowApplicationException(const std::exception& error)
{
    CreateAppException(error)->Show();
}

QString AppExceptionMessageText(const std::exception& error)
{
    return CreateAppException(error)->GetMessageText();
}
