// The shipped Indonesian texts on shown windows: a window of each kind (entry form, list, card,
// dialog) is opened in English, the language setting is switched to Indonesian and the window
// translated the way a switch at run time does; no English caption may be left but those that
// read the same in Indonesian, and switching back gives every design caption back. A message
// box asks with Indonesian buttons once the message texts are loaded.

#include "support/UserRights.h"
#include "support/ClerkKeyboard.h"
#include "support/ScopedPreferences.h"
#include "support/CompanyFixture.h"
#include "support/OpenForms.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"
#include "support/WindowTexts.h"
#include "support/LayoutFaults.h"
#include "support/Screenshot.h"

#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/TextConstants.h"
#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "inventory/InventoryForms.h"
#include "purchase/DebitMemoForm.h"
#include "purchase/PurchaseForms.h"
#include "sales/ARPaymentForm.h"
#include "sales/SalesReturnForms.h"
#include "sales/SalesForms.h"
#include "inventory/InputSerialNumberForm.h"
#include "inventory/StockOpnameForm.h"
#include "ledger/GLAccountForm.h"
#include "ledger/GLAccountsForm.h"
#include "ledger/GLHistoryDM.h"
#include "ledger/GLHistoryForm.h"
#include "fb/IBSQL.h"
#include "ledger/JVForm.h"
#include "ledger/RecurringForm.h"
#include "ledger/LedgerForms.h"
#include "setup/CompanyForm.h"
#include "setup/PreferenceForm.h"
#include "setup/SetupCardForms.h"
#include "shell/QuickSetupForm.h"
#include "shell/AboutForm.h"
#include "tax/PPN1106Form.h"
#include "tax/CustomSPTForm.h"
#include "tax/PPN1106ListForm.h"
#include "shell/WelcomeForm.h"
#include "templates/FieldSelectionForm.h"
#include "templates/TemplatesForm.h"
#include "ui/ShowPage.h"
#include "ui/NvActivitiesForm.h"
#include "shell/ShowPageForms.h"
#include "ui/DateForm.h"
#include "ui/SplashForm.h"
#include "ui/NvLanguage.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtGui/QClipboard>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace testsupport;

