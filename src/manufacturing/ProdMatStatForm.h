#pragma once
// The product and material status window (Daftar > Manufaktur > Status Produk dan Bahan): the
// items' figures in four sections, the filter panel (production types, items with something to
// show, one column compared with a value, a finished good's default-bill materials, the columns
// shown), sorting by a column title or the sort menu, find as typed on the number and the
// description, and Print, which stores the figures and previews the report with the filters.
// The figures are read once the window has been painted and follow the database's events.

#include "data/DataSource.h"
#include "ui/NvListForm.h"
#include "vcl/DBGrids.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QProgressBar;
class TIBDatabase;
class TdmProdMatStat;

class TfrmProdMatStat : public TfrmList {
public:
    TfrmProdMatStat(QWidget* owner, TIBDatabase* database);
    ~TfrmProdMatStat() override;

    TdmProdMatStat* Module() const { return FModule; }

    QCheckBox *CheckBoxGoods = nullptr, *CheckBoxWIP = nullptr, *CheckBoxSubMat = nullptr, *CheckBoxRawMat = nullptr;
    QCheckBox* CheckBoxShowZeroValue = nullptr;
    QComboBox *ComboBoxColumn = nullptr, *ComboBoxSign = nullptr;
    QLabel *lblWhere = nullptr, *lblFrom = nullptr, *lblTo = nullptr;
    QLineEdit *edtValue1 = nullptr, *edtValue2 = nullptr;
    QListWidget* cbShowColumns = nullptr;
    QCheckBox* cbAll = nullptr;
    QLineEdit* edtFGNo = nullptr;
    QPushButton* Button1 = nullptr;
    QProgressBar* ProgressBar = nullptr;

    // Picks a default bill's product (the bill search); empty when cancelled. Replaceable.
    std::function<QString()> SearchFinishedGoods;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void btnPrintClick() override;
    void popRefreshClick() override;
    void edtFindCodeKeyPress(QChar& key) override;
    void edtFindDescKeyPress(QChar& key) override;
    // Filter like the Filter button; each sort item only while its column shows.
    void PopupMenuPopup() override;
    // "Sort by": one item per grid column, in grid order, then the hidden "Item No Indented".
    QList<QAction*> SortItems;
    QAction* ItemIndented1 = nullptr;
    // Reads the figures again and fills (the hourglass shown meanwhile); the bills left out of
    // the explosion are told.
    void LoadAll();
    // The filter controls into the module's filter, then a fill.
    void ApplyFilter();

protected:
    // A click into the finished-goods box selects its text.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildFilterPanel();
    void BuildColumns();
    void BuildSortMenu();
    void UpdateFilterControls();
    void ShowColumn(int entry, bool shown);
    void SortOn(TColumn* column);
    QString CurrentItem() const;
    void GoToItem(const QString& itemNo);

    TIBDatabase* FDatabase;
    TdmProdMatStat* FModule = nullptr;
    std::unique_ptr<TDataSource> FSource;
    QString FKeptItem;
    bool FSettingBoxes = false;
};
