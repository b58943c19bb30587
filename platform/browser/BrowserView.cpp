#include "browser/BrowserView.h"

#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Consts.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLibrary>
#include <QtGui/QOpenGLContext>

#include <dlfcn.h>
#include <unistd.h>

namespace BrowserViewDetail {

QString& CacheFolder()
{
    static QString folder;
    return folder;
}

QString& Root()
{
    static QString root;
    return root;
}

std::function<QUrl(const QUrl&)>& Rewrite()
{
    static std::function<QUrl(const QUrl&)> rewrite;
    return rewrite;
}

TCreateBrowserViewEntry& Entry()
{
    static TCreateBrowserViewEntry entry = nullptr;
    return entry;
}

QStringList& LibraryFiles()
{
    static QStringList files;
    return files;
}

bool Inside(const QString& base, const QString& path)
{
    return path == base || path.startsWith(base + QLatin1Char('/'));
}

// The process-wide share context the engine draws through, made once the application object
// exists; the engine's library must find it when it is loaded (without it the engine takes
// itself for loaded too late and fails). Qt makes it itself only when asked before the
// application object (Qt::AA_ShareOpenGLContexts), which would load the OpenGL driver at every
// start. Where this QtGui has no setter (see ShareContextSetter) the application object was
// asked for it instead, and there is nothing to make here.
void MakeShareContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    const TShareContextSetter set = ShareContextSetter();
    if (!set)
        return;
    auto* context = new QOpenGLContext; // lives as long as the process, as Qt's own would
    if (!context->create())
        qWarning("The browser engine's shared drawing context could not be made");
    set(context);
}

// The engine's library: beside the program first, then where the system looks.
TCreateBrowserViewEntry LoadEntry()
{
    TCreateBrowserViewEntry& entry = Entry();
    if (entry)
        return entry;
    MakeShareContext();
    const QString name = QString::fromLatin1(BrowserEngineLibraryName);
    QStringList tried;
    const QStringList files = LibraryFiles().isEmpty()
                                  ? QStringList{QCoreApplication::applicationDirPath() + QStringLiteral("/lib") + name + QStringLiteral(".so"), name}
                                  : LibraryFiles();
    for (const QString& file : files) {
        QLibrary library(file);
        library.setLoadHints(QLibrary::ExportExternalSymbolsHint);
        if (!library.load()) {
            tried << library.errorString();
            continue;
        }
        entry = reinterpret_cast<TCreateBrowserViewEntry>(library.resolve(BrowserEngineEntryName));
        if (entry)
            return entry;
        tried << QStringLiteral("%1: %2 not found").arg(library.fileName(), QString::fromLatin1(BrowserEngineEntryName));
        library.unload();
    }
    // Said at the view that wanted the engine; the program goes on without it.
    throw Exception(Format(vclconsts::SBrowserEngineNotLoaded.Text(), {tried.join(QStringLiteral("\r"))}));
}

} // namespace BrowserViewDetail

namespace BrowserViewDetail {

TShareContextSetter ShareContextSetter()
{
    // void qt_gl_set_global_share_context(QOpenGLContext*), exported by QtGui (version Qt_6) but
    // declared only in its private header: looked up by name at run time, so that a QtGui
    // without it still starts the program, which then asks the application object for the
    // context instead (PrepareBrowserEngine). The getter has a public form,
    // QOpenGLContext::globalShareContext().
    static const TShareContextSetter setter =
        reinterpret_cast<TShareContextSetter>(dlsym(RTLD_DEFAULT, "_Z30qt_gl_set_global_share_contextP14QOpenGLContext"));
    return setter;
}

bool ShareContextAskedOfApplication(TShareContextSetter setter)
{
    return setter == nullptr;
}

} // namespace BrowserViewDetail

void PrepareBrowserEngine()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    // The engine draws through a context shared with the application's (the process-wide share
    // context). Not asked for here (Qt::AA_ShareOpenGLContexts would have the application object
    // make it at its start, loading the system's OpenGL driver into every process, some fifty
    // megabytes on a plain X server, before any page is shown): it is made right before the
    // engine's library is loaded, with the first view. Only a QtGui whose setter cannot be
    // found has the application object make it, at that cost.
    if (BrowserViewDetail::ShareContextAskedOfApplication(BrowserViewDetail::ShareContextSetter()))
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

void SetBrowserCacheFolder(const QString& folder)
{
    BrowserViewDetail::CacheFolder() = folder;
}

QString BrowserCacheFolder()
{
    return BrowserViewDetail::CacheFolder();
}

QString LocalSchemeRoot()
{
    const QString& root = BrowserViewDetail::Root();
    // A folder of its own: the program's folder holds the key settings and the libraries.
    return root.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/Welcomepage") : root;
}

void SetLocalSchemeRoot(const QString& folder)
{
    BrowserViewDetail::Root() = folder;
}

QString ResolveLocalSchemePath(const QString& root, const QString& urlPath)
{
    using BrowserViewDetail::Inside;
    const QString base = QFileInfo(root).canonicalFilePath();
    if (base.isEmpty())
        return {};
    const QString relative = QDir::cleanPath(QStringLiteral("/") + urlPath);
    // Walk the path one name at a time from the root. Every link met on the way must point
    // inside the root, whether or not what it points at exists yet: a dangling link would
    // otherwise be read once its target appears.
    QString current = base;
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QString next = current + QLatin1Char('/') + part;
        for (int hops = 0; QFileInfo(next).isSymLink(); ++hops) {
            if (hops >= 40)
                return {};
            const QString target = QDir::cleanPath(QFileInfo(next).symLinkTarget());
            if (target.isEmpty() || !Inside(base, target))
                return {};
            next = target;
        }
        const QFileInfo info(next);
        if (info.exists()) {
            next = info.canonicalFilePath();
            if (!Inside(base, next))
                return {};
        }
        current = next;
    }
    return Inside(base, current) ? current : QString();
}

void SetBrowserRequestRewrite(std::function<QUrl(const QUrl&)> rewrite)
{
    BrowserViewDetail::Rewrite() = std::move(rewrite);
}

const std::function<QUrl(const QUrl&)>& BrowserRequestRewrite()
{
    return BrowserViewDetail::Rewrite();
}

void SetBrowserEngineLibraryFiles(const QStringList& files)
{
    BrowserViewDetail::LibraryFiles() = files;
    BrowserViewDetail::Entry() = nullptr;
}

bool BrowserEngineLoaded()
{
    return BrowserViewDetail::Entry() != nullptr;
}

TBrowserView* CreateBrowserView(QWidget* parent, const TBrowserViewOptions& options)
{
    return BrowserViewDetail::LoadEntry()(parent, &options);
}