namespace {

// Captions an Indonesian bookkeeper reads as they stand: the part keeps them.
bool SameInBothLanguages(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    // A label's colon says nothing of its language ("Total :").
    if (text.endsWith(QLatin1Char(':')))
        text = text.chopped(1).trimmed();
    static const QStringList same = {
        QStringLiteral("OK"),     QStringLiteral("Format"), QStringLiteral("Debit"),  QStringLiteral("Total"), QStringLiteral("Status"),
        QStringLiteral("Email"),  QStringLiteral("Fax"),    QStringLiteral("No."),   QStringLiteral("Subtotal"),
        QStringLiteral("R1"),     QStringLiteral("R2"),     QStringLiteral("x"),     QStringLiteral("Printer"),
        QStringLiteral("Dept."),  QStringLiteral("RMA"),    QStringLiteral("Audit"), QStringLiteral("Database"),
        QStringLiteral("per"),    QStringLiteral("NIK"),    QStringLiteral("NPPKP"), QStringLiteral("Indonesia"),
        QStringLiteral("April"),  QStringLiteral("September"), QStringLiteral("November"), QStringLiteral("ID"), QStringLiteral("COD"), QStringLiteral("KLU"), QStringLiteral("FOB"),
        // the quick-setup wizard asks for the language in both languages, each language by its own name
        QStringLiteral("English"), QStringLiteral("Which language do you prefer ?"),
        QStringLiteral("Bahasa apa yang anda kehendaki ?"),
        // the annual tax return goes by its Indonesian name in either language, the costing method
        // by its English letters
        QStringLiteral("SPT Tahunan"), QStringLiteral("FIFO"),
        // so do the list of monthly VAT returns and its filters
        QStringLiteral("Daftar SPT Masa PPN / PPN BM"), QStringLiteral("Tahun"), QStringLiteral("Semua SPT"),
        QStringLiteral("Pembetulan"), QStringLiteral("Dari"), QStringLiteral("Sampai"),
        // and the list of annual returns with its columns
        QStringLiteral("Daftar Surat Pemberitahuan Tahunan"), QStringLiteral("No. SPT"), QStringLiteral("Tahun Pajak"),
        // the window of one monthly VAT return speaks the tax office's terms in either language:
        // its title, header, pages, the months of the tax period, the company page and the
        // columns of its document grids
        QStringLiteral("PPN 1108"), QStringLiteral("Tanggal"), QStringLiteral("No SPT"), QStringLiteral("Masa Pajak"),
        QStringLiteral("s/d"), QStringLiteral("Pembetulan ke"), QStringLiteral("Perusahaan"),
        QStringLiteral("Pajak Keluaran"), QStringLiteral("Pajak Masukan"), QStringLiteral("Januari"),
        QStringLiteral("Februari"), QStringLiteral("Maret"), QStringLiteral("Mei"), QStringLiteral("Juni"),
        QStringLiteral("Juli"), QStringLiteral("Agustus"), QStringLiteral("Oktober"), QStringLiteral("Desember"),
        QStringLiteral("Nama PKP"), QStringLiteral("NPWP"), QStringLiteral("Alamat"), QStringLiteral("Kota"),
        QStringLiteral("No Telp"), QStringLiteral("No Hp"), QStringLiteral("Usaha"), QStringLiteral("Kode Cabang"),
        QStringLiteral("Wajib PPn BM"), QStringLiteral("Pelanggan"), QStringLiteral("Pemasok"),
        QStringLiteral("No Faktur"), QStringLiteral("Tgl Faktur"), QStringLiteral("No Faktur Pajak"),
        QStringLiteral("Tgl Faktur Pajak"), QStringLiteral("Faktur Inv"), QStringLiteral("No Pajak1"),
        QStringLiteral("No Pajak 1"), QStringLiteral("No Pajak2"), QStringLiteral("Tipe Dok"), QStringLiteral("Pajak 1"),
        QStringLiteral("Pajak 2"), QStringLiteral("DPP"), QStringLiteral("PPN"), QStringLiteral("DPP BM"),
        QStringLiteral("PPN BM"), QStringLiteral("PPnBM"), QStringLiteral("Abaikan"), QStringLiteral("SSP"),
        QStringLiteral("Tgl SSP"), QStringLiteral("B2"), QStringLiteral("I.1"), QStringLiteral("I.2"),
        QStringLiteral("I.3"), QStringLiteral("II.1"), QStringLiteral("II.2"), QStringLiteral("II.3"),
        QStringLiteral("II.4"), QStringLiteral("II.5"), QStringLiteral("II.6"), QStringLiteral("II.7"),
        QStringLiteral("II.8"), QStringLiteral("II.9"), QStringLiteral("III.1"), QStringLiteral("III.2"),
        QStringLiteral("III.3"), QStringLiteral("III.4"), QStringLiteral("III.6"), QStringLiteral("III.7"),
        QStringLiteral("III.8"), QStringLiteral("III.9"), QStringLiteral("Faktur Pajak yang Digunggung"),
        QStringLiteral("Induk Bagian I"), QStringLiteral("I.  PENYERAHAN  BARANG DAN JASA"),
        QStringLiteral("A.  Terutang PPN"), QStringLiteral("1.  Ekspor"), QStringLiteral("2.  PPN harus dipungut sendiri"),
        QStringLiteral("3.  PPN dipungut oleh Pemungut PPN"), QStringLiteral("4.  PPN tidak dipungut"),
        QStringLiteral("5.  Dibebaskan dari pengenaan PPN"), QStringLiteral("J U M L A H"),
        QStringLiteral("B.  Tidak Terutang PPN"), QStringLiteral("C.  Jumlah Seluruh Penyerahan"),
        // and its export page: the counterparts and the date windows of the tax invoices
        QStringLiteral("Lawan Transaksi"), QStringLiteral("di Pajak Keluaran"), QStringLiteral("Faktur Pajak"),
        QStringLiteral("Tanggal Faktur Pajak"), QStringLiteral("Tanggal Invoice"),
        // and its pages of form 1111: the payment computation, its choices, the luxury-goods tax,
        // the attachments and the legends of the classification columns
        QStringLiteral("II.1  Kepada Pihak Lain yang Bukan Pemungut PPN"),
        QStringLiteral("I.1   Ekspor BKP Berwujud"), QStringLiteral("II.2  Kepada Pemungut Bendaharawan"),
        QStringLiteral("II.3  Kepada Pemungut Selain Bendaharawan"), QStringLiteral("II.4  DPP Nilai Lain"),
        QStringLiteral("II.5  Deemed Pajak Masukan"), QStringLiteral("II.6  Penyerahan Lainnya"),
        QStringLiteral("II.7  Penyerahan yang PPN-nya Tidak Dipungut"),
        QStringLiteral("II.8  Penyerahan yang PPN-nya Dibebaskan"),
        QStringLiteral("II.9  Penyerahan Aktiva (Pasal 16D UU PPN)"), QStringLiteral("Keterangan"),
        QStringLiteral("I.2   Ekspor BKP Tidak Berwujud"), QStringLiteral("I.3   Ekspor BKP JKP"),
        QStringLiteral("Bagi PKP yang menggunakan Pedoman Penghitungan Pengkreditan Pajak Masukan"),
        QStringLiteral("Penyerahan Barang Kena Pajak"), QStringLiteral("%  x  Rp"),
        QStringLiteral("Kompensasi kelebihan PPN Masa Pajak sebelumnya"),
        QStringLiteral("Kompensasi kelebihan PPN pembetulan SPT PPN Masa Pajak"),
        QStringLiteral("Hasil Penghitungan Kembali Pajak Masukan (PM) yang telah Dikreditkan"),
        QStringLiteral("Penyerahan Jasa Kena Pajak"),
        QStringLiteral("I.1  Impor BKP\nI.2  Impor BKP Tidak Berwujud\nI.3  JKP Luar Pabean\nII     Perolehan Dalam Negeri\nIII   Pajak Masukan Yg Tidak Dapat Dikreditkan"),
        QStringLiteral("II.1/III.1 Kepada Pihak yang Bukan Pemungut PPN\nIII.2        Kepada Pemungut Bendaharawan\nII.3/III.3 Kepada Pemungut Selain Bendaharawan\nII.4/III.4 DPP Nilai Lain"),
        QStringLiteral("II.6/III.6 Penyerahan Lainnya\nIII.7        Penyerahan PPN-nya Tidak Dipungut\nIII.8        Penyerahan PPN-nya Dibebaskan\nII.9/III.9 Penyerahan Aktiva (Pasal 16D UU PPN)"),
        QStringLiteral("Jumlah Lebih Bayar oleh"), QStringLiteral("PKP Pasal 9 ayat (4b) PPN"),
        QStringLiteral("Pasal 17C KUP"), QStringLiteral("Pasal 17D KUP"), QStringLiteral("Prosedur biasa"),
        QStringLiteral("Pengembalian Pendahuluan"),
        QStringLiteral("Pasal 9 ayat (4c) PPN dilakukan dengan Pengembalian Pendahuluan"),
        QStringLiteral("Dikompensasikan ke Masa Pajak"), QStringLiteral("Dikembalikan (Restitusi)"),
        QStringLiteral("Dikompensasikan dengan PPN yang terutang dalam masa pajak berikutnya"),
        QStringLiteral("A. Pajak Keluaran yg hrs dipungut sendiri"), QStringLiteral("B. PPN Disetor Dimuka"),
        QStringLiteral("II. PENGHITUNGAN PPN KURANG BAYAR/LEBIH BAYAR"),
        QStringLiteral("C. Pajak Masukan yg dapat diperhitungkan"),
        QStringLiteral("D. PPN kurang atau (lebih) bayar"),
        QStringLiteral("E. PPN kurang atau (lebih) bayar pada SPT yg dibetulkan"),
        QStringLiteral("F. PPN  kurang atau (lebih) bayar karena pembetulan"),
        QStringLiteral("Jumlah Kurang Bayar telah dilunasi tanggal"), QStringLiteral("NTPN"),
        QStringLiteral("Lebih bayar"), QStringLiteral("PPn BM yang kurang atau (lebih) bayar"),
        QStringLiteral("PPn BM kurang atau (lebih) bayar karena pembetulan"),
        QStringLiteral("PPn BM yang harus dipungut sendiri"),
        QStringLiteral("IV. PEMBAYARAN KEMBALI PAJAK MASUKAN PKP GAGAL PRODUKSI"),
        QStringLiteral("V. PAJAK PENJUALAN ATAS BARANG MEWAH"), QStringLiteral("PPN Terutang"),
        QStringLiteral("PPn BM kurang atau (lebih) bayar SPT dibetulkan"), QStringLiteral("PPn BM Disetor Dimuka"),
        QStringLiteral("Dilunasi tanggal"), QStringLiteral("1111 A1"), QStringLiteral("1111 A2"),
        QStringLiteral("1111 AB"), QStringLiteral("1111 B1"), QStringLiteral("1111 B2"), QStringLiteral("1111 B3"),
        QStringLiteral("SSP PPN"), QStringLiteral("SSP PPn BM"), QStringLiteral("Surat Kuasa Khusus"),
        QStringLiteral("III. PPN TERUTANG ATAS KEGIATAN MEMBANGUN SENDIRI"),
        QStringLiteral("Jumlah Dasar Pengenaan Pajak"), QStringLiteral("Jabatan"), QStringLiteral("L A M P I R A N"),
        QStringLiteral("lembar"), QStringLiteral("Nama"), QStringLiteral("PKP"), QStringLiteral("Kuasa"),
        QStringLiteral("Induk Bagian II"), QStringLiteral("Induk Bagian III"),
        // and the figures up to this period with the page of the year's opening balances
        QStringLiteral("DPP s.d. Masa ini"), QStringLiteral("Tampilkan jumlah s.d. Masa ini"),
        QStringLiteral("Salin ke SPT"), QStringLiteral("Menyalin DPP dari daftar Pajak Keluaran ke baris SPT"),
        QStringLiteral("Saldo Awal"), QStringLiteral("PPn BM"), QStringLiteral("Ekspor"),
        QStringLiteral("Ekspor tanpa L/C"), QStringLiteral("Retur ekspor"),
        QStringLiteral("DPP PPN harus dipungut sendiri"), QStringLiteral("DPP dipungut oleh Pemungut PPN"),
        QStringLiteral("DPP pemakaian sendiri"), QStringLiteral("DPP tarif efektif"),
        QStringLiteral("DPP PPN tidak dipungut"), QStringLiteral("DPP dibebaskan"),
        QStringLiteral("Retur DPP dibebaskan"), QStringLiteral("Retur DPP lain"),
        QStringLiteral("Tidak terutang PPN"), QStringLiteral("Retur tidak terutang PPN"),
        QStringLiteral("Retur PPN keluaran"), QStringLiteral("PPN disetor (SSP) 1"),
        QStringLiteral("PPN disetor (SSP) 2"), QStringLiteral("PPN disetor dimuka"), QStringLiteral("PPN impor"),
        QStringLiteral("PPN impor (MTS)"), QStringLiteral("PPN dalam negeri"),
        QStringLiteral("PPN dalam negeri (MTS)"), QStringLiteral("Retur PPN masukan"), QStringLiteral("Lain-lain"),
        QStringLiteral("Norma penghitungan"), QStringLiteral("Bapeksta"), QStringLiteral("PPN pedoman"),
        QStringLiteral("PPN tidak dapat dikreditkan"), QStringLiteral("Jumlah DPP terutang"),
        QStringLiteral("Jumlah DPP penyerahan"), QStringLiteral("Jumlah tidak terutang"),
        QStringLiteral("Jumlah seluruh penyerahan"), QStringLiteral("PPN 10%"), QStringLiteral("PPN tarif efektif"),
        QStringLiteral("Jumlah PPN"), QStringLiteral("Jumlah PPN setelah retur"),
        QStringLiteral("PPN kurang / lebih setor"), QStringLiteral("Jumlah PPN masukan"),
        QStringLiteral("DPP ekspor dengan L/C"), QStringLiteral("DPP ekspor tanpa L/C"), QStringLiteral("DPP A2"),
        QStringLiteral("Retur DPP"), QStringLiteral("Retur PPnBM"), QStringLiteral("PPnBM disetor (SSP)"),
        QStringLiteral("PPnBM tidak disetor"), QStringLiteral("PPnBM masukan tarif lain"),
        QStringLiteral("PPnBM keluaran tarif lain"), QStringLiteral("Jumlah DPP A3"), QStringLiteral("Jumlah DPP A1"),
        QStringLiteral("DPP dalam negeri"), QStringLiteral("Jumlah DPP"), QStringLiteral("PPnBM 10%"),
        QStringLiteral("PPnBM 20%"), QStringLiteral("PPnBM 30%"), QStringLiteral("PPnBM 40%"),
        QStringLiteral("PPnBM 50%"), QStringLiteral("PPnBM 60%"), QStringLiteral("PPnBM 75%"),
        QStringLiteral("Jumlah PPnBM keluaran"), QStringLiteral("Jumlah PPnBM masukan"), QStringLiteral("DPP A3 10%"),
        QStringLiteral("DPP A3 20%"), QStringLiteral("DPP A3 30%"), QStringLiteral("DPP A3 40%"),
        QStringLiteral("DPP A3 50%"), QStringLiteral("DPP A3 60%"), QStringLiteral("DPP A3 75%"),
        QStringLiteral("DPP A3 tarif lain"), QStringLiteral("DPP A1 10%"), QStringLiteral("DPP A1 20%"),
        QStringLiteral("DPP A1 30%"), QStringLiteral("DPP A1 40%"), QStringLiteral("DPP A1 50%"),
        QStringLiteral("DPP A1 60%"), QStringLiteral("DPP A1 75%"), QStringLiteral("DPP A1 tarif lain"),
        QStringLiteral("PPnBM masukan 10%"), QStringLiteral("PPnBM masukan 20%"), QStringLiteral("PPnBM masukan 30%"),
        QStringLiteral("PPnBM masukan 40%"), QStringLiteral("PPnBM masukan 50%"), QStringLiteral("PPnBM masukan 60%"),
        QStringLiteral("PPnBM masukan 75%"),
    };
    // The VAT return window's title names the return.
    if (text.startsWith(QStringLiteral("Spt Masa PPN '")))
        return true;
    // So does the year of its opening balances.
    if (text.startsWith(QStringLiteral("Saldo awal tahun ")))
        return true;
    // A caption with no letter (a number, "=", "...") says the same in either language.
    bool letters = false;
    for (const QChar c : text)
        letters = letters || c.isLetter();
    return !letters || same.contains(text, Qt::CaseInsensitive);
}

class IndonesianWindowsTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Dm = std::make_unique<TdmDatabase>();
        Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
        SetDatabaseDM(Dm.get());
        AddUser(1, QStringLiteral("BUDI"), 2);
        ExecCommit(QStringLiteral("update USERS set COAC = 1, COAE = 1, COAD = 1, COAR = 1, JVC = 1, JVE = 1 "
                                  "where USERID = 1"));
        SetCurrentUserID(1);
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->Reload();
        MainHandle = RegisterWindow(&Main, [](const TMessageEvent&) {});
        SetMainWindowHandle(MainHandle);
        RegisterShowPageForms(CreateRegisterShowPage());
        RegisterLedgerForms();
        RegisterSetupCardForms();
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) "
                                  "values (1, 'IDR', 1, 0)"));
        ExecCommit(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, "
                                  "STARTMONTH, STARTDATE) values (0, 'PT Uji', 1, 2026, 1, '2026-01-01') "
                                  "matching (COMPANYNO)"));
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) "
                                  "values ('1101', 'Kas', 7, 1, 1, 2)"));
        RecordShownErrors(Errors);
        // The windows open in English.
        SaveLanguageSetting(0);
    }

    void TearDown() override
    {
        SaveLanguageSetting(1);
        RestoreAllTextConstants();
        SetApplicationExceptionHandler({});
        DeleteOpenForms();
        FreeRegisterShowPage();
        SetMainWindowHandle(0);
        UnregisterWindow(MainHandle);
        FreeUserPrivilage();
        Dm->NvDatabase()->Firebird()->DetachDatabase();
        SetDatabaseDM(nullptr);
        Dm.reset();
        CompanyTest::TearDown();
    }

    // The window of the class that a registered page opens.
    template <class T>
    T* OpenPage(const QString& page, const QString& id = QString())
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->SetIDText(id);
        EXPECT_TRUE(RunGuarded([&] { registry->ShowPage(page); })) << Errors.join(QLatin1Char('|')).toStdString();
        T* form = nullptr;
        EXPECT_TRUE(WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<T*>(w); f && f->isVisible())
                    form = f;
            return form != nullptr;
        }));
        if (form)
            EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return form;
    }

    static TLanguageForm* LanguageOf(QWidget* form)
    {
        return form ? form->findChild<TLanguageForm*>(QStringLiteral("LanguageForm1"), Qt::FindDirectChildrenOnly)
                    : nullptr;
    }
    // The first text of each key (a key met twice is restored from its first record).
    static QMap<QString, QString> ByKey(const QList<std::pair<QString, QString>>& texts)
    {
        QMap<QString, QString> m;
        for (const auto& [key, text] : texts)
            if (!m.contains(key))
                m.insert(key, text);
        return m;
    }
    // The captions of shown that still read as in english, but those the part keeps.
    static QStringList EnglishLeft(const QMap<QString, QString>& english, const QMap<QString, QString>& shown)
    {
        QStringList left;
        for (auto it = english.begin(); it != english.end(); ++it)
            if (shown.contains(it.key()) && shown.value(it.key()) == it.value() && !SameInBothLanguages(it.value()))
                left << it.key() + QStringLiteral(" \"") + it.value() + QLatin1Char('"');
        return left;
    }

    // Switches the shown window to Indonesian and back, as the language switch does: every
    // caption its language file lists turns Indonesian, and switching back gives every design
    // caption back. Returns the design captions.
    // least: how many texts the window has at least (a small window has its file all the same).
    static QMap<QString, QString> ExpectSwitchesToIndonesianAndBack(QWidget* form, int least = 4)
    {
        TLanguageForm* language = LanguageOf(form);
        EXPECT_NE(language, nullptr) << "every window carries its language component";
        if (!language)
            return {};
        SCOPED_TRACE(form->objectName().toStdString());
        const auto english = language->TranslatableTexts();
        EXPECT_GE(english.size(), least);
        EXPECT_TRUE(language->ReplacedKeys().isEmpty()) << "opened in English, yet translated";

        // The switch as the main window makes it: the message texts, then the window's captions.
        SaveLanguageSetting(1);
        TLanguageResourceMsg messages;
        messages.LoadLanguage();
        language->LoadLanguage();
        EXPECT_GE(language->Keys().size(), std::max(least, 1)) << "the window has its language file";
        QMap<QString, QString> listed;
        for (const auto& [key, text] : english)
            if (language->IndexOfKey(key) >= 0 && !listed.contains(key))
                listed.insert(key, text);
        const QStringList left = EnglishLeft(listed, ByKey(language->TranslatableTexts()));
        EXPECT_TRUE(left.isEmpty()) << "English captions left: " << left.join(QStringLiteral(", ")).toStdString();

        SaveLanguageSetting(0);
        messages.RestoreLanguage();
        language->RestoreLanguage();
        EXPECT_EQ(ByKey(language->TranslatableTexts()), ByKey(english)) << "switching back gives the design captions back";
        return ByKey(english);
    }

    // Every right, as a supervisor: the windows refused to plain users open too.
    void GrantEveryRight() { testsupport::GrantEveryRight(*Db, 1, QStringLiteral("USERLEVEL = 1")); }
    // A clerk with every right, and the pages of the sales, receipt, return and purchase windows.
    void ActAsAClerkOfEveryEntryWindow()
    {
        GrantEveryRight();
        GetUserPrivilage()->Reload();
        RegisterPurchaseForms();
        RegisterPurchaseReturnForms();
        RegisterReceiptForms();
        RegisterSalesReturnForms();
        RegisterSalesForms();
    }
    // The entry window a page opens for a new document, shown and active; null (with the
    // failure told) when none shows.
    TfrmActivity* ShowEntryPage(const char* page)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        EXPECT_TRUE(RunGuarded([&] { registry->ShowPage(QString::fromLatin1(page)); })) << Errors.join(u'|').toStdString();
        TfrmActivity* form = nullptr;
        EXPECT_TRUE(WaitFor([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TfrmActivity*>(top); f && f->isVisible())
                    form = f;
            return form != nullptr;
        }));
        if (!form)
            return nullptr;
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        return form;
    }

    std::unique_ptr<TdmDatabase> Dm;
    QWidget Main;
    HWND MainHandle = 0;
    QStringList Errors;
};

