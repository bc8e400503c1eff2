// The lists of tracks on covers and liners.
#pragma once

#include "main/reports/designs/CatalogueReport.h"

// Gives the control the row's "Artist: Name (4:35)". The time outlasts any shortening.
void ShowTrack(ReportControl& control, const Row& row, bool withArtist);

// The tracks of all of an album's discs, the smaller the higher their numbers go.
class TrackSubReport : public CatalogueReport {
public:
    void ActiveReport_ReportStart() override;

protected:
    TrackSubReport(const ReportSources& sources, QString name, const QString& cdNumber, int selectionWidth);

private:
    QString m_name;
    QString m_cdNumber;
};

class subCDCover : public TrackSubReport {
public:
    subCDCover(const ReportSources& sources, const QString& cdNumber)
        : TrackSubReport(sources, "subCDCover", cdNumber, 6192)
    {}
};

class subCDTrayLiner : public TrackSubReport {
public:
    subCDTrayLiner(const ReportSources& sources, const QString& cdNumber)
        : TrackSubReport(sources, "subCDTrayLiner", cdNumber, 6624)
    {}
};
