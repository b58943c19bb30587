/*
 * Opens the program's pages by the name of their page class. A caller puts an ID text and
 * parameters into the process-wide registry; ShowPage or CreatePage then makes a page object,
 * hands it a copy of both and runs its Show, which brings the form up modally or in the main
 * window. Names without a registered class go to the report runner, if one is set. Parameters stay
 * in the registry from one call to the next, so callers run ClearParams before filling them, while
 * MakePage empties the ID text each time. The help-file index, read for each page object, gives
 * the form its help topic.
 */
#include "ui/ShowPage.h"
#include "ui/PageFormSet.h"
#include "core/ProjectResourceString.h"

#include "ui/AnchestorForm.h"
#include "vcl/Messages.h"

#include "core/DatabaseDM.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QTabBar>

#include <vector>

namespace ShowPageText {
// constinit has the texts ready before any start-up code runs, so the group below and other static
// objects may refer to them.
constinit TResString NO_VIEW_RIGHT{"SHOWPAGE_NO_VIEW_RIGHT", "You do not have the right to view this transaction.\rAsk your supervisor"};
constinit TResString NOT_ENOUGH_MEMORY{"SHOWPAGE_NOT_ENOUGH_MEMORY", "Not enough Memory"};

// The message tables translate these texts.
const TResStringGroup ShowPageTexts{&NO_VIEW_RIGHT, &NOT_ENOUGH_MEMORY};
} // namespace ShowPageText

namespace ShowPageDetail {

// The entry of the folder whose name equals the name without regard to letter case (an exact
// match first); empty when there is none.
QString FindEntryNoCase(const QString& folder, const QString& name)
{
    // The exact name goes first because a case-sensitive file system may hold both "Help" and
    // "help". A missing folder simply has no entries and gives the empty result.
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

// A relative path ("a/b/c") below the folder, each part looked up without regard to letter case.
QString FindPathNoCase(const QString& folder, const QString& relative)
{
    // Each part must be found before the next can be looked for, since a folder can only be listed
    // under its real spelling: "Welcomepage/Help" finds "welcomepage" first and then "help" inside
    // it. A path without parts gives the folder itself.
    QString current = folder;
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        current = FindEntryNoCase(current, part);
        if (current.isEmpty())
            return {};
    }
    return current;
}

// The hourglass for the length of one page call.
class WaitCursor {
public:
    WaitCursor()
    {
        // A program run without a GUI application has no cursor to set. FSet remembers whether one
        // was set, because Qt stacks override cursors and each restore must answer exactly one
        // set.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            FSet = true;
        }
    }
    ~WaitCursor()
    {
        if (FSet)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time and take away one set by somebody else.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool FSet = false;
};

// This and the two functions below keep their object as a local static, made at first use, so they
// can be called from start-up code in any order. The registry is null until
// CreateRegisterShowPage, and the two callbacks are tested before each call.
std::unique_ptr<TRegisterShowPage>& Registry()
{
    static std::unique_ptr<TRegisterShowPage> registry;
    return registry;
}

TMDIChildHost& MDIChildHost()
{
    static TMDIChildHost host;
    return host;
}

TReportPageRunner& ReportPageRunner()
{
    static TReportPageRunner runner;
    return runner;
}

} // namespace ShowPageDetail

// ------------------------------------------------------------------ help-file index

QString HelpFileIndexFile(const QString& programFolder)
{
    // The index in the help folder wins over one beside the program. A folder that happens to bear
    // the name is passed over, and the empty result is read by LoadHelpFileIndex as an index
    // without pages.
    const QString nested = ShowPageDetail::FindPathNoCase(programFolder, QStringLiteral("Welcomepage/Help/HelpFileIndex.XML"));
    if (!nested.isEmpty() && QFileInfo(nested).isFile())
        return nested;
    const QString beside = ShowPageDetail::FindEntryNoCase(programFolder, QStringLiteral("HelpFileIndex.XML"));
    if (!beside.isEmpty() && QFileInfo(beside).isFile())
        return beside;
    return {};
}

