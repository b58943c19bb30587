/*
 * Multiplies the prepared pages of a report and puts a caption on each resulting page through a
 * callback. Compose and Execute both run through ComposeCopies, which inserts the copies behind
 * the original pages and calls the handler once per page, with copy number 0 for an original. The
 * two ready-made handlers append a caption memo whose text depends on that number. VAT captions
 * may be replaced by text files on disk, which are read again for every page.
 */
#include "ui/NvCompositeReport.h"

#include "report/Report.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "rtl/Windows1252.h"
#include "ui/DocumentPreview.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>

namespace NvCompositeReportText {
constinit TResString CAPTION_UNREADABLE{"COMPOSITE_CAPTION_UNREADABLE", "The copy caption file %s cannot be read: %s"};
constinit TResString CAPTION_TOO_LARGE{"COMPOSITE_CAPTION_TOO_LARGE",
                                       "The copy caption file %s is too large (more than %d KB); a caption is a few lines."};
const TResStringGroup NvCompositeReportTexts{&CAPTION_UNREADABLE, &CAPTION_TOO_LARGE};
} // namespace NvCompositeReportText

namespace {

// The most copies one print makes (the count is a byte).
constexpr int MaxCompositeCopies = 255;
// The largest caption file read: a caption is a few lines for a small box.
constexpr qint64 MaxCaptionFileBytes = 64 * 1024;

TfrxPreparedItem compositeCaptionMemo(double x, double y, double dx, double dy, bool framed, double fontSize,
                                      const QString& text)
{
    TfrxPreparedItem item;
    // Positions come in as designer pixels and are stored in millimetres.
    item.Kind = TfrxItemKind::Text;
    item.Bounds = QRectF(frxPixelsToMm(x), frxPixelsToMm(y), frxPixelsToMm(dx), frxPixelsToMm(dy));
    // The memo breaks its lines at each carriage return.
    QString lines = text;
    // Pairs must be replaced before single carriage returns; the other way round "a\r\nb" would
    // become two line breaks with an empty line between.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    item.Text = lines;
    TfrxItemStyle& style = item.Edit();
    style.Font.Family = QStringLiteral("Arial");
    style.Font.Size = fontSize;
    style.Frame.Sides = framed ? fsAll : fsNone;
    // Without word wrap the text breaks only at its own line feeds, so long captions are not
    // refolded to the box width.
    style.WordWrap = false;
    return item;
}

} // namespace

TNvCompositeReport::TNvCompositeReport(TfrxReport* report, int copies)
    : FReport(report), FCopies(std::clamp(copies, 0, MaxCompositeCopies))
{
}

void TNvCompositeReport::ComposeCopies()
{
    if (!FReport || FCopies <= 0)
        return;
    ComposeCopies(FReport->PreparedPages());
}

void TNvCompositeReport::ComposeCopies(TfrxPreparedPages& pages)
{
    if (FCopies <= 0)
        return;
    if (pages.Empty())
        throw EAssertionFailed(QStringLiteral("A composite report needs prepared pages"));
    // The count is taken before anything is inserted, so the loop visits the original pages alone;
    // copies go in behind them and leave their indexes unchanged.
    const int n = pages.Count();
    for (int i = 0; i < n; ++i) {
        for (int j = 1; j <= FCopies; ++j) {
            // Copy j of page i lands at j * n + i once every copy is in.
            const int position = n - 1 + j * (i + 1);
            // With 3 pages and 2 copies, page 0 goes in at 3 and 4, page 1 at 4 and 6, page 2 at 5
            // and 8. Later insertions push earlier ones back until copy 1 fills 3 to 5 and copy 2
            // fills 6 to 8.
            TfrxPreparedPage& copy = pages.InsertEmptyPage(position, i);
            copy.Items = pages.Page(i).Items;
            if (OnAddCopy)
                OnAddCopy(j, copy);
        }
        // The original gets its caption last, because its items are the source of the copies; a
        // caption added earlier would turn up on every copy as well.
        if (OnAddCopy)
            OnAddCopy(0, pages.Page(i));
    }
}

