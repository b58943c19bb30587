// The VAT return window's export page: hosted as its last page, the filter dates following the
// return's period, the window's typing handed to the return before an export and the reloaded
// return shown after it.

#include "tax/PPN1106Form.h"

#include "tax/PPN1106DM.h"
#include "tax/PPN1106ExportPage.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>

void Tfrm1106::BuildExportPage()
{
    TabSheet2 = new TPPN1106ExportPage(PageControl1, *FModule, FDatabase);
    // The page's caption in the language in use.
    PageControl1->addTab(TabSheet2, TabSheet2->windowTitle());
    FModule->OnSetFromToExport = [this](QObject*) { SetFromToExport(); };
    TabSheet2->OnBeforeExport = [this] {
        CommitOpenEditor();
        PostPendingRows();
    };
    TabSheet2->OnReloaded = [this] {
        // What the window showed is what the return now stores.
        if (FModule->Header().DataState != TPPNRecord::State::Edit && FModule->Header().DataState != TPPNRecord::State::Insert)
            FChanged = false;
        ShowHeader();
        ShowRows();
    };
    TabSheet2->OnOnlinePajakClosed = [this] {
        edtNOSPT->setFocus(Qt::OtherFocusReason);
    };
}

void Tfrm1106::SetFromToExport()
{
    if (TabSheet2)
        TabSheet2->SetFromToExport();
}
