// What every window of the main program works with. Start-up owns it and hands it down.
#pragma once

#include "common/ProgramLog.h"
#include "main/database/Catalogue.h"
#include "main/database/Pictures.h"
#include "platform/system/Host.h"

// How a report is delivered. Text is previewed too.
enum class OutputMode : int { PrintWithDialog = 1, View = 2, Print = 3, Pdf = 4, Text = 5 };

struct Context {
    const ::Host& Host;
    const ProgramFacts& Facts;
    ProgramLog& Log;
    ControlDatabase& Control;
    ::Catalogue& Catalogue;

    Pictures Graphics{Facts.ProgramFolder};
    // What the albums' MP3 folders are relative to; found when the main window loads.
    QString MyMusicDirectory;
    // The report menu's last choice; a new tape's liner, for which nobody is asked, goes the same way.
    OutputMode LastOutputMode = OutputMode::View;
    // What the status bar shows for an empty message.
    QString DefaultStatusHint = Facts.HelpFile.isEmpty()
                                    ? QString()
                                    : QString("Press 'F1' for help on this Form or Highlighted Field");
};
