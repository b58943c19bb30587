/*
 * Lets the user pick or delete a stored database alias and adds new ones. The registry section
 * holds a Count and, for the numbers 1 to Count, the values Alias, Server, Dir and ConnectWAN with
 * the number attached. Each listed row carries the number of its entry, which Open and Delete use
 * to find the values again. Open leaves them in the form's fields and ends with mrOk; Delete
 * closes the gap in the numbering and keeps the rows in step.
 */
#include "dbadmin/AliasForm.h"
#include "dbadmin/DbAdminText.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "core/CommonText.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace AliasFormText {
constinit TResString NOTHING_TO_DELETE{"ALIAS_NOTHING_TO_DELETE", "There is no alias to delete"};

// The message tables translate these texts.
const TResStringGroup AliasFormTexts{&NOTHING_TO_DELETE};
} // namespace AliasFormText

namespace AliasFormDetail {

const QString Section = QStringLiteral("Alias");
// The entry number a listed row stands for.
constexpr int EntryRole = Qt::UserRole + 1;

TRegIniFile Settings()
{
    return TRegIniFile(QString::fromLatin1(KestrovaRegistryKey));
}

// Numbered("Server", 3) gives "Server3".
QString Numbered(const char* name, int n)
{
    return QString::fromLatin1(name) + QString::number(n);
}

} // namespace AliasFormDetail

