/*
 * Shows the source texts beside the records they stand for and lets the user change the second
 * column. OpenTranslations copies the caller's list into a memory table and the candidate names
 * into the drop-down; a change of name then brings the ID and number of that candidate into the
 * row, and Rows copies the table back into a list. The caller sets TitleText, Translations and
 * Choices first, and its own list is not changed here.
 */
#include "importer/LookUpFieldForm.h"

#include "data/DB.h"
#include "data/DataSource.h"
#include "data/MemTable.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TfrmLookUpField::TfrmLookUpField(QWidget* owner)
    : TAnchestorForm(owner), FData(std::make_unique<TMemTable>()), FSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmLookUpField"));
    SetCaption(QStringLiteral("Define Lookup Field"));
    FData->AddField<TStringField>(QStringLiteral("SourceName"), 100);
    TField* name = FData->AddField<TStringField>(QStringLiteral("LookUpName"), 100);
    FData->AddField<TIntegerField>(QStringLiteral("LookUpID"));
    FData->AddField<TStringField>(QStringLiteral("LookUpNo"), 30);
    name->OnChange = [this](TField*) { LookUpNameChange(); };
    FSource->SetDataSet(FData.get());

    auto* layout = new QVBoxLayout(this);
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setWordWrap(true);
    layout->addWidget(lblTitle);
    GridLookUp = new TNvDBGrid(this);
    GridLookUp->setObjectName(QStringLiteral("GridLookUp"));
    GridLookUp->SetOptions((DefaultDBGridOptions | dgAlwaysShowSelection) & ~unsigned(dgConfirmDelete));
    GridLookUp->SetDataSource(FSource.get());
    const struct {
        const char* field;
        const char* title;
        int width;
    } columns[] = {{"SourceName", "Source Data", 200}, {"LookUpName", "Define to", 200}};
    for (const auto& c : columns) {
        TColumn* column = GridLookUp->Columns().Add();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->Title().SetCaption(QString::fromLatin1(c.title));
        column->SetWidth(c.width);
    }
    // Columns are addressed by position: 0 is the source text, which must stay as it was read, and
    // 1 takes the drop-down. Reordering the array above would swap them.
    GridLookUp->Columns()[0]->SetReadOnly(true);
    // Names are chosen from the drop-down: only Enter gets through to the grid.
    GridLookUp->OnKeyPress = [](TDBGrid*, QChar& key) {
        if (key != QChar(u'\r'))
            key = QChar();
    };
    layout->addWidget(GridLookUp, 1);
    QHBoxLayout* row = AddOkCancelRow(btnOK, btnCancel, [this] {
        // The row being edited is not in the table until it is posted, so without this the last
        // choice could be lost.
        if (FData->State() != TDataSetState::dsBrowse)
            FData->Post();
        SetModalResult(mrOk);
    });
    btnOK->setText(QStringLiteral("&OK"));
    btnCancel->setText(QStringLiteral("&Cancel"));
    layout->addLayout(row);
    resize(460, 360);
}

TfrmLookUpField::~TfrmLookUpField()
{
    // The grid is a child widget, deleted by the QWidget base after FSource and FData are gone.
    // Detaching it here keeps it from reaching a dead source.
    GridLookUp->SetDataSource(nullptr);
}

// The title is applied on showing because the caller sets it after construction. The cursor starts
// in the column that can be edited.
void TfrmLookUpField::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    SetCaption(TitleText);
    lblTitle->setText(TitleText);
    GridLookUp->setFocus();
    GridLookUp->SetSelectedIndex(1);
}

void TfrmLookUpField::OpenTranslations()
{
    FData->Close();
    FData->Open();
    if (Translations)
        for (const TMapingRecord& r : *Translations) {
            FData->Append();
            FData->FieldByName(QStringLiteral("SourceName"))->SetAsString(r.Name.left(100));
            // Goes before the ID and number: a change of name runs LookUpNameChange, and the
            // values of the translation itself have to be written last to stand.
            FData->FieldByName(QStringLiteral("LookUpName"))->SetAsString(r.LookUpName.left(100));
            FData->FieldByName(QStringLiteral("LookUpID"))->SetAsInteger(r.Value);
            FData->FieldByName(QStringLiteral("LookUpNo"))->SetAsString(r.Code.left(30));
            FData->Post();
        }
    FData->First();
    QStringList names;
    if (Choices)
        for (const TMapingRecord& c : *Choices)
            names << c.Name;
    GridLookUp->Columns()[1]->SetPickList(names);
}

void TfrmLookUpField::LookUpNameChange()
{
    if (!Choices)
        return;
    const QString chosen = FData->FieldByName(QStringLiteral("LookUpName"))->AsString();
    // Several candidates of one name: the last one counts; none keeps the values.
    const TMapingRecord* found = nullptr;
    // The field holds 100 characters, so the candidate is cut alike; a longer name would otherwise
    // never match.
    for (const TMapingRecord& c : *Choices)
        if (c.Name.left(100) == chosen)
            found = &c;
    if (!found)
        return;
    FData->FieldByName(QStringLiteral("LookUpID"))->SetAsInteger(found->Value);
    FData->FieldByName(QStringLiteral("LookUpNo"))->SetAsString(found->Code.left(30));
}

// Posts a pending edit so that it is included, walks the whole table, then goes back to the record
// it started from. An empty table gives an empty list.
TMapingList TfrmLookUpField::Rows()
{
    if (FData->State() != TDataSetState::dsBrowse)
        FData->Post();
    TMapingList rows;
    const int at = FData->RecNo();
    for (FData->First(); !FData->Eof(); FData->Next()) {
        TMapingRecord r;
        r.Name = FData->FieldByName(QStringLiteral("SourceName"))->AsString();
        r.LookUpName = FData->FieldByName(QStringLiteral("LookUpName"))->AsString();
        r.Value = FData->FieldByName(QStringLiteral("LookUpID"))->AsInteger();
        r.Code = FData->FieldByName(QStringLiteral("LookUpNo"))->AsString();
        rows.push_back(r);
    }
    if (at > 0)
        FData->SetRecNo(at);
    return rows;
}
