// What the parts of the structure compare share: the canonical forms the script reader
// gives definitions, which the extractor gives the database's own.

#pragma once

#include "dbadmin/DBComparerDM.h"

#include <QtCore/QString>

namespace DBComparerDetail {

QString MetaSqueeze(const QString& text);
QString MetaCanonicalType(QString text);
QString MetaCanonicalBody(const QString& source);
QString MetaMeaningText(const TMetaColumn& c);

} // namespace DBComparerDetail

using namespace DBComparerDetail;
