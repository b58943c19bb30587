// A journal voucher printed through the default layout of a new company: its "Say" line
// carries the voucher's amount in words in the user's language, through the program's own
// printed-form functions (the window declares none of them).

#include "ClerkFixture.h"

#include "core/UtilitySettings.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "templates/TemplatesDM.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

namespace jvtest {
namespace {

class VoucherAmountInWordsTest : public ClerkFixture {
protected:
    // The words of the PDF the printed pages make, blanks run together.
    static QString PdfText(const TfrxPreparedPages& pages)
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("voucher.pdf"));
        frxExportToPdf(pages, pdf);
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
            return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(pdftotext.readAllStandardError()));
        // Ligatures the PDF draws ("fi") read as their letters.
        return QString::fromUtf8(pdftotext.readAllStandardOutput()).normalized(QString::NormalizationForm_KC).simplified();
    }
};

TEST_F(VoucherAmountInWordsTest, TheDefaultVoucherLayoutPrintsTheAmountInWords)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    const int templateID = Count(QStringLiteral("select min(TEMPLATEID) from TEMPLATE where TEMPLATETYPE = 14"));
    ASSERT_GT(templateID, 0);
    const int setting = ReadLanguageSetting();
    struct Case {
        int Language;
        const char* Words;
    };
    const Case cases[] = {
        {1, "Satu juta dua ratus lima puluh ribu koma lima puluh"},
        {0, "One million two hundred fifty thousand and 50/100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Language);
        SaveLanguageSetting(c.Language);
        TfrmJV* f = Open();
        TdmJV* m = f->Module();
        m->tblJV.FieldByName(QStringLiteral("TEMPLATEID"))->SetAsInteger(templateID);
        AddLine(*m, "6201", "1250000.5");
        AddLine(*m, "1101", "-1250000.5");
        QString text;
        QStringList declared;
        SetJVPrintHook([&](TfrxReport& r, bool) {
            text = PdfText(r.PreparedPages());
            declared = r.FunctionDeclarations();
        });
        f->PrintVoucher(true);
        SetJVPrintHook(nullptr);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmTemplatePriview") && w->isVisible())
                w->close();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(text.contains(QString::fromLatin1(c.Words))) << text.toStdString();
        EXPECT_TRUE(declared.filter(QStringLiteral("SayIt"), Qt::CaseInsensitive).isEmpty());
        delete Form.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SaveLanguageSetting(setting);
}

} // namespace
} // namespace jvtest
