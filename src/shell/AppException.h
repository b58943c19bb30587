#pragma once
// The application's exception messages: every exception that reaches the application is
// wrapped by the class that fits it, which may replace a raw database or conversion message by
// a plain one before it is shown.

#include "rtl/SysUtils.h"

#include <QtCore/QString>

#include <exception>
#include <memory>

// A floating-point operation failed (an invalid value in a calculation).
class EInvalidOp : public Exception {
public:
    using Exception::Exception;
};
// A masked data-aware edit refused its text.
class EDBEditError : public Exception {
public:
    using Exception::Exception;
};

class TAppException {
public:
    explicit TAppException(const std::exception& source) : FSource(source) {}
    virtual ~TAppException() = default;
    TAppException(const TAppException&) = delete;
    TAppException& operator=(const TAppException&) = delete;

    // Shows the replacement when Translate made one, else the wrapped exception (a silent abort
    // shows nothing).
    virtual void Show();
    // Whether (and with what text) to replace the message; none here.
    virtual bool Translate(QString& replacement) const;
    // The text Show would show.
    QString GetMessageText() const;
    const std::exception& SourceException() const noexcept { return FSource; }

protected:
    QString SourceMessage() const;

private:
    const std::exception& FSource;
};

class TAppException_FloatingPoint : public TAppException {
public:
    using TAppException::TAppException;
    bool Translate(QString& replacement) const override;
};

class TAppException_EIBRoleError : public TAppException {
public:
    using TAppException::TAppException;
    bool Translate(QString& replacement) const override;
};

class TAppException_EConvertError : public TAppException {
public:
    using TAppException::TAppException;
    bool Translate(QString& replacement) const override;
};

class TAppException_EDBEditError : public TAppException {
public:
    using TAppException::TAppException;
    bool Translate(QString& replacement) const override;
};

class TAppException_LockConflict : public TAppException {
public:
    using TAppException::TAppException;
    bool Translate(QString& replacement) const override;
};

// The wrapper that fits the exception (by its exact class, first match wins).
std::unique_ptr<TAppException> CreateAppException(const std::exception& error);
// The application's exception handler: wraps, shows.
void ShowApplicationException(const std::exception& error);
// The text the handler would show for the exception.
QString AppExceptionMessageText(const std::exception& error);
