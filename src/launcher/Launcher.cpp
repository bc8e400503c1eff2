#include "launcher/Launcher.h"

#include "common/BuildSettings.h"
#include "common/Numbers.h"
#include "common/Texts.h"
#include "platform/system/Error.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/Registry.h"
#include "platform/system/Shell.h"

#include <QDir>

LogOptions LauncherLogOptions(const ProgramFacts& facts)
{
    const auto [major, minor, revision] = facts.ProgramVersion;
    return {.Path = WithSeparator(QDir::tempPath()) + facts.ProgramName + ".log",
            .Header = LogHeader(facts, QString::asprintf("%d.%d.%d", major, minor, revision)),
            .ShowsElapsedTime = false};
}

LaunchResult Launcher::Run(const QString& commandLine)
{
    try {
        return ExitWithCode(Launch(commandLine.isEmpty() ? ReadDataTag() : ReadCommandLine(commandLine)));
    } catch (const Error& error) {
        m_log.WriteLog(error.Text());
        return ExitWithCode(LaunchResult::Failed);
    }
}

LaunchResult Launcher::Launch(const Product& product)
{
    if (!product.ProgramName.isEmpty() && !IsPlainFileName(product.ProgramName))
        throw Error(ErrorNumber::InvalidCall, "The program name is not a plain file name");
    if (!IsVersionInstalled(product))
        return RunInstaller();
    RunInstalledProgram(product.ProgramName);
    return LaunchResult::ProgramStarted;
}

Product Launcher::ReadCommandLine(const QString& commandLine)
{
    m_log.WriteLog("Processing Command Line:" + commandLine);
    if (!commandLine.contains(' '))
        throw Error(ErrorNumber::InvalidCall, "The command line is not a program name and a version");
    const Product product{commandLine.section(' ', 0, 0), commandLine.section(' ', 1),
                          CompanyWord(MakerName)};
    m_log.WriteLog("ProgramName:" + product.ProgramName);
    m_log.WriteLog("ProgramVersion:" + product.ProgramVersion);
    m_log.WriteLog("CompanyName:" + product.CompanyWord);
    return product;
}

Product Launcher::ReadDataTag()
{
    // On a medium the launcher lies one folder below the tag file and the installer.
    m_folder = WithSeparator(QDir::cleanPath(m_folder + ".."));
    const QString path = m_folder + "DATA.TAG";
    Product product;
    if (FindPath(path).isEmpty()) {
        m_log.WriteLog("File not found:" + path);
        return product;
    }
    for (const QString& line : SplitLines(ReadTextFile(path))) {
        const QString value = line.section('=', 1);
        if (line.startsWith("Version=")) {
            product.ProgramVersion = value;
            m_log.WriteLog("ProgramVersion:" + value);
        } else if (line.startsWith("Misc=")) {
            product.ProgramName = value;
            m_log.WriteLog("ProgramName:" + value);
        } else if (line.startsWith("Company=")) {
            product.CompanyWord = CompanyWord(value);
            m_log.WriteLog("CompanyName:" + product.CompanyWord);
        }
    }
    return product;
}

bool Launcher::IsVersionInstalled(const Product& product)
{
    const QString key =
        "SOFTWARE\\" + product.CompanyWord + '\\' + product.ProgramName + '\\' + product.ProgramVersion;
    m_log.WriteLog("Looking for Registry Entry:" + key);
    if (m_registry.GetRegistryValue(RegistryRoot::LocalMachine, key, InstalledMarker)) {
        m_log.WriteLog("Application Version already installed");
        return true;
    }
    m_log.WriteLog("Application Version is not installed");
    return false;
}

void Launcher::RunInstalledProgram(const QString& programName)
{
    const QString folder = WithSeparator(GetAppPath(programName));
    const QString program = folder.isEmpty() ? QString() : FindProgram(folder + programName);
    if (program.isEmpty())
        throw Error(ErrorNumber::FileNotFound, "File not found:" + folder + programName);
    Start(program, FolderOf(program), Kin::Own);
}

LaunchResult Launcher::RunInstaller()
{
    const QString path = m_folder + "setup";
    m_log.WriteLog("Executing:" + path);
    const QString installer = FindProgram(path);
    if (installer.isEmpty()) {
        m_log.WriteLog("Executable not found");
        return LaunchResult::InstallerNotFound;
    }
    Start(installer, {}, Kin::Stranger);
    return LaunchResult::InstallerStarted;
}

QString Launcher::GetAppPath(const QString& programName) const
{
    return m_registry.GetRegistryValue(RegistryRoot::LocalMachine, AppPathsKey(programName), "Path")
        .value_or(QString());
}

LaunchResult Launcher::ExitWithCode(LaunchResult result)
{
    m_log.WriteLog("Exiting Application, errCode:" + Str(int(result)));
    m_log.Close();
    return result;
}

void Launcher::Start(const QString& program, const QString& folder, Kin kin)
{
    if (!m_shell.Start(program, folder, kin))
        throw Error(ErrorNumber::PathAccess, "Unable to start:" + program);
}
