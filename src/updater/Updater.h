// One run of Quillmend, and what its two modes share: the log, the progress line and the boxes.
#pragma once

#include "common/ProgramLog.h"
#include "platform/system/Host.h"
#include "platform/system/SingleInstance.h"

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
    // These give the update up. The user is told why once the folder has been tidied and unlocked.
    [[noreturn]] static void Refuse(const QString& text, Box icon);
    [[noreturn]] static void RefuseMissingFile(const QString& path);
    [[noreturn]] static void RefuseLocked();

    // Keeps the program and other updaters out of the folder for as long as the result lives.
    // Refuses when it is not free within `patience`.
    [[nodiscard]] std::unique_ptr<SingleInstance> LockFolder(const QString& folder,
                                                             std::chrono::milliseconds patience = {}) const;
    // Lets the launcher find the program under its new version.
    void RecordVersion(const QString& folder, const QString& programName, Version version);

    // Repeats `work` for as long as it fails and the user answers Retry; Cancel refuses.
    // `detail` is the second line of that question.
    void Insist(const QString& detail, const std::function<void()>& work) const;

    const ::Host Host;
    const ProgramFacts Facts;
    ProgramLog Log;
    std::function<void(const QString& text)> OnProgress;
    // What tells a later run that the update is done: removed once the user has been told of the success.
    QString RemoveOnceTold;
};

// The two modes. Each returns the paragraphs that follow the closing message.
QStringList ProcessCopyList(Updater& updater);
QStringList PerformUpdate(Updater& updater);
