#pragma once
// The item windows, registered under their form class names so that the pages open them: the
// item card and the item list; the opener of the item picture window for the grids; and the
// reports the inventory windows print through.

void RegisterInventoryForms();
