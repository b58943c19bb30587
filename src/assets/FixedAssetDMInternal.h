// What the parts of the fixed-asset module share: the texts it names itself, the suffix of a
// split expenditure, and whether a data set is being edited.

#pragma once

#include "assets/FixedAssetDM.h"
#include "data/IBCustomDataSet.h"
#include "rtl/ResString.h"

#include <QtCore/QString>

namespace FixedAssetText {
extern TResString PURCHASE_DATE;
extern TResString BOOK_VALUE;
extern TResString DISPOSED;
extern TResString ASSET_CODE;
} // namespace FixedAssetText

namespace {

const QString FixAssetSplit = QStringLiteral(" Split");

inline bool IsEditState(const TDataSet* d)
{
    return d->State() == TDataSetState::dsEdit || d->State() == TDataSetState::dsInsert;
}

} // namespace
