#include "ui/AnchestorForm.h"

#include "core/AnchestorDataModule.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilitySettings.h"
#include "core/UtilityText.h"
#include "ui/NvDBGrid.h"
#include "ui/NvLanguage.h"
#include "ui/SkinSettings.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "widgets/SkinEngine.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QVariantMap>
#include <QtGui/QCloseEvent>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtGui/QTextDocument>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>

#include <cmath>

int PageCreateMode = -1;

namespace AnchestorFormDetail {

constexpr TColor White = 0x00FFFFFF;

// The classic defaults of the window framework's system colours, by index ($00BBGGRR).
constexpr TColor SystemColors[] = {
    0x00C8C8C8, 0x00000000, 0x00D1B499, 0x00DBCDBF, 0x00F0F0F0, 0x00FFFFFF, 0x00646464, 0x00000000,
    0x00000000, 0x00000000, 0x00B4B4B4, 0x00FCF7F4, 0x00ABABAB, 0x00FF9933, 0x00FFFFFF, 0x00F0F0F0,
    0x00A0A0A0, 0x006D6D6D, 0x00000000, 0x00544E43, 0x00FFFFFF, 0x00696969, 0x00E3E3E3, 0x00000000,
    0x00E1FFFF, 0x00000000, 0x00CC6600, 0x00EAD1B9, 0x00F2E4D7, 0x00FF9933, 0x00F0F0F0,
};

constexpr double HlsMax = 240.0;
constexpr double RgbMax = 255.0;

int RoundEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}

void RGBToHLS(TColor rgb, int& hue, int& lum, int& sat)
{
    const double r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
    const double cMax = std::max({r, g, b});
    const double cMin = std::min({r, g, b});
    const double l = ((cMax + cMin) * HlsMax + RgbMax) / (2 * RgbMax);
    lum = RoundEven(l);
    if (cMax == cMin) {
        hue = RoundEven(HlsMax * 2 / 3);
        sat = 0;
        return;
    }
    double s;
    if (l <= HlsMax / 2)
        s = ((cMax - cMin) * HlsMax + (cMax + cMin) / 2) / (cMax + cMin);
    else
        s = ((cMax - cMin) * HlsMax + (2 * RgbMax - cMax - cMin) / 2) / (2 * RgbMax - cMax - cMin);
    const double rDelta = ((cMax - r) * (HlsMax / 6) + (cMax - cMin) / 2) / (cMax - cMin);
    const double gDelta = ((cMax - g) * (HlsMax / 6) + (cMax - cMin) / 2) / (cMax - cMin);
    const double bDelta = ((cMax - b) * (HlsMax / 6) + (cMax - cMin) / 2) / (cMax - cMin);
    double h;
    if (r == cMax)
        h = bDelta - gDelta;
    else if (g == cMax)
        h = HlsMax / 3 + rDelta - bDelta;
    else
        h = 2 * HlsMax / 3 + gDelta - rDelta;
    if (h < 0)
        h += HlsMax;
    if (h > HlsMax)
        h -= HlsMax;
    hue = RoundEven(h);
    sat = RoundEven(s);
}

// One channel on the 0-240 scale from the two magic values and the hue, as a whole number.
double HueToRGB(double n1, double n2, double hue)
{
    if (hue < 0)
        hue += HlsMax;
    if (hue > HlsMax)
        hue -= HlsMax;
    double v;
    if (hue < HlsMax / 6)
        v = n1 + ((n2 - n1) * hue + HlsMax / 12) / (HlsMax / 6);
    else if (hue < HlsMax / 2)
        v = n2;
    else if (hue < HlsMax * 2 / 3)
        v = n1 + ((n2 - n1) * (HlsMax * 2 / 3 - hue) + HlsMax / 12) / (HlsMax / 6);
    else
        v = n1;
    return RoundEven(v);
}

int ClampChannel(double v)
{
    const int c = RoundEven(v);
    return c < 0 ? 0 : (c > 255 ? 255 : c);
}

TColor HLSToRGB(double hue, double lum, double sat)
{
    if (hue > HlsMax)
        hue -= HlsMax;
    int r, g, b;
    if (sat == 0) {
        r = g = b = ClampChannel(lum * RgbMax / HlsMax);
    } else {
        double magic2;
        if (lum <= HlsMax / 2)
            magic2 = (lum * (HlsMax + sat) + HlsMax / 2) / HlsMax;
        else
            magic2 = lum + sat - (lum * sat + HlsMax / 2) / HlsMax;
        const double magic1 = 2 * lum - magic2;
        r = ClampChannel((HueToRGB(magic1, magic2, hue + HlsMax / 3) * RgbMax + HlsMax / 2) / HlsMax);
        g = ClampChannel((HueToRGB(magic1, magic2, hue) * RgbMax + HlsMax / 2) / HlsMax);
        b = ClampChannel((HueToRGB(magic1, magic2, hue - HlsMax / 3) * RgbMax + HlsMax / 2) / HlsMax);
    }
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}

