#pragma once
// The write of a project document's header row under its number. A new document that still
// carries the number it was proposed when it was opened, taken by another clerk since, is offered
// the next free one (the numbering object's question; No abandons the save silently) and written
// under it; a number the clerk typed, a stored document's number, or a number taken again and
// again, is refused with "%s already exist" and the number box focused.

#include "core/ActivityNumber.h"
#include "core/ProjectResourceString.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"

#include <QtCore/QString>
#include <exception>
#include <functional>

struct TTakenNumberWrite {
    // The unique index of the number column, as the server names it in its refusal.
    QString UniqueIndex;
    // The caption of the number in the refusal ("Used No", "Number").
    QString Caption;
    // Whether the next free number may be offered: a new document not written before.
    bool MayOffer = false;
    // The number proposed when the document was opened.
    QString Proposed;
    std::function<void()> OnFocusNumber;
    // The proposed number was taken: true takes the new one (no question when unset).
    std::function<bool(const QString& oldNumber, const QString& newNumber)> OnConfirmChange;
    // The number now in use, to be shown.
    std::function<void(const QString&)> OnNumberChanged;

    // Runs write (an insert or update of the header under the number) until the row is written;
    // number ends as the one it was written under.
    void Write(TIBSQL& q, TActivityNumber& numbering, QString& number, const std::function<void(const QString&)>& write) const
    {
        numbering.OnFocusNumber = [this](void*) {
            if (OnFocusNumber)
                OnFocusNumber();
        };
        if (OnConfirmChange)
            numbering.OnConfirmChange = [this](void*, const QString& oldNumber, const QString& newNumber) {
                return OnConfirmChange(oldNumber, newNumber);
            };
        QString remembered = Proposed;
        for (int attempt = 0;; ++attempt) {
            try {
                write(number);
                return;
            } catch (const std::exception& e) {
                q.Close();
                const QString message = QString::fromUtf8(e.what()).toUpper();
                if (!message.contains(UniqueIndex.toUpper()))
                    throw;
                if (!MayOffer || number != remembered || attempt >= TActivityNumber::MaxRenumberTries) {
                    if (OnFocusNumber)
                        OnFocusNumber();
                    throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(),
                                           {Caption + QStringLiteral(" '") + number + QLatin1Char('\'')}));
                }
                numbering.ResolveNumberConflict(&q, remembered, number, UniqueIndex, true, false);
                q.Close();
                if (OnNumberChanged)
                    OnNumberChanged(number);
            }
        }
    }
};
