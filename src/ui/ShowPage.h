#pragma once
// The page registry: every screen that a menu, a list, a drill-down or another form opens is
// reached through a page class registered here under its class name. A caller clears the
// registry's call parameters, sets the ones it needs (the record key as ID text, the positional
// parameters) and asks for the page by class name; the registry creates a short-lived page
// object, hands it the parameters and lets it open (or find) its form.
//
// Page classes derive from TShowPage, name themselves with a static PageClassName and are
// registered at start-up by explicit calls (RegisterClass(ShowPageClass<T>())); nothing here
// registers itself.
//
// Main thread only. The parameters are one shared set: clear, fill and call right away.

#include "vcl/Messages.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// Posted by a page to a new document form once its parameter properties are set (wParam and
// lParam 0): the form fills the new document from them after the page has gone.
inline constexpr unsigned WM_NV_APPLYPAGEPARAMS = 2248;

class QObject;
class TAnchestorForm;
class TIBSQL;
class TIBTransaction;
class TRegisterShowPage;
class TShowPage;

// The parameters of one page call; one copy lives in the registry and one in every page.
struct TParamData {
    QString Text1;                 // a document number to preselect, a web address, a layout file
    QString Text2;
    QString Text3;
    int32_t Int1 = 0;
    int32_t Int2 = 0;
    int32_t Int3 = 0;
    int32_t Int4 = 0;
    int32_t Int5 = 0;
    int32_t Int6 = 0;
    HWND CallerHandle = 0;         // window of the caller
    int32_t CallerMessage = 0;     // message the opened form posts to the caller after saving
    void* ResultBuffer = nullptr;  // caller-side buffer that receives a newly saved key
    TIBTransaction* Transaction = nullptr;  // a caller's transaction the form shares
    QObject* Report = nullptr;     // a printed-form report object handed to a preview page
    // A report opened by name offers Save Layout and Reset Layout only while this holds.
    bool LayoutButtons = true;
};

// One sort or group of a report opened by name: the field, its order and whether the group's
// header and footer show.
struct TReportDrillGroup {
    QString GroupLine;
    bool ShowGroupHeader = false;
    bool ShowGroupFooter = false;
    bool Descending = false;
};

// One column of a report opened by name, and whether it shows on the preview.
struct TReportDrillColumn {
    QString ColumnLine;
    bool VisibleOnView = false;
};

// The class reference of a page class: its name and how to make one.
struct TShowPageClassInfo {
    const char* ClassName;
    std::unique_ptr<TShowPage> (*Create)();
};
using TShowPageClass = const TShowPageClassInfo*;

// The class reference of page class T (T::PageClassName names it).
template <class T>
TShowPageClass ShowPageClass()
{
    static constexpr TShowPageClassInfo info{
        T::PageClassName, +[]() -> std::unique_ptr<TShowPage> { return std::make_unique<T>(); }};
    return &info;
}

// One entry of the help-file index: the page class name and the help topic of its forms.
struct THelpIndexPage {
    QString PageName;
    QString HelpName;
};

// The base of every page class.
class TShowPage {
public:
    // RecordID -1, empty RecordIDText, the help-file index loaded (see HelpFileIndexFile).
    // A help index that cannot be read (not well-formed, another root) is logged and gives no
    // topics; the page still opens.
    TShowPage();
    virtual ~TShowPage();
    TShowPage(const TShowPage&) = delete;
    TShowPage& operator=(const TShowPage&) = delete;

    // The name the page's class is registered under (empty for a page made outside the registry).
    QString ClassName() const;
    TShowPageClass PageClass() const noexcept { return FPageClass; }

    const QString& RecordIDText() const noexcept { return FRecordIDText; }
    void SetRecordIDText(const QString& v) { FRecordIDText = v; }
    // The record key as a number; -1 for a new record or a key that is not numeric.
    int32_t RecordID() const noexcept { return FRecordID; }
    void SetRecordID(int32_t v) noexcept { FRecordID = v; }
    const QString& Caption() const noexcept { return FCaption; }
    void SetCaption(const QString& v) { FCaption = v; }
    // The form that Show created or found; nullptr when none (or when it has gone since).
    TAnchestorForm* Form() const;
    void SetForm(TAnchestorForm* form);
    TParamData& Params() noexcept { return FParams; }
    const TParamData& Params() const noexcept { return FParams; }
    // The PAGE entries of the help-file index, in file order.
    const std::vector<THelpIndexPage>& HelpIndex() const noexcept { return FHelpIndex; }
    // The page's own read transaction on the company connection and a statement on it, for
    // GetRecordID; nullptr while no company is connected.
    TIBTransaction* LookupTransaction() const noexcept { return FLookupTransaction.get(); }
    TIBSQL* LookupSQL() const noexcept { return FLookupSQL.get(); }

