#include "dbadmin/RepairForm.h"
#include "dbadmin/AccessCompare.h"
#include "dbadmin/AliasForm.h"
#include "dbadmin/DataFileModule.h"
#include "dbadmin/ValidateStrukturUnit.h"
#include "core/PreferenceData.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "ui/NvFormProp.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include <QtCore/QDir>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace RepairFormText {
constinit TResString EXIT{"REPAIR_EXIT", "E&xit"};

// The message tables translate these texts.
const TResStringGroup RepairFormTexts{&EXIT};
} // namespace RepairFormText

namespace {

constinit TResString STR_REPAIR_FAILED{"STR_REPAIR_FAILED", "KESTROVA has failed to repair the database!"};
constinit TResString STR_REPAIR_CONTACT{"STR_REPAIR_CONTACT", "Please contact Norvane"};
constinit TResString STR_REPAIR_AGAIN{"STR_REPAIR_AGAIN", "Do you want to Repair again?"};
constinit TResString STR_REPAIR_PROBLEM{"STR_REPAIR_PROBLEM", "Error Problem : "};
constinit TResString STR_REPAIR_MUST_HAVE{"STR_REPAIR_MUST_HAVE", "Field %s must have a value"};
constinit TResString STR_REPAIR_INPUT_ALIAS{"STR_REPAIR_INPUT_ALIAS", "Input the Alias"};

// The message tables translate these texts.
const TResStringGroup RepairFormTexts{&STR_REPAIR_FAILED, &STR_REPAIR_CONTACT, &STR_REPAIR_AGAIN,
    &STR_REPAIR_PROBLEM, &STR_REPAIR_MUST_HAVE, &STR_REPAIR_INPUT_ALIAS};

constexpr int RpfMaxRecent = 5;
// The server the alias list names this computer by (the open dialog's as well).
const QString RpfLocalAliasServer = QStringLiteral("LOCALHOST/3051");

TRegIniFile RpfSettings()
{
    return TRegIniFile(QString::fromLatin1(KestrovaRegistryKey));
}

bool RpfIsLocalAliasServer(const QString& server)
{
    const QString s = server.trimmed().toUpper();
    return s == QLatin1String("LOCAL") || s == QLatin1String("LOCALHOST") || s == RpfLocalAliasServer;
}

} // namespace

TDBInfo& TfrmRepair::DBInfo()
{
    static TDBInfo info;
    return info;
}

