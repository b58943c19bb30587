#pragma once
// The one place that creates, lists, deletes and marks printed-form templates as default. The
// template list window keeps one for its lifetime and drives every command through it; the
// creation of a new company uses one briefly to lay down the first template of every type.
//
// Lists: the document types that have templates (types 0..17, 26..31 and 33: the manufacturing
// types and the material slip are kept out of the list) and the templates of the current type,
// the default first and then by name. Exactly one template of each type is the default: the
// module keeps it so on opening, when a template is made default and when the default is
// deleted. Other users' changes arrive through the database event "TEMPLATE".
//
// Transactions: with an outer transaction the module works in it and never commits; otherwise
// it works in its own, committed (and started again) after every change.

#include "core/AnchestorDataModule.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>

class TDataSet;
class TIBDatabase;
class TIBDataSet;
class TIBEvents;
class TIBQuery;
class TIBSQL;
class TIBTransaction;
class TfrxReport;

// Asked when a template is to be created: name, model file and type come back; an empty name
// means the user cancelled.
using TGetTemplateTypeEvent = std::function<void(QObject* sender, QString& name, QString& modelFile, int& templateType)>;

class TdmTemplate : public TAnchestorDataModule {
public:
    TdmTemplate(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, bool listenToEvents);
    ~TdmTemplate() override;

    TIBDataSet* tblTemplates() const { return FTemplates.get(); }
    TIBQuery* tblCategory() const { return FCategory.get(); }
    TIBSQL& sqlMisc() const { return *FMisc; }
    TIBTransaction* WorkTransaction() const;
    TIBEvents* eventTemplate() const { return FEvents.get(); }

    TGetTemplateTypeEvent OnGetTemplateType;

    // Commits and starts again when the module has no outer transaction.
    void CommitIfOwn();
    // Reads both lists again and goes back to the rows that were current.
    void Refresh();
    // Reads the template list again.
    void ReopenTemplates();
    // The template list by name alone from now on (the default of the type no longer first).
    void SortByName();
    bool SortedByName() const { return FSortedByName; }
    // The type list between ascending and descending type order.
    void ToggleCategoryOrder();
    bool CategoryDescending() const { return FCategoryDescending; }

    static QString GetTemplateTypeName(int type);
    static QString GetUsageTableName(int type);
    bool TemplateNameExists(const QString& name, int type);
    // The distinct non-empty theme names of the stored templates, by name.
    QStringList TemplateThemes();

    // The current template becomes the only default of its type.
    void SetAsDefault();
    // For every type 0..31 with a template of the theme, the theme's template becomes the default.
    void SetThemeAsDefault(const QString& groupName);
    // Raises "Theme <name> already exist" when a template of the theme exists.
    void CheckThemeName(const QString& groupName);
    // Deletes the current template (refused for the last of its type and for one in use).
    void DeleteTemplate();

    // Creates a template of the type with its rows and layout; returns its identity. Not committed.
    int CreateDefaultTemplate(int type, const QString& name, const QString& groupName);
    // The same, then the model file (when given) brought into it. An empty name means the type's name.
    int CreateTemplateFromModel(int type, const QString& modelFile, const QString& name, const QString& groupName);
    // Asks OnGetTemplateType and creates the template; -1 when cancelled.
    int NewTemplateFromDialog();
    // The emphasis of a new tax invoice's labels (types 9 and 17; other types are left alone):
    // number and tax number bold, the item-block title and first footer labels to the left, the
    // tax-base labels centred and plain, the rate centred at the foot of its cell.
    static void AdjustVATLayout(int type, TfrxReport& report);
    // The local and foreign VAT layout updates of a new template (only VAT templates change).
    void ApplyVATUpdates(int templateID);
    // The first template of every type of a new company, from the models of "A5 Form".
    void CreateAllDefaultTemplates(const QString& programFolder);

    // The template the list stands on (0 when none) and its type (-1 when none).
    int CurrentTemplateID() const;
    int CurrentType() const;
    QString CurrentName() const;

    // Applied to every new template; installed by the VAT template updates.
    static std::function<void(TIBSQL& q, int templateID)>& VATUpdates();

private:
    void DataModuleCreate();
    void NormaliseDefaults();
    void OpenCategory();
    void eventTemplateEventAlert(const QString& eventName);

    TIBDatabase* FDatabase;
    TIBTransaction* FOuterTransaction;
    bool FListenToEvents;
    bool FCategoryDescending = false;
    bool FSortedByName = false;
    std::unique_ptr<TIBTransaction> FTransTemplates;
    std::unique_ptr<TIBTransaction> FTxList;
    std::unique_ptr<TIBDataSet> FTemplates;
    std::unique_ptr<TIBQuery> FCategory;
    std::unique_ptr<TIBSQL> FMisc;
    std::unique_ptr<TIBSQL> FMisc2;
    std::unique_ptr<TIBEvents> FEvents;
};

// The default templates of a new company, for the company creation to call.
void CreateCompanyDefaultTemplates(TIBDatabase* database, TIBTransaction* transaction);
