#pragma once
// Company copies damaged on purpose: rows enough for several pages of a table and of its
// index, then the bodies of some of those pages overwritten (their headers stay, so the file
// still attaches and the server's validation finds the damage).

#include <QtCore/QList>
#include <QtCore/QString>

namespace testsupport {

// 3000 rows of LOGIN (several data pages) and 20000 of SERIALNUMBERENTRY (several index pages).
void FillForDamage(const QString& path);

// Overwrites the body of `count` pages of the given type (5 data, 7 index: leaf pages only)
// that belong to the table, from the middle of their list; returns their numbers.
QList<int> DamageTablePages(const QString& path, const QString& table, int pageType, int count);

} // namespace testsupport
