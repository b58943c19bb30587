#pragma once
// The fields of a row of a tax file whose fields stand without quotes, as the tax office's
// application reads it: split at the separator, a field opened by a double quote taken whole up
// to its closing quote, each doubled quote inside read as one.

#include <QtCore/QStringList>

namespace testsupport {

// `closed` (when given) tells whether every quoted field was closed.
inline QStringList TaxFileFields(const QString& line, QChar separator = QLatin1Char(';'), bool* closed = nullptr)
{
    QStringList out;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
        } else if (c == separator) {
            out << field;
            field.clear();
        } else {
            field += c;
        }
    }
    if (closed)
        *closed = !quoted;
    out << field;
    return out;
}

} // namespace testsupport
