#include "support/TestServer.h"

#include "main/database/Catalogue.h"
#include "support/TestHost.h"

#include <QProcess>
#include <QUuid>

namespace {

// What the program prints; nothing when it fails. Its complaints join the test's own output.
std::optional<QByteArray> Output(const QString& program, const QStringList& arguments,
                                 const QByteArray& input = {})
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

bool ControlServer(const QString& command, const QString& link)
{
    return Output(SCRIPTS_DIR "/test-server", {command, link}).has_value();
}

} // namespace

QString SharedServer()
{
    return qEnvironmentVariable("PLATTERBOOKS_TEST_SERVER");
}

OwnServer::OwnServer(QString link) : Link(std::move(link))
{
    Start();
}

OwnServer::~OwnServer()
{
    ControlServer("remove", Link);
}

void OwnServer::Start() const
{
    if (!ControlServer("start", Link))
        throw std::runtime_error("The test server did not start");
}

void OwnServer::Kill() const
{
    EXPECT_TRUE(ControlServer("kill", Link));
}

ServerCatalogue::ServerCatalogue(const QString& server, const QString& file)
{
    const QStringList login = QString::fromUtf8(ReadFile(server + "/login")).trimmed().split(' ');
    if (login.size() != 3)
        throw std::runtime_error("There is no test server; ctest starts one");
    m_location = {.ProviderID = Provider::MySql,
                  .DataSource = "test_" + QUuid::createUuid().toString(QUuid::Id128),
                  .Password = login[2],
                  .Server = login[0],
                  .UserID = login[1]};

    const auto script = Output(SCRIPTS_DIR "/export-catalogue",
                               {file.isEmpty() ? QString(SHIPPED_DIR "/") + DefaultCatalogueFile : file});
    const QByteArray name = m_location.DataSource.toUtf8();
    if (!script || !RunClient("CREATE DATABASE " + name + "; USE " + name + ";\n" + *script))
        throw std::runtime_error("The catalogue could not be made on the test server");
}

ServerCatalogue::~ServerCatalogue()
{
    RunClient("SET lock_wait_timeout = 1; DROP DATABASE " + m_location.DataSource.toUtf8());
}

bool ServerCatalogue::RunClient(const QByteArray& script) const
{
    const QStringList login{"--no-defaults", "--host=" + m_location.Server, "--user=" + m_location.UserID,
                            "--password=" + m_location.Password};
    return Output("mariadb", login, script).has_value();
}
