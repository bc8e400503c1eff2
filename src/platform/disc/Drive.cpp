#include "platform/disc/Drive.h"

#include <QFile>

#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <algorithm>
#include <memory>

namespace {

using OpenDrive = std::unique_ptr<CdIo_t, decltype(&cdio_destroy)>;

bool IsImage(const QString& device)
{
    return device.endsWith(".cue", Qt::CaseInsensitive);
}

OpenDrive Open(const QString& device)
{
    // The library's own handler ends the process at the first error.
    cdio_log_set_handler([](cdio_log_level_t, const char*) {});
    if (device.isEmpty())
        return {cdio_open(nullptr, DRIVER_DEVICE), cdio_destroy};
    return {cdio_open(QFile::encodeName(device).constData(), IsImage(device) ? DRIVER_BINCUE : DRIVER_DEVICE),
            cdio_destroy};
}

} // namespace

std::optional<TableOfContents> ReadTableOfContents(const QString& device)
{
    const OpenDrive drive = Open(device);
    if (!drive)
        return std::nullopt;
    const track_t first = cdio_get_first_track_num(drive.get());
    const track_t count = cdio_get_num_tracks(drive.get());
    if (first == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK)
        return std::nullopt;

    TableOfContents disc{.LeadOut = cdio_get_track_lba(drive.get(), CDIO_CDROM_LEADOUT_TRACK)};
    for (int track = first; track < first + count; ++track) {
        disc.TrackStarts << cdio_get_track_lba(drive.get(), track);
        if (cdio_get_track_format(drive.get(), track) != TRACK_FORMAT_AUDIO)
            disc.DataTracks << track - first;
    }
    // A position that could not be read is negative.
    if (disc.DataTracks.size() == count || disc.TrackStarts.first() < 0 ||
        !std::ranges::is_sorted(disc.TrackStarts) || disc.LeadOut <= disc.TrackStarts.last())
        return std::nullopt;
    return disc;
}

void EjectDisc(const QString& device)
{
    // Told to eject an image, the library frees it twice.
    if (IsImage(device))
        return;
    CdIo_t* drive = Open(device).release();
    if (!drive)
        return;
    cdio_eject_media(&drive); // may close the drive, and then clears the pointer
    cdio_destroy(drive);
}
