#pragma once
// The steps the fixed-asset walks share: the van of docs/fixed-assets.md bought through
// Aktivitas > Aktiva Tetap Baru with its type and fiscal type made from the lists, its card
// opened again, and one of its two units sold through the card's "Lepas". Each fails the
// running test (gtest fatal failures) when a window does not show as a clerk expects it.

#include "support/RealProgram.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace assetwalk {

// The asset card's title (the disposal dialog has it too).
inline const QString AssetCard = QStringLiteral("Aktiva Tetap");

// The month the van is bought in (its first day).
QDate BoughtOn();

// The list of the box with the keyboard, opened with Alt+Down: the keys that move to the entry,
// Enter.
void ChooseInList(testsupport::TXClerk& clerk, const QStringList& toEntry);
// The entry that many lines below the list's first.
void PickFromList(testsupport::TXClerk& clerk, int linesDown);
// The same in the next box (Tab).
void NextBoxFromList(testsupport::TXClerk& clerk, const QStringList& toEntry);
// The card's command of that key and the dialog of that title it opens.
void OpenDialog(testsupport::TXClerk& clerk, const QString& key, const QString& title);

// Aktivitas > Aktiva Tetap Baru (its B): a new card with the keyboard in it.
void NewAssetCard(testsupport::TXClerk& clerk);
// A new card, then Sebelumnya (Alt+B): the card of the van.
void OpenTheVan(testsupport::TXClerk& clerk);
// The van: type "Kendaraan" made from the type list's "<Tipe Aktiva Tetap Baru>" with its fiscal
// type "Kelompok 1" (straight line, 4 years) from the fiscal list's "<Aktiva Fiskal Baru>"; two
// vans bought on the month's first day, 4 years by straight line on the accounts of vehicles;
// 40,000,000 from Kas and 80,000,000 from Bank; Ctrl+S with the amount's cell still open.
void BuyTheVan(testsupport::TXClerk& clerk);
// On the van's card, Lepas (Alt+L): on the date offered, one of the two vans sold for
// 60,000,000 into Bank, the gain or loss on Pendapatan Bunga Bank (the list's last); Ya (Alt+Y).
void SellOneVan(testsupport::TXClerk& clerk);

} // namespace assetwalk
