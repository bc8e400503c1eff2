// The albums by title, with marks for those that have a cover picture and track titles.
#pragma once

#include "main/reports/designs/ListReport.h"

class rptCDsByTitle : public AlbumList {
public:
    explicit rptCDsByTitle(const ReportSources& sources);

private:
    void detail_Format();
    bool HasCoverImage(const QString& upcCode, const QString& cdNumber) const;
    bool CountCDTracks(const QString& cdNumber) const;
};
