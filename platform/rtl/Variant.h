#pragma once
// Variants are QVariant: an invalid QVariant is "unassigned", a QVariant holding
// std::nullptr_t is SQL null. Money travels as Currency, dates as TDateTime.

#include "Currency.h"
#include "DateTime.h"
#include <QtCore/QVariant>

using Variant = QVariant;

inline Variant VarNull() { return QVariant::fromValue(nullptr); }
inline bool VarIsNull(const Variant& v) { return v.isValid() && v.metaType() == QMetaType::fromType<std::nullptr_t>(); }
inline bool VarIsEmpty(const Variant& v) { return !v.isValid(); }
inline bool VarIsNullOrEmpty(const Variant& v) { return !v.isValid() || VarIsNull(v); }
inline bool VarIsCurrency(const Variant& v) { return v.metaType() == QMetaType::fromType<Currency>(); }
inline bool VarIsDateTime(const Variant& v) { return v.metaType() == QMetaType::fromType<TDateTime>(); }
