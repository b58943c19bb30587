#pragma once
// The rights of the signed-in user of the open company, read from the user's row of USERS.
// One instance exists while a company is connected; pages, menus, forms, data modules and
// reports ask it before they create, open, change, delete, print or report anything. It
// reloads itself on the database event "USERS", so that a change saved at another workstation
// takes effect without a new sign-in.
//
// Rights deny by default: before the first load, for a user without a row and after a load
// that failed, no right is granted and the level is not an administrator's.

#include "GlobalData.h"

#include <QtCore/QString>
#include <initializer_list>
#include <memory>

class TIBSQL;

// Every right column the object loads, in the order of the load (the financial-report rights
// before the tax rights, JVC before PROJEXPENSEPAYMENT). What a column that the result lacks
// gives:
//   REQ(c)      none: the column must exist, otherwise the load fails;
//   YES(c)      granted;
//   NO(c)       denied;
//   PREV(c)     ChangeItemPrice as it stood before this load;
//   FROM(c, s)  the value just loaded for column s.
// The activity letters: C create, E edit, D delete, R report, V view an existing record, L list.
#define KESTROVA_USER_RIGHTS(REQ, YES, NO, PREV, FROM)                                                                 \
    /* sales */                                                                                                        \
    NO(QUOTATION_C) NO(QUOTATION_E) NO(QUOTATION_D) NO(QUOTATION_R) YES(QUOTATIONV) YES(QUOTATIONL)                    \
    REQ(SOC) REQ(SOE) NO(SOD) REQ(SOR) YES(SOV) YES(SOL)                                                               \
    REQ(DOC) REQ(DOE) NO(DOD) REQ(DOR) YES(DOV) YES(DOL)                                                               \
    REQ(SALESC) REQ(SALESE) NO(SALESD) REQ(SALESR) YES(SALESV) YES(SALESL)                                             \
    REQ(CASHRECEIVEC) REQ(CASHRECEIVEE) NO(CASHRECEIVED) REQ(CASHRECEIVER) YES(CASHRECEIVEV) YES(CASHRECEIVEL)         \
    REQ(CMC) REQ(CME) NO(CMD) REQ(CMR) YES(CMV) YES(CML)                                                               \
    NO(RMAC) NO(RMAE) NO(RMAD) NO(RMAR)                                                                                \
    /* purchase */                                                                                                     \
    NO(REQUISITION_C) NO(REQUISITION_E) NO(REQUISITION_D) NO(REQUISITION_R) YES(REQUISITIONV) YES(REQUISITIONL)        \
    REQ(POC) REQ(POE) NO(POD) REQ(POR) YES(POV) YES(POL)                                                               \
    REQ(RECEIVEITEMC) REQ(RECEIVEITEME) NO(RECEIVEITEMD) REQ(RECEIVEITEMR) YES(RECEIVEITEMV) YES(RECEIVEITEML)         \
    REQ(PURCHASEC) REQ(PURCHASEE) NO(PURCHASED) REQ(PURCHASER) YES(PURCHASEV) YES(PURCHASEL)                           \
    REQ(MAKEPAYMENTC) REQ(MAKEPAYMENTE) NO(MAKEPAYMENTD) REQ(MAKEPAYMENTR) YES(MAKEPAYMENTV) YES(MAKEPAYMENTL)         \
    REQ(DMC) REQ(DME) NO(DMD) REQ(DMR) YES(DMV) YES(DML)                                                               \
    /* items and inventory */                                                                                          \
    REQ(ITEMC) REQ(ITEME) NO(ITEMD) REQ(ITEMR)                                                                         \
    REQ(WAREHOUSEC) REQ(WAREHOUSEE) NO(WAREHOUSED) REQ(WAREHOUSER)                                                     \
    REQ(ITEMTRANSFERC) REQ(ITEMTRANSFERE) NO(ITEMTRANSFERD) REQ(ITEMTRANSFERR)                                         \
    REQ(GROUPINGC) REQ(GROUPINGE) NO(GROUPINGD) REQ(GROUPINGR)                                                         \
    REQ(JOBCOSTINGC) REQ(JOBCOSTINGE) NO(JOBCOSTINGD) REQ(JOBCOSTINGR) YES(JOBCOSTINGV) YES(JOBCOSTINGL)               \
    NO(INVADJUSTMENTC) NO(INVADJUSTMENTE) NO(INVADJUSTMENTD) NO(INVADJUSTMENTR) YES(INVADJUSTMENTV)                     \
    YES(INVADJUSTMENTL)                                                                                                \
    PREV(PRICEADJC) PREV(PRICEADJE) PREV(PRICEADJD) PREV(PRICEADJR)                                                    \
    /* projects */                                                                                                     \
    NO(PROJECTCOSTC) NO(PROJECTCOSTE) NO(PROJECTCOSTD) NO(PROJECTCOSTR)                                                \
    NO(PROJSTDCOSTC) NO(PROJSTDCOSTE) NO(PROJSTDCOSTD) NO(PROJSTDCOSTR)                                                \
    NO(PROJANALYSISC) NO(PROJANALYSISE) NO(PROJANALYSISD) NO(PROJANALYSISR)                                            \
    REQ(PROJC) REQ(PROJE) NO(PROJD) REQ(PROJR)                                                                         \
    NO(MATINUSEDC) NO(MATINUSEDE) NO(MATINUSEDD) NO(MATINUSEDR)                                                        \
    NO(PROJSURVEYC) NO(PROJSURVEYE) NO(PROJSURVEYD) NO(PROJSURVEYR)                                                    \
    NO(PROJENDINGC) NO(PROJENDINGE) NO(PROJENDINGD) NO(PROJENDINGR)                                                    \
    /* manufacturing */                                                                                                \
    REQ(BOMC) REQ(BOME) YES(BOMD) REQ(BOMR) YES(BOMV) YES(BOML)                                                        \
    REQ(PORDERC) REQ(PORDERE) YES(PORDERD) REQ(PORDERR) YES(PORDERV) YES(PORDERL)                                      \
    REQ(MRC) REQ(MRE) YES(MRD) REQ(MRR) YES(MRV) YES(MRL)                                                              \
    REQ(FGC) REQ(FGE) YES(FGD) REQ(FGR) YES(FGV) YES(FGL)                                                              \
    REQ(STDCOSTC) REQ(STDCOSTE) YES(STDCOSTD) REQ(STDCOSTR)                                                            \
    REQ(CONVSTDCOSTC) REQ(CONVSTDCOSTE) YES(CONVSTDCOSTD) REQ(CONVSTDCOSTR)                                            \
    /* general ledger and others */                                                                                    \
    REQ(COAC) REQ(COAE) NO(COAD) REQ(COAR)                                                                             \
    REQ(JVC) REQ(JVE) NO(JVD) REQ(JVR) YES(JVV) YES(JVL)                                                               \
    REQ(BUDGETC) REQ(BUDGETE) NO(BUDGETD) REQ(BUDGETR)                                                                 \
    REQ(CUSTOMERC) REQ(CUSTOMERE) NO(CUSTOMERD) REQ(CUSTOMERR)                                                         \
    REQ(VENDORC) REQ(VENDORE) NO(VENDORD) REQ(VENDORR)                                                                 \
    REQ(FINANCIALREPORTC) REQ(FINANCIALREPORTE) NO(FINANCIALREPORTD) REQ(FINANCIALREPORTR)                             \
    FROM(TAXC, FINANCIALREPORTC) FROM(TAXE, FINANCIALREPORTE) FROM(TAXD, FINANCIALREPORTD)                             \
    FROM(TAXR, FINANCIALREPORTR)                                                                                       \
    REQ(DEPTC) REQ(DEPTE) NO(DEPTD) REQ(DEPTR)                                                                         \
    /* bank and fixed assets */                                                                                        \
    REQ(OPC) REQ(OPE) NO(OPD) REQ(OPR) YES(OPV) YES(OPL)                                                               \
    REQ(ODC) REQ(ODE) NO(ODD) REQ(ODR) YES(ODV) YES(ODL)                                                               \
    REQ(FAC) REQ(FAE) NO(FAD) REQ(FAR) YES(FAV) YES(FAL)                                                               \
    /* single rights */                                                                                                \
    REQ(PRINTSALESINVOICE) NO(REPRINTINVOICE) REQ(CHANGECINFO) REQ(CHANGESELLINGPRICE) REQ(ALLOWOVLIMIT)               \
    REQ(ALLOWOVQTY) REQ(COMMISSION) REQ(ARREMINDER) REQ(APREMINDER) REQ(ITEMREMINDER) REQ(CHANGEITEMACCOUNT)           \
    NO(CREATESERIALNUMBER) NO(ENTERSERIALNUMBER) REQ(BANKBOOK) REQ(BRC) REQ(BRE) REQ(BRR) REQ(FAREV) REQ(FADIS)        \
    REQ(MRRELFRITEMS) YES(PRODUCTSTATUS) NO(QTYUSEDOVER) PREV(SHOWBUDGET) PREV(SHOWRAB) NO(PROJCONTROLR)               \
    FROM(PROJEXPENSEPAYMENT, JVC) NO(EXTRACTDATA) NO(IMPORTDATA)

