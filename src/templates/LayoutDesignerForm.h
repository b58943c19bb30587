#pragma once
// The designer of a template's layout: every object of the report's pages in one list, where a
// memo's text and an object's place and size are typed. Save stores the layout through the
// caller's save; Save As also writes it to a layout file. The cells of a memo-cell grid keep
// their place and size (their grid keeps them aligned): only their text changes here.

#include "templates/FieldSelectionDM.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QList>

class QPushButton;
class QTableWidget;
class TfrxReport;
class TfrxView;

class TfrmLayoutDesigner : public TAnchestorForm {
    Q_OBJECT
public:
    enum TColumn { ColName, ColText, ColLeft, ColTop, ColWidth, ColHeight, ColCount };

    TfrmLayoutDesigner(QWidget* owner, TfrxReport& report, TdmFieldSelection::TDesignerSave save);

    QTableWidget* gridObjects = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnSaveAs = nullptr;
    QPushButton* btnClose = nullptr;

    // The objects listed, one a row.
    const QList<TfrxView*>& Objects() const { return FObjects; }

private:
    void FillObjects();
    void CellChanged(int row, int column);
    // The typed cell taken first, then the caller's save.
    void Save(bool saveAs);

    TfrxReport& FReport;
    TdmFieldSelection::TDesignerSave FSave;
    QList<TfrxView*> FObjects;
    bool FFilling = false;
};

// Makes the designer the one the template windows open (modally, on the template's report).
void InstallLayoutDesigner();
