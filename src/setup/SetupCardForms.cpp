/*
 * Fills the page registry with a factory for each card and list window of the setup data, so a
 * page can be opened by the window's name alone. The factories run when a page is opened, not at
 * registration, and take the database, the page's parameters and, nearly everywhere, the current
 * user at that moment. Cards receive the record and mostly the caller's window and reply message.
 * Lists need none of these: the plain ones share one window class and differ only in a
 * TMasterListKind, which SmallList completes with a column table and RegisterList stores inside
 * the factory.
 */
#include "setup/SetupCardForms.h"

#include "templates/TemplatesForm.h"

#include "core/DatabaseDM.h"
#include "setup/CompanyForm.h"
#include "setup/PreferenceForm.h"
#include "setup/ComissionDM.h"
#include "setup/ComissionForm.h"
#include "setup/CurrencyDM.h"
#include "setup/CurrencyForm.h"
#include "setup/CurrenciesForm.h"
#include "setup/CusTypeDM.h"
#include "setup/CusTypeForm.h"
#include "setup/DepartmentDM.h"
#include "setup/DepartmentForm.h"
#include "setup/DepartmentsForm.h"
#include "ui/MasterRecordList.h"
#include "setup/OBDeptProjectForm.h"
#include "setup/ProjectBudgetForm.h"
#include "setup/PersonForm.h"
#include "setup/TaxDM.h"
#include "setup/TaxForm.h"
#include "setup/TermDM.h"
#include "setup/VContactForm.h"
#include "setup/PersonDM.h"
#include "setup/PersonListForm.h"
#include "setup/Terms.h"
#include "setup/shipment.h"
#include "setup/shipmentDM.h"
#include "ui/ShowPage.h"

namespace MasterListText {
// constinit has these texts ready before any constructor runs at start-up, so the group below and
// the list kinds can hold their addresses whatever the order of initialisation. The first string
// is the key of the text, the second its English default.
constinit TResString CURRENCY_FIND_HINT{"CURRENCYLIST_FIND_DESC_HINT", "Find by currency name"};
constinit TResString SHIPMENT_FIND_HINT{"SHIPMENTLIST_FIND_DESC_HINT", "Find by shipment method"};
constinit TResString TAX_FIND_CODE_HINT{"TAXLIST_FIND_CODE_HINT", "Find by tax code"};
constinit TResString TAX_FIND_DESC_HINT{"TAXLIST_FIND_DESC_HINT", "Find by tax name"};
constinit TResString TERM_FIND_HINT{"TERMLIST_FIND_DESC_HINT", "Find by terms name"};
constinit TResString CUSTYPE_FIND_HINT{"CUSTYPELIST_FIND_DESC_HINT", "Find by customer type"};
constinit TResString COMMISSION_FIND_HINT{"COMMISSIONLIST_FIND_CODE_HINT", "Find by commission code"};

// The message tables translate these texts.
const TResStringGroup MasterListTexts{&CURRENCY_FIND_HINT, &SHIPMENT_FIND_HINT, &TAX_FIND_CODE_HINT,
                                      &TAX_FIND_DESC_HINT, &TERM_FIND_HINT, &CUSTYPE_FIND_HINT,
                                      &COMMISSION_FIND_HINT};
} // namespace MasterListText

