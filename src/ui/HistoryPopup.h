#pragma once
// What the small history windows of the lists share (returns of an invoice, its payments, what
// proceeded from a quotation): one read-only grid and no buttons, the titles from the window's
// language file, at the top right of the screen, in front of the other windows without blocking
// them. Each exists once under its component name: showing it again refills the same window. A
// double click (or Enter) on a row opens that row's document.

#include "ui/AnchestorForm.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <functional>
#include <initializer_list>

class QTableWidget;
class TLanguageForm;

class THistoryPopup : public TAnchestorForm {
    Q_OBJECT
public:
    struct Column {
        const char* Field;
        const char* Title;
        bool Amount;   // right-aligned
    };
    ~THistoryPopup() override;

    QTableWidget* DBGrid1 = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    // The rows shown (texts in the columns' order) and the document ID of each (0: none).
    void SetRows(const QList<QStringList>& rows, const QList<int>& ids);
    int RowCount() const { return int(FIDs.size()); }
    int RowID(int row) const { return row >= 0 && row < int(FIDs.size()) ? FIDs[row] : 0; }
    QString Cell(int row, int column) const;
    // Opens the document of the row (nothing without an ID).
    void OpenRow(int row);
    // Opens an entry page by class name with the record ID. Replaceable.
    std::function<void(const QString& page, int id)> OpenPage;
    // A text of the window's language file ("English" when it has none).
    QString Text(const char* key, const char* english) const;
    // Shown at the top right of the screen, in front.
    void ShowAtTopRight();

    // The open window of the name, if any.
    template <class T>
    static T* Find(const char* name)
    {
        return dynamic_cast<T*>(FindByName(name));
    }

protected:
    THistoryPopup(const char* name, std::initializer_list<Column> columns, int width, int height);
    // The page and ID a row opens (an empty page: nothing); a refusal is raised.
    virtual QString PageOfRow(int row) = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QWidget* FindByName(const char* name);
    QList<int> FIDs;
    QList<int> FAmountColumns;
    int FWidth, FHeight;
};
