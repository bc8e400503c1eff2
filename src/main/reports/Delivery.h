// Gets a finished report onto paper or into a file, and keeps the user informed.
#pragma once

#include "main/reports/engine/Document.h"

class AppForm;

// Counts a long report's pages in the window's status bar; a short one shows nothing.
PageProgress ProgressIn(AppForm& window, const QString& activity);

enum class AskForPrinter : bool { No, Yes };

// A failure is shown in a message box, and the program goes on.
void PrintReport(AppForm& window, const Document& report, AskForPrinter ask);

// The default name is the program's, in its folder. With neither that nor a name, the user is asked.
void CreatePDFFile(AppForm& window, const Document& report, bool useDefaultName = false,
                   const QString& fileName = {});
