#include "Figures.h"

#include "Baselines.h"
#include "RunningProgram.h"
#include "SampleCollection.h"
#include "main/database/Catalogue.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

namespace {

// In albums.
constexpr int Large = 50'000;
constexpr int Small = 500;
constexpr int LongReport = 10'000;
constexpr int ShortReport = 1'000;

// The quicker a job, the more its time varies.
constexpr int QuickRounds = 201;
constexpr int ScanRounds = 31;
constexpr int StartRounds = 15;
constexpr int SlowRounds = 5;

constexpr double PlayListMegabytes = 300;
constexpr char AlbumList[] = "SELECT CDNumber FROM Platterbook ORDER BY Title, [Artist/Composer]";
constexpr char WindowJob[] = "window";
constexpr char PlayListJob[] = "play-list";

Comparison AgainstSqlite(const Collections& collections, const std::function<double(RunningProgram&)>& action,
                         const QString& sql, int rows)
{
    const QString folder = collections.FolderWith(Large);
    RunningProgram program(folder);
    const BareSqlite bare(folder + DefaultCatalogueFile);
    return Compare(
        ScanRounds, [&] { return action(program); }, [&] { return bare.Step(sql, rows); });
}

// Calls back once, as the main window is being made: the splash screen and the password check are past.
class AtMainWindow : public QObject {
public:
    explicit AtMainWindow(std::function<void()> call) : m_call(std::move(call))
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent*) override
    {
        if (watched->inherits("MainMenu")) {
            qApp->removeEventFilter(this);
            m_call();
        }
        return false;
    }

private:
    std::function<void()> m_call;
};

// Both sides open the file afresh in each round.
Comparison Start(const Collections& collections)
{
    const QString folder = collections.FolderWith(Large);
    const auto start = [&] {
        QElapsedTimer timer;
        const AtMainWindow beginning([&] { timer.start(); });
        const RunningProgram program(folder);
        Require(timer.isValid(), "the making of the main window is seen");
        return std::chrono::duration<double>(std::chrono::nanoseconds(timer.nsecsElapsed())).count();
    };
    const auto statements = [&] {
        const BareSqlite bare(folder + DefaultCatalogueFile);
        // How many names the generated albums share is left to chance, so only their lists are not counted.
        const QString names = "SELECT DISTINCT %1 FROM %2 ORDER BY %1";
        const auto someNames = [&](const QString& column, const QString& table) {
            return bare.Step(names.arg(column, table), 1, BareSqlite::Rows::AtLeast);
        };
        double seconds = bare.Step(AlbumList, Large) + someNames("SelectionArtist", "CDTitles");
        for (const QString& column : QStringList{"Label", "Title", "[Artist/Composer]", "Conductor"})
            seconds += someNames(column, "Platterbook");
        return seconds;
    };
    return Compare(StartRounds, start, statements);
}

Comparison Open(const Collections& collections)
{
    return AgainstSqlite(collections, &RunningProgram::OpenList, AlbumList, Large);
}

auto Find(const QString& option, const QString& word, const QString& table, const QString& column)
{
    return [=](const Collections& collections) {
        return AgainstSqlite(
            collections, [&](RunningProgram& program) { return program.Search(option, word); },
            "SELECT CDNumber FROM " + table + " WHERE " + column + " LIKE '%" + word + "%'", 1);
    };
}

auto LargeAgainstSmall(double (RunningProgram::*action)())
{
    return [action](const Collections& collections) {
        RunningProgram large(collections.FolderWith(Large));
        RunningProgram small(collections.FolderWith(Small));
        return Compare(
            QuickRounds, [&] { return (large.*action)(); }, [&] { return (small.*action)(); });
    };
}

// Both sides print the same number of rows in a round, so that they are equally exposed to noise.
Comparison ReportGrowth(const Collections& collections)
{
    RunningProgram longer(collections.FolderWith(LongReport));
    RunningProgram shorter(collections.FolderWith(ShortReport));
    const auto shortReports = [&] {
        double seconds = 0;
        for (int albums = 0; albums < LongReport; albums += ShortReport)
            seconds += shorter.PlayListToPdf();
        return seconds;
    };
    return Compare(
        SlowRounds, [&] { return longer.PlayListToPdf(); }, shortReports);
}

Comparison ReportCost(const Collections& collections)
{
    const QString folder = collections.FolderWith(LongReport);
    RunningProgram program(folder);
    const BarePainter bare(program.PlayListPages());
    return Compare(
        SlowRounds, [&] { return program.PlayListToPdf(); },
        [&] { return bare.WritePdf(folder + "Bare.pdf"); });
}

double ChildsPeakMemory(const QString& job, const QString& folder)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {PeakMemoryOption, job, folder});
    child.waitForFinished(-1);
    const double megabytes = child.readAll().trimmed().toDouble();
    Require(megabytes > 0, "the child process reports its memory");
    return megabytes;
}

Comparison WindowMemory(const Collections& collections)
{
    const auto with = [&](int albums) {
        return [folder = collections.FolderWith(albums)] { return ChildsPeakMemory(WindowJob, folder); };
    };
    return Compare(SlowRounds, with(Large), with(0));
}

Comparison ReportMemory(const Collections& collections)
{
    const double megabytes = ChildsPeakMemory(PlayListJob, collections.FolderWith(LongReport));
    return {megabytes, PlayListMegabytes, megabytes / PlayListMegabytes};
}

} // namespace

QString Collections::FolderWith(int albums) const
{
    Require(m_temporary.isValid(), "there is a temporary folder");
    const QString folder = m_temporary.filePath(QString::number(albums) + '/');
    if (!QFile::exists(folder)) {
        InstallCollection(folder, albums);
        // A first start has settings to write and a file to read from the disk, which no figure is about.
        Require(RunningProgram(folder).AlbumCount() == albums, "the program lists every album");
    }
    return folder;
}

std::vector<Figure> Figures()
{
    return {
        {"start", 1.5, "s", Start},
        {"open", 1.5, "s", Open},
        {"next", 1.25, "s", LargeAgainstSmall(&RunningProgram::NextAlbum)},
        {"save", 1.25, "s", LargeAgainstSmall(&RunningProgram::SaveChangedAlbum)},
        {"find-title", 3, "s", Find("Search for CD Title", LastTitleWord, "Platterbook", "Title")},
        {"find-track", 3, "s", Find("Search for Selection Name", LastTrackWord, "CDTitles", "SelectionName")},
        {"report-growth", 1.25, "s", ReportGrowth},
        {"report-cost", 1.5, "s", ReportCost},
        {"memory", 2, "MB", WindowMemory},
        {"report-memory", 1, "MB", ReportMemory},
    };
}

double PeakMemoryOf(const QString& job, const QString& folder)
{
    // The password check briefly takes more memory than a large catalogue does, and would hide it.
    bool isPeakReset = false;
    const AtMainWindow beginning([&] {
        QFile control("/proc/self/clear_refs");
        isPeakReset = control.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && control.write("5") == 1;
    });
    RunningProgram program(folder);
    Require(isPeakReset, "the process's peak can be reset");
    if (job == PlayListJob)
        program.PlayListToPdf();

    // Not getrusage, whose figure starts at the size of the parent process.
    QFile status("/proc/self/status");
    Require(status.open(QIODevice::ReadOnly), "the process's status can be read");
    const auto peak = QRegularExpression(R"(VmHWM:\s*(\d+) kB)").match(QString::fromLatin1(status.readAll()));
    return peak.captured(1).toDouble() * 1024 / 1e6;
}