// Entry controls paint their background with the Base role; the rest with Window.
bool UsesBaseRole(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

constexpr const char* ColorProperty = "Color";
constexpr const char* ParentColorProperty = "ParentColor";

// A page of a tab widget.
bool IsTabSheet(const QWidget* w)
{
    const QWidget* stack = w ? w->parentWidget() : nullptr;
    return stack && qobject_cast<const QStackedWidget*>(stack) && stack->parentWidget()
        && qobject_cast<const QTabWidget*>(stack->parentWidget());
}

HWND& TreeMenuHandle()
{
    static HWND handle = 0;
    return handle;
}

// The forms that ran the base creation handler and are not destroyed yet.
QList<TAnchestorForm*>& ChildForms()
{
    static QList<TAnchestorForm*> forms;
    return forms;
}

} // namespace AnchestorFormDetail

// ------------------------------------------------------------------ colours

TColor ColorToRGB(TColor color)
{
    if ((color & 0xFF000000u) == 0xFF000000u) {
        const unsigned index = color & 0xFFu;
        constexpr unsigned count = sizeof(AnchestorFormDetail::SystemColors) / sizeof(TColor);
        return index < count ? AnchestorFormDetail::SystemColors[index] : 0;
    }
    return color & 0x00FFFFFFu;
}

TColor ShiftColorHLS(TColor color, int hueDelta, int luminanceDelta, int saturationDelta)
{
    int h = 0, l = 0, s = 0;
    AnchestorFormDetail::RGBToHLS(ColorToRGB(color), h, l, s);
    const std::uint16_t nh = static_cast<std::uint16_t>(h + hueDelta);
    const std::uint16_t nl = static_cast<std::uint16_t>(l + luminanceDelta);
    const std::uint16_t ns = static_cast<std::uint16_t>(s + saturationDelta);
    return AnchestorFormDetail::HLSToRGB(nh, nl, ns);
}

TColor ColorForm(TColor base) { return ShiftColorHLS(base, 2, 113, 19); }
TColor ColorLabel(TColor base) { return ShiftColorHLS(base, 1, 91, 13); }
TColor ColorGradientEnd(TColor base) { return ShiftColorHLS(base, 1, 60, 14); }
TColor ColorGridFixed(TColor base) { return ShiftColorHLS(base, -2, 36, -15); }

void SetWidgetColor(QWidget* widget, TColor color)
{
    if (!widget)
        return;
    const QVariant old = widget->property(AnchestorFormDetail::ColorProperty);
    const bool baseRole = AnchestorFormDetail::UsesBaseRole(widget);
    if (old.isValid() && old.toUInt() == color && (baseRole || widget->autoFillBackground()))
        return;
    widget->setProperty(AnchestorFormDetail::ColorProperty, QVariant::fromValue<uint>(color));
    QPalette pal = widget->palette();
    if (baseRole) {
        pal.setColor(QPalette::Base, ColorToQColor(color));
    } else {
        pal.setColor(QPalette::Window, ColorToQColor(color));
        widget->setAutoFillBackground(true);
        widget->setProperty(AnchestorFormDetail::ParentColorProperty, false);
    }
    widget->setPalette(pal);
}

TColor WidgetColor(const QWidget* widget)
{
    if (!widget)
        return 0;
    const QVariant v = widget->property(AnchestorFormDetail::ColorProperty);
    if (v.isValid())
        return v.toUInt();
    const QColor c = widget->palette().color(AnchestorFormDetail::UsesBaseRole(widget) ? QPalette::Base : QPalette::Window);
    return TColor(c.red()) | (TColor(c.green()) << 8) | (TColor(c.blue()) << 16);
}

void SetParentColor(QWidget* widget, bool parentColor)
{
    if (!widget)
        return;
    widget->setProperty(AnchestorFormDetail::ParentColorProperty, parentColor);
    if (parentColor && !AnchestorFormDetail::UsesBaseRole(widget)) {
        widget->setAutoFillBackground(false);
        widget->setProperty(AnchestorFormDetail::ColorProperty, QVariant());
    }
}

bool ParentColor(const QWidget* widget)
{
    if (!widget)
        return false;
    const QVariant v = widget->property(AnchestorFormDetail::ParentColorProperty);
    return v.isValid() ? v.toBool() : !widget->autoFillBackground();
}

// ------------------------------------------------------------------ main window, tabs, menu

