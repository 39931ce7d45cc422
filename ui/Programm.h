#pragma once

class QApplication;

// Creates the program's six windows, each once, in their fixed order, and stores each
// in its program-wide reference: Borkan, InfoBox, RegelnBox, Autor, PasswordDlg, Analyse.
void FensterErzeugen();

// Destroys them again, the main window last.
void FensterZerstoeren();

// The program from its application object to the end: the desktop id, German for Qt's own
// texts, the six windows, the main window shown, the event loop, the windows destroyed.
// The main routine is this call; the start-up benchmark times the same one.
int ProgrammAusfuehren(QApplication& app);
