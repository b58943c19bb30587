#include "shell/Startup.h"
#include "projects/LabourCostForms.h"

#include "assets/FixedAssetTypeForms.h"
#include "inventory/InventoryForms.h"
#include "posting/ItemUpdateUnit.h"
#include "ledger/JVForm.h"
#include "ledger/LedgerForms.h"
#include "model/NvModelRegistration.h"
#include "purchase/DebitMemoForm.h"
#include "purchase/PurchaseForms.h"
#include "exchange/AccountantExchange.h"
#include "exchange/ExtractMaintainForm.h"
#include "exchange/MasterRecordModules.h"
#include "importer/ImportForm.h"
#include "reminders/ReminderForm.h"
#include "sales/ARPaymentForm.h"
#include "sales/SalesForms.h"
#include "sales/SalesReposting.h"
#include "sales/SalesUpgradeSteps.h"
#include "purchase/PurchaseReposting.h"
#include "purchase/PurchaseUpgradeSteps.h"
#include "manufacturing/ManufacturingUpgradeSteps.h"
#include "sales/SalesReturnForms.h"
#include "shell/QuickSetupForm.h"
#include "setup/SetupCardForms.h"
#include "lists/ProjectListForms.h"
#include "lists/SalesmenForm.h"
#include "tax/CustomSPTForm.h"
#include "tax/OnlinePajakForm.h"
#include "tax/PPN1106Form.h"
#include "tax/PPN1106ListForm.h"
#include "tax/SPTPPForm.h"
#include "tax/TaxNumberForm.h"
#include "projects/ProjectForm.h"
#include "ui/ShowPageReport.h"
#include "ui/ThemedDBGrid.h"
#include "dbadmin/BackupForm.h"
#include "dbadmin/RepairForm.h"

#include "shell/ChangePassword.h"
#include "shell/DelAuditfrm.h"
#include "shell/MainCommands.h"
#include "shell/MainForm.h"
#include "shell/ShellText.h"
#include "shell/NewUser.h"
#include "ui/ShowPage.h"
#include "shell/ShowPageForms.h"
#include "shell/TreeViewMenu.h"
#include "shell/WebBrowserForm.h"

#include "browser/BrowserView.h"
#include "core/DatabaseDM.h"
#include "fb/IBDatabase.h"
#include "core/MainDM.h"
#include "core/UtilitySettings.h"
#include "dbadmin/AliasForm.h"
#include "transfer/AccountantCopyForm.h"
#include "transfer/ConsolidationForms.h"
#include "transfer/CutOffForm.h"
#include "transfer/NewBranchForm.h"
#include "dbadmin/DataFileModule.h"
#include "dbadmin/AccessDBUnit.h"
#include "shell/OpeningServices.h"
#include "dbadmin/DBComparerDM.h"
#include "dbadmin/BackupUnit.h"
#include "os/OwnerOnlyFile.h"
#include "rtl/SysUtils.h"
#include "dbadmin/AccessCompare.h"
#include "ledger/PeriodEndForm.h"
#include "templates/LayoutDesignerForm.h"

#include "rtl/Format.h"
#include "rtl/FormatLocale.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QSocketNotifier>
#include <QtWidgets/QDialog>
#include <QtWidgets/QApplication>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include "manufacturing/ProductionMasterForms.h"
#include "manufacturing/JobCostForm.h"
#include "manufacturing/WorkOrderForm.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/framework/NvxReport.h"
#include "reports/forms/NVRFunctionLibrary.h"
#include "reports/generator/ReportPriview.h"
#include "reports/other/OtherReports.h"
#include "reports/projects/ProjectReports.h"
#include "reports/projects/ProjectSourceObjects.h"
#include "reports/sales/SalesReportObjects.h"

void PrepareProcessStart()
{
    PrepareBrowserEngine();
    SetBrowserCacheFolder(QDir::tempPath() + QStringLiteral("/kst5_cache"));
    FormatSettings().TwoDigitYearCenturyWindow = 50;
}

void SetProgramVersion()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(KESTROVA_PROGRAM_VERSION));
}

