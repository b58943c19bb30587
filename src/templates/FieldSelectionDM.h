#pragma once
// The data work of editing one printed-form template: its name, the company name, address and
// logo switches, the header and footer page switches, and for every field row (TEMPLDET) the
// printed label, the screen and print switches and the column order of the two item lists.
// The module builds the rows of controls the field-selection window shows on its tabs,
// validates and saves them, rebuilds the stored layout after a save, prepares the layout for
// the report designer and brings a designed layout (a file, a stream or a report) into the
// template. The template data module and the database upgrades also use it without a window,
// only to bring a model layout file into a new template.
//
// Transactions: given an outer transaction, the module works in it and never commits it;
// otherwise it works in its own (read committed, no wait), which a save, a designer run and an
// import commit and start again, and which is rolled back when the module goes away.

#include "core/AnchestorDataModule.h"
#include "rtl/SysUtils.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtCore/QString>
#include <QtGui/QImage>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QEvent;
class QIODevice;
class QLabel;
class QLineEdit;
class QWidget;
class TAccessFRF;
class TIBDatabase;
class TIBEvents;
class TIBSQL;
class TIBTransaction;
class TfrxReport;

// Every refused edit or save of the field selection.
class EFieldSelection : public Exception {
public:
    using Exception::Exception;
};

// A logo as TEMPLATE keeps it: the stored bytes, the format written to LOGO_FORMAT and the
// picture shown (null for a metafile, which is kept but not drawn).
struct TTemplateLogo {
    QString Format;
    QByteArray Bytes;
    QImage Image;
};

// One panel row: the field's fixed name, the "Screen" and "Print" boxes, the column order and
// the printed label. The controls belong to the row and go with it.
class TDetField {
public:
    TDetField(QWidget* parent, int top, int left, int row);
    ~TDetField();
    TDetField(const TDetField&) = delete;
    TDetField& operator=(const TDetField&) = delete;

    int Top, Left, Row;
    bool DefaultScreen = false;
    bool DefaultPrint = false;
    int DefaultOrder = 0;
    int Seq = 0;
    int Section = 0;
    bool OrderVisible = false;
    // Guarded: a panel destroyed first takes its controls with it.
    QPointer<QLabel> lblName;
    QPointer<QCheckBox> chbScreen;
    QPointer<QCheckBox> chbPrint;
    QPointer<QLineEdit> editOrder;
    QPointer<QLineEdit> editCaption;
};

using TDetFieldList = std::vector<std::unique_ptr<TDetField>>;

class TdmFieldSelection : public TAnchestorDataModule {
public:
    TdmFieldSelection(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int templateID);
    ~TdmFieldSelection() override;

    // ---- hooks the window fills
    TDMNotifyEvent OnCloseForm;
    std::function<void(QObject* sender, QImage& graphic)> OnGetGraphic;
    std::function<void(QObject* sender, int index, QWidget*& owner)> OnGetTabOwner;
    TDMNotifyEvent OnFocusName;
    std::function<void(QObject* sender, bool& confirm)> OnConfirmRelayout;
    TDMNotifyEvent OnUpdateControls;
    // The report designer, opened modally on a report; its save command calls the given save
    // (with saveAs for "Save as"). Empty while the program has no designer.
    using TDesignerSave = std::function<void(TfrxReport& report, bool saveAs)>;
    static std::function<void(TfrxReport& report, const TDesignerSave& save)>& ShowDesigner();
    // The save of a designer run on the template (SaveDesign when empty).
    TDesignerSave DesignerSave;