// Opens the windows of each kind: the chart of accounts (list), a new account (card), a new
// journal voucher (entry form) and the date prompt (dialog).
struct TOpenedWindows {
    QPointer<QWidget> List, Card, Entry, Dialog;
};

TEST_F(IndonesianWindowsTest, AWindowOfEachKindSwitchesToIndonesianWithNoEnglishCaptionLeft)
{
    // In English first, switched at run time; then, as on a new installation, opened anew in
    // Indonesian (messages loaded first): not even a caption the code sets may stay English.
    QMap<QString, QMap<QString, QString>> english;
    const auto openAll = [this] {
        TOpenedWindows w;
        w.List = OpenPage<TfrmGLAccounts>(QStringLiteral("TShowPage_ListChartOfAccount"));
        w.Card = OpenPage<TfrmGLAccount>(QStringLiteral("TShowPage_ChartOfAccount"));
        w.Entry = CreateForm<TfrmJV>(nullptr, 1, 1, -1, Db.get());
        w.Entry->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.Entry.data()));
        auto* prompt = CreateForm<TDatefrm>();
        prompt->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(prompt));
        w.Dialog = prompt;
        return w;
    };
    {
        const TOpenedWindows w = openAll();
        for (QWidget* form : {w.List.data(), w.Card.data(), w.Entry.data(), w.Dialog.data()}) {
            ASSERT_NE(form, nullptr);
            english.insert(form->objectName(), ExpectSwitchesToIndonesianAndBack(form));
        }
        DeleteOpenForms();
    }
    SaveLanguageSetting(1);
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    const TOpenedWindows w = openAll();
    for (QWidget* form : {w.List.data(), w.Card.data(), w.Entry.data(), w.Dialog.data()}) {
        ASSERT_NE(form, nullptr);
        SCOPED_TRACE(form->objectName().toStdString());
        const QStringList left = EnglishLeft(english.value(form->objectName()), ByKey(LanguageOf(form)->TranslatableTexts()));
        EXPECT_TRUE(left.isEmpty()) << "English captions on a window opened in Indonesian: "
                                    << left.join(QStringLiteral(", ")).toStdString();
    }
    messages.RestoreLanguage();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}


