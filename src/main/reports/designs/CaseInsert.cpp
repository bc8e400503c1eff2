#include "main/reports/designs/CaseInsert.h"

#include "platform/ui/Picture.h"

CaseInsert::CaseInsert(const ReportSources& sources) : CatalogueReport(sources)
{
    Border = Qt::blue;
    ExactSize = true;
}

void CaseInsert::LoadCoverPicture(const QStringList& keys)
{
    // The picture that the album's window shows, or none.
    QStringList paths;
    for (const QString& key : keys)
        paths << Sources().Graphics.Find(key);
    ReportControl& cover = Detail["imgFrontCover"];
    cover.Picture = LoadFirstPicture(paths, PrintedPixels(cover.Box.size()));
}

void CaseInsert::AddAlbumHeading(const QRect& box, int numberLeft, int titleLeft)
{
    constexpr TextStyle Code = Arial(12).Bold().Shrinking();
    constexpr TextStyle Words = Arial(10).Squeezing();
    constexpr int ConductorIndent = 1728;
    constexpr int Clearance = 72; // from the next text
    constexpr int Edge = 144;     // from the fold or the cut, so that the cover can be trimmed

    const int top = box.top();
    const int right = box.left() + box.width();
    const int bottom = top + box.height();
    const int width = right - titleLeft - Edge;
    Detail.Add({
        Field("txtTapeNumber", {numberLeft, top, 1728 - Clearance, 360}, Code, "CDNumber"),
        Field("txtTitle1", {titleLeft, top, width, 270}, Words),
        Field("Field1", {titleLeft, top + 270, width, 270}, Words, "Artist/Composer"),
        Field("Field2", {numberLeft, top + 360, 720, 360}, Code, "SPAR Code"),
        Field("txtLabel", {titleLeft, top + 540, 1440, 270}, Words, "Label"),
        Field("txtConductor", {titleLeft + ConductorIndent, top + 540, width - ConductorIndent, 270}, Words,
              "Conductor"),
        Line("Line10", {box.left(), bottom, right, bottom}),
    });
}
