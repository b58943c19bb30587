#pragma once
// The preview window a print opened, found among the shown windows, and its pages saved through
// its own PDF button into a file the test names; the words of such a file with their boxes.

#include "support/CompanyFixture.h"
#include "reports/generator/ReportPriview.h"
#include "ui/DocumentPreview.h"

#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

namespace testsupport {

// The last shown preview window, or null when none is shown.
inline QWidget* ShownPreview()
{
    QWidget* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        // A designed layout shows in the report preview.
        const auto* report = qobject_cast<TfrmReportPriview*>(w);
        if (w->objectName() == QLatin1String("frmTemplatePriview") || (report && report->ShowsLayout()))
            preview = w;
    }
    return preview;
}

// The preview's PDF button clicked with pdf as the file asked for; false when it has no such button.
inline bool SavePreviewPdf(QWidget* preview, const QString& pdf)
{
    // The report preview: Export, then its PDF item.
    if (auto* report = qobject_cast<TfrmReportPriview*>(preview)) {
        auto* exportButton = report->findChild<QToolButton*>(QStringLiteral("BtnExcel"));
        if (!exportButton || !exportButton->menu() || exportButton->menu()->actions().isEmpty())
            return false;
        TfrmReportPriview::SetExportFileAsker([pdf](TReportExportKind) { return pdf; });
        exportButton->menu()->actions().first()->trigger();
        TfrmReportPriview::SetExportFileAsker({});
        return QFileInfo::exists(pdf);
    }
    auto* savePdf = preview->findChild<QToolButton*>(QStringLiteral("btnPDF"));
    if (!savePdf)
        return false;
    SetDocumentPreviewPdfFileAsker([pdf] { return pdf; });
    savePdf->click();
    SetDocumentPreviewPdfFileAsker({});
    return true;
}

// The preview a print is opening, once shown: its pages saved through its PDF button, their text
// as pdftotext lays it out, the preview closed. False when none shows, it has no PDF button or
// pdftotext does not answer.
inline bool ShownPreviewText(QString& text)
{
    QWidget* preview = nullptr;
    if (!WaitFor([&] { return (preview = ShownPreview()) != nullptr; }))
        return false;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("preview.pdf"));
    if (!SavePreviewPdf(preview, pdf))
        return false;
    preview->close();
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000))
        return false;
    text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    return true;
}

struct TPrintedWord {
    QString Text;
    double Left = 0;
    double Right = 0;
    double Top = 0;
    double Bottom = 0;
};

// The words of a PDF file with their boxes (in points, from the page's top left), as pdftotext
// finds them; none when pdftotext does not answer.
inline QList<TPrintedWord> PrintedWords(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<TPrintedWord> words;
    if (!p.waitForFinished(20000))
        return words;
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append({m.captured(5), m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble(),
                      m.captured(4).toDouble()});
    }
    return words;
}

// A signature box of a printed form as its template stores it (layout units) and the caption
// printed at its top.
struct TSignatureBox {
    QString Caption;
    double X = 0;
    double Width = 0;
    double Height = 0;
};

// The signature boxes of a template's footer as stored, left to right: the rows whose text is a
// caption, a line to sign on and the date.
inline QList<TSignatureBox> SignatureBoxes(TIBDatabase& db, TIBTransaction& tr, int templateID)
{
    QList<TSignatureBox> boxes;
    const QStringList rows = RowsAfterCommit(
        db, tr,
        QStringLiteral("select FieldX, FieldDX, FieldDY, substring(FieldData from 1 for position(ascii_char(13) in "
                       "FieldData) - 1) from TemplDet where TemplateID = %1 and Section = 3 and FieldData containing "
                       "'__________' order by FieldX")
            .arg(templateID));
    for (const QString& row : rows) {
        const QStringList c = row.split(u':');
        if (c.size() == 4)
            boxes.append({c[3].trimmed(), c[0].toDouble(), c[1].toDouble(), c[2].toDouble()});
    }
    return boxes;
}