// Opens the windows a bookkeeper meets first, of each kind: the chart of accounts (list), a new
// account (card), a new journal voucher (entry form), the account history, the company
// information and the date prompt (dialog).
TEST_F(IndonesianWindowsTest, NoTextOfAWindowOpenedInIndonesianIsLeftInEnglish)
{
    GrantEveryRight();
    RegisterCompanyForms();
    const auto openAll = [this] {
        QList<QPointer<QWidget>> windows;
        windows << OpenPage<TfrmGLAccounts>(QStringLiteral("TShowPage_ListChartOfAccount"));
        windows << OpenPage<TfrmGLAccount>(QStringLiteral("TShowPage_ChartOfAccount"));
        windows << OpenPage<TfrmGLHistory>(QStringLiteral("TShowPage_GLHistory"), QStringLiteral("1101"));
        windows << OpenPage<TfrmCompany>(QStringLiteral("TShowPage_Company"));
        QWidget* voucher = CreateForm<TfrmJV>(nullptr, 1, 1, -1, Db.get());
        voucher->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(voucher));
        windows << voucher;
        QWidget* prompt = CreateForm<TDatefrm>();
        prompt->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(prompt));
        windows << prompt;
        QCoreApplication::processEvents();
        QMap<QString, QMap<QString, QString>> texts;
        for (const QPointer<QWidget>& w : windows) {
            EXPECT_FALSE(w.isNull());
            if (w)
                texts.insert(w->objectName(), ReadableTexts(w));
        }
        DeleteOpenForms();
        return texts;
    };
    const auto english = openAll();
    EXPECT_EQ(english.size(), 6);
    SaveLanguageSetting(1);
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    const auto indonesian = openAll();
    messages.RestoreLanguage();
    // What the company holds reads the same in either language.
    const QStringList data{QStringLiteral("PT Uji"), QStringLiteral("Kas"), QStringLiteral("IDR"), QStringLiteral("1101")};
    for (auto window = english.begin(); window != english.end(); ++window) {
        SCOPED_TRACE(window.key().toStdString());
        const QMap<QString, QString> shown = indonesian.value(window.key());
        EXPECT_GT(shown.size(), 3);
        QStringList left;
        for (auto it = window.value().begin(); it != window.value().end(); ++it) {
            const QString text = it.value();
            if (shown.contains(it.key()) && shown.value(it.key()) == text && !SameInBothLanguages(text) &&
                !data.contains(text.trimmed()))
                left << it.key() + QStringLiteral(" \"") + text + QLatin1Char('"');
        }
        EXPECT_TRUE(left.isEmpty()) << "English left: " << left.join(QStringLiteral(", ")).toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// Every window a page opens by name, opened once in English and once anew in Indonesian: no text
// it shows (captions the code sets, column titles, list entries, tips) reads the same in both
// but those the part keeps and what the company holds, and every text it shows is whole.
TEST_F(IndonesianWindowsTest, EveryWindowOpenedByNameInIndonesianShowsNoEnglishText)
{
    GrantEveryRight();
    RegisterJournalVoucherForms();
    RegisterRecurringForms();
    RegisterPreferenceForms();
    RegisterCompanyForms();
    RegisterTemplateForms();
    RegisterFieldSelectionForm();
    RegisterInventoryForms();
    RegisterPurchaseForms();
    RegisterPurchaseReturnForms();
    RegisterReceiptForms();
    RegisterQuickSetupForms();
    RegisterSalesReturnForms();
    RegisterSalesForms();
    RegisterPPNListForm();
    RegisterPPN1106Form();
    RegisterCustomSPTForm();
    ScriptedDialogs dialogs;
    for (int i = 0; i < 5000; ++i)
        dialogs.Answer(mrCancel);
    // What a clerk cannot read whole (a label over its box, a cut caption or column title), in
    // either language.
    QStringList layout;
    QString language = QStringLiteral("English ");
    const auto openAll = [&] {
        QMap<QString, QMap<QString, QString>> texts;
        const auto read = [&](QWidget* form) {
            if (!qobject_cast<TAnchestorForm*>(form))
                return;
            if (!texts.contains(form->objectName()))
                texts.insert(form->objectName(), ReadableTexts(form));
            // Whole texts at the window's own size; the sales invoice also on a screen of 1024 by 768.
            const auto look = [&](const QString& where) {
                for (const QString& f : LayoutFaults(form))
                    if (!layout.contains(language + where + f))
                        layout << language + where + f;
            };
            look(form->objectName() + QStringLiteral(": "));
            ShotOfWindow(form, qPrintable(language.trimmed() + QLatin1Char('-') + form->objectName()));
            if (form->objectName() == QLatin1String("frmARInvoice")) {
                const QSize own = form->size();
                form->resize(1024, 768);
                QCoreApplication::processEvents();
                look(QStringLiteral("frmARInvoice at 1024x768: "));
                ShotOfWindow(form, qPrintable(language.trimmed() + QStringLiteral("-frmARInvoice-1024")));
                form->resize(own);
            }
        };
        TRegisterShowPage* registry = GetRegisterShowPage();
        for (int i = 0; i < registry->Count(); ++i) {
            const QString page = QString::fromLatin1(registry->Items(i)->ClassName);
            QSet<QWidget*> before;
            for (QWidget* w : QApplication::topLevelWidgets())
                before.insert(w);
            registry->ClearParams();
            // A page that opens its window modally: the window is read, then cancelled.
            QTimer closer;
            QObject::connect(&closer, &QTimer::timeout, [&read] {
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    read(modal);
                    if (auto* close = modal->findChild<QAbstractButton*>(QStringLiteral("btnClose")))
                        close->click();
                    else if (auto* form = qobject_cast<TAnchestorForm*>(modal))
                        form->SetModalResult(mrCancel);
                    else
                        modal->close();
                }
            });
            closer.start(50);
            RunGuarded([&] { registry->ShowPage(page); });
            closer.stop();
            QCoreApplication::processEvents();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (!before.contains(w) && w->isVisible())
                    read(w);
            DeleteOpenForms();
        }
        // The windows the program opens by itself.
        for (auto* form : std::initializer_list<QWidget*>{new TfrmWelcome, new TfrmAbout, new TfrmSplash}) {
            form->show();
            QCoreApplication::processEvents();
            read(form);
            delete form;
        }
        return texts;
    };
    const auto english = openAll();
    ASSERT_GT(english.size(), 20);
    for (const char* window : {"frmWelcome", "frmAbout", "frmSplash", "frmPreference", "frmCompany", "frmGLAccounts",
                               "frmTransactionSerialNumber", "frmStockOpname", "frmStockOpnames"})
        EXPECT_TRUE(english.contains(QString::fromLatin1(window))) << window << " was not read";
    language = QStringLiteral("Indonesian ");
    SaveLanguageSetting(1);
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    const auto indonesian = openAll();
    messages.RestoreLanguage();
    EXPECT_TRUE(layout.isEmpty()) << layout.size() << " layout faults:\n" << layout.join(QLatin1Char('\n')).toStdString();
    // What the company holds reads the same in either language: its name, accounts and
    // currency, and the lists of stored codes, patterns and names (date
    // patterns, exchange-rate forms, the fonts of the computer, the accounts to choose from, the
    // names of the shipped skins).
    const QStringList data{QStringLiteral("PT Uji"), QStringLiteral("Kas"), QStringLiteral("IDR"), QStringLiteral("1101"),
                           QStringLiteral("KESTROVA 5")};
    static const QRegularExpression dataLists(QStringLiteral("/(cboFont|cboDateformat|cboExchangeRateType|cboRE|listSkin|cb\\w+Account|cboSales\\w*|cboSlsDiscount|cboBank)\\["));
    QStringList left;
    for (auto window = english.begin(); window != english.end(); ++window) {
        const QMap<QString, QString> shown = indonesian.value(window.key());
        for (auto it = window.value().begin(); it != window.value().end(); ++it) {
            const QString text = it.value();
            if (shown.contains(it.key()) && shown.value(it.key()) == text && !SameInBothLanguages(text) &&
                !data.contains(text.trimmed()) && !dataLists.match(it.key()).hasMatch())
                left << window.key() + it.key() + QStringLiteral(" \"") + text + QLatin1Char('"');
        }
    }
    EXPECT_TRUE(left.isEmpty()) << left.size() << " English texts left: " << left.join(QStringLiteral(", ")).toStdString();
    Errors.clear();
}

