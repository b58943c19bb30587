// The controls of the report format designer and where they stand. Their behaviour is in the
// other NvReportFormats*.cpp files.
#include "reports/designer/NvReportFormatsForm.h"

#include "reports/designer/ReportDesignerText.h"
#include "ui/NvFormProp.h"
#include "vcl/DBCtrls.h"
#include "vcl/IconTheme.h"
#include "widgets/CheckListBox.h"

#include <QtGui/QAction>
#include <QtGui/QIntValidator>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace Txt = ReportDesignerText;

namespace {

// Gives the widget its object name and hands back the same pointer with its own type, so creating,
// naming and storing in a typed member fit in one expression. Object names matter beyond
// debugging: BuildFilterEditors finds a label again by its name, and Scrolled and datePage derive
// further names from them.
template <class T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The parent passed here owns the label. Adding it to a layout afterwards settles its place, not
// its lifetime, and the same holds for the other small factories below.
QLabel* Label(const char* name, const QString& text, QWidget* parent)
{
    return Named(new QLabel(text, parent), name);
}

QCheckBox* Check(const char* name, const QString& text, QWidget* parent)
{
    return Named(new QCheckBox(text, parent), name);
}

// Radio buttons with the same parent exclude each other in Qt even without a QButtonGroup. The
// Yes/No filter and the aging date choice rely on this, so the parent passed here also decides
// which buttons belong together.
QRadioButton* Radio(const char* name, const QString& text, QWidget* parent)
{
    return Named(new QRadioButton(text, parent), name);
}

// A maxLength of 0 or less leaves the line edit at Qt's own default limit instead of making it
// accept nothing.
QLineEdit* Edit(const char* name, QWidget* parent, int maxLength = 0)
{
    auto* e = Named(new QLineEdit(parent), name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// Creates a number box with its limits and start value. Callers may pass a null parent when the
// box gets its page later, as the period and year boxes do.
QSpinBox* Spin(const char* name, int low, int high, int value, QWidget* parent)
{
    auto* s = Named(new QSpinBox(parent), name);
    // The range has to come before the value, because setValue clamps to the range in force and a
    // new spin box runs from 0 to 99. With low 1900, high 2099 and value 2000, setting the value
    // first would give 99, which the new range would then lift to 1900 instead of 2000.
    s->setRange(low, high);
    s->setValue(value);
    return s;
}

// Creates a flat button that shows an icon. The hint is the explanation the user gets for it,
// since a tool button shows no text beside its icon unless its style is changed.
QToolButton* Tool(const char* name, const char* icon, const QString& hint, QWidget* parent)
{
    auto* b = Named(new QToolButton(parent), name);
    b->setIcon(ThemeIcon(QLatin1String(icon), QStyle::SP_ArrowRight));
    b->setToolTip(hint);
    // Draws the frame when the mouse is over the button. BuildFilterPage turns this off again for
    // btnFilterAdv, so that its pressed state stands out.
    b->setAutoRaise(true);
    return b;
}

QPushButton* Button(const char* name, const QString& text, QWidget* parent)
{
    auto* b = Named(new QPushButton(text, parent), name);
    // In a QDialog a push button is auto-default, so it would take over the Enter key once it has
    // the focus. Switching that off leaves Enter to btnOk, which is made without this helper and
    // set as the default.
    b->setAutoDefault(false);
    return b;
}

// A bare named container. The name must be set here at the latest, because Scrolled builds the
// name of its scroll area from it.
QWidget* Panel(const char* name, QWidget* parent)
{
    return Named(new QWidget(parent), name);
}

// A page whose content may be taller than the window scrolls instead of stretching it.
QWidget* Scrolled(QWidget* page)
{
    // Made without a parent: the tab control that receives the area through addTab becomes its
    // owner.
    auto* area = new QScrollArea();
    // A page named tsFilter gives an area named tsFilterScroll, so the two can be told apart when
    // searching by name.
    area->setObjectName(page->objectName() + QStringLiteral("Scroll"));
    // The page follows the width and height of the viewport, and scroll bars appear when the
    // viewport gets smaller than the page's minimum size. Without this the page would keep its own
    // size and leave the rest of the tab empty.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    // Moves the page from the form into the area, which then owns it. The tab therefore holds the
    // scroll area: asking the tab control for its current widget gives the area and not the page
    // inside.
    area->setWidget(page);
    return area;
}

// A page control whose pages are changed only by code: the tabs are not shown.
QTabWidget* HiddenTabs(const char* name, QWidget* parent)
{
    // The pages stay reachable through setCurrentIndex or setCurrentWidget, which work without a
    // visible tab bar. Document mode drops the frame that would otherwise be drawn around the
    // pages.
    auto* t = Named(new QTabWidget(parent), name);
    t->tabBar()->hide();
    t->setDocumentMode(true);
    return t;
}

// A radio group: a titled box with one radio button per row, in one or two columns.
QGroupBox* RadioGroup(const char* name, const QString& title, const QStringList& rows, int columns, QButtonGroup*& group,
                      QWidget* parent)
{
    // The group is handed back through the reference parameter, while the box is the return value.
    // The box owns the layout, the buttons and the group, so deleting the box leaves the caller's
    // group pointer dangling.
    auto* box = Named(new QGroupBox(title, parent), name);
    auto* grid = new QGridLayout(box);
    group = new QButtonGroup(box);
    // Rounds up, so that a remainder goes into the earlier columns. Seven rows in two columns give
    // (7 + 2 - 1) / 2 = 4: items 0 to 3 stand in the first column and 4 to 6 in the second. The
    // number of columns must be at least 1; an empty list is harmless, since the loop does not
    // run.
    const int perColumn = (int(rows.size()) + columns - 1) / columns;
    for (int i = 0; i < rows.size(); ++i) {
        auto* b = new QRadioButton(rows[i], box);
        // The names count from 0, for example grpShowCentsItem0 for the first choice of
        // grpShowCents.
        b->setObjectName(QStringLiteral("%1Item%2").arg(QLatin1String(name)).arg(i));
        // The id is the index in rows, so checkedId() can be used directly as the position of the
        // choice. No button is checked here, and checkedId() gives -1 until one is. Reordering the
        // text list changes what a given id means.
        group->addButton(b, i);
        // Fills downwards first, then to the right. With four per column, item 5 lands in row 5 %
        // 4 = 1 and column 5 / 4 = 1.
        grid->addWidget(b, i % perColumn, i / perColumn);
    }
    return box;
}

} // namespace

// Creates the controls of the dialog and stores them in the members. Each page method returns one
// finished page, which is put into the page control here. It is meant to run once: a second run
// would create a second set of controls and redirect the members to it, with the first set still
// in the window.
void TfrmNvReportFormats::BuildWindow()
{
    SetCaption(QStringLiteral("Report Format"));
    // CustomizeWindowHint switches off the default window decorations, so just the ones listed
    // remain: title, system menu and close button, without minimise or maximise. Changing flags
    // hides a window that is already visible, so this belongs before the form is shown.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(820, 560);
    FFormProperty = TNvFormProperty::NewForDialog(this);

    auto* root = new QVBoxLayout(this);
    auto* body = new QHBoxLayout();
    lbPageList = Named(new QListWidget(this), "lbPageList");
    // The list keeps its width when the window grows. The page control beside it has the stretch
    // factor and takes the extra space.
    lbPageList->setFixedWidth(170);
    lbPageList->setIconSize(QSize(16, 16));
    body->addWidget(lbPageList);
    FormatRepPageControl = HiddenTabs("FormatRepPageControl", this);
    // The order of these calls fixes the page indexes, from 0 for Columns to 7 for Aging Reports.
    // Inserting a page shifts the indexes of those after it. The pages are created as children of
    // the form and pass to the tab control here.
    FormatRepPageControl->addTab(BuildColumnsPage(), QStringLiteral("Columns"));
    // In tab titles a single ampersand marks the shortcut letter and a double one shows as one
    // ampersand. The page is wrapped in a scroll area, so the widget at this index is that area
    // and not tsFilter.
    FormatRepPageControl->addTab(Scrolled(BuildFilterPage()), QStringLiteral("  &Filters && Parameters"));
    FormatRepPageControl->addTab(Scrolled(BuildGroupsPage()), QStringLiteral("&Groups"));
    FormatRepPageControl->addTab(BuildNumbersPage(), QStringLiteral("&Numbers"));
    FormatRepPageControl->addTab(BuildHeaderFooterPage(), QStringLiteral("&Header/Footer"));
    FormatRepPageControl->addTab(Scrolled(BuildFontsPage()), QStringLiteral("&Setup/Fonts"));
    FormatRepPageControl->addTab(Scrolled(BuildAnalysisPage()), QStringLiteral("Analysis"));
    FormatRepPageControl->addTab(BuildAgingPage(), QStringLiteral("&Aging Reports"));
    body->addWidget(FormatRepPageControl, 1);
    root->addLayout(body, 1);

    auto* buttons = new QHBoxLayout();
    // The three format buttons share a panel, so they can be shown or hidden together with one
    // call.
    pnlSaveFormat = Panel("pnlSaveFormat", this);
    auto* save = new QHBoxLayout(pnlSaveFormat);
    // Without inner margins the buttons line up with OK and Cancel, which stand directly in the
    // outer row.
    save->setContentsMargins(0, 0, 0, 0);
    btnDefaultFormat = Button("btnDefaultFormat", QStringLiteral("Default"), pnlSaveFormat);
    btnDefaultFormat->setIcon(ThemeIcon(QStringLiteral("edit-undo"), QStyle::SP_DialogResetButton));
    btnSaveFormatToAll = Button("btnSaveFormatToAll", QStringLiteral("Save Format To All"), pnlSaveFormat);
    btnSaveFormatToAll->setIcon(ThemeIcon(QStringLiteral("document-save-all"), QStyle::SP_DialogSaveButton));
    btnSaveFormat = Button("btnSaveFormat", QStringLiteral("Save Format"), pnlSaveFormat);
    btnSaveFormat->setIcon(ThemeIcon(QStringLiteral("document-save"), QStyle::SP_DialogSaveButton));
    save->addWidget(btnDefaultFormat);
    save->addWidget(btnSaveFormatToAll);
    save->addWidget(btnSaveFormat);
    // Hidden explicitly, so showing the dialog does not reveal it. The layout gives it no space
    // meanwhile, and the stretch after it keeps OK and Cancel at the right edge in either state.
    pnlSaveFormat->hide();
    buttons->addWidget(pnlSaveFormat);
    buttons->addStretch(1);
    // Built directly and not through Button, which would switch off auto-default. This is the
    // button Enter triggers.
    btnOk = Named(new QPushButton(QStringLiteral("OK"), this), "btnOk");
    btnOk->setIcon(ThemeIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton));
    btnOk->setDefault(true);
    btnClose = Button("btnClose", QStringLiteral("Cancel"), this);
    btnClose->setIcon(ThemeIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton));
    // A dynamic property, which other code can read with property("Cancel"). Qt attaches no
    // behaviour of its own to it.
    btnClose->setProperty("Cancel", true);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnClose);
    root->addLayout(buttons);
    // Has to be the last step. It uses controls from the filter page and both bottom buttons, and
    // setTabOrder needs the two widgets of each pair to be in the same window, which holds once
    // the pages have been added.
    SetParameterTabOrder();
}

