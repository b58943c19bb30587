/*
 * Holds a report's pages, datasets, variables and script, and prepares it into a store of pages.
 * PrepareReport builds a new script through SetupScript, runs the engine and turns failures into
 * EReportError. The script stays after the run, so Calc and DoPreviewClick can evaluate
 * expressions and call procedures against the state it was left in. While FPreparing is set, a
 * second preparation is refused, Cancel takes effect and dataset lookups are remembered.
 */
#include "report/Report.h"
#include "report/ReportFunctionLibrary.h"

#include "report/ReportProgress.h"
#include "report/script/FsScript.h"
#include "rtl/Format.h"
#include "rtl/Variant.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QApplication>

TfrxReport::TfrxReport(QObject* parent)
    : TfrxComponent(parent), FVariables(new TfrxVariables(this)), FEngine(new TfrxEngine(this))
{
    SetName(QStringLiteral("Report"));
}

TfrxReport::~TfrxReport()
{
    // Components go before the engine and the script that may refer to them.
    for (TfrxComponent* c : Objects())
        delete c;
}

QObject* TfrxReport::EngineObject() const
{
    return FEngine;
}

double TfrxReport::FreeSpace() const
{
    return FEngine->FreeSpace();
}

void TfrxReport::ShowBand(QObject* band)
{
    FEngine->ShowBand(band);
}

void TfrxReport::NewPage()
{
    FEngine->NewPage();
}

void TfrxReport::StopReport()
{
    FEngine->StopReport();
}

// Does nothing outside a preparation. The script is asked to stop as well, since the engine may be
// waiting for a script procedure to return. It does not exist yet when a first preparation has
// only begun, hence the test.
void TfrxReport::Cancel()
{
    if (!FPreparing)
        return;
    FEngine->Cancel();
    if (FScriptEngine)
        FScriptEngine->RequestStop();
}

void TfrxReport::SetScriptText(const QString& v)
{
    QString t = v;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Splitting an empty text would give one empty line, so it is turned into no lines at all.
    // "a\r\nb" becomes the two lines a and b, and a line break at the end leaves an empty last
    // line.
    FScript = t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

// Deletes the components but only forgets the registered datasets; those on the data page go with
// their page. Settings not named here, such as the format settings, stay.
void TfrxReport::Clear()
{
    for (TfrxComponent* c : Objects())
        delete c;
    FDataSets.clear();
    FVariables->Clear();
    FScript.clear();
    FFunctions.clear();
    FPreparedPages.Clear();
    FReportName.clear();
    FDoublePass = false;
    FOnStartReport.clear();
    FOnStopReport.clear();
}

QList<TfrxPage*> TfrxReport::Pages() const
{
    QList<TfrxPage*> pages;
    for (TfrxComponent* c : Objects())
        if (auto* p = qobject_cast<TfrxPage*>(c))
            pages.append(p);
    return pages;
}

TfrxReportPage* TfrxReport::AddReportPage(const QString& name)
{
    auto* page = new TfrxReportPage(this);
    page->SetName(name);
    return page;
}

// Returns the first data page. With create false the result may be null, so the caller has to test
// it.
TfrxDataPage* TfrxReport::DataPage(bool create)
{
    for (TfrxPage* p : Pages())
        if (auto* d = qobject_cast<TfrxDataPage*>(p))
            return d;
    if (!create)
        return nullptr;
    auto* d = new TfrxDataPage(this);
    d->SetName(QStringLiteral("Data"));
    return d;
}

bool TfrxReport::CanContain(const TfrxComponent* child) const
{
    return qobject_cast<const TfrxPage*>(child) != nullptr;
}

// Null and sets already registered are ignored. The remembered lookups are dropped in any case,
// since a name may now lead to another set.
void TfrxReport::RegisterDataSet(TfrxDataSet* ds)
{
    if (ds && !FDataSets.contains(ds))
        FDataSets.append(ds);
    FDataSetsFound.clear();
}

void TfrxReport::UnregisterDataSet(TfrxDataSet* ds)
{
    FDataSets.removeAll(ds);
    FDataSetsFound.clear();
}

// Registered sets come first, then those on data pages, each once. GetDataSet takes the first
// match, so this order decides between two sets of the same name. Entries that have become null
// are skipped.
QList<TfrxDataSet*> TfrxReport::DataSets() const
{
    QList<TfrxDataSet*> result;
    for (const auto& p : FDataSets)
        if (p)
            result.append(p);
    for (TfrxPage* page : Pages())
        if (qobject_cast<TfrxDataPage*>(page))
            for (TfrxComponent* c : page->Objects())
                if (auto* ds = qobject_cast<TfrxDataSet*>(c))
                    if (!result.contains(ds))
                        result.append(ds);
    return result;
}

// Ignores case and returns null when nothing matches. User names are tried over all sets before
// component names: if one set has the name Orders and another the user name Orders, the second is
// found, whatever their order.
TfrxDataSet* TfrxReport::GetDataSet(const QString& name) const
{
    if (name.isEmpty())
        return nullptr;
    // During a preparation the set found before is taken again while it lives and still bears
    // the name.
    if (FPreparing)
        if (const auto found = FDataSetsFound.constFind(name); found != FDataSetsFound.constEnd())
            if (TfrxDataSet* ds = found->data();
                ds && (ds->UserName().compare(name, Qt::CaseInsensitive) == 0 || ds->Name().compare(name, Qt::CaseInsensitive) == 0))
                return ds;
    // Only hits are remembered, and only during a preparation; a name not found is looked up again
    // each time. PrepareReport empties the memory at both its ends.
    const auto remember = [&](TfrxDataSet* ds) {
        if (FPreparing && ds)
            FDataSetsFound.insert(name, ds);
        return ds;
    };
    const QList<TfrxDataSet*> all = DataSets();
    for (TfrxDataSet* ds : all)
        if (ds->UserName().compare(name, Qt::CaseInsensitive) == 0)
            return remember(ds);
    for (TfrxDataSet* ds : all)
        if (ds->Name().compare(name, Qt::CaseInsensitive) == 0)
            return remember(ds);
    return nullptr;
}

// Only the start of the declaration is checked: "function Rate(x: Double): Double" passes, while
// "Rate(x)" is refused for want of the leading word. SetupScript reads the word and the name again
// with the same pattern, so the two must stay alike.
void TfrxReport::AddFunction(const QString& declaration, const QString& category, const QString& description)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*(function|procedure)\s+([A-Za-z_][A-Za-z0-9_]*))"),
                                       QRegularExpression::CaseInsensitiveOption);
    if (!re.match(declaration).hasMatch())
        throw EReportError(QStringLiteral("Function declaration \"%1\" names no function").arg(declaration));
    FFunctions.append(declaration);
}

