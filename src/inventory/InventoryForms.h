#pragma once
// The item windows, registered under their form class names so that the pages open them: the
// item card and the item list; and the opener of the item picture window for the grids.

void RegisterInventoryForms();