void PrepareApplication()
{
    SetProgramVersion();
    InstallIconTheme();
    LoadSystemFormatSettings();
    // Every printed form and report knows the program's own functions.
    RegisterPrintedFormFunctions();
}

void RegisterProgramWindows()
{
    // Plain data grids made anywhere in the program come out themed.
    InstallThemedDBGridFactory();
    // The business-object classes, found by name, XML element and transaction type.
    RegisterBusinessObjects();
    // The query objects of the sales and receivables reports, in the order the report generator
    // looks for them, before any other unit registers one of them.
    RegisterSalesReportObjects();
    // The master-record cards and their lists, opened by the pages under their form class names.
    RegisterSetupCardForms();
    // The salesman list.
    RegisterSalesmenListForm();
    RegisterTaxForms();
    // The list of the monthly VAT returns.
    RegisterPPNListForm();
    // The window of one monthly VAT return, with its online tax wizard.
    RegisterPPN1106Form();
    RegisterOnlinePajakWizard();
    // The annual income-tax return window.
    RegisterSPTPPForm();
    // The list of the annual income-tax returns.
    RegisterCustomSPTForm();
    // The project card.
    RegisterProjectForms();
    // The fixed-asset windows.
    RegisterFixedAssetForms();
    // The master-data lists and the fixed-asset reports, with their query objects.
    RegisterOtherReports();
    // The query objects the project reports join, in the order the report generator looks for them.
    RegisterProjectQueryObjects();
    // The project reports and printouts, with the query objects of the project printouts.
    RegisterProjectReports();
    // The manufacturing windows.
    RegisterManufactureForms();
    // The work order, material release and product result windows.
    RegisterProductionForms();
    // The job-costing window, and the roll-over of a finished job that the main window opens.
    RegisterJobCostForms();
    if (!MainCommandServices().ShowJobCostRollOver)
        MainCommandServices().ShowJobCostRollOver = &ShowJobCostRollOverDialog;
    // The journal voucher, other payment and other deposit windows and their lists.
    RegisterJournalVoucherForms();
    // The account card, the chart of accounts and the account history.
    RegisterLedgerForms();
    // The reminder window and its reports.
    RegisterReminderForms();
    // The master-data import wizard and the drivers of its kinds.
    RegisterImportForms();
    // The export and import of transactions between company files and its preferences.
    RegisterExchangeForms();
    // The modules that carry each kind of record in an exchange document (the window, the
    // accountant's changes and the branches all read and write through them).
    RegisterExchangeModules();
    // The new branch's company file and the accountant's copy.
    RegisterNewBranchForm();
    RegisterAccountantCopyForm();
    // The item card and the item list.
    RegisterInventoryForms();
    // The labour cost card, its adjustments, the price-analysis categories and the price analyses.
    RegisterLabourCostForms();
    RegisterProjectListForms();
    // The purchase order and requisition windows and their lists.
    RegisterPurchaseForms();
    RegisterPurchaseReturnForms();
    // The customer receipt window and list.
    RegisterReceiptForms();
    // The quick-setup wizard.
    RegisterQuickSetupForms();
    // The sales return window, the returned-goods service windows and the salesman card.
    RegisterSalesReturnForms();
    // The sales invoice, delivery order, sales order and quotation windows.
    RegisterSalesForms();
    // Deleted documents take their lines out of the item history through the item posters.
    RegisterItemHistoryRemover();
    // The period end posts the next month's foreign receipts, payments and invoices using down
    // payments again through their own modules.
    RegisterSalesReposting();
    RegisterPurchaseReposting();
    // Every report family has registered its classes: the report index lists them in its order.
    ReportClassRegistry().ArrangeInIndexOrder();
}

