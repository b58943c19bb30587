/*
 * Opens the program's windows by page name, driven by one static table of page descriptions. A
 * page object binds to its row when constructed, and its Show tests the user's rights, brings an
 * open window forward where the row names one, or else has CreatePageForm build a form, copies
 * call parameters into its properties and hands it to the base Show. Pages with rules of their own
 * override Show and reuse the same protected steps. Forms come from factories registered by class
 * name, and a class without one gets a plain notice window. RegisterShowPageForms must run before
 * the registry can offer these pages.
 */
#include "shell/ShowPageForms.h"

#include "ui/ShowPage.h"
#include "shell/WebBrowserForm.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/TextConstants.h"
#include "core/UserPrivilage.h"
#include "core/UtilityDialog.h"
#include "core/UtilitySQL.h"
#include "ui/NvActivitiesForm.h"
#include "ui/DocumentPreview.h"
#include "ui/NvPrinter.h"
#include "report/Report.h"

#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <array>

namespace ShowPageFormsText {
// The %s takes the caption of the notice window, already in the user's language, and not the name
// of the form class.
constinit TResString MSG_PAGENOTAVAILABLE{"MSG_PAGENOTAVAILABLE",
                                          "\"%s\" is not yet available in this version of the program."};
// Raised when a template window is already open; %s is the caption of the page. The text carries a
// carriage return as its line break, and this one is passed on as it stands, while the notice
// label turns such breaks into line feeds.
constinit TResString MSG_TEMPLATEOPENED{"MSG_TEMPLATEOPENED", "You already have one '%s' opened!.\rCan not viewed another template."};
// The %s repeats the key text exactly as the caller gave it, before trimming, so the user sees
// what was refused.
constinit TResString MSG_BADTEMPLATENUMBER{"MSG_BADTEMPLATENUMBER", "\"%s\" is not the number of a form template."};
// The ampersand marks the shortcut letter, which Qt turns into Alt+C here; a translation has to
// carry its own ampersand to keep a shortcut.
constinit TResString STR_CLOSE{"STR_SHOWPAGE_CLOSE", "&Close"};
// The %s is filled from Text1 of the page's call parameters.
constinit TResString STR_PREVIEWOF{"STR_SHOWPAGE_PREVIEWOF", "Preview of %s"};
// Raised when a transaction number has to be turned into a record key and there is no query object
// to ask.
constinit TResString NO_COMPANY{"SHOWPAGE_FORMS_NO_COMPANY", "No company is open"};

// The message tables translate these texts.
const TResStringGroup ShowPageFormsTexts{&MSG_PAGENOTAVAILABLE, &MSG_TEMPLATEOPENED, &MSG_BADTEMPLATENUMBER,
    &STR_CLOSE, &STR_PREVIEWOF, &NO_COMPANY};

// The names a notice gives the pages whose window this version lacks, where the message texts
// hold no such caption: by the page's caption, or by the form class of a page without one.
struct TNoticeName {
    // Used for matching only when the page has no caption. Rows with an empty string here are
    // found by the English default of Name instead, so a row needs a class name just where its
    // page's caption is empty.
    const char* FormClass;
    // Serves twice: its default text is the key that a page caption is compared with, and its
    // current text is what the notice shows. Changing the English default therefore also changes
    // which page the row matches.
    TResString Name;
};
// The row of a captioned page must repeat that page's English caption letter for letter, as the
// comparison is exact. For example "Bank Book" here matches the caption of TShowPage_BankBook,
// while "Bank book" would not and the lookup would go on to the general catalogue.
constinit TNoticeName NoticeNames[] = {
    {"", {"SHOWPAGE_NOTICE_MATERIALRESOURCE", "Material Resource Schedule"}},
    {"", {"SHOWPAGE_NOTICE_PRODUCTREQUEST", "Production Request Schedule"}},
    {"", {"SHOWPAGE_NOTICE_ADJINVENTORIES", "Inventory Adjustments"}},
    {"", {"SHOWPAGE_NOTICE_BOMCATEGORY", "BOM Category"}},
    {"", {"SHOWPAGE_NOTICE_BANKBOOK", "Bank Book"}},
    {"", {"SHOWPAGE_NOTICE_CONVSTANDARDCOSTS", "Standard Conversion Costs"}},
    {"TfrmCreateAccountantCopy", {"SHOWPAGE_NOTICE_ACCOUNTANTCOPY", "Accountant's Copy"}},
    {"TfrmEximPref", {"SHOWPAGE_NOTICE_EXIMPREF", "Export and Import Preferences"}},
    {"TfrmExportNewBranch", {"SHOWPAGE_NOTICE_NEWBRANCH", "New Branch"}},
    {"", {"SHOWPAGE_NOTICE_FATYPES", "Fixed Asset Types"}},
    {"", {"SHOWPAGE_NOTICE_FISFATYPES", "Fiscal Fixed Asset Types"}},
    {"TfrmImport", {"SHOWPAGE_NOTICE_IMPORT", "Import Data"}},
    {"", {"SHOWPAGE_NOTICE_INCHARGE", "Person in charge"}},
    {"", {"SHOWPAGE_NOTICE_ITEMSTANDARDCOSTS", "Standard Item Costs"}},
    {"", {"SHOWPAGE_NOTICE_ITEMSTANDARDCOST", "Standard Item Cost"}},
    {"", {"SHOWPAGE_NOTICE_JOBCOSTS", "Job Costings"}},
    {"TfrmMaintainExtractor", {"SHOWPAGE_NOTICE_MAINTAINEXTRACTOR", "Data Extraction"}},
    {"", {"SHOWPAGE_NOTICE_MATINUSES", "Material(s) In Used"}},
    {"", {"SHOWPAGE_NOTICE_MATERIALSTDCOSTS", "Material Budget & Price Adjustments"}},
    {"", {"SHOWPAGE_NOTICE_PERSONSINCHARGE", "Persons in Charges"}},
    {"", {"SHOWPAGE_NOTICE_PRICEANALYSIS", "Work Price Analysis"}},
    {"", {"SHOWPAGE_NOTICE_PRICEANALYSES", "Works Price Analysis"}},
    {"", {"SHOWPAGE_NOTICE_PRODMATSTAT", "Product & Material Status"}},
    {"", {"SHOWPAGE_NOTICE_PROJECTCOSTS", "Labour Costs"}},
    {"", {"SHOWPAGE_NOTICE_PROJECTSTDCOSTS", "Labour Cost Adjustments"}},
    {"", {"SHOWPAGE_NOTICE_PROJECTSURVEYS", "Project Surveys"}},
    {"", {"SHOWPAGE_NOTICE_PROJECTSCONTROL", "Quantity and Cost Control"}},
    {"", {"SHOWPAGE_NOTICE_PROJECTSENDING", "Project(s) Ending"}},
    {"", {"SHOWPAGE_NOTICE_QUOTATIONS", "Sales Quotations"}},
    {"", {"SHOWPAGE_NOTICE_SALESMEN", "Salesmans"}},
    {"", {"SHOWPAGE_NOTICE_TAXNUMBERS", "Tax Numbers"}},
    {"TfrmWebBrowser", {"SHOWPAGE_NOTICE_WEBBROWSER", "Web Browser"}},
    {"", {"SHOWPAGE_NOTICE_PPN1106", "PPN / PPN BM"}},
};
// Lists the name of each row by index, 0 to 32 for the 33 rows above. A row added to NoticeNames
// needs its index added here too, or its name stays out of this group; a removed row would leave
// the last index past the end of the array.
const TResStringGroup NoticeNameTexts{&NoticeNames[0].Name, &NoticeNames[1].Name, &NoticeNames[2].Name, &NoticeNames[3].Name, &NoticeNames[4].Name, &NoticeNames[5].Name, &NoticeNames[6].Name, &NoticeNames[7].Name, &NoticeNames[8].Name, &NoticeNames[9].Name, &NoticeNames[10].Name, &NoticeNames[11].Name, &NoticeNames[12].Name, &NoticeNames[13].Name, &NoticeNames[14].Name, &NoticeNames[15].Name, &NoticeNames[16].Name, &NoticeNames[17].Name, &NoticeNames[18].Name, &NoticeNames[19].Name, &NoticeNames[20].Name, &NoticeNames[21].Name, &NoticeNames[22].Name, &NoticeNames[23].Name, &NoticeNames[24].Name, &NoticeNames[25].Name, &NoticeNames[26].Name, &NoticeNames[27].Name, &NoticeNames[28].Name, &NoticeNames[29].Name, &NoticeNames[30].Name, &NoticeNames[31].Name, &NoticeNames[32].Name};
}  // namespace ShowPageFormsText

// ------------------------------------------------------------------ the window of a missing form

namespace {

// The page's caption as the message texts write it in the language of the setting: the notice's
// own name of the page, else the text of the catalogue with the same English, else the caption
// as it stands (the form class for a page without one).
QString CaptionInLanguage(const QString& english, const QString& formClassName)
{
    // With a caption the test goes by English text, without one by form class, and never by both.
    // So "Import Data" is found for TfrmImport although that page's caption is empty, and a
    // captioned page is not caught by a row that happens to name its class.
    for (const ShowPageFormsText::TNoticeName& n : ShowPageFormsText::NoticeNames)
        if (english.isEmpty() ? formClassName == QLatin1String(n.FormClass) : n.Name.Default() == english)
            return n.Name.Text();
    // Second choice: borrow the translation of another text with the same English. Entries that
    // are not translated are passed over, so the search can still reach a later entry with the
    // same English that is; the first translated match wins.
    for (const TTextConstantEntry& e : TextConstantEntries())
        if (e.Constant->IsTranslated() && e.Constant->Default() == english)
            return e.Constant->Text();
    // Nothing matched, so the caption is returned as it came. The form class is the last resort
    // and keeps the notice from having an empty title.
    return english.isEmpty() ? formClassName : english;
}

} // namespace

// The notice shown in place of a form that has no factory. It keeps the class name it stands for
// in FFormClassName but shows the user only the caption. The label and the button are children of
// the form, so Qt deletes them with it.
TfrmPageNotAvailable::TfrmPageNotAvailable(QWidget* owner, const QString& formClassName, const QString& caption)
    : TAnchestorForm(owner), FFormClassName(formClassName)
{
    // Has to come before the label is filled, because the message below reads the title back
    // through Caption().
    SetCaption(CaptionInLanguage(caption, formClassName));
    // Constructing the layout with the form as its parent installs it there, so no separate
    // setLayout call is needed.
    auto* layout = new QVBoxLayout(this);
    // Kept in a member, unlike the button, and given an object name so that it can also be found
    // with findChild.
    lblNotAvailable = new QLabel(this);
    lblNotAvailable->setObjectName(QStringLiteral("lblNotAvailable"));
    // Lets a long caption or translation run over several lines instead of widening the window.
    lblNotAvailable->setWordWrap(true);
    // The clerk reads the window's caption; the class behind it is no business of theirs.
    lblNotAvailable->setText(Format(ShowPageFormsText::MSG_PAGENOTAVAILABLE.Text(), {Caption()})
                                 .replace(QLatin1Char('\r'), QLatin1Char('\n')));
    // Added before the button, which puts the message above it in the vertical layout.
    layout->addWidget(lblNotAvailable);
    // A local pointer is enough: the form owns the button as its parent, and the click handler
    // needs only the form.
    auto* close = new QPushButton(ShowPageFormsText::STR_CLOSE.Text(), this);
    close->setObjectName(QStringLiteral("btnClose"));
    // Makes Enter close the notice.
    close->setDefault(true);
    // QPushButton declares no property of this name, so Qt stores it as a dynamic one. Code that
    // wants to know the cancel button has to ask for the property by exactly this string.
    close->setProperty("Cancel", true);
    // The form is passed as the context object, so the connection ends with the form and the
    // handler cannot run on a destroyed one.
    connect(close, &QPushButton::clicked, this, [this] {
        // The notice can stand in for a modal dialog as well as for an ordinary window. In a modal
        // loop a result has to be set so that the waiting caller gets mrCancel; outside one there
        // is nobody to read a result and the window is simply closed.
        if (InModalLoop())
            SetModalResult(mrCancel);
        else
            Close();
    });
    // A stretch of 0 and right alignment keep the button at its natural size in the corner instead
    // of filling the width.
    layout->addWidget(close, 0, Qt::AlignRight);
    // A closed notice is to be freed, not hidden. A hidden one would keep its object name under
    // the main window, where a later search by name could still come upon it.
    SetDefaultCloseAction(caFree);
    // Only a starting size; the layout still arranges the label and button when the window is
    // resized.
    resize(420, 140);
}

// Lets the inherited handler do its work and then settles the outcome: whatever close action the
// base chose, the notice is freed.
void TfrmPageNotAvailable::FormClose(QObject* sender, TCloseAction& action)
{
    // Runs first on purpose, as the action is passed by reference and a later call could overwrite
    // the caFree set below.
    TAnchestorForm::FormClose(sender, action);
    action = caFree;
}

// Finds the factory registered for the class and lets it build the form, with the page giving
// access to the call parameters. Without a factory it builds the notice window instead, so a
// missing form never yields null. The mode goes to the factory only and windowName is used for the
// notice only; a factory's form is returned with the name it already has.
TAnchestorForm* CreatePageForm(TShowPage& page, const QString& formClassName, int32_t mode, const QString& windowName)
{
    if (const TPageFormFactory factory = FindPageForm(formClassName)) {
        // The factory gets the page itself and not a copy, so it can read the parameters and also
        // change them, as the one for the print preview does when it takes over the report.
        TAnchestorForm* form = factory(page, mode);
        // A registered factory that returns null is an error and not a reason to show the notice.
        // The print preview relies on this: called without a report its factory returns null, and
        // the user gets this message.
        if (!form)
            throw Exception(Format(ProjectResourceString::MSG_PAGEFORMNOTMADE.Text(), {formClassName}));
        return form;
    }
    // The main window is the owner, so the notice ends with it at the latest. The page's caption,
    // not the form class, becomes the title wherever there is one.
    auto* form = CreateForm<TfrmPageNotAvailable>(GetMainWindow(), formClassName, page.Caption());
    // Names the notice the way the table names the real window, so that a second call finds it
    // again. Dropping the first letter turns "TfrmSalesOrders" into "frmSalesOrders", the
    // WindowName of that list; a name with a mode, such as "TfrmARInvoices_1", cannot be derived
    // this way and comes in through windowName.
    form->setObjectName(windowName.isEmpty() ? formClassName.mid(1) : windowName);
    return form;
}