namespace {

// The columns of the small lists: title, the list's and the printed list's sort texts, the item
// of "Sort by".
const TListColumn shipmentColumns[] = {
    {"NAME", "Name", 260, "Name", "Name Desc", "Name", "Name Desc", "Name", "Name1"},
};
// The list sorts by bare field names, while the printed list needs the table name in front.
// TERMMEMO ends after the sort texts, so it can be sorted but brings no item for "Sort by".
const TListColumn termColumns[] = {
    {"TERMNAME", "Name", 180, "TermName", "TermName Desc", "TERMOPMT.TermName", "TERMOPMT.TermName Desc", "Name", "Name1"},
    {"TERMMEMO", "Description", 320, "TermMemo", "TermMemo Desc", "TERMOPMT.TermMemo", "TERMOPMT.TermMemo Desc"},
};
// The two sort texts follow two different queries: the list's query calls the table T, the printed
// one TAX. Sorting by rate downwards is thus "T.RATE Desc" on screen and "TAX.RATE Desc" on paper,
// and a new column needs both forms.
const TListColumn taxColumns[] = {
    {"TAXNAME", "Name", 180, "T.TAXNAME", "T.TAXNAME Desc", "TAX.TAXNAME", "TAX.TAXNAME Desc", "Name", "Name1"},
    {"TAXCODE", "Code", 80, "T.TAXCODE", "T.TAXCODE Desc", "TAX.TAXCODE", "TAX.TAXCODE Desc", "Code", "Code1"},
    {"TAXDESCRIPTION", "Description", 240, "T.TAXDESCRIPTION", "T.TAXDESCRIPTION Desc", "TAX.TAXDESCRIPTION",
     "TAX.TAXDESCRIPTION Desc", "Description", "Description1"},
    {"RATE", "Rate", 80, "T.RATE", "T.RATE Desc", "TAX.RATE", "TAX.RATE Desc", "Rate", "Rate1"},
};
const TListColumn custTypeColumns[] = {
    {"TYPENAME", "Name", 260, "TypeName", "TypeName Desc", "CUSTTYPE.TypeName", "CUSTTYPE.TypeName Desc", "Name", "Name1"},
};
// DESCRIPTION stops after its width, so its remaining members are null: it is shown without any
// sort text or "Sort by" item.
const TListColumn commissionColumns[] = {
    {"CODE", "Code", 100, "Code", "Code Desc", "COMISSIONRANGE.CODE", "COMISSIONRANGE.CODE Desc", "Code", "popSortByCode"},
    {"DESCRIPTION", "Description", 360},
};

// A small list: its columns and sort items, stale on other users' changes, printed in the
// grid's order.
template <int N>
TMasterListKind SmallList(TMasterListKind kind, const TListColumn (&columns)[N], bool printGridOrder = true)
{
    // Only the address of the table is kept, so a table passed here must live as long as the
    // program, as the constants above do. N comes from the table itself: taxColumns gives 4, and a
    // row added there is counted without a change here.
    kind.ListColumns = columns;
    kind.ListColumnCount = N;
    kind.MarkStale = true;
    kind.PrintGridOrder = printGridOrder;
    return kind;
}

// The card made from what the page carries: the caller's window and reply message, the record.
template <class TForm>
void RegisterCard(const QString& formClass)
{
    // Fits only forms whose constructor takes database, caller's window, reply message, record and
    // user in this order. A form with another order or further arguments needs a factory of its
    // own, as several below have.
    RegisterPageForm(formClass, [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TForm>(nullptr, GetIBDatabase(), page.Params().CallerHandle, page.Params().CallerMessage,
                                 page.RecordID(), GetCurrentUserID());
    });
}

void RegisterList(const QString& formClass, TMasterListKind kind)
{
    // The kind is captured by value because the parameter is gone when RegisterList returns, while
    // the factory is called much later and possibly many times.
    RegisterPageForm(formClass, [kind](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmMasterRecordList>(nullptr, kind, GetIBDatabase(), GetCurrentUserID());
    });
}

} // namespace