QWidget* GetMainWindow()
{
    return qobject_cast<QWidget*>(WindowFromHandle(MainWindowHandle()));
}

QTabBar* GetMainTabBar()
{
    QWidget* main = GetMainWindow();
    return main ? main->findChild<QTabBar*>(QStringLiteral("MainTabBar")) : nullptr;
}

HWND FormTabTag(const QTabBar* bar, int index)
{
    if (!bar || index < 0 || index >= bar->count())
        return 0;
    return static_cast<HWND>(bar->tabData(index).toMap().value(QStringLiteral("Tag")).toULongLong());
}

int FormTabImageIndex(const QTabBar* bar, int index)
{
    if (!bar || index < 0 || index >= bar->count())
        return -1;
    return bar->tabData(index).toMap().value(QStringLiteral("ImageIndex"), -1).toInt();
}

bool FormTabHasCloseButton(const QTabBar* bar, int index)
{
    if (!bar || index < 0 || index >= bar->count())
        return false;
    return bar->tabData(index).toMap().value(QStringLiteral("CloseButton"), true).toBool();
}

int FindFormTab(const QTabBar* bar, HWND tag)
{
    if (!bar || tag == 0)
        return -1;
    for (int i = 0; i < bar->count(); ++i)
        if (FormTabTag(bar, i) == tag)
            return i;
    return -1;
}

HWND TreeMenuWindowHandle()
{
    HWND h = AnchestorFormDetail::TreeMenuHandle();
    if (h != 0 && IsWindow(h))
        return h;
    if (!qApp)
        return 0;
    const auto widgets = QApplication::allWidgets();
    for (QWidget* w : widgets) {
        if (w->objectName() == QLatin1String(TreeViewMenuName)) {
            if (const HWND found = WindowHandleOf(w))
                return found;
        }
    }
    return 0;
}

void SetTreeMenuWindowHandle(HWND handle)
{
    AnchestorFormDetail::TreeMenuHandle() = handle;
}

int MainChildWindowCount()
{
    if (QWidget* main = GetMainWindow()) {
        if (auto* area = main->findChild<QMdiArea*>())
            return int(area->subWindowList().size());
    }
    return int(AnchestorFormDetail::ChildForms().size());
}

void RefreshColors(TAnchestorForm* form)
{
    if (!form)
        return;
    form->ApplyColorScheme();
    form->ApplyControlColors();
}

void SetEditControlColor(QWidget* control)
{
    if (!control)
        return;
    if (qobject_cast<QLineEdit*>(control) || dynamic_cast<TCustomNVDBGrid*>(control)
        || dynamic_cast<TDBLookupComboBox*>(control) || dynamic_cast<TDBMemo*>(control))
        SetWidgetColor(control, EditEntryColor);
}