namespace {

// ------------------------------------------------------------------ what a page is

// The right test of a page, before any window is made.
enum class TCheck : uint8_t {
    // Either open to everybody or tested by the page class itself, as the job costing and
    // recurring pages do in their own Show.
    None,
    // Reads Rights as create, view, edit. A user with the edit right but not the view right may
    // still open an existing document.
    Document,      // -1: create; > 0: view or edit (else the view-right message); 0 and below -1 pass
    // Reads Rights as create, edit. Keys of 0 and below -1 pass untested, as with Document.
    Master,        // -1: create; > 0: edit
    // Lets the same users through as Document does for the same rights and key; the difference is
    // that a refusal on an existing record gives the general message and not the one about the
    // view right.
    MasterAny,     // -1: create; > 0: either of the two others
    // Differs from Master in the key 0, which counts here as an existing record and needs the edit
    // right.
    Warehouse,     // -1: create; >= 0: edit
    // For pages with a single right that guards the making of new records; Rights holds just that
    // one.
    CreateWhenNew, // -1: the one right; any other key passes
    // For records whose key is a text, such as an account or item number, so the numeric record
    // key plays no part in the test.
    Text,          // an empty key text: create; any other: edit
    // The key is a text here too, but a new record is marked by the text "-1" and not by an empty
    // one. An empty text therefore asks for the edit right.
    ItemGroup,     // "-1": create; any other: edit
    // The order of Rights does not matter, and one that is held is enough. A row with this check
    // and no rights would refuse everyone.
    Any,           // at least one of the rights named
    // Goes by the level of the current user and ignores Rights.
    NoPlainUser,   // level 2 refused
    // Goes by the name of the current user alone, compared with regard to case.
    NoAccountant,  // the user named AKUNTAN refused
    // Looks at the connection and not at the user; Rights is ignored.
    Internet,      // refused over an internet connection
    // The only check that can ask for two rights at once: the owner's edit right, and then one out
    // of the third and later entries if there are any.
    OwnerEdit,     // the edit right of the department (first) or the project (second) the page
                   // belongs to, and any of the further rights named
};

// The call parameter a form property takes.
enum class TArg : uint8_t { Int1, Int2, Int3, Int4, Int5, Int6, Text1, Text2, Text3 };

// One assignment from a call parameter to a form property. The defaults make an unused array
// element recognisable by its null name.
struct TPageProp {
    // The Qt property name, matched by spelling and case. A null name marks the end of the list,
    // so used elements must stand together at the front.
    const char* Name = nullptr;
    // Also decides the type of the value: Int1 to Int6 are set as integers, Text1 to Text3 as
    // strings.
    TArg From = TArg::Int1;
};

// Bits to be combined with |; each value is a single bit so that the row can hold them all in one
// byte.
enum TPageFlag : uint8_t {
    // Has an effect only on forms that derive from TfrmActivity.
    pfJournal = 1,   // the document shows its Journal button (with the financial report right)
    // For forms that must act on their parameters as a whole, once all of them are set, rather
    // than on each one as it arrives.
    pfApply = 2,     // post WM_NV_APPLYPAGEPARAMS after the properties are set
    // OpenNewForm turns this into application modality on the form before it is shown.
    pfDialog = 4,    // shown modally; the page waits for it
};

// Everything that differs between ordinary pages, held as data. An aggregate without constructors,
// so a row is written in member order and members left out at the end get their defaults.
struct TPageEntry {
    // Must equal the page class name, prefix included, as the page object finds its row by this
    // string.
    const char* PageName;
    // Read when a page object is made. Rows with an empty text belong to pages without a caption,
    // which the notice window then identifies by form class.
    TResString Caption;
    // The key under which a factory is registered. Several pages may share a class and differ only
    // in Mode, as the three that open TfrmJV with 1, 2 and 3.
    const char* FormClass;
    // Given to the factory unchanged. For windows named "class_mode" it must also agree with the
    // number at the end of WindowName, or the notice window would be given a different name and
    // not be found again.
    int32_t Mode;
    // Looked for among the main window's children before a new form is made; none: always new.
    const char* WindowName;
    // Also fixes what each position in Rights means, so the two have to be changed together.
    TCheck Check;
    // Unused places are null, and a null right counts as not held. A check that reads a position
    // the row has left empty therefore refuses.
    std::array<const char*, 5> Rights;
    // Maps a transaction number to the record key (the number takes the place of %d).
    const char* RecordIDSQL;
    // The full eight are in use for the sales invoice, so a list may end either at a null name or
    // at the end of the array.
    std::array<TPageProp, 8> Props;
    // A combination of TPageFlag bits; 0 for a form that needs none of the extra steps.
    uint8_t Flags;
};

using A = TArg;
using C = TCheck;

// Shared by the two pages that open TfrmARInvoice, the sales invoice and the delivery order. The
// record key must be the first selected column, since that is the one read back.
constexpr const char* SqlARInv = "Select ARINVOICEID from ARINV where TRANSACTIONID = %d";
// Shared by the purchase invoice and the receipt of items, which open the same form class in modes
// 0 and 1.
constexpr const char* SqlAPInv = "Select APINVOICEID from APINV where TRANSACTIONID = %d";
// Shared by the journal voucher, other payment and other deposit pages.
constexpr const char* SqlJV = "Select JVID from JV where TRANSACTIONID = %d";
// Shared by the customer and vendor pages, whose keys both come from PERSONDATA.
constexpr const char* SqlPerson = "Select ID from PERSONDATA where TRANSACTIONID = %d";

// Builds the key and English text of a caption; adjacent string literals are joined, so "Tax"
// gives the key "TShowPage_Tax". Pages without an English caption write the pair out by hand with
// an empty text.
#define KESTROVA_PAGE_CAPTION(name, text) {"TShowPage_" name, text}

// Every page, in registration order. Where a form takes the caller's handle and message, the
// result buffer, the caller's transaction or the printed-form report, the factory reads them
// from the page's Params; the properties listed are set on the form after it is made.
constinit TPageEntry PageEntries[] = {
    // documents and cost sheets
    {"TShowPage_SalesInvoice", KESTROVA_PAGE_CAPTION("SalesInvoice", "Sales Invoice"), "TfrmARInvoice", 0, nullptr, C::Document,
     {"SALESC", "SALESV", "SALESE"}, SqlARInv,
     {{{"CustomerID", A::Int1}, {"DONumber", A::Text1}, {"SONumber", A::Text2}, {"RecurringId", A::Int2}, {"RecurringSeq", A::Int3},
       {"QuoteNumber", A::Text3}, {"DOIdForDP", A::Int4}, {"ProjectId", A::Int5}}},
     pfJournal | pfApply},
    {"TShowPage_DeliveryOrder", KESTROVA_PAGE_CAPTION("DeliveryOrder", "Delivery Order"), "TfrmARInvoice", 1, nullptr, C::Document,
     {"DOC", "DOV", "DOE"}, SqlARInv,
     {{{"CustomerID", A::Int1}, {"RecurringId", A::Int2}, {"RecurringSeq", A::Int3}, {"SONumber", A::Text2}, {"QuoteNumber", A::Text3}}},
     pfJournal | pfApply},
    {"TShowPage_PurchaseInvoice", KESTROVA_PAGE_CAPTION("PurchaseInvoice", "Purchase Invoice"), "TfrmAPInvoice", 0, nullptr, C::Document,
     {"PURCHASEC", "PURCHASEV", "PURCHASEE"}, SqlAPInv,
     {{{"VendorID", A::Int1}, {"RecvItemID", A::Int2}, {"RecurringId", A::Int3}, {"RecurringSeq", A::Int4}, {"POIdForDP", A::Int5},
       {"PONumber", A::Text1}}},
     pfJournal | pfApply},
    {"TShowPage_ReceiptItem", KESTROVA_PAGE_CAPTION("ReceiptItem", "Receive Item"), "TfrmAPInvoice", 1, nullptr, C::Document,
     {"RECEIVEITEMC", "RECEIVEITEMV", "RECEIVEITEME"}, SqlAPInv,
     {{{"VendorID", A::Int1}, {"RecvItemID", A::Int2}, {"RecurringId", A::Int3}, {"RecurringSeq", A::Int4}, {"PONumber", A::Text1}}},
     pfJournal | pfApply},
    {"TShowPage_SalesOrder", KESTROVA_PAGE_CAPTION("SalesOrder", "Sales Order"), "TfrmSalesOrder", 0, nullptr, C::Document,
     {"SOC", "SOV", "SOE"}, "Select SOID from SO where TRANSACTIONID = %d",
     {{{"CustomerID", A::Int1}, {"MemorizedID", A::Int2}, {"QuoteNumber", A::Text3}}}, pfApply},
    {"TShowPage_Quotation", KESTROVA_PAGE_CAPTION("Quotation", "Sales Quotation"), "TfrmQuotation", 0, nullptr, C::Document,
     {"QUOTATION_C", "QUOTATIONV", "QUOTATION_E"}, "Select QuoteID from QUOTATION where TRANSACTIONID = %d", {}, 0},
    {"TShowPage_Requisition", KESTROVA_PAGE_CAPTION("Requisition", "Purchase Requisition"), "TfrmRequisition", 0, nullptr, C::Document,
     {"REQUISITION_C", "REQUISITIONV", "REQUISITION_E"}, "Select ReqID from Requisition where TRANSACTIONID = %d", {}, 0},
    {"TShowPage_PurchaseOrder", KESTROVA_PAGE_CAPTION("PurchaseOrder", "Purchase Order"), "TfrmPurchaseOrder", 0, nullptr, C::Document,
     {"POC", "POV", "POE"}, "Select POID from PO where TRANSACTIONID = %d", {{{"ItemNo", A::Text1}, {"MemorizedID", A::Int1}}}, pfApply},
    {"TShowPage_InventoryAdjustment", KESTROVA_PAGE_CAPTION("InventoryAdjustment", "Inventory Adjustment"), "TfrmAdjust", 0, nullptr,
     C::Document, {"INVADJUSTMENTC", "INVADJUSTMENTV", "INVADJUSTMENTE"}, nullptr, {{{"ItemNo", A::Text1}, {"MemorizedID", A::Int1}}},
     pfJournal | pfApply},
    {"TShowPage_VendorPayment", KESTROVA_PAGE_CAPTION("VendorPayment", "Purchase Payment"), "TfrmAPCheque", 0, nullptr, C::Document,
     {"MAKEPAYMENTC", "MAKEPAYMENTV", "MAKEPAYMENTE"}, "Select CHEQUEID from APCHEQ where TRANSACTIONID = %d",
     {{{"VendorID", A::Int1}, {"InvoiceID", A::Int2}}}, pfJournal},
    {"TShowPage_CustReceipt", KESTROVA_PAGE_CAPTION("CustReceipt", "Sales Receipt"), "TfrmARPayment", 0, nullptr, C::Document,
     {"CASHRECEIVEC", "CASHRECEIVEV", "CASHRECEIVEE"}, "Select PAYMENTID from ARPMT where TRANSACTIONID = %d",
     {{{"CustomerID", A::Int1}, {"InvoiceID", A::Int2}}}, pfJournal},
    {"TShowPage_BankReconciliation", KESTROVA_PAGE_CAPTION("BankReconciliation", "Bank Reconcile"), "TfrmBankReconcile", 0, nullptr, C::Any,
     {"BRC"}, nullptr, {}, 0},
    {"TShowPage_SalesReturn", KESTROVA_PAGE_CAPTION("SalesReturn", "Sales Return"), "TfrmARRefund", 0, nullptr, C::Document,
     {"CMC", "CMV", "CME"}, "Select ARREFUNDID from ARREFUND where TRANSACTIONID = %d", {}, pfJournal},
    {"TShowPage_PurchaseReturn", KESTROVA_PAGE_CAPTION("PurchaseReturn", "Purchase Return"), "TfrmDebitMemo", 0, nullptr, C::Document,
     {"DMC", "DMV", "DME"}, "Select APRETURNID from APRETURN where TRANSACTIONID = %d", {}, pfJournal},
    {"TShowPage_JournalVoucher", KESTROVA_PAGE_CAPTION("JournalVoucher", "Journal Voucher"), "TfrmJV", 1, nullptr, C::Document,
     {"JVC", "JVV", "JVE"}, SqlJV, {{{"RecurringId", A::Int1}, {"RecurringSeq", A::Int2}}}, pfJournal | pfApply},
    {"TShowPage_OtherPayment", KESTROVA_PAGE_CAPTION("OtherPayment", "Payment"), "TfrmJV", 2, nullptr, C::Document, {"OPC", "OPV", "OPE"},
     SqlJV, {{{"RecurringId", A::Int1}, {"RecurringSeq", A::Int2}}}, pfJournal | pfApply},
    {"TShowPage_OtherDeposit", KESTROVA_PAGE_CAPTION("OtherDeposit", "Deposit"), "TfrmJV", 3, nullptr, C::Document, {"ODC", "ODV", "ODE"},
     SqlJV, {{{"RecurringId", A::Int1}, {"RecurringSeq", A::Int2}}}, pfJournal | pfApply},
    {"TShowPage_StockTransfer", KESTROVA_PAGE_CAPTION("StockTransfer", "Item Transfer"), "TfrmStockTrans", 0, nullptr, C::Master,
     {"ITEMTRANSFERC", "ITEMTRANSFERE"}, "Select TRANSFERID from WTran where TRANSACTIONID = %d", {}, 0},
    // master cards
    {"TShowPage_Warehouse", KESTROVA_PAGE_CAPTION("Warehouse", "Create Warehouse"), "TfrmWarehouse", 0, nullptr, C::Warehouse,
     {"WAREHOUSEC", "WAREHOUSEE"}, nullptr, {}, 0},
    {"TShowPage_ComissionRange", KESTROVA_PAGE_CAPTION("ComissionRange", "Commission Range"), "TfrmComission", 0, nullptr, C::CreateWhenNew,
     {"COMMISSION"}, nullptr, {}, 0},
    {"TShowPage_Currency", KESTROVA_PAGE_CAPTION("Currency", "Currency"), "TfrmCurrency", 0, nullptr, C::NoPlainUser, {},
     "Select CURRENCYID from CURRENCY where TRANSACTIONID = %d", {}, 0},
    {"TShowPage_Customer", KESTROVA_PAGE_CAPTION("Customer", "Customer"), "TfrmCustomer", 0, nullptr, C::Master, {"CUSTOMERC", "CUSTOMERE"},
     SqlPerson, {}, 0},
    {"TShowPage_CustomerType", KESTROVA_PAGE_CAPTION("CustomerType", "Customer Type"), "TfrmCusType", 0, nullptr, C::NoPlainUser, {},
     "Select CUSTOMERTYPEID from CUSTTYPE where TRANSACTIONID = %d", {}, 0},
    {"TShowPage_Department", KESTROVA_PAGE_CAPTION("Department", "Department"), "TfrmDept", 0, nullptr, C::Master, {"DEPTC", "DEPTE"},
     nullptr, {}, 0},
    {"TShowPage_ChartOfAccount", KESTROVA_PAGE_CAPTION("ChartOfAccount", "Chart of Account"), "TfrmGLAccount", 0, nullptr, C::Text,
     {"COAC", "COAE"}, nullptr, {}, 0},
    {"TShowPage_ItemCategory", KESTROVA_PAGE_CAPTION("ItemCategory", "Item Category"), "TfrmItemCategory", 0, nullptr, C::None, {}, nullptr,
     {}, 0},
    {"TShowPage_Item", KESTROVA_PAGE_CAPTION("Item", "Item"), "TfrmItem", 0, nullptr, C::Text, {"ITEMC", "ITEME"}, nullptr, {}, 0},
    {"TShowPage_Salesman", KESTROVA_PAGE_CAPTION("Salesman", "Salesman"), "TfrmSalesman", 0, nullptr, C::NoAccountant, {},
     "Select SALESMANID from SALESMAN where TRANSACTIONID = %d", {}, 0},
    {"TShowPage_Term", KESTROVA_PAGE_CAPTION("Term", "Term"), "TfrmTerm", 0, nullptr, C::NoPlainUser, {}, nullptr, {}, 0},
    {"TShowPage_Tax", KESTROVA_PAGE_CAPTION("Tax", "Tax"), "TfrmTax", 0, nullptr, C::NoPlainUser, {}, "Select TAXID from TAX where TRANSACTIONID = %d",
     {}, 0},
    {"TShowPage_Shipment", KESTROVA_PAGE_CAPTION("Shipment", "Shipment"), "TfrmShipment", 0, nullptr, C::NoPlainUser, {}, nullptr, {}, 0},
    {"TShowPage_Vendor", KESTROVA_PAGE_CAPTION("Vendor", "Vendor"), "TfrmVendor", 0, nullptr, C::Master, {"VENDORC", "VENDORE"}, SqlPerson,
     {}, 0},
    {"TShowPage_BOMCategory", KESTROVA_PAGE_CAPTION("BOMCategory", "BOM Category"), "TfrmBOMCategory", 0, nullptr, C::None, {}, nullptr,
     {}, 0},
    {"TShowPage_BOM", KESTROVA_PAGE_CAPTION("BOM", "Bill of Material"), "TfrmBOM", 0, nullptr, C::MasterAny, {"BOMC", "BOMV", "BOME"},
     nullptr, {{{"MemorizedID", A::Int1}}}, pfApply},
    {"TShowPage_ConversionStandardCostAdj", KESTROVA_PAGE_CAPTION("ConversionStandardCostAdj", "Standard Conversion Cost"),
     "TfrmConversionsStandardCost", 0, nullptr, C::Master, {"CONVSTDCOSTC", "CONVSTDCOSTE"}, nullptr, {}, 0},
    {"TShowPage_ConversionStandardCost", KESTROVA_PAGE_CAPTION("ConversionStandardCost", "Conversion Cost"), "TfrmConvertionCost", 0,
     nullptr, C::None, {}, nullptr, {}, 0},
    {"TShowPage_FixedAsset", KESTROVA_PAGE_CAPTION("FixedAsset", "New Fixed Asset"), "TfrmFixedAsset", 0, nullptr, C::Document,
     {"FAC", "FAV", "FAE"}, nullptr, {}, 0},
    {"TShowPage_FixedAssetType", KESTROVA_PAGE_CAPTION("FixedAssetType", "Fixed Asset Type"), "TfrmFAType", 0, nullptr, C::MasterAny,
     {"FAC", "FAV", "FAE"}, nullptr, {}, 0},
    {"TShowPage_FiscalFixedAssetType", KESTROVA_PAGE_CAPTION("FiscalFixedAssetType", "Fiscal Fixed Asset Type"), "TfrmFisFAType", 0,
     nullptr, C::MasterAny, {"FAC", "FAV", "FAE"}, nullptr, {}, 0},
    {"TShowPage_ItemStandardCostAdj", KESTROVA_PAGE_CAPTION("ItemStandardCostAdj", "Standard Item Cost"), "TfrmItemsStandardCost", 0,
     nullptr, C::Master, {"STDCOSTC", "STDCOSTE"}, nullptr, {}, 0},
    {"TShowPage_MaterialRelease", KESTROVA_PAGE_CAPTION("MaterialRelease", "Material Release"), "TfrmMaterialRelease", 0, nullptr,
     C::MasterAny, {"MRC", "MRV", "MRE"}, nullptr, {{{"WorkOrderID", A::Int1}}}, 0},
    // Work orders name persons in charge and production departments: they are kept under the work-order rights.
    {"TShowPage_PersonInCharge", KESTROVA_PAGE_CAPTION("PersonInCharge", "Person in charge"), "TfrmInCharge", 0, nullptr, C::Master,
     {"PORDERC", "PORDERE"}, nullptr, {}, 0},
    {"TShowPage_ProdDepartment", KESTROVA_PAGE_CAPTION("ProdDepartment", "Production Department"), "TfrmProdDepartment", 0, nullptr,
     C::Master, {"PORDERC", "PORDERE"}, nullptr, {}, 0},
    {"TShowPage_ProductResult", KESTROVA_PAGE_CAPTION("ProductResult", "Product and Material Result"), "TfrmProdMatResult", 0, nullptr,
     C::MasterAny, {"FGC", "FGV", "FGE"}, nullptr, {{{"WorkOrderID", A::Int1}}}, 0},
    {"TShowPage_WorkOrder", KESTROVA_PAGE_CAPTION("WorkOrder", "Work Order"), "TfrmWorkOrder", 0, nullptr, C::MasterAny,
     {"PORDERC", "PORDERV", "PORDERE"}, nullptr, {{{"MemorizedID", A::Int1}}}, pfApply},
    // 46: rights and the new-record flag of its own (TShowPage_JobCosting)
    {"TShowPage_JobCosting", KESTROVA_PAGE_CAPTION("JobCosting", "Job Costing"), "TfrmJobCost", 0, nullptr, C::None, {}, nullptr,
     {{{"MemorizedID", A::Int1}}}, pfJournal | pfApply},
    {"TShowPage_QuickSetup", KESTROVA_PAGE_CAPTION("QuickSetup", "Quick Setup"), "TfrmQuickSetup", 0, "frmQuickSetup", C::Internet, {},
     nullptr, {}, 0},
    {"TShowPage_Preferences", KESTROVA_PAGE_CAPTION("Preferences", "Preferences"), "TfrmPreference", 0, "frmPreference", C::None, {},
     nullptr, {}, 0},
    {"TShowPage_ItemGroup", KESTROVA_PAGE_CAPTION("ItemGroup", "Grouping"), "TfrmAssembly", 0, nullptr, C::ItemGroup,
     {"GROUPINGC", "GROUPINGE"}, nullptr, {}, 0},
    {"TShowPage_Company", KESTROVA_PAGE_CAPTION("Company", "Company Info"), "TfrmCompany", 0, "frmCompany", C::NoPlainUser, {}, nullptr,
     {}, 0},
    {"TShowPage_ListTemplate", KESTROVA_PAGE_CAPTION("ListTemplate", "Form Templates"), "TfrmTemplates", 0, "frmTemplates", C::NoPlainUser,
     {}, nullptr, {}, 0},
    // 52: rights of its own (TShowPage_Recurring)
    {"TShowPage_Recurring", KESTROVA_PAGE_CAPTION("Recurring", "Recurring"), "TfrmRecurring", 0, nullptr, C::None, {}, nullptr, {}, 0},
    {"TShowPage_ActionActivity", KESTROVA_PAGE_CAPTION("ActionActivity", "RMA Action"), "TfrmRMAAction", 0, nullptr, C::Master,
     {"RMAC", "RMAE"}, nullptr, {}, 0},
    {"TShowPage_CustomerContact", KESTROVA_PAGE_CAPTION("CustomerContact", "Customer Contact"), "TfrmVContact", 0, nullptr, C::Any, {"CUSTOMERC", "CUSTOMERE"},
     nullptr, {{{"PersonID", A::Int1}}}, 0},
    {"TShowPage_VendorContact", KESTROVA_PAGE_CAPTION("VendorContact", "Vendor Contact"), "TfrmVContact", 0, nullptr, C::Any, {"VENDORC", "VENDORE"},
     nullptr, {{{"PersonID", A::Int1}}}, 0},
    // 56: a dialog the page frees when it closes (TShowPage_ProjectExpensePayment)
    {"TShowPage_ProjectExpensePayment", KESTROVA_PAGE_CAPTION("ProjectExpensePayment", "Project Expense Payment"),
     "TfrmProjectExpensePayment", 0, nullptr, C::CreateWhenNew, {"PROJEXPENSEPAYMENT"}, nullptr, {{{"ProjectID", A::Int1}}}, pfDialog},
    // lists and single-window pages
    {"TShowPage_ListSalesInvoice", KESTROVA_PAGE_CAPTION("ListSalesInvoice", "Sales Invoices"), "TfrmARInvoices", 1, "TfrmARInvoices_1",
     C::Any, {"SALESL"}, nullptr, {}, 0},
    {"TShowPage_ListDeliveryOrder", KESTROVA_PAGE_CAPTION("ListDeliveryOrder", "Delivery Orders"), "TfrmARInvoices", 0, "TfrmARInvoices_0",
     C::Any, {"DOL"}, nullptr, {}, 0},
    {"TShowPage_ListPurchaseInvoice", KESTROVA_PAGE_CAPTION("ListPurchaseInvoice", "Purchase Invoices"), "TfrmAPInvoices", 1,
     "TfrmAPInvoices_1", C::Any, {"PURCHASEL"}, nullptr, {}, 0},
    {"TShowPage_ListReceiptItem", KESTROVA_PAGE_CAPTION("ListReceiptItem", "Receive Items"), "TfrmAPInvoices", 0, "TfrmAPInvoices_0", C::Any,
     {"RECEIVEITEML"}, nullptr, {}, 0},
    {"TShowPage_ListSalesOrder", KESTROVA_PAGE_CAPTION("ListSalesOrder", "Sales Orders"), "TfrmSalesOrders", 0, "frmSalesOrders", C::Any,
     {"SOL"}, nullptr, {}, 0},
    {"TShowPage_ListQuotation", KESTROVA_PAGE_CAPTION("ListQuotation", "Sales Quotations"), "TfrmQuotations", 0, "frmQuotations", C::Any,
     {"QUOTATIONL"}, nullptr, {}, 0},
    {"TShowPage_ListPurchaseOrder", KESTROVA_PAGE_CAPTION("ListPurchaseOrder", "Purchase Orders"), "TfrmPurchaseOrders", 0,
     "frmPurchaseOrders", C::Any, {"POL"}, nullptr, {}, 0},
    {"TShowPage_ListInventoryAdjustment", KESTROVA_PAGE_CAPTION("ListInventoryAdjustment", "Inventory Adjustments"), "TfrmAdjInventories",
     0, "frmAdjInventories", C::Any, {"INVADJUSTMENTL"}, nullptr, {}, 0},
    {"TShowPage_ListVendorPayment", KESTROVA_PAGE_CAPTION("ListVendorPayment", "Purchase Payments"), "TfrmAPCheques", 0, "frmAPCheques",
     C::Any, {"MAKEPAYMENTL"}, nullptr, {}, 0},
    {"TShowPage_ListCustReceipt", KESTROVA_PAGE_CAPTION("ListCustReceipt", "Sales Receipts"), "TfrmARPayments", 0, "frmARPayments", C::Any,
     {"CASHRECEIVEL"}, nullptr, {}, 0},
    {"TShowPage_ListSalesReturn", KESTROVA_PAGE_CAPTION("ListSalesReturn", "Sales Returns"), "TfrmCreditMemos", 0, "frmCreditMemos", C::Any,
     {"CML"}, nullptr, {}, 0},
    {"TShowPage_ListPurchaseReturn", KESTROVA_PAGE_CAPTION("ListPurchaseReturn", "Purchase Returns"), "TfrmDebitMemos", 0, "frmDebitMemos",
     C::Any, {"DML"}, nullptr, {}, 0},
    {"TShowPage_ListJournalVoucher", KESTROVA_PAGE_CAPTION("ListJournalVoucher", "Journal Vouchers"), "TfrmJVs", 1, "TfrmJVs_1", C::Any,
     {"JVL"}, nullptr, {}, 0},
    {"TShowPage_ListOtherPayment", KESTROVA_PAGE_CAPTION("ListOtherPayment", "Payment"), "TfrmJVs", 2, "TfrmJVs_2", C::Any, {"OPL"}, nullptr,
     {}, 0},
    {"TShowPage_ListOtherDeposit", KESTROVA_PAGE_CAPTION("ListOtherDeposit", "Deposit"), "TfrmJVs", 3, "TfrmJVs_3", C::Any, {"ODL"}, nullptr,
     {}, 0},
    {"TShowPage_ListStockTransfer", KESTROVA_PAGE_CAPTION("ListStockTransfer", "Items Transfers"), "TfrmStockTransfers", 0,
     "frmStockTransfers", C::Any, {"ITEMTRANSFERC", "ITEMTRANSFERE", "ITEMTRANSFERD"}, nullptr, {}, 0},
    {"TShowPage_ListWarehouse", KESTROVA_PAGE_CAPTION("ListWarehouse", "Warehouses"), "TfrmWarehouses", 0, "frmWarehouses", C::Any,
     {"WAREHOUSEC", "WAREHOUSEE", "WAREHOUSED"}, nullptr, {}, 0},
    {"TShowPage_ListComissionRange", KESTROVA_PAGE_CAPTION("ListComissionRange", "Commission Ranges"), "TfrmCommisionRange", 0,
     "frmCommisionRange", C::Any, {"COMMISSION"}, nullptr, {}, 0},
    {"TShowPage_ListCurrency", KESTROVA_PAGE_CAPTION("ListCurrency", "Currencies"), "TfrmCurrencies", 0, "frmCurrencies", C::NoPlainUser, {},
     nullptr, {}, 0},
    {"TShowPage_ListCustomer", KESTROVA_PAGE_CAPTION("ListCustomer", "Customers"), "TfrmCustomers", 0, "frmCustomers", C::Any,
     {"CUSTOMERC", "CUSTOMERE", "CUSTOMERD"}, nullptr, {}, 0},
    {"TShowPage_ListCustomerType", KESTROVA_PAGE_CAPTION("ListCustomerType", "Customer Types"), "TfrmCusTypes", 0, "frmCusTypes", C::NoPlainUser, {}, nullptr, {}, 0},
    {"TShowPage_ListDepartment", KESTROVA_PAGE_CAPTION("ListDepartment", "Departments"), "TfrmDepartments", 0, "frmDepartments", C::Any,
     {"DEPTC", "DEPTE", "DEPTD"}, nullptr, {}, 0},
    {"TShowPage_ListChartOfAccount", KESTROVA_PAGE_CAPTION("ListChartOfAccount", "Chart of Accounts"), "TfrmGLAccounts", 0, "frmGLAccounts",
     C::Any, {"COAC", "COAE", "COAD"}, nullptr, {}, 0},
    {"TShowPage_ListItemCategory", KESTROVA_PAGE_CAPTION("ListItemCategory", "Item Categories"), "TfrmItemCategories", 0,
     "frmItemCategories", C::None, {}, nullptr, {}, 0},
    {"TShowPage_ListItem", KESTROVA_PAGE_CAPTION("ListItem", "Items"), "TfrmItems", 0, "frmItems", C::Any, {"ITEMC", "ITEME", "ITEMD"},
     nullptr, {}, 0},
    {"TShowPage_ListProject", KESTROVA_PAGE_CAPTION("ListProject", "Projects"), "TfrmProjects", 0, "frmProjects", C::Any,
     {"PROJC", "PROJE", "PROJD"}, nullptr, {}, 0},
    {"TShowPage_ListSalesman", KESTROVA_PAGE_CAPTION("ListSalesman", "Salesmans"), "TfrmSalesmen", 0, "frmsalesmen", C::Any, {"COMMISSION"}, nullptr,
     {}, 0},
    {"TShowPage_ListTerm", KESTROVA_PAGE_CAPTION("ListTerm", "Terms"), "TfrmTerms", 0, "frmTerms", C::NoPlainUser, {}, nullptr, {}, 0},
    {"TShowPage_ListTax", KESTROVA_PAGE_CAPTION("ListTax", "Taxes"), "TfrmTaxes", 0, "frmTaxes", C::NoPlainUser, {}, nullptr, {}, 0},
    {"TShowPage_ListShipment", KESTROVA_PAGE_CAPTION("ListShipment", "Shipments"), "TfrmShipments", 0, "frmShipments", C::NoPlainUser, {}, nullptr,
     {}, 0},
    {"TShowPage_ListVendor", KESTROVA_PAGE_CAPTION("ListVendor", "Vendors"), "TfrmVendors", 0, "frmVendors", C::Any,
     {"VENDORC", "VENDORE", "VENDORD"}, nullptr, {}, 0},
    {"TShowPage_ListBOMCategory", KESTROVA_PAGE_CAPTION("ListBOMCategory", "Product Categories"), "TfrmBOMCategorys", 0, "frmBOMCategorys",
     C::None, {}, nullptr, {}, 0},
    {"TShowPage_ListBOM", KESTROVA_PAGE_CAPTION("ListBOM", "Bill of Materials"), "TfrmBOMList", 0, "frmBOMList", C::Any, {"BOML"}, nullptr,
     {}, 0},
    {"TShowPage_ListConversionStandardCostAdj", KESTROVA_PAGE_CAPTION("ListConversionStandardCostAdj", "Standard Conversion Costs"),
     "TfrmConvStandardCosts", 0, "frmConvStandardCosts", C::Any, {"CONVSTDCOSTC", "CONVSTDCOSTE", "CONVSTDCOSTD"}, nullptr, {}, 0},
    {"TShowPage_ListConversionStandardCost", KESTROVA_PAGE_CAPTION("ListConversionStandardCost", "Conversion Costs"),
     "TfrmLstConvertionCost", 0, "frmLstConvertionCost", C::None, {}, nullptr, {}, 0},
    {"TShowPage_ListFixedAsset", KESTROVA_PAGE_CAPTION("ListFixedAsset", "Fixed Assets"), "TfrmFixedAssets", 0, "frmFixedAssets", C::Any,
     {"FAL"}, nullptr, {}, 0},
    {"TShowPage_ListFixedAssetType", KESTROVA_PAGE_CAPTION("ListFixedAssetType", "Fixed Asset Types"), "TfrmFATypes", 0, "frmFATypes",
     C::Any, {"FAL"}, nullptr, {}, 0},
    {"TShowPage_ListFiscalFixedAssetType", KESTROVA_PAGE_CAPTION("ListFiscalFixedAssetType", "Fiscal Fixed Asset Types"), "TfrmFisFATypes",
     0, "frmFisFATypes", C::Any, {"FAL"}, nullptr, {}, 0},
    {"TShowPage_ListItemStandardCostAdj", KESTROVA_PAGE_CAPTION("ListItemStandardCostAdj", "Standard Item Costs"),
     "TfrmItemStandardCosts", 0, "frmItemStandardCosts", C::Any, {"STDCOSTC", "STDCOSTE", "STDCOSTD"}, nullptr, {}, 0},
    {"TShowPage_ListMaterialRelease", KESTROVA_PAGE_CAPTION("ListMaterialRelease", "Material Releases"), "TfrmMaterialReleases", 0,
     "frmMaterialReleases", C::Any, {"MRL"}, nullptr, {}, 0},
    {"TShowPage_ListPersonInCharge", KESTROVA_PAGE_CAPTION("ListPersonInCharge", "Persons in Charges"), "TfrmPersonsInCharge", 0,
     "frmPersonsInCharge", C::None, {}, nullptr, {}, 0},
    {"TShowPage_ListProdDepartment", KESTROVA_PAGE_CAPTION("ListProdDepartment", "Production Departments"), "TfrmProdDepartments", 0,
     "frmProdDepartments", C::None, {}, nullptr, {}, 0},
    {"TShowPage_ListProductResult", KESTROVA_PAGE_CAPTION("ListProductResult", "Product and Material Results"), "TfrmProdMatResults", 0,
     "frmProdMatResults", C::Any, {"FGL"}, nullptr, {}, 0},
    {"TShowPage_ListWorkOrder", KESTROVA_PAGE_CAPTION("ListWorkOrder", "Work Orders"), "TfrmWOList", 0, "frmWOList", C::Any, {"PORDERL"},
     nullptr, {}, 0},
    {"TShowPage_ListProductMaterialStatus", KESTROVA_PAGE_CAPTION("ListProductMaterialStatus", "Product & Material Status"),
     "TfrmProdMatStat", 0, "frmProdMatStat", C::Any, {"PORDERR"}, nullptr, {}, 0},
    {"TShowPage_ListJobCosting", KESTROVA_PAGE_CAPTION("ListJobCosting", "Job Costings"), "TfrmJobCosts", 0, "frmJobCosts", C::Any,
     {"JOBCOSTINGL"}, nullptr, {}, 0},
    {"TShowPage_BankBook", KESTROVA_PAGE_CAPTION("BankBook", "Bank Book"), "TfrmBankBook", 0, nullptr, C::Any, {"BANKBOOK"}, nullptr, {}, 0},
    // 104: a single template window of its own (TShowPage_FieldTempateSelection)
    {"TShowPage_FieldTempateSelection", KESTROVA_PAGE_CAPTION("FieldTempateSelection", "Form Template field selection"),
     "TfrmFieldSelection", 0, "frmFieldSelection", C::NoPlainUser, {}, nullptr, {}, 0},
    {"TShowPage_GLHistory", KESTROVA_PAGE_CAPTION("GLHistory", "Account History"), "TfrmGLHistory", 0, "frmGLHistory", C::Any,
     {"FINANCIALREPORTR"}, nullptr, {}, 0},
    {"TShowPage_GLBudget", KESTROVA_PAGE_CAPTION("GLBudget", "Account Budget"), "TfrmGLBudget", 0, "frmGLBudget", C::Any,
     {"BUDGETC", "BUDGETE", "BUDGETD"}, nullptr, {}, 0},
    {"TShowPage_ItemByWarehouse", KESTROVA_PAGE_CAPTION("ItemByWarehouse", "Items by Warehouses"), "TfrmItemByWarehs", 0, "frmItemByWarehs",
     C::None, {}, nullptr, {}, 0},
    {"TShowPage_GLBalance", KESTROVA_PAGE_CAPTION("GLBalance", "Account Balance"), "TfrmGLBalances", 0, "frmGLBalances", C::Any,
     {"FINANCIALREPORTR"}, nullptr, {}, 0},
    {"TShowPage_ExtractMaintainForm", {"TShowPage_ExtractMaintainForm", ""}, "TfrmMaintainExtractor", 0, "frmMaintainExtractor",
     C::Internet, {}, nullptr, {}, 0},
    {"TShowPage_ItemHistory", KESTROVA_PAGE_CAPTION("ItemHistory", "Item Hitory"), "TfrmHistItem", 0, nullptr, C::None, {}, nullptr, {}, 0},
    // 111: clears the form's page name after showing it (TShowPage_CustomFinancialStatment)
    {"TShowPage_CustomFinancialStatment", KESTROVA_PAGE_CAPTION("CustomFinancialStatment", "Custom Financial Statement"),
     "TfrmFinancialStmt", 0, "frmFinancialStmt", C::Master, {"FINANCIALREPORTC", "FINANCIALREPORTE"}, nullptr, {}, 0},
    {"TShowPage_ListCustomFinancialStatment", KESTROVA_PAGE_CAPTION("ListCustomFinancialStatment", "Custom Financial Statement"),
     "TfrmGLReports", 0, "frmGLReports", C::Any, {"FINANCIALREPORTR", "FINANCIALREPORTC", "FINANCIALREPORTE", "FINANCIALREPORTD"}, nullptr, {}, 0},
    {"TShowPage_ListCustomSPT", KESTROVA_PAGE_CAPTION("ListCustomSPT", "SPT Tahunan"), "TfrmCustomSPT", 0, "frmCustomSPT", C::Any,
     {"TAXR", "TAXC", "TAXE", "TAXD"}, nullptr, {}, 0},
    // the tax form names its window "frmSPTPP": looked for as "TfrmSPTPP", a new one is made each time
    {"TShowPage_CustomSPT", KESTROVA_PAGE_CAPTION("CustomSPT", "SPT Tahunan"), "TfrmSPTPP", 0, "TfrmSPTPP", C::Master, {"TAXC", "TAXE"},
     nullptr, {}, 0},
    {"TShowPage_CustomPPN", KESTROVA_PAGE_CAPTION("CustomPPN", "PPN / PPN BM"), "Tfrm1106", 0, nullptr, C::Master, {"TAXC", "TAXE"}, nullptr,
     {}, 0},
    {"TShowPage_ListCustomPPN", KESTROVA_PAGE_CAPTION("ListCustomPPN", "PPN / PPN BM"), "TfrmPPN1106List", 0, "frmPPN1106List", C::Any,
     {"TAXR", "TAXC", "TAXE", "TAXD"}, nullptr, {}, 0},
    {"TShowPage_ListRecurring", KESTROVA_PAGE_CAPTION("ListRecurring", "Recurrings"), "TfrmRecurrings", 0, "frmRecurrings", C::Any, {"JVC", "OPC", "ODC", "SALESC", "PURCHASEC"},
     nullptr, {}, 0},
    {"TShowPage_ListMemorize", KESTROVA_PAGE_CAPTION("ListMemorize", "Memorize Transaction"), "TfrmMemorizeDetails", 0,
     "frmMemorizeDetails", C::NoPlainUser, {}, nullptr, {}, 0},
    {"TShowPage_Memorize", KESTROVA_PAGE_CAPTION("Memorize", "Memorize Transaction"), "TfrmMemorize", 0, nullptr, C::NoPlainUser, {},
     nullptr, {}, 0},
    {"TShowPage_ListRMA", KESTROVA_PAGE_CAPTION("ListRMA", "RMAs"), "TfrmRMAs", 0, "frmRMAs", C::Any, {"RMAC", "RMAE", "RMAD"}, nullptr, {},
     0},
    {"TShowPage_Reminder", KESTROVA_PAGE_CAPTION("Reminder", "Reminder"), "TfrmReminder", 0, "frmReminder", C::None, {}, nullptr, {}, 0},
    // 122: the window text names the printed form (TShowPage_TemplatePriview)
    {"TShowPage_TemplatePriview", {"TShowPage_TemplatePriview", ""}, "TfrmTemplatePriview", 0, nullptr, C::None, {}, nullptr, {}, 0},
    {"TShowPage_ListRequisition", KESTROVA_PAGE_CAPTION("ListRequisition", "Purchases Requisition"), "TfrmReqs", 0, "frmReqs", C::Any,
     {"REQUISITIONL"}, nullptr, {}, 0},
    // 124: the browser page lives with the browser form (TShowPage_WEBBrowser)
    {"TShowPage_WEBBrowser", {"TShowPage_WEBBrowser", ""}, "TfrmWebBrowser", 0, nullptr, C::None, {}, nullptr, {}, 0},
    {"TShowPage_NewBranch", {"TShowPage_NewBranch", ""}, "TfrmExportNewBranch", 0, nullptr, C::Internet, {}, nullptr, {}, pfDialog},
    {"TShowPage_ProjectCost", KESTROVA_PAGE_CAPTION("ProjectCost", "Labour Cost"), "TfrmProjectCost", 0, nullptr, C::Master,
     {"PROJECTCOSTC", "PROJECTCOSTE"}, nullptr, {}, 0},
    {"TShowPage_ListProjectCost", KESTROVA_PAGE_CAPTION("ListProjectCost", "Labour Costs"), "TfrmProjectCosts", 0, "frmProjectCosts",
     C::Any, {"PROJECTCOSTC", "PROJECTCOSTE", "PROJECTCOSTD"}, nullptr, {}, 0},
    {"TShowPage_ProjectStdCost", KESTROVA_PAGE_CAPTION("ProjectStdCost", "Labour Cost Adjustment"), "TfrmProjectStdCost", 0, nullptr,
     C::Master, {"PROJSTDCOSTC", "PROJSTDCOSTE"}, nullptr, {}, 0},
    {"TShowPage_ListProjectStdCost", KESTROVA_PAGE_CAPTION("ListProjectStdCost", "Labour Cost Adjustments"), "TfrmProjectStdCosts", 0,
     "frmProjectStdCosts", C::Any, {"PROJSTDCOSTC", "PROJSTDCOSTE", "PROJSTDCOSTD"}, nullptr, {}, 0},
    {"TShowPage_TransactionSerialNumber", KESTROVA_PAGE_CAPTION("TransactionSerialNumber", "Transaction Serial Numbers"),
     "TfrmTransactionSerialNumber", 0, nullptr, C::CreateWhenNew, {"ENTERSERIALNUMBER"}, nullptr, {}, 0},
    {"TShowPage_MaterialStdCost", KESTROVA_PAGE_CAPTION("MaterialStdCost", "Material Budget & Price Adj."), "TfrmMaterialStdCost", 0,
     nullptr, C::Master, {"PRICEADJC", "PRICEADJE"}, nullptr, {}, 0},
    {"TShowPage_ListMatStdCost", KESTROVA_PAGE_CAPTION("ListMatStdCost", "Material Budget & Price Adjustments"), "TfrmMaterialStdCosts", 0,
     "frmMaterialStdCosts", C::Any, {"PRICEADJC", "PRICEADJE", "PRICEADJD", "PRICEADJR"}, nullptr, {}, 0},
    {"TShowPage_CustomerClaim", KESTROVA_PAGE_CAPTION("CustomerClaim", "RMA"), "TfrmCustomerClaim", 0, nullptr, C::Master, {"RMAC", "RMAE"},
     nullptr, {}, 0},
    {"TShowPage_PriceAnalysis", KESTROVA_PAGE_CAPTION("PriceAnalysis", "Work Price Analysis"), "TfrmPriceAnalysis", 0, nullptr, C::Master,
     {"PROJANALYSISC", "PROJANALYSISE"}, nullptr, {{{"MemorizedID", A::Int1}}}, pfApply},
    {"TShowPage_ListPriceAnalysis", KESTROVA_PAGE_CAPTION("ListPriceAnalysis", "Works Price Analysis"), "TfrmPriceAnalysises", 0,
     "frmPriceAnalysises", C::Any, {"PROJANALYSISC", "PROJANALYSISE", "PROJANALYSISD"}, nullptr, {}, 0},
    {"TShowPage_ActionActivities", KESTROVA_PAGE_CAPTION("ActionActivities", "RMAs Action"), "TfrmActionActivites", 0, "frmActionActivites",
     C::Any, {"RMAC", "RMAE", "RMAD"}, nullptr, {}, 0},
    {"TShowPage_ListTransactionSerialNumber", KESTROVA_PAGE_CAPTION("ListTransactionSerialNumber", "Transactions Serial Number Entries"),
     "TfrmTransactionSNEntries", 0, "frmTransactionSNEntries", C::Any, {"ENTERSERIALNUMBER"}, nullptr, {}, 0},
    {"TShowPage_ContractorProject", KESTROVA_PAGE_CAPTION("ContractorProject", "Contractor Project"), "TfrmContractorProject", 0, nullptr,
     C::Master, {"PROJC", "PROJE"}, nullptr, {{{"MemorizedID", A::Int1}}}, pfApply},
    {"TShowPage_MatInUsed", KESTROVA_PAGE_CAPTION("MatInUsed", "Material In Used"), "TfrmMatInUsed", 0, nullptr, C::Master,
     {"MATINUSEDC", "MATINUSEDE"}, nullptr, {}, pfJournal},
    {"TShowPage_ListMatInUsed", KESTROVA_PAGE_CAPTION("ListMatInUsed", "Material(s) In Used"), "TfrmMatInUses", 0, "frmMatInUses", C::Any,
     {"MATINUSEDC", "MATINUSEDE", "MATINUSEDD"}, nullptr, {}, 0},
    {"TShowPage_ProjectEnding", KESTROVA_PAGE_CAPTION("ProjectEnding", "Project Ending"), "TfrmProjectEnding", 0, nullptr, C::Master,
     {"PROJENDINGC", "PROJENDINGE"}, nullptr, {}, 0},
    {"TShowPage_ListProjectEnding", KESTROVA_PAGE_CAPTION("ListProjectEnding", "Project(s) Ending"), "TfrmProjectsEnding", 0,
     "frmProjectsEnding", C::Any, {"PROJENDINGC", "PROJENDINGE", "PROJENDINGD"}, nullptr, {}, 0},
    {"TShowPage_EximPreferencesForm", {"TShowPage_EximPreferencesForm", ""}, "TfrmEximPref", 0, "frmEximPref", C::Any, {"EXTRACTDATA", "IMPORTDATA"}, nullptr, {},
     pfDialog},
    {"TShowPage_CreateAccountantCopy", {"TShowPage_CreateAccountantCopy", ""}, "TfrmCreateAccountantCopy", 0, "frmCreateAccountantCopy",
     C::Internet, {}, nullptr, {}, pfDialog},
    {"TShowPage_ProjectControl", KESTROVA_PAGE_CAPTION("ProjectControl", "Quantity and Cost Control"), "TfrmProjectsControl", 0,
     "frmProjectsControl", C::Any, {"PROJCONTROLR"}, nullptr, {}, 0},
    {"TShowPage_ProjectSurvey", KESTROVA_PAGE_CAPTION("ProjectSurvey", "Project Survey"), "TfrmProjectSurvey", 0, nullptr, C::Master,
     {"PROJSURVEYC", "PROJSURVEYE"}, nullptr, {}, 0},
    {"TShowPage_ListProjectSurvey", KESTROVA_PAGE_CAPTION("ListProjectSurvey", "Project Surveys"), "TfrmProjectSurveys", 0,
     "frmProjectSurveys", C::Any, {"PROJSURVEYC", "PROJSURVEYE", "PROJSURVEYD"}, nullptr, {}, 0},
    // 148: one import window per kind (TShowPage_Import)
    {"TShowPage_Import", {"TShowPage_Import", ""}, "TfrmImport", 0, nullptr, C::Any, {"IMPORTDATA"}, nullptr, {}, 0},
    {"TShowPage_SimpleProject", KESTROVA_PAGE_CAPTION("SimpleProject", "Project"), "TfrmProject", 0, nullptr, C::Master, {"PROJC", "PROJE"},
     nullptr, {}, 0},
    {"TShowPage_OBDeptProject", KESTROVA_PAGE_CAPTION("OBDeptProject", "Opening Balance"), "TfrmOBDP", 0, nullptr, C::OwnerEdit, {"DEPTE", "PROJE"}, nullptr, {},
     0},
    // 151: the form is made after the base Show (TShowPage_BudgetDeptProject)
    {"TShowPage_BudgetDeptProject", KESTROVA_PAGE_CAPTION("BudgetDeptProject", "Budget"), "TfrmProjectBudget", 0, nullptr, C::OwnerEdit, {"DEPTE", "PROJE", "BUDGETC", "BUDGETE"},
     nullptr, {}, 0},
    {"TShowPage_ProductRequest", KESTROVA_PAGE_CAPTION("ProductRequest", "Production Request Schedule"), "TfrmProductRequest", 2,
     "TfrmProductRequest_2", C::Any, {"PRODUCTSTATUS"}, nullptr, {}, 0},
    {"TShowPage_MaterialResource", KESTROVA_PAGE_CAPTION("MaterialResource", "Material Resource Schedule"), "TfrmProductRequest", 1,
     "TfrmProductRequest_1", C::Any, {"PRODUCTSTATUS"}, nullptr, {}, 0},
    {"TShowPage_WpaCategory", KESTROVA_PAGE_CAPTION("WpaCategory", "WPA Category"), "TfrmWpaCategory", 0, nullptr, C::None, {}, nullptr, {},
     0},
    {"TShowPage_ListWpaCategory", KESTROVA_PAGE_CAPTION("ListWpaCategory", "WPA Categories"), "TfrmWpaCategories", 0, "frmWpaCategories",
     C::None, {}, nullptr, {}, 0},
    {"TShowPage_TaxNumber", KESTROVA_PAGE_CAPTION("TaxNumber", "Tax Number"), "TfrmTaxNumber", 0, nullptr, C::None, {}, nullptr, {}, 0},
    {"TShowPage_ListTaxNumber", KESTROVA_PAGE_CAPTION("ListTaxNumber", "Tax Numbers"), "TfrmTaxNumbers", 0, "frmTaxNumbers", C::None, {},
     nullptr, {}, 0},
    {"TShowPage_StockOpname", KESTROVA_PAGE_CAPTION("StockOpname", "Stock Opname"), "TfrmStockOpname", 0, nullptr, C::Document,
     {"INVADJUSTMENTC", "INVADJUSTMENTV", "INVADJUSTMENTE"}, nullptr, {}, 0},
    {"TShowPage_ListStockOpname", KESTROVA_PAGE_CAPTION("ListStockOpname", "Stock Opname"), "TfrmStockOpnames", 0, "frmStockOpnames",
     C::Any, {"INVADJUSTMENTL"}, nullptr, {}, 0},
};

#undef KESTROVA_PAGE_CAPTION

// Ties the table to the count declared in the header, so a row added or removed without changing
// that number stops the build. It compares numbers only; whether each row has a class and is
// registered shows itself at run time.
static_assert(std::size(PageEntries) == size_t(ShowPageFormCount));

// Searches the rows in order and returns a reference into the static table, which stays valid for
// the whole run, so pages can keep it without copying.
TPageEntry& FindPageEntry(const char* pageName)
{
    // Compares whole names with regard to case, and the first match wins, so a second row with the
    // same page name would never be reached.
    for (TPageEntry& entry : PageEntries)
        if (qstrcmp(entry.PageName, pageName) == 0)
            return entry;
    // A missing row is a mistake in the program and not in the user's input. It surfaces when the
    // page object is constructed, as its constructor makes this search.
    throw EAssertionFailed(QStringLiteral("No page description for %1").arg(QString::fromLatin1(pageName)));
}

// Answers no whenever it cannot tell: for a null right name, as the unused places of a row hold,
// and while there is no rights object. The checks can thus run over fixed positions without
// testing for null themselves.
bool HasRight(const char* column)
{
    // Fetched anew at each call and not cached, so a change of user takes effect at the next test.
    const TUserPrivilage* rights = GetUserPrivilage();
    // The order of the operands matters, as the two null tests must pass before the name is
    // converted and the object is used.
    return column && rights && rights->HasRight(QString::fromLatin1(column));
}

// Gives an empty text for the integer parameters. It is called only for Text1 and above, so the
// default branch is a fallback.
QString ArgText(const TParamData& p, TArg arg)
{
    // Spelled out case by case because the parameters are separate members of TParamData and
    // cannot be indexed by the enum value.
    switch (arg) {
    case TArg::Text1: return p.Text1;
    case TArg::Text2: return p.Text2;
    case TArg::Text3: return p.Text3;
    default: return {};
    }
}

// The counterpart for the integers, giving 0 for a text parameter. A property that must tell "not
// given" from 0 cannot do so through this function.
int32_t ArgInt(const TParamData& p, TArg arg)
{
    // A new integer parameter needs its case here and its enum value before Text1, as OpenNewForm
    // separates the two kinds by that order.
    switch (arg) {
    case TArg::Int1: return p.Int1;
    case TArg::Int2: return p.Int2;
    case TArg::Int3: return p.Int3;
    case TArg::Int4: return p.Int4;
    case TArg::Int5: return p.Int5;
    case TArg::Int6: return p.Int6;
    default: return 0;
    }
}

// ------------------------------------------------------------------ the page classes

// A page described by its row of PageEntries.
class TTablePage : public TShowPage {
public:
    // Binds the row first and then takes the caption from it. The caption text is fixed at this
    // moment; an unknown page name throws here, before any object exists to be shown.
    explicit TTablePage(const char* pageName) : FEntry(FindPageEntry(pageName)) { SetCaption(FEntry.Caption.Text()); }

