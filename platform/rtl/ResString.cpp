/*
 * Swaps translations in and out of the changeable texts and gathers the grouped texts in one list.
 */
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

namespace {
// Created on first use, so groups built at namespace scope can register in whatever order their
// files are initialized.
std::vector<TResString*>& GroupedTexts()
{
    static std::vector<TResString*> texts;
    return texts;
}
} // namespace

TResStringGroup::TResStringGroup(std::initializer_list<TResString*> texts)
{
    GroupedTexts().insert(GroupedTexts().end(), texts.begin(), texts.end());
}

const std::vector<TResString*>& TResStringGroup::All()
{
    return GroupedTexts();
}
