#pragma once
// The program's start: what runs before the application object exists (the browser engine's
// preparation), the main window with the side tree menu, and what runs after the message loop.

class TfrmMain;

// Before the application object: the browser engine's cache folder and its "local" scheme.
void PrepareProcessStart();
// After it: the page registry, the main window and the side tree menu inside it (not shown).
TfrmMain* CreateMainWindows();
// Frees the main window and the registry.
void FinishProcess(TfrmMain* mainWindow);