    // Turns a transaction number into the record key the page works with, stores it in the page
    // and returns it. For a sales invoice and transaction 1234 it runs "Select ARINVOICEID from
    // ARINV where TRANSACTIONID = 1234" and takes the first column of the first row.
    int32_t GetRecordID(int32_t transactionID) override
    {
        // Pages without a statement leave the translation to the base class.
        if (!FEntry.RecordIDSQL)
            return TShowPage::GetRecordID(transactionID);
        // The query object is borrowed: it is closed after use but not deleted here.
        TIBSQL* q = LookupSQL();
        // Without this test the call below would dereference null.
        if (!q)
            throw Exception(ShowPageFormsText::NO_COMPANY.Text());
        // The number is written into the statement as text. It comes from an int32_t, so it can
        // only be digits with an optional minus sign and needs no quoting.
        ExecSQLText(*q, QString::fromLatin1(FEntry.RecordIDSQL).replace(QLatin1String("%d"), QString::number(transactionID)));
        // With no matching row the result is -1, which is also the key that CheckRights takes for
        // a new record. The value is copied out here because the query is closed on the next line.
        const int32_t id = q->Eof() ? -1 : q->Fields(0).AsInteger();
        // Leaves the shared query ready for its next user.
        q->Close();
        // Stored so that a following Show tests rights and opens the form for this record without
        // being told the key again.
        SetRecordID(id);
        return id;
    }