// The account history names each kind of journal as the message texts do, in Indonesian once
// they are loaded: the kinds with a report code, the cash kinds and the kinds of later versions.
TEST_F(IndonesianWindowsTest, TheAccountHistoryNamesTheKindsOfJournalInIndonesian)
{
    struct Case {
        const char* Source;
        const char* Type;
        const char* English;
        const char* Indonesian;
    } const cases[] = {{"GL", "JV", "Journal Voucher", "Bukti Jurnal Umum"},
                       {"AR", "INV", "Sales Invoice", "Faktur Penjualan"},
                       {"CH", "PUR", "Cash Purchase", nullptr},
                       {"PD", "ADJ", "Production Adjustment", "Penyesuaian Produksi"},
                       {"NV", "END", "Project Ending", nullptr}};
    for (const Case& c : cases)
        EXPECT_EQ(TdmGLHistory::InvoiceTypeLabel(QLatin1String(c.Source), QLatin1String(c.Type)), QLatin1String(c.English));
    SaveLanguageSetting(1);
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    for (const Case& c : cases) {
        const QString shown = TdmGLHistory::InvoiceTypeLabel(QLatin1String(c.Source), QLatin1String(c.Type));
        EXPECT_NE(shown, QLatin1String(c.English)) << c.Source << ' ' << c.Type;
        if (c.Indonesian)
            EXPECT_EQ(shown, QString::fromUtf8(c.Indonesian)) << c.Source << ' ' << c.Type;
    }
    messages.RestoreLanguage();
}

TEST_F(IndonesianWindowsTest, AMessageBoxAsksWithIndonesianButtons)
{
    SaveLanguageSetting(1);
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    QStringList buttons;
    QString title;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(MessageDlg(ProjectResourceString::MSG_CONFIRM_SAVE, TMsgDlgType::mtConfirmation, mbYesNoCancel), mrNo);
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({QStringLiteral("&Tidak"), QStringLiteral("&Ya"), QStringLiteral("Batal")}));
    EXPECT_EQ(title, QStringLiteral("Konfirmasi"));
    messages.RestoreLanguage();
}

// Every window that a page opens by name, and the windows the program opens by itself (the
// welcome, about and splash windows): each has its language file and, switched to Indonesian,
// shows no English caption but those the part keeps.
TEST_F(IndonesianWindowsTest, EveryWindowOpenedByNameHasItsLanguageFileAndSwitchesToIndonesian)
{
    GrantEveryRight();
    RegisterJournalVoucherForms();
    RegisterRecurringForms();
    RegisterPreferenceForms();
    RegisterCompanyForms();
    RegisterTemplateForms();
    RegisterFieldSelectionForm();
    RegisterInventoryForms();
    RegisterQuickSetupForms();
    // A page that asks something is told no.
    ScriptedDialogs dialogs;
    for (int i = 0; i < 1000; ++i)
        dialogs.Answer(mrCancel);

    QSet<QString> checked;
    const auto check = [&](QWidget* form) {
        auto* anchestor = qobject_cast<TAnchestorForm*>(form);
        // A page whose window this build does not have shows a notice in its stead, in the
        // message texts' language.
        if (!anchestor || qobject_cast<TfrmPageNotAvailable*>(form))
            return;
        // A window refused as it was made (a card opened without its caller) shows nothing.
        if (LanguageOf(form) && LanguageOf(form)->TranslatableTexts().isEmpty())
            return;
        const QString key = TLanguage::GetFormKey(form->objectName());
        if (checked.contains(key))
            return;
        checked.insert(key);
        ExpectSwitchesToIndonesianAndBack(form, 1);
    };
    TRegisterShowPage* registry = GetRegisterShowPage();
    for (int i = 0; i < registry->Count(); ++i) {
        const QString page = QString::fromLatin1(registry->Items(i)->ClassName);
        SCOPED_TRACE(page.toStdString());
        if (qEnvironmentVariableIsSet("KESTROVA_TRACE_PAGES"))
            std::fprintf(stderr, "page %s\n", qPrintable(page));
        QSet<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            before.insert(w);
        registry->ClearParams();
        // A page that opens its window modally: the window is checked, then closed as a clerk cancels it.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&check] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                check(modal);
                if (auto* close = modal->findChild<QAbstractButton*>(QStringLiteral("btnClose")))
                    close->click();
                else if (auto* form = qobject_cast<TAnchestorForm*>(modal))
                    form->SetModalResult(mrCancel);
                else
                    modal->close();
            }
        });
        closer.start(50);
        RunGuarded([&] { registry->ShowPage(page); });
        closer.stop();
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!before.contains(w) && w->isVisible())
                check(w);
        DeleteOpenForms();
    }
    for (auto* form : std::initializer_list<QWidget*>{new TfrmWelcome, new TfrmAbout, new TfrmSplash}) {
        form->show();
        check(form);
        delete form;
    }
    for (const char* window : {"frmGLAccounts", "frmGLAccount", "frmJV", "frmRecurrings", "frmPreference", "frmCompany",
                               "frmTemplates", "frmCurrencies", "frmCustomers", "frmVendors", "frmWelcome", "frmAbout",
                               "frmSplash", "frmWarehouses", "frmItemCategories", "frmWarehouse", "frmItemCategory",
                               "frmItemByWarehs", "frmStockTransfers", "frmMaterialStdCosts"})
        EXPECT_TRUE(checked.contains(QString::fromLatin1(window))) << window << " was not opened";
    Errors.clear();
}

