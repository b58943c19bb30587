#pragma once
// The printed-form templates of a new company are made by the template subsystem, which
// installs its creator here; with none installed the new company's step writes nothing.

#include <functional>

class TIBDatabase;
class TIBTransaction;

using TDefaultTemplatesCreator = std::function<void(TIBDatabase* database, TIBTransaction* transaction)>;
// Installs the creator and returns the one it replaces.
TDefaultTemplatesCreator SetDefaultTemplatesCreator(TDefaultTemplatesCreator creator);
// The creator in force; empty when none is installed.
const TDefaultTemplatesCreator& DefaultTemplatesCreator();
