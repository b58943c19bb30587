#pragma once
// The settings component of a form (named "FormProperty" on the form bases): the layout
// switches (save the form position, the grid columns, the grid order), the colours of labels,
// grids and the navigation of lists, and the font choice (large fonts, font name). Each colour
// and font setter stores the value and applies it to the controls of the owner form at once.
// The owner is the form (the component's parent object).
//
// Positions are kept in the per-user layout file (FormLayoutFileName()), one section per form
// name with the keys "Top", "Left", "Height" and "Width".

#include "vcl/Graphics.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>

class QWidget;


// The per-user layout file: the per-user folder + the program's file name with ".ini".
QString FormLayoutFileName();

class TNvFormProperty : public QObject {
    Q_OBJECT
public:
    explicit TNvFormProperty(QObject* owner = nullptr);
    // The component of a dialog: named "FormProperty" and keeping no position of its own.
    static TNvFormProperty* NewForDialog(QWidget* form);

    // The form served (the owner as a widget), or nullptr.
    QWidget* OwnerForm() const;

    QWidget* MainPanel() const { return FMainPanel.data(); }
    void SetMainPanel(QWidget* panel) { FMainPanel = panel; }
    TColor LabelColor() const noexcept { return FLabelColor; }
    void SetLabelColor(TColor value);
    TColor LabelFontColor() const noexcept { return FLabelFontColor; }
    void SetLabelFontColor(TColor value);
    TColor GridFixedColor() const noexcept { return FGridFixedColor; }
    void SetGridFixedColor(TColor value);
    bool SaveGridColumns() const noexcept { return FSaveGridColumns; }
    void SetSaveGridColumns(bool v) noexcept { FSaveGridColumns = v; }
    bool SaveGridOrder() const noexcept { return FSaveGridOrder; }
    void SetSaveGridOrder(bool v) noexcept { FSaveGridOrder = v; }
    bool SaveForm() const noexcept { return FSaveForm; }
    void SetSaveForm(bool v) noexcept { FSaveForm = v; }
    TColor NavigationColor() const noexcept { return FNavigationColor; }
    void SetNavigationColor(TColor value);
    TColor SplitterColor() const noexcept { return FSplitterColor; }
    void SetSplitterColor(TColor value);
    TColor ContentGridColor() const noexcept { return FContentGridColor; }
    void SetContentGridColor(TColor value);
    bool LargeFont() const noexcept { return FLargeFont; }
    void SetLargeFont(bool value);
    const QString& FontName() const noexcept { return FFontName; }
    void SetFontName(const QString& value);
    // The fonts the preferences choose: large fonts on a screen of so many dots per inch, the
    // preferred font name.
    void ApplyPreferredFont(int dotsPerInch);

    // While designing (in a form designer) the setters only store their values.
    bool Designing() const noexcept { return FDesigning; }
    void SetDesigning(bool v) noexcept { FDesigning = v; }

    // Font sizes of the owner and its captioned controls grow by delta; their font becomes name.
    void ApplyFontChange(int delta, const QString& fontName);
    // Reads the owner's position and size from its section of the layout file (when the file
    // exists): Top and Left default 0; Height and Width are set only when not 0.
    void LoadFormPosition(const QString& fileName);
    // Writes the owner's Top, Left, Height and Width into its section of the layout file.
    void SaveFormPosition(const QString& fileName);
    // The colours of a list from the base colour PREFERENCES\ExplorerColor (see the list base).
    void ApplyExplorerColors();

private:
    bool OwnerIsList() const;

    QPointer<QWidget> FMainPanel;
    TColor FLabelColor = 0xFF00000F;        // button face
    TColor FLabelFontColor = 0xFF000008;    // window text
    TColor FGridFixedColor = 0xFF00000F;
    bool FSaveGridColumns = false;
    bool FSaveGridOrder = false;
    bool FSaveForm = false;
    TColor FNavigationColor = 0;
    TColor FSplitterColor = 0;
    TColor FContentGridColor = 0;
    bool FLargeFont = false;
    QString FFontName = QStringLiteral("MS Sans Serif");
    bool FDesigning = false;
};
