/*
 * Keeps one program-wide list of function libraries behind a mutex and finds functions in it by
 * name. Adding, removing and copying the list hold the lock. The search walks a copy instead, so a
 * library's own code runs unlocked and may itself call these functions. Shared pointers keep a
 * found library alive for its caller even if it is removed meanwhile.
 */
#include "report/ReportFunctionLibrary.h"

#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

namespace {

struct TFunctionLibraryList {
    QMutex Lock;
    QList<std::shared_ptr<TfrxFunctionLibrary>> Items;
};

TFunctionLibraryList& functionLibraryList()
{
    // Built on first use, so libraries registered during static initialisation find it ready.
    static TFunctionLibraryList list;
    return list;
}

} // namespace

TfrxFunctionLibrary::~TfrxFunctionLibrary() = default;

bool TfrxFunctionLibrary::IsEmptyArgument(const QStringList& argumentTexts, int n)
{
    return n < 0 || n >= argumentTexts.size() || argumentTexts.at(n).trimmed().isEmpty();
}

void frxAddFunctionLibrary(std::shared_ptr<TfrxFunctionLibrary> library)
{
    if (!library)
        return;
    TFunctionLibraryList& list = functionLibraryList();
    QMutexLocker lock(&list.Lock);
    for (const auto& l : list.Items)
        if (l == library)
            return;
    list.Items.append(std::move(library));
}

void frxRemoveFunctionLibrary(const TfrxFunctionLibrary* library)
{
    TFunctionLibraryList& list = functionLibraryList();
    QMutexLocker lock(&list.Lock);
    list.Items.removeIf([library](const std::shared_ptr<TfrxFunctionLibrary>& l) { return l.get() == library; });
}

QList<std::shared_ptr<TfrxFunctionLibrary>> frxFunctionLibraries()
{
    TFunctionLibraryList& list = functionLibraryList();
    QMutexLocker lock(&list.Lock);
    return list.Items;
}

std::shared_ptr<TfrxFunctionLibrary> frxFindLibraryFunction(const QString& name, int* index)
{
    for (const auto& library : frxFunctionLibraries()) {
        const QStringList names = library->FunctionNames();
        for (int i = 0; i < names.size(); ++i)
            if (names.at(i).compare(name, Qt::CaseInsensitive) == 0) {
                // Written only on a hit; otherwise the caller's value stays.
                if (index)
                    *index = i;
                return library;
            }
    }
    return nullptr;
}
