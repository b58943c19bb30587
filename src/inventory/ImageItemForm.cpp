/*
 * Builds and fills a small fixed-size window that shows one item's picture beside a two-column
 * table of its properties. The constructor creates the widgets and gives the data module the item
 * number and the database; FormShow later loads the record, fills the table, sets the caption and
 * scales the picture. Caption and picture come from the first entry of the module's collection, so
 * FillProperties has to run before them. When the window loses activation it closes, and
 * ShowItemImage sets it up so that closing also deletes it.
 */
#include "inventory/ImageItemForm.h"

#include "inventory/ImageItemUnit.h"
#include "inventory/ItemText.h"
#include "rtl/Format.h"
#include "rtl/FormatLocale.h"
#include "vcl/Controls.h"

#include <QtCore/QEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableWidget>

namespace ImageItemFormText {
constinit TResString PROPERTY{"IMAGEITEM_PROPERTY", "Property"};
constinit TResString VALUE{"IMAGEITEM_VALUE", "Value"};

// The message tables translate these texts.
const TResStringGroup ImageItemFormTexts{&PROPERTY, &VALUE};
} // namespace ImageItemFormText

namespace {

// The pattern groups thousands and shows up to four decimals without trailing zeros: 1234.5 reads
// 1,234.5 where comma and point are the separators.
QString Amount(Currency c)
{
    return FormatCurrUnits(QStringLiteral("#,##0.####"), c.Raw(), FormatSettings());
}

} // namespace

TfrmImageItem::TfrmImageItem(QWidget* owner, TIBDatabase* database, const QString& itemNo)
    : TAnchestorForm(owner), FModule(std::make_unique<TLUImageItemModul>())
{
    setObjectName(QStringLiteral("frmImageItem"));
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(542, 200);
    pnlImage = new QLabel(ItemText::NO_IMAGE.Text(), this);
    pnlImage->setObjectName(QStringLiteral("pnlImage"));
    pnlImage->setGeometry(0, 0, 200, 200);
    pnlImage->setAlignment(Qt::AlignCenter);
    // A QLabel does not paint its palette's Window colour by itself; without this the white set
    // below would not show.
    pnlImage->setAutoFillBackground(true);
    QPalette p = pnlImage->palette();
    p.setColor(QPalette::Window, Qt::white);
    pnlImage->setPalette(p);
    // A child of the panel, so its coordinates count from the panel's corner. While it has no
    // pixmap the panel's text shows through it.
    ImageView = new QLabel(pnlImage);
    ImageView->setObjectName(QStringLiteral("ImageView"));
    ImageView->setGeometry(0, 16, 200, 168);
    ImageView->setScaledContents(true);
    NvDBGrid1 = new QTableWidget(0, 2, this);
    NvDBGrid1->setObjectName(QStringLiteral("NvDBGrid1"));
    NvDBGrid1->setGeometry(200, 0, 342, 200);
    NvDBGrid1->setHorizontalHeaderLabels({ImageItemFormText::PROPERTY.Text(), ImageItemFormText::VALUE.Text()});
    NvDBGrid1->setColumnWidth(0, 120);
    NvDBGrid1->setColumnWidth(1, 200);
    NvDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    NvDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    NvDBGrid1->verticalHeader()->setVisible(false);
    // The number is the parameter of the query in LoadData, and ConnectItemImage starts the
    // transaction without which LoadData throws. Both must be done before the form is shown.
    FModule->SetItemNumber(itemNo);
    FModule->ConnectItemImage(database);
}

// Defined here, where TLUImageItemModul is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TfrmImageItem::~TfrmImageItem() = default;

