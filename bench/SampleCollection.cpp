#include "SampleCollection.h"

#include "Timing.h"
#include "common/BuildSettings.h"
#include "main/database/Catalogue.h"
#include "main/database/Pictures.h"
#include "main/database/Records.h"
#include "platform/data/FileDatabase.h"

#include <QDir>
#include <QImage>
#include <QRandomGenerator>

#include <filesystem>

namespace {

constexpr int AlbumsPerArtist = 5;
constexpr int AlbumsPerLabel = 100;

const QStringList Adjectives =
    QString(
        "Amber Ancient Bitter Blue Borrowed Broken Burning Célèbre Copper Crooked Distant Dusty Early "
        "Électrique Empty Endless Faded Falling Frozen Gentle Golden Grüne Hidden Hollow Idle Jagged Last "
        "Little Lonely Lost Midnight Narrow Northern Open Pale Paper Quiet Restless Rusty Secret Silent "
        "Silver Slow Summer Tender Última Velvet Wandering Wild Winter Yellow")
        .split(' ');
const QStringList Nouns =
    QString(
        "Afternoon Anchor Avenue Ballad Bridge Café Canción Carousel Chapel Corazón Dancer Daylight Echo "
        "Engine Étude Ferry Fjørd Garden Ghost Harbour Heart Highway Island Journey Kitchen Lantern Letter "
        "Lullaby Mañana Meadow Mirror Moon Morning Nocturne Ocean Orchard Parade Prélude Promise Rain "
        "Rêverie River Season Serenade Shadow Signal Sparrow Station Street Thunder Träume Valley Waltz "
        "Window Zither")
        .split(' ');
const QStringList Links = {"of the", "in the", "for a", "and the", "on the", "under the", "without a"};
const QStringList GivenNames =
    QString(
        "Ada Anaïs Björn Bruno Carla Cyrus Dara Edda Émile Farid Greta Hugo Inés Ivo Jonas José Kaia Lena "
        "Marek Mira Nils Noor Odile Omar Pia Quinn Rosa Søren Talia Teo Uma Viktor Wren Yara Zoë")
        .split(' ');
const QStringList NameStarts =
    QString(
        "Ash Bel Bran Cor Dal Dun Él Fen Gar Hal Ister Jor Kel Lind Mar Mül Nor Öst Pell Quar Ros Sel Thorn "
        "Ul Van Wex Yar")
        .split(' ');
const QStringList NameEnds =
    QString(
        "aby ander ault berg brook by combe dahl ecki ello ford ière ington mere ová quist ström ton wick")
        .split(' ');

class Inventor {
public:
    explicit Inventor(int albums)
    {
        for (int count = 0; count <= albums / AlbumsPerArtist; ++count)
            m_artists << (OneIn(3) ? Surname() + ' ' + Pick(Nouns) + " Band" : Person());
        for (int count = 0; count <= albums / AlbumsPerLabel; ++count)
            m_labels << Surname() + " Records";
    }

    int Between(int lowest, int highest) { return m_random.bounded(lowest, highest + 1); }
    bool OneIn(int cases) { return Between(1, cases) == 1; }

    QString Artist() { return Pick(m_artists); }
    QString Label() { return Pick(m_labels); }
    QString Person() { return Joined({Pick(GivenNames), Surname()}); }

    QString Title()
    {
        switch (Between(1, 5)) {
        case 1:
            return Joined({"The", Pick(Adjectives), Pick(Nouns)});
        case 2:
            return Joined({Pick(Nouns), Pick(Links), Pick(Nouns)});
        case 3:
            return Joined({Pick(Adjectives), Surname(), Pick(Nouns)});
        case 4:
            return Joined({Surname(), Pick(Nouns)});
        default:
            return Joined({Pick(Adjectives), Pick(Nouns), Pick(Links), Pick(Adjectives), Pick(Nouns)});
        }
    }

private:
    static QString Joined(const QStringList& words) { return words.join(' '); }
    QString Pick(const QStringList& words) { return words[Between(0, int(words.size()) - 1)]; }

    QString Surname()
    {
        const QString start = Pick(NameStarts);
        return start + Pick(NameEnds);
    }

