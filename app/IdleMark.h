#pragma once
// The program's word to whatever drives it from outside that it has taken in what was sent to it.
// Only when started with KESTROVA_IDLE_MARK=<file> (the tests' real-program walks start it so):
// whenever a number is written into "<file>.ask", the program answers it in <file>, once every X
// event that reached the display before the question has been handled and nothing more has
// happened for a short quiet time: "<number> <process id> <active window> <newest window>", the
// windows as X window ids (0 for none), the newest being the last window shown that is still
// visible. Without the variable nothing of this is installed.

// Installs the mark when the variable is set; call once the application object exists.
void InstallIdleMark();
