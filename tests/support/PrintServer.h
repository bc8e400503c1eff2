// A real CUPS server of the test's own, on loopback, with no printer until one is added. It needs
// no privileges and touches nothing outside its temporary folder.
#pragma once

#include "support/Testing.h"

#include <QDir>
#include <QPageSize>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <sys/prctl.h>

#include <csignal>

class PrintServer {
public:
    PrintServer()
    {
        Write("cups-files.conf",
              QString("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                      "StateDir %1/state\nErrorLog %1/error.log\nAccessLog %1/access.log\n"
                      "PageLog %1/page.log\nPrintcap %1/printcap\nFileDevice Yes\n")
                  .arg(m_folder.path()));
        Write("cupsd.conf", "Listen " + Address() +
                                "\nBrowsing No\nWebInterface No\nPreserveJobFiles Yes\n"
                                "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n");
        for (const QString& folder : QStringList{"spool/tmp", "cache", "state"})
            QDir(m_folder.path()).mkpath(folder);

        m_server.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        m_server.start("/usr/sbin/cupsd", {"-f", "-c", m_folder.filePath("cupsd.conf"), "-s",
                                           m_folder.filePath("cups-files.conf")});
        EXPECT_TRUE(QTest::qWaitFor([] { return Answers(); }, Patience))
            << m_server.readAllStandardError().toStdString();
        qputenv("CUPS_SERVER", Address().toUtf8());
    }

    ~PrintServer() { Stop(); }

    // The queue takes jobs but is stopped, so they stay in the spool folder.
    void AddPrinter(const QString& name, QPageSize::PageSizeId paper = QPageSize::Letter)
    {
        const QSize points = QPageSize::sizePoints(paper);
        Write("printer.ppd",
              QString(Driver).arg(QPageSize::key(paper)).arg(points.width()).arg(points.height()));
        Administer("lpadmin", {"-p", name, "-v", "file:///dev/null", "-P", m_folder.filePath("printer.ppd")});
        Administer("cupsaccept", {name});
    }

    // Runs one of the spooler's commands, such as lpadmin or cupsreject.
    static void Administer(const QString& tool, const QStringList& arguments)
    {
        QProcess process;
        process.start("/usr/sbin/" + tool, arguments);
        EXPECT_TRUE(process.waitForFinished(-1) && process.exitCode() == 0)
            << tool << ": " << process.readAllStandardError().toStdString();
    }

    // The documents of the jobs received, oldest first.
    QStringList Jobs() const
    {
        QStringList jobs;
        for (const QFileInfo& file :
             QDir(m_folder.filePath("spool")).entryInfoList({"d*"}, QDir::Files, QDir::Name))
            jobs << file.filePath();
        return jobs;
    }

    // The options that came with the first job, in the spooler's binary form.
    QByteArray FirstTicket()
    {
        Stop(); // the spooler writes them out late
        QFile ticket(m_folder.filePath("spool/c00001"));
        return ticket.open(QIODevice::ReadOnly) ? ticket.readAll() : QByteArray();
    }

private:
    static constexpr int Patience = 30000;
    static constexpr char Driver[] = R"(*PPD-Adobe: "4.3"
*ModelName: "Test printer"
*NickName: "Test printer"
*LanguageEncoding: ISOLatin1
*ColorDevice: True
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *PageSize: PickOne
*DefaultPageSize: %1
*PageSize %1: ""
*CloseUI: *PageSize
*ImageableArea %1: "0 0 %2 %3"
*PaperDimension %1: "%2 %3"
)";

    // One port for the whole process: the CUPS library reads its server's address only once.
    static quint16 Port()
    {
        static const quint16 port = [] {
            QTcpServer probe;
            probe.listen(QHostAddress::LocalHost);
            return probe.serverPort();
        }();
        return port;
    }

    static QString Address() { return "127.0.0.1:" + QString::number(Port()); }

    static bool Answers()
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, Port());
        return socket.waitForConnected();
    }

    void Stop()
    {
        m_server.terminate();
        m_server.waitForFinished();
    }

    void Write(const QString& name, const QString& text)
    {
        QFile file(m_folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    QTemporaryDir m_folder;
    QProcess m_server;
};
