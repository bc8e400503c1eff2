#include "RunningProgram.h"

#include "Timing.h"
#include "common/BuildSettings.h"
#include "main/albums/MainMenu.h"
#include "main/reports/Reports.h"
#include "main/reports/designs/BuildReport.h"
#include "main/reports/engine/Layout.h"
#include "main/startup/Startup.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <stdexcept>

namespace {

constexpr char PlayListName[] = "CD Play List";

struct ClockWithoutPauses : SystemClock {
    void Pause(std::chrono::milliseconds) override { SystemClock::Pause({}); }
};

// Nothing that is measured has anything to ask or to report, except where the PDF file goes.
struct Unattended : Dialogs {
    explicit Unattended(QString pdfPath) : PdfPath(std::move(pdfPath)) {}

    Answer MsgBox(const QString& text, Box, const QString&) override
    {
        qFatal("Unexpected message: %s", qUtf8Printable(text));
    }
    QString InputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString OpenFile(const FileRequest&) override { return {}; }
    QString SaveFile(const FileRequest&) override { return PdfPath; }
    void Beep() override {}

    QString PdfPath;
};

template <class T>
T& Child(const QObject& window, const QString& name)
{
    T* child = window.findChild<T*>(name);
    if (!child)
        throw std::runtime_error("The window has no " + name.toStdString());
    return *child;
}

void Paint()
{
    QCoreApplication::processEvents();
}

} // namespace

struct RunningProgram::Parts {
    explicit Parts(const QString& folder) : Dialogs(folder + "PlayList.pdf"), Registry(folder + "registry") {}

    ClockWithoutPauses Clock;
    Unattended Dialogs;
    DesktopShell Shell;
    ::Registry Registry;
    ::Lifetime Lifetime;
    const ::Host Host{Clock, Dialogs, Shell, Registry, Lifetime};
    ::Startup Startup{Host};
};

RunningProgram::RunningProgram(const QString& folder) : m_parts(std::make_unique<Parts>(folder))
{
    m_parts->Startup.Main(folder + ProductName);
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<MainMenu*>(widget); window && &window->App().Host == &m_parts->Host)
            m_window = window;
    }
    Require(m_window && m_window->isVisible(), "the program starts");
    Paint();
}

RunningProgram::~RunningProgram() = default;

int RunningProgram::AlbumCount() const
{
    return m_window->List().RecordCount();
}

void RunningProgram::Command(const QString& action)
{
    QAction& item = Child<QAction>(*m_window, action);
    Require(item.isEnabled(), qUtf8Printable(action + " is enabled"));
    item.trigger();
    Paint();
}

double RunningProgram::OpenList()
{
    Command("movelast");
    const double seconds = SecondsOf([this] { Command("mnuView_1"); });
    Require(m_window->List().AbsolutePosition() == 1, "the list opens on its first album");
    return seconds;
}

double RunningProgram::NextAlbum()
{
    const int position = m_window->List().AbsolutePosition();
    const double seconds = SecondsOf([this] { Command("movenext"); });
    Require(m_window->List().AbsolutePosition() == position + 1, "the next album is shown");
    Require(Child<QWidget>(*m_window, "imgFrontCover").isVisible(), "its cover is shown");
    return seconds;
}

double RunningProgram::SaveChangedAlbum()
{
    Command("movenext");
    Command("modify");
    auto& title = Child<QLineEdit>(*m_window, "txtTitle");
    title.setText(title.text() + " (Live)");
    Paint();
    const double seconds = SecondsOf([this] { Command("save"); });
    Require(m_window->List().Current()["Title"].Text().endsWith(" (Live)"), "the change is saved");
    return seconds;
}

double RunningProgram::Search(const QString& option, const QString& text)
{
    Command("movefirst");
    QElapsedTimer sincePress;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Form*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->IsWaitedFor())
            return;
        user.stop();
        Child<QComboBox>(*dialog, "cboSearchOption").setCurrentText(option);
        Child<QLineEdit>(*dialog, "SearchText").setText(text);
        Paint();
        sincePress.start();
        Child<QAbstractButton>(*dialog, "cmdOption").click();
    });
    user.start();
    Command("search");
    const std::chrono::duration<double> taken = std::chrono::nanoseconds(sincePress.nsecsElapsed());
    Require(m_window->List().AbsolutePosition() == AlbumCount(), "the search finds the last album");
    return taken.count();
}

double RunningProgram::PlayListToPdf()
{
    const QString& path = m_parts->Dialogs.PdfPath;
    QFile::remove(path);
    const double seconds = SecondsOf([this] {
        m_window->Run("PlayList", [this] {
            ReportKeys keys;
            PrintReports(*m_window, ReportNumber::CDPlayList, PlayListName, keys, OutputMode::Pdf);
        });
        Paint();
    });
    Require(QFileInfo(path).size() > 0, "the PDF file is written");
    delete &Child<Form>(*m_window, "frmPreview");
    return seconds;
}

Document RunningProgram::PlayListPages() const
{
    Context& app = m_window->App();
    return Layout::Run(*BuildReport({ReportNumber::CDPlayList, PlayListName, {}, m_window->Today()},
                                    {m_window->DBConnection(), app.Graphics, app.Facts.ProgramFolder}));
}