// An empty name stands for the default property, which is Variables.
QVariant TfrxReport::GetIndexedProp(const QString& prop, const QVariant& index) const
{
    if (prop.isEmpty() || prop.compare(QLatin1String("Variables"), Qt::CaseInsensitive) == 0)
        return FVariables->GetIndexedProp(prop, index);
    throw EReportError(QStringLiteral("Report has no indexed property %1").arg(prop));
}

void TfrxReport::SetIndexedProp(const QString& prop, const QVariant& index, const QVariant& value)
{
    if (prop.isEmpty() || prop.compare(QLatin1String("Variables"), Qt::CaseInsensitive) == 0) {
        FVariables->ScriptSet(index.toString(), value);
        return;
    }
    throw EReportError(QStringLiteral("Report has no indexed property %1").arg(prop));
}

namespace report_detail {

// Walks the tree and makes components known to the script by name. UpdateMemos comes before a
// cross view's children are walked, so the names added are those there afterwards. A component
// without a name is passed over, but its children are still visited.
void RegisterComponents(TfsScript& script, TfrxComponent* c)
{
    if (auto* cross = qobject_cast<TfrxCrossView*>(c))
        cross->UpdateMemos();
    for (TfrxComponent* child : c->Objects()) {
        if (auto* cross = qobject_cast<TfrxCrossView*>(child))
            cross->UpdateMemos();
        if (!child->Name().isEmpty())
            script.AddObject(child->Name(), child);
        // A dataset with a user name of its own can be reached by both names.
        if (auto* ds = qobject_cast<TfrxDataSet*>(child))
            if (ds->UserName() != ds->Name())
                script.AddObject(ds->UserName(), ds);
        RegisterComponents(script, child);
    }
}

} // namespace report_detail

// Stored as a copy and given to the script when SetupScript next builds one; a script that already
// exists is not touched.
void TfrxReport::SetFormatSettings(const TFormatSettings& settings)
{
    FFormatSettings = std::make_unique<TFormatSettings>(settings);
}

void TfrxReport::ClearFormatSettings()
{
    FFormatSettings.reset();
}

