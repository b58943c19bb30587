#pragma once
// Small legacy Excel workbooks (BIFF8 in a compound file, as Excel 97-2003 saves them) made by
// the tests themselves, so that no binary fixture is needed: text cells through the shared
// string table, numbers, and dates (serial day numbers with a date format). Enough for readers to
// be tried on good workbooks and on damaged variants of them.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <variant>
#include <vector>

namespace testsupport {

struct XlsDate {
    int Serial = 0; // days since 1899-12-30, as the sheet stores them
};
// An empty text, like std::monostate, is a cell left blank.
using XlsValue = std::variant<std::monostate, QString, double, XlsDate>;

struct XlsSheetSpec {
    QString Name = QStringLiteral("Sheet1");
    std::vector<std::vector<XlsValue>> Rows;
    // The size the sheet declares; 0: the size of Rows.
    unsigned DeclaredRows = 0;
    unsigned DeclaredColumns = 0;
};

// The bytes of a workbook holding the sheets in order. A short workbook is kept in the compound
// file's mini stream when asked (as some programs save small sheets), else padded past it.
QByteArray XlsWorkbook(const std::vector<XlsSheetSpec>& sheets, bool miniStream = false);
// A workbook of one sheet named Sheet1.
QByteArray XlsWorkbook(const std::vector<std::vector<XlsValue>>& rows);
// The compound file around a Workbook stream given as its bytes (at least 4096 of them), for
// streams no sheet gives.
QByteArray XlsCompoundFile(const QByteArray& workbookStream);

} // namespace testsupport