// Reads the index in one pass, telling elements apart by their depth: the root at 1, PAGE at 2,
// PAGENAME and HELPNAME at 3. A missing file gives an empty list; one that cannot be opened or
// parsed throws, and the pages read up to then are dropped.
std::vector<THelpIndexPage> LoadHelpFileIndex(const QString& fileName)
{
    std::vector<THelpIndexPage> pages;
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return pages;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    QXmlStreamReader xml(&file);
    bool rootSeen = false;
    int depth = 0;
    // Points into the vector, which may move its elements at the next push_back. That happens only
    // at the next PAGE, after the end of the previous one has cleared both pointers.
    THelpIndexPage* page = nullptr;
    QString* text = nullptr;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // Raised before the tests here and lowered after those at the end element, so both
            // ends of an element see the same depth.
            ++depth;
            const auto name = xml.name();
            if (depth == 1) {
                if (name != QLatin1String("HELPFILEINDEX"))
                    throw Exception(QStringLiteral("The help-file index \"%1\" has the root element \"%2\" instead of HELPFILEINDEX")
                                        .arg(fileName, name.toString()));
                rootSeen = true;
            } else if (depth == 2 && name == QLatin1String("PAGE")) {
                pages.push_back({});
                page = &pages.back();
            } else if (depth == 3 && page) {
                // Any other element at this depth leaves text null, and its characters are
                // skipped.
                if (name == QLatin1String("PAGENAME"))
                    text = &page->PageName;
                else if (name == QLatin1String("HELPNAME"))
                    text = &page->HelpName;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 3)
                text = nullptr;
            else if (depth == 2)
                page = nullptr;
            --depth;
        } else if ((token == QXmlStreamReader::Characters) && text && depth == 3) {
            // The reader may deliver one text in several pieces, hence the append. The depth test
            // leaves out text of elements nested inside the name.
            text->append(xml.text());
        }
    }
    // A parse error also ends the loop, since atEnd() is then true, so it has to be asked for
    // here; an empty file ends up here too.
    if (xml.hasError() || !rootSeen)
        throw Exception(QStringLiteral("The help-file index \"%1\" is not well-formed: %2 (line %3)")
                            .arg(fileName, xml.errorString())
                            .arg(xml.lineNumber()));
    return pages;
}

std::vector<THelpIndexPage> LoadHelpFileIndexOrNone(const QString& fileName)
{
    try {
        return LoadHelpFileIndex(fileName);
    } catch (const std::exception& e) {
        // Every page reads the index: a damaged file is reported once, not at each page.
        static QSet<QString> reported;
        // Kept for the life of the process and by file name, so a second damaged file is still
        // reported.
        if (!reported.contains(fileName)) {
            reported.insert(fileName);
            // The program's own exceptions carry their text as a QString; for others what() is
            // read as UTF-8.
            const auto* general = dynamic_cast<const Exception*>(&e);
            qWarning().noquote() << "The help-file index cannot be read; pages open without help topics:"
                                 << (general ? general->Message() : QString::fromUtf8(e.what()));
        }
        return {};
    }
}

// Compares without regard to letter case, and the first entry wins when a page is listed twice.
// found is separate from the result because a listed page may have an empty HELPNAME, which is not
// the same as a page that is not listed.
QString FindHelpTopic(const std::vector<THelpIndexPage>& index, const QString& pageClassName, bool& found)
{
    found = false;
    // Without this an unnamed page would match an entry that has no PAGENAME.
    if (pageClassName.isEmpty())
        return {};
    for (const THelpIndexPage& page : index) {
        if (page.PageName.toUpper() == pageClassName.toUpper()) {
            found = true;
            return page.HelpName;
        }
    }
    return {};
}

// ------------------------------------------------------------------ TShowPage