// The text passed as the name is the key of a factory, not the C++ type, so the spellings here
// have to match those used by the pages, "TfrmCommisionRange" and "TfrmComission" included.
void RegisterSetupCardForms()
{
    // Written out because the currency card also takes the caller's transaction, which
    // RegisterCard does not hand over.
    RegisterPageForm(QStringLiteral("TfrmCurrency"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmCurrency>(nullptr, GetIBDatabase(), page.Params().CallerHandle,
                                        page.Params().CallerMessage, page.RecordID(), GetCurrentUserID(),
                                        page.Params().Transaction);
    });
    // The tax card wants the record before the caller's window and message, the reverse of
    // RegisterCard's order.
    RegisterPageForm(QStringLiteral("TfrmTax"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmTax>(nullptr, GetIBDatabase(), page.RecordID(), page.Params().CallerHandle,
                                   page.Params().CallerMessage, GetCurrentUserID());
    });
    // Here the user comes before the caller's window and message, a third order of the same five
    // values.
    RegisterPageForm(QStringLiteral("TfrmDept"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmDept>(nullptr, GetIBDatabase(), page.RecordID(), GetCurrentUserID(),
                                    page.Params().CallerHandle, page.Params().CallerMessage);
    });
    // The opening balance of the department (Int2 0) or project (1) Int1; the record is its voucher.
    RegisterPageForm(QStringLiteral("TfrmOBDP"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        // Int1 and the record are different keys: with Int1 7, Int2 1 and record 52 the window
        // gets project 7 and voucher 52. No caller's window or message is passed, unlike for the
        // cards around it.
        return CreateForm<TfrmOBDP>(nullptr, GetIBDatabase(), page.Params().Int1, page.RecordID(), GetCurrentUserID(),
                                    page.Params().Int2);
    });
    // The budget of the department, or of the project when Int1 is 1; the caller gets the
    // months and year chosen back in its buffer.
    RegisterPageForm(QStringLiteral("TfrmProjectBudget"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        // Int1 is the kind here, whereas for TfrmOBDP it is the key and Int2 the kind. The result
        // buffer belongs to the caller and is handed on as it is, so it has to stay valid for as
        // long as the window may write to it.
        return CreateForm<TfrmProjectBudget>(nullptr, GetIBDatabase(), page.RecordID(), GetCurrentUserID(),
                                             page.Params().CallerHandle, page.Params().CallerMessage, page.Params().Int1,
                                             page.Params().ResultBuffer, page.Params().Text1);
    });
    // These three register further windows themselves; calling them here lets start-up get by with
    // a single call.
    RegisterCompanyForms();
    RegisterPreferenceForms();
    RegisterTemplateForms();
    RegisterCard<TfrmShipment>(QStringLiteral("TfrmShipment"));
    RegisterCard<TfrmTerm>(QStringLiteral("TfrmTerm"));
    RegisterCard<TfrmCusType>(QStringLiteral("TfrmCusType"));
    RegisterCard<TfrmComission>(QStringLiteral("TfrmComission"));
    RegisterCard<TfrmCustomer>(QStringLiteral("TfrmCustomer"));
    RegisterCard<TfrmVendor>(QStringLiteral("TfrmVendor"));
    // The contact card of the person named by the call (first number) in the caller's
    // transaction, on the contact whose key is the call's ID text or on a new one.
    RegisterPageForm(QStringLiteral("TfrmVContact"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        // This constructor starts with the reply message and ends with the database, and takes no
        // user.
        return CreateForm<TfrmVContact>(nullptr, page.Params().CallerMessage, page.Params().Transaction,
                                        page.Params().CallerHandle, page.RecordID(), page.Params().Int1,
                                        GetIBDatabase());
    });
    // Customers and vendors share one list class; the flag alone decides, true for customers and
    // false for vendors.
    RegisterPageForm(QStringLiteral("TfrmCustomers"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmPersonList>(nullptr, true, GetIBDatabase(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmVendors"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmPersonList>(nullptr, false, GetIBDatabase(), GetCurrentUserID());
    });

    RegisterPageForm(QStringLiteral("TfrmCurrencies"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmCurrencies>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
    // The ship-via list prints its report without any order, whatever the grid's sort.
    RegisterList(QStringLiteral("TfrmShipments"),
                 SmallList({QStringLiteral("frmShipments"), QStringLiteral("Shipments"), QStringLiteral("TShowPage_Shipment"),
                            {},
                            [](QObject* owner, TIBDatabase* db, int userID) -> TMasterRecordDM* {
                                // The literals are the same for the shipment, term and customer
                                // type modules; the tax and commission modules take different
                                // argument lists, so this line cannot simply be copied to them.
                                return new TdmShipment(owner, db, nullptr, 0, 0, -1, 1, userID);
                            },
                            QString(), QStringLiteral("NAME"), nullptr, &MasterListText::SHIPMENT_FIND_HINT,
                            QStringLiteral("TNvxReportShipments")},
                           shipmentColumns, false));
    // Taxes can be found by code and by name, so both search fields and both hints are given, code
    // first. The two fields have the same type, as have the two hints, so exchanging a pair would
    // compile and put the wrong hint on a search.
    RegisterList(QStringLiteral("TfrmTaxes"),
                 SmallList({QStringLiteral("frmTaxes"), QStringLiteral("Taxes"), QStringLiteral("TShowPage_Tax"),
                            {},
                            [](QObject* owner, TIBDatabase* db, int userID) -> TMasterRecordDM* {
                                // Takes no pair of zeros after the null pointer, unlike the
                                // shipment module.
                                return new TdmTax(owner, db, nullptr, -1, 1, userID);
                            },
                            QStringLiteral("TAXCODE"), QStringLiteral("TAXNAME"), &MasterListText::TAX_FIND_CODE_HINT,
                            &MasterListText::TAX_FIND_DESC_HINT, QStringLiteral("TNvxReportTax")},
                           taxColumns));
    // Found by name only: the place of the code field is left empty and its hint is null, and the
    // two must go together.
    RegisterList(QStringLiteral("TfrmTerms"),
                 SmallList({QStringLiteral("frmTerms"), QStringLiteral("Terms"), QStringLiteral("TShowPage_Term"),
                            {},
                            [](QObject* owner, TIBDatabase* db, int userID) -> TMasterRecordDM* {
                                return new TdmTerm(owner, db, nullptr, 0, 0, -1, 1, userID);
                            },
                            QString(), QStringLiteral("TERMNAME"), nullptr, &MasterListText::TERM_FIND_HINT,
                            QStringLiteral("TNvxReportTerms")},
                           termColumns));
    RegisterList(QStringLiteral("TfrmCusTypes"),
                 SmallList({QStringLiteral("frmCusTypes"), QStringLiteral("Customer Types"),
                            QStringLiteral("TShowPage_CustomerType"), {},
                            [](QObject* owner, TIBDatabase* db, int userID) -> TMasterRecordDM* {
                                return new TdmCusType(owner, db, nullptr, 0, 0, -1, 1, userID);
                            },
                            QString(), QStringLiteral("TYPENAME"), nullptr, &MasterListText::CUSTYPE_FIND_HINT,
                            QStringLiteral("TNvxReportCustomerType")},
                           custTypeColumns));
    RegisterPageForm(QStringLiteral("TfrmDepartments"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmDepartments>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
    // The mirror image of the terms list: commission ranges are found by code, so here the name
    // field is empty and the second hint is null.
    RegisterList(QStringLiteral("TfrmCommisionRange"),
                 SmallList({QStringLiteral("frmCommisionRange"), QStringLiteral("Commission Ranges"),
                            QStringLiteral("TShowPage_ComissionRange"), {},
                            [](QObject* owner, TIBDatabase* db, int userID) -> TMasterRecordDM* {
                                // The numbers come before the null pointer here, and the flag
                                // after it is a bool.
                                return new TdmComission(owner, db, 0, 0, -1, nullptr, true, userID);
                            },
                            QStringLiteral("CODE"), QString(), &MasterListText::COMMISSION_FIND_HINT, nullptr,
                            QStringLiteral("TNvxReportCommissionRangeList")},
                           commissionColumns));
}
