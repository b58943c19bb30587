#pragma once
// The ledger company now lives with the other fixtures; this name still reaches it.
#include "support/LedgerFixture.h"
