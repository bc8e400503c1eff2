// What the covers and liners share. They are cut out along their border and must fit a case, so they
// keep their size on any paper.
#pragma once

#include "main/reports/designs/CatalogueReport.h"

class CaseInsert : public CatalogueReport {
protected:
    explicit CaseInsert(const ReportSources& sources);

    // Shows the picture of the first key that has one in Detail's imgFrontCover.
    void LoadCoverPicture(const QStringList& keys);

    // An album's number, recording code, title, artist, label and conductor, and a rule below them.
    // `box` is the whole block; the title and what is under it begin at `titleLeft`.
    void AddAlbumHeading(const QRect& box, int numberLeft, int titleLeft);
};
