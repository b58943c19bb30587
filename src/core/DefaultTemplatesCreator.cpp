/*
 * Keeps one process-wide callback in a function-local static; installing moves the old one out
 * first, so the caller can restore it later, and installing an empty function removes it.
 */
#include "core/DefaultTemplatesCreator.h"

#include <utility>

namespace DefaultTemplatesCreatorDetail {
TDefaultTemplatesCreator& Installed()
{
    static TDefaultTemplatesCreator creator;
    return creator;
}
} // namespace DefaultTemplatesCreatorDetail

TDefaultTemplatesCreator SetDefaultTemplatesCreator(TDefaultTemplatesCreator creator)
{
    TDefaultTemplatesCreator old = std::move(DefaultTemplatesCreatorDetail::Installed());
    DefaultTemplatesCreatorDetail::Installed() = std::move(creator);
    return old;
}

const TDefaultTemplatesCreator& DefaultTemplatesCreator()
{
    return DefaultTemplatesCreatorDetail::Installed();
}