    // The standard course of a page. The order counts: rights before anything becomes visible, an
    // open window before a new one, and the form set up completely before the base Show presents
    // it. Overrides that leave out a step have to replace it themselves.
    void Show() override
    {
        // Throws to refuse, so nothing below runs for a user without the right, and an open window
        // is not brought forward either.
        CheckRights();
        // When a window was found it has already been shown by this call, and a second pass
        // through the base Show is not wanted.
        if (ReuseOpenWindow())
            return;
        // Stores the new form in the page, which is how the base Show in the next step comes to
        // know it.
        OpenNewForm();
        TShowPage::Show();
    }

protected:
    // Gives derived pages read access to the row, while the member itself stays private.
    const TPageEntry& Entry() const noexcept { return FEntry; }

    // Compares the record key and the user's rights as the row prescribes, and returns quietly or
    // throws. It reads the key at the time of the call, so GetRecordID or SetRecordID must have
    // run before it.
    void CheckRights() const
    {
        // The positions have no fixed meaning of their own; each case below reads them in its own
        // way.
        const auto& r = FEntry.Rights;
        // -1 stands for a new record and positive values for existing ones. Some pages use a text
        // key instead, and their cases ignore this number.
        const int32_t id = RecordID();
        // There is no default branch, so a compiler that warns about unhandled enum values can
        // point out a check added without a case.
        switch (FEntry.Check) {
        case TCheck::None: return;
        case TCheck::Document:
            // For a new sales invoice (-1) this asks for SALESC only; holding SALESV or SALESE
            // does not help.
            if (id == -1 && !HasRight(r[0]))
                RaiseNoAccess();
            // For invoice 57 either SALESV or SALESE is enough. Only this case raises the message
            // about the missing view right.
            if (id > 0 && !HasRight(r[1]) && !HasRight(r[2]))
                RaiseNoViewRight();
            return;
        case TCheck::Master:
            // Example for customers: -1 asks for CUSTOMERC, 12 asks for CUSTOMERE, and 0 passes
            // without a test.
            if ((id == -1 && !HasRight(r[0])) || (id > 0 && !HasRight(r[1])))
                RaiseNoAccess();
            return;
        case TCheck::MasterAny:
            // Example for work orders: -1 asks for PORDERC, and key 8 is satisfied by PORDERV or
            // PORDERE.
            if ((id == -1 && !HasRight(r[0])) || (id > 0 && !HasRight(r[1]) && !HasRight(r[2])))
                RaiseNoAccess();
            return;
        case TCheck::Warehouse:
            // The comparison is >= and not > as in the cases above, so warehouse 0 needs
            // WAREHOUSEE like all other existing ones.
            if ((id == -1 && !HasRight(r[0])) || (id >= 0 && !HasRight(r[1])))
                RaiseNoAccess();
            return;
        case TCheck::CreateWhenNew:
            // An existing key passes whatever rights the user has; the first right is asked for
            // only with -1.
            if (id == -1 && !HasRight(r[0]))
                RaiseNoAccess();
            return;
        case TCheck::Text:
            // Exactly one right is asked for, and there is no text that passes untested. An empty
            // item number asks for ITEMC, "A-100" asks for ITEME.
            if (!HasRight(RecordIDText().isEmpty() ? r[0] : r[1]))
                RaiseNoAccess();
            return;
        case TCheck::ItemGroup:
            // Compares text, so only the exact string "-1" means a new group.
            if (!HasRight(RecordIDText() == QLatin1String("-1") ? r[0] : r[1]))
                RaiseNoAccess();
            return;
        case TCheck::Any:
            // Runs over all five places including the empty ones, which HasRight answers with no.
            // Finding one held right ends the whole check.
            for (const char* right : r)
                if (HasRight(right))
                    return;
            // Relies on this call throwing: there is no return after it, and control would
            // otherwise run on into the next case.
            RaiseNoAccess();
        case TCheck::NoPlainUser:
            // Only this one level is refused, and the other levels pass without a look at single
            // rights.
            if (GetCurrentUserLevel() == 2)
                RaiseNoAccess();
            return;
        case TCheck::NoAccountant:
            // An exact comparison, so the name must be delivered in capitals for the refusal to
            // take effect.
            if (GetCurrentUserName() == QLatin1String("AKUNTAN"))
                RaiseNoAccess();
            return;
        case TCheck::Internet:
            // Throws by itself when the connection is not allowed, so there is no result to look
            // at.
            CheckNotInternetConnection();
            return;
        case TCheck::OwnerEdit: {
            // The opening balance names its owner in Int2, the budget in Int1 (0 a department).
            const int32_t owner = qstrcmp(FEntry.PageName, "TShowPage_BudgetDeptProject") == 0 ? Params().Int1 : Params().Int2;
            // Owner 0 asks for DEPTE and any other value for PROJE. With Int2 = 0 the opening
            // balance needs DEPTE; with Int2 = 7 it needs PROJE.
            if (!HasRight(owner == 0 ? r[0] : r[1]))
                RaiseNoAccess();
            // The opening balance names no further rights and is done here. The budget goes on, as
            // its row adds BUDGETC and BUDGETE.
            if (!r[2])
                return;
            // Starts at the third place because the first two belong to the owner test. One held
            // right is enough, so a budget for a department needs DEPTE together with BUDGETC or
            // BUDGETE.
            for (size_t i = 2; i < r.size(); ++i)
                if (HasRight(r[i]))
                    return;
            // Reached only when further rights are named and none of them is held.
            RaiseNoAccess();
        }
        }
    }