TShowPage::TShowPage()
{
    // Each page object has its own transaction for lookups, open as long as the object lives. With
    // read_committed and rec_version its statements see what others have committed and do not stop
    // at uncommitted changes. Without a connected database both members stay null, so code using
    // them must test for that.
    if (TIBDatabase* db = GetIBDatabase(); db && db->Connected()) {
        FLookupTransaction = std::make_unique<TIBTransaction>();
        FLookupTransaction->SetDefaultDatabase(db);
        FLookupTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        FLookupTransaction->StartTransaction();
        FLookupSQL = std::make_unique<TIBSQL>();
        FLookupSQL->SetDatabase(db);
        FLookupSQL->SetTransaction(FLookupTransaction.get());
    }
    FHelpIndex = LoadHelpFileIndexOrNone(HelpFileIndexFile(QCoreApplication::applicationDirPath()));
}

TShowPage::~TShowPage()
{
    // The statement holds a plain pointer to the transaction and therefore goes first.
    FLookupSQL.reset();
    if (FLookupTransaction && FLookupTransaction->InTransaction()) {
        // An exception that leaves a destructor ends the program, so a failing rollback is
        // swallowed.
        try {
            FLookupTransaction->Rollback();
        } catch (const std::exception&) {
            // A lost connection: nothing to give back.
        }
    }
}

TAnchestorForm* TShowPage::Form() const
{
    return FForm.data();
}

void TShowPage::SetForm(TAnchestorForm* form)
{
    FForm = form;
}

// The base class knows no record for a transaction; -1 is also the key MakePage gives for an empty
// ID text.
int32_t TShowPage::GetRecordID(int32_t /*transactionID*/)
{
    return -1;
}

QString TShowPage::ClassName() const
{
    // The class is set after construction, so a page's constructor still gets the empty name here.
    return FPageClass ? QString::fromLatin1(FPageClass->ClassName) : QString();
}

// Hands the form its help topic, name and caller before it becomes visible. A page without a form
// shows nothing and raises no error.
void TShowPage::Show()
{
    TAnchestorForm* form = Form();
    if (!form)
        return;
    bool found = false;
    const QString topic = FindHelpTopic(FHelpIndex, ClassName(), found);
    // Left alone when the page is not in the index, so that a help file the form already has is
    // not overwritten.
    if (found)
        form->SetHelpFileName(topic);
    form->SetPageName(ClassName());
    form->SetCallerHandle(FParams.CallerHandle);
    // Asked for by a dialog that holds the keyboard (a new record for one of its lists), the page
    // shows over it, itself modal, so that the clerk can use it and come back.
    const auto* caller = qobject_cast<QWidget*>(WindowFromHandle(FParams.CallerHandle));
    if (form->windowModality() != Qt::NonModal || (caller && caller->isModal() && caller->isVisible())) {
        // The clerk works in the window: the hourglass of the opening is lifted while it is
        // open and comes back for what is left of the call.
        std::vector<QCursor> lifted;
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            for (const QCursor* c; (c = QGuiApplication::overrideCursor()) != nullptr;) {
                // Copied before the restore, which destroys the cursor the pointer refers to.
                lifted.push_back(*c);
                QGuiApplication::restoreOverrideCursor();
            }
        form->ShowModal();
        // The list holds the topmost cursor first, so it is put back from its end: with A below B
        // it holds B, A, and A is set again before B. The number must match too, as the WaitCursor
        // of MakePage still restores its own.
        for (auto c = lifted.rbegin(); c != lifted.rend(); ++c)
            QGuiApplication::setOverrideCursor(*c);
        return;
    }
    ShowPageForm(form);
}

void RemovePageTab(const TAnchestorForm* form)
{
    QTabBar* bar = GetMainTabBar();
    // A null form or one without a tab gives -1, and the bar is left as it is.
    const int index = form ? FindFormTab(bar, form->Handle()) : -1;
    if (index >= 0)
        bar->removeTab(index);
}

