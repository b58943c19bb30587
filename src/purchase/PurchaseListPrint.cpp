#include "purchase/PurchaseListPrint.h"

#include "ui/DocumentListForm.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/IconTheme.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

void FillListDates(const TfrmPurchaseDocumentList& list, TShowPage_Report& page)
{
    if (list.chkDate->isChecked()) {
        page.SetParamDate1(list.edtFromDate->Date());
        page.SetParamDate2(list.edtToDate->Date());
    } else {
        page.SetDefaultPeriod();
    }
}

QPushButton* AddListPrintButton(TfrmPurchaseDocumentList* list, const char* reportClass,
                                std::function<void(TShowPage_Report&)> fill)
{
    auto* button = new QPushButton(ThemeIcon(QStringLiteral("document-print"), QStyle::SP_FileIcon), QStringLiteral("&Print"), list);
    button->setObjectName(QStringLiteral("btnPrint"));
    button->setAutoDefault(false);
    if (auto* main = qobject_cast<QBoxLayout*>(list->layout()))
        if (auto* buttons = qobject_cast<QBoxLayout*>(main->itemAt(0)->layout()))
            buttons->insertWidget(buttons->indexOf(list->btnRefresh) + 1, button);
    const QString name = QLatin1String(reportClass);
    QObject::connect(button, &QPushButton::clicked, list, [list, name, fill] {
        RunGuarded([&] {
            TShowPage_Report page(name);
            FillListDates(*list, page);
            if (fill)
                fill(page);
            page.Preview();
        });
    });
    return button;
}
