/*
 * Keeps the help index pages as a vector in file order and writes them out as XML. Text builds the
 * whole document in memory, and SaveToFile puts those bytes on disk. Indexes are checked before
 * use and a bad one raises; references handed out point into the vector, so a later Add, Insert or
 * SetPages can leave them dangling.
 */
#include "shell/HelpFileIndex.h"

#include "rtl/SysUtils.h"

#include <QtCore/QSaveFile>
#include <QtCore/QXmlStreamWriter>

THelpIndexPage& THelpFileIndex::Page(int index)
{
    if (index < 0 || index >= Count())
        throw EAssertionFailed(QStringLiteral("Help index item %1 is out of range (count %2)").arg(index).arg(Count()));
    return FPages[size_t(index)];
}

const THelpIndexPage& THelpFileIndex::Page(int index) const
{
    return const_cast<THelpFileIndex*>(this)->Page(index);
}

THelpIndexPage& THelpFileIndex::Add()
{
    FPages.push_back({});
    return FPages.back();
}

THelpIndexPage& THelpFileIndex::Insert(int index)
{
    // Unlike in Page, an index equal to the count is allowed and appends: with 3 pages, 0 to 3 are
    // valid here, 0 to 2 there.
    if (index < 0 || index > Count())
        throw EAssertionFailed(QStringLiteral("Help index item %1 cannot be inserted (count %2)").arg(index).arg(Count()));
    return *FPages.insert(FPages.begin() + index, THelpIndexPage{});
}

QByteArray THelpFileIndex::Text() const
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("HELPFILEINDEX"));
    for (const THelpIndexPage& page : FPages) {
        xml.writeStartElement(QStringLiteral("PAGE"));
        xml.writeTextElement(QStringLiteral("PAGENAME"), page.PageName);
        xml.writeTextElement(QStringLiteral("HELPNAME"), page.HelpName);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

void THelpFileIndex::SaveToFile(const QString& fileName) const
{
    // A write the disk takes only in part returns fewer bytes and the commit would still put the
    // short file in place: the count is checked before the commit.
    const QByteArray text = Text();
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failure leaves
    // an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        throw EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName, file.errorString()));
}
