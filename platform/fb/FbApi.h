#pragma once
// Internal helpers of the database layer over Firebird's object API.

#include "IBError.h"
#include <firebird/Interface.h>
#include <QtCore/QString>

namespace fbapi {

Firebird::IMaster* Master();
Firebird::IUtil* Util();
// The status object of the calling thread, reused by every call of the layer (a call
// clears what the previous one left).
Firebird::ThrowStatusWrapper* ThreadStatus();

// Handle to the thread's status for one call.
class Status {
public:
    Status() : FWrapper(ThreadStatus()) {}
    Firebird::ThrowStatusWrapper* operator->() { return FWrapper; }
    Firebird::ThrowStatusWrapper* get() { return FWrapper; }

private:
    Firebird::ThrowStatusWrapper* FWrapper;
};

// Converts a Firebird status with errors into our exception.
EIBInterBaseError ErrorFromStatus(Firebird::IStatus* status);

// Runs f, turning Firebird's exception into ours.
template <typename F>
auto Call(F&& f) -> decltype(f())
{
    try {
        return f();
    } catch (const Firebird::FbException& e) {
        throw ErrorFromStatus(e.getStatus());
    }
}

// Character set id of a connection character set name (NONE 0, UTF8 4, ...); -1 when unknown.
int CharSetId(const QString& name);
// Bytes per character of a character set id.
int CharSetBytesPerChar(int id);

} // namespace fbapi