// The entry windows a page opens for a new document, with the edit that holds its number.
const struct {
    const char* Page;
    const char* Edit;
} DocumentNumberEdits[] = {{"TShowPage_SalesOrder", "edtNumber"},        {"TShowPage_Quotation", "edtNumber"},
                           {"TShowPage_CustReceipt", "edtFormNo"},       {"TShowPage_CustomerClaim", "edtRMANo"},
                           {"TShowPage_ActionActivity", "edtActivityNo"}, {"TShowPage_PurchaseOrder", "edtPONo"},
                           {"TShowPage_PurchaseInvoice", "editSeqNo"},    {"TShowPage_PurchaseReturn", "editInvoiceNo"},
                           {"TShowPage_VendorPayment", "edtSequenceNo"},  {"TShowPage_SalesInvoice", "edtNumber"},
                           {"TShowPage_DeliveryOrder", "edtNumber"},      {"TShowPage_SalesReturn", "edtRefNo"}};

// The number of each entry window a page opens for a new document takes typing only where the
// company lets its clerks edit document numbers; otherwise each key is refused in the clerk's
// language and the number stays as it was.
TEST_F(IndonesianWindowsTest, EveryDocumentNumberIsTypedOnlyWithTheRightToEditNumbers)
{
    ActAsAClerkOfEveryEntryWindow();
    ScriptedDialogs dialogs;
    for (int i = 0; i < 200; ++i)
        dialogs.Answer(mrCancel);
    testsupport::ScopedPreferences preferences;
    const auto& windows = DocumentNumberEdits;
    QString flags = PadPreferenceFlags(QString());
    for (const bool right : {false, true}) {
        flags[19] = right ? QLatin1Char('1') : QLatin1Char('0');
        ExecCommit(QStringLiteral("update COMPANY set RESERVED1 = '%1'").arg(flags));
        GetPreferenceData()->LoadWith(Db.get(), Tr.get());
        ASSERT_EQ(GetPreferenceData()->CanEditInvoiceNumber, right);
        for (const auto& w : windows) {
            SCOPED_TRACE(std::string(w.Page) + (right ? " with the right" : " without the right"));
            TfrmActivity* form = ShowEntryPage(w.Page);
            ASSERT_NE(form, nullptr);
            auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(w.Edit));
            ASSERT_TRUE(edit && edit->isVisible());
            edit->setFocus();
            edit->end(false);
            const QString before = edit->text();
            Errors.clear();
            ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("9")).Type(3000));
            QApplication::processEvents();
            if (right) {
                EXPECT_EQ(edit->text(), before + QLatin1Char('9'));
                EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
            } else {
                EXPECT_EQ(edit->text(), before);
                EXPECT_EQ(Errors, QStringList{ProjectResourceString::MSG_ERR_EDITINVOICENO.Text()});
            }
            Errors.clear();
            DeleteOpenForms();
        }
    }
}

// Enter in a header field of every entry window a page opens for a new document moves on to the
// control Tab goes to, and never presses a button (the sales invoice's Save answered it before).
TEST_F(IndonesianWindowsTest, EnterInAnEntryWindowsFieldMovesOnAsTabDoes)
{
    ActAsAClerkOfEveryEntryWindow();
    ScriptedDialogs dialogs;
    for (int i = 0; i < 200; ++i)
        dialogs.Answer(mrCancel);
    const testsupport::ScopedPreferences preferences(Db.get(), Tr.get());
    const char* pages[] = {"TShowPage_SalesOrder",      "TShowPage_Quotation",      "TShowPage_SalesInvoice",
                           "TShowPage_DeliveryOrder",   "TShowPage_SalesReturn",    "TShowPage_CustReceipt",
                           "TShowPage_CustomerClaim",   "TShowPage_ActionActivity", "TShowPage_PurchaseOrder",
                           "TShowPage_PurchaseInvoice", "TShowPage_ReceiptItem",    "TShowPage_PurchaseReturn",
                           "TShowPage_VendorPayment"};
    for (const char* page : pages) {
        SCOPED_TRACE(page);
        TfrmActivity* form = ShowEntryPage(page);
        ASSERT_NE(form, nullptr);
        int checked = 0;
        for (QLineEdit* e : form->findChildren<QLineEdit*>()) {
            if (!e->isVisible() || !e->isEnabled() || e->isReadOnly() || e->objectName().isEmpty() ||
                qobject_cast<QComboBox*>(e->parentWidget()))
                continue;
            SCOPED_TRACE(e->objectName().toStdString());
            const auto after = [&](int key) -> QWidget* {
                e->setFocus();
                QApplication::processEvents();
                if (QApplication::focusWidget() != e)
                    return nullptr;
                EXPECT_TRUE(ClerkKeyboard().Key(key).Type(2000));
                QApplication::processEvents();
                return QApplication::focusWidget();
            };
            const qsizetype asked = dialogs.Messages().size();
            Errors.clear();
            QWidget* byEnter = after(Qt::Key_Return);
            if (!byEnter)
                continue;
            ASSERT_TRUE(form->isVisible());
            EXPECT_EQ(dialogs.Messages().size(), asked) << dialogs.Messages().join(u'|').toStdString();
            EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
            QWidget* byTab = after(Qt::Key_Tab);
            EXPECT_NE(byEnter, e);
            EXPECT_EQ(byEnter, byTab) << (byEnter ? byEnter->objectName().toStdString() : "none") << " / "
                                      << (byTab ? byTab->objectName().toStdString() : "none");
            ++checked;
        }
        EXPECT_GE(checked, 3);
        DeleteOpenForms();
    }
}