// Serves new and already open forms alike: finishes the construction if needed, lets the host
// place the form, then shows it and brings it to the front.
void ShowPageForm(TAnchestorForm* form)
{
    if (!form)
        return;
    if (!form->Created())
        form->AfterConstruction();
    // Has to come before the form is shown, because Qt hides a widget that is given a new parent.
    if (const auto& host = ShowPageDetail::MDIChildHost())
        host(form);
    if (form->isMinimized())
        form->showNormal();
    else
        form->show();
    form->raise();
    // A page already open (reused when it is opened again from the menu) comes to the front in
    // the area as well: raising the form alone leaves its frame behind the page on top.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        // Behind another tab its frame is hidden; the tab made current below hides the others.
        if (sub->isHidden())
            sub->show();
        if (QMdiArea* area = sub->mdiArea(); area && area->activeSubWindow() != sub)
            area->setActiveSubWindow(sub);
        sub->raise();
        QTabBar* bar = GetMainTabBar();
        // Skipped without a tab bar, without a tab for this form, or when its tab is already the
        // current one.
        if (const int tab = bar ? FindFormTab(bar, form->Handle()) : -1; tab >= 0 && bar->currentIndex() != tab)
            bar->setCurrentIndex(tab);
    }
    form->activateWindow();
}

void TShowPage::RaiseNoAccess() const
{
    throw Exception(ProjectResourceString::strMsg.Text());
}

void TShowPage::RaiseNoViewRight() const
{
    throw Exception(ShowPageText::NO_VIEW_RIGHT.Text());
}

// ------------------------------------------------------------------ TRegisterShowPage

TRegisterShowPage::TRegisterShowPage() = default;
TRegisterShowPage::~TRegisterShowPage() = default;

void TRegisterShowPage::RegisterClass(TShowPageClass pageClass)
{
    // A null entry would have no name to be found by, so it is refused at registration.
    if (!pageClass)
        throw EAssertionFailed(QStringLiteral("A page class without class reference cannot be registered"));
    // The class name is the key. A second class of the same name is ignored without a message and
    // the first one stays.
    if (IndexOf(QString::fromLatin1(pageClass->ClassName)) < 0)
        Add(pageClass);
}

void TRegisterShowPage::RegisterClasses(std::initializer_list<TShowPageClass> pageClasses)
{
    // A null in the list throws, and the classes before it stay registered.
    for (TShowPageClass pageClass : pageClasses)
        RegisterClass(pageClass);
}

void TRegisterShowPage::Add(TShowPageClass pageClass)
{
    try {
        FClasses.push_back(pageClass);
    } catch (const std::bad_alloc&) {
        throw Exception(ShowPageText::NOT_ENOUGH_MEMORY.Text());
    }
}

int TRegisterShowPage::IndexOf(const QString& name) const
{
    // Compares with regard to letter case, unlike the help index: "tshowpage_bom" does not find
    // "TShowPage_BOM".
    for (size_t i = 0; i < FClasses.size(); ++i)
        if (FClasses[i] && QString::fromLatin1(FClasses[i]->ClassName) == name)
            return int(i);
    return -1;
}

TShowPageClass TRegisterShowPage::FindClass(const QString& name) const
{
    const int i = IndexOf(name);
    return i >= 0 ? FClasses[size_t(i)] : nullptr;
}

// Returns the registry to an empty request. It must run before a caller sets its values, since it
// wipes the ID text, filters, groups, columns and report dates along with the parameters.
void TRegisterShowPage::ClearParams()
{
    FIDText.clear();
    FParams = TParamData{};
    FPlainLayout = 0;
    FFilters.clear();
    FGroups.clear();
    FColumns.clear();
    ReportDateFrom = 0;
    ReportDateTo = 0;
}

QString TRegisterShowPage::GetPageCaption(const QString& name) const
{
    const TShowPageClass pageClass = FindClass(name);
    if (!pageClass)
        return {};
    // Makes a page object only to ask its caption; Show is not called, so no form is brought up.
    // The class is set first so that Caption can rely on ClassName.
    std::unique_ptr<TShowPage> page = pageClass->Create();
    page->FPageClass = pageClass;
    return page->Caption();
}

