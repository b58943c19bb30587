/*
 * Pushes a form's colour and font settings to the widgets found under the owner form, and keeps
 * the form's geometry in an ini file. Each colour or font setter stores its value, stops there
 * while FDesigning is set, and otherwise changes the widgets that exist at that moment; controls
 * created later are not reached until a setter runs again. Content grid, navigation and splitter
 * colours are applied to list forms only. Both font setters work through ApplyFontChange, whose
 * size steps are relative, so the resulting sizes depend on the calls made before.
 */
#include "ui/NvFormProp.h"

#include "core/UtilitySettings.h"
#include "settings/IniFile.h"
#include "ui/AnchestorForm.h"
#include "ui/NvDBGrid.h"
#include "ui/SkinSettings.h"
#include "ui/SpeedListButton.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "widgets/SkinEngine.h"

#include <QtCore/QCoreApplication>
#include <typeinfo>
#include <QtCore/QFileInfo>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

namespace NvFormPropDetail {

// Compares the dynamic type, so a subclass of T does not match, as it would with qobject_cast.
template <class T>
bool IsExactly(const QObject* o)
{
    return o && typeid(*o) == typeid(T);
}

// QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
// grandparent, not its parent.
bool IsTabPage(const QWidget* w)
{
    const QWidget* stack = w ? w->parentWidget() : nullptr;
    return stack && qobject_cast<const QStackedWidget*>(stack) && qobject_cast<const QTabWidget*>(stack->parentWidget());
}

// The name comes from the meta-object: a subclass declared without Q_OBJECT reports its base's
// name and passes too.
bool IsPanel(const QWidget* w)
{
    const char* name = w->metaObject()->className();
    return qstrcmp(name, "QFrame") == 0 || qstrcmp(name, "QWidget") == 0;
}

void SetFontColor(QWidget* w, TColor color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, ColorToQColor(color));
    pal.setColor(QPalette::Text, ColorToQColor(color));
    w->setPalette(pal);
}

// A QFont is sized in points or in pixels and reports -1 for the other, so the step goes to the
// unit in use: with delta 2, 10 points become 12 and 16 pixels become 18. Delta 0 changes the
// family alone.
void GrowFont(QFont& font, int delta, const QString& name)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() + delta);
    else if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() + delta);
    font.setFamily(name);
}

// Only a control with a font of its own changes; one that takes its parent's keeps following it.
void Adjust(QWidget* w, int delta, const QString& name)
{
    if (!w->testAttribute(Qt::WA_SetFont))
        return;
    QFont f = w->font();
    GrowFont(f, delta, name);
    w->setFont(f);
}

void AdjustGrid(TDBGrid* grid, int delta, const QString& name)
{
    Adjust(grid, delta, name);
    // Titles follow in any case: a title font of the grid's own grows with the grid, one that
    // follows the grid's font has grown with it already; a column's own title font grows too.
    if (grid->TitleFontAssigned()) {
        QFont f = grid->TitleFont();
        GrowFont(f, delta, name);
        grid->SetTitleFont(f);
    }
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        TColumnTitle& title = grid->Columns()[i]->Title();
        if (!title.FontAssigned())
            continue;
        QFont f = title.Font();
        GrowFont(f, delta, name);
        title.SetFont(f);
    }
}

} // namespace NvFormPropDetail

QString FormLayoutFileName()
{
    // With the folder "/home/u/data" and the program "my.tool.exe" this gives
    // "/home/u/data/my.tool.ini". An empty folder gets no slash, which would otherwise turn the
    // relative name into a path at the root.
    QString folder = GetAppDataFolder(QString());
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".ini");
}

TNvFormProperty::TNvFormProperty(QObject* owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FormProperty"));
    // Reaches only the labels and grids the owner already has when the component is created.
    SetLabelFontColor(FLabelFontColor);
}

QWidget* TNvFormProperty::OwnerForm() const
{
    return qobject_cast<QWidget*>(parent());
}

bool TNvFormProperty::OwnerIsList() const
{
    const QObject* owner = parent();
    // inherits() goes by class name and accepts derived classes; any other form can count as a
    // list by setting the dynamic property "ListForm". An unset property reads as false.
    return owner && (owner->inherits("TfrmList") || owner->property("ListForm").toBool());
}