// Every window the program can make has its language file, also those no page opens (the
// voucher's print preview, the searches, the sign-in and company dialogs): the names the
// sources give windows (frmName, formName, Namefrm, TfrmName_%1) each have their file, and every window
// class (a descendant of TAnchestorForm) gives itself such a name.
TEST(IndonesianLanguageFilesTest, EveryWindowTheProgramCanMakeHasItsLanguageFile)
{
    // The files as the sources hold them: the copy beside the program keeps a file removed since.
    const QDir folder(QStringLiteral(KESTROVA_SOURCE_DIR "/resources/Indonesia"));
    ASSERT_TRUE(folder.exists(QStringLiteral("Indonesia.Ina"))) << folder.path().toStdString();
    const QString sourceRoot = QStringLiteral(KESTROVA_SOURCE_DIR "/src");
    // A window's own name (frmName, Namefrm, TfrmName_%1): where the sources give a window its
    // name (setObjectName, the search window's base, a choice between two names, a name constant).
    static const QRegularExpression naming(QStringLiteral(
        R"re(setObjectName\([^;]*;|TNvSearchForm\(owner,\s*QStringLiteral\("[^"]*"|\?\s*QStringLiteral\("[^"]*"\)\s*:\s*QStringLiteral\("[^"]*"\)|constexpr const char\*\s*\w+Name\s*=\s*"[^"]*")re"));
    static const QRegularExpression name(QStringLiteral(R"re("((?:T?frm[A-Z0-9]\w*?|T?form[A-Z]\w*?|[A-Z][A-Za-z]*frm))(?:_%1)?")re"));
    // Name constants (constexpr const char* TreeViewMenuName = "frmTreeViewMenu"), by identifier.
    static const QRegularExpression constant(QStringLiteral(R"re(constexpr const char\*\s*(\w+Name)\s*=\s*"([^"]*)")re"));
    QMap<QString, QString> constants;
    const auto namesIn = [&constants](const QString& text) {
        QStringList found;
        for (auto m = naming.globalMatch(text); m.hasNext();) {
            const QString statement = m.next().captured(0);
            for (auto n = name.globalMatch(statement); n.hasNext();)
                found << n.next().captured(1);
            for (auto c = constants.begin(); c != constants.end(); ++c)
                if (statement.startsWith(QLatin1String("setObjectName")) && statement.contains(c.key()))
                    found << c.value();
        }
        return found;
    };
    static const QRegularExpression derived(QStringLiteral(R"re(class\s+(T\w+)\s*(?:final\s*)?:\s*public\s+(T\w+))re"));
    // The activity base names itself until its descendant renames it; the notice shown for a page
    // whose window this build lacks speaks in message texts.
    const QSet<QString> noFileOfTheirOwn{QStringLiteral("frmActivity")};
    const QSet<QString> namedByMessages{QStringLiteral("TfrmPageNotAvailable")};

    QMap<QString, QString> names;       // window name -> the source file that gives it
    QMap<QString, QString> baseOf;      // class -> its base
    QMap<QString, QString> fileOf;      // class -> the source file that declares it
    QMap<QString, QString> texts;       // source file -> its text
    QDirIterator it(sourceRoot, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString text = QString::fromUtf8(f.readAll());
        texts.insert(path, text);
        for (auto m = constant.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            if (name.match(QLatin1Char('"') + match.captured(2) + QLatin1Char('"')).hasMatch())
                constants.insert(match.captured(1), match.captured(2));
        }
        for (auto m = derived.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            baseOf.insert(match.captured(1), match.captured(2));
            fileOf.insert(match.captured(1), path);
        }
    }
    for (auto t = texts.begin(); t != texts.end(); ++t)
        for (const QString& n : namesIn(t.value()))
            names.insert(n, t.key());
    ASSERT_GT(names.size(), 60);
    for (auto n = names.begin(); n != names.end(); ++n) {
        if (noFileOfTheirOwn.contains(n.key()))
            continue;
        EXPECT_TRUE(QFile::exists(folder.filePath(n.key() + QStringLiteral(".Ina"))))
            << n.key().toStdString() << " (named in " << QDir(sourceRoot).relativeFilePath(n.value()).toStdString()
            << ") has no language file";
    }
    // Each window class names itself in its own sources (its header and the file beside it), or
    // is a base whose descendants do.
    const auto isWindow = [&baseOf](QString c) {
        for (int depth = 0; depth < 20 && baseOf.contains(c); ++depth) {
            c = baseOf.value(c);
            if (c == QLatin1String("TAnchestorForm"))
                return true;
        }
        return false;
    };
    int windows = 0;
    for (auto c = fileOf.begin(); c != fileOf.end(); ++c) {
        if (!isWindow(c.key()) || namedByMessages.contains(c.key()))
            continue;
        ++windows;
        if (std::any_of(baseOf.begin(), baseOf.end(), [&](const QString& base) { return base == c.key(); }))
            continue;
        QString sources = texts.value(c.value());
        QString other = c.value();
        other.replace(QRegularExpression(QStringLiteral("\\.h$")), QStringLiteral(".cpp"));
        sources += texts.value(other);
        // The constructor's own file, where it lies apart from the class.
        for (auto t = texts.begin(); t != texts.end(); ++t)
            if (t.value().contains(c.key() + QStringLiteral("::") + c.key() + QLatin1Char('(')))
                sources += t.value();
        EXPECT_TRUE(!namesIn(sources).isEmpty() || sources.contains(QStringLiteral("FormName")))
            << c.key().toStdString() << " gives itself no window name, so no language file can serve it";
    }
    EXPECT_GT(windows, 60);
}

// The language files are written as the program reads them: the Windows code page, no
// byte-order mark, every line ending in CR LF, and no text garbled by a second decoding.
TEST(IndonesianLanguageFilesTest, AreWindows1252WithCrLfAndNoByteOrderMark)
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/Indonesia"));
    const QStringList files = folder.entryList({QStringLiteral("*.Ina")}, QDir::Files);
    ASSERT_GT(files.size(), 60);
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray data = file.readAll();
        EXPECT_FALSE(data.startsWith("\xEF\xBB\xBF")) << name.toStdString() << " starts with a byte-order mark";
        EXPECT_TRUE(data.endsWith("\r\n")) << name.toStdString();
        EXPECT_EQ(data.count("\n"), data.count("\r\n")) << name.toStdString() << " has a line not ending in CR LF";
        // UTF-8 read as Windows-1252 shows as "Ã" or "â€" sequences.
        const QString text = QString::fromLatin1(data);
        EXPECT_FALSE(text.contains(QStringLiteral("\u00C3")) || text.contains(QStringLiteral("\u00E2\u0080")))
            << name.toStdString() << " holds a garbled text";
    }
}

// The access key of a caption: the character after a single "&" ("&&" is a literal ampersand).
QChar AccessKey(QString caption)
{
    caption.replace(QStringLiteral("&&"), QString());
    const int at = caption.indexOf(QLatin1Char('&'));
    return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
}

// The items of a window's pop-up menu open with distinct access keys in Indonesian wherever the
// English design gives them distinct ones.
TEST(IndonesianLanguageFilesTest, PopupMenuItemsKeepDistinctAccessKeys)
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/Indonesia"));
    const QStringList files = folder.entryList({QStringLiteral("*.Ina")}, QDir::Files);
    ASSERT_GT(files.size(), 60);
    int popups = 0;
    for (const QString& name : files) {
        QFile data(folder.filePath(name));
        ASSERT_TRUE(data.open(QIODevice::ReadOnly)) << name.toStdString();
        TLanguage file;
        file.SetLines(TLanguage::SplitLines(TLanguage::DecodeWindows1252(data.readAll())));
        file.LoadLanguage();
        QMap<QChar, QStringList> english, indonesian;
        for (int i = 0; i < file.Keys().size(); ++i) {
            const QString& key = file.Keys().at(i);
            if (!key.contains(QStringLiteral(".pop")))
                continue;
            ++popups;
            if (const QChar k = AccessKey(file.OriginalTexts().at(i)); !k.isNull())
                english[k] << key;
            if (const QChar k = AccessKey(file.Translations().at(i)); !k.isNull())
                indonesian[k] << key;
        }
        const bool englishDistinct = std::all_of(english.begin(), english.end(), [](const QStringList& l) { return l.size() == 1; });
        if (!englishDistinct)
            continue;
        for (auto it = indonesian.begin(); it != indonesian.end(); ++it)
            EXPECT_EQ(it.value().size(), 1) << name.toStdString() << ": " << it.value().join(QLatin1Char(' ')).toStdString()
                                            << " share the access key " << QString(it.key()).toStdString();
    }
    EXPECT_GT(popups, 50);
}

// The window files are written from the caption glossary (language-texts.py forms-merge): for
// every pop-up menu item the files list, the glossary gives the caption the file holds (the
// line for the item's kind of component, else the general one), so a merge writes the pop-up
// menus with their distinct access keys again and never the buttons' captions.
TEST(IndonesianLanguageFilesTest, TheGlossaryGivesThePopupMenusTheirCaptions)
{
    QFile glossaryFile(QStringLiteral(KESTROVA_SOURCE_DIR "/scripts/language-glossary.tsv"));
    ASSERT_TRUE(glossaryFile.open(QIODevice::ReadOnly | QIODevice::Text));
    struct Line {
        QString English, Indonesian, Prefix;
    };
    QList<Line> lines;
    for (const QString& line : QString::fromUtf8(glossaryFile.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || !line.contains(QLatin1Char('\t')))
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        lines.append({fields.at(0), fields.at(1), fields.value(2)});
    }
    ASSERT_GT(lines.size(), 500);
    // The line for the longest prefix of the component's name; a null text when none is known.
    const auto glossaryText = [&lines](const QString& key, const QString& english) {
        const QString name = key.section(QLatin1Char('.'), -1);
        QString best;
        qsizetype bestLength = -1;
        for (const Line& l : lines)
            if (l.English == english && name.startsWith(l.Prefix, Qt::CaseInsensitive) && l.Prefix.size() > bestLength) {
                best = l.Indonesian;
                bestLength = l.Prefix.size();
            }
        return best;
    };
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/Indonesia"));
    int known = 0;
    for (const QString& name : folder.entryList({QStringLiteral("*.Ina")}, QDir::Files)) {
        QFile data(folder.filePath(name));
        ASSERT_TRUE(data.open(QIODevice::ReadOnly)) << name.toStdString();
        TLanguage file;
        file.SetLines(TLanguage::SplitLines(TLanguage::DecodeWindows1252(data.readAll())));
        file.LoadLanguage();
        for (int i = 0; i < file.Keys().size(); ++i) {
            const QString& key = file.Keys().at(i);
            if (!key.contains(QStringLiteral(".pop")))
                continue;
            const QString text = glossaryText(key, file.OriginalTexts().at(i));
            if (text.isNull())
                continue;
            ++known;
            EXPECT_EQ(text, file.Translations().at(i)) << name.toStdString() << ": " << key.toStdString();
        }
    }
    EXPECT_GT(known, 30);
}

} // namespace