    // A list or settings window that is open already is brought forward; true when there was one.
    bool ReuseOpenWindow()
    {
        // Pages without a window name, such as single documents, may be open several times side by
        // side.
        if (!FEntry.WindowName)
            return false;
        // The cast gives null both when no child has the name and when the one found is not a
        // TAnchestorForm; either way a new form is made.
        auto* open = qobject_cast<TAnchestorForm*>(FindMDIChildByName(QString::fromLatin1(FEntry.WindowName)));
        if (!open)
            return false;
        // The page takes the existing form as its own so that the base Show acts on it. The
        // properties of the row are not set again and no fill message is posted, so the window
        // keeps the state it had.
        SetForm(open);
        TShowPage::Show();
        return true;
    }

    // The name a window carries before its module renames it: modes give their own names.
    QString WindowNameOfNewForm() const
    {
        // Both names are rebuilt from the row at each call; nothing about the window is stored.
        const QString formClass = QString::fromLatin1(FEntry.FormClass);
        const QString window = FEntry.WindowName ? QString::fromLatin1(FEntry.WindowName) : QString();
        // Only a name of the form "class_mode" is passed on. "TfrmARInvoices" with mode 1 gives
        // "TfrmARInvoices_1", equal to its row, and is returned; "frmSalesOrders" differs from
        // "TfrmSalesOrders_0", so the result is empty and CreatePageForm derives the name from the
        // class.
        return window == formClass + QLatin1Char('_') + QString::number(FEntry.Mode) ? window : QString();
    }