// The pages were built apart and some moved into scroll areas, which leaves the focus chain in
// the order they were made, not as they read. Tab goes from the page list into the parameter
// tabs, then down the date (or period, year) boxes of the page shown, then the other parameters
// as they stand, and on to OK.
void TfrmNvReportFormats::SetParameterTabOrder()
{
    // The inner tab bar is named instead of pcFilterParameter, because a QTabWidget passes its
    // focus on to its bar.
    QList<QWidget*> chain{lbPageList, pcFilterParameter->tabBar()};
    // The boxes of all the parameter pages go into the chain, although one page shows at a time.
    // Qt skips hidden widgets when moving the focus, so the chain needs no rebuilding when the
    // page changes. The casts give the braced list one common element type, without which it would
    // not compile.
    for (QWidget* w : {static_cast<QWidget*>(DateAsOf), static_cast<QWidget*>(DateFrom), static_cast<QWidget*>(DateTo),
                       static_cast<QWidget*>(DateSelectedFrom), static_cast<QWidget*>(DateSelectedTo),
                       static_cast<QWidget*>(DateCompareFrom), static_cast<QWidget*>(DateCompareTo),
                       static_cast<QWidget*>(PeriodMonthAsOf), static_cast<QWidget*>(PeriodYearAsof),
                       static_cast<QWidget*>(PeriodMonthFrom), static_cast<QWidget*>(PeriodYearFrom),
                       static_cast<QWidget*>(PeriodMonthTo), static_cast<QWidget*>(PeriodYearTo),
                       static_cast<QWidget*>(YearAsof), static_cast<QWidget*>(YearFrom), static_cast<QWidget*>(YearTo)})
        chain << w;
    // The other parameters in reading order: the focusable controls of their panel as laid out.
    for (QWidget* w : pnlParamCheckbox->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus && !w->focusProxy() && !qobject_cast<QWidget*>(w->parent())->focusProxy())
            chain << w;
    // The loop above leaves out widgets that pass their focus to another one, and children of such
    // widgets, since they are inner parts of a compound control. findChildren returns children in
    // the order they were created, so for the option panels the creation order is also the Tab
    // order.
    chain << btnOk << btnClose;
    // Each call places the second widget right after the first, so the pairs must be handled from
    // front to back. For a chain A, B, C the calls are (A, B) and then (B, C); the other way
    // round, moving B behind A would leave C where it was.
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

// Lays out two lists with the transfer buttons between them: the tree in grid column 0, the
// buttons in column 1 and the used columns in column 2.
QWidget* TfrmNvReportFormats::BuildColumnsPage()
{
    auto* page = Panel("TabSheet3", this);
    auto* grid = new QGridLayout(page);
    grid->addWidget(Label("lblAvailableColumns", QStringLiteral("Available Columns :"), page), 0, 0);
    grid->addWidget(Label("lblUsedColumns", QStringLiteral("Used Columns :"), page), 0, 2);
    TreeAvailableColumns = Named(new QTreeWidget(page), "TreeAvailableColumns");
    TreeAvailableColumns->setHeaderHidden(true);
    // With this policy a right click emits customContextMenuRequested and opens nothing by itself,
    // so a handler has to show the menu.
    TreeAvailableColumns->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->addWidget(TreeAvailableColumns, 1, 0);
    auto* middle = new QVBoxLayout();
    // This stretch and the one after the buttons have equal weight, which keeps the buttons
    // centred vertically between the lists.
    middle->addStretch(1);
    btnAddColumn = Button("btnAddColumn", QStringLiteral(">"), page);
    btnAddColumn->setToolTip(QStringLiteral("Add the selected column"));
    btnAddColumn->setFixedWidth(36);
    btnAddAllColumn = Button("btnAddAllColumn", QStringLiteral(">>"), page);
    btnAddAllColumn->setFixedWidth(36);
    // Hidden from the start while keeping its place in the layout, so making it visible is enough
    // to bring it back under the single arrow.
    btnAddAllColumn->hide();
    middle->addWidget(btnAddColumn);
    middle->addWidget(btnAddAllColumn);
    middle->addStretch(1);
    grid->addLayout(middle, 1, 1);
    ListUsedColumns = Named(new QListWidget(page), "ListUsedColumns");
    ListUsedColumns->setIconSize(QSize(16, 16));
    grid->addWidget(ListUsedColumns, 1, 2);
    // Equal stretch for columns 0 and 2 makes the lists share the extra width, while the button
    // column stays at its own width.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    return page;
}

// Builds the inner tab control with two tabs: the report parameters, and the chosen columns with
// their filter editors. The order matters in two places: pcFilterParameter must exist before its
// tabs, and pnlFilterMain before BuildFilterEditors, which uses it as a parent.
QWidget* TfrmNvReportFormats::BuildFilterPage()
{
    auto* page = Panel("tsFilter", this);
    auto* box = new QVBoxLayout(page);
    // The inner tab control brings its own margins, so a second margin around it would waste
    // space.
    box->setContentsMargins(0, 0, 0, 0);
    pcFilterParameter = Named(new QTabWidget(page), "pcFilterParameter");
    TabSheet2 = BuildParameterPage();
    pcFilterParameter->addTab(TabSheet2, QStringLiteral("Parameter"));

    tsSelectedColumns = Panel("tsSelectedColumns", pcFilterParameter);
    auto* h = new QHBoxLayout(tsSelectedColumns);
    auto* left = new QVBoxLayout();
    left->addWidget(Label("lblSelectedColumns", QStringLiteral("Selected Columns :"), tsSelectedColumns));
    lvFilterColumns = Named(new QListWidget(tsSelectedColumns), "lvFilterColumns");
    lvFilterColumns->setContextMenuPolicy(Qt::CustomContextMenu);
    left->addWidget(lvFilterColumns, 1);
    pnlCustomize = Panel("pnlCustomize", tsSelectedColumns);
    auto* tools = new QHBoxLayout(pnlCustomize);
    tools->setContentsMargins(0, 0, 0, 0);
    BtnUp = Tool("BtnUp", "go-up", QStringLiteral("Move up"), pnlCustomize);
    BtnDown = Tool("BtnDown", "go-down", QStringLiteral("Move down"), pnlCustomize);
    btnEditColumn = Tool("btnEditColumn", "edit-rename", QStringLiteral("Edit Column Title"), pnlCustomize);
    btnDisable = Tool("btnDisable", "dialog-cancel", QStringLiteral("Disabled"), pnlCustomize);
    for (QToolButton* b : {BtnUp, BtnDown, btnEditColumn, btnDisable})
        tools->addWidget(b);
    tools->addStretch(1);
    left->addWidget(pnlCustomize);
    // Stretch 2 here and 3 for the filter side divide the width in that proportion: of 500 pixels,
    // about 200 go to the list and 300 to the editors.
    h->addLayout(left, 2);
    // A child of the list's viewport and in no layout, so its position uses the same coordinates
    // as the row rectangles of the list and it can be laid exactly over a row. It also scrolls
    // with the viewport's contents and is clipped at its edges.
    edtColumn = Edit("edtColumn", lvFilterColumns->viewport(), 200);
    edtColumn->setFrame(false);
    // Parks the edit outside the visible area instead of hiding it. The viewport clips it there,
    // so it stays unseen until it is moved onto a row.
    edtColumn->move(-400, 0);
    // Owned by the list, like the actions added to it are owned by the menu. Nothing opens it
    // automatically, because the list uses the custom context menu policy.
    popSuppress = Named(new QMenu(lvFilterColumns), "popSuppress");
    mnuColDisabled = popSuppress->addAction(QStringLiteral("Disabled"));
    mnuColDisabled->setObjectName(QStringLiteral("mnuColDisabled"));
    // Checkable, so the menu entry can show the current state of the column and not just change
    // it.
    mnuColDisabled->setCheckable(true);
    mnuEditTitle = popSuppress->addAction(QStringLiteral("Edit Column Title"));
    mnuEditTitle->setObjectName(QStringLiteral("mnuEditTitle"));
    mnuSuppress = popSuppress->addAction(QStringLiteral("Suppress repeated value"));
    mnuSuppress->setObjectName(QStringLiteral("mnuSuppress"));
    // An invisible action takes no room in the menu and cannot be triggered from it, yet the
    // member stays valid for code that uses it.
    mnuSuppress->setVisible(false);

    pnlFilterMain = Panel("pnlFilterMain", tsSelectedColumns);
    auto* right = new QVBoxLayout(pnlFilterMain);
    right->setContentsMargins(0, 0, 0, 0);
    auto* title = new QHBoxLayout();
    lblFilterColumn = Label("lblFilterColumn", QStringLiteral("Filtered Column"), pnlFilterMain);
    // Works on a copy of the label's font, so family and size stay as the application set them and
    // just the weight changes. The other bold captions in this form are made the same way.
    QFont bold = lblFilterColumn->font();
    bold.setBold(true);
    lblFilterColumn->setFont(bold);
    title->addWidget(lblFilterColumn, 1);
    btnFilterAdv = Tool("btnFilterAdv", "view-filter", QStringLiteral("Advanced"), pnlFilterMain);
    btnFilterAdv->setText(QStringLiteral("Advanced"));
    // The default style shows the icon alone, so the text set above would not appear without this.
    btnFilterAdv->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Stays pressed after a click, so the button itself holds whether the advanced view is on.
    btnFilterAdv->setCheckable(true);
    btnFilterAdv->setAutoRaise(false);
    // Nothing to show in the grid before a column is chosen.
    btnFilterAdv->setEnabled(false);
    title->addWidget(btnFilterAdv);
    right->addLayout(title);
    // The returned page control is a child of pnlFilterMain already; the stretch lets it take the
    // height below the title row.
    right->addWidget(BuildFilterEditors(), 1);
    h->addWidget(pnlFilterMain, 3);
    pcFilterParameter->addTab(tsSelectedColumns, QStringLiteral("Selected Columns && Filters"));
    box->addWidget(pcFilterParameter);
    return page;
}

// Builds one page per kind of filter. The indexes follow the addTab calls: String 0, Numeric 1,
// Date 2, Boolean 3, Lookup 4, Custom Field 5, None 6 and Advanced 7. Each page is also kept in a
// member, so it can be selected by widget without depending on that order.
QWidget* TfrmNvReportFormats::BuildFilterEditors()
{
    pcFilters = HiddenTabs("pcFilters", pnlFilterMain);

    tsFilterString = Panel("tsFilterString", pcFilters);
    auto* s = new QVBoxLayout(tsFilterString);
    // The box has no title. The id of the checked button is the position in the list of text
    // operators, so that list and the code that evaluates the id must agree.
    grpFilterString = RadioGroup("grpFilterString", QString(), Txt::TextOperators(), 2, grpFilterStringButtons, tsFilterString);
    s->addWidget(grpFilterString);
    edtFilterString = Edit("edtFilterString", tsFilterString, 100);
    s->addWidget(edtFilterString);
    s->addStretch(1);
    pcFilters->addTab(tsFilterString, QStringLiteral("String"));

    tsFilterNumeric = Panel("tsFilterNumeric", pcFilters);
    auto* n = new QGridLayout(tsFilterNumeric);
    // The group is needed for the numeric ids. Mutual exclusion alone would already follow from
    // the shared parent.
    grpNumberButtons = new QButtonGroup(tsFilterNumeric);
    // Names and captions are parallel lists: the same index is the position in both, in rbNumber,
    // and the id in the button group. Index 4, for example, is rbNumberLessEq with the caption
    // "<=". A new operator has to be added to both lists and to the loop limit.
    static const char* const numberNames[] = {"rbNumberAll", "rbNumberEqual", "rbNumberNotEqual", "rbNumberLess",
                                              "rbNumberLessEq", "rbNumberMore", "rbNumberMoreEq", "rbNumberBetween"};
    const QStringList numberCaptions{QStringLiteral("All"), QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                     QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("Between")};
    for (int i = 0; i < 8; ++i) {
        rbNumber[size_t(i)] = Radio(numberNames[i], numberCaptions[i], tsFilterNumeric);
        grpNumberButtons->addButton(rbNumber[size_t(i)], i);
    }
    // A second pointer to button 0, not a further button, so a change through either member is
    // seen through the other.
    rbNumberAll = rbNumber[0];
    n->addWidget(rbNumberAll, 0, 0);
    // For these operators the id is also the grid row, 1 to 6, which leaves row 0 to All and row 7
    // to Between.
    for (int i = 1; i <= 6; ++i)
        n->addWidget(rbNumber[size_t(i)], i, 0);
    edtNumberAmount = Edit("edtNumberAmount", tsFilterNumeric, 30);
    // One amount box serves the six single-value operators, so it spans their rows 1 to 6. Aligned
    // to the top, it stands beside "=" instead of floating in the middle.
    n->addWidget(edtNumberAmount, 1, 1, 6, 1, Qt::AlignTop);
    n->addWidget(rbNumber[7], 7, 0);
    auto* between = new QHBoxLayout();
    edtNumberFrom = Edit("edtNumberFrom", tsFilterNumeric, 30);
    edtNumberTo = Edit("edtNumberTo", tsFilterNumeric, 30);
    between->addWidget(edtNumberFrom);
    between->addWidget(Label("lblNumberAnd", QStringLiteral("and"), tsFilterNumeric));
    between->addWidget(edtNumberTo);
    n->addLayout(between, 7, 1);
    // Row 8 is empty and takes the spare height, which keeps the operators close together at the
    // top.
    n->setRowStretch(8, 1);
    n->setColumnStretch(1, 1);

    pcFilters->addTab(tsFilterNumeric, QStringLiteral("Numeric"));

    tsFilterDate = Panel("tsFilterDate", pcFilters);
    auto* d = new QGridLayout(tsFilterDate);
    cboFilterDate = Named(new QComboBox(tsFilterDate), "cboFilterDate");
    cboFilterDate->setMaxVisibleItems(10);
    cboFilterDate->addItems(Txt::DatePresets());
    d->addWidget(cboFilterDate, 0, 0, 1, 2);
    pnlFilterDate = Panel("pnlFilterDate", tsFilterDate);
    auto* dp = new QVBoxLayout(pnlFilterDate);
    dp->setContentsMargins(0, 0, 0, 0);
    grpDateButtons = new QButtonGroup(pnlFilterDate);
    // Entry 0 is just a filler that keeps the positions equal to the ids. The loop runs from 1 to
    // 7 and reuses the numeric captions, so id 1 means "=" and id 7 "Between" for dates as for
    // numbers. There is no date button for All, and rbDate[0] is not set here.
    static const char* const dateNames[] = {"", "rbDateEqual", "rbDateNotEqual", "rbDateLess", "rbDateLessEq", "rbDateMore", "rbDateMoreEq", "rbDateBetween"};
    for (int i = 1; i <= 7; ++i) {
        rbDate[size_t(i)] = Radio(dateNames[i], numberCaptions[i], pnlFilterDate);
        grpDateButtons->addButton(rbDate[size_t(i)], i);
        dp->addWidget(rbDate[size_t(i)]);
    }
    // The operators stand on the left and the two date boxes on the right. Both are aligned to the
    // top, so neither column is spread out when the other is taller.
    d->addWidget(pnlFilterDate, 1, 0, Qt::AlignTop);
    auto* dates = new QGridLayout();
    dates->addWidget(Label("lblDateFromCaption", QStringLiteral("From:"), tsFilterDate), 0, 0);
    edtDateFrom = Named(new TDateEdit(tsFilterDate), "edtDateFrom");
    dates->addWidget(edtDateFrom, 0, 1);
    lblDateTo = Label("lblDateTo", QStringLiteral("To:"), tsFilterDate);
    dates->addWidget(lblDateTo, 1, 0);
    edtDateTo = Named(new TDateEdit(tsFilterDate), "edtDateTo");
    dates->addWidget(edtDateTo, 1, 1);
    // Fetches the label created a few lines above by its object name. The text must match that
    // name exactly, otherwise the result is null. Note that this member's widget is named
    // lblDateFromCaption and not lblDateFrom.
    lblDateFrom = tsFilterDate->findChild<QLabel*>(QStringLiteral("lblDateFromCaption"));
    // The inner grid gets its owner here. Its widgets do not depend on that, as they were created
    // with tsFilterDate as their parent.
    d->addLayout(dates, 1, 1, Qt::AlignTop);
    d->setRowStretch(2, 1);
    d->setColumnStretch(1, 1);
    pcFilters->addTab(tsFilterDate, QStringLiteral("Date"));

    tsFilterBoolean = Panel("tsFilterBoolean", pcFilters);
    auto* b = new QVBoxLayout(tsFilterBoolean);
    // Despite the chk prefix these three are radio buttons. They have no button group and exclude
    // each other through their common parent tsFilterBoolean, so another radio button on this page
    // would join the same choice. None is checked at first.
    chkAll = Radio("chkAll", QStringLiteral("All"), tsFilterBoolean);
    chkYes = Radio("chkYes", QStringLiteral("Yes"), tsFilterBoolean);
    chkNo = Radio("chkNo", QStringLiteral("No"), tsFilterBoolean);
    b->addWidget(chkAll);
    b->addWidget(chkYes);
    b->addWidget(chkNo);
    b->addStretch(1);
    pcFilters->addTab(tsFilterBoolean, QStringLiteral("Boolean"));

    tsFilterLookup = Panel("tsFilterLookup", pcFilters);
    auto* l = new QVBoxLayout(tsFilterLookup);
    lstLookupData = Named(new TRxCheckListBox(tsFilterLookup), "lstLookupData");
    l->addWidget(lstLookupData, 1);
    l->addWidget(Label("lblTypePhrase", QStringLiteral("Type your phrase here..."), tsFilterLookup));
    edtLUContaining = Edit("edtLUContaining", tsFilterLookup, 100);
    l->addWidget(edtLUContaining);
    pcFilters->addTab(tsFilterLookup, QStringLiteral("Lookup"));

    tsCustomFieldValue = Panel("tsCustomFieldValue", pcFilters);
    auto* c = new QGridLayout(tsCustomFieldValue);
    edtReportCustomFieldValue = Named(new QPlainTextEdit(tsCustomFieldValue), "edtReportCustomFieldValue");
    // The text box covers both grid columns; below it the list stands on the left, with the button
    // and the example text on the right.
    c->addWidget(edtReportCustomFieldValue, 0, 0, 1, 2);
    ListColReportCustom = Named(new QListWidget(tsCustomFieldValue), "ListColReportCustom");
    c->addWidget(ListColReportCustom, 1, 0);
    btnAddCol = Button("btnAddCol", QStringLiteral("Add Column"), tsCustomFieldValue);
    btnAddCol->setIcon(ThemeIcon(QStringLiteral("list-add"), QStyle::SP_ArrowUp));
    auto* side = new QVBoxLayout();
    side->addWidget(btnAddCol);
    side->addWidget(Label("lblCustomExample",
                          QStringLiteral("Example : \n ->  [NAMATABEL.KOLOM1] - [NAMATABEL.KOLOM2]\n ->  [NAMATABEL.KOLOM1] * 100\n"
                                         " ->  IIF([NAMATABEL.KOLOM1]=0,0,\n      [NAMATABEL.KOLOM2] / [NAMATABEL.KOLOM1])"),
                          tsCustomFieldValue));
    side->addStretch(1);
    c->addLayout(side, 1, 1);
    pcFilters->addTab(tsCustomFieldValue, QStringLiteral("Custom Field"));

    // The page for a column that offers no filter. It has a message and no input, so the page
    // control can show something definite in that case.
    tsFilterNone = Panel("tsFilterNone", pcFilters);
    auto* none = new QVBoxLayout(tsFilterNone);
    none->addWidget(Label("lblNotAvailable", QStringLiteral("** Not Available **"), tsFilterNone), 0, Qt::AlignCenter);
    pcFilters->addTab(tsFilterNone, QStringLiteral("None"));

    tsFilterAdvanced = Panel("tsFilterAdvanced", pcFilters);
    auto* a = new QVBoxLayout(tsFilterAdvanced);
    // Starts with no rows and four fixed columns. Rows have to be added before anything can be
    // entered.
    grdMultiFilters = Named(new QTableWidget(0, 4, tsFilterAdvanced), "grdMultiFilters");
    grdMultiFilters->setHorizontalHeaderLabels({QStringLiteral("And/Or"), QStringLiteral("Operator"), QStringLiteral("Value 1"), QStringLiteral("Value 2")});
    // No column stretches, so the widths below apply as given, 60 + 81 + 100 + 100 = 341 pixels in
    // total, and a narrower grid scrolls sideways.
    grdMultiFilters->horizontalHeader()->setStretchLastSection(false);
    // Naming std::pair in the first element is enough for the compiler to settle the type of the
    // whole list.
    for (const auto& [column, width] : {std::pair{0, 60}, {1, 81}, {2, 100}, {3, 100}})
        grdMultiFilters->setColumnWidth(column, width);
    grdMultiFilters->verticalHeader()->hide();
    // Single cells are selected and not whole rows, since each row holds several separately edited
    // values. The row of the current cell still tells which filter is meant.
    grdMultiFilters->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdMultiFilters->setSelectionMode(QAbstractItemView::SingleSelection);
    a->addWidget(grdMultiFilters, 1);
    auto* ab = new QHBoxLayout();
    btnAddFilter = Button("btnAddFilter", QStringLiteral("&Add"), tsFilterAdvanced);
    btnAddFilter->setIcon(ThemeIcon(QStringLiteral("list-add"), QStyle::SP_FileDialogNewFolder));
    // Without a mnemonic of its own: Alt+D is the grid's shortcut of "Delete" (its menu below).
    btnDeleteFilter = Button("btnDeleteFilter", QStringLiteral("Delete"), tsFilterAdvanced);
    btnDeleteFilter->setIcon(ThemeIcon(QStringLiteral("list-remove"), QStyle::SP_TrashIcon));
    ab->addWidget(btnAddFilter);
    ab->addWidget(btnDeleteFilter);
    ab->addStretch(1);
    a->addLayout(ab);
    // The grid's own menu: "Add" (Insert) and "Delete" (Alt+D), also as keys while it has the focus.
    popAdvFilter = Named(new QMenu(grdMultiFilters), "popAdvFilter");
    // The menu and the buttons below the grid offer the same two commands as separate objects, so
    // enabling or connecting one does not affect the other.
    mnuAdvFilterAdd = popAdvFilter->addAction(ThemeIcon(QStringLiteral("list-add"), QStyle::SP_FileDialogNewFolder), QStringLiteral("&Add"));
    mnuAdvFilterAdd->setObjectName(QStringLiteral("mnuAdvFilterAdd"));
    mnuAdvFilterAdd->setShortcut(QKeySequence(Qt::Key_Insert));
    mnuAdvFilterDelete = popAdvFilter->addAction(ThemeIcon(QStringLiteral("list-remove"), QStyle::SP_TrashIcon), QStringLiteral("&Delete"));
    mnuAdvFilterDelete->setObjectName(QStringLiteral("mnuAdvFilterDelete"));
    mnuAdvFilterDelete->setShortcut(QKeySequence(Qt::ALT | Qt::Key_D));
    for (QAction* action : {mnuAdvFilterAdd, mnuAdvFilterDelete}) {
        // The keys work while the grid or a widget inside it, such as an open cell editor, has the
        // focus. Elsewhere in the dialog they are left to other controls.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Asks for the key to be displayed beside the entry in the popup menu, which some
        // platforms leave out by default.
        action->setShortcutVisibleInContextMenu(true);
        // Being in the popup menu alone does not tie the shortcut to the grid. The action has to
        // belong to the grid itself before its keys work there.
        grdMultiFilters->addAction(action);
    }
    // Although the grid now has actions, this policy keeps Qt from listing them by itself; the
    // signal is emitted instead and a handler can open popAdvFilter.
    grdMultiFilters->setContextMenuPolicy(Qt::CustomContextMenu);
    pcFilters->addTab(tsFilterAdvanced, QStringLiteral("Advanced"));
    return pcFilters;
}

// The upper part is a hidden-tab control with one page per kind of date, period or year input. The
// lower part is a stack of option panels that can be shown or hidden one by one.
QWidget* TfrmNvReportFormats::BuildParameterPage()
{
    auto* page = Panel("TabSheet2", this);
    auto* v = new QVBoxLayout(page);
    PageControlParameter = HiddenTabs("PageControlParameter", page);
    // The vertical limit is the size hint, so the options follow right below instead of being
    // pushed down. That hint is taken over all the pages, so the height fits the tallest ones,
    // with four rows, and does not jump when the page changes.
    PageControlParameter->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Builds one page from caption and input pairs, one pair per grid row, and adds it as the next
    // tab. The calls below give the indexes: date 0, date range 1, two date ranges 2, period 3,
    // period range 4, year 5 and year range 6.
    const auto datePage = [&](const char* name, const char* caption, std::initializer_list<std::pair<const char*, QWidget*>> rows) {
        auto* p = Panel(name, PageControlParameter);
        auto* g = new QGridLayout(p);
        int r = 0;
        // The caption in the loop hides the parameter of the same name: inside it is the text of a
        // row, after the loop it is again the title of the page.
        for (const auto& [caption, w] : rows) {
            auto* l = new QLabel(QLatin1String(caption), p);
            // The input must already have its name, from which the label's is built: DateFrom
            // gives lblParamDateFrom.
            l->setObjectName(QStringLiteral("lblParam%1").arg(w->objectName()));
            // The box is made without a parent: placing it on its page makes it the label's.
            w->setParent(p);
            l->setBuddy(w);
            g->addWidget(l, r, 0);
            g->addWidget(w, r, 1);
            ++r;
        }
        // The empty third column takes the extra width, so the inputs stay at their natural size
        // beside their captions.
        g->setColumnStretch(2, 1);
        // After the loop r equals the number of rows, which is the index of the first empty one.
        // With two inputs row 2 stretches and holds them at the top.
        g->setRowStretch(r, 1);
        PageControlParameter->addTab(p, QLatin1String(caption));
        return p;
    };
    // Creates a date box without a parent. Nothing owns it until datePage places it on a page, so
    // each box made here has to be passed on to that function.
    const auto date = [](const char* name) {
        auto* d = Named(new TDateEdit(), name);
        d->SetYearDigits(TYearDigits::dyFour);
        return d;
    };
    DateAsOf = date("DateAsOf");
    datePage("TabDateAsOf", "As of date", {{"As Of", DateAsOf}});
    DateFrom = date("DateFrom");
    DateTo = date("DateTo");
    datePage("TabDateFromTo", "Date range", {{"From", DateFrom}, {"To", DateTo}});
    DateSelectedFrom = date("DateSelectedFrom");
    DateSelectedTo = date("DateSelectedTo");
    DateCompareFrom = date("DateCompareFrom");
    DateCompareTo = date("DateCompareTo");
    datePage("TabDateFromToFromTo", "Two date ranges", {{"From", DateSelectedFrom}, {"To", DateSelectedTo}, {"Compare From", DateCompareFrom}, {"Compare To", DateCompareTo}});
    // The period and year boxes are also made without a parent and adopted by datePage. Months run
    // from 1 to 12 and years from 1900 to 2099; 1 and 2000 are the start values.
    PeriodMonthAsOf = Spin("PeriodMonthAsOf", 1, 12, 1, nullptr);
    PeriodYearAsof = Spin("PeriodYearAsof", 1900, 2099, 2000, nullptr);
    datePage("TabPeriodAsOf", "As of period", {{"As of Period", PeriodMonthAsOf}, {"Year", PeriodYearAsof}});
    PeriodMonthFrom = Spin("PeriodMonthFrom", 1, 12, 1, nullptr);
    PeriodYearFrom = Spin("PeriodYearFrom", 1900, 2099, 2000, nullptr);
    PeriodMonthTo = Spin("PeriodMonthTo", 1, 12, 1, nullptr);
    PeriodYearTo = Spin("PeriodYearTo", 1900, 2099, 2000, nullptr);
    datePage("TabPeriodFromto", "Period range", {{"From Period", PeriodMonthFrom}, {"Year", PeriodYearFrom}, {"To Period", PeriodMonthTo}, {"Year", PeriodYearTo}});
    YearAsof = Spin("YearAsof", 1900, 2099, 2000, nullptr);
    datePage("TabYearAsOf", "As of year", {{"As Of year", YearAsof}});
    YearFrom = Spin("YearFrom", 1900, 2099, 2000, nullptr);
    YearTo = Spin("YearTo", 1900, 2099, 2000, nullptr);
    datePage("TabYearFromTo", "Year range", {{"From Year", YearFrom}, {"To Year", YearTo}});
    v->addWidget(PageControlParameter);

    // SetParameterTabOrder collects the focusable controls of this panel in creation order. A new
    // option should therefore be created where the user reads it, or Tab will jump.
    pnlParamCheckbox = Panel("pnlParamCheckbox", page);
    auto* opts = new QVBoxLayout(pnlParamCheckbox);
    opts->setContentsMargins(0, 0, 0, 0);
    // Makes one row of the option list as a panel of its own with a horizontal layout. Hiding the
    // panel removes the caption and the input together and closes the gap. The rows appear in the
    // order of these calls.
    const auto panel = [&](const char* name) {
        auto* p = Panel(name, pnlParamCheckbox);
        auto* h = new QHBoxLayout(p);
        h->setContentsMargins(0, 1, 0, 1);
        opts->addWidget(p);
        return p;
    };
    PanelOtherparam = panel("PanelOtherparam");
    auto* other = Label("lblOtherParam", QStringLiteral("Other Parameters :"), PanelOtherparam);
    QFont bold = other->font();
    bold.setBold(true);
    other->setFont(bold);
    PanelOtherparam->layout()->addWidget(other);
    pnlFinancialStatement = panel("pnlFinancialStatement");
    {
        // layout() returns a plain QLayout, whose addWidget takes no stretch factor. The cast is
        // valid because the panel helper always installs a QHBoxLayout, so that helper and these
        // casts have to change together.
        auto* h = static_cast<QHBoxLayout*>(pnlFinancialStatement->layout());
        auto* l = Label("lblFinancialStatement", QStringLiteral("Statement Layout"), pnlFinancialStatement);
        // The same minimum width as in the combo helper below, so the boxes of the different rows
        // start at about the same position.
        l->setMinimumWidth(110);
        h->addWidget(l);
        cbFinancialStatement = Named(new QComboBox(pnlFinancialStatement), "cbFinancialStatement");
        cbFinancialStatement->setMinimumWidth(260);
        h->addWidget(cbFinancialStatement, 1);
    }
    pnlSplitAmount = panel("pnlSplitAmount");
    {
        auto* h = static_cast<QHBoxLayout*>(pnlSplitAmount->layout());
        // Aligned to the top, so the caption stays beside the combo box when the department list
        // under it is shown and the row gets taller.
        h->addWidget(Label("lblSplitAmount", QStringLiteral("Split Amount in"), pnlSplitAmount), 0, Qt::AlignTop);
        auto* col = new QVBoxLayout();
        cbSpllitAmount = Named(new QComboBox(pnlSplitAmount), "cbSpllitAmount");
        col->addWidget(cbSpllitAmount);
        clbDepartment = Named(new TRxCheckListBox(pnlSplitAmount), "clbDepartment");
        clbDepartment->setSortingEnabled(true);
        // Starts hidden and takes no height then, leaving a row with the combo box alone.
        clbDepartment->hide();
        col->addWidget(clbDepartment);
        h->addLayout(col, 1);
    }
    // Adds a caption and a combo box to a row that the panel helper has already made, and returns
    // the box. It appends to the layout, so calling it again on the same panel would place a
    // further pair to the right.
    const auto combo = [&](QWidget* p, const char* label, const char* caption, const char* name) {
        auto* h = static_cast<QHBoxLayout*>(p->layout());
        auto* l = Label(label, QLatin1String(caption), p);
        l->setMinimumWidth(110);
        h->addWidget(l);
        auto* c = Named(new QComboBox(p), name);
        c->setMinimumWidth(260);
        h->addWidget(c, 1);
        return c;
    };
    pnlFilterWarehouse = panel("pnlFilterWarehouse");
    cbFilterWarehouse = combo(pnlFilterWarehouse, "lblFilterWarehouse", "Warehouse", "cbFilterWarehouse");
    pnlFilterDepartment = panel("pnlFilterDepartment");
    cbFilterDepartment = combo(pnlFilterDepartment, "lblFilterDepartment", "Department", "cbFilterDepartment");
    pnlFilterProject = panel("pnlFilterProject");
    cbFilterProject = combo(pnlFilterProject, "lblFilterProject", "Project", "cbFilterProject");
    pnlSplitByJob = panel("pnlSplitByJob");
    {
        auto* h = static_cast<QHBoxLayout*>(pnlSplitByJob->layout());
        h->addWidget(Label("lblSplitByJob", QStringLiteral("Split by Job"), pnlSplitByJob), 0, Qt::AlignTop);
        listJob = Named(new TRxCheckListBox(pnlSplitByJob), "listJob");
        // A long list scrolls inside this height instead of pushing the options below it down.
        listJob->setMaximumHeight(110);
        h->addWidget(listJob, 1);
    }
    PanelIncZeroBalance = panel("PanelIncZeroBalance");
    cbIncludeZero = Check("cbIncludeZero", QStringLiteral("Include zero balance"), PanelIncZeroBalance);
    PanelIncZeroBalance->layout()->addWidget(cbIncludeZero);
    pnlFilterItem = panel("pnlFilterItem");
    // The helper places the item filter first; the block after it appends the category to the same
    // row, so one panel controls the visibility of both.
    cbfilterItemDesc = combo(pnlFilterItem, "lblFilterItem", "Item filter", "cbfilterItemDesc");
    {
        auto* h = static_cast<QHBoxLayout*>(pnlFilterItem->layout());
        h->addWidget(Label("lblFilterItemCategory", QStringLiteral("Item Category"), pnlFilterItem));
        cbFilteritemCategory = Named(new QComboBox(pnlFilterItem), "cbFilteritemCategory");
        cbFilteritemCategory->setMinimumWidth(160);
        h->addWidget(cbFilteritemCategory, 1);
    }
    // Makes a row with a single check box and delivers two results: the panel through the
    // reference p and the box as the return value. Each call below thus fills a pair of members,
    // for example PanelShowParent and cbShowParent.
    const auto checkPanel = [&](const char* panelName, const char* name, const char* caption, QWidget*& p) {
        p = panel(panelName);
        auto* c = Check(name, QLatin1String(caption), p);
        p->layout()->addWidget(c);
        return c;
    };
    cbShowParent = checkPanel("PanelShowParent", "cbShowParent", "Show parent", PanelShowParent);
    cbJustShowTotal = checkPanel("PanelShowTotal", "cbJustShowTotal", "Just show total", PanelShowTotal);
    cbShowChild = checkPanel("PanelShowChild", "cbShowChild", "Show child", PanelShowChild);
    cbShowOnlyHaveTrans = checkPanel("PanelShowOnlyHaveTrans", "cbShowOnlyHaveTrans", "Just show Accounts which have transactions", PanelShowOnlyHaveTrans);
    cbShowTotalonParent = checkPanel("PanelShowTotalOnparent", "cbShowTotalonParent", "Show total on parent", PanelShowTotalOnparent);
    cbShowOnlyHasTx = checkPanel("PanelShowOnlyHastransaction", "cbShowOnlyHasTx", "Shows only data which is has transaction in date range", PanelShowOnlyHastransaction);
    cbShiftRightTotalBalance = checkPanel("PanelShiftRightTotalBalance", "cbShiftRightTotalBalance", "Shift Right Total Balance", PanelShiftRightTotalBalance);
    v->addWidget(pnlParamCheckbox);
    v->addStretch(1);
    return page;
}

// Stacks three panels: the row limits, the list of groups, and the settings of a group, which
// start hidden. All three are members, so each can be shown or hidden as a whole.
QWidget* TfrmNvReportFormats::BuildGroupsPage()
{
    auto* page = Panel("tsCustomize", this);
    auto* v = new QVBoxLayout(page);
    pnlMaxRow = Panel("pnlMaxRow", page);
    auto* m = new QGridLayout(pnlMaxRow);
    m->addWidget(Label("lblRecordData", QStringLiteral("Record Data "), pnlMaxRow), 0, 0, 1, 4);
    cbShowOnly = Check("cbShowOnly", QStringLiteral("Show only"), pnlMaxRow);
    // Limits the entry to 1 up to 100 rows, starting at 10. The number has an effect together with
    // its check box, so read both.
    edtMaxRows = Spin("edtMaxRows", 1, 100, 10, pnlMaxRow);
    lblTopRows = Label("lblTopRows", QStringLiteral("top rows"), pnlMaxRow);
    m->addWidget(cbShowOnly, 1, 0);
    m->addWidget(edtMaxRows, 1, 1);
    m->addWidget(lblTopRows, 1, 2);
    cbSplitPage = Check("cbSplitPage", QStringLiteral("Split page into"), pnlMaxRow);
    edtSplitPage = Spin("edtSplitPage", 1, 10, 2, pnlMaxRow);
    lblSplitColumns = Label("lblSplitColumns", QStringLiteral("columns"), pnlMaxRow);
    m->addWidget(cbSplitPage, 2, 0);
    m->addWidget(edtSplitPage, 2, 1);
    m->addWidget(lblSplitColumns, 2, 2);
    cbShowGrandTotal = Check("cbShowGrandTotal", QStringLiteral("Show Grand Total"), pnlMaxRow);
    lblGrandTotalDesc = Label("lblGrandTotalDesc", QStringLiteral("Total Description :"), pnlMaxRow);
    edtGrandTotalDesc = Edit("edtGrandTotalDesc", pnlMaxRow, 200);
    m->addWidget(cbShowGrandTotal, 3, 0);
    m->addWidget(lblGrandTotalDesc, 3, 1);
    // The description spans columns 2 and 3. Column 3 has the stretch, so this field grows with
    // the window while the small number boxes above keep their size.
    m->addWidget(edtGrandTotalDesc, 3, 2, 1, 2);
    m->setColumnStretch(3, 1);
    v->addWidget(pnlMaxRow);

    pnlGroup = Panel("pnlGroup", page);
    auto* g = new QGridLayout(pnlGroup);
    auto* grouping = Label("lblGrouping", QStringLiteral("Grouping"), pnlGroup);
    QFont bold = grouping->font();
    bold.setBold(true);
    grouping->setFont(bold);
    g->addWidget(grouping, 0, 0);
    g->addWidget(Label("lblGroupCustomization", QStringLiteral("Group customization"), pnlGroup), 0, 1);
    cbAvailableGroup = Named(new QComboBox(pnlGroup), "cbAvailableGroup");
    // Shown while no item is current, that is at index -1. It is not an entry of the list, so it
    // cannot be chosen and does not shift the item indexes.
    cbAvailableGroup->setPlaceholderText(Txt::ADD_GROUP.Text());
    g->addWidget(cbAvailableGroup, 1, 0);
    GridGroups = Named(new QTableWidget(0, 2, pnlGroup), "GridGroups");
    GridGroups->setHorizontalHeaderLabels({QStringLiteral("Group By"), QStringLiteral("Order")});
    GridGroups->setColumnWidth(0, 176);
    GridGroups->setColumnWidth(1, 50);
    // Group By keeps its 176 pixels and Order takes the rest of the width, whatever width was set
    // for it above.
    GridGroups->horizontalHeader()->setStretchLastSection(true);
    GridGroups->verticalHeader()->hide();
    // Whole rows are selected here, in contrast to the filter grid, because moving and deleting
    // apply to a group and not to one of its cells.
    GridGroups->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridGroups->setSelectionMode(QAbstractItemView::SingleSelection);
    GridGroups->setMaximumHeight(130);
    g->addWidget(GridGroups, 2, 0);
    auto* moves = new QVBoxLayout();
    btnUpGroup = Tool("btnUpGroup", "go-up", QStringLiteral("Move up"), pnlGroup);
    btnDownGroup = Tool("btnDownGroup", "go-down", QStringLiteral("Move down"), pnlGroup);
    btnDelGroup = Tool("btnDelGroup", "edit-delete", QStringLiteral("Delete selected group"), pnlGroup);
    // With the default style a tool button draws its text just when it has no icon, so the X is
    // what remains visible if no icon is found.
    btnDelGroup->setText(QStringLiteral("X"));
    moves->addWidget(btnUpGroup);
    moves->addWidget(btnDownGroup);
    moves->addWidget(btnDelGroup);
    moves->addStretch(1);
    g->addLayout(moves, 2, 1, Qt::AlignLeft);
    cbAutoIndent = Check("cbAutoIndent", QStringLiteral("Auto Indent"), pnlGroup);
    cbSuppressRepeated = Check("cbSuppressRepeated", QStringLiteral("Suppress Repeated Values"), pnlGroup);
    auto* flags = new QHBoxLayout();
    flags->addWidget(cbAutoIndent);
    flags->addWidget(cbSuppressRepeated);
    flags->addStretch(1);
    g->addLayout(flags, 3, 0, 1, 2);
    auto* link = new QHBoxLayout();
    btnMoreGroupSetting = Tool("btnMoreGroupSetting", "arrow-right", QString(), pnlGroup);
    // Fills the variable part of the text with an empty string, as no group is chosen while the
    // form is being built. To name a group later, take the text again from Txt::GROUP_SETTING,
    // since the placeholder is gone from the label.
    lblGroupSetting = Label("lblGroupSetting", Txt::GROUP_SETTING.Text().arg(QString()), pnlGroup);
    // Belongs to pnlGroup but is in no layout. If it were shown, it would stand in the upper left
    // corner of the panel over the other controls.
    lblColumnGroup = Label("lblColumnGroup", QString(), pnlGroup);
    lblColumnGroup->hide();
    link->addWidget(btnMoreGroupSetting);
    link->addWidget(lblGroupSetting, 1);
    g->addLayout(link, 4, 0, 1, 2);
    g->setColumnStretch(0, 1);
    v->addWidget(pnlGroup);

    pnlMoreGroupSetting = Panel("pnlMoreGroupSetting", page);
    // The grid has two blocks: rows 0 to 4 hold the header options beside GroupHeaderCol, and rows
    // 5 to 7 the footer options beside GroupFooterCol. A new option in either block means changing
    // the row span of the list next to it and the row numbers that follow.
    auto* s = new QGridLayout(pnlMoreGroupSetting);
    cbShowGroupHeader = Check("cbShowGroupHeader", QStringLiteral("Show header"), pnlMoreGroupSetting);
    cbHeaderUnderline = Check("cbHeaderUnderline", QStringLiteral("Header Underline"), pnlMoreGroupSetting);
    cbShowColumnTitle = Check("cbShowColumnTitle", QStringLiteral("Show Column Title"), pnlMoreGroupSetting);
    s->addWidget(cbShowGroupHeader, 0, 0);
    s->addWidget(cbHeaderUnderline, 1, 0);
    s->addWidget(cbShowColumnTitle, 2, 0);
    auto* block = new QHBoxLayout();
    cbBlockHeader = Check("cbBlockHeader", QStringLiteral("Show in Blok Header in"), pnlMoreGroupSetting);
    // At most 3 columns can be entered, starting with 2.
    edtBlockColumns = Spin("edtBlockColumns", 1, 3, 2, pnlMoreGroupSetting);
    lblBlockColumns = Label("lblBlockColumns", QStringLiteral("Columns"), pnlMoreGroupSetting);
    block->addWidget(cbBlockHeader);
    block->addWidget(edtBlockColumns);
    block->addWidget(lblBlockColumns);
    block->addStretch(1);
    s->addLayout(block, 3, 0);
    cbPageBreak = Check("cbPageBreak", QStringLiteral("Page break"), pnlMoreGroupSetting);
    s->addWidget(cbPageBreak, 4, 0);
    GroupHeaderCol = Named(new TRxCheckListBox(pnlMoreGroupSetting), "GroupHeaderCol");
    s->addWidget(GroupHeaderCol, 0, 1, 5, 1);
    cbShowGroupFooter = Check("cbShowGroupFooter", QStringLiteral("Show footer"), pnlMoreGroupSetting);
    cbFooterUnderline = Check("cbFooterUnderline", QStringLiteral("Footer Underline"), pnlMoreGroupSetting);
    cbShowTotalDesc = Check("cbShowTotalDesc", QStringLiteral("Show Total Description"), pnlMoreGroupSetting);
    s->addWidget(cbShowGroupFooter, 5, 0);
    s->addWidget(cbFooterUnderline, 6, 0);
    s->addWidget(cbShowTotalDesc, 7, 0);
    GroupFooterCol = Named(new TRxCheckListBox(pnlMoreGroupSetting), "GroupFooterCol");
    s->addWidget(GroupFooterCol, 5, 1, 3, 1);
    s->setColumnStretch(1, 1);
    pnlMoreGroupSetting->hide();
    v->addWidget(pnlMoreGroupSetting, 1);
    // With a stretch of 0 this spacer gives way to pnlMoreGroupSetting, whose stretch of 1 claims
    // the spare height when it is shown. While that panel is hidden, the spacer can take up height
    // below the remaining ones.
    v->addStretch(0);
    return page;
}

// Four text fields with the date format stand on the left, and the cents and negative number
// choices on the right. The grid rows are shared by both sides, so moving one side affects the
// heights of the other.
QWidget* TfrmNvReportFormats::BuildNumbersPage()
{
    auto* page = Panel("tsNumbers", this);
    auto* g = new QGridLayout(page);
    // Creates a caption and an edit in row r and stores the edit in the member passed by
    // reference. The last argument is the greatest number of characters.
    const auto row = [&](int r, const char* label, const char* caption, QLineEdit*& edit, const char* name, int length) {
        g->addWidget(Label(label, QLatin1String(caption), page), r, 0);
        edit = Edit(name, page, length);
        edit->setMaximumWidth(90);
        g->addWidget(edit, r, 1);
    };
    // The separators and the decimal places are limited to one character each. The divisor takes
    // up to nine, so the largest whole number that fits is 999999999, which is still within a
    // 32-bit int.
    row(0, "lblThousandSep", "Thousand Separator", edtThousandSep, "edtThousandSep", 1);
    row(1, "lblDecimalSep", "Decimal Separator", edtDecimalSep, "edtDecimalSep", 1);
    row(2, "lblDecimalPlaces", "Decimal Places", edtDecimalPlaces, "edtDecimalPlaces", 1);
    row(3, "lblDividedBy", "Divided By", edtDividedBy, "edtDividedBy", 9);
    edtThousandSep->setText(QStringLiteral(","));
    edtDecimalSep->setText(QStringLiteral("."));
    edtDecimalPlaces->setText(QStringLiteral("4"));
    edtDividedBy->setText(QStringLiteral("1000"));
    grpShowCents = RadioGroup("grpShowCents", QStringLiteral(" Decimal option  "), Txt::CentOptions(), 1, grpShowCentsButtons, page);
    grpNegative = RadioGroup("grpNegative", QStringLiteral(" Negatif Sign "), Txt::NegativeOptions(), 1, grpNegativeButtons, page);
    // The two groups cover rows 0 to 2 and 3 to 5 of column 2, and the red print option follows in
    // row 6. Row 7 is left empty to take the spare height.
    g->addWidget(grpShowCents, 0, 2, 3, 1);
    g->addWidget(grpNegative, 3, 2, 3, 1);
    optPrintRed = Check("optPrintRed", QStringLiteral("Print in &Red"), page);
    g->addWidget(optPrintRed, 6, 2);
    g->addWidget(Label("lblPrintDate", QStringLiteral("Date Format "), page), 4, 0);
    cbPrintDate = Named(new QComboBox(page), "cbPrintDate");
    g->addWidget(cbPrintDate, 4, 1);
    g->setRowStretch(7, 1);
    g->setColumnStretch(3, 1);
    return page;
}

// Builds a box for the header and one for the footer, each with a check box per line and, where
// the line has a text or style of its own, the input for it in column 1.
QWidget* TfrmNvReportFormats::BuildHeaderFooterPage()
{
    auto* page = Panel("tsHeaderFooter", this);
    auto* v = new QVBoxLayout(page);
    auto* header = Named(new QGroupBox(QStringLiteral(" Header Information "), page), "grpHeader");
    auto* h = new QGridLayout(header);
    chkShowReportHeader = Check("chkShowReportHeader", QStringLiteral("Show Report Header"), header);
    h->addWidget(chkShowReportHeader, 0, 0, 1, 2);
    chkCompanyName = Check("chkCompanyName", QStringLiteral("Company Name"), header);
    edtCompanyName = Edit("edtCompanyName", header, 200);
    h->addWidget(chkCompanyName, 1, 0);
    h->addWidget(edtCompanyName, 1, 1);
    chkReportTitle = Check("chkReportTitle", QStringLiteral("Report Title"), header);
    edtReportTitle = Edit("edtReportTitle", header, 200);
    h->addWidget(chkReportTitle, 2, 0);
    h->addWidget(edtReportTitle, 2, 1);
    // New widgets join the focus chain in the order they are created. Tab therefore runs down the
    // left column through these three and then visits the two page options on the right, although
    // they share grid rows with the left ones.
    chkSubtitle = Check("chkSubtitle", QStringLiteral("Subtitle"), header);
    chkFilteredBy = Check("chkFilteredBy", QStringLiteral("Filtered By"), header);
    chkColumnTitle = Check("chkColumnTitle", QStringLiteral("Column Title"), header);
    chkHeaderEachPage = Check("chkHeaderEachPage", QStringLiteral("Show report header on each page"), header);
    chkColumnHeaderEachPage = Check("chkColumnHeaderEachPage", QStringLiteral("Show column header on each page"), header);
    h->addWidget(chkSubtitle, 3, 0);
    h->addWidget(chkFilteredBy, 4, 0);
    h->addWidget(chkColumnTitle, 5, 0);
    h->addWidget(chkHeaderEachPage, 3, 1);
    h->addWidget(chkColumnHeaderEachPage, 4, 1);
    h->setColumnStretch(1, 1);
    v->addWidget(header);
    auto* footer = Named(new QGroupBox(QStringLiteral(" Footer Information "), page), "grpFooter");
    auto* f = new QGridLayout(footer);
    chkShowReportFooter = Check("chkShowReportFooter", QStringLiteral("Show Report Footer"), footer);
    f->addWidget(chkShowReportFooter, 0, 0, 1, 2);
    chkSystemName = Check("chkSystemName", QStringLiteral("System Name"), footer);
    chkPrintedDate = Check("chkPrintedDate", QStringLiteral("Printed Date"), footer);
    chkPageNumber = Check("chkPageNumber", QStringLiteral("Page Number"), footer);
    cbPageNumberStyle = Named(new QComboBox(footer), "cbPageNumberStyle");
    chkOptionalFooter = Check("chkOptionalFooter", QStringLiteral("Optional Footer"), footer);
    edtOptionalFooter = Edit("edtOptionalFooter", footer, 200);
    f->addWidget(chkSystemName, 1, 0);
    f->addWidget(chkPrintedDate, 2, 0);
    f->addWidget(chkPageNumber, 3, 0);
    // Left-aligned, so the box keeps its own width in a column that stretches for the text fields.
    f->addWidget(cbPageNumberStyle, 3, 1, Qt::AlignLeft);
    f->addWidget(chkOptionalFooter, 4, 0);
    f->addWidget(edtOptionalFooter, 4, 1);
    f->setColumnStretch(1, 1);
    v->addWidget(footer);
    v->addStretch(1);
    return page;
}

// Has three parts from top to bottom: paper and margins, the font controls, and a white sheet with
// a sample of each report part. The form watches the samples through an event filter, so a click
// on one can be related to its part.
QWidget* TfrmNvReportFormats::BuildFontsPage()
{
    auto* page = Panel("tsFonts", this);
    auto* v = new QVBoxLayout(page);
    auto* setup = new QGridLayout();
    setup->addWidget(Label("lblOrientation", QStringLiteral("Orientation"), page), 0, 0);
    cboOrientation = Named(new QComboBox(page), "cboOrientation");
    setup->addWidget(cboOrientation, 0, 1);
    setup->addWidget(Label("lblPaperSize", QStringLiteral("Paper Size"), page), 1, 0);
    cboPaperSize = Named(new QComboBox(page), "cboPaperSize");
    setup->addWidget(cboPaperSize, 1, 1);
    chkEndlessWidth = Check("chkEndlessWidth", QStringLiteral("Unlimited Paper Width"), page);
    chkEndlessHeight = Check("chkEndlessHeight", QStringLiteral("Unlimited Paper Height"), page);
    chkColumnsCentered = Check("chkColumnsCentered", QStringLiteral("Show columns centered"), page);
    setup->addWidget(chkEndlessWidth, 2, 0, 1, 2);
    setup->addWidget(chkEndlessHeight, 3, 0, 1, 2);
    setup->addWidget(chkColumnsCentered, 4, 0, 1, 2);
    auto* margins = Named(new QGroupBox(QStringLiteral("Page Margins (mm)"), page), "grpMargins");
    auto* mg = new QGridLayout(margins);
    // Each margin needs two grid columns, one for the caption and one for the edit. Right is at
    // row 1, column 1, so its caption goes to grid column 2 and its edit to column 3. The value is
    // the text shown at first.
    const auto margin = [&](int r, int c, const char* label, const char* caption, const char* name, const char* value) {
        mg->addWidget(Label(label, QLatin1String(caption), margins), r, c * 2);
        // Four characters leave room for a value such as 12.5.
        auto* e = Edit(name, margins, 4);
        e->setText(QLatin1String(value));
        e->setMaximumWidth(60);
        mg->addWidget(e, r, c * 2 + 1);
        return e;
    };
    // Created in the order Top, Left, Right, Bottom, which is also the order of Tab, while the row
    // and column arguments decide where they stand.
    edtTopMargin = margin(0, 0, "lblTopMargin", "Top", "edtTopMargin", "10");
    edtLeftMargin = margin(0, 1, "lblLeftMargin", "Left", "edtLeftMargin", "15");
    edtRightMargin = margin(1, 1, "lblRightMargin", "Right", "edtRightMargin", "15");
    edtBottomMargin = margin(1, 0, "lblBottomMargin", "Bottom", "edtBottomMargin", "10");
    setup->addWidget(margins, 0, 2, 5, 1, Qt::AlignTop);
    setup->setColumnStretch(3, 1);
    v->addLayout(setup);

    lblFontOf = Label("lblFontOf", QStringLiteral("Font of"), page);
    QFont bold = lblFontOf->font();
    bold.setBold(true);
    lblFontOf->setFont(bold);
    v->addWidget(lblFontOf);
    auto* fonts = new QGridLayout();
    fonts->addWidget(Label("lblFontName", QStringLiteral("Name :"), page), 0, 0);
    // QFontComboBox fills itself with the installed font families, so no items are added here.
    cboFontName = Named(new QFontComboBox(page), "cboFontName");
    fonts->addWidget(cboFontName, 0, 1);
    fonts->addWidget(Label("lblFontSize", QStringLiteral("Size :"), page), 0, 2);
    edtFontSize = Spin("edtFontSize", 6, 40, 8, page);
    fonts->addWidget(edtFontSize, 0, 3);
    fonts->addWidget(Label("lblFontStyle", QStringLiteral("Style :"), page), 1, 0);
    cboFontStyle = Named(new QComboBox(page), "cboFontStyle");
    // The position in the box follows the order of the text list, so that order must match the
    // code that turns the index into a font style. The same holds for the alignments below.
    cboFontStyle->addItems(Txt::FontStyles());
    fonts->addWidget(cboFontStyle, 1, 1);
    fonts->addWidget(Label("lblFontColor", QStringLiteral("Color :"), page), 1, 2);
    cboFontColor = Named(new QComboBox(page), "cboFontColor");
    fonts->addWidget(cboFontColor, 1, 3);
    fonts->addWidget(Label("lblEffects", QStringLiteral("Effects :"), page), 2, 0);
    auto* effects = new QHBoxLayout();
    chkUnderline = Check("chkUnderline", QStringLiteral("Underline"), page);
    chkStrikeout = Check("chkStrikeout", QStringLiteral("Strikeout"), page);
    chkWrapText = Check("chkWrapText", QStringLiteral("Wrap Text"), page);
    effects->addWidget(chkUnderline);
    effects->addWidget(chkStrikeout);
    effects->addWidget(chkWrapText);
    fonts->addLayout(effects, 2, 1);
    lblAlignment = Label("lblAlignment", QStringLiteral("Alignment :"), page);
    fonts->addWidget(lblAlignment, 2, 2);
    cboAlignment = Named(new QComboBox(page), "cboAlignment");
    cboAlignment->addItems(Txt::Alignments());
    fonts->addWidget(cboAlignment, 2, 3);
    fonts->setColumnStretch(1, 1);
    v->addLayout(fonts);
    lblFontNote = Label("lblFontNote", QStringLiteral("(Note : Click on texts below to change font properties )"), page);
    v->addWidget(lblFontNote);

    sbSamples = Named(new QScrollArea(page), "sbSamples");
    sbSamples->setWidgetResizable(true);
    auto* sheet = Panel("pnlSampleSheet", sbSamples);
    // A plain widget does not paint its palette background unless asked to. With the white palette
    // this makes the samples look like paper under a dark desktop theme as well.
    sheet->setAutoFillBackground(true);
    QPalette white = sheet->palette();
    white.setColor(QPalette::Window, Qt::white);
    sheet->setPalette(white);
    auto* sv = new QVBoxLayout(sheet);
    // The samples are numbered from 1 in the array order below, while names, hints and
    // FSamplePanels are indexed from 0, hence n - 1 throughout. Sample 13 is pnlBlockGroup at
    // index 12 and comes sixth on the sheet. Changing the order on the sheet does not change the
    // numbers.
    static const char* const names[] = {"pnlCompany", "pnlPrintedDate", "pnlReportTitle", "pnlSubTitle", "pnlFilteredBy",
                                        "pnlColumnsTitle", "pnlBody", "pnlSubTotal", "pnlTotal", "pnlSystemName",
                                        "pnlPage", "pnlOptionalFooter", "pnlBlockGroup", "pnlGroupHeader"};
    // Samples in the order they stand on a printed page.
    static const int order[] = {1, 3, 4, 5, 6, 13, 14, 7, 8, 9, 10, 2, 11, 12};
    const QStringList hints = Txt::SampleHints();
    for (int n : order) {
        auto* p = Named(new QFrame(sheet), names[n - 1]);
        p->setProperty("Tag", 9999);
        p->setFrameShape(QFrame::NoFrame);
        p->setAutoFillBackground(true);
        p->setPalette(white);
        // value() gives an empty string when the list is shorter than expected, where the index
        // operator would go out of range.
        p->setToolTip(hints.value(n - 1));
        p->setCursor(Qt::PointingHandCursor);
        auto* pl = new QGridLayout(p);
        pl->setContentsMargins(4, 1, 4, 1);
        // The block group is the one sample with several labels. The others show their hint text
        // in a single label.
        if (n == 13) {
            static const char* const block[] = {"Asset No", ": 1004/23", "Date", ": 31/12/2008",
                                                "Department", ": Operational", "Description", ": Car"};
            // The eight texts are caption and value pairs over two rows of four cells. Item 5, ":
            // Operational", goes to row 5 / 4 = 1 and column 5 % 4 = 1, right beside its caption.
            for (int i = 0; i < 8; ++i) {
                auto* l = new QLabel(QLatin1String(block[i]), p);
                l->setObjectName(QStringLiteral("lblBlock%1").arg(i + 1));
                // These labels receive the mouse themselves, so each needs the filter. The watched
                // object is then the label, and its parent widget is the sample panel.
                l->installEventFilter(this);
                pl->addWidget(l, i / 4, i % 4);
                FBlockLabels << l;
            }
        } else {
            auto* l = new QLabel(hints.value(n - 1), p);
            l->setObjectName(QStringLiteral("%1Text").arg(QLatin1String(names[n - 1])));
            // Lets mouse events pass through to the panel, so for these samples the filter sees
            // the panel as the clicked object.
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
            pl->addWidget(l, 0, 0);
        }
        p->installEventFilter(this);
        // Stored by sample number and not by position on the sheet, so code can find a part
        // without knowing the display order.
        FSamplePanels[size_t(n - 1)] = p;
        sv->addWidget(p);
    }
    sv->addStretch(1);
    // Hands the finished sheet to the scroll area, which moves it into its viewport and owns it
    // from then on.
    sbSamples->setWidget(sheet);
    v->addWidget(sbSamples, 1);
    return page;
}

// The switch for the analysis model stands outside pnlAnalysis, so the panel can be disabled or
// hidden while the check box stays usable.
QWidget* TfrmNvReportFormats::BuildAnalysisPage()
{
    auto* page = Panel("tsAnalysis", this);
    auto* v = new QVBoxLayout(page);
    cbShowasAnalysis = Check("cbShowasAnalysis", QStringLiteral("Show Report as Analysis model"), page);
    v->addWidget(cbShowasAnalysis);
    pnlAnalysis = Panel("pnlAnalysis", page);
    pnlAnalysis->setProperty("Tag", 9999);
    auto* g = new QGridLayout(pnlAnalysis);
    g->addWidget(Label("lblAnalysisType", QStringLiteral("Analysis Type"), pnlAnalysis), 0, 0);
    cbAnlysisType = Named(new QComboBox(pnlAnalysis), "cbAnlysisType");
    g->addWidget(cbAnlysisType, 0, 1);
    lblChartType = Label("lblChartType", QStringLiteral("Chart Type"), pnlAnalysis);
    cbChartType = Named(new QComboBox(pnlAnalysis), "cbChartType");
    g->addWidget(lblChartType, 1, 0);
    g->addWidget(cbChartType, 1, 1);
    lblColorStyle = Label("lblColorStyle", QStringLiteral("Color Style"), pnlAnalysis);
    cbColorStyle = Named(new QComboBox(pnlAnalysis), "cbColorStyle");
    // The chart type and the colour style share their place: one of them shows.
    g->addWidget(lblColorStyle, 1, 0);
    g->addWidget(cbColorStyle, 1, 1);
    auto* columnAxis = Named(new QGroupBox(QStringLiteral("Column Axis"), pnlAnalysis), "grpColumnAxis");
    auto* ca = new QGridLayout(columnAxis);
    lblColumnField = Label("lblColumnField", QStringLiteral("Column"), columnAxis);
    cbColumnField = Named(new QComboBox(columnAxis), "cbColumnField");
    chkColumnShowTotal = Check("chkColumnShowTotal", QStringLiteral("Show Total"), columnAxis);
    ca->addWidget(lblColumnField, 0, 0);
    ca->addWidget(cbColumnField, 0, 1);
    ca->addWidget(chkColumnShowTotal, 1, 1);
    ca->setColumnStretch(1, 1);
    // Spans rows 0 to 2, beside the type and style rows on the left. The row axis and the data
    // fields follow in rows 3 and 4.
    g->addWidget(columnAxis, 0, 2, 3, 1);
    pnlRowField = Named(new QGroupBox(QStringLiteral("Row Axis"), pnlAnalysis), "pnlRowField");
    auto* ra = new QGridLayout(pnlRowField);
    lblRowField = Label("lblRowField", QStringLiteral("Column"), pnlRowField);
    cbRowField = Named(new QComboBox(pnlRowField), "cbRowField");
    chkRowShowTotal = Check("chkRowShowTotal", QStringLiteral("Show Total"), pnlRowField);
    btnMultiColumn = Tool("btnMultiColumn", "arrow-right", QString(), pnlRowField);
    btnMultiColumn->setText(Txt::MULTI_COLUMN.Text());
    btnMultiColumn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ListAnalyRows = Named(new QListWidget(pnlRowField), "ListAnalyRows");
    // Here Qt opens the menu itself from the actions of the list, so no handler is needed, unlike
    // in the lists with the custom policy.
    ListAnalyRows->setContextMenuPolicy(Qt::ActionsContextMenu);
    mnuDeleteRowField = new QAction(QStringLiteral("Delete "), ListAnalyRows);
    mnuDeleteRowField->setObjectName(QStringLiteral("mnuDeleteRowField"));
    mnuDeleteRowField->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // Ctrl+Delete works just while this list has the focus, so it does not disturb editing in
    // other fields of the dialog.
    mnuDeleteRowField->setShortcutContext(Qt::WidgetShortcut);
    ListAnalyRows->addAction(mnuDeleteRowField);
    // Hidden at first; the row axis box then shows the single column choice and closes the gap
    // below the button.
    ListAnalyRows->hide();
    ra->addWidget(lblRowField, 0, 0);
    ra->addWidget(cbRowField, 0, 1);
    ra->addWidget(chkRowShowTotal, 1, 1);
    ra->addWidget(btnMultiColumn, 2, 1, Qt::AlignLeft);
    ra->addWidget(ListAnalyRows, 3, 0, 1, 2);
    ra->setColumnStretch(1, 1);
    g->addWidget(pnlRowField, 3, 0, 2, 2);
    auto* data = new QVBoxLayout();
    lblDataFields = Label("lblDataFields", QStringLiteral("Data Fields"), pnlAnalysis);
    data->addWidget(lblDataFields);
    ChLiBoxAnalysis = Named(new TRxCheckListBox(pnlAnalysis), "ChLiBoxAnalysis");
    data->addWidget(ChLiBoxAnalysis, 1);
    chkSideBySide = Check("chkSideBySide", QStringLiteral("Side-by-side cells"), pnlAnalysis);
    data->addWidget(chkSideBySide);
    chkShowMarks = Check("chkShowMarks", QStringLiteral("Show Marks"), pnlAnalysis);
    data->addWidget(chkShowMarks);
    g->addLayout(data, 3, 2, 2, 1);
    auto* split = new QHBoxLayout();
    lblSplitBy = Label("lblSplitBy", QStringLiteral("Split By"), pnlAnalysis);
    cbRowChartField = Named(new QComboBox(pnlAnalysis), "cbRowChartField");
    split->addWidget(lblSplitBy);
    split->addWidget(cbRowChartField, 1);
    g->addLayout(split, 5, 0, 1, 2);
    ChLiBoxRowChartFilter = Named(new TRxCheckListBox(pnlAnalysis), "ChLiBoxRowChartFilter");
    ChLiBoxRowChartFilter->setMaximumHeight(110);
    g->addWidget(ChLiBoxRowChartFilter, 6, 0, 1, 2);
    // Has no place in the layout and stays hidden after construction. It would need a position
    // before it could be shown usefully.
    edtCornerTitle = Edit("edtCornerTitle", pnlAnalysis, 200);
    edtCornerTitle->hide();
    g->setColumnStretch(2, 1);
    g->setRowStretch(7, 1);
    v->addWidget(pnlAnalysis, 1);
    return page;
}

// Holds the length of an aging range in days and the date from which the age is counted. The
// second part is in a panel of its own, so it can be hidden separately.
QWidget* TfrmNvReportFormats::BuildAgingPage()
{
    auto* page = Panel("tsAging", this);
    auto* v = new QVBoxLayout(page);
    auto* range = new QHBoxLayout();
    range->addWidget(Label("lblAgingRange", QStringLiteral("Aging Report Range:"), page));
    // Three characters and the digit check below allow values up to 999. The pattern also matches
    // an empty text, so code that reads the field has to deal with one.
    edtAgingRange = Edit("edtAgingRange", page, 3);
    edtAgingRange->setText(QStringLiteral("30"));
    // Digits only, pasted text included.
    edtAgingRange->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edtAgingRange));
    edtAgingRange->setMaximumWidth(60);
    range->addWidget(edtAgingRange);
    range->addWidget(Label("lblAgingDays", QStringLiteral("days"), page));
    range->addStretch(1);
    v->addLayout(range);
    PanelShowAgingType = Panel("PanelShowAgingType", page);
    auto* t = new QHBoxLayout(PanelShowAgingType);
    t->setContentsMargins(0, 0, 0, 0);
    t->addWidget(Label("lblCalcAgeFrom", QStringLiteral("Calculate Aging from:"), PanelShowAgingType));
    rbAgeInvDate = Radio("rbAgeInvDate", QStringLiteral("Invoice Date"), PanelShowAgingType);
    rbAgeDueDate = Radio("rbAgeDueDate", QStringLiteral("Due Date"), PanelShowAgingType);
    // Due Date is the initial choice. The two buttons exclude each other through their common
    // parent, so checking one clears the other without a button group.
    rbAgeDueDate->setChecked(true);
    t->addWidget(rbAgeInvDate);
    t->addWidget(rbAgeDueDate);
    t->addStretch(1);
    v->addWidget(PanelShowAgingType);
    v->addStretch(1);
    return page;
}
