// One run of Quillmend, and what its two modes share: the log, the progress line and the boxes.
#pragma once

#include "common/ProgramLog.h"
#include "platform/system/Host.h"

inline constexpr char UpdaterTitle[] = "Fennick Application Update Program";

class Updater {
public:
    // Installs the updater's own fatal-error report.
    Updater(const ::Host& host, ProgramFacts facts);

    // Under its shipped name the updater works off a copy list; under any other it installs a package.
    bool IsCopyListMode() const;
    // Runs that mode and ends the run. Only inside a Guard.
    [[noreturn]] void Run();

    // The file of this name in the updater's folder, else the first "*.dat" there; empty when there is none.
    QString FindDatFile(const QString& name) const;

    void ShowProgress(const QString& destination) const;
    void Tell(const QString& text, Box icon) const;
    // These tell the user why nothing was updated, and end the run.
    [[noreturn]] void Refuse(const QString& text, Box icon);
    [[noreturn]] void RefuseMissingFile(const QString& path);
    // `notes` follow the closing message, a paragraph each.
    [[noreturn]] void Succeed(const QStringList& notes);

    // Repeats `work` for as long as it fails and the user answers Retry; Cancel ends the run.
    // `detail` is the second line of that question.
    void Insist(const QString& detail, const std::function<void()>& work);

    const ::Host Host;
    const ProgramFacts Facts;
    ProgramLog Log;
    std::function<void(const QString& text)> OnProgress;
};

// The two modes. Each ends the run.
[[noreturn]] void ProcessCopyList(Updater& updater);
[[noreturn]] void PerformUpdate(Updater& updater);