bool SelectNextControl(QWidget* form, bool forward)
{
    if (!form)
        return false;
    QWidget* current = form->focusWidget();
    if (!current)
        current = form;
    QWidget* w = current;
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == current)
            return false;
        if (form->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled()
            && w->isVisibleTo(form) && !w->focusProxy()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

// ------------------------------------------------------------------ TAnchestorForm

TAnchestorForm::TAnchestorForm(QWidget* owner)
    : QDialog(owner)
{
    if (PageCreateMode == 1)
        setWindowFlag(Qt::FramelessWindowHint, true);
    FHandle = RegisterWindow(this, [this](const TMessageEvent& message) {
        RunGuarded([&] { WndProc(message); });
    });
    WatchKeys(this);
    connect(this, &QWidget::windowTitleChanged, this, [this] { RunGuarded([&] { UpdateTabCaption(); }); });
}

TAnchestorForm::~TAnchestorForm()
{
    RemoveOwnTab();
    AnchestorFormDetail::ChildForms().removeAll(this);
    UnregisterWindow(FHandle);
}

void TAnchestorForm::AfterConstruction()
{
    if (FCreated)
        return;
    FCreated = true;
    RunGuarded([&] { FormCreate(this); });
    RunGuarded([&] { LoadOwnLanguage(); });
}

void TAnchestorForm::AfterConstructionOrRaise()
{
    if (FCreated)
        return;
    FCreated = true;
    FormCreate(this);
    RunGuarded([&] { LoadOwnLanguage(); });
}

void TAnchestorForm::LoadOwnLanguage()
{
    // Every window shows its captions in the user's language: a form whose design carries no
    // language component of its own gets one, which translates it from its language file now
    // that its components exist.
    if (findChild<TLanguageForm*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto* language = new TLanguageForm(this);
    language->setObjectName(QStringLiteral("LanguageForm1"));
    language->LoadLanguage();
}

void TAnchestorForm::SetColor(TColor color)
{
    FColor = color;
    SetWidgetColor(this, color);
}

TModalResult TAnchestorForm::ShowModal()
{
    if (!FCreated)
        AfterConstruction();
    BecomeOwnSizeDialog();
    FModalResult = mrNone;
    FInModalLoop = true;
    setResult(0);
    exec();
    FInModalLoop = false;
    if (FModalResult == mrNone)
        FModalResult = mrCancel;
    return FModalResult;
}

void TAnchestorForm::BecomeOwnSizeDialog()
{
    if (FOwnSize)
        return;
    FOwnSize = true;
    RemoveOwnTab();
    if (!FFilled || isVisible())
        return;
    // Not placed by its design, the dialog is centred on its opener when it shows; not sized by
    // it, it takes the size its layout asks for.
    setAttribute(Qt::WA_Moved, FDesignMoved);
    if (!FDesignResized) {
        setAttribute(Qt::WA_Resized, false);
        return;
    }
    QSize wanted = FDesignSize.expandedTo(sizeHint());
    if (const QScreen* s = screen())
        wanted = wanted.boundedTo(s->availableGeometry().size());
    resize(wanted);
}

void TAnchestorForm::SetModalResult(TModalResult result)
{
    FModalResult = result;
    if (result != mrNone && FInModalLoop && !FClosing && isVisible())
        close();
}

bool TAnchestorForm::Close()
{
    return close();
}

void TAnchestorForm::done(int result)
{
    if (FClosing) {
        QDialog::done(result);
        return;
    }
    const TModalResult mr = result == QDialog::Rejected ? mrCancel : (result == QDialog::Accepted ? mrOk : result);
    if (FInModalLoop) {
        SetModalResult(mr);
    } else {
        FModalResult = mr;
        close();
    }
}

// ---- virtual operations

void TAnchestorForm::InitRelationID()
{
    const auto children = findChildren<QObject*>();
    for (QObject* c : children) {
        if (auto* dm = dynamic_cast<TAnchestorDataModule*>(c)) {
            FRelationID = dm->RelationID();
            break;
        }
    }
    if (FRelationID.isEmpty())
        FRelationID = QStringLiteral("-1");
}

void TAnchestorForm::SetCaptionForm(QObject* /*sender*/, const QString& caption)
{
    setWindowTitle(caption);
}

void TAnchestorForm::ApplyColorScheme()
{
    SetColor(FSchemeForm);
}

void TAnchestorForm::ApplySkin()
{
    TSkinEngine* engine = GetSkinEngine();
    if (!engine || FSkinApplied)
        return;
    FSkinApplied = true;
    if (!engine->Active())
        return;
    engine->SkinForm(this);
    // The main window's frame is computed again under the skin.
    if (QWidget* main = GetMainWindow()) {
        main->updateGeometry();
        main->update();
    }
}

void TAnchestorForm::NotifyMenuFrequentForm()
{
    if (const HWND menu = TreeMenuWindowHandle())
        PostMessage(menu, WM_NV_MENUFREQUENTFORM, 0, static_cast<LPARAM>(FHandle));
}

void TAnchestorForm::NotifyMenuRecentForm()
{
    if (const HWND menu = TreeMenuWindowHandle())
        PostMessage(menu, WM_NV_MENURECENTFORM, 0, static_cast<LPARAM>(FHandle));
}

void TAnchestorForm::ApplyControlColors()
{
    const auto widgets = findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (AnchestorFormDetail::IsTabSheet(w)) {
            SetWidgetColor(w, AnchestorFormDetail::White);
            w->update();
            continue;
        }
        if (!AnchestorFormDetail::IsTabSheet(w->parentWidget()))
            continue;
        if (qstrcmp(w->metaObject()->className(), "QFrame") == 0) {
            SetParentColor(w, false);
            SetWidgetColor(w, AnchestorFormDetail::White);
        } else if (qobject_cast<QLabel*>(w)) {
            SetWidgetColor(w, AnchestorFormDetail::White);
            SetParentColor(w, false);
        } else if (qobject_cast<QGroupBox*>(w) || qobject_cast<QCheckBox*>(w)) {
            SetWidgetColor(w, AnchestorFormDetail::White);
        }
    }
}

void TAnchestorForm::UpdateEditColors() {}

// ---- handlers

void TAnchestorForm::FormCreate(QObject* /*sender*/)
{
    FBaseCreateRan = true;
    if (!AnchestorFormDetail::ChildForms().contains(this))
        AnchestorFormDetail::ChildForms().append(this);
    LoadColorScheme();
    const bool tabbed = IsTabbedMode();
    if (tabbed) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    if (!FOwnSize) {
        FillMainClientArea();
        AddFormTab();
    }
    SetPopupMenusXPStyle();
    FHelpContext = 0;
    FKeyPreview = true;
    FHelpKeyword = tabbed ? QString::fromLatin1(MdiChildMaximizedKeyword) : QString();
}

// The form stands at the top left of the main window's usable client area and fills it.
void TAnchestorForm::FillMainClientArea()
{
    if (!FFilled) {
        FFilled = true;
        FDesignSize = size();
        FDesignResized = testAttribute(Qt::WA_Resized);
        FDesignMoved = testAttribute(Qt::WA_Moved);
    }
    move(0, 0);
    if (QWidget* main = GetMainWindow()) {
        const int w = GetMainClientWidth(main);
        const int h = GetMainClientHeight(main);
        if (w > 0 && h > 0)
            resize(w, h);
    }
}

void TAnchestorForm::FormShow(QObject* /*sender*/) {}

void TAnchestorForm::FormActivate(QObject* /*sender*/)
{
    RefreshColors(this);
    UpdateEditColors();
    QTabBar* bar = GetMainTabBar();
    if (bar && bar->isVisible()) {
        const int index = FindFormTab(bar, FHandle);
        if (index >= 0)
            bar->setCurrentIndex(index);
    }
}

void TAnchestorForm::FormPaint(QObject* /*sender*/)
{
    if (FSkinApplied)
        return;
    ApplySkin();
    RefreshColors(this);
}

void TAnchestorForm::FormCloseQuery(QObject* /*sender*/, bool& /*canClose*/)
{
    InitRelationID();
    NotifyMenuFrequentForm();
    NotifyMenuRecentForm();
    // The tree menu looks this form up by its handle: let it handle both notices now.
    QCoreApplication::sendPostedEvents(nullptr, TMessageEvent::EventType());
}

void TAnchestorForm::FormClose(QObject* /*sender*/, TCloseAction& action)
{
    if (action == caFree)
        CloseFormTab();
}

void TAnchestorForm::FormDestroy(QObject* /*sender*/) {}

void TAnchestorForm::FormKeyDown(QObject* /*sender*/, int& /*key*/, Qt::KeyboardModifiers /*shift*/) {}

void TAnchestorForm::FormKeyPress(QObject* /*sender*/, QChar& /*keyChar*/) {}

void TAnchestorForm::FormKeyUp(QObject* /*sender*/, int& /*key*/, Qt::KeyboardModifiers /*shift*/) {}

// ---- other operations

void TAnchestorForm::LoadColorScheme()
{
    TSkinEngine* engine = GetSkinEngine();
    if (engine && engine->Active()) {
        FSchemeForm = engine->Colors(2);
        FSchemeGradientEnd = engine->Colors(10);
        FSchemeGridFixed = engine->Colors(13);
        FSchemeLabel = ColorLabel(engine->Colors(13));
        return;
    }
    // Without a skin (or before the main window and its engine exist) the scheme comes from
    // the base colour of the registry.
    FSchemeBase = GetExplorerColor(DefaultSchemeBaseColor, true);
    FSchemeForm = ColorForm(FSchemeBase);
    FSchemeLabel = ColorLabel(FSchemeBase);
    FSchemeGradientEnd = ColorGradientEnd(FSchemeBase);
    FSchemeGridFixed = ColorGridFixed(FSchemeBase);
}

bool TAnchestorForm::IsTabbedMode()
{
    const QTabBar* bar = GetMainTabBar();
    return bar && bar->isVisible();
}

void TAnchestorForm::AddFormTab()
{
    QTabBar* bar = GetMainTabBar();
    // A form laid into another window (a page of the quick-setup wizard) is no page of the
    // main window: no tab of its own.
    if (!bar || !isWindow())
        return;
    const QString caption = windowTitle();
    const bool closeButton = PageCreateMode != 1;
    // The whole title: the bar ends it in an ellipsis only when it has no room for it.
    const int index = bar->addTab(caption);
    bar->setTabToolTip(index, caption);
    QVariantMap data;
    data.insert(QStringLiteral("Tag"), QVariant::fromValue<qulonglong>(FHandle));
    data.insert(QStringLiteral("ImageIndex"), FTabImageIndex);
    data.insert(QStringLiteral("CloseButton"), closeButton);
    bar->setTabData(index, data);
    if (!closeButton) {
        const auto side = static_cast<QTabBar::ButtonPosition>(
            bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
        if (QWidget* button = bar->tabButton(index, side)) {
            bar->setTabButton(index, side, nullptr);
            button->deleteLater();
        }
    }
    bar->setCurrentIndex(index);
}

void TAnchestorForm::RemoveOwnTab()
{
    QTabBar* bar = GetMainTabBar();
    const int index = FindFormTab(bar, FHandle);
    if (index >= 0)
        bar->removeTab(index);
}

void TAnchestorForm::CloseFormTab()
{
    RemoveOwnTab();
    if (MainChildWindowCount() == 1)
        PostMessage(MainWindowHandle(), WM_NV_LASTCHILDCLOSED, 0, static_cast<LPARAM>(FHandle));
}

void TAnchestorForm::UpdateTabCaption()
{
    QTabBar* bar = GetMainTabBar();
    const int index = FindFormTab(bar, FHandle);
    if (index < 0)
        return;
    bar->setTabText(index, windowTitle());
    bar->setTabToolTip(index, windowTitle());
}

void TAnchestorForm::SetPopupMenusXPStyle()
{
    const auto menus = findChildren<QMenu*>();
    for (QMenu* menu : menus)
        menu->setProperty("MenuStyle", QStringLiteral("msXP"));
}

// ---- messages and Qt events

void TAnchestorForm::WndProc(const TMessageEvent& message)
{
    if (message.Msg == WM_NV_CLOSEREQUEST)
        WMCloseRequest(message);
}

void TAnchestorForm::WMCloseRequest(const TMessageEvent& /*message*/)
{
    if (!FClosing)
        close();
}

int LinkCaptionsToControls(QWidget* root)
{
    int mended = 0;
    if (!root)
        return mended;
    // The single access-key mark of a caption ("&&" is a plain ampersand). An ampersand before
    // a blank or a mark is none: it stands between words of a name the caption shows ("PT Maju
    // & Jaya") and is read as it is written.
    const auto accessMark = [](const QString& text) {
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text.at(i) != u'&')
                continue;
            if (text.at(i + 1) == u'&') {
                ++i;
                continue;
            }
            if (!text.at(i + 1).isLetterOrNumber())
                continue;
            return i;
        }
        return qsizetype(-1);
    };
    const auto labels = root->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        // A caption on a page of a tab control not turned to yet counts as well; the texts of a
        // dialog open over the window (a message naming "PT Maju & Jaya") are its own.
        if (label->buddy() || label->textFormat() == Qt::RichText || label->isHidden() || label->window() != root->window())
            continue;
        const QString text = label->text();
        // A text this pass has written already reads as it should.
        if (label->property("AccessKeyMendedText").toString() == text)
            continue;
        const qsizetype mark = accessMark(text);
        const bool doubled = text.contains(QLatin1String("&&"));
        if ((mark < 0 && !doubled) || Qt::mightBeRichText(text))
            continue;
        QWidget* parent = label->parentWidget();
        if (!parent)
            continue;
        const QRect l = label->geometry();
        QWidget* best = nullptr;
        int bestDistance = 0;
        const auto siblings = mark < 0 ? QList<QWidget*>() : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* w : siblings) {
            if (w == label || !w->isVisibleTo(parent) || !w->isEnabled() || qobject_cast<QLabel*>(w) ||
                w->focusPolicy() == Qt::NoFocus || w->isWindow())
                continue;
            const QRect g = w->geometry();
            const bool sameLine = g.left() >= l.left() + l.width() / 2 && g.top() < l.bottom() && g.bottom() > l.top();
            const bool under = g.top() >= l.top() + l.height() / 2 && g.left() < l.right() && g.right() > l.left();
            if (!sameLine && !under)
                continue;
            const int distance = sameLine ? g.left() - l.right() : 4 * (g.top() - l.bottom());
            if (!best || distance < bestDistance) {
                best = w;
                bestDistance = distance;
            }
        }
        if (best) {
            // With its control the caption shows its access key underlined and "&&" as one "&".
            label->setBuddy(best);
        } else {
            // Without one the caption is drawn as it is written: the mark goes, "&&" becomes one.
            QString shown = mark < 0 ? text : text.left(mark) + text.mid(mark + 1);
            shown.replace(QLatin1String("&&"), QLatin1String("&"));
            label->setText(shown);
            label->setProperty("AccessKeyMendedText", shown);
        }
        ++mended;
    }
    return mended;
}