void TNvFormProperty::SetLabelColor(TColor value)
{
    FLabelColor = value;
    if (FDesigning)
        return;
    // With a main panel only the labels directly on it are coloured, whatever their ParentColor.
    // The QPointer turns null when the panel is destroyed, and the whole form is searched again.
    if (FMainPanel) {
        const auto labels = FMainPanel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        for (QLabel* l : labels)
            SetWidgetColor(l, value);
        return;
    }
    if (QWidget* form = OwnerForm()) {
        const auto labels = form->findChildren<QLabel*>();
        for (QLabel* l : labels)
            if (!ParentColor(l))
                SetWidgetColor(l, value);
    }
}

void TNvFormProperty::SetLabelFontColor(TColor value)
{
    FLabelFontColor = value;
    if (FDesigning)
        return;
    QWidget* form = OwnerForm();
    if (FMainPanel) {
        const auto labels = FMainPanel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        for (QLabel* l : labels)
            NvFormPropDetail::SetFontColor(l, value);
    } else if (form) {
        const auto labels = form->findChildren<QLabel*>();
        for (QLabel* l : labels)
            NvFormPropDetail::SetFontColor(l, value);
    }
    // Grid titles take the colour whichever branch handled the labels, so the main panel does not
    // limit them.
    if (!form)
        return;
    const auto grids = form->findChildren<TDBGrid*>();
    for (TDBGrid* g : grids)
        g->SetTitleFontColor(value);
}

void TNvFormProperty::SetGridFixedColor(TColor value)
{
    FGridFixedColor = value;
    if (FDesigning)
        return;
    QWidget* form = OwnerForm();
    if (!form)
        return;
    const auto grids = form->findChildren<TDBGrid*>();
    for (TDBGrid* g : grids)
        g->SetFixedColor(value);
    const auto panels = form->findChildren<QWidget*>(QStringLiteral("FilterPanelTop"));
    for (QWidget* p : panels)
        SetWidgetColor(p, value);
}

void TNvFormProperty::SetContentGridColor(TColor value)
{
    FContentGridColor = value;
    // The value is stored before this test, so the getter returns it even for a form that is no
    // list.
    if (FDesigning || !OwnerIsList())
        return;
    const auto grids = OwnerForm()->findChildren<TDBGrid*>();
    for (TDBGrid* g : grids)
        SetWidgetColor(g, value);
}

void TNvFormProperty::SetNavigationColor(TColor value)
{
    FNavigationColor = value;
    if (FDesigning || !OwnerIsList())
        return;
    QWidget* form = OwnerForm();
    const auto bars = form->findChildren<QToolBar*>();
    for (QToolBar* b : bars)
        SetWidgetColor(b, value);
    const auto boxes = form->findChildren<QScrollArea*>();
    // A scroll area shows its contents on a separate viewport widget, so both need the colour.
    for (QScrollArea* s : boxes)
        SetWidgetColor(s->viewport(), value), SetWidgetColor(s, value);
}

void TNvFormProperty::SetSplitterColor(TColor value)
{
    FSplitterColor = value;
    if (FDesigning || !OwnerIsList())
        return;
    const auto splitters = OwnerForm()->findChildren<QSplitter*>();
    for (QSplitter* s : splitters)
        SetWidgetColor(s, value);
}

void TNvFormProperty::SetLargeFont(bool value)
{
    // Without this test a repeated true would add another 2 to the sizes each time.
    if (value == FLargeFont)
        return;
    FLargeFont = value;
    if (!FDesigning)
        ApplyFontChange(value ? 2 : -2, QStringLiteral("MS Sans Serif"));
}

void TNvFormProperty::SetFontName(const QString& value)
{
    // An equal name is applied again on purpose of the code path: SetLargeFont replaces the family
    // on the widgets without touching FFontName, and delta 0 leaves sizes alone.
    FFontName = value;
    if (!FDesigning)
        ApplyFontChange(0, value);
}

