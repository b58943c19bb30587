/*
 * Opens program pages by class name and gives each its help topic. Page classes are entered in one
 * process-wide registry; ShowPage looks a name up there, creates the page object, hands it the
 * pending parameters and record ID, and lets it show its form. On construction a page object reads
 * the help-file index, found near the program without regard to letter case, and Show looks up the
 * topic by the page's class name. The registry has to be created before pages can be registered,
 * and GetRegisterShowPage returns null until then.
 */
#include "shell/ShowPage.h"

#include <QtCore/QSet>

#include "ui/AnchestorForm.h"

#include "rtl/SysUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QGuiApplication>

namespace ShowPageDetail {

// The entry of the folder whose name equals the name without regard to letter case (an exact
// match first); empty when there is none.
QString FindEntryNoCase(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    // Hidden and system entries are listed too, so a name is found whatever its attributes. When
    // several entries differ only in case, the first one listed wins.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

// A relative path ("a/b/c") below the folder, each part looked up without regard to letter case.
QString FindPathNoCase(const QString& folder, const QString& relative)
{
    QString current = folder;
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        // Each step continues from the real spelling found on disk: "Welcomepage/Help" below the
        // folder can resolve to "welcomepage/help". One missing part ends the search with an empty
        // result.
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
        // Override cursors need a GUI application; without one nothing is set, and FSet stays
        // false so that the destructor does not restore a cursor that was never pushed.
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
    // A copy would restore the same override cursor a second time.
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool FSet = false;
};

std::unique_ptr<TRegisterShowPage>& Registry()
{
    static std::unique_ptr<TRegisterShowPage> registry;
    return registry;
}

} // namespace ShowPageDetail

// ------------------------------------------------------------------ help-file index

QString HelpFileIndexFile(const QString& programFolder)
{
    // The index in the help folder takes precedence over one lying directly beside the program. A
    // folder of that name does not count, hence the isFile tests.
    const QString nested = ShowPageDetail::FindPathNoCase(programFolder, QStringLiteral("Welcomepage/Help/HelpFileIndex.XML"));
    if (!nested.isEmpty() && QFileInfo(nested).isFile())
        return nested;
    const QString beside = ShowPageDetail::FindEntryNoCase(programFolder, QStringLiteral("HelpFileIndex.XML"));
    if (!beside.isEmpty() && QFileInfo(beside).isFile())
        return beside;
    return {};
}

std::vector<THelpIndexPage> LoadHelpFileIndex(const QString& fileName)
{
    std::vector<THelpIndexPage> pages;
    // A missing index is no error and gives an empty list; one that exists but cannot be opened or
    // parsed throws.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return pages;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    QXmlStreamReader xml(&file);
    bool rootSeen = false;
    // Depth is 1 in the root, 2 in a PAGE and 3 in its PAGENAME or HELPNAME. The pointers page and
    // text name the targets being filled and are null outside those elements.
    int depth = 0;
    THelpIndexPage* page = nullptr;
    QString* text = nullptr;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
            const auto name = xml.name();
            if (depth == 1) {
                if (name != QLatin1String("HELPFILEINDEX"))
                    throw Exception(QStringLiteral("The help-file index \"%1\" has the root element \"%2\" instead of HELPFILEINDEX")
                                        .arg(fileName, name.toString()));
                rootSeen = true;
            } else if (depth == 2 && name == QLatin1String("PAGE")) {
                pages.push_back({});
                // The pointer into the vector stays valid because the next push_back comes only
                // with the next PAGE, which sets it anew.
                page = &pages.back();
            } else if (depth == 3 && page) {
                if (name == QLatin1String("PAGENAME"))
                    text = &page->PageName;
                else if (name == QLatin1String("HELPNAME"))
                    text = &page->HelpName;
            }
        } else if (token == QXmlStreamReader::EndElement) {
            // The depth is still that of the closing element here, so it is lowered only after
            // these tests.
            if (depth == 3)
                text = nullptr;
            else if (depth == 2)
                page = nullptr;
            --depth;
        } else if ((token == QXmlStreamReader::Characters) && text && depth == 3) {
            // The reader may deliver one text in several pieces, so they are appended. Text inside
            // deeper elements is skipped by the depth test.
            text->append(xml.text());
        }
    }
    // A parse error discards the pages gathered so far, so callers get a whole index or an
    // exception.
    if (xml.hasError() || !rootSeen)
        throw Exception(QStringLiteral("The help-file index \"%1\" is not well-formed: %2 (line %3)")
                            .arg(fileName, xml.errorString())
                            .arg(xml.lineNumber()));
    return pages;
}

// Compares without regard to case and takes the first match. The found flag tells a page listed
// with an empty help name from one not listed at all.
QString FindHelpTopic(const std::vector<THelpIndexPage>& index, const QString& pageClassName, bool& found)
{
    found = false;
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
    // The help topic is an extra of the page: a help-file index that cannot be read leaves the
    // page without a topic (the fault goes to the log, once per file) and the page opens.
    const QString file = HelpFileIndexFile(QCoreApplication::applicationDirPath());
    try {
        FHelpIndex = LoadHelpFileIndex(file);
    } catch (const std::exception& e) {
        FHelpIndex.clear();
        // Shared by all page objects, because the index is read again for each page opened and
        // would otherwise log the same fault every time.
        static QSet<QString> reported;
        if (!reported.contains(file)) {
            reported.insert(file);
            const auto* general = dynamic_cast<const Exception*>(&e);
            qWarning("%s; pages open without help topics", qPrintable(general ? general->Message() : QString::fromUtf8(e.what())));
        }
    }
}

