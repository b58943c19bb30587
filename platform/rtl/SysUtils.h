#pragma once
// The program's exception types: the general error (shown to the user), the silent abort
// (stops an operation without a message) and the failed assertion.

#include <QtCore/QString>
#include <exception>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(QString message) : FMessage(std::move(message)), FUtf8(FMessage.toStdString()) {}
    ~Exception() override = default;
    // The text shown to the user.
    const QString& Message() const noexcept { return FMessage; }
    void SetMessage(const QString& message) { FMessage = message; FUtf8 = message.toStdString(); }
    const char* what() const noexcept override { return FUtf8.c_str(); }

private:
    QString FMessage;
    std::string FUtf8;
};

// Stops the current operation; the application's exception handler shows nothing.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
    explicit EAbort(QString message) : Exception(std::move(message)) {}
};

// A broken internal rule: a programming fault, not a user's mistake.
class EAssertionFailed : public Exception {
public:
    using Exception::Exception;
};

// A text or value that cannot be converted to the wanted type.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be opened, read or written.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};

// Raises the silent abort.
[[noreturn]] inline void Abort() { throw EAbort(); }
