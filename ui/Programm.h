#pragma once

// Creates the program's five windows, each once, in their fixed order, and stores each
// in its program-wide reference: Borkan, InfoBox, RegelnBox, Autor, PasswordDlg.
void FensterErzeugen();

// Destroys them again, the main window last.
void FensterZerstoeren();
