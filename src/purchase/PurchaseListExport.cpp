/*
 * Puts an export button into a purchase list's button row and runs the export on a click. The
 * click handler asks AskFileName for a path, passes it to write inside RunGuarded, then reports
 * the documents left out and finally where the file went. An empty path or a write that RunGuarded
 * reports as failed ends the handler without the closing message.
 */
#include "purchase/PurchaseListExport.h"

#include "core/UtilityDialog.h"
#include "purchase/DebitMemoText.h"
#include "rtl/Format.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtCore/QDir>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QPushButton>

void AddListExportButton(QWidget* list, TListExportButton& export_, const char* name, const QString& caption,
                         std::function<QStringList(const QString&)> write)
{
    export_.Button = new QPushButton(caption, list);
    export_.Button->setObjectName(QString::fromLatin1(name));
    export_.Button->setAutoDefault(false);
    export_.Button->setIcon(ThemeIcon(QStringLiteral("document-export"), QStyle::SP_DialogSaveButton));
    if (auto* main = qobject_cast<QBoxLayout*>(list->layout()))
        if (main->count() > 0)
            if (auto* buttons = qobject_cast<QBoxLayout*>(main->itemAt(0)->layout()))
                buttons->insertWidget(4, export_.Button);
    export_.AskFileName = [list] {
        return QFileDialog::getSaveFileName(list, QString(), QString(), DebitMemoText::EXPORT_FILTER.Text());
    };
    // The handler holds export_ by reference and reads AskFileName at the click, so a function put
    // in later is the one used; export_ must live as long as the button can be clicked.
    QObject::connect(export_.Button, &QPushButton::clicked, list, [list, &export_, write] {
        const QString file = export_.AskFileName ? export_.AskFileName() : QString();
        if (file.isEmpty())
            return;
        QStringList leftOut;
        if (!RunGuarded([&] { leftOut = write(file); }))
            return;
        // What the file does not hold comes first: the clerk must not take it for whole.
        ShowLeftOutDocuments(leftOut);
        MessageDlg(Format(DebitMemoText::EXPORT_DONE.Text(), {QDir::toNativeSeparators(file)}),
                   TMsgDlgType::mtInformation, mbOK);
    });
}