TShowPage::~TShowPage() = default;

QString TShowPage::ClassName() const
{
    return FPageClass ? QString::fromLatin1(FPageClass->ClassName) : QString();
}

void TShowPage::Show()
{
    TAnchestorForm* form = Form();
    if (!form)
        return;
    bool found = false;
    const QString topic = FindHelpTopic(FHelpIndex, ClassName(), found);
    if (found)
        form->SetHelpFileName(topic);
    // Name and caller handle are set before either way of showing, since ShowModal returns only
    // after the dialog has ended.
    form->SetPageName(ClassName());
    form->SetCallerHandle(FParams.CallerHandle);
    if (form->windowModality() != Qt::NonModal) {
        form->ShowModal();
        return;
    }
    // A form shown non-modally for the first time gets its AfterConstruction here; one already
    // created is only brought back, from minimized state if need be.
    if (!form->Created())
        form->AfterConstruction();
    if (form->isMinimized())
        form->showNormal();
    else
        form->show();
    form->raise();
    form->activateWindow();
}

void TShowPage::RaiseNoAccess() const
{
    throw Exception(QStringLiteral("You do not have the right to access this menu\rAsk your supervisor"));
}

void TShowPage::RaiseNoViewRight() const
{
    throw Exception(QStringLiteral("You do not have the right to view this transaction.\rAsk your supervisor"));
}

// ------------------------------------------------------------------ TRegisterShowPage

TRegisterShowPage::TRegisterShowPage() = default;
TRegisterShowPage::~TRegisterShowPage() = default;

void TRegisterShowPage::RegisterClass(TShowPageClass pageClass)
{
    if (!pageClass)
        throw EAssertionFailed(QStringLiteral("A page class without class reference cannot be registered"));
    // Registering a name twice keeps the first class, so repeated registration is harmless.
    if (IndexOf(QString::fromLatin1(pageClass->ClassName)) < 0)
        Add(pageClass);
}

void TRegisterShowPage::RegisterClasses(std::initializer_list<TShowPageClass> pageClasses)
{
    for (TShowPageClass pageClass : pageClasses)
        RegisterClass(pageClass);
}

void TRegisterShowPage::Add(TShowPageClass pageClass)
{
    try {
        FClasses.push_back(pageClass);
    } catch (const std::bad_alloc&) {
        throw Exception(QStringLiteral("Not enough Memory"));
    }
}

// Unlike the help lookup, this comparison is case-sensitive. Returns -1 when the name is not
// registered.
int TRegisterShowPage::IndexOf(const QString& name) const
{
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

void TRegisterShowPage::ClearParams()
{
    FIDText.clear();
    FParams = TParamData{};
}

void TRegisterShowPage::ShowPage(const QString& name)
{
    const TShowPageClass pageClass = FindClass(name);
    if (!pageClass)
        return;
    ShowPageDetail::WaitCursor cursor;
    std::unique_ptr<TShowPage> page;
    try {
        page = pageClass->Create();
        // Must precede Show, which takes the class name from it for the help topic and the page
        // name.
        page->FPageClass = pageClass;
        // An empty ID or "-" becomes "-1", while a single blank stands for a truly empty ID. The
        // blank is tested second; the other way round it would end up as "-1" as well.
        if (FIDText.isEmpty() || FIDText == QLatin1String("-"))
            FIDText = QStringLiteral("-1");
        if (FIDText == QLatin1String(" "))
            FIDText.clear();
        page->FParams = FParams;
        bool numeric = false;
        const int32_t key = FIDText.toInt(&numeric, 10);
        // "12" gives record ID 12 and the text "12"; "A7" or an empty text sets only the text and
        // leaves FRecordID at its initial value.
        if (numeric)
            page->FRecordID = key;
        page->FRecordIDText = FIDText;
        page->Show();
    } catch (...) {
        // The ID serves one call only and is cleared on failure too, so the next page does not
        // inherit it. FParams stays until ClearParams.
        FIDText.clear();
        throw;
    }
    FIDText.clear();
}

// ------------------------------------------------------------------ the process-wide registry

TRegisterShowPage* GetRegisterShowPage()
{
    return ShowPageDetail::Registry().get();
}

// Creates the registry on the first call and returns the same one afterwards. References and
// pointers to it end with FreeRegisterShowPage, after which a new call starts with an empty
// registry.
TRegisterShowPage& CreateRegisterShowPage()
{
    auto& registry = ShowPageDetail::Registry();
    if (!registry)
        registry = std::make_unique<TRegisterShowPage>();
    return *registry;
}

void FreeRegisterShowPage()
{
    ShowPageDetail::Registry().reset();
}
