#pragma once
// The item windows, registered under their form class names so that the pages open them: the
// item card and the item list.

void RegisterInventoryForms();
