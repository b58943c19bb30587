#pragma once
// Collects the warnings the program writes to the log while the object lives (one at a time).

#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

namespace testsupport {

class WarningCapture {
public:
    WarningCapture()
    {
        Collected().clear();
        FPrevious = qInstallMessageHandler(&WarningCapture::Collect);
    }
    ~WarningCapture() { qInstallMessageHandler(FPrevious); }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    const QStringList& Warnings() const { return Collected(); }

private:
    static QStringList& Collected()
    {
        static QStringList warnings;
        return warnings;
    }
    static void Collect(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg)
            Collected() << message;
    }
    QtMessageHandler FPrevious = nullptr;
};

} // namespace testsupport
