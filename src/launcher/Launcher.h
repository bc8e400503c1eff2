// Tarnbrook's one job: start the program when the wanted version is installed, else its installer.
#pragma once

#include "common/ProgramLog.h"
#include "platform/system/Shell.h"

class Registry;

// The launcher's exit codes. The caller sees the negative ones as 255 and 253.
enum class LaunchResult : int {
    ProgramStarted = 0,
    InstallerStarted = 1,
    InstallerNotFound = -1,
    Failed = -3
};

// What is to be launched.
struct Product {
    QString ProgramName;
    QString ProgramVersion;
    QString CompanyWord;
};

// The log lies in the temporary folder, since a medium cannot be written to.
LogOptions LauncherLogOptions(const ProgramFacts& facts);

class Launcher {
public:
    Launcher(QString folder, Shell& shell, const Registry& registry, ProgramLog& log)
        : m_folder(std::move(folder)), m_shell(shell), m_registry(registry), m_log(log)
    {}

    // The command line is the program's name, a blank and its version. Without one, DATA.TAG names them.
    LaunchResult Run(const QString& commandLine);

private:
    LaunchResult Launch(const Product& product);
    Product ReadCommandLine(const QString& commandLine);
    Product ReadDataTag();
    bool IsVersionInstalled(const Product& product);
    void RunInstalledProgram(const QString& programName);
    LaunchResult RunInstaller();
    QString GetAppPath(const QString& programName) const;
    LaunchResult ExitWithCode(LaunchResult result);
    void Start(const QString& program, const QString& folder, Kin kin);

    QString m_folder; // where the installer is looked for
    Shell& m_shell;
    const Registry& m_registry;
    ProgramLog& m_log;
};
