#pragma once
// Delimited text files (.csv, .log) read into the cell table. A file is read as UTF-8 when it
// begins with the UTF-8 byte-order mark or its bytes are UTF-8 throughout, otherwise as the
// single-byte Windows-1252 code page; which one is told (EncodingName) so the wizard can show it.
//
// Lines are the file's physical lines (CR LF or LF); a line holding the error mark an import
// log writes ("#Error" and its reason) is cut just before it, so a corrected log reads back as
// the rows first imported; the remark lines of a log ("#Note ...") are passed over. The column
// count is the one most of the first five lines give; a line giving another count is left out and
// written to the fail log.

#include "importer/ExtractData.h"

#include <QtCore/QString>

class TCSVExtractData : public TExtractData {
public:
    enum TEncoding { Utf8, Utf8WithMark, Windows1252 };

    TCSVExtractData();

    bool Extract() override;

    // The separator (code 0: none, the whole line is one field) and the quote character.
    void SetSeparator(QChar c) { FSeparator = c; }
    void SetQuote(QChar c) { FQuote = c; }
    QChar Separator() const { return FSeparator; }
    QChar Quote() const { return FQuote; }
    // Lines of the last extraction left out for another field count.
    int FailCount() const { return FFailCount; }
    // The fail log of the last extraction; no file is left when nothing failed.
    const QString& FailLogName() const { return FFailLogName; }
    // The folder of the fail log; the user's data folder + "Import/" unless set.
    void SetLogFolder(const QString& folder) { FLogFolder = folder; }
    TEncoding Encoding() const { return FEncoding; }
    QString EncodingName() const;

    // The fields of one line.
    static QStringList SplitLine(const QString& line, QChar separator, QChar quote);
    // The line without an import log's error mark and what follows it.
    static QString CutErrorMark(const QString& line);

    qint64 MaxFileBytes = 256 * 1024 * 1024;
    int MaxRows = 1000000;
    int MaxColumns = 1024;

private:
    QStringList ReadLines();

    QChar FSeparator = u';';
    QChar FQuote = u'"';
    int FFailCount = 0;
    QString FFailLogName;
    QString FLogFolder;
    TEncoding FEncoding = Utf8;
};