    // Makes the form, sets its properties and flags, and posts the fill message.
    TAnchestorForm* OpenNewForm()
    {
        // Never null: CreatePageForm gives a form or the notice window, or throws. The callers use
        // the result without testing it for that reason.
        TAnchestorForm* form = CreatePageForm(*this, QString::fromLatin1(FEntry.FormClass), FEntry.Mode, WindowNameOfNewForm());
        // Set before the properties, so code that runs while they are assigned already finds the
        // form through the page.
        SetForm(form);
        // Properties are set in row order, so a form whose setters depend on each other sees them
        // in the order written in the table.
        for (const TPageProp& prop : FEntry.Props) {
            // The used entries stand at the front, and the first null name ends the list.
            if (!prop.Name)
                break;
            // Depends on the enum listing all integer parameters before the texts. For the sales
            // invoice CustomerID gets the integer Int1 and DONumber the string Text1.
            if (prop.From >= TArg::Text1)
                form->setProperty(prop.Name, ArgText(Params(), prop.From));
            else
                form->setProperty(prop.Name, ArgInt(Params(), prop.From));
        }
        // The cast fails for forms of another kind, among them the notice window, and these are
        // passed over without an error.
        if (FEntry.Flags & pfJournal)
            if (auto* activity = qobject_cast<TfrmActivity*>(form))
                activity->SetShowJournal(true);
        // Has to happen before the form is shown, because Qt applies a change of modality to a
        // visible window only after it is hidden and shown again.
        if (FEntry.Flags & pfDialog)
            form->setWindowModality(Qt::ApplicationModal);
        // Posted and not sent, so it is handled when messages are next dispatched and not inside
        // this call. By then the properties above are all set.
        if (FEntry.Flags & pfApply)
            PostMessage(form->Handle(), WM_NV_APPLYPAGEPARAMS, 0, 0);
        // Returned so that special pages can add properties or keep a pointer without asking the
        // page for its form.
        return form;
    }

private:
    // A reference into the static table and not a copy, so all objects of one page class share the
    // same row. It must be bound in the constructor and cannot be changed afterwards.
    TPageEntry& FEntry;
};

// Defines a page that behaves entirely as its row says. The name becomes both the class name and
// the string in PageClassName, so it must match the PageName of a row without the prefix; a
// misspelt one still compiles and fails when the page is constructed.
#define KESTROVA_TABLE_PAGE(name)                                                                                      \
    class TShowPage_##name final : public TTablePage {                                                                \
    public:                                                                                                            \
        static constexpr const char* PageClassName = "TShowPage_" #name;                                               \
        TShowPage_##name() : TTablePage(PageClassName) {}                                                              \
    };

// Pages with behaviour of their own derive from TTablePage by hand below.
#define KESTROVA_SPECIAL_PAGE(name)                                                                                    \
    static constexpr const char* PageClassName = "TShowPage_" #name;                                                   \
    TShowPage_##name() : TTablePage(PageClassName) {}

// From here on the page classes follow the order of the table. A line without special code means
// that everything about the page is found in its row, so a change of rights, mode or parameters
// belongs there and not here.
KESTROVA_TABLE_PAGE(SalesInvoice)
KESTROVA_TABLE_PAGE(DeliveryOrder)
KESTROVA_TABLE_PAGE(PurchaseInvoice)
KESTROVA_TABLE_PAGE(ReceiptItem)
KESTROVA_TABLE_PAGE(SalesOrder)
KESTROVA_TABLE_PAGE(Quotation)
KESTROVA_TABLE_PAGE(Requisition)
KESTROVA_TABLE_PAGE(PurchaseOrder)
KESTROVA_TABLE_PAGE(InventoryAdjustment)
KESTROVA_TABLE_PAGE(VendorPayment)
KESTROVA_TABLE_PAGE(CustReceipt)
KESTROVA_TABLE_PAGE(BankReconciliation)
KESTROVA_TABLE_PAGE(SalesReturn)
KESTROVA_TABLE_PAGE(PurchaseReturn)
KESTROVA_TABLE_PAGE(JournalVoucher)
KESTROVA_TABLE_PAGE(OtherPayment)
KESTROVA_TABLE_PAGE(OtherDeposit)
KESTROVA_TABLE_PAGE(StockTransfer)
KESTROVA_TABLE_PAGE(Warehouse)
KESTROVA_TABLE_PAGE(ComissionRange)
KESTROVA_TABLE_PAGE(Currency)
KESTROVA_TABLE_PAGE(Customer)
KESTROVA_TABLE_PAGE(CustomerType)
KESTROVA_TABLE_PAGE(Department)
KESTROVA_TABLE_PAGE(ChartOfAccount)
KESTROVA_TABLE_PAGE(ItemCategory)
KESTROVA_TABLE_PAGE(Item)
KESTROVA_TABLE_PAGE(Salesman)
KESTROVA_TABLE_PAGE(Term)
KESTROVA_TABLE_PAGE(Tax)
KESTROVA_TABLE_PAGE(Shipment)
KESTROVA_TABLE_PAGE(Vendor)
KESTROVA_TABLE_PAGE(BOMCategory)
KESTROVA_TABLE_PAGE(BOM)
KESTROVA_TABLE_PAGE(ConversionStandardCostAdj)
KESTROVA_TABLE_PAGE(ConversionStandardCost)
KESTROVA_TABLE_PAGE(FixedAsset)
KESTROVA_TABLE_PAGE(FixedAssetType)
KESTROVA_TABLE_PAGE(FiscalFixedAssetType)
KESTROVA_TABLE_PAGE(ItemStandardCostAdj)
KESTROVA_TABLE_PAGE(MaterialRelease)
KESTROVA_TABLE_PAGE(PersonInCharge)
KESTROVA_TABLE_PAGE(ProdDepartment)
KESTROVA_TABLE_PAGE(ProductResult)
KESTROVA_TABLE_PAGE(WorkOrder)

// A new job costing needs the create right, also when it copies an existing one (Int2 = 1);
// an existing one the view or the edit right. The form takes the copy flag from Int2.
class TShowPage_JobCosting final : public TTablePage {
public:
    // The row has no check of its own, and this Show neither calls CheckRights nor looks for an
    // open window; the tests below replace the standard ones.
    KESTROVA_SPECIAL_PAGE(JobCosting)
    void Show() override
    {
        // The key of the costing to open or, with the copy flag, of the one to copy from.
        const int32_t id = RecordID();
        // The copy flag counts for more than the key: opening costing 50 with Int2 = 1 asks for
        // the create right, since the result will be a new record.
        if ((Params().Int2 == 1 || id == -1) && !HasRight("JOBCOSTINGC"))
            RaiseNoAccess();
        // Skipped for copies, so a user with only the create right can copy a costing. Without the
        // flag, key 50 needs the view or the edit right.
        if (Params().Int2 != 1 && id > 0 && !HasRight("JOBCOSTINGV") && !HasRight("JOBCOSTINGE"))
            RaiseNoViewRight();
        // Set right after the form is made and before it is shown. The fill message posted by
        // OpenNewForm is still waiting at this point, so the form can rely on the flag when it
        // handles the message.
        OpenNewForm()->setProperty("CopyFlag", Params().Int2 == 1);
        TShowPage::Show();
    }
};