TfrmRepair::TfrmRepair(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmRepair"));
    SetCaption(QStringLiteral("Database Repair"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    FlbRepair = new QLabel(QStringLiteral("You are trying to fix your database file. If you sure please"), this);
    FlbRepair->setObjectName(QStringLiteral("lbRepair"));
    FlbRepair->setAlignment(Qt::AlignCenter);
    FlbRepair1 = new QLabel(QStringLiteral("click OK button, else click Cancel button"), this);
    FlbRepair1->setObjectName(QStringLiteral("lbRepair1"));
    FlbRepair1->setAlignment(Qt::AlignCenter);
    layout->addWidget(FlbRepair);
    layout->addWidget(FlbRepair1);

    FPanel = new QFrame(this);
    FPanel->setObjectName(QStringLiteral("Panel"));
    auto* panelLayout = new QVBoxLayout(FPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    FmemReport = new QPlainTextEdit(FPanel);
    FmemReport->setObjectName(QStringLiteral("memReport"));
    FmemReport->setReadOnly(true);
    FmemReport->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    panelLayout->addWidget(FmemReport);
    FPanel->setVisible(false);
    layout->addWidget(FPanel);

    FgboxDatabase = new QGroupBox(QStringLiteral("Database"), this);
    FgboxDatabase->setObjectName(QStringLiteral("gboxDatabase"));
    auto* g = new QGridLayout(FgboxDatabase);
    FrbLocal = new QRadioButton(QStringLiteral("&Local"), FgboxDatabase);
    FrbLocal->setObjectName(QStringLiteral("rbLocal"));
    FrbLocal->setChecked(true);
    FrbRemote = new QRadioButton(QStringLiteral("&Remote"), FgboxDatabase);
    FrbRemote->setObjectName(QStringLiteral("rbRemote"));
    FlbServerName = new QLabel(QStringLiteral("Server Na&me"), FgboxDatabase);
    FlbServerName->setObjectName(QStringLiteral("lbServerName"));
    FedServerName = new QLineEdit(FgboxDatabase);
    FedServerName->setObjectName(QStringLiteral("edServerName"));
    FlbServerName->setBuddy(FedServerName);
    FlbServerName->setVisible(false);
    FedServerName->setVisible(false);
    FlbDBName = new QLabel(QStringLiteral("&Database Name"), FgboxDatabase);
    FlbDBName->setObjectName(QStringLiteral("lbDBName"));
    FedDBName = new QComboBox(FgboxDatabase);
    FedDBName->setObjectName(QStringLiteral("edDBName"));
    FedDBName->setEditable(true);
    FedDBName->setInsertPolicy(QComboBox::NoInsert);
    FedDBName->setCompleter(nullptr);
    FlbDBName->setBuddy(FedDBName);
    FSearch = new QPushButton(QStringLiteral("..."), FgboxDatabase);
    FSearch->setObjectName(QStringLiteral("Search"));
    g->addWidget(FrbLocal, 0, 0);
    g->addWidget(FrbRemote, 0, 1);
    g->addWidget(FlbServerName, 1, 0);
    g->addWidget(FedServerName, 1, 1, 1, 2);
    g->addWidget(FlbDBName, 2, 0);
    g->addWidget(FedDBName, 2, 1);
    g->addWidget(FSearch, 2, 2);
    layout->addWidget(FgboxDatabase);

    auto* buttons = new QHBoxLayout;
    FbtnAlias = new QPushButton(QStringLiteral("&Alias"), this);
    FbtnAlias->setObjectName(QStringLiteral("btnAlias"));
    FbtnSave = new QPushButton(QStringLiteral("&Save"), this);
    FbtnSave->setObjectName(QStringLiteral("btnSave"));
    FbtnOK = new QPushButton(QStringLiteral("&OK"), this);
    FbtnOK->setObjectName(QStringLiteral("btnOK"));
    FbtnOK->setDefault(true);
    FbtnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    FbtnCancel->setObjectName(QStringLiteral("btnCancel"));
    FbtnCancel->setProperty("ModalResult", mrCancel);
    // Escape presses it: it closes the ready dialog and only asks a running repair to stop.
    FbtnCancel->setProperty("Cancel", true);
    buttons->addWidget(FbtnAlias);
    buttons->addWidget(FbtnSave);
    buttons->addStretch();
    buttons->addWidget(FbtnOK);
    buttons->addWidget(FbtnCancel);
    layout->addLayout(buttons);

    auto* language = new TLanguageForm(this);
    language->setObjectName(QStringLiteral("LanguageForm1"));
    auto* formProperty = TNvFormProperty::NewForDialog(this);

    connect(FrbLocal, &QRadioButton::toggled, this, [this] { LocationClick(); });
    connect(FSearch, &QPushButton::clicked, this, [this] { RunGuarded([this] { SearchClick(); }); });
    connect(FbtnAlias, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnAliasClick(); }); });
    connect(FbtnSave, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSaveClick(); }); });
    connect(FbtnOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOKClick(); }); });
    connect(FbtnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
    FedDBName->lineEdit()->installEventFilter(this);
    resize(520, 380);
}

TfrmRepair::~TfrmRepair() = default;

