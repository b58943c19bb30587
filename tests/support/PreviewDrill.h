#pragma once
// A double click on a drill cell of a shown report preview, and the window it opened with the
// texts its edits show.

#include "report/PreparedPages.h"
#include "report/ReportPreview.h"
#include "reports/generator/ReportPriview.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace testsupport {

// A double click on the first cell of the preview whose drill opens the page on the record: the
// top-level window shown since (null when none; no such cell fails the test).
inline QWidget* DoubleClickDrill(TfrmReportPriview& preview, const QString& page, int record)
{
    const QString tag = QStringLiteral("<PAGENAME>%1</PAGENAME><RELATIONID>%2</RELATIONID>").arg(page).arg(record);
    const TfrxPreparedPages& pages = preview.Report()->PreparedPages();
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items) {
            if (!item.TagStr.contains(tag))
                continue;
            const QList<QWidget*> before = QApplication::topLevelWidgets();
            preview.Preview()->SetPageIndex(p);
            QApplication::processEvents();
            QTest::mouseDClick(preview.Preview()->viewport(), Qt::LeftButton, {}, preview.Preview()->ViewportPoint(p, item.Bounds.center()));
            QApplication::processEvents();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible() && !before.contains(w))
                    return w;
            return nullptr;
        }
    ADD_FAILURE() << "no cell drills to " << tag.toStdString();
    return nullptr;
}

// The texts the window's edits show: a document window opened on its document shows its number.
inline QStringList EditTexts(QWidget* w)
{
    QStringList texts;
    for (QLineEdit* e : w->findChildren<QLineEdit*>())
        texts << e->text();
    return texts;
}

} // namespace testsupport