void TfrmImageItem::FillProperties()
{
    FModule->LoadData();
    // The rows are dropped first, so showing the form again does not append a second set. An item
    // that was not found leaves the table empty.
    NvDBGrid1->setRowCount(0);
    const auto add = [this](const QString& name, const QString& value) {
        const int row = NvDBGrid1->rowCount();
        NvDBGrid1->insertRow(row);
        NvDBGrid1->setItem(row, 0, new QTableWidgetItem(name.left(40)));
        // The ": " is added before the cut, so at most 118 characters of the value itself remain.
        NvDBGrid1->setItem(row, 1, new QTableWidgetItem(QString(QStringLiteral(": ") + value).left(120)));
    };
    if (FModule->Items().empty())
        return;
    const TLUImageItemCol& c = FModule->Items().front();
    add(ItemText::PROP_ITEM_NO.Text(), c.ItemNo);
    add(ItemText::PROP_DESCRIPTION.Text(), c.ItemDescription);
    add(ItemText::PROP_PART_TYPE.Text(), c.InventoryPartType);
    add(ItemText::PROP_WAREHOUSE.Text(), c.DefaultWarehouse);
    add(ItemText::PROP_CATEGORY.Text(), c.Category);
    add(ItemText::PROP_UNIT.Text(), c.UnitMeasure);
    add(ItemText::PROP_WEIGHT.Text(), Amount(c.Weight));
    add(ItemText::PROP_LEAD_TIME.Text(), Amount(c.DeliveryLeadTime));
    for (int i = 0; i < 3; ++i)
        add(c.TitleDimension[i], Amount(c.ValueDimension[i]));
    // A custom field appears only when the company gave it a caption. With the eight fixed rows
    // and three dimensions the table has 11 to 21 rows.
    for (int i = 0; i < 10; ++i)
        if (!c.TitleItemReserved[i].isEmpty())
            add(c.TitleItemReserved[i], c.ValueItemReserved[i]);
    NvDBGrid1->selectRow(0);
}

void TfrmImageItem::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    move(0, 0);
    FillProperties();
    // Points into the module's collection and holds only until the next LoadData, which clears it.
    const TLUImageItemCol* c = FModule->Items().empty() ? nullptr : &FModule->Items().front();
    SetCaption(c ? c->ItemNo + QStringLiteral(", ") + c->ItemDescription : QString());
    // Text and picture are reset before the checks, so each early return below leaves the "no
    // image" text and no picture from an earlier showing.
    pnlImage->setText(ItemText::NO_IMAGE.Text());
    ImageView->setPixmap(QPixmap());
    if (!c || c->ImageFormat.isEmpty())
        return;
    QPixmap picture;
    const QString f = c->ImageFormat.toUpper();
    // The stored format is tried first, with JPG passed under Qt's name JPEG. If that fails, the
    // second load gives no format and Qt detects it from the data itself.
    const QByteArray format = f == QLatin1String("JPG") ? QByteArray("JPEG") : f.toLatin1();
    if (!picture.loadFromData(c->ImageItem, format.constData()) && !picture.loadFromData(c->ImageItem))
        return;
    pnlImage->setText(QString());
    // The longer side fills the panel and the other follows. A 400 x 100 picture gets w = 200 and
    // h = 200 / 400 * 100 = 50 and is placed at (0, 75); a square one takes the second branch and
    // fills the panel. The label stretches its pixmap to its own size, so this geometry alone
    // keeps the proportions.
    int w = pnlImage->width(), h = pnlImage->height();
    // the picture keeps its proportions inside the panel
    if (picture.width() < picture.height())
        w = qRound(double(h) / picture.height() * picture.width());
    else
        h = qRound(double(w) / picture.width() * picture.height());
    ImageView->setGeometry((pnlImage->width() - w) / 2, (pnlImage->height() - h) / 2, w, h);
    ImageView->setPixmap(picture);
}

// The value keeps the ": " that FillProperties put before it, so a row reads "name|: value". Both
// cells exist in each row because they are set together.
QStringList TfrmImageItem::PropertyRows() const
{
    QStringList rows;
    for (int r = 0; r < NvDBGrid1->rowCount(); ++r)
        rows << NvDBGrid1->item(r, 0)->text() + QLatin1Char('|') + NvDBGrid1->item(r, 1)->text();
    return rows;
}

void TfrmImageItem::changeEvent(QEvent* event)
{
    TAnchestorForm::changeEvent(event);
    // it closes itself when it loses the focus
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible())
        Close();
}

// Whatever is thrown while the window is made or shown ends here as -1, and the wait cursor is
// taken back on both paths.
int ShowItemImage(TIBDatabase* database, const QString& itemNo)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    int result = 1;
    try {
        auto* form = CreateForm<TfrmImageItem>(nullptr, database, itemNo);
        // The form is created without an owner, so this attribute is what frees it once the user
        // closes it.
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
    } catch (...) {
        result = -1;
    }
    QGuiApplication::restoreOverrideCursor();
    return result;
}