    // Maps a program-wide transaction number to the page's record key; -1 here.
    virtual int32_t GetRecordID(int32_t transactionID);

    // Opens the form. Page classes create (or find) their form, store it with SetForm and then
    // run this base, which gives the form its help topic and page name and brings it to the
    // front; a form whose window modality is set is a dialog and is shown modally instead
    // (Show returns when it closes).
    virtual void Show();

    [[noreturn]] void RaiseNoAccess() const;
    [[noreturn]] void RaiseNoViewRight() const;

private:
    friend class TRegisterShowPage;

    TShowPageClass FPageClass = nullptr;
    QString FRecordIDText;
    int32_t FRecordID = -1;
    QString FCaption;
    QPointer<TAnchestorForm> FForm;
    TParamData FParams;
    std::vector<THelpIndexPage> FHelpIndex;
    std::unique_ptr<TIBTransaction> FLookupTransaction;
    std::unique_ptr<TIBSQL> FLookupSQL;
};

// Where a page's form goes when it is not a dialog: the main window puts it among its child
// windows (and returns true). Without a host the form stands as a window of its own.
using TMDIChildHost = std::function<bool(TAnchestorForm* form)>;
void SetMDIChildHost(TMDIChildHost host);
// Shows a form that is no dialog the way the base Show does: among the main window's child
// windows when there is a host, brought to the front.
void ShowPageForm(TAnchestorForm* form);
// Takes away the page tab a form's creation added: for the shell's own windows (side tree menu,
// welcome, about, splash), which are no child windows.
void RemovePageTab(const TAnchestorForm* form);

// What the registry runs for a name that is no page class: the report framework installs a
// runner that opens a registered report class of that name and returns true; a name it does
// not know returns false (nothing happens then).
using TReportPageRunner = std::function<bool(const QString& name, TRegisterShowPage& registry)>;
void SetReportPageRunner(TReportPageRunner runner);

// The forms that pages open are made by factories that each form's own module registers at
// start-up, under the form's class name ("TfrmCurrency"); a page asks for its form by that name,
// so the page classes do not depend on every form unit. The factory reads what it needs from the
// page (RecordID, RecordIDText, Params) and the signed-in user and company connection from the
// program-wide services; mode is the form's mode where the page passes one (0 otherwise).
using TPageFormFactory = std::function<TAnchestorForm*(TShowPage& page, int32_t mode)>;
// Registers (or replaces) the factory of a form class.
void RegisterPageForm(const QString& formClassName, TPageFormFactory factory);
// The factory of a form class; empty when this build has no such form.
TPageFormFactory FindPageForm(const QString& formClassName);

// The help-file index that pages read: "Welcomepage/Help/HelpFileIndex.XML" below the folder
// when it exists there, else "HelpFileIndex.XML" in the folder itself (letter case of the
// names does not matter). Empty when neither exists.
QString HelpFileIndexFile(const QString& programFolder);
// Reads the PAGE entries of a help-file index; a missing file gives none. A file that is not
// well-formed XML or whose root is not HELPFILEINDEX raises.
std::vector<THelpIndexPage> LoadHelpFileIndex(const QString& fileName);
// The same for a page being made: an index that cannot be read is logged and gives none, so a
// damaged file beside the program never stops a page from opening.
std::vector<THelpIndexPage> LoadHelpFileIndexOrNone(const QString& fileName);
// The topic of the first entry whose page name equals the class name, ignoring letter case.
// found tells whether there was one.
QString FindHelpTopic(const std::vector<THelpIndexPage>& index, const QString& pageClassName, bool& found);

