#include "ResString.h"

void TResString::Assign(const QString& text)
{
    if (FValue)
        *FValue = text;
    else
        FValue = new QString(text);
}

void TResString::Restore() noexcept
{
    delete FValue;
    FValue = nullptr;
}