// The first words of the signature captions, on the line they share, and the points a layout
// unit prints as (from the distance of the first two); an empty list when they are not found.
inline QList<TPrintedWord> SignatureHeads(const QList<TPrintedWord>& words, const QList<TSignatureBox>& boxes, double* scale)
{
    const auto firstWord = [](const TSignatureBox& box) { return box.Caption.section(u' ', 0, 0); };
    if (boxes.size() < 2 || boxes[1].X == boxes[0].X)
        return {};
    for (const TPrintedWord& first : words) {
        if (first.Text != firstWord(boxes[0]))
            continue;
        for (const TPrintedWord& second : words) {
            if (second.Text != firstWord(boxes[1]) || qAbs(second.Top - first.Top) >= 2.0 || second.Left <= first.Left)
                continue;
            const double k = (second.Left - first.Left) / (boxes[1].X - boxes[0].X);
            QList<TPrintedWord> heads;
            for (const TSignatureBox& box : boxes) {
                const double left = first.Left + (box.X - boxes[0].X) * k;
                for (const TPrintedWord& w : words)
                    if (w.Text == firstWord(box) && qAbs(w.Top - first.Top) < 2.0 && qAbs(w.Left - left) < 3.0) {
                        heads << w;
                        break;
                    }
            }
            if (heads.size() == boxes.size()) {
                if (scale)
                    *scale = k;
                return heads;
            }
        }
    }
    return {};
}

inline double PrintedScale(const QList<TPrintedWord>& words, const QList<TSignatureBox>& boxes)
{
    double scale = 0;
    SignatureHeads(words, boxes, &scale);
    return scale;
}

// What the signature boxes of a printed form do not print whole: each caption's words side by
// side on one line within the box's width, and the date caption under it within the box's height.
inline QStringList UnfitSignatures(const QList<TPrintedWord>& words, const QList<TSignatureBox>& boxes,
                                   const QString& dateCaption)
{
    QStringList faults;
    double scale = 0;
    const QList<TPrintedWord> heads = SignatureHeads(words, boxes, &scale);
    if (heads.isEmpty())
        return {QStringLiteral("the signature captions are not found side by side")};
    for (int i = 0; i < boxes.size(); ++i) {
        const TSignatureBox& box = boxes[i];
        const TPrintedWord& head = heads[i];
        const QStringList parts = box.Caption.split(u' ', Qt::SkipEmptyParts);
        const double right = head.Left + box.Width * scale, bottom = head.Top + box.Height * scale;
        double end = head.Right;
        for (const QString& part : parts.mid(1)) {
            bool found = false;
            for (const TPrintedWord& w : words)
                if (w.Text == part && qAbs(w.Top - head.Top) < 2.0 && w.Left >= end && w.Left < right) {
                    end = w.Right;
                    found = true;
                    break;
                }
            if (!found)
                faults << QStringLiteral("\"%1\" of \"%2\" is not on its line").arg(part, box.Caption);
        }
        if (end > right + 1.0)
            faults << QStringLiteral("\"%1\" ends at %2, its box at %3").arg(box.Caption).arg(end).arg(right);
        const TPrintedWord* date = nullptr;
        for (const TPrintedWord& w : words)
            if (w.Text == dateCaption && qAbs(w.Left - head.Left) < 3.0 && w.Top > head.Top)
                date = &w;
        if (!date)
            faults << QStringLiteral("no \"%1\" under \"%2\"").arg(dateCaption, box.Caption);
        else if (date->Bottom > bottom + 1.0)
            faults << QStringLiteral("\"%1\" under \"%2\" ends at %3, its box at %4")
                          .arg(dateCaption, box.Caption)
                          .arg(date->Bottom)
                          .arg(bottom);
    }
    return faults;
}

// The words printed on the line a row below the line of the given word (rowStep layout units
// further down): what a row left empty would still print.
inline QStringList WordsOfRowBelow(const QList<TPrintedWord>& words, const QString& above, double rowStep, double scale)
{
    QStringList found;
    const TPrintedWord* first = nullptr;
    for (const TPrintedWord& w : words)
        if (w.Text == above)
            first = first ? first : &w;
    if (!first)
        return {QStringLiteral("<no \"%1\">").arg(above)};
    const double top = first->Top + rowStep * scale;
    for (const TPrintedWord& w : words)
        if (qAbs(w.Top - top) < 3.0 && w.Left > first->Left - 100 * scale)
            found << w.Text;
    return found;
}

} // namespace testsupport
