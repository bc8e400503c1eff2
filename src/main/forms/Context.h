// What every window of the main program works with. Start-up owns it and hands it down.
#pragma once

#include "common/ProgramLog.h"
#include "main/database/Catalogue.h"
#include "main/database/Pictures.h"
#include "platform/system/Host.h"

// The keys that one window leaves for the next, chiefly for the reports.
struct Selection {
    QString CurrentCDNumber;
    QString CurrentUPCCode;
    QString SelectedTapeNumber; // empty until a tape has been chosen
};

// How a report is delivered. Text is previewed too.
enum class OutputMode : int { PrintWithDialog = 1, View = 2, Print = 3, Pdf = 4, Text = 5 };

struct Context {
    const ::Host& Host;
    const ProgramFacts& Facts;
    ProgramLog& Log;
    ControlDatabase& Control;
    ::Catalogue& Catalogue;

    Pictures Graphics{Facts.ProgramFolder};
    Selection Current;
    // What the albums' MP3 folders are relative to; found when the main window loads.
    QString MyMusicDirectory;
    OutputMode ReportOutputMode = OutputMode::View; // the last one chosen in the report menu
    // What the status bar shows for an empty message.
    QString DefaultStatusHint = Facts.HelpFile.isEmpty()
                                    ? QString()
                                    : QString("Press 'F1' for help on this Form or Highlighted Field");
};
