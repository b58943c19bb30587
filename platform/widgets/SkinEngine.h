#pragma once
// The window skin engine: a skin file of ours gives a table of numbered colours and a Qt style
// sheet; the engine applies the style sheet to the forms and controls it is asked to skin.
//
// Skin file (".ssk", UTF-8 text):
//   [Skin]             Name=...
//   [Colors]           <number>=<colour>   colour text "$00BBGGRR" (or "#RRGGBB")
//   [StyleSheet]       the rest of the file, verbatim; "@<number>" stands for that colour
// Lines starting with ';' in the first two sections are comments.
//
// Rules of the style sheet reach only skinned widgets: write them with the selector
// [skinned="true"] (for example QPushButton[skinned="true"] { ... }). The engine marks every
// widget of a skinned form with that property, except those whose tag is DisabledTag (9999),
// which keep the platform's look.

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QColor>

#include <cstdint>

class QWidget;

class TSkinEngine : public QObject {
    Q_OBJECT
public:
    explicit TSkinEngine(QObject* owner = nullptr);

    // The property that marks a widget as skinned.
    static constexpr const char* SkinnedProperty = "skinned";

    // Reads a skin file. False (and a warning in the log) when the file cannot be read or
    // holds no style sheet and no colour; the engine then keeps its current skin.
    bool LoadFromFile(const QString& fileName);
    // Reads a skin from text (the file's content).
    bool LoadFromText(const QString& text);
    const QString& SkinFile() const noexcept { return FSkinFile; }
    const QString& SkinName() const noexcept { return FSkinName; }

    // On: forms and controls asked for are skinned. Switching off gives every skinned
    // widget its platform look back; switching on skins them again.
    bool Active() const noexcept { return FActive; }
    void SetActive(bool active);

    // Colours by number, $00BBGGRR; a number the skin does not give reads as black (0).
    std::uint32_t Colors(int number) const;
    bool HasColor(int number) const { return FColors.contains(number); }
    void SetColor(int number, std::uint32_t color);
    static QColor ToQColor(std::uint32_t color);
    // The style sheet with every "@<number>" replaced by that colour.
    QString StyleSheet() const;

    // Controls whose tag equals DisabledTag are left unskinned (default 9999).
    int DisabledTag() const noexcept { return FDisabledTag; }
    void SetDisabledTag(int tag) noexcept { FDisabledTag = tag; }

    // Skins a form with all its controls, or one control with its children.
    void SkinForm(QWidget* form);
    void SkinControl(QWidget* control);
    // Gives a widget (and its children) the platform look back.
    void UnskinControl(QWidget* control);
    // Whether the engine skinned the widget (and did not leave it out for its tag).
    static bool IsSkinned(const QWidget* widget);

private:
    void Apply(QWidget* root);
    void Mark(QWidget* root, bool skinned, bool repolish);
    void SetSheetAndMarks(QWidget* root, const QString& sheet, bool skinned);
    static bool ParseColor(const QString& text, std::uint32_t& color);

    bool FActive = true;
    int FDisabledTag = 9999;
    QString FSkinFile;
    QString FSkinName;
    QString FStyleSheet;
    QMap<int, std::uint32_t> FColors;
    QList<QPointer<QWidget>> FSkinned;
};
