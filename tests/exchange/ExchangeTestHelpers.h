#pragma once
// Small helpers of the exchange tests: a file written whole, and the message an action raises.

#include "rtl/SysUtils.h"
#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <functional>
#include "support/QStringPrint.h"
#include <gtest/gtest.h>

namespace exchangetest {

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

inline QString MessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

} // namespace exchangetest
