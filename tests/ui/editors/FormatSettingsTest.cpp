// Amounts and dates in a shown grid and edit follow the program's format settings: an
// Indonesian system shows 1.000.000,00 and 17/12/2026 and reads them back as typed, an
// English one its own forms.
#include "EditorsFixture.h"

#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/FormatLocale.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtCore/QLocale>

using namespace editorstest;

namespace {

// The program-wide settings of one locale for the length of a test.
class LocaleSettingsScope {
public:
    explicit LocaleSettingsScope(const QLocale& locale) : FSaved(FormatSettings())
    {
        FormatSettings() = LocaleFormatSettings(locale);
    }
    ~LocaleSettingsScope() { FormatSettings() = FSaved; }

private:
    TFormatSettings FSaved;
};

QString CellText(TDBGrid* grid, int row, const QString& fieldName)
{
    for (int c = 0; c < grid->Columns().Count(); ++c)
        if (grid->Columns().Items(c)->FieldName() == fieldName)
            return grid->model()->index(row, c).data().toString();
    return QStringLiteral("<no column %1>").arg(fieldName);
}

} // namespace

TEST_F(EditorsTest, AmountsAndDatesFollowTheSystemsFormatSettings)
{
    ExecCommit(QStringLiteral("update CURRENCY set EXCHANGERATE = 1000000 where CURRENCYID = 2"));
    ExecCommit(QStringLiteral("update COMPANY set TAXDATE = '2026-12-17'"));
    struct Case {
        const char* name;
        QLocale locale;
        const char* shownAmount;  // 1,000,000 in the display format #,##0.00
        const char* shownDate;    // 17 December 2026
        const char* typedAmount;  // 2,500,000.50 with grouping, as a clerk types it
        const char* typedDate;    // 1 February 2027
        const char* refused;      // an amount the settings cannot read
    };
    const Case cases[] = {
        {"id_ID", QLocale(QLocale::Indonesian, QLocale::Indonesia), "1.000.000,00", "17/12/2026",
         "2.500.000,50", "01/02/2027", "2.5"},
        {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), "1,000,000.00", "12/17/2026",
         "2,500,000.50", "2/1/2027", "2,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocaleSettingsScope scope(c.locale);
        Window = std::make_unique<QWidget>();
        Window->resize(600, 400);
        Messages.clear();

        TIBDataSet currencies;
        Setup(currencies, QStringLiteral("CURRENCY"), QStringLiteral("CURRENCYID"),
              {QStringLiteral("CURRENCYID"), QStringLiteral("CURRENCYNAME"), QStringLiteral("EXCHANGERATE")});
        TIBDataSet company;
        Setup(company, QStringLiteral("COMPANY"), QStringLiteral("COMPANYNO"),
              {QStringLiteral("COMPANYNO"), QStringLiteral("COMPANYNAME"), QStringLiteral("TAXDATE")});
        TDataSource currencySource(&currencies);
        TDataSource companySource(&company);
        auto* grid = new TDBGrid(Window.get());
        grid->setGeometry(0, 0, 600, 150);
        grid->SetDataSource(&currencySource);
        auto* dateGrid = new TDBGrid(Window.get());
        dateGrid->setGeometry(0, 160, 600, 80);
        dateGrid->SetDataSource(&companySource);
        auto* amount = new TDBEdit(Window.get());
        amount->setGeometry(0, 250, 200, 24);
        amount->SetDataSource(&currencySource);
        amount->SetDataField(QStringLiteral("EXCHANGERATE"));
        auto* date = new TDBEdit(Window.get());
        date->setGeometry(0, 280, 200, 24);
        date->SetDataSource(&companySource);
        date->SetDataField(QStringLiteral("TAXDATE"));
        auto* other = new QLineEdit(Window.get());
        other->setGeometry(0, 310, 200, 24);
        currencies.Open();
        company.Open();
        currencies.FieldByName(QStringLiteral("EXCHANGERATE"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
        ShowWindow();

        // Shown: the list and the edit.
        currencies.Locate(QStringLiteral("CURRENCYID"), 2);
        EXPECT_EQ(CellText(grid, 1, QStringLiteral("EXCHANGERATE")), QString::fromUtf8(c.shownAmount));
        EXPECT_EQ(CellText(dateGrid, 0, QStringLiteral("TAXDATE")), QString::fromUtf8(c.shownDate));
        EXPECT_EQ(amount->text(), QString::fromUtf8(c.shownAmount));
        EXPECT_EQ(date->text(), QString::fromUtf8(c.shownDate));

        // Typed with the grouping of the settings and read back exactly.
        Focus(amount);
        amount->selectAll();
        KeyClicks(amount, QString::fromUtf8(c.typedAmount));
        KeyClick(amount, Qt::Key_Return);
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(currencies.FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency(), Currency::FromString(QStringLiteral("2500000.5")));
        currencies.Post();
        EXPECT_EQ(StoredText(QStringLiteral("select cast(EXCHANGERATE as numeric(18, 2)) from CURRENCY where CURRENCYID = 2")),
                  QStringLiteral("2500000.5"));
        Focus(other);
        EXPECT_EQ(CellText(grid, 1, QStringLiteral("EXCHANGERATE")),
                  FormatFloat(QStringLiteral("#,##0.00"), 2500000.5));

        Focus(date);
        date->selectAll();
        KeyClicks(date, QString::fromUtf8(c.typedDate));
        KeyClick(date, Qt::Key_Return);
        EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(company.FieldByName(QStringLiteral("TAXDATE"))->AsDateTime(), EncodeDate(2027, 2, 1));
        company.Post();
        EXPECT_EQ(StoredText(QStringLiteral("select cast(TAXDATE as varchar(10)) from COMPANY")), QStringLiteral("2027-02-01"));

        // A text the settings cannot read is refused; nothing is guessed into the field.
        Focus(amount);
        amount->selectAll();
        KeyClicks(amount, QString::fromUtf8(c.refused));
        KeyClick(amount, Qt::Key_Return);
        EXPECT_EQ(Messages.size(), 1);
        EXPECT_EQ(currencies.FieldByName(QStringLiteral("EXCHANGERATE"))->AsCurrency(), Currency::FromString(QStringLiteral("2500000.5")));
        currencies.Cancel();
        Focus(other);

        // The next locale starts from the same values.
        currencies.Edit();
        currencies.FieldByName(QStringLiteral("EXCHANGERATE"))->SetValue(Variant::fromValue(Currency(1000000)));
        currencies.Post();
        company.Edit();
        company.FieldByName(QStringLiteral("TAXDATE"))->SetValue(Variant::fromValue(EncodeDate(2026, 12, 17)));
        company.Post();
        Window.reset();
    }
}