void TNvFormProperty::ApplyFontChange(int delta, const QString& fontName)
{
    using namespace NvFormPropDetail;
    QWidget* form = OwnerForm();
    if (!form)
        return;
    {
        // The form's font changes unconditionally, and children without a font of their own
        // inherit it; Adjust therefore skips them.
        QFont f = form->font();
        GrowFont(f, delta, fontName);
        form->setFont(f);
    }
    const auto widgets = form->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // Grids are taken out first because their titles carry separate fonts that Adjust does not
        // reach.
        if (auto* grid = dynamic_cast<TDBGrid*>(w)) {
            AdjustGrid(grid, delta, fontName);
            continue;
        }
        // The casts let subclasses in, the exact tests do not: a class derived from QCheckBox
        // needs its own entry, as TDBCheckBox has.
        const bool adjust = qobject_cast<QLabel*>(w) || IsExactly<QGroupBox>(w) || IsExactly<TDBRadioGroup>(w)
            || qobject_cast<QPushButton*>(w) || IsExactly<TSpeedListButton>(w) || IsExactly<QToolButton>(w)
            || IsExactly<QPlainTextEdit>(w) || IsExactly<QTextEdit>(w) || IsExactly<TDBMemo>(w)
            || dynamic_cast<TDBDateEdit*>(w) || IsExactly<QCheckBox>(w) || IsExactly<TDBCheckBox>(w)
            || IsExactly<QRadioButton>(w) || IsExactly<QTabWidget>(w) || IsTabPage(w) || IsExactly<QTreeWidget>(w)
            || IsExactly<QListWidget>(w) || IsExactly<QLineEdit>(w) || IsExactly<TDBEdit>(w)
            || IsExactly<QComboBox>(w) || dynamic_cast<TDBLookupComboBox*>(w) || qobject_cast<QToolBar*>(w)
            || qobject_cast<QScrollArea*>(w) || qobject_cast<QTableWidget*>(w) || IsPanel(w);
        if (adjust)
            Adjust(w, delta, fontName);
    }
}

void TNvFormProperty::LoadFormPosition(const QString& fileName)
{
    QWidget* form = OwnerForm();
    if (!form || !QFileInfo::exists(fileName))
        return;
    const TIniFile ini(fileName);
    // Loading and saving meet through the object name, so two forms with the same name share one
    // stored position.
    const QString section = form->objectName();
    form->move(ini.ReadInteger(section, QStringLiteral("Left"), 0), ini.ReadInteger(section, QStringLiteral("Top"), 0));
    const int height = ini.ReadInteger(section, QStringLiteral("Height"), 0);
    const int width = ini.ReadInteger(section, QStringLiteral("Width"), 0);
    // Each size is applied with the other as it stands, so one may be missing: a 640 by 480 form
    // with only Width 800 stored becomes 800 by 480.
    if (height != 0)
        form->resize(form->width(), height);
    if (width != 0)
        form->resize(width, form->height());
}

void TNvFormProperty::SaveFormPosition(const QString& fileName)
{
    QWidget* form = OwnerForm();
    if (!form || fileName.isEmpty())
        return;
    TIniFile ini(fileName, false);
    const QString section = form->objectName();
    // For a window, x() and y() include the frame while width() and height() do not, which matches
    // what move() and resize() expect when loading.
    ini.WriteInteger(section, QStringLiteral("Top"), form->y());
    ini.WriteInteger(section, QStringLiteral("Left"), form->x());
    ini.WriteInteger(section, QStringLiteral("Height"), form->height());
    ini.WriteInteger(section, QStringLiteral("Width"), form->width());
    ini.UpdateFile();
}

void TNvFormProperty::ApplyExplorerColors()
{
    const TColor base = GetExplorerColor(DefaultSchemeBaseColor, true);
    const TSkinEngine* engine = GetSkinEngine();
    // An active skin engine leaves the fixed, splitter and navigation colours as they are; the
    // content grid colour is set either way.
    if (!engine || !engine->Active()) {
        SetGridFixedColor(ColorGradientEnd(base));
        SetSplitterColor(ColorGridFixed(base));
        SetNavigationColor(ColorLabel(base));
    }
    SetContentGridColor(ColorForm(base));
}

TNvFormProperty* TNvFormProperty::NewForDialog(QWidget* form)
{
    // The form becomes the parent and deletes the component with itself, so the caller must not.
    auto* property = new TNvFormProperty(form);
    property->setObjectName(QStringLiteral("FormProperty"));
    property->SetSaveForm(false);
    return property;
}

void TNvFormProperty::ApplyPreferredFont(int dotsPerInch)
{
    // The size step comes first because it also writes "MS Sans Serif" into the fonts; in the
    // other order the preferred name would be lost from the widgets.
    SetLargeFont(IsLargeFontPreferred(dotsPerInch));
    SetFontName(GetPreferenceFontName());
}