    // ---- edited state
    int TemplateID() const { return FTemplateID; }
    int TemplateType = 0;
    QString TemplateName;
    bool PrintCompanyName = false;
    bool PrintCompanyAddress = false;
    bool UseLogo = false;
    bool HeaderFirstPageOnly = false;
    bool FooterEachPage = false;
    // The logo being edited (none when Format is empty).
    std::unique_ptr<TTemplateLogo> Logo;
    bool HasPrintedDetail = false;
    bool HasPrintedSecondDetail = false;
    TDetFieldList HeaderRows, AdditionalHeaderRows, DetailRows, FooterRows, OtherRows;
    TAccessFRF* DesignConverter = nullptr;
    bool PrintChanged = false;
    bool Relayout = false;
    int OrderBeforeEdit = 0;

    TIBTransaction* WorkTransaction() const;
    TIBSQL& sqlMisc() const { return *FMisc; }
    TIBEvents* AlertTemplate() const { return FEvents.get(); }

    void LoadTemplate(int templateID);
    void LoadFields(int templateID);
    // Validates and writes TEMPLATE and TEMPLDET; with commit also rebuilds the layout and
    // commits. A failure leaves nothing of this save in the database.
    void SaveTemplate(bool commit);
    void RebuildLayout(bool relayout);
    // Saves without commit, stores the layout made from the rows and (when showDesigner and a
    // designer exists) opens the designer on the working report; commits at the end.
    void OpenDesigner(const QString& name, bool showDesigner);
    // The designer's save: the designed working page becomes the stored layout, which is
    // loaded into the report.
    void SaveDesign(TfrxReport& report);
    // As OpenDesigner without showing, then the stored layout loaded into the report.
    void PrepareLayoutDesign(TfrxReport& report, const QString& name);
    // Points the report's queries at the company connection.
    void AttachDataSets(TfrxReport& report);
    void ImportReport(TfrxReport& report);
    void ImportFromStream(QIODevice* stream);
    void ImportFromFile(const QString& fileName);
    // A model layout file brought into the template (nothing when the file does not exist).
    void LoadLayoutFromFile(const QString& fileName);
    void RefreshSwitches(int templateID);

    // ---- the rules of the order edits (the window's edits call them)
    void OrderEnter(QLineEdit* edit);
    // Raises EFieldSelection "Value must be an integer" for a text that is no integer.
    void OrderChange(QLineEdit* edit);
    void OrderExit(QLineEdit* edit);
    // A command taken while an order edit still has the focus (Enter, a button reached by key)
    // first applies the rules of leaving it; anything else is left alone.
    void LeaveOrderEdit(QWidget* focused);

    // The picture kinds of LOGO_FORMAT: BMP, ICO, EMF (also WMF), JPG (also JPEG); empty for
    // anything else. Points are ignored and the case does not matter.
    static QString LogoKind(const QString& format);
    // A logo read from the bytes of a file or the column; null when they are not a picture of
    // the kind.
    static std::unique_ptr<TTemplateLogo> ReadLogo(const QString& format, const QByteArray& bytes);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The template-changed event of the database.
    void AlertTemplateEventAlert(const QString& eventName);

private:
    void DataModuleCreate();
    void CommitAndRestart();
    // Locks the other templates of the type for a rename; another user holding one of them
    // gets the lock message and the save stops.
    void ClaimNameForType();
    QByteArray StoredLayout();
    void StoreLayout(TAccessFRF& converter);
    void ReadPageSwitches(TAccessFRF& converter);
    void ImportEnd(TAccessFRF& converter);
    // Runs an import or save in a savepoint, undone as a whole when it fails.
    void Undoable(const QString& savepoint, const std::function<void()>& work);
    TDetFieldList& ListOfSection(int section);

    TIBDatabase* FDatabase;
    TIBTransaction* FOuterTransaction;
    int FTemplateID;
    std::unique_ptr<TIBTransaction> FTransTemplateDet;
    std::unique_ptr<TIBSQL> FTemplate;
    std::unique_ptr<TIBSQL> FMisc;
    std::unique_ptr<TIBEvents> FEvents;
    // Work saved in the module's own transaction and not committed yet (a save without commit
    // before a designer run or an import): another user's change must not roll it back.
    bool FUncommittedWork = false;
};
