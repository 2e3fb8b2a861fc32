#pragma once
// Qt's own file dialog, which the program shows wherever the desktop offers none of its own, in
// German: its model writes sizes and dates in the machine's locale ("2 bytes", "15 Dec" under
// an English or C locale), never in the program's German one, and it opens with columns sized
// for English words ("Verzeichnis" cut to "Ver…nis"). One filter on the application sets every
// file dialog right when it shows, also those of Qt's static functions.
class QFileDialog;

namespace vnx::ui {

// The program's start installs it (PrepareApplication).
void installGermanFileDialogs();
// Sets up one dialog at once (the filter does it at its show); a native dialog is left alone.
void makeFileDialogGerman(QFileDialog* dialog);

} // namespace vnx::ui
