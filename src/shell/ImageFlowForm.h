#pragma once
// The explorer window: one panel per section (general ledger, cash and bank, inventory, ...),
// each with labelled pictures that run the main window's actions of the same tag.

#include "ui/AnchestorForm.h"

class QStackedWidget;

class TfrmImageFlow : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmImageFlow(QWidget* owner = nullptr);

    // Brings the panel of the section to the front; unknown sections change nothing.
    void ShowSection(int section);
    int CurrentSection() const;

    void ApplyColorScheme() override;
    void ApplySkin() override {}

protected:
    void FormCreate(QObject* sender) override;

private:
    QStackedWidget* FPanels = nullptr;
};