// Of this group only ItemGroup opens a new window each time; the other four name a window in their
// rows and are brought forward when open.
KESTROVA_TABLE_PAGE(QuickSetup)
KESTROVA_TABLE_PAGE(Preferences)
KESTROVA_TABLE_PAGE(ItemGroup)
KESTROVA_TABLE_PAGE(Company)
KESTROVA_TABLE_PAGE(ListTemplate)

// An existing recurring template needs the create right of its document type (Int2); the
// form gets the source document (Int1), the type, the result buffer and the caller.
class TShowPage_Recurring final : public TTablePage {
public:
    // The right depends on a call parameter and not on the row, so the row says None and the test
    // is written out here.
    KESTROVA_SPECIAL_PAGE(Recurring)
    void Show() override
    {
        // New templates and calls without a document type are not tested; the test concerns only
        // existing ones whose type is known.
        if (RecordID() > 0 && Params().Int2 != 0) {
            const char* right = nullptr;
            // These numbers must agree with the types the callers pass in Int2. An existing
            // template with Int2 = 21, for example, is opened only for users who hold SALESC.
            switch (Params().Int2) {
            case 18: right = "JVC"; break;
            case 19: right = "OPC"; break;
            case 20: right = "ODC"; break;
            case 21: right = "SALESC"; break;
            case 22: right = "PURCHASEC"; break;
            default: break;
            }
            // Although the right asked for is a create right, the message raised is the one about
            // viewing, as the user is opening something that exists.
            if (right && !HasRight(right))
                RaiseNoViewRight();
        }
        // The rights are settled by now, so a refusal leaves no half-made form behind.
        TAnchestorForm* form = OpenNewForm();
        // Both values are set here by hand because the row lists no properties for this page; they
        // must be in place before the base Show.
        form->setProperty("SourceID", Params().Int1);
        form->setProperty("RecurringType", Params().Int2);
        TShowPage::Show();
    }
};

// The two contact pages open the same form class with the person in Int1 and differ in caption and
// in the rights asked for: either customer right for one, either vendor right for the other.
KESTROVA_TABLE_PAGE(ActionActivity)
KESTROVA_TABLE_PAGE(CustomerContact)
KESTROVA_TABLE_PAGE(VendorContact)

// A modal dialog for one project (Int1; 0 means none and is passed as -1), freed when it closes.
class TShowPage_ProjectExpensePayment final : public TTablePage {
public:
    // Replaces the standard Show because the page, and not the form, decides when the dialog is
    // deleted. The modality still comes from pfDialog in the row.
    KESTROVA_SPECIAL_PAGE(ProjectExpensePayment)
    void Show() override
    {
        // A new payment (-1) needs PROJEXPENSEPAYMENT; the test has to be called here as the
        // inherited Show is not used.
        CheckRights();
        // Must precede OpenNewForm, which copies Int1 into the ProjectID property. The change is
        // made in the page's parameters themselves, so later readers see -1 as well.
        if (Params().Int1 == 0)
            Params().Int1 = -1;
        // A guarded pointer, because the dialog may delete itself while it is shown; it then turns
        // null by itself.
        const QPointer<TAnchestorForm> form = OpenNewForm();
        // Has to return only after the dialog is closed, since the form is deleted on the next
        // line.
        TShowPage::Show();
        // Harmless when the form is already gone, as deleting null does nothing.
        delete form.data();
    }
};

// The list pages. All down to ListJobCosting name a window and so exist once at most; BankBook
// names none and opens anew each time. Lists that share a form class, such as the three on
// TfrmJVs, have a mode in the window name to keep their windows apart.
KESTROVA_TABLE_PAGE(ListSalesInvoice)
KESTROVA_TABLE_PAGE(ListDeliveryOrder)
KESTROVA_TABLE_PAGE(ListPurchaseInvoice)
KESTROVA_TABLE_PAGE(ListReceiptItem)
KESTROVA_TABLE_PAGE(ListSalesOrder)
KESTROVA_TABLE_PAGE(ListQuotation)
KESTROVA_TABLE_PAGE(ListPurchaseOrder)
KESTROVA_TABLE_PAGE(ListInventoryAdjustment)
KESTROVA_TABLE_PAGE(ListVendorPayment)
KESTROVA_TABLE_PAGE(ListCustReceipt)
KESTROVA_TABLE_PAGE(ListSalesReturn)
KESTROVA_TABLE_PAGE(ListPurchaseReturn)
KESTROVA_TABLE_PAGE(ListJournalVoucher)
KESTROVA_TABLE_PAGE(ListOtherPayment)
KESTROVA_TABLE_PAGE(ListOtherDeposit)
KESTROVA_TABLE_PAGE(ListStockTransfer)
KESTROVA_TABLE_PAGE(ListWarehouse)
KESTROVA_TABLE_PAGE(ListComissionRange)
KESTROVA_TABLE_PAGE(ListCurrency)
KESTROVA_TABLE_PAGE(ListCustomer)
KESTROVA_TABLE_PAGE(ListCustomerType)
KESTROVA_TABLE_PAGE(ListDepartment)
KESTROVA_TABLE_PAGE(ListChartOfAccount)
KESTROVA_TABLE_PAGE(ListItemCategory)
KESTROVA_TABLE_PAGE(ListItem)
KESTROVA_TABLE_PAGE(ListProject)
KESTROVA_TABLE_PAGE(ListSalesman)
KESTROVA_TABLE_PAGE(ListTerm)
KESTROVA_TABLE_PAGE(ListTax)
KESTROVA_TABLE_PAGE(ListShipment)
KESTROVA_TABLE_PAGE(ListVendor)
KESTROVA_TABLE_PAGE(ListBOMCategory)
KESTROVA_TABLE_PAGE(ListBOM)
KESTROVA_TABLE_PAGE(ListConversionStandardCostAdj)
KESTROVA_TABLE_PAGE(ListConversionStandardCost)
KESTROVA_TABLE_PAGE(ListFixedAsset)
KESTROVA_TABLE_PAGE(ListFixedAssetType)
KESTROVA_TABLE_PAGE(ListFiscalFixedAssetType)
KESTROVA_TABLE_PAGE(ListItemStandardCostAdj)
KESTROVA_TABLE_PAGE(ListMaterialRelease)
KESTROVA_TABLE_PAGE(ListPersonInCharge)
KESTROVA_TABLE_PAGE(ListProdDepartment)
KESTROVA_TABLE_PAGE(ListProductResult)
KESTROVA_TABLE_PAGE(ListWorkOrder)
KESTROVA_TABLE_PAGE(ListProductMaterialStatus)
KESTROVA_TABLE_PAGE(ListJobCosting)
KESTROVA_TABLE_PAGE(BankBook)

// One template window at a time, for a positive template number in the key text; refused to
// the users the template list is refused to, as it changes the templates.
class TShowPage_FieldTempateSelection final : public TTablePage {
public:
    // Differs from the standard course in refusing a second window instead of bringing the first
    // forward, because the open one may belong to another template.
    KESTROVA_SPECIAL_PAGE(FieldTempateSelection)
    void Show() override
    {
        CheckRights();
        // Tells a text that is no number from the number 0, since toInt gives 0 for both.
        bool numeric = false;
        // Surrounding spaces are accepted, so " 12 " is read as 12.
        const int32_t number = RecordIDText().trimmed().toInt(&numeric);
        // Refuses "abc" because it is not numeric, and "0" and "-3" because template numbers start
        // at 1. The message shows the text before trimming.
        if (!numeric || number <= 0)
            throw Exception(Format(ShowPageFormsText::MSG_BADTEMPLATENUMBER.Text(), {RecordIDText()}));
        // Tests for a window of this name whatever its type, and does so before a form is made, so
        // the open one is left untouched.
        if (FindMDIChildByName(QString::fromLatin1(Entry().WindowName)))
            throw Exception(Format(ShowPageFormsText::MSG_TEMPLATEOPENED.Text(), {Caption()}));
        // The page was called with a text key; from here on the number is the record key, and it
        // has to be set before the factory reads the page.
        SetRecordID(number);
        OpenNewForm();
        TShowPage::Show();
        // Comes after the base Show, which gives the form its page name; clearing it earlier would
        // be undone. The form is asked for again and tested, as it may be gone by now.
        if (TAnchestorForm* form = Form())
            form->SetPageName(QString());
    }
};

// ItemHistory names no window and opens a new one at each call; the others in this group reuse an
// open one.
KESTROVA_TABLE_PAGE(GLHistory)
KESTROVA_TABLE_PAGE(GLBudget)
KESTROVA_TABLE_PAGE(ItemByWarehouse)
KESTROVA_TABLE_PAGE(GLBalance)
KESTROVA_TABLE_PAGE(ExtractMaintainForm)
KESTROVA_TABLE_PAGE(ItemHistory)

// The statement designer keeps no page name, so it is not counted among the recent pages.
class TShowPage_CustomFinancialStatment final : public TTablePage {
public:
    // Adds only a closing step to the standard course, so rights, reuse and set-up remain those of
    // the row.
    KESTROVA_SPECIAL_PAGE(CustomFinancialStatment)
    void Show() override
    {
        // Ends either with a new form or with one brought forward. The page name is cleared in
        // both cases, as showing the form has set it again.
        TTablePage::Show();
        if (TAnchestorForm* form = Form())
            form->SetPageName(QString());
    }
};

// ListRecurring opens for a user with any of the five create rights that the recurring page maps
// its document types to. The two must be kept in step when a type is added.
KESTROVA_TABLE_PAGE(ListCustomFinancialStatment)
KESTROVA_TABLE_PAGE(ListCustomSPT)
KESTROVA_TABLE_PAGE(CustomSPT)
KESTROVA_TABLE_PAGE(CustomPPN)
KESTROVA_TABLE_PAGE(ListCustomPPN)
KESTROVA_TABLE_PAGE(ListRecurring)
KESTROVA_TABLE_PAGE(ListMemorize)
KESTROVA_TABLE_PAGE(Memorize)
KESTROVA_TABLE_PAGE(ListRMA)
KESTROVA_TABLE_PAGE(Reminder)

// The preview of a printed form (the report object in Params().Report), titled by Text1.
class TShowPage_TemplatePriview final : public TTablePage {
public:
    // The caption in the row is empty because the title depends on the call; the report itself is
    // handed over in the factory registered at the end.
    KESTROVA_SPECIAL_PAGE(TemplatePriview)
    void Show() override
    {
        // Without a report the factory returns null and CreatePageForm throws, so SetCaption is
        // not reached. With "Invoice A" in Text1 the title reads "Preview of Invoice A".
        OpenNewForm()->SetCaption(Format(ShowPageFormsText::STR_PREVIEWOF.Text(), {Params().Text1}));
        TShowPage::Show();
    }
};

// NewBranch, EximPreferencesForm and CreateAccountantCopy in this group are modal through the flag
// in their rows. Unlike the project expense payment they run the standard Show, and the page does
// not delete their forms.
KESTROVA_TABLE_PAGE(ListRequisition)
KESTROVA_TABLE_PAGE(NewBranch)
KESTROVA_TABLE_PAGE(ProjectCost)
KESTROVA_TABLE_PAGE(ListProjectCost)
KESTROVA_TABLE_PAGE(ProjectStdCost)
KESTROVA_TABLE_PAGE(ListProjectStdCost)
KESTROVA_TABLE_PAGE(TransactionSerialNumber)
KESTROVA_TABLE_PAGE(MaterialStdCost)
KESTROVA_TABLE_PAGE(ListMatStdCost)
KESTROVA_TABLE_PAGE(CustomerClaim)
KESTROVA_TABLE_PAGE(PriceAnalysis)
KESTROVA_TABLE_PAGE(ListPriceAnalysis)
KESTROVA_TABLE_PAGE(ActionActivities)
KESTROVA_TABLE_PAGE(ListTransactionSerialNumber)
KESTROVA_TABLE_PAGE(ContractorProject)
KESTROVA_TABLE_PAGE(MatInUsed)
KESTROVA_TABLE_PAGE(ListMatInUsed)
KESTROVA_TABLE_PAGE(ProjectEnding)
KESTROVA_TABLE_PAGE(ListProjectEnding)
KESTROVA_TABLE_PAGE(EximPreferencesForm)
KESTROVA_TABLE_PAGE(CreateAccountantCopy)
KESTROVA_TABLE_PAGE(ProjectControl)
KESTROVA_TABLE_PAGE(ProjectSurvey)
KESTROVA_TABLE_PAGE(ListProjectSurvey)

// One import window per import kind (Int1, kept as the window's tag): while one of that kind
// is open, nothing happens at all.
class TShowPage_Import final : public TTablePage {
public:
    // The row names no window, as a name alone could not tell the import kinds apart; the search
    // below goes by name and tag together.
    KESTROVA_SPECIAL_PAGE(Import)
    void Show() override
    {
        // Comes before the search, so a user without the right gets the refusal even while a
        // window is open.
        CheckRights();
        // Without a main window there is nothing to search, and a new window is made. findChildren
        // also looks below the direct children. The name is tested as a part and without regard to
        // case, so "TfrmImport" and a numbered "frmImport_1" are both recognised.
        if (QWidget* main = GetMainWindow())
            for (TAnchestorForm* open : main->findChildren<TAnchestorForm*>())
                if (open->objectName().contains(QLatin1String("frmImport"), Qt::CaseInsensitive) && Tag(open) == Params().Int1)
                    return;
        // The tag is what the search above compares on the next call; without it a second window
        // of the same kind could be opened.
        SetTag(OpenNewForm(), Params().Int1);
        TShowPage::Show();
    }
};

// SimpleProject tests the project rights by record key, while OBDeptProject goes by the owner in
// Int2 and ignores the key.
KESTROVA_TABLE_PAGE(SimpleProject)
KESTROVA_TABLE_PAGE(OBDeptProject)

