#pragma once
// The program's start: what runs before the application object exists (the browser engine's
// preparation), the main window with the side tree menu, and what runs after the message loop.

class TfrmMain;

// Before the application object: the browser engine's cache folder and its "local" scheme.
void PrepareProcessStart();
// After the application object, before any window: the program's version (which the about
// and splash windows show), the icon theme of the tool bars and buttons, and the format
// settings of the system's locale (separators, dates, currency).
void PrepareApplication();
// The program's version "major.minor.release.build" as the program file carries it.
void SetProgramVersion();
// Once, after the application object: the themed data grids, the business-object classes and
// every window the pages open by its form class name.
void RegisterProgramWindows();
// Once, after the application object: hands the main window's company commands (data-file
// entry, user editor, password change, aliases, audit-log clearing) to the modules that carry
// them out. Kept out of CreateMainWindows so that what a caller installed in their place stays.
void ConnectCompanyModules();
// After it: the page registry, the main window and the side tree menu inside it (not shown).
TfrmMain* CreateMainWindows();
// A termination request of the system (SIGTERM, SIGINT, SIGHUP) ends the program as File > Exit
// would, without asking anyone: every window waiting for an answer is left, questions asked
// meanwhile get their "No" (typed work is not saved, nothing is backed up), the message loop
// ends with exit code 0 and FinishProcess closes the company.
void QuitOnTerminationSignals(TfrmMain* mainWindow);
// Closes a company still open (without its questions), frees the main window and the registry.
void FinishProcess(TfrmMain* mainWindow);
// The last step before the application object goes: undoes what PrepareApplication set up for
// the whole program (the printed forms' function library leaves the report engine).
void FinishApplication();