TfrmAlias::TfrmAlias(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmAlias"));
    SetCaption(QStringLiteral("Alias"));
    auto* layout = new QGridLayout(this);
    FlstAlias = new QListWidget(this);
    FlstAlias->setObjectName(QStringLiteral("lstAlias"));
    layout->addWidget(FlstAlias, 0, 0, 1, 3);
    FbtnOpen = new QPushButton(QStringLiteral("&Open"), this);
    FbtnOpen->setObjectName(QStringLiteral("btnOpen"));
    FbtnOpen->setDefault(true);
    FbtnDelete = new QPushButton(QStringLiteral("&Delete"), this);
    FbtnDelete->setObjectName(QStringLiteral("btnDelete"));
    FbtnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    FbtnCancel->setObjectName(QStringLiteral("btnCancel"));
    FbtnCancel->setProperty("Cancel", true);
    layout->addWidget(FbtnOpen, 1, 0);
    layout->addWidget(FbtnDelete, 1, 1);
    layout->addWidget(FbtnCancel, 1, 2);
    connect(FlstAlias, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    // A double click takes the same path as the Open button.
    connect(FlstAlias, &QListWidget::itemDoubleClicked, this, [this] { RunGuarded([this] { btnOpenClick(); }); });
    connect(FbtnOpen, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOpenClick(); }); });
    connect(FbtnDelete, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnDeleteClick(); }); });
    connect(FbtnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

// Reads the list anew at each showing and leaves no row selected, so Open and Delete start
// disabled.
void TfrmAlias::FormShow(QObject* /*sender*/)
{
    LoadAliases();
    FlstAlias->clearSelection();
    FlstAlias->setCurrentRow(-1);
    UpdateButtons();
    FlstAlias->setFocus(Qt::OtherFocusReason);
}

void TfrmAlias::UpdateButtons()
{
    const bool selected = !FlstAlias->selectedItems().isEmpty();
    FbtnOpen->setEnabled(selected);
    FbtnDelete->setEnabled(selected);
}

void TfrmAlias::LoadAliases()
{
    using namespace AliasFormDetail;
    FlstAlias->clear();
    const TRegIniFile reg = Settings();
    const int count = reg.ReadInteger(Section, QStringLiteral("Count"), 0);
    for (int n = 1; n <= count; ++n) {
        const QString alias = reg.ReadString(Section, Numbered("Alias", n), QString());
        const QString server = reg.ReadString(Section, Numbered("Server", n), QString());
        const QString dir = reg.ReadString(Section, Numbered("Dir", n), QString());
        // An entry lacking one of its three texts is not listed but keeps its number.
        if (alias.isEmpty() || server.isEmpty() || dir.isEmpty())
            continue;
        auto* item = new QListWidgetItem(alias, FlstAlias);
        // The row index cannot serve as the number: if entry 2 of 3 is incomplete, rows 0 and 1
        // stand for entries 1 and 3.
        item->setData(EntryRole, n);
    }
}

void TfrmAlias::btnOpenClick()
{
    using namespace AliasFormDetail;
    const QList<QListWidgetItem*> selected = FlstAlias->selectedItems();
    if (selected.isEmpty())
        return;
    // The values are read from the registry again by this number, as the row holds only the alias
    // text.
    const int n = selected.first()->data(EntryRole).toInt();
    const TRegIniFile reg = Settings();
    FAliasName = reg.ReadString(Section, Numbered("Alias", n), QString());
    FServer = reg.ReadString(Section, Numbered("Server", n), QString());
    FDirectory = reg.ReadString(Section, Numbered("Dir", n), QString());
    // A missing value counts as 0, a connection that is not over the internet.
    FConnectByWAN = reg.ReadInteger(Section, Numbered("ConnectWAN", n), 0) == 1;
    move(x(), -300);
    SetModalResult(mrOk);
}

// Entries are numbered without gaps, so deleting one moves each later entry down by one. The
// number has to be read from the row before the row is deleted.
void TfrmAlias::btnDeleteClick()
{
    using namespace AliasFormDetail;
    const QList<QListWidgetItem*> selected = FlstAlias->selectedItems();
    if (selected.isEmpty())
        return;
    QListWidgetItem* item = selected.first();
    if (MessageDlg(CommonText::MSG_DELETECONFIRM.Text().replace(QStringLiteral("%s"), item->text()), TMsgDlgType::mtConfirmation,
                   mbOKCancel) != mrOk)
        return;
    const int deleted = item->data(EntryRole).toInt();
    TRegIniFile reg = Settings();
    const int count = reg.ReadInteger(Section, QStringLiteral("Count"), 0);
    // Checked before the row and the registry are touched, so the exception leaves both as they
    // were.
    if (count < 1)
        throw Exception(AliasFormText::NOTHING_TO_DELETE.Text());
    // Deleting the item also takes it out of the list widget.
    delete item;
    static const char* const names[] = {"Alias", "Server", "Dir", "ConnectWAN"};
    // With Count 4 and entry 2 deleted, 3 is copied to 2 and 4 to 3. Going upwards matters, since
    // each entry must be copied before it is overwritten.
    for (int n = deleted + 1; n <= count; ++n)
        for (const char* name : names) {
            // A value the later entry lacks is removed from the target as well; otherwise the
            // moved entry would take over the value of the one before it.
            if (reg.ValueExists(Section, Numbered(name, n)))
                reg.WriteString(Section, Numbered(name, n - 1), reg.ReadString(Section, Numbered(name, n), QString()));
            else
                reg.DeleteKey(Section, Numbered(name, n - 1));
        }
    // The last number is now a duplicate of the one before, or the deleted entry itself when that
    // was the last and the loop above did not run.
    for (const char* name : names)
        reg.DeleteKey(Section, Numbered(name, count));
    reg.WriteInteger(Section, QStringLiteral("Count"), count - 1);
    // The rows after the deleted one now stand for the entry before.
    for (int i = 0; i < FlstAlias->count(); ++i) {
        QListWidgetItem* row = FlstAlias->item(i);
        const int n = row->data(EntryRole).toInt();
        // After entry 2 is deleted, the row of entry 4 stands for 3; without this the next Open or
        // Delete would reach the wrong entry.
        if (n > deleted)
            row->setData(EntryRole, n - 1);
    }
    UpdateButtons();
}

void TfrmAlias::SaveAlias(const QString& alias, const QString& server, const QString& directory)
{
    using namespace AliasFormDetail;
    TRegIniFile reg = Settings();
    // New entries go behind the last one. The number alone identifies an entry, so an alias name
    // already in the list gets a second entry.
    const int n = reg.ReadInteger(Section, QStringLiteral("count"), 0) + 1;
    reg.WriteInteger(Section, QStringLiteral("Count"), n);
    if (alias.isEmpty())
        throw Exception(ProjectResourceString::MSG_ERROR_EMPTY.Text().replace(QStringLiteral("%s"), DbAdminText::STR_ALIAS.Text()));
    reg.WriteString(Section, Numbered("Alias", n), alias);
    if (server.isEmpty())
        throw Exception(DbAdminText::STR_SERVER_NAME_NOT_FOUND.Text());
    reg.WriteString(Section, Numbered("Server", n), server);
    if (directory.isEmpty())
        throw Exception(DbAdminText::STR_FOLDER_NOT_FOUND.Text());
    reg.WriteString(Section, Numbered("Dir", n), directory);
    const TPreferenceData* prefs = GetPreferenceData();
    // Without preference data the entry is stored as 0; btnOpenClick takes only 1 as a connection
    // over the internet.
    reg.WriteInteger(Section, Numbered("ConnectWAN", n), prefs && prefs->ConnectedOverInternet ? 1 : 0);
}
