// The class registry when memory runs out: a registration that cannot allocate says "Not enough
// memory" and leaves the registry as it was, so a later registration of the same class takes its
// place and every name still finds its own class. Memory runs out here on purpose: this program's
// operator new fails the allocation the test arms, and only then.
#include "model/NvObject.h"
#include "model/table/NvCustomObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Allocations through operator new still allowed before one fails; -1: none fails.
thread_local int AllocationsBeforeFailure = -1;

} // namespace

void* operator new(std::size_t size)
{
    if (AllocationsBeforeFailure >= 0 && AllocationsBeforeFailure-- == 0)
        throw std::bad_alloc();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(ObjectRegistryMemoryTest, ARegistrationThatCannotAllocateSaysNotEnoughMemoryAndLeavesTheRegistryAsItWas)
{
    TRegisterObject& registry = TRegisterObject::Instance();
    std::vector<const TNvClassInfo*> before;
    for (int i = 0; i < registry.Count(); ++i)
        before.push_back(registry.ClassAt(i));
    // Enough new classes that the list and the index have to grow more than once.
    std::vector<std::unique_ptr<TNvClassInfo>> probes;
    for (int i = 0; i < 600; ++i)
        probes.push_back(std::make_unique<TNvClassInfo>(("TNvObjMemoryProbe" + std::to_string(i)).c_str(), &TNvCustomObjSPROC::ClassInfo(),
                                                        nullptr));
    // Whatever happens, the registry as the other tests of this program knew it.
    struct Restore {
        TRegisterObject& Registry;
        const std::vector<const TNvClassInfo*>& Classes;
        ~Restore()
        {
            Registry.Clear();
            for (const TNvClassInfo* c : Classes)
                Registry.RegisterClass(*c);
        }
    } restore{registry, before};
    int refused = 0;
    for (int i = 0; i < int(probes.size()); ++i) {
        const TNvClassInfo& probe = *probes[size_t(i)];
        const int count = registry.Count();
        // The first, second or third allocation of the registration fails.
        AllocationsBeforeFailure = i % 3;
        try {
            registry.RegisterClass(probe);
            AllocationsBeforeFailure = -1;
        } catch (const Exception& e) {
            AllocationsBeforeFailure = -1;
            ++refused;
            EXPECT_EQ(e.Message().toStdString(), "Not enough memory");
            EXPECT_EQ(registry.Count(), count);
            EXPECT_EQ(registry.IndexOf(probe.Name), -1) << probe.Name.toStdString();
            registry.RegisterClass(probe);
        }
        ASSERT_EQ(registry.Count(), count + 1) << probe.Name.toStdString();
    }
    EXPECT_GT(refused, 1);
    // Every name finds its own class, in registration order.
    for (int i = 0; i < registry.Count(); ++i)
        EXPECT_EQ(registry.IndexOf(registry.ClassAt(i)->Name), i) << registry.ClassAt(i)->Name.toStdString();
    for (const auto& probe : probes)
        EXPECT_EQ(registry.FindClass(probe->Name), probe.get());
}

} // namespace
