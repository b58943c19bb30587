// The class registry when memory runs out part-way through a registration: the registration
// fails with "Not enough memory", the class is not registered, and the registry stays whole (a
// later registration of the same class succeeds and is found where it stands). The failure is
// made by this program's own allocation function, which fails the n-th allocation once armed.
#include "model/NvObject.h"
#include "rtl/SysUtils.h"

#include <cstdlib>
#include <deque>
#include <new>
#include <gtest/gtest.h>

namespace {
thread_local long FailingAllocation = 0; // 0: none fails
}

void* operator new(std::size_t size)
{
    if (FailingAllocation > 0 && --FailingAllocation == 0)
        throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

TEST(ClassRegistryMemoryTest, ARegistrationThatRunsOutOfMemoryRegistersNothingAndSaysSo)
{
    TRegisterObject& registry = TRegisterObject::Instance();
    std::deque<QByteArray> names;
    std::deque<TNvClassInfo> classes;
    int failures = 0;
    // Enough classes that the registry's lists grow several times on the way.
    for (int k = 0; k < 300; ++k) {
        names.push_back(QStringLiteral("TNvObjMemoryProbe%1").arg(k).toLatin1());
        classes.emplace_back(names.back().constData(), nullptr, nullptr);
        const TNvClassInfo& cls = classes.back();
        for (long n = 1;; ++n) {
            const int before = registry.Count();
            FailingAllocation = n;
            QString message;
            bool failed = false;
            try {
                registry.RegisterClass(cls);
            } catch (const Exception& e) {
                failed = true;
                message = e.Message();
            }
            const bool allocationFailed = FailingAllocation == 0;
            FailingAllocation = 0;
            if (!failed) {
                ASSERT_FALSE(allocationFailed) << k << " " << n << ": a failed allocation went unreported";
                ASSERT_EQ(registry.Count(), before + 1);
                ASSERT_EQ(registry.IndexOf(cls.Name), before);
                ASSERT_EQ(registry.ClassAt(before), &cls);
                break;
            }
            ++failures;
            EXPECT_TRUE(message == QLatin1String("Not enough memory") || message == QLatin1String("Memori tidak cukup"))
                << message.toStdString();
            ASSERT_EQ(registry.Count(), before) << k << " " << n;
            ASSERT_EQ(registry.IndexOf(cls.Name), -1) << k << " " << n;
            ASSERT_EQ(registry.FindClass(cls.Name), nullptr) << k << " " << n;
        }
    }
    EXPECT_GT(failures, 0);
}