// Replaces the former script together with all its state. Names, constants and functions are added
// first and Compile comes last, so that the script text can use them. Throws EReportError when the
// text does not compile.
void TfrxReport::SetupScript()
{
    FScriptEngine = std::make_unique<TfsScript>();
    TfsScript& s = *FScriptEngine;
    if (FFormatSettings)
        s.SetFormatSettings(*FFormatSettings);
    s.SetLines(ScriptText());
    s.SetDefaultSelf(this);
    s.SetMaxRunTime(FMaxScriptRunTime);
    // The layouts cast a band's dataset to the class of the query they were made with; any
    // dataset wrapper has the members they use (FieldByName, Eof, ...).
    for (const char* cls : {"TfrxIBXQuery", "TfrxDBDataset", "TfrxUserDataSet", "TfrxMemoryDataSet"})
        s.AddCastAlias(QString::fromLatin1(cls), QStringLiteral("TfrxDataSet"));
    // A group's header and footer scripts are written alike: the footer's own script casts its
    // band as a header (or the other way round) to set the visibility every band has; the
    // column titles' child bands take the column header's first-page line the same way.
    for (const char* cls : {"TfrxGroupHeader", "TfrxGroupFooter", "TfrxColumnHeader"})
        s.AddCastAlias(QString::fromLatin1(cls), QStringLiteral("TfrxBand"));
    // The statements' row and group scripts cast their band as a memo for the same visibility
    // (a memo's own members, its text or frame, are still not found on a band).
    s.AddCastAlias(QStringLiteral("TfrxMemoView"), QStringLiteral("TfrxBand"));
    s.AddObject(QStringLiteral("Report"), this);
    s.AddObject(QStringLiteral("Engine"), FEngine);
    report_detail::RegisterComponents(s, this);
    // Datasets registered by the program need not be children of the report, so the walk above may
    // not have met them. Those on a data page come by a second time with the same object.
    for (TfrxDataSet* ds : DataSets()) {
        s.AddObject(ds->UserName(), ds);
        if (!ds->Name().isEmpty() && ds->Name() != ds->UserName())
            s.AddObject(ds->Name(), ds);
    }
    const std::pair<const char*, int> constants[] = {
        {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive}, {"clNavy", clNavy},
        {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray}, {"clSilver", clSilver}, {"clRed", clRed},
        {"clLime", clLime}, {"clYellow", clYellow}, {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua},
        {"clWhite", clWhite}, {"clNone", clNone}, {"clTransparent", clNone},
        {"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut},
        {"ftLeft", ftLeft}, {"ftTop", ftTop}, {"ftRight", ftRight}, {"ftBottom", ftBottom},
        {"haLeft", haLeft}, {"haRight", haRight}, {"haCenter", haCenter}, {"haBlock", haBlock},
        {"vaTop", vaTop}, {"vaBottom", vaBottom}, {"vaCenter", vaCenter},
        {"baNone", baNone}, {"baLeft", baLeft}, {"baRight", baRight}, {"baCenter", baCenter}, {"baWidth", baWidth},
        {"baBottom", baBottom}, {"baClient", baClient},
        {"smDontStretch", smDontStretch}, {"smActualHeight", smActualHeight}, {"smMaxHeight", smMaxHeight},
        {"fkText", fkText}, {"fkNumeric", fkNumeric}, {"fkDateTime", fkDateTime}, {"fkBoolean", fkBoolean},
        {"skRectangle", skRectangle}, {"skRoundRectangle", skRoundRectangle}, {"skEllipse", skEllipse},
        {"poPortrait", poPortrait}, {"poLandscape", poLandscape}, {"crDefault", crDefault},
        {"crHandPoint", -21}, {"crHSplit", -14},
        {"mbLeft", 1}, {"mbRight", 2}, {"mbMiddle", 4},
        {"btBMP", 0}, {"btJPG", 1}, {"btWMF", 2}, {"btICO", 3},
    };
    for (const auto& c : constants)
        s.AddConstant(QString::fromLatin1(c.first), c.second);
    static const QRegularExpression re(QStringLiteral(R"(^\s*(function|procedure)\s+([A-Za-z_][A-Za-z0-9_]*))"),
                                       QRegularExpression::CaseInsensitiveOption);
    // The program's function libraries: every report knows their names.
    TfsScript* script = &s;
    const auto evaluator = [script](const QString& expression) { return script->Evaluate(expression); };
    for (const std::shared_ptr<TfrxFunctionLibrary>& library : frxFunctionLibraries()) {
        const QStringList names = library->FunctionNames();
        for (int i = 0; i < names.size(); ++i)
            if (!frxFindLibraryFunction(names.at(i)) || frxFindLibraryFunction(names.at(i)) == library)
                s.AddRawFunction(names.at(i), [library, i, evaluator](const QStringList& texts) -> QVariant {
                    return library->CallFunction(i, texts, evaluator);
                });
    }
    // Declared functions come in two forms. A name that a library also has gets its arguments as
    // texts, so that the library can evaluate them its own way; any other name gets arguments
    // already evaluated.
    for (const QString& decl : FFunctions) {
        QString name = re.match(decl).captured(2);
        bool isFunction = re.match(decl).captured(1).compare(QLatin1String("function"), Qt::CaseInsensitive) == 0;
        int libraryIndex = -1;
        if (std::shared_ptr<TfrxFunctionLibrary> library = frxFindLibraryFunction(name, &libraryIndex)) {
            // The window answers first; what it leaves without a value the library answers.
            s.AddRawFunction(name, [this, upper = name.toUpper(), isFunction, library, libraryIndex,
                                    evaluator](const QStringList& texts) -> QVariant {
                // Tested at the call, not at the setup, so a handler set or removed later is
                // respected. Without one the library evaluates the texts directly.
                if (OnUserFunction) {
                    QVariantList args;
                    args.reserve(texts.size());
                    for (const QString& t : texts)
                        args.append(evaluator(t));
                    // A copy of the values as evaluated, kept apart from the list handed to the
                    // window.
                    const QVariantList evaluated = args;
                    QVariant result = OnUserFunction(upper, args);
                    // An invalid QVariant means the window did not answer. A procedure ends here
                    // too when a value comes back, but its caller gets none.
                    if (result.isValid())
                        return isFunction ? result : QVariant();
                    // The library reads the values the window was given: an argument is evaluated
                    // once, so one that counts or adds up does so once.
                    const auto once = [&texts, &evaluated, &evaluator](const QString& expression) -> QVariant {
                        // Found by its text among the arguments. An expression the library asks
                        // for that is not one of them is evaluated now.
                        const qsizetype n = texts.indexOf(expression);
                        return n >= 0 ? evaluated.at(n) : evaluator(expression);
                    };
                    const QVariant answer = library->CallFunction(libraryIndex, texts, once);
                    return isFunction ? answer : QVariant();
                }
                QVariant result = library->CallFunction(libraryIndex, texts, evaluator);
                return isFunction ? result : QVariant();
            });
            continue;
        }
        // Without a handler, or when it gives no answer, the call yields an invalid value and no
        // error.
        s.AddFunction(name, [this, upper = name.toUpper(), isFunction](QVariantList& args) -> QVariant {
            QVariant result;
            if (OnUserFunction)
                result = OnUserFunction(upper, args);
            return isFunction ? result : QVariant();
        });
    }
    for (const char* agg : {"SUM", "COUNT", "AVG", "MIN", "MAX"}) {
        QString fn = QString::fromLatin1(agg);
        // Added as a raw function because an aggregate needs the text of its argument, not its
        // value at the moment: the engine finds the total by it. If the engine has none to give,
        // the error shows the call put together again, such as SUM(a,b).
        s.AddRawFunction(fn, [this, fn](const QStringList& args) -> QVariant {
            QVariant v;
            if (FEngine->AggregateValue(fn, args, v))
                return v;
            QString term = fn + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
            throw EReportError(QStringLiteral("%1 can be used only while the report is prepared").arg(term));
        });
    }
    // Has to exist before Compile, so that the script can name it; it starts without a value.
    s.AddVariable(QStringLiteral("Value"), QVariant());
    if (!s.Compile()) {
        // Position and message are filled in by one call, so a percent sign followed by a digit in
        // the position text is not taken for a place to fill.
        QString msg = QStringLiteral("Script error at line %1 (%2): %3").arg(s.ErrorLine()).arg(s.ErrorPos(), s.ErrorMsg());
        throw EReportError(msg);
    }
}

// Works outside a preparation too: the script is built at the first call and then kept, so later
// calls see the variables as earlier ones left them.
QVariant TfrxReport::Calc(const QString& expression)
{
    if (!FScriptEngine)
        SetupScript();
    try {
        // Handlers are tried in order, so the two that pass errors on unchanged must stand before
        // the general one. An EAbort thus remains recognisable as a stop, and an EReportError is
        // not wrapped a second time; other errors gain the text of the expression.
        return FScriptEngine->Evaluate(expression);
    } catch (const EReportError&) {
        throw;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        throw EReportError(QStringLiteral("Error in expression \"%1\": %2").arg(expression, e.Message()));
    }
}

void TfrxReport::PrepareReport()
{
    // Thrown before the guard below exists; otherwise the refused call would clear FPreparing for
    // the run still under way.
    if (FPreparing)
        throw EReportError(QStringLiteral("Report %1 is already being prepared").arg(FReportName));
    FPreparing = true;
    FDataSetsFound.clear();
    // Prepared again, the report starts from the variables it had before its script ran.
    FVariables->BeginScriptChanges();
    // Undoes the steps above on each way out, by return or by exception. It is declared first and
    // so runs last, after the hook has been restored and the progress window is gone.
    struct Guard {
        TfrxReport* r;
        ~Guard()
        {
            r->FPreparing = false;
            r->FDataSetsFound.clear();
            r->FVariables->EndScriptChanges();
            if (r->OnProgressStop)
                r->OnProgressStop();
        }
    } guard{this};
    if (OnProgressStart)
        OnProgressStart();
    FPreparedPages.Clear();
    // The progress window with its Cancel button, in a program with windows.
    std::unique_ptr<TfrxProgressForm> progress;
    // The caller's hook is kept aside: the replacement calls it after the window, and it is put
    // back at the end.
    const auto userProgress = OnProgress;
    // A program with only a QCoreApplication, or with no application object, fails the cast and
    // runs without a window.
    if (FShowProgress && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        progress = std::make_unique<TfrxProgressForm>(this);
        progress->show();
        OnProgress = [this, form = progress.get(), userProgress](int page) {
            form->Progress(page);
            if (userProgress)
                userProgress(page);
        };
    }
    // Declared after the window, so it is destroyed before it: OnProgress lets go of the pointer
    // to the window while that is still valid.
    struct ProgressGuard {
        TfrxReport* r;
        std::function<void(int)> hook;
        ~ProgressGuard() { r->OnProgress = hook; }
    } progressGuard{this, userProgress};
    try {
        bool hasPage = false;
        for (TfrxPage* p : Pages())
            if (qobject_cast<TfrxReportPage*>(p))
                hasPage = true;
        if (!hasPage)
            throw EReportError(QStringLiteral("Report %1 has no report page").arg(FReportName));
        // Built anew for each preparation, so script variables do not carry over from the run
        // before.
        SetupScript();
        FEngine->Run();
    } catch (const EReportError&) {
        // A half-made report is not left to be shown: each handler empties the store before it
        // passes the error on. The order matters here as in Calc, from the particular types to the
        // general ones.
        FPreparedPages.Clear();
        throw;
    } catch (const EAbort&) {
        FPreparedPages.Clear();
        throw;
    } catch (const Exception& e) {
        FPreparedPages.Clear();
        throw EReportError(e.Message());
    } catch (const std::exception& e) {
        FPreparedPages.Clear();
        throw EReportError(QString::fromUtf8(e.what()));
    }
    // Datasets read from the database give their rows back.
    for (TfrxDataSet* ds : DataSets())
        if (qobject_cast<TfrxIBXQuery*>(ds))
            ds->Close();
}

// Calls the script procedure a printed item names for a click. Returns false when the view is
// gone, no script was built or the item names no procedure; otherwise the result is what the
// procedure left in its fourth argument.
bool TfrxReport::DoPreviewClick(const TfrxPreparedItem& item, bool doubleClick, int button, int shift)
{
    // The procedure may rebuild the report's layout (a sort): the view is then gone afterwards.
    QPointer<TfrxView> view = qobject_cast<TfrxView*>(FindObject(item.Style->Name));
    if (!view || !FScriptEngine)
        return false;
    // The handler the view had when it was printed (a script may change it from record to record).
    const QString& proc = doubleClick ? item.Style->OnPreviewDblClick : item.Style->OnPreviewClick;
    if (proc.isEmpty())
        return false;
    if (!FScriptEngine->HasProcedure(proc))
        throw EReportError(QStringLiteral("%1: script procedure \"%2\" not found").arg(view->Name(), proc));
    QString savedTag = view->TagStr();
    // For the length of the call the view bears the tag of the item clicked, since one view prints
    // many items and its own tag is just one of them. The old tag is put back on success and on
    // error, if the view still lives.
    view->SetTagStr(item.TagStr);
    // Copied now, because the error text needs it even when the procedure has deleted the view.
    const QString viewName = view->Name();
    // The last argument starts as false; the procedure can set it, and the list is read again
    // after the call.
    QVariantList args{QVariant::fromValue<QObject*>(view.data()), button, shift, false};
    try {
        FScriptEngine->CallFunction(proc, args);
    } catch (const Exception& e) {
        if (view)
            view->SetTagStr(savedTag);
        throw EReportError(QStringLiteral("%1 (%2): %3").arg(viewName, proc, e.Message()));
    }
    if (view)
        view->SetTagStr(savedTag);
    return args.size() > 3 && args[3].toBool();
}