// Steps shared by ShowPage and CreatePage: the page object with the normalised key and a copy
// of the parameters, after its Show.
std::unique_ptr<TShowPage> TRegisterShowPage::MakePage(TShowPageClass pageClass)
{
    ShowPageDetail::WaitCursor cursor;
    std::unique_ptr<TShowPage> page;
    // The ID text has to go on failure too, or the next page opened would take it for its own.
    try {
        page = pageClass->Create();
        page->FPageClass = pageClass;
        // An empty text or "-" means the key -1, while a single blank asks for a really empty
        // text. The blank is turned into empty after this test, otherwise it would end up as "-1"
        // as well.
        if (FIDText.isEmpty() || FIDText == QLatin1String("-"))
            FIDText = QStringLiteral("-1");
        if (FIDText == QLatin1String(" "))
            FIDText.clear();
        // A copy, because Show may run a modal form from which another page is opened, and that
        // call changes the registry's parameters.
        page->FParams = FParams;
        bool numeric = false;
        const int32_t key = FIDText.toInt(&numeric, 10);
        // "42" gives the key 42. "ABC", an empty text or a number beyond 32 bits is not numeric:
        // FRecordID then keeps its default and the page has only the text to go by.
        if (numeric)
            page->FRecordID = key;
        page->FRecordIDText = FIDText;
        page->Show();
    } catch (...) {
        FIDText.clear();
        throw;
    }
    FIDText.clear();
    return page;
}

void TRegisterShowPage::ShowPage(const QString& name)
{
    if (const TShowPageClass pageClass = FindClass(name)) {
        // The returned page object is destroyed at once, which ends its lookup transaction, while
        // a form shown modeless stays open. Such a form must not count on the page object
        // afterwards; callers who need it use CreatePage.
        MakePage(pageClass);
        return;
    }
    if (const auto& runner = ShowPageDetail::ReportPageRunner()) {
        ShowPageDetail::WaitCursor cursor;
        // The runner gets the registry itself, so it can read the parameters, filters and dates
        // set for the call.
        runner(name, *this);
    }
}

// The caller owns the page object, whose Show has already run; for a modal form that means it is
// closed by now. An unknown name gives null and is not passed to the report runner.
std::unique_ptr<TShowPage> TRegisterShowPage::CreatePage(const QString& name)
{
    const TShowPageClass pageClass = FindClass(name);
    return pageClass ? MakePage(pageClass) : nullptr;
}

void SetMDIChildHost(TMDIChildHost host)
{
    ShowPageDetail::MDIChildHost() = std::move(host);
}

namespace {
QHash<QString, TPageFormFactory>& PageFormFactories()
{
    static QHash<QString, TPageFormFactory> factories;
    return factories;
}
}  // namespace

void RegisterPageForm(const QString& formClassName, TPageFormFactory factory)
{
    // A later factory replaces an earlier one of the same name, unlike RegisterClass, where the
    // first stays.
    PageFormFactories().insert(formClassName, std::move(factory));
}

TPageFormFactory FindPageForm(const QString& formClassName)
{
    // An unknown name gives a default-made factory, so the caller must test it before calling.
    return PageFormFactories().value(formClassName);
}

// Gives a copy that later registrations do not touch; RestorePageFormFactorySet puts it back
// whole, which also drops whatever was registered in between.
QHash<QString, TPageFormFactory> PageFormFactorySet()
{
    return PageFormFactories();
}

void RestorePageFormFactorySet(QHash<QString, TPageFormFactory> factories)
{
    PageFormFactories() = std::move(factories);
}

void SetReportPageRunner(TReportPageRunner runner)
{
    ShowPageDetail::ReportPageRunner() = std::move(runner);
}

