#pragma once
// One line of a document's lines changed in place: the document reprices the line and works its
// totals out again; a change it refuses leaves the line as it was, and the totals with it.

#include <exception>
#include <functional>
#include <utility>

template <class Line, class Price, class Recompute>
void ChangeDocumentLine(Line& line, const std::function<void(Line&)>& change, Price&& price, Recompute&& recompute)
{
    const Line before = line;
    try {
        change(line);
        price(line);
        recompute();
    } catch (...) {
        line = before;
        recompute();
        throw;
    }
}
