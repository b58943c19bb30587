#pragma once
// The session of a project's documents (material used, survey, ending): the adjustments' session
// with the project's row held beside the document's own, from the first change of a stored
// document until its save commits, so that two clerks cannot work on one project's document at
// once. A refused commit keeps both held for the document left on screen as typed.

#include "inventory/AdjustmentSession.h"

#include <QtCore/QString>
#include <functional>

class TIBDatabase;
class TIBTransaction;

class TProjectDocumentSession : public TAdjustmentSession {
public:
    // Begins the change of the open document (its right, its row and its project's row held).
    virtual void BeginEdit() = 0;

    int ProjectID = 0;
    // Whether a change begun on a document another user saved meanwhile says so
    // (OnChangedByAnotherUser) before the document is read again.
    bool ShowChangeMessages = false;
    std::function<void()> OnChangedByAnotherUser;

protected:
    // id: the document to open (-1 a new one, 0 none); projectID above 0 goes into a new one.
    TProjectDocumentSession(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int id, int projectID,
                            int userID, bool listMode);
    ~TProjectDocumentSession() override;

    // Holds a stored document not held yet for its first change: refused without the right to
    // edit; check (when given) may ask the clerk and abort; a document another user saved since
    // it was opened is read again (reread); then its row (through a TLocker) and its project's
    // row are held, and a project refused lets the document go too. The document then counts as
    // changed.
    template <class TLocker> void HoldForEdit(const std::function<void()>& reread, const std::function<void()>& check = {})
    {
        HoldForEditWith(
            [this] {
                TLocker locker;
                HoldRecord(locker, FId, FRightEdit);
            },
            reread, check);
    }
    // Holds the project's row (nothing for no project or the one held already); refused with
    // ProjectHeldMessage while another user holds it.
    void LockProject(int projectID);
    virtual QString ProjectHeldMessage() const = 0;
    // Commits the save: a refused commit holds the document again (through BeginEdit) and its
    // project, after refused (when given) has put back what the save changed of the document,
    // and goes on as an error. Afterwards the project is not counted as held.
    void CommitHoldingProject(const std::function<void()>& refused = {});

    bool FListMode;
    int FId;
    int FPresetProject;
    bool FIsNew = false;
    bool FModified = false;
    bool FProjectLocked = false;
    bool FRightDelete = false;

private:
    void HoldForEditWith(const std::function<void()>& holdRecord, const std::function<void()>& reread,
                         const std::function<void()>& check);
};
