#pragma once
// The preferences window: the company-wide switches, the default ledger accounts (each an entry
// box for the number paired with a list of the accounts that suit it) and the signed-in user's
// own settings, on pages chosen from a list at the left. A restricted user sees only the font,
// miscellaneous and skin pages. Everything is saved at once by OK, in one transaction for the
// company's part; a refused account or a lock conflict keeps the window open with its typing.

#include "setup/PreferenceDM.h"
#include "ui/AnchestorForm.h"
#include "vcl/Graphics.h"

#include <QtCore/QStringList>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TIBDatabase;
class TdmPreference;

class QListWidgetItem;

class TfrmPreference : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmPreference(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmPreference() override;

    TdmPreference* dmPreference() const { return FModule; }

    QListWidget* lstSelection = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QComboBox* cboCurrency = nullptr;
    // The entry and lookup boxes of each default-account slot ([0] and [21] none).
    std::array<QLineEdit*, 34> SlotEdits{};
    std::array<QComboBox*, 34> SlotCombos{};

    // The main window's look as the skin page changes it at once (the main window's own skin
    // engine and colours unless replaced).
    std::function<void(bool active)> SetMainSkinActive;
    std::function<void(const QString& skinFile)> ApplyMainSkin;
    std::function<void(TColor color)> RefreshMainColor;
    // What a new window takes for the three: the main window installs its own as the library
    // loads; one left empty does nothing.
    struct TMainWindowLook {
        std::function<void(bool active)> SetSkinActive;
        std::function<void(const QString& skinFile)> ApplySkin;
        std::function<void(TColor color)> RefreshColor;
    };
    static TMainWindowLook& MainWindowLook();
    // Asks a colour starting at the given one; false when cancelled. A colour dialog by default.
    std::function<bool(TColor& color)> AskColor;
    // The folder of the skin files ("Skins" beside the program); FillSkins reads it.
    QString SkinFolder;
    void FillSkins();
    TColor ChosenColor() const { return FChosenColor; }
    // The skin page's buttons and its skinned/classic switch.
    void SkinModeClick(bool skinned);
    void btnApplyClick();
    void btnChangeColorClick();
    void btnDefaultSkinClick();
    void btnDefaultColorClick();

    // The tax precision number as typed, checked for the chosen rounding mode.
    int CheckTaxationNumber(const QString& text) const;

    // The type a new account made from a slot's "<New GL Account>" gets.
    static int NewAccountType(int slot);

    // Shows the page of the list entry with that caption.
    void SelectPage(const QString& caption);
    // The pages the list offers, by their (English) names, and the list's entry of one.
    QStringList PageCaptions() const;
    QListWidgetItem* PageItem(const QString& caption) const;
    void btnOKClick();
    void btnCancelClick();

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void WndProc(const TMessageEvent& message) override;

private:
    void BuildPages();
    void BuildPageList();
    void LoadControls();
    void AddSlot(QWidget* page, int slot, const char* caption, const char* editName, const char* comboName, int y);
    void FillCombo(int slot);
    void ShowAccountInCombo(int slot, const QString& account);
    void EntryExit(int slot);
    // An account typed but not yet checked (its box not left) is checked as leaving the box would.
    void CheckTypedAccount(int slot);
    // Checks an account for the slot and shows it in both boxes; fromBox: the clerk typed it,
    // and a refusal puts the focus back into the entry box.
    void AcceptAccount(int slot, const QString& account, bool fromBox);
    void ComboPicked(int slot);
    void NewAccountPicked(int slot);
    void NewAccountReply();
    void NewAccountArrived(int slot, const QString& account);
    // Slots the clerk has not changed since they were shown take the accounts stored now.
    void MergeStoredAccounts();
    // Selects the skin of that name in the list; false (skin engine off, message shown) when
    // there is no such skin file.
    bool SelectSkin(const QString& name);
    void UpdateSkinButtons();
    void FillCurrencies();
    void SaveCurrencyAccounts(const QString& currencyName);
    void CurrencyChosen(int index);
    void UpdateRules();
    void SaveAll();
    // The company switches as the controls show them, and the controls set from values.
    TCompanyPreferenceValues CompanyValuesFromControls() const;
    void ShowCompanyValues(const TCompanyPreferenceValues& w);
    // Another workstation (or this one) saved the company row: what the clerk has not changed
    // here takes the stored value.
    void CompanyChanged();
    // The other company columns of the window (tax precision number, costing method, aging) as
    // the controls show them, as the module last read them, and the controls set from them.
    struct TCompanyColumns {
        QString TaxationNumber;
        QString CostingMethod;
        QString AgingRange;
        bool AgingFromDue = false;
    };
    TCompanyColumns CompanyColumnsFromControls() const;
    TCompanyColumns CompanyColumnsFromModule() const;
    void ShowCompanyColumns(const TCompanyColumns& c);
    // Each column the clerk changed here (mine differs from shown) is the clerk's, every other
    // one the stored one.
    static TCompanyColumns MergeCompanyColumns(const TCompanyColumns& mine, const TCompanyColumns& shown,
                                               const TCompanyColumns& stored);
    QWidget* Page(const char* name) const;
    QLabel* PlaceCaption(QWidget* parent, const char* name, const char* caption, int x, int y, int width);
    QLabel* PlaceHeading(QWidget* parent, const char* name, const char* caption, int x, int y);
    QCheckBox* Check(const char* name) const;

    TIBDatabase* FDatabase;
    int FUserID;
    int FUserLevel = 0;
    TdmPreference* FModule = nullptr;
    QStringList FCurrencyIDs;
    QString FCurrentCurrency;
    QString FEnteredText;
    bool FAuditAtShow = false;
    int FLanguageAtShow = 1;
    bool FFilling = false;
    bool FRefocusing = false;
    bool FSaved = false;
    // The controls were filled by the first showing.
    bool FShown = false;
    // The company switches as the controls were last set from the database.
    TCompanyPreferenceValues FShownCompany;
    TCompanyColumns FShownColumns;
    bool FSaving = false;
    // Batal pressed: the boxes are no longer checked when left.
    bool FCancelling = false;
    bool FCompanyChangePending = false;
    // The main window's colour as chosen on the skin page.
    TColor FChosenColor = 0x00A7844E;
    // The slot a new account was last asked from (0 none, or answered) and, per slot, the buffer
    // the account card writes the new number into: a card saved after the clerk asked again from
    // another slot still answers the slot it was opened for.
    int FNewAccountSlot = 0;
    // Each slot's account as last shown from the database.
    std::array<QString, 34> FShownAccounts;
    std::array<QString, 34> FNewAccountBuffers;
};

// Puts the preferences window's factory into the page registry.
void RegisterPreferenceForms();