void ConnectCompanyModules()
{
    RegisterBackupRestoreCommands();
    // The repair (command 108) and the structure check before sign-in.
    RegisterRepairCommands();
    // The cut-off of the company at a date (command 6).
    InstallCutOffCommand();
    // The accountant's changes: exported from the copy, imported into the company.
    if (!MainCommandServices().AccountantExchange.Import)
        MainCommandServices().AccountantExchange.Import = [](const QString& file, QString& errorFile) {
            return ImportAccountantChanges(GetIBDatabase(), GetCurrentUserID(), file, errorFile);
        };
    // The backup made before the accountant's changes are imported: it holds every stored
    // password, so only its owner may read it.
    if (!MainCommandServices().BackupDatabase)
        MainCommandServices().BackupDatabase = [](const QString& server, const QString& path, const QString& backupFile,
                                                  const QString& user, const QString& password) {
            const QString local = BackupLocalFileOf(server, backupFile);
            if (!local.isEmpty() && !WriteNewOwnerOnlyFile(local, QByteArray()))
                throw Exception(BackupText::FailedToBackup().replace(QLatin1String("%s"), local));
            TdbBackup backup;
            QString error;
            const bool done = backup.BackupDatabase(server, path, backupFile, user, password, nullptr, error);
            if (!local.isEmpty())
                QFile::setPermissions(local, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            if (!done)
                throw Exception(error);
        };
    if (!MainCommandServices().AccountantExchange.Export)
        MainCommandServices().AccountantExchange.Export = [](const QString& file) {
            ExportAccountantChanges(GetIBDatabase(), GetCurrentUserID(), file);
        };
    // The data-upgrade steps that post documents again through the sales and purchase modules.
    RegisterSalesUpgradeSteps();
    RegisterPurchaseUpgradeSteps();
    RegisterManufacturingUpgradeSteps();
    SetDataFileCommand(DataFileCommand::UserProfile, [](TDLLData& data) -> std::int32_t {
        ShowUserEditor(data.Database, data.DBInfo, data.NotifyWindow);
        return 1;
    });
    SetDataFileCommand(DataFileCommand::ChangePassword, [](TDLLData& data) -> std::int32_t {
        return ShowChangePassword(data.Database, data.DBInfo) ? 1 : 0;
    });
    TMainCommandServices& services = MainCommandServices();
    services.ExecuteDataFileModule = [](uint8_t code, TDLLData& data) { return int(ExecuteDataFileModule(code, data)); };
    services.ExecutePeriodEndModule = [](int code, TDLLData& data) { return ExecutePeriodEndModule(code, data); };
    // 'g' the balance import of the older tables, 'h' the import of another company's ledger,
    // 'j' its undo.
    services.ExecuteConsolidationModule = [](int code, TDLLData& data) { return ExecuteConsolidationModule(code, data); };
    // The program's company tasks, unless some were installed before (tests script their own).
    if (auto previous = SetCompanyServices(std::make_unique<TOpeningServices>())) {
        SetCompanyServices(std::move(previous));
    } else {
        // Closing: the confirmation, the children's consent, the backup on close, this
        // connection's sign-in rows removed, the disconnect.
        services.CloseDatabase = [](bool force, TCompanyCloseReactions& reactions) {
            TGUIMain gui(MainWindowHandle());
            gui.DBInfo = GetDBInfo();
            gui.DatabaseName = GetDBInfo().DatabaseName;
            gui.OnCanClose = reactions.CanClose;
            gui.OnBeforeDisconnect = reactions.BeforeDisconnect;
            TNvAccesDB(&gui, GetMainDM()).CloseDatabase(force);
        };
    }
    SetStructureComparer([](TIBDatabase* database) { return CompareDatabase(database); });
    // The safety backup before a structure upgrade goes through the services manager.
    SetSafetyBackup([](const QString& server, const QString& path, const QString& backupFile, QProgressBar* progress) {
        TBackUpDatabase backup;
        backup.FServerName = server;
        backup.FDatabaseName = path;
        backup.FBackupFile = backupFile;
        backup.FUserName = GetDBInfo().ServerUser;
        backup.FPassword = GetDBInfo().ServerPassword;
        backup.FProgressBar = progress;
        const bool ok = backup.Execute();
        if (!ok)
            qWarning().noquote() << "The safety backup into" << backupFile << "failed:" << backup.FErrorMessage;
        return ok;
    });
    services.SaveAlias = [](const QString& alias, const QString& server, const QString& path) {
        TfrmAlias::SaveAlias(alias, server, path);
    };
    services.ShowDeleteAuditLog = [](int userID) {
        if (TdmMain* dm = GetMainDM())
            ShowDeleteAuditDialog(nullptr, dm->sqlMisc(), userID);
        else
            throw Exception(ShellText::MSG_OPENDATABASEFIRST.Text());
    };
}

TfrmMain* CreateMainWindows()
{
    QApplication::setApplicationName(QStringLiteral("KESTROVA Accounting Software"));
    RegisterWebBrowserPageForm();
    RegisterShowPageForms(CreateRegisterShowPage());
    // The template windows' Designer opens the layout designer.
    InstallLayoutDesigner();
    RegisterUserEditorPageForm();
    InstallReportFramework();
    // The main window's report index is the index window; one installed before (another front
    // end, a test) stays.
    if (!MainCommandServices().ShowReportIndex)
        MainCommandServices().ShowReportIndex = [](int category) { ShowIndexReport(category); };
    // The Customize menu's memorized reports open through the report framework.
    if (!MainCommandServices().OpenMemorizedReport)
        MainCommandServices().OpenMemorizedReport = [](int reportID) { TShowPage_MemorizedReport(reportID).Open(); };
    InstallReportGenerator();
    auto* main = CreateForm<TfrmMain>();
    auto* tree = CreateForm<TfrmTreeViewMenu>();
    main->SetTreeViewMenu(tree);
    return main;
}

namespace {

int TerminationPipe[2] = {-1, -1};

extern "C" void NoteTerminationSignal(int)
{
    const char signalled = 1;
    // Only an async-signal-safe write here: the message loop reads it.
    [[maybe_unused]] const auto written = ::write(TerminationPipe[1], &signalled, 1);
}

// While the program ends on a signal nobody is there to answer: every question gets its "No"
// (else Cancel, else OK).
class TUnattendedDialogs : public TDialogService {
public:
    TModalResult MessageDlg(const QString&, const QString&, TMsgDlgType, TMsgDlgButtons buttons, int) override
    {
        return Answer(buttons);
    }
    TModalResult MessageDlgWithCheck(const QString&, const QString&, TMsgDlgType, TMsgDlgButtons buttons, const QString&,
                                     bool&) override
    {
        return Answer(buttons);
    }
    void ShowMessage(const QString& message) override { qWarning().noquote() << message; }

private:
    static TModalResult Answer(TMsgDlgButtons buttons)
    {
        if (buttons & mbNo)
            return mrNo;
        if (buttons & mbCancel)
            return mrCancel;
        return mrOk;
    }
};

// While the program ends on a signal, a window that would still wait for somebody (a search
// a half-typed cell asks for as its window closes) is turned away as it shows.
class TUnattendedWindows : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && dialog->isWindow())
                QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

void QuitOnTerminationSignals(TfrmMain* mainWindow)
{
    if (TerminationPipe[0] >= 0 || ::pipe2(TerminationPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(TerminationPipe[0], QSocketNotifier::Read, mainWindow);
    QObject::connect(notifier, &QSocketNotifier::activated, mainWindow, [notifier] {
        char signalled = 0;
        while (::read(TerminationPipe[0], &signalled, 1) > 0) {
        }
        notifier->setEnabled(false);
        SetDialogService(std::make_unique<TUnattendedDialogs>());
        QCoreApplication::instance()->installEventFilter(new TUnattendedWindows(QCoreApplication::instance()));
        // Every loop ends, those of the windows waiting for an answer included.
        QCoreApplication::exit(0);
    });
    KeepConnectionsOnTerminationSignal();
    struct sigaction action {};
    action.sa_handler = NoteTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

void FinishProcess(TfrmMain* mainWindow)
{
    // Ended otherwise than through File > Exit: the company goes without its questions.
    if (mainWindow && IsDatabaseConnected())
        RunGuarded([&] { mainWindow->CloseCompany(true); });
    delete mainWindow;
    FreeRegisterShowPage();
}

void FinishApplication()
{
    UnregisterPrintedFormFunctions();
}