void TAnchestorForm::showEvent(QShowEvent* event)
{
    if (!FCreated)
        AfterConstruction();
    QDialog::showEvent(event);
    if (event->spontaneous() || FInFormShow || FFormShowDone)
        return;
    FFormShowDone = true;
    FInFormShow = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{FInFormShow};
    RunGuarded([&] { FormShow(this); });
    // Once laid out as shown, the captions the show gave their texts name their controls.
    QTimer::singleShot(0, this, [this] { LinkCaptionsToControls(this); });
}

void TAnchestorForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Hidden itself (not only with a frame around it): the next showing runs the show handler.
    if (!event->spontaneous() && isHidden())
        FFormShowDone = false;
}

void TAnchestorForm::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    RunGuarded([&] { FormPaint(this); });
}

void TAnchestorForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RunGuarded([&] { FormActivate(this); });
}

void TAnchestorForm::closeEvent(QCloseEvent* event)
{
    if (FClosedForGood) {
        event->accept();
        return;
    }
    if (FClosing) {
        event->ignore();
        return;
    }
    FClosing = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{FClosing};

    bool canClose = true;
    if (!RunGuarded([&] { FormCloseQuery(this, canClose); }))
        canClose = false;
    if (!canClose) {
        event->ignore();
        FModalResult = mrNone;
        return;
    }
    TCloseAction action = FInModalLoop ? caHide : FDefaultCloseAction;
    if (!RunGuarded([&] { FormClose(this, action); }))
        action = caNone;
    switch (action) {
    case caNone:
        event->ignore();
        FModalResult = mrNone;
        return;
    case caMinimize:
        event->ignore();
        showMinimized();
        return;
    case caHide:
    case caFree:
        break;
    }
    if (action == caFree) {
        FClosedForGood = true;
        AnchestorFormDetail::ChildForms().removeAll(this);
    }
    if (FInModalLoop) {
        if (FModalResult == mrNone)
            FModalResult = mrCancel;
        setResult(FModalResult);
    }
    event->accept();
    // The window that opened this one learns that it has closed.
    if (FCallerHandle != 0)
        if (auto* caller = qobject_cast<TAnchestorForm*>(WindowFromHandle(FCallerHandle)); caller && caller != this)
            RunGuarded([&] { caller->CalledFormClosed(this); });
    if (action == caFree) {
        RunGuarded([&] { FormDestroy(this); });
        deleteLater();
    }
}

