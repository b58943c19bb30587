#pragma once
// The whole set of form factories of the page registry (ui/ShowPage.h), taken and put back: a run
// that installs the program's windows for a while (a test) leaves the process with what it found.

#include "ui/ShowPage.h"

#include <QtCore/QHash>
#include <QtCore/QString>

// Every factory registered now, by form class.
QHash<QString, TPageFormFactory> PageFormFactorySet();
// The registry holds exactly these factories afterwards.
void RestorePageFormFactorySet(QHash<QString, TPageFormFactory> factories);