// An unknown customer or vendor number left by Enter is told and treated as when left by Tab:
// the same message, the same text left in the number, the focus on the same control.
TEST_F(IndonesianWindowsTest, EnterInAnUnknownPartyNumberDoesWhatTabDoes)
{
    ActAsAClerkOfEveryEntryWindow();
    ScriptedDialogs dialogs;
    for (int i = 0; i < 200; ++i)
        dialogs.Answer(mrCancel);
    const testsupport::ScopedPreferences preferences(Db.get(), Tr.get());
    const char* pages[] = {"TShowPage_SalesOrder",    "TShowPage_Quotation",     "TShowPage_SalesInvoice",
                           "TShowPage_DeliveryOrder", "TShowPage_SalesReturn",   "TShowPage_CustReceipt",
                           "TShowPage_PurchaseOrder", "TShowPage_PurchaseInvoice", "TShowPage_ReceiptItem",
                           "TShowPage_PurchaseReturn", "TShowPage_VendorPayment"};
    struct TLeft {
        QString Focus, Text, Told;
    };
    for (const char* page : pages) {
        SCOPED_TRACE(page);
        TLeft left[2];
        for (int by = 0; by < 2; ++by) {
            TfrmActivity* form = ShowEntryPage(page);
            ASSERT_NE(form, nullptr);
            QLineEdit* number = nullptr;
            for (const char* name : {"edtCustNo", "edtVendNo", "editVendorNo"})
                if (auto* e = form->findChild<QLineEdit*>(QString::fromLatin1(name)); e && e->isVisible())
                    number = e;
            ASSERT_NE(number, nullptr);
            number->setFocus();
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), number);
            const qsizetype asked = dialogs.Messages().size();
            Errors.clear();
            EXPECT_TRUE(ClerkKeyboard().Text(QStringLiteral("ZZ9")).Key(by == 0 ? Qt::Key_Tab : Qt::Key_Return).Type(4000));
            QApplication::processEvents();
            QWidget* focus = QApplication::focusWidget();
            left[by] = {focus ? focus->objectName() : QString(), number->text(),
                        (dialogs.Messages().mid(asked) + Errors).join(u'|')};
            DeleteOpenForms();
        }
        EXPECT_EQ(left[1].Focus, left[0].Focus);
        EXPECT_EQ(left[1].Text, left[0].Text);
        EXPECT_EQ(left[1].Told, left[0].Told);
    }
}

// Enter is left to what takes it itself: an open choice list takes the entry highlighted and
// closes, an open calendar its date, a memo breaks the line, and a focused button is pressed.
TEST_F(IndonesianWindowsTest, EnterInAnEntryWindowIsLeftToAnOpenListCalendarMemoOrButton)
{
    ActAsAClerkOfEveryEntryWindow();
    ScriptedDialogs dialogs;
    for (int i = 0; i < 200; ++i)
        dialogs.Answer(mrCancel);
    const testsupport::ScopedPreferences preferences(Db.get(), Tr.get());
    const struct {
        const char *Page, *Combo, *Date, *Memo;
    } windows[] = {{"TShowPage_SalesInvoice", "cboFOB", "edtDate", "memoShiptoAddress"},
                   {"TShowPage_PurchaseOrder", "cbFOB", "edtDate", "listShipTo"}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.Page);
        TfrmActivity* form = ShowEntryPage(w.Page);
        ASSERT_NE(form, nullptr);
        auto* combo = form->findChild<QComboBox*>(QString::fromLatin1(w.Combo));
        ASSERT_TRUE(combo && combo->count() >= 2);
        combo->setFocus();
        combo->setCurrentIndex(0);
        combo->showPopup();
        ASSERT_TRUE(WaitFor([&] { return combo->view()->isVisible(); }));
        EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Key(Qt::Key_Return).Type(3000));
        EXPECT_TRUE(WaitFor([&] { return !combo->view()->isVisible(); }));
        EXPECT_EQ(combo->currentIndex(), 1);
        EXPECT_EQ(QApplication::focusWidget(), combo);

        auto* date = form->findChild<TCustomComboEdit*>(QString::fromLatin1(w.Date));
        ASSERT_NE(date, nullptr);
        date->setFocus();
        QApplication::processEvents();
        date->DropDown();
        ASSERT_TRUE(WaitFor([&] { return date->PopupVisible(); }));
        EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(3000));
        EXPECT_TRUE(WaitFor([&] { return !date->PopupVisible(); }));
        EXPECT_EQ(QApplication::focusWidget(), date);

        auto* memo = form->findChild<QPlainTextEdit*>(QString::fromLatin1(w.Memo));
        ASSERT_NE(memo, nullptr);
        memo->setFocus();
        QApplication::processEvents();
        memo->clear();
        EXPECT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Return).Text(QStringLiteral("B")).Type(3000));
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("A\nB"));
        EXPECT_EQ(QApplication::focusWidget(), memo);

        auto* close = form->findChild<QPushButton*>(QStringLiteral("btnClose"));
        ASSERT_NE(close, nullptr);
        int pressed = 0;
        QObject::connect(close, &QPushButton::clicked, [&pressed] { ++pressed; });
        close->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), close);
        EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(3000));
        EXPECT_EQ(pressed, 1);
        Errors.clear();
        DeleteOpenForms();
    }
}

// Without the right to edit document numbers no key changes a number: a paste, a cut, Delete and
// Backspace are each refused with the message, and the proposed number stays.
TEST_F(IndonesianWindowsTest, NoKeyChangesADocumentNumberWithoutTheRight)
{
    ActAsAClerkOfEveryEntryWindow();
    ScriptedDialogs dialogs;
    for (int i = 0; i < 400; ++i)
        dialogs.Answer(mrCancel);
    testsupport::ScopedPreferences preferences;
    const auto& windows = DocumentNumberEdits;
    QString flags = PadPreferenceFlags(QString());
    flags[19] = QLatin1Char('0');
    ExecCommit(QStringLiteral("update COMPANY set RESERVED1 = '%1'").arg(flags));
    GetPreferenceData()->LoadWith(Db.get(), Tr.get());
    ASSERT_FALSE(GetPreferenceData()->CanEditInvoiceNumber);
    QApplication::clipboard()->setText(QStringLiteral("777"));
    for (const auto& w : windows) {
        SCOPED_TRACE(w.Page);
        TfrmActivity* form = ShowEntryPage(w.Page);
        ASSERT_NE(form, nullptr);
        auto* edit = form->findChild<QLineEdit*>(QString::fromLatin1(w.Edit));
        ASSERT_TRUE(edit && edit->isVisible());
        const QString before = edit->text();
        ASSERT_FALSE(before.isEmpty()) << "a new document is proposed its number";
        const struct {
            const char* Name;
            std::function<void()> Place;
            int Key;
            Qt::KeyboardModifiers Mods;
        } keys[] = {{"paste", [&] { edit->end(false); }, Qt::Key_V, Qt::ControlModifier},
                    {"paste by Shift+Insert", [&] { edit->end(false); }, Qt::Key_Insert, Qt::ShiftModifier},
                    {"cut", [&] { edit->selectAll(); }, Qt::Key_X, Qt::ControlModifier},
                    {"Delete", [&] { edit->home(false); }, Qt::Key_Delete, Qt::NoModifier},
                    {"Backspace", [&] { edit->end(false); }, Qt::Key_Backspace, Qt::NoModifier}};
        for (const auto& k : keys) {
            SCOPED_TRACE(k.Name);
            edit->setFocus();
            QApplication::processEvents();
            k.Place();
            Errors.clear();
            const qsizetype asked = dialogs.Messages().size();
            EXPECT_TRUE(ClerkKeyboard().Key(k.Key, k.Mods).Type(3000));
            QApplication::processEvents();
            EXPECT_EQ(edit->text(), before);
            EXPECT_EQ(Errors, QStringList{ProjectResourceString::MSG_ERR_EDITINVOICENO.Text()});
            EXPECT_EQ(dialogs.Messages().size(), asked);
        }
        Errors.clear();
        DeleteOpenForms();
    }
}