void TfrmRepair::FormCreate(QObject* /*sender*/)
{
    if (auto* language = findChild<TLanguageForm*>(QStringLiteral("LanguageForm1"), Qt::FindDirectChildrenOnly))
        language->LoadLanguage();
    FRepair = std::make_unique<TRepairDB>(FmemReport);
    FRepair->OnCancelQuery = [this](bool& cancel) { cancel = FCancel; };
    if (auto* formProperty = findChild<TNvFormProperty*>(QStringLiteral("FormProperty"), Qt::FindDirectChildrenOnly)) {
        formProperty->ApplyPreferredFont(logicalDpiY());
    }
    LoadColorScheme();
}

void TfrmRepair::FormShow(QObject* /*sender*/)
{
    const TRegIniFile reg = RpfSettings();
    const int count = reg.ReadInteger(QStringLiteral("LastOpen"), QStringLiteral("Count"), 0);
    if (count > 0) {
        FedDBName->clear();
        for (int i = 1; i <= count; ++i)
            FedDBName->addItem(reg.ReadString(QStringLiteral("LastOpen"), QStringLiteral("File_%1").arg(i), QString()));
        FedDBName->setEditText(QString());
    }
    FedDBName->setFocus(Qt::OtherFocusReason);
}

QStringList TfrmRepair::RecentNames() const
{
    QStringList names;
    for (int i = 0; i < FedDBName->count(); ++i)
        names << FedDBName->itemText(i);
    return names;
}

void TfrmRepair::LocationClick()
{
    const bool remote = FrbRemote->isChecked();
    FlbServerName->setVisible(remote);
    FedServerName->setVisible(remote);
    FSearch->setVisible(!remote);
}

void TfrmRepair::SearchClick()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Open Database"), QDir::currentPath(),
                                                      QStringLiteral("Interbase (*.gdb *.GDB);;All Files (*)"));
    if (!file.isEmpty())
        FedDBName->setEditText(file);
}

bool TfrmRepair::CompleteFromList(const QString& typedSoFar)
{
    if (typedSoFar.isEmpty())
        return false;
    for (int i = FedDBName->count() - 1; i >= 0; --i) {
        const QString entry = FedDBName->itemText(i);
        // File names differ by case here: only an entry spelt as typed is filled in, or the
        // box would show a name that is in no list and names no file.
        if (!entry.startsWith(typedSoFar, Qt::CaseSensitive))
            continue;
        QLineEdit* edit = FedDBName->lineEdit();
        edit->setText(typedSoFar + entry.mid(typedSoFar.size()));
        edit->setSelection(int(edit->text().size()), int(typedSoFar.size()) - int(edit->text().size()));
        return true;
    }
    return false;
}

