#include "main/reports/designs/BuildReport.h"

#include "common/Dates.h"
#include "main/reports/designs/rptCDCover.h"
#include "main/reports/designs/rptCDPlayList.h"
#include "main/reports/designs/rptCDTrayLiner.h"
#include "main/reports/designs/rptCDsByTitle.h"
#include "main/reports/designs/rptCDsByType.h"
#include "main/reports/designs/rptCassetteLiner.h"
#include "main/reports/designs/rptDVDCover.h"
#include "main/reports/designs/rptDVDs.h"

namespace {

constexpr char PlayListQuery[] =
    "SELECT Platterbook.[Artist/Composer], Platterbook.ArticleTitle, Platterbook.Title, "
    "Platterbook.CDNumber, Platterbook.[#Disks], Platterbook.UPCCode, "
    "CDTitles.DiscNumber, CDTitles.TrackNumber, CDTitles.SelectionName, CDTitles.SelectionArtist, "
    "CDTitles.TrackTime, CDTitles.NewTrackTime "
    "FROM Platterbook INNER JOIN CDTitles ON Platterbook.CDNumber = CDTitles.CDNumber "
    "ORDER BY Platterbook.[Artist/Composer], Platterbook.Title, Platterbook.CDNumber, "
    "CDTitles.DiscNumber, CDTitles.TrackNumber";

constexpr char AlbumsQuery[] =
    "SELECT Platterbook.[Artist/Composer], Platterbook.ArticleTitle, Platterbook.Title, "
    "Platterbook.Label, Platterbook.CDNumber, Platterbook.UPCCode, Platterbook.[#Disks], "
    "CDType.Description AS TypeOfCD, CDStore.Description AS StoreName, MyCDs.PurchaseDate, MyCDs.Price "
    "FROM ((Platterbook LEFT JOIN CDType ON CDType.Type = Platterbook.Type) "
    "LEFT JOIN MyCDs ON Platterbook.CDNumber = MyCDs.CDNumber) "
    "LEFT JOIN CDStore ON MyCDs.StoreID = CDStore.ID ";
constexpr char ByType[] = "ORDER BY CDType.Description, Platterbook.[Artist/Composer], Platterbook.Title";
constexpr char ByTitle[] = "ORDER BY Platterbook.Title, Platterbook.[Artist/Composer]";

constexpr char DVDsQuery[] =
    "SELECT DVDs.ArticleTitle, DVDs.Title, DVDs.Label, DVDs.Discs, DVDs.ReleaseYear, DVDs.Time, "
    "DVDs.UPCCode, Ratings.Rating "
    "FROM DVDs LEFT JOIN Ratings ON DVDs.RatingID = Ratings.ID "
    "ORDER BY DVDs.Title";

constexpr char TapeQuery[] =
    "SELECT Tapes.TapeNumber, Tapes.Side, Tapes.UseSongWriter, TapeTitles.TrackNumber, "
    "TapeTitles.SelectionName, TapeTitles.SelectionArtist, TapeTitles.TrackTime, TapeTitles.NewTrackTime "
    "FROM Tapes "
    "LEFT JOIN TapeTitles ON Tapes.TapeNumber = TapeTitles.TapeNumber AND Tapes.Side = TapeTitles.Side "
    "WHERE Tapes.TapeNumber = ? "
    "ORDER BY Tapes.Side, TapeTitles.TrackNumber";

constexpr char AlbumQuery[] =
    "SELECT Platterbook.[Artist/Composer], Platterbook.ArticleTitle, Platterbook.Title, Platterbook.Label, "
    "Platterbook.CDNumber, Platterbook.UPCCode, Platterbook.Conductor, CDSpar.[SPAR Code] "
    "FROM Platterbook LEFT JOIN CDSpar ON CDSpar.ID = Platterbook.SPAR "
    "WHERE Platterbook.CDNumber = ?";

constexpr char DVDQuery[] = "SELECT UPCCode FROM DVDs WHERE UPCCode = ?";

// Left, top, right, bottom.
constexpr QMargins PlayListMargins{1080, 720, 1080, 360};
constexpr QMargins ListMargins{720, 720, 720, 360};
constexpr QMargins CassetteMargins{1080, 864, 5400, 7200};
constexpr QMargins TrayMargins{1728, 648, 1872, 8496};
constexpr QMargins CDCoverMargins{2592, 576, 2592, 8496};
constexpr QMargins DVDCoverMargins{1080, 360, 1080, 360};

template <class Report>
std::unique_ptr<CatalogueReport> Build(const ReportRequest& request, const ReportSources& sources,
                                       const QString& sql, const QMargins& margins)
{
    constexpr bool IsList = std::derived_from<Report, ListReport>;

    auto report = std::make_unique<Report>(sources);
    report->Caption = request.Name;
    report->Margins = margins;
    report->DataControl1 = sources.RowsOf(sql, IsList ? Values() : Values{request.Key});
    if (IsList) {
        report->ReportHeader["lblReportHeader"].Text = request.Name;
        if (request.Number != ReportNumber::DVDList)
            report->ReportHeader["lblPageHeader"].Text = "CD Play List";
        report->PageFooter["lblReportName"].Text = "Report - " + request.Name;
        report->PageFooter["lblReportDate"].Text = "Report Printed on " + FormatDate(request.Today);
    }
    return report;
}

} // namespace

std::unique_ptr<CatalogueReport> BuildReport(const ReportRequest& request, const ReportSources& sources)
{
    switch (request.Number) {
    case ReportNumber::CDPlayList:
        return Build<rptCDPlayList>(request, sources, PlayListQuery, PlayListMargins);
    case ReportNumber::CDsByType:
        return Build<rptCDsByType>(request, sources, QString(AlbumsQuery) + ByType, ListMargins);
    case ReportNumber::CassetteLiner:
        return Build<rptCassetteLiner>(request, sources, TapeQuery, CassetteMargins);
    case ReportNumber::CDTrayLiner:
        return Build<rptCDTrayLiner>(request, sources, AlbumQuery, TrayMargins);
    case ReportNumber::CDCover:
        return Build<rptCDCover>(request, sources, AlbumQuery, CDCoverMargins);
    case ReportNumber::DVDList:
        return Build<rptDVDs>(request, sources, DVDsQuery, ListMargins);
    case ReportNumber::CDsByTitle:
        return Build<rptCDsByTitle>(request, sources, QString(AlbumsQuery) + ByTitle, ListMargins);
    case ReportNumber::DVDCover:
        return Build<rptDVDCover>(request, sources, DVDQuery, DVDCoverMargins);
    }
    return nullptr;
}
