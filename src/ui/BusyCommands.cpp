/*
 * Counts nested commands, so the cursor override and the button states change only when the count
 * leaves zero or comes back to it.
 */
#include "ui/BusyCommands.h"

#include "vcl/Controls.h"

#include <QtGui/QGuiApplication>

void TBusyCommands::Begin()
{
    if (FCount++ > 0)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    FShowStates();
}

void TBusyCommands::End()
{
    // An error may have given the buttons back already.
    if (FCount > 0 && --FCount == 0) {
        QGuiApplication::restoreOverrideCursor();
        FShowStates();
    }
}

void TBusyCommands::EndAll()
{
    if (FCount == 0)
        return;
    FCount = 0;
    QGuiApplication::restoreOverrideCursor();
    FShowStates();
}

bool TBusyCommands::Run(const std::function<void()>& step)
{
    return RunGuarded([&] {
        try {
            step();
        } catch (...) {
            // The count drops to zero here, so scopes that are still open reach End later and do
            // not restore the cursor a second time.
            EndAll();
            throw;
        }
    });
}
