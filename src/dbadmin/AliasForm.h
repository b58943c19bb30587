#pragma once
// Saved aliases of company databases (name, server, folder or file, internet flag), kept in
// the section Alias of the program's settings; the dialog lists, opens and deletes them.

#include "ui/AnchestorForm.h"

class QListWidget;
class QPushButton;

class TfrmAlias : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmAlias(QWidget* owner = nullptr);

    QListWidget* lstAlias() const { return FlstAlias; }
    QPushButton* btnOpen() const { return FbtnOpen; }
    QPushButton* btnDelete() const { return FbtnDelete; }
    QPushButton* btnCancel() const { return FbtnCancel; }

    // The alias chosen with Open.
    const QString& AliasName() const { return FAliasName; }
    const QString& Server() const { return FServer; }
    const QString& Directory() const { return FDirectory; }
    bool ConnectByWAN() const { return FConnectByWAN; }

    void btnOpenClick();
    void btnDeleteClick();

    // Appends an alias entry; an empty alias, server or directory is refused (the entry's
    // number stays used, and loading skips the incomplete entry).
    static void SaveAlias(const QString& alias, const QString& server, const QString& directory);

protected:
    void FormShow(QObject* sender) override;

private:
    void LoadAliases();
    void UpdateButtons();

    QListWidget* FlstAlias = nullptr;
    QPushButton* FbtnOpen = nullptr;
    QPushButton* FbtnDelete = nullptr;
    QPushButton* FbtnCancel = nullptr;
    QString FAliasName, FServer, FDirectory;
    bool FConnectByWAN = false;
};