// The level of a user whose rights are not known (nothing loaded, no row): not an
// administrator (0), not a supervisor (1), not even a plain user (2).
inline constexpr int UnknownUserLevel = 3;

// The loaded values. A load fills a fresh copy and puts it in place only when it is whole.
struct TUserPrivilageValues {
#define KESTROVA_USER_RIGHT_MEMBER(column) bool column = false;
#define KESTROVA_USER_RIGHT_MEMBER_FROM(column, source) bool column = false;
    KESTROVA_USER_RIGHTS(KESTROVA_USER_RIGHT_MEMBER, KESTROVA_USER_RIGHT_MEMBER, KESTROVA_USER_RIGHT_MEMBER,
                         KESTROVA_USER_RIGHT_MEMBER, KESTROVA_USER_RIGHT_MEMBER_FROM)
#undef KESTROVA_USER_RIGHT_MEMBER
#undef KESTROVA_USER_RIGHT_MEMBER_FROM

    // USERLEVEL: 0 administrator, 1 supervisor, 2 user, -1 deleted.
    int UserLevel = UnknownUserLevel;
    // (ITEMC or ITEME) and (PRICEADJC or PRICEADJE): the item card may change selling prices.
    bool ChangeItemPrice = false;
    // The user name is exactly "AKUNTAN": the accountant user of an accountant's copy.
    bool IsAccountant = false;
};

