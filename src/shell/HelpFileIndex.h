#pragma once
// The help-file index document: which help topic the forms of each page show.
//
//   <HELPFILEINDEX>
//     <PAGE><PAGENAME>TShowPage_SalesInvoice</PAGENAME><HELPNAME>...</HELPNAME></PAGE>*
//   </HELPFILEINDEX>
//
// Reading it (and finding a page's topic) is the page registry's (ShowPage.h); this is the
// document as a value the program writes and edits: the items in file order, appended or
// inserted at an index.

#include "ui/ShowPage.h"

#include <QtCore/QByteArray>

class THelpFileIndex {
public:
    int Count() const noexcept { return int(FPages.size()); }
    // The item at a 0-based index; raises EAssertionFailed beyond the count.
    THelpIndexPage& Page(int index);
    const THelpIndexPage& Page(int index) const;
    THelpIndexPage& Add();
    THelpIndexPage& Insert(int index);
    const std::vector<THelpIndexPage>& Pages() const noexcept { return FPages; }
    void SetPages(std::vector<THelpIndexPage> pages) { FPages = std::move(pages); }

    // The document text (UTF-8, with an XML declaration).
    QByteArray Text() const;
    // Writes the document to a file; raises EInOutError when it cannot be written.
    void SaveToFile(const QString& fileName) const;

private:
    std::vector<THelpIndexPage> FPages;
};