// The budget form gets no help topic, page name or caller from the base Show: it runs first,
// while there is no form yet.
class TShowPage_BudgetDeptProject final : public TTablePage {
public:
    // Turns the last two steps of the standard course round, so neither OpenNewForm nor the row
    // can be used to give this form what the base Show would.
    KESTROVA_SPECIAL_PAGE(BudgetDeptProject)
    void Show() override
    {
        // Asks for the owner's edit right by Int1 and then for one of the two budget rights.
        CheckRights();
        // Must stay ahead of OpenNewForm, which stores the form in the page; after that the base
        // Show would act on it.
        TShowPage::Show();
        // Shows the form directly, since the base Show has already run without one.
        ShowPageForm(OpenNewForm());
    }
};

// The first two pages open the same form class in modes 2 and 1 and carry the mode in their window
// names, so both schedules can be open at once.
KESTROVA_TABLE_PAGE(ProductRequest)
KESTROVA_TABLE_PAGE(MaterialResource)
KESTROVA_TABLE_PAGE(WpaCategory)
KESTROVA_TABLE_PAGE(ListWpaCategory)
KESTROVA_TABLE_PAGE(TaxNumber)
KESTROVA_TABLE_PAGE(ListTaxNumber)
KESTROVA_TABLE_PAGE(StockOpname)
KESTROVA_TABLE_PAGE(ListStockOpname)

#undef KESTROVA_TABLE_PAGE
#undef KESTROVA_SPECIAL_PAGE

}  // namespace

// Hands the page classes to the registry and then registers the factory for the one form that is
// made here. A page class not listed below is unknown to the registry even when it has a row.
// TShowPage_WEBBrowser is listed although it is not built on TTablePage here; it comes with the
// browser form.
void RegisterShowPageForms(TRegisterShowPage& registry)
{
    // Keeps the order of the table, so a new page goes to the same position in both lists.
    registry.RegisterClasses({
        ShowPageClass<TShowPage_SalesInvoice>(), ShowPageClass<TShowPage_DeliveryOrder>(), ShowPageClass<TShowPage_PurchaseInvoice>(),
        ShowPageClass<TShowPage_ReceiptItem>(), ShowPageClass<TShowPage_SalesOrder>(), ShowPageClass<TShowPage_Quotation>(),
        ShowPageClass<TShowPage_Requisition>(), ShowPageClass<TShowPage_PurchaseOrder>(), ShowPageClass<TShowPage_InventoryAdjustment>(),
        ShowPageClass<TShowPage_VendorPayment>(), ShowPageClass<TShowPage_CustReceipt>(), ShowPageClass<TShowPage_BankReconciliation>(),
        ShowPageClass<TShowPage_SalesReturn>(), ShowPageClass<TShowPage_PurchaseReturn>(), ShowPageClass<TShowPage_JournalVoucher>(),
        ShowPageClass<TShowPage_OtherPayment>(), ShowPageClass<TShowPage_OtherDeposit>(), ShowPageClass<TShowPage_StockTransfer>(),
        ShowPageClass<TShowPage_Warehouse>(), ShowPageClass<TShowPage_ComissionRange>(), ShowPageClass<TShowPage_Currency>(),
        ShowPageClass<TShowPage_Customer>(), ShowPageClass<TShowPage_CustomerType>(), ShowPageClass<TShowPage_Department>(),
        ShowPageClass<TShowPage_ChartOfAccount>(), ShowPageClass<TShowPage_ItemCategory>(), ShowPageClass<TShowPage_Item>(),
        ShowPageClass<TShowPage_Salesman>(), ShowPageClass<TShowPage_Term>(), ShowPageClass<TShowPage_Tax>(),
        ShowPageClass<TShowPage_Shipment>(), ShowPageClass<TShowPage_Vendor>(), ShowPageClass<TShowPage_BOMCategory>(),
        ShowPageClass<TShowPage_BOM>(), ShowPageClass<TShowPage_ConversionStandardCostAdj>(),
        ShowPageClass<TShowPage_ConversionStandardCost>(), ShowPageClass<TShowPage_FixedAsset>(),
        ShowPageClass<TShowPage_FixedAssetType>(), ShowPageClass<TShowPage_FiscalFixedAssetType>(),
        ShowPageClass<TShowPage_ItemStandardCostAdj>(), ShowPageClass<TShowPage_MaterialRelease>(),
        ShowPageClass<TShowPage_PersonInCharge>(), ShowPageClass<TShowPage_ProdDepartment>(), ShowPageClass<TShowPage_ProductResult>(),
        ShowPageClass<TShowPage_WorkOrder>(), ShowPageClass<TShowPage_JobCosting>(), ShowPageClass<TShowPage_QuickSetup>(),
        ShowPageClass<TShowPage_Preferences>(), ShowPageClass<TShowPage_ItemGroup>(), ShowPageClass<TShowPage_Company>(),
        ShowPageClass<TShowPage_ListTemplate>(), ShowPageClass<TShowPage_Recurring>(), ShowPageClass<TShowPage_ActionActivity>(),
        ShowPageClass<TShowPage_CustomerContact>(), ShowPageClass<TShowPage_VendorContact>(),
        ShowPageClass<TShowPage_ProjectExpensePayment>(), ShowPageClass<TShowPage_ListSalesInvoice>(),
        ShowPageClass<TShowPage_ListDeliveryOrder>(), ShowPageClass<TShowPage_ListPurchaseInvoice>(),
        ShowPageClass<TShowPage_ListReceiptItem>(), ShowPageClass<TShowPage_ListSalesOrder>(), ShowPageClass<TShowPage_ListQuotation>(),
        ShowPageClass<TShowPage_ListPurchaseOrder>(), ShowPageClass<TShowPage_ListInventoryAdjustment>(),
        ShowPageClass<TShowPage_ListVendorPayment>(), ShowPageClass<TShowPage_ListCustReceipt>(),
        ShowPageClass<TShowPage_ListSalesReturn>(), ShowPageClass<TShowPage_ListPurchaseReturn>(),
        ShowPageClass<TShowPage_ListJournalVoucher>(), ShowPageClass<TShowPage_ListOtherPayment>(),
        ShowPageClass<TShowPage_ListOtherDeposit>(), ShowPageClass<TShowPage_ListStockTransfer>(),
        ShowPageClass<TShowPage_ListWarehouse>(), ShowPageClass<TShowPage_ListComissionRange>(), ShowPageClass<TShowPage_ListCurrency>(),
        ShowPageClass<TShowPage_ListCustomer>(), ShowPageClass<TShowPage_ListCustomerType>(), ShowPageClass<TShowPage_ListDepartment>(),
        ShowPageClass<TShowPage_ListChartOfAccount>(), ShowPageClass<TShowPage_ListItemCategory>(), ShowPageClass<TShowPage_ListItem>(),
        ShowPageClass<TShowPage_ListProject>(), ShowPageClass<TShowPage_ListSalesman>(), ShowPageClass<TShowPage_ListTerm>(),
        ShowPageClass<TShowPage_ListTax>(), ShowPageClass<TShowPage_ListShipment>(), ShowPageClass<TShowPage_ListVendor>(),
        ShowPageClass<TShowPage_ListBOMCategory>(), ShowPageClass<TShowPage_ListBOM>(),
        ShowPageClass<TShowPage_ListConversionStandardCostAdj>(), ShowPageClass<TShowPage_ListConversionStandardCost>(),
        ShowPageClass<TShowPage_ListFixedAsset>(), ShowPageClass<TShowPage_ListFixedAssetType>(),
        ShowPageClass<TShowPage_ListFiscalFixedAssetType>(), ShowPageClass<TShowPage_ListItemStandardCostAdj>(),
        ShowPageClass<TShowPage_ListMaterialRelease>(), ShowPageClass<TShowPage_ListPersonInCharge>(),
        ShowPageClass<TShowPage_ListProdDepartment>(), ShowPageClass<TShowPage_ListProductResult>(),
        ShowPageClass<TShowPage_ListWorkOrder>(), ShowPageClass<TShowPage_ListProductMaterialStatus>(),
        ShowPageClass<TShowPage_ListJobCosting>(), ShowPageClass<TShowPage_BankBook>(),
        ShowPageClass<TShowPage_FieldTempateSelection>(), ShowPageClass<TShowPage_GLHistory>(), ShowPageClass<TShowPage_GLBudget>(),
        ShowPageClass<TShowPage_ItemByWarehouse>(), ShowPageClass<TShowPage_GLBalance>(), ShowPageClass<TShowPage_ExtractMaintainForm>(),
        ShowPageClass<TShowPage_ItemHistory>(), ShowPageClass<TShowPage_CustomFinancialStatment>(),
        ShowPageClass<TShowPage_ListCustomFinancialStatment>(), ShowPageClass<TShowPage_ListCustomSPT>(),
        ShowPageClass<TShowPage_CustomSPT>(), ShowPageClass<TShowPage_CustomPPN>(), ShowPageClass<TShowPage_ListCustomPPN>(),
        ShowPageClass<TShowPage_ListRecurring>(), ShowPageClass<TShowPage_ListMemorize>(), ShowPageClass<TShowPage_Memorize>(),
        ShowPageClass<TShowPage_ListRMA>(), ShowPageClass<TShowPage_Reminder>(), ShowPageClass<TShowPage_TemplatePriview>(),
        ShowPageClass<TShowPage_ListRequisition>(), ShowPageClass<TShowPage_WEBBrowser>(), ShowPageClass<TShowPage_NewBranch>(),
        ShowPageClass<TShowPage_ProjectCost>(), ShowPageClass<TShowPage_ListProjectCost>(), ShowPageClass<TShowPage_ProjectStdCost>(),
        ShowPageClass<TShowPage_ListProjectStdCost>(), ShowPageClass<TShowPage_TransactionSerialNumber>(),
        ShowPageClass<TShowPage_MaterialStdCost>(), ShowPageClass<TShowPage_ListMatStdCost>(), ShowPageClass<TShowPage_CustomerClaim>(),
        ShowPageClass<TShowPage_PriceAnalysis>(), ShowPageClass<TShowPage_ListPriceAnalysis>(),
        ShowPageClass<TShowPage_ActionActivities>(), ShowPageClass<TShowPage_ListTransactionSerialNumber>(),
        ShowPageClass<TShowPage_ContractorProject>(), ShowPageClass<TShowPage_MatInUsed>(), ShowPageClass<TShowPage_ListMatInUsed>(),
        ShowPageClass<TShowPage_ProjectEnding>(), ShowPageClass<TShowPage_ListProjectEnding>(),
        ShowPageClass<TShowPage_EximPreferencesForm>(), ShowPageClass<TShowPage_CreateAccountantCopy>(),
        ShowPageClass<TShowPage_ProjectControl>(), ShowPageClass<TShowPage_ProjectSurvey>(), ShowPageClass<TShowPage_ListProjectSurvey>(),
        ShowPageClass<TShowPage_Import>(), ShowPageClass<TShowPage_SimpleProject>(), ShowPageClass<TShowPage_OBDeptProject>(),
        ShowPageClass<TShowPage_BudgetDeptProject>(), ShowPageClass<TShowPage_ProductRequest>(),
        ShowPageClass<TShowPage_MaterialResource>(), ShowPageClass<TShowPage_WpaCategory>(), ShowPageClass<TShowPage_ListWpaCategory>(),
        ShowPageClass<TShowPage_TaxNumber>(), ShowPageClass<TShowPage_ListTaxNumber>(), ShowPageClass<TShowPage_StockOpname>(),
        ShowPageClass<TShowPage_ListStockOpname>(),
    });
    // The preview of a printed form takes over the prepared report its caller handed to the
    // page, and frees it when it closes; a call without a report makes no window.
    RegisterPageForm(QStringLiteral("TfrmTemplatePriview"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        // Gives null when no report was passed and also when the object is of another class; both
        // end in a null result below.
        auto* report = qobject_cast<TfrxReport*>(page.Params().Report);
        // The preview is about to own the report, so the page must not keep a pointer that would
        // dangle once the preview is closed.
        page.Params().Report = nullptr;
        // The registry has parameters of its own that may point to the same report. They are
        // cleared only when they do, so a different report waiting there is left alone.
        if (TRegisterShowPage* pages = GetRegisterShowPage(); pages && pages->Params().Report == report)
            pages->Params().Report = nullptr;
        // Reported to the user by CreatePageForm, which turns a null result into an exception.
        if (!report)
            return nullptr;
        // Takes the report away from its Qt parent. Otherwise the parent would delete it as a
        // child while the unique pointer below also owns it, and it would be freed twice.
        report->setParent(nullptr);
        // Ownership passes with the unique pointer, so the report must not be used here after the
        // call. The cast gives null if the preview is not a TAnchestorForm, which again ends in
        // the exception for a form not made.
        return qobject_cast<TAnchestorForm*>(ShowDocumentPreview(std::unique_ptr<TfrxReport>(report), QString()));
    });
}

// Lists the form classes the table refers to, each one once and in the order of first appearance,
// whether or not a factory is registered for them.
QStringList PageFormClassNames()
{
    QStringList names;
    for (const TPageEntry& entry : PageEntries) {
        const QString name = QString::fromLatin1(entry.FormClass);
        // Needed because pages share forms: TfrmARInvoice stands in the rows of both the sales
        // invoice and the delivery order but appears once in the result. The search is linear,
        // which is enough for a table of this size.
        if (!names.contains(name))
            names << name;
    }
    return names;
}

// Looks up the form class behind a page name. Unlike FindPageEntry it treats an unknown name as an
// ordinary answer, so callers can ask about pages that have no row here.
QString PageFormClassName(const QString& pageClassName)
{
    // The full page name is needed, with its prefix and in the right case: "TShowPage_Tax" gives
    // "TfrmTax", while "Tax" finds nothing.
    for (const TPageEntry& entry : PageEntries)
        if (pageClassName == QLatin1String(entry.PageName))
            return QString::fromLatin1(entry.FormClass);
    // An empty result means that no row has this name; each row has a form class, so the two cases
    // cannot be confused.
    return QString();
}
