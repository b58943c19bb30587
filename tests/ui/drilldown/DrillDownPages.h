#pragma once
// Page classes of the tests: a document page that opens a small form on the record key and
// brings an open form of the same page and key to the front instead of opening a second one.

#include "ui/ShowPage.h"
#include "ui/AnchestorForm.h"

#include "rtl/SysUtils.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>

#include <vector>

namespace drilldowntest {

inline constexpr char SalesInvoicePage[] = "TShowPage_SalesInvoice";
inline constexpr char PurchaseInvoicePage[] = "TShowPage_PurchaseInvoice";
inline constexpr char FailingPage[] = "TShowPage_Failing";
inline constexpr char RecordingPage[] = "TShowPage_Recording";

class TTestDocumentForm : public TAnchestorForm {
public:
    explicit TTestDocumentForm(const QString& key)
    {
        setObjectName(QStringLiteral("frmTestDocument"));
        setWindowTitle(QStringLiteral("Document ") + key);
        SetRelationID(key);
        SetHelpFileName(QStringLiteral("own-topic"));
    }
};

// What the pages saw and made during one test.
struct PageLog {
    int FormsCreated = 0;
    std::vector<QString> RecordIDTexts;
    std::vector<int> RecordIDs;
    std::vector<TParamData> Params;
    std::vector<QPointer<TTestDocumentForm>> Forms;

    void Clear() { *this = PageLog{}; }
};

inline PageLog& Log()
{
    static PageLog log;
    return log;
}

template <const char* Name>
class TTestDocumentPage : public TShowPage {
public:
    static constexpr const char* PageClassName = Name;
    TTestDocumentPage() { SetCaption(QStringLiteral("Test Document")); }

    void Show() override
    {
        Log().RecordIDTexts.push_back(RecordIDText());
        Log().RecordIDs.push_back(RecordID());
        Log().Params.push_back(Params());
        TTestDocumentForm* open = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* form = dynamic_cast<TTestDocumentForm*>(w);
            if (form && form->isVisible() && form->PageName() == ClassName() && form->RelationID() == RecordIDText())
                open = form;
        }
        if (!open) {
            open = CreateForm<TTestDocumentForm>(RecordIDText());
            open->setAttribute(Qt::WA_DeleteOnClose, false);
            ++Log().FormsCreated;
            Log().Forms.emplace_back(open);
        }
        SetForm(open);
        TShowPage::Show();
    }
};

// Refuses to open, as a page without the user's right does.
class TFailingPage : public TShowPage {
public:
    static constexpr const char* PageClassName = FailingPage;
    void Show() override { RaiseNoViewRight(); }
};

// Records what it received and opens nothing.
class TRecordingPage : public TShowPage {
public:
    static constexpr const char* PageClassName = RecordingPage;
    void Show() override
    {
        Log().RecordIDTexts.push_back(RecordIDText());
        Log().RecordIDs.push_back(RecordID());
        Log().Params.push_back(Params());
        TShowPage::Show();
    }
};

inline void CloseLoggedForms()
{
    for (auto& form : Log().Forms)
        delete form.data();
    Log().Clear();
}

} // namespace drilldowntest
