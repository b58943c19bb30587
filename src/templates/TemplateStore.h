#pragma once
// Printed-form templates as the company database keeps them: one TEMPLATE row per template
// (document type, name, theme, company switches, logo and the stored layout) and one TEMPLDET
// row per printable field. This unit holds the document types and their fixed facts, the
// identity and default-template rules and the one writer of a template row; everything that
// creates, lists or prints templates goes through it.
//
// The fields and layout of a type's default template come from the type's builder: the one an
// installed factory (SetTemplateBuilderFactory) gives, else the type's default-layout builder
// (TemplateCreate.h); a type with neither gets the base builder, which writes the template row
// with the standard company switches and no field rows. A model layout file is brought into a
// new template by the field selection (FieldSelectionDM.h).

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>

class TIBSQL;

namespace TemplateStore {

// Document types run from 0 to 33; new templates never take an identity below 20.
constexpr int LastTemplateType = 33;
constexpr int FirstNewTemplateID = 20;
// The longest template name and theme name the TEMPLATE table holds.
constexpr int MaxNameLength = 60;
// The longest caption a field row (TEMPLDET.DEFAULTCAPTION) holds.
constexpr int MaxCaptionLength = 60;
// Layout model files are read up to this size; a larger file is refused.
constexpr qint64 MaxModelFileSize = 16 * 1024 * 1024;

bool IsTemplateType(int type);
// The types with a default layout: every type but 22, 24 and 25.
bool HasDefaultLayout(int type);
// The type's name (also the default template name); EAssertionFailed "Unsupported Template
// Type" for a type outside 0..33.
QString TypeName(int type);
// The document table whose rows name a template of the type, and the column they name it in
// (FORMULATEMPLATEID for the work order formula, TEMPLATEID otherwise); EAssertionFailed
// "Unsupported template type" outside 0..33.
QString UsageTable(int type);
QString UsageColumn(int type);
// The folder of a theme that holds the model layouts of the type ("Sales Invoice", "VAT
// Local", ...), by type code.
QString ModelFolder(int type);
QStringList ModelFolders();

// Names of the label and value objects of a field row in a layout ("MEMO112C", "MEMO112L"),
// and the sequence read back from such a name (-1 when the name is not one of them).
QString LabelObjectName(int section, int seq);
QString ValueObjectName(int section, int seq);
int SequenceFromObjectName(const QString& name);

// The identity of a new template: the highest one plus 1, never below 20.
int NewTemplateID(TIBSQL& q);
// The default template of a type: the row marked default, else the lowest identity of the
// type; EAssertionFailed "Template type does not exist" when the type has no template.
int DefaultTemplateID(TIBSQL& q, int type);
// Whether the company keeps the warehouse per item line, from the company's switch string.
bool IsWarehousePerItemOn(const QString& switches);
bool IsWarehousePerItemOn(TIBSQL& q);

// Writes a TEMPLATE row (names bound, not formatted in).
void InsertTemplateRow(TIBSQL& q, int templateID, int type, const QString& name, const QString& groupName,
                       int printCompanyName = 1, int printCompanyAdd = 1, int useLogo = 0);
// Removes a template's field rows and its row.
void DeleteTemplateRows(TIBSQL& q, int templateID);
// Stores the layout of a template.
void StoreLayout(TIBSQL& q, int templateID, const QByteArray& layout);

// The bytes of a layout file: an ordinary file of at most MaxModelFileSize bytes, else an
// Exception naming the file (devices, pipes and folders are not read).
QByteArray ReadLayoutFile(const QString& fileName);

} // namespace TemplateStore

// Writes a new template of one document type: its row, its field rows and its layout. The
// base writes the row with the standard company switches and leaves fields and layout to the
// type's own builder.
class TTemplateBuilder {
public:
    explicit TTemplateBuilder(int type) : FType(type) {}
    virtual ~TTemplateBuilder() = default;

    int TemplateType() const { return FType; }
    int TemplateID() const { return FTemplateID; }
    // Points the builder at an existing template, for writers that add rows to it.
    void SetTemplateID(int templateID) { FTemplateID = templateID; }
    // Set by the caller before CreateTemplate.
    bool WarehousePerItem = false;

    // Writes the rows in the statement's transaction and returns the new identity. A named
    // template takes the next free identity (never below 20); one without a name is the type's
    // own: the type's name and the identity type + 1, whatever identities exist (an identity
    // already taken fails with the database's duplicate-key error).
    int CreateTemplate(TIBSQL& q, const QString& name, const QString& groupName);
    // The name and identity of a template created without a name.
    virtual QString DefaultName() const;
    int DefaultIdentity() const { return FType + 1; }
    // The layout of the template just created (empty when the builder makes none).
    virtual QByteArray BuildLayout(TIBSQL& q);

protected:
    // The row and every field row of the type.
    virtual void InsertTemplateFields(TIBSQL& q, const QString& name, const QString& groupName);

private:
    int FType;
    int FTemplateID = -1;
};

using TTemplateBuilderFactory = std::function<std::unique_ptr<TTemplateBuilder>(int type)>;
// Installs the builders of the document types and returns the previous factory. A factory
// that returns nothing for a type leaves that type to the base builder.
TTemplateBuilderFactory SetTemplateBuilderFactory(TTemplateBuilderFactory factory);
// The builder of a type; EAssertionFailed "Unsupported Template Type" for 22, 24, 25 and
// numbers outside 0..33.
std::unique_ptr<TTemplateBuilder> CreateTemplateBuilder(int type);