void TAnchestorForm::CalledFormClosed(TAnchestorForm* /*form*/) {}

void TAnchestorForm::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Only the form's own buttons answer Enter and Esc: the buttons of a form inside it (a page
    // of the main window, a panel that is a form of its own) belong to that form.
    const auto own = [this](const QPushButton* b) {
        QWidget* w = b->parentWidget();
        while (w && w != this && !qobject_cast<TAnchestorForm*>(w))
            w = w->parentWidget();
        return w == this;
    };
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        const auto buttons = findChildren<QPushButton*>();
        for (QPushButton* b : buttons) {
            if (b->isDefault() && b->isVisible() && b->isEnabled() && own(b)) {
                b->click();
                return;
            }
        }
        event->ignore();
        return;
    }
    if (key == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        const auto buttons = findChildren<QPushButton*>();
        for (QPushButton* b : buttons) {
            if (b->property("Cancel").toBool() && b->isVisible() && b->isEnabled() && own(b)) {
                b->click();
                return;
            }
        }
        event->ignore();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A form in a window of its own inside this one (a dialog it opens) watches its own controls:
// their keys and focus are none of this form's business (an entry window's Enter, say, would move
// on in its own window instead of taking the dialog's choice).
bool TAnchestorForm::IsOtherFormWindow(const QObject* object) const
{
    const auto* form = qobject_cast<const TAnchestorForm*>(object);
    return form && form != this && form->isWindow();
}

void TAnchestorForm::WatchKeys(QObject* object)
{
    if (!object || !object->isWidgetType() || IsOtherFormWindow(object))
        return;
    object->installEventFilter(this);
    const auto children = object->children();
    for (QObject* child : children)
        WatchKeys(child);
}

bool TAnchestorForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ChildAdded) {
        // A dialog made with this form as its parent is watched from its birth, before it is a
        // form: its first control tells what it is.
        if (IsOtherFormWindow(watched)) {
            watched->removeEventFilter(this);
            return false;
        }
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child && child->isWidgetType())
            WatchKeys(child);
        return false;
    }
    if (type == QEvent::InputMethod && FKeyPreview && watched->isWidgetType() && event != FPreviewedEvent) {
        // Text an input method commits is typed text: the form's rule sees each character.
        auto* w = static_cast<QWidget*>(watched);
        QWidget* owner = w;
        while (owner && !qobject_cast<TAnchestorForm*>(owner) && !(owner->isWindow()))
            owner = owner->parentWidget();
        auto* im = static_cast<QInputMethodEvent*>(event);
        const QString commit = im->commitString();
        if (owner != this || commit.isEmpty())
            return false;
        QString kept;
        for (int i = 0; i < commit.size(); ++i) {
            const int n = commit.at(i).isHighSurrogate() && i + 1 < commit.size() && commit.at(i + 1).isLowSurrogate() ? 2 : 1;
            QChar c = commit.at(i);
            const QChar original = c;
            const bool ran = RunGuarded([&] { FormKeyPress(watched, c); });
            if (ran && !c.isNull())
                kept += c == original ? commit.mid(i, n) : QString(c);
            i += n - 1;
            if (!ran)
                break;
        }
        if (kept == commit)
            return false;
        QInputMethodEvent changed(im->preeditString(), im->attributes());
        changed.setCommitString(kept, im->replacementStart(), im->replacementLength());
        FPreviewedEvent = &changed;
        QCoreApplication::sendEvent(watched, &changed);
        FPreviewedEvent = nullptr;
        return true;
    }
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && FKeyPreview && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Keys of this form's controls only (not of a popup window, nor of a form inside it).
        QWidget* owner = w;
        while (owner && !qobject_cast<TAnchestorForm*>(owner) && !(owner->isWindow()))
            owner = owner->parentWidget();
        if (owner != this)
            return false;
        // A key a control ignored travels on to its parents: it was previewed already.
        if (event == FPreviewedEvent && int(type) == FPreviewedType && FPreviewedReceiver
            && FPreviewedReceiver != watched && w->isAncestorOf(qobject_cast<QWidget*>(FPreviewedReceiver.data())))
            return false;
        FPreviewedEvent = event;
        FPreviewedType = int(type);
        FPreviewedReceiver = watched;
        return PreviewKey(watched, static_cast<QKeyEvent*>(event));
    }
    return false;
}