class TUserPrivilage : public TKestrovaGlobalData, public TUserPrivilageValues {
public:
    // Adds "USERS".
    void SetupEvents(QStringList& eventNames) override;
    // Reads the row of the current user (GetCurrentUserID). No row, or the row of a deleted
    // user (level -1): nothing granted, level unknown. A failed
    // read (a required column missing, a database error) also leaves nothing granted and
    // raises the error.
    void LoadFromSQL(TIBSQL& q) override;

    // The value of an optional right column: the default when the result has no such column,
    // otherwise whether it holds 1.
    static bool ReadOptionalRight(const TIBSQL& q, const QString& column, bool defaultValue);

    // The number of right columns loaded.
    static int RightCount();
    // The right of the column (letter case counts as in USERS: upper case); false for a name
    // that is not a loaded right.
    bool HasRight(const QString& column) const;

protected:
    friend class TKestrovaGlobalData;
    TUserPrivilage() = default;
};

// The singleton, or none before the first company connection.
TUserPrivilage* GetUserPrivilage();
// Takes the object as the singleton (a previous one is freed). From then on the transaction
// history asks it whether the signed-in user is the accountant user.
void SetUserPrivilage(std::unique_ptr<TUserPrivilage> privilage);
// Frees the singleton and sets the accessor to none; nothing happens when there is none.
void FreeUserPrivilage();

// The checks a window makes itself before it saves, whatever opened it (rights may also have
// been lowered at another workstation meanwhile). Both raise "You do not have the right to
// access this menu" (strMsg) when the signed-in user may not; nothing is checked while no
// rights are loaded (no user signed in).
// The company's administrative lists (currencies, taxes, terms, shipments, customer types,
// memorized transactions): every level but the plain user's (2).
void CheckAdministratorItemRight();
// At least one of the named rights.
void CheckAnyUserRight(std::initializer_list<const char*> rights);

// The sign-in check over the company connection: the row of USERS with the name (upper-cased)
// whose level is 0 or more, and the typed password against its stored form. On success the
// user becomes the current user (SetCurrentUserID), the rights object, when it exists, is
// reloaded and the connection is marked as the user's (SetSessionUserName: another clerk
// meeting a record this one holds is told his name). A password still stored in the legacy
// cipher form is accepted this once and replaced by its salted hash; when that write fails
// (another workstation holds the row) the sign-in still succeeds and the replacement waits for
// the next one. False for no connection, an unknown or deleted user and a wrong password.
// Database errors (no USERS table, a required right column missing) go to the caller, and the
// current user stays who it was.
bool SignInUser(const QString& userName, const QString& password);

// One row of the audit trail about a user account (SOURCE "US", the account's name as its
// number): transType "NEW" the user was made, "LVL" its level changed, "RGT" its rights,
// "PWD" its password, "DEL" it was deleted, "LGI" it signed in, "LGF" a sign-in under its
// name was refused. Goes in on the caller's statement and transaction while the trail is on;
// never raises (false when nothing was written).
bool WriteUserAccountAudit(TIBSQL& q, int actingUserID, const QString& transType, const QString& userName);