void TNvCompositeReport::Compose(TfrxReport& report, int copies, TAddCopy onAddCopy)
{
    TNvCompositeReport composite(&report, copies);
    composite.OnAddCopy = std::move(onAddCopy);
    composite.ComposeCopies();
}

QWidget* TNvCompositeReport::Execute(std::unique_ptr<TfrxReport> report, int copies, TAddCopy onAddCopy, const QString& title)
{
    if (!report)
        return nullptr;
    // The report stays owned here while the copies are made, so an exception from the handler or
    // from an empty page store frees it.
    Compose(*report, copies, std::move(onAddCopy));
    return ShowDocumentPreview(std::move(report), title);
}

TfrxPreparedItem TNvPajakLabel::CreateCopyNoteMemo(int copy) const
{
    QString text;
    if (copy == 0)
        text = QStringLiteral("  Lembar ke-1 : untuk Pengusaha Kena Pajak yang menerbitkan Faktur Pajak");
    else if (copy == 1)
        text = QStringLiteral("  Lembar ke-2 : untuk Pembeli");
    // Copies from 2 upwards still get the framed box, with nothing in it. The numbers are one
    // apart: copy 0 is sheet "ke-1".
    TfrxPreparedItem item = compositeCaptionMemo(45, 935, 400, 23, true, 8, text);
    item.Edit().VAlign = TfrxVAlign::Center;
    return item;
}

TfrxPreparedItem TNvPajakLabel::CreateVatCopyMemo(int copy, bool framed) const
{
    return compositeCaptionMemo(472, 19, 247, 23, framed, 7, GetVatCopyCaption(copy));
}

TNvCompositeReport::TAddCopy SalesInvoiceCopyHandler()
{
    return [](int copy, TfrxPreparedPage& page) { page.Items.push_back(TNvPajakLabel().CreateVatCopyMemo(copy, false)); };
}

TNvCompositeReport::TAddCopy PurchaseReturnCopyHandler()
{
    return [](int copy, TfrxPreparedPage& page) { page.Items.push_back(TNvPajakLabel().CreateCopyNoteMemo(copy)); };
}

QString GetVatCopyCaption(int copy, const QString& folder)
{
    const QString dir = folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
    const QString fileName = QDir(dir).filePath(QStringLiteral("VATMemoCopy%1.ina").arg(copy));
    // An existing file wins even when it is empty, and one that cannot be opened raises an error
    // instead of falling back to the built-in text.
    if (QFileInfo::exists(fileName)) {
        using namespace NvCompositeReportText;
        const QString shown = QDir::toNativeSeparators(fileName);
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly))
            throw EInOutError(Format(CAPTION_UNREADABLE.Text(), {shown, file.errorString()}));
        // Read one byte past the bound, so that a file growing meanwhile is caught too.
        const QByteArray bytes = file.read(MaxCaptionFileBytes + 1);
        // A file of exactly 65536 bytes passes; the 65537th byte is what trips this test.
        if (bytes.size() > MaxCaptionFileBytes)
            throw EInOutError(Format(CAPTION_TOO_LARGE.Text(), {shown, int(MaxCaptionFileBytes / 1024)}));
        // A failed read also yields a short or empty array, so only the error state tells it from
        // a short file.
        if (file.error() != QFileDevice::NoError)
            throw EInOutError(Format(CAPTION_UNREADABLE.Text(), {shown, file.errorString()}));
        return TextFromWindows1252(bytes);
    }
    // The built-in texts break their line with a bare carriage return, which compositeCaptionMemo
    // turns into a line feed; the spaces indent the second line.
    const QString indent(21, u' ');
    switch (copy) {
    case 0: return QStringLiteral("Lembar ke-1 : Untuk Pembeli BKP / Penerima JKP\r") + indent + QStringLiteral("sebagai bukti Pajak Masukan");
    case 1: return QStringLiteral("Lembar ke-2 : Untuk Penjual BKP / Pemberi JKP\r") + indent + QStringLiteral("sebagai bukti Pajak Keluaran");
    case 2: return QStringLiteral("Lembar ke-3 : Untuk Kantor Pelayanan Pajak\r") + indent + QStringLiteral("Melalui Wajib Pungut PPN");
    default: return QString();
    }
}
