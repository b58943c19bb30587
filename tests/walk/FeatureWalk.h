#pragma once
// The steps the production and contractor-project walks share: the installation's product
// switches turned on in the settings file before the program starts, the quick setup of a
// company with materials in stock, the main window given the keyboard whatever its caption
// names, and the windows a clerk reaches by clicking into a page (the walks run on the screen
// size of WalkScreenSize, the pages at the left top of the child area).

#include "support/RealProgram.h"
#include "support/WalkSteps.h"

#include "rtl/Currency.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <gtest/gtest.h>

#include <iostream>
#include <ostream>

// An amount in a failed check reads as a number.
inline void PrintTo(const Currency& c, std::ostream* os)
{
    *os << c.ToString().toStdString();
}

namespace featurewalk {

// Prints what the program said when the walk it stands in has failed, at the end of its scope.
struct TProgramSaidOnFailure {
    testsupport::TRealProgram& Program;
    ~TProgramSaidOnFailure()
    {
        if (::testing::Test::HasFailure())
            std::cerr << Program.Output().toStdString() << std::endl;
    }
};

// A point of the screen a clerk clicks (the main window maximized, the navigation pane open).
struct TPoint {
    int X, Y;
};
void ClickAt(testsupport::TXClerk& clerk, TPoint p);

// A point of a dialog, found from its edges (it opens at its own size, centred): so many pixels
// from its left edge (or, negative, from its right) and from its bottom.
struct TDialogPoint {
    int FromLeft, FromBottom;
};
void ClickInDialog(testsupport::TXClerk& clerk, const QString& title, TDialogPoint p);

// The window of a choice of rows (a job's materials, a project budget's materials): Pilih Semua,
// OK.
constexpr TDialogPoint ChooseAll{54, 28}, ChoiceOK{-115, 28};

// The settings file of a new installation in the program's home, with the three product switches
// of section FEATURES turned on, as docs/production.md says to turn them on.
void TurnProductFeaturesOn(const QString& home);

// The main window (its caption starts with "KESTROVA 5") with the keyboard.
void ActivateMain(testsupport::TXClerk& clerk);

// Daftar > Barang, "Baru" (Alt+R) on the item list: the number offered (Enter), the name, Satuan
// (Alt+S), on the page "Penjualan/Pembelian" (Ctrl+Tab) Harga Jual Bawaan (Alt+R), back on the
// page "Umum" (Ctrl+Shift+Tab) "Jenis Persediaan" (two Tabs after Satuan 3, Alt+3) the entry that
// many below the first (none: left as it is), and when a quantity is given "Rincian SA" (Alt+C)
// with one line of that quantity and unit cost in the first warehouse; Ctrl+S. Expects the item
// list with the keyboard; leaves it so.
struct TItemCard {
    const char *Name, *Unit, *Price;
    int PartType;  // -1: not offered or left
    const char *Quantity, *Cost;
};
void NewItemCard(testsupport::TXClerk& clerk, const TItemCard& item);

// Daftar > Daftar Akun, "Baru" (Alt+R): the number, the name and the type (typed: the list takes
// its first entry that begins so), OK (Alt+O). Leaves the list open.
void NewAccount(testsupport::TXClerk& clerk, const QString& number, const QString& name, const QString& type);

// A list's search window (title "Barang", ...) opened by the first letter typed into a grid cell:
// the rest of the name typed after it, Enter takes the row found. Fails when the window does
// not come or does not go.
void TakeFromSearch(testsupport::TXClerk& clerk, const QString& title, const QString& name);

// Rows "key|amount" of a query over the closed company file summed per key.
Currency SumOnFile(const QString& company, const QString& sql);

} // namespace featurewalk