    QRandomGenerator m_random{1};
    QStringList m_artists;
    QStringList m_labels;
};

// Twelve digits, distinct for each album and in no order, as a collector comes by them.
QString UPCCodeOf(int album)
{
    constexpr qint64 Codes = 100'000'000'000;
    constexpr qint64 Stride = 61'803'398'877; // shares no factor with Codes
    return QString::number(album * Stride % Codes).rightJustified(12, '0');
}

void AddAlbum(Connection& catalogue, Inventor& invent, const QString& code, bool sortsLast)
{
    const auto add = [&](const QString& table, Fields fields, const Fields& more) {
        fields.insert(fields.end(), {{"CDNumber", code}, {"UPCCode", code}});
        fields.insert(fields.end(), more.begin(), more.end());
        catalogue.Insert(table, fields);
    };

    const bool isCompilation = invent.OneIn(10);
    const QString artist = isCompilation ? QString("Various Artists") : invent.Artist();
    add("Platterbook", TitleFields(sortsLast ? QString("Zydeco in the ") + LastTitleWord : invent.Title()),
        {{"Artist/Composer", artist},
         {"Label", invent.Label()},
         {"Conductor", invent.OneIn(8) ? invent.Person() : QString("")},
         {"#Disks", 1},
         {"ReleaseDate", QString::number(invent.Between(1983, 2025))},
         {"SPAR", invent.Between(1, 3)},
         {"Type", invent.Between(1, 19)}});
    add("MyCDs", {},
        {{"PurchaseDate", QDate(2000, 1, 1).addDays(invent.Between(0, 9000))},
         {"Price", Money{invent.Between(199, 2499)}},
         {"StoreID", invent.Between(1, 7)}});

    for (int track = 1; track <= TracksPerAlbum; ++track) {
        const bool isSought = sortsLast && track == TracksPerAlbum;
        add("CDTitles", TrackTimeFieldsOfSeconds(invent.Between(95, 480)),
            {{"DiscNumber", 1},
             {"TrackNumber", track},
             {"SelectionName", isSought ? QString("Waltz of the ") + LastTrackWord : invent.Title()},
             {"SelectionArtist", isCompilation ? invent.Artist() : artist}});
    }
}

// A cover of the size that a ripping program leaves, with about as much detail as a photograph.
void PaintCover(const QString& path)
{
    constexpr int Side = 500;
    constexpr int Grain = 48;
    QRandomGenerator random(1);
    QImage cover(Side, Side, QImage::Format_RGB32);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x)
            cover.setPixel(x, y,
                           qRgb(x / 3 + random.bounded(Grain), y / 3 + random.bounded(Grain), (x + y) / 5));
    }
    Require(cover.save(path), "a cover can be written");
}

// Every album has a file of its own name; they are links to one picture, which spares the disk.
void AddCovers(const QString& folder, int albums)
{
    const QString picture = folder + "Cover.jpg";
    const QString graphics = Pictures(folder).Folder();
    Require(QDir().mkpath(graphics), "the graphics folder can be made");
    PaintCover(picture);
    for (int album = 1; album <= albums; ++album)
        std::filesystem::create_hard_link(picture.toStdString(),
                                          (graphics + UPCCodeOf(album) + ".jpg").toStdString());
}

} // namespace

void InstallCollection(const QString& folder, int albums)
{
    QFile program(folder + ProductName);
    Require(QDir().mkpath(folder) && program.open(QIODevice::WriteOnly), "the folder can be written");
    for (const QFileInfo& file : QDir(SHIPPED_DIR).entryInfoList(QDir::Files))
        Require(QFile::copy(file.filePath(), folder + file.fileName()),
                "the shipped databases can be copied");

    const auto catalogue = OpenFileDatabase(folder + DefaultCatalogueFile, {});
    catalogue->Execute("PRAGMA cache_size = 100000"); // pages; for this connection only
    Transaction transaction(*catalogue);
    Inventor invent(albums);
    for (int album = 1; album <= albums; ++album)
        AddAlbum(*catalogue, invent, UPCCodeOf(album), album == albums);
    transaction.Commit();
    AddCovers(folder, albums);
}
