// What the parts of the customer receipt module share: the parameter values of its rows, and
// a list that takes each value once.

#pragma once

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <algorithm>
#include <vector>

#include "rtl/Currency.h"
#include "rtl/DateTime.h"

namespace {

inline QVariant CrCur(Currency v) { return QVariant::fromValue(v); }
inline QVariant CrDay(TDateTime d) { return QVariant::fromValue(d); }
inline QVariant CrIdOrNull(int id) { return id > 0 ? QVariant(id) : QVariant(); }
inline QVariant CrTextOrNull(const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s); }

template <typename T> void CrAddOnce(std::vector<T>& list, T v)
{
    if (std::find(list.begin(), list.end(), v) == list.end())
        list.push_back(v);
}

} // namespace