// The registry of page classes.
class TRegisterShowPage {
public:
    TRegisterShowPage();
    ~TRegisterShowPage();
    TRegisterShowPage(const TRegisterShowPage&) = delete;
    TRegisterShowPage& operator=(const TRegisterShowPage&) = delete;

    // Registers the class unless a class of that name is registered already.
    void RegisterClass(TShowPageClass pageClass);
    void RegisterClasses(std::initializer_list<TShowPageClass> pageClasses);
    // Appends the class as it is.
    void Add(TShowPageClass pageClass);
    // Position of the first class of that name (exact, case-sensitive), -1 when none.
    int IndexOf(const QString& name) const;
    TShowPageClass FindClass(const QString& name) const;
    int Count() const noexcept { return int(FClasses.size()); }
    // The class at the position, in registration order.
    TShowPageClass Items(int index) const { return FClasses.at(size_t(index)); }

    // The record key of the next call, as text.
    const QString& IDText() const noexcept { return FIDText; }
    void SetIDText(const QString& v) { FIDText = v; }
    TParamData& Params() noexcept { return FParams; }
    const TParamData& Params() const noexcept { return FParams; }

    // For a report opened by name: reset its layout to the plain one.
    int PlainLayout() const noexcept { return FPlainLayout; }
    void SetPlainLayout(int v) noexcept { FPlainLayout = v; }

    // For a report opened by name: its filter lines ("field#operator#value"), sort groups and
    // columns, as the report request gave them.
    QStringList& Filters() noexcept { return FFilters; }
    const QStringList& Filters() const noexcept { return FFilters; }
    std::vector<TReportDrillGroup>& Groups() noexcept { return FGroups; }
    const std::vector<TReportDrillGroup>& Groups() const noexcept { return FGroups; }
    std::vector<TReportDrillColumn>& Columns() noexcept { return FColumns; }
    const std::vector<TReportDrillColumn>& Columns() const noexcept { return FColumns; }
    // For a report opened by name: the caller's period as the report's two dates (day numbers
    // from day zero); 0 for either keeps the report's own dates.
    double ReportDateFrom = 0;
    double ReportDateTo = 0;

    // Empties the ID text and the texts, zeroes the numbers, handles, buffer and the plain
    // layout flag, drops the transaction and report references and the report lists.
    void ClearParams();
    // The caption of the named page (a page object is made for it and freed); empty when the
    // name is not registered.
    QString GetPageCaption(const QString& name) const;
    // Like ShowPage, but the page object is returned after its Show (the caller frees it);
    // nullptr for a name that is not registered (reports are not looked up).
    std::unique_ptr<TShowPage> CreatePage(const QString& name);
    // Opens the named page: creates the page object, hands it the key and the parameters, runs
    // its Show and frees it; the ID text is emptied afterwards, also when the page raises (the
    // exception goes on to the caller). A name that is not registered does nothing.
    void ShowPage(const QString& name);

private:
    std::unique_ptr<TShowPage> MakePage(TShowPageClass pageClass);

    std::vector<TShowPageClass> FClasses;
    QString FIDText;
    TParamData FParams;
    int FPlainLayout = 0;
    QStringList FFilters;
    std::vector<TReportDrillGroup> FGroups;
    std::vector<TReportDrillColumn> FColumns;
};

// Opens a new document of a transaction type pre-filled from the memorized transaction; a type
// without a document page does nothing.
void OpenNewTransactionByType(int32_t memorizedID, int32_t transType);

// The one page registry of the process, or nullptr before start-up made it.
TRegisterShowPage* GetRegisterShowPage();
// Opens the page of the class name with the record's ID text and the call parameters given;
// nothing happens while there is no registry.
void OpenPageWith(const QString& page, const QString& idText, const TParamData& params);
// The call parameters of a page the caller waits on: once the page has saved, it leaves the
// record's key in resultBuffer and posts message to caller.
TParamData AnsweringParams(HWND caller, int32_t message, void* resultBuffer);
// Opens the page of the class name for a new record the caller waits on, with those parameters.
void OpenPageAnswering(const QString& page, HWND caller, int32_t message, void* resultBuffer);
// Makes the registry (when there is none yet) and returns it; start-up registers the page
// classes into it right after.
TRegisterShowPage& CreateRegisterShowPage();
// Frees the registry; nothing happens when there is none.
void FreeRegisterShowPage();