bool TfrmRepair::eventFilter(QObject* watched, QEvent* event)
{
    if (FedDBName && watched == FedDBName->lineEdit() && event->type() == QEvent::KeyPress && FedDBName->isEnabled()) {
        auto* key = static_cast<QKeyEvent*>(event);
        QLineEdit* edit = FedDBName->lineEdit();
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            RunGuarded([this] { btnOKClick(); });
            return true;
        }
        if (key->key() == Qt::Key_Backspace) {
            // The filled-in rest goes first, then the character before the caret; nothing is
            // filled in again, or the key could never shorten the name.
            if (edit->hasSelectedText())
                edit->del();
            else
                edit->backspace();
            if (edit->text().isEmpty())
                FedDBName->setEditText(QString());
            return true;
        }
        const QString text = key->text();
        if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            edit->insert(text);
            const QString typed = edit->text().left(edit->cursorPosition());
            CompleteFromList(typed);
            return true;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void TfrmRepair::btnAliasClick()
{
    TfrmAlias alias(this);
    alias.AfterConstruction();
    if (alias.ShowModal() != mrOk)
        return;
    if (alias.Server().trimmed().isEmpty() || alias.Directory().trimmed().isEmpty())
        throw EAssertionFailed(QStringLiteral("The alias names no server or no file"));
    if (RpfIsLocalAliasServer(alias.Server())) {
        FrbLocal->setChecked(true);
    } else {
        FrbRemote->setChecked(true);
        FedServerName->setText(alias.Server());
    }
    FedDBName->setEditText(alias.Directory());
    btnOKClick();
}

void TfrmRepair::btnSaveClick()
{
    QString server = RpfLocalAliasServer;
    if (FrbRemote->isChecked()) {
        server = FedServerName->text().trimmed();
        if (server.isEmpty()) {
            FedServerName->setFocus();
            throw Exception(STR_REPAIR_MUST_HAVE.Text().replace(QLatin1String("%s"), QStringLiteral("Server")));
        }
    }
    const QString directory = FedDBName->currentText().trimmed();
    if (directory.isEmpty()) {
        FedDBName->setFocus();
        throw Exception(STR_REPAIR_MUST_HAVE.Text().replace(QLatin1String("%s"), QStringLiteral("Directory")));
    }
    QString alias;
    bool answered = false;
    if (FRepair && FRepair->OnInputQuery) {
        answered = FRepair->OnInputQuery(STR_REPAIR_INPUT_ALIAS.Text(), QStringLiteral("Alias"), alias);
    } else {
        alias = QInputDialog::getText(this, STR_REPAIR_INPUT_ALIAS.Text(), QStringLiteral("Alias"), QLineEdit::Normal, QString(), &answered);
    }
    if (answered && !alias.trimmed().isEmpty())
        TfrmAlias::SaveAlias(alias.trimmed(), server, directory);
}

void TfrmRepair::btnCancelClick()
{
    FCancel = true;
    if (!FRunning)
        SetModalResult(mrCancel);
}

void TfrmRepair::done(int result)
{
    if (FRunning) {
        FCancel = true;
        return;
    }
    TAnchestorForm::done(result);
}

void TfrmRepair::closeEvent(QCloseEvent* event)
{
    if (FRunning) {
        FCancel = true;
        event->ignore();
        return;
    }
    TAnchestorForm::closeEvent(event);
}

void TfrmRepair::RememberName(const QString& typed)
{
    TRegIniFile reg = RpfSettings();
    // The open dialog keeps an alias beside each name: the two lists move together.
    QStringList names, aliases;
    const int count = reg.ReadInteger(QStringLiteral("LastOpen"), QStringLiteral("Count"), 0);
    for (int i = 1; i <= count; ++i) {
        names << reg.ReadString(QStringLiteral("LastOpen"), QStringLiteral("File_%1").arg(i), QString());
        aliases << reg.ReadString(QStringLiteral("LastOpen"), QStringLiteral("Alias_%1").arg(i), QString());
    }
    for (int i = int(names.size()) - 1; i >= 0; --i)
        if (names[i] == typed || names[i].trimmed().isEmpty()) {
            names.removeAt(i);
            aliases.removeAt(i);
        }
    names << typed;
    aliases << QString();
    while (names.size() > RpfMaxRecent) {
        names.removeFirst();
        aliases.removeFirst();
    }
    reg.WriteString(QStringLiteral("Database"), QStringLiteral("Directory"), typed);
    reg.WriteInteger(QStringLiteral("LastOpen"), QStringLiteral("Count"), int(names.size()));
    for (int i = 0; i < names.size(); ++i) {
        reg.WriteString(QStringLiteral("LastOpen"), QStringLiteral("File_%1").arg(i + 1), names[i]);
        reg.WriteString(QStringLiteral("LastOpen"), QStringLiteral("Alias_%1").arg(i + 1), aliases[i]);
    }
    FedDBName->clear();
    FedDBName->addItems(names);
    FedDBName->setEditText(typed);
}

void TfrmRepair::btnOKClick()
{
    const QString typed = FedDBName->currentText().trimmed();
    if (typed.isEmpty()) {
        FedDBName->setFocus();
        throw Exception(STR_REPAIR_MUST_HAVE.Text().replace(QLatin1String("%s"), QStringLiteral("Database Name")));
    }
    if (FrbRemote->isChecked() && FedServerName->text().trimmed().isEmpty()) {
        FedServerName->setFocus();
        throw Exception(STR_REPAIR_MUST_HAVE.Text().replace(QLatin1String("%s"), QStringLiteral("Server")));
    }
    FbtnOK->setEnabled(false);
    FbtnAlias->setEnabled(false);
    FbtnSave->setEnabled(false);
    FedDBName->setEnabled(false);
    // The file picker only fills the name box, which takes no other name from now on; left
    // enabled it would take the focus and open on the next Enter while the repair runs.
    FSearch->setEnabled(false);
    FlbRepair->clear();
    FlbRepair1->clear();
    FbtnCancel->setProperty("ModalResult", mrNone);
    FPanel->setVisible(true);
    FPanel->raise();
    repaint();
    RememberName(typed);
    FAttempt = 1;
    FCancel = false;
    try {
        RunRepair();
    } catch (...) {
        FbtnCancel->setEnabled(true);
        FbtnCancel->setText(RepairFormText::EXIT.Text());
        FbtnCancel->setProperty("ModalResult", mrCancel);
        throw;
    }
    FbtnCancel->setEnabled(true);
    FbtnCancel->setText(RepairFormText::EXIT.Text());
    FbtnCancel->setProperty("ModalResult", mrCancel);
}

void TfrmRepair::RunRepair()
{
    QString name = FedDBName->currentText().trimmed();
    const int dot = int(RepairFileNameOf(name).lastIndexOf(QLatin1Char('.')));
    const QString ext = dot >= 0 ? RepairFileNameOf(name).mid(dot).toUpper() : QString();
    if (ext != QLatin1String(".GDB"))
        name += QStringLiteral(".GDB");
    for (;;) {
        FmemReport->clear();
        FRunning = true;
        try {
            const bool done = FRepair->Repair(FrbLocal->isChecked(), FedServerName->text(), name, DBInfo());
            FRunning = false;
            if (done)
                MessageDlg(FCancel ? RepairText::STR_CANCELLED.Text() : RepairText::STR_FINISHED.Text(), TMsgDlgType::mtInformation, mbOK);
            else
                // The last fall-back did not bring every row over: the user is told, not left
                // with the log alone.
                MessageDlg(STR_REPAIR_FAILED.Text() + QStringLiteral("\r\n") + STR_REPAIR_CONTACT.Text(), TMsgDlgType::mtInformation, mbOK);
            return;
        } catch (const Exception& e) {
            FRunning = false;
            const QString failed = STR_REPAIR_FAILED.Text() + QStringLiteral("\r\n");
            if (FAttempt >= 3) {
                MessageDlg(failed + STR_REPAIR_CONTACT.Text(), TMsgDlgType::mtInformation, mbOK);
                return;
            }
            if (MessageDlg(failed + STR_REPAIR_AGAIN.Text(), TMsgDlgType::mtConfirmation, mbYesNo) == mrYes) {
                ++FAttempt;
                FCancel = false;
                continue;
            }
            MessageDlg(failed + STR_REPAIR_CONTACT.Text() + QStringLiteral("\r\n") + STR_REPAIR_PROBLEM.Text() + e.Message(),
                       TMsgDlgType::mtError, mbOK);
            return;
        }
    }
}

int ShowRepairDatabase(bool silent, const TDBInfo& info)
{
    TfrmRepair::DBInfo() = info;
    try {
        THourGlass hourGlass;
        TfrmRepair form(nullptr);
        form.AfterConstruction();
        hourGlass.Restore();
        if (!silent)
            form.ShowModal();
        return 0;
    } catch (const Exception& e) {
        qWarning("The repair dialog failed: %s", qPrintable(e.Message()));
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        return 10;
    }
}

void RegisterRepairCommands()
{
    SetDataFileCommand(DataFileCommand::Repair, [](TDLLData& data) -> std::int32_t {
        return ShowRepairDatabase(data.Silent == 1, data.DBInfo);
    });
    SetStructureValidator(ValidateCompanyStructure);
}