bool TAnchestorForm::PreviewKey(QObject* receiver, QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    int key = event->key();
    if (event->type() == QEvent::KeyRelease) {
        // A held key repeats as release and press pairs: the key comes up once, when it is let go.
        if (event->isAutoRepeat())
            return false;
        RunGuarded([&] { FormKeyUp(receiver, key, mods); });
        return key == 0;
    }
    FKeyAutoRepeat = event->isAutoRepeat();
    RunGuarded([&] { FormKeyDown(receiver, key, mods); });
    FKeyAutoRepeat = false;
    if (key == 0)
        return true;
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    // Several characters in one key (an input method, a keyboard tool): each one is previewed
    // and delivered as a key of its own, so the form's rule sees every one of them. A
    // character outside the basic plane (two halves) is one character.
    const bool onePair = text.size() == 2 && text.at(0).isHighSurrogate() && text.at(1).isLowSurrogate();
    if (text.size() > 1 && !onePair && text.at(0).unicode() >= 32 && event->type() == QEvent::KeyPress) {
        const QPointer<QObject> target = receiver;
        for (int i = 0; i < text.size() && target; ++i) {
            const int n = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
            QKeyEvent one(QEvent::KeyPress, Qt::Key_unknown, mods, text.mid(i, n), event->isAutoRepeat(), 1);
            QCoreApplication::sendEvent(target, &one);
            i += n - 1;
        }
        return true;
    }
    // Ctrl+Enter is a line feed, not Enter: it opens a date box's calendar or a cell's lookup,
    // where Enter would move on to the next control.
    const bool ctrlEnter = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (mods & Qt::ControlModifier);
    QChar c = ctrlEnter ? QChar(10) : text.at(0);
    const QChar original = c;
    RunGuarded([&] { FormKeyPress(receiver, c); });
    if (c.isNull())
        return true;
    if (c != original) {
        // The handler changed the character: the control gets the new one.
        QKeyEvent changed(QEvent::KeyPress, event->key(), mods, QString(c), event->isAutoRepeat(), ushort(event->count()));
        const bool preview = FKeyPreview;
        FKeyPreview = false;
        QCoreApplication::sendEvent(receiver, &changed);
        FKeyPreview = preview;
        return true;
    }
    return false;
}

QHBoxLayout* TAnchestorForm::AddOkCancelRow(QPushButton*& ok, QPushButton*& cancel, std::function<void()> onOK)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setProperty("Cancel", true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, [onOK = std::move(onOK)] { RunGuarded(onOK); });
    connect(cancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    return buttons;
}

TDepartmentWarningHooks DepartmentWarningHooks(QWidget* form)
{
    TDepartmentWarningHooks hooks;
    hooks.Confirm = [](QObject*, const QString& message, bool& condition, int& dialogResult) {
        dialogResult = MessageDlgWithCheckBox(message, TMsgDlgType::mtConfirmation, mbYes | mbNo,
                                              ProjectResourceString::S_DONOT_SHOW_MESSAGE.Text(), condition);
    };
    QPointer<QWidget> guarded(form);
    hooks.Focus = [guarded](QObject*, const QString& componentName, TField*) {
        if (!guarded)
            return;
        if (auto* control = guarded->findChild<QWidget*>(componentName);
            control && control->isVisible() && control->isEnabled())
            control->setFocus(Qt::OtherFocusReason);
    };
    return hooks;
}