// Maps a transaction type to its page and to the parameter in which that page expects the
// memorized ID. Type 80 opens TShowPage_PurchaseInvoice with the ID in Int3, type 95
// TShowPage_JournalVoucher with it in Int1. An unknown type returns before the registry's
// parameters are touched.
void OpenNewTransactionByType(int32_t memorizedID, int32_t transType)
{
    struct Target {
        const char* Page;
        // A pointer to a member, so the table can name the field and the assignment is written
        // once below.
        int32_t TParamData::*Param;
    };
    Target target{nullptr, nullptr};
    switch (transType) {
    case 25: target = {"TShowPage_ContractorProject", &TParamData::Int1}; break;
    case 55: target = {"TShowPage_SalesOrder", &TParamData::Int2}; break;
    case 60: target = {"TShowPage_DeliveryOrder", &TParamData::Int2}; break;
    case 65: target = {"TShowPage_SalesInvoice", &TParamData::Int2}; break;
    case 80: target = {"TShowPage_PurchaseInvoice", &TParamData::Int3}; break;
    case 95: target = {"TShowPage_JournalVoucher", &TParamData::Int1}; break;
    case 100: target = {"TShowPage_OtherPayment", &TParamData::Int1}; break;
    case 105: target = {"TShowPage_OtherDeposit", &TParamData::Int1}; break;
    case 110: target = {"TShowPage_PurchaseOrder", &TParamData::Int1}; break;
    case 115: target = {"TShowPage_JobCosting", &TParamData::Int1}; break;
    case 120: case 125: case 130: target = {"TShowPage_InventoryAdjustment", &TParamData::Int1}; break;
    case 135: target = {"TShowPage_ReceiptItem", &TParamData::Int3}; break;
    case 140: target = {"TShowPage_BOM", &TParamData::Int1}; break;
    case 145: target = {"TShowPage_WorkOrder", &TParamData::Int1}; break;
    default: return;
    }
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    // Comes before the ID is stored, which it would otherwise wipe. The ID text stays empty, so
    // MakePage gives the page the key -1.
    registry->ClearParams();
    registry->Params().*target.Param = memorizedID;
    registry->ShowPage(QString::fromLatin1(target.Page));
}

// ------------------------------------------------------------------ the process-wide registry

TRegisterShowPage* GetRegisterShowPage()
{
    // Null before CreateRegisterShowPage and after FreeRegisterShowPage, so callers have to test
    // it.
    return ShowPageDetail::Registry().get();
}

void OpenPageWith(const QString& page, const QString& idText, const TParamData& params)
{
    TRegisterShowPage* pages = GetRegisterShowPage();
    if (!pages)
        return;
    // Assigning params alone would leave filters, groups, columns and report dates of an earlier
    // call in place.
    pages->ClearParams();
    pages->SetIDText(idText);
    pages->Params() = params;
    pages->ShowPage(page);
}

TParamData AnsweringParams(HWND caller, int32_t message, void* resultBuffer)
{
    TParamData params;
    params.CallerHandle = caller;
    params.CallerMessage = message;
    // Only the pointer is stored, so the caller's buffer must stay alive for as long as the page
    // may answer into it.
    params.ResultBuffer = resultBuffer;
    return params;
}

void OpenPageAnswering(const QString& page, HWND caller, int32_t message, void* resultBuffer)
{
    // The empty ID text becomes the key -1 in MakePage.
    OpenPageWith(page, QString(), AnsweringParams(caller, message, resultBuffer));
}

TRegisterShowPage& CreateRegisterShowPage()
{
    auto& registry = ShowPageDetail::Registry();
    // A repeated call gives the existing registry with its classes.
    if (!registry)
        registry = std::make_unique<TRegisterShowPage>();
    return *registry;
}

void FreeRegisterShowPage()
{
    // Pointers and references to the registry taken earlier are invalid from here on. A registry
    // created afterwards starts empty and needs its classes registered again.
    ShowPageDetail::Registry().reset();
}
