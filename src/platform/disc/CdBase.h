// Looks the audio CD in the drive up in an online CD database.
#pragma once

#include "platform/disc/Cddb.h"

#include <chrono>

struct DiscTrack {
    QString Title; // empty when the database has none; "Artist / Title" on a compilation
    int Seconds = 0;

    bool operator==(const DiscTrack&) const = default;
};

struct DiscInfo {
    QString Id;
    QString Title; // "Artist / Title"
    QString Genre;
    QString ExtendedData; // free text; holds "YEAR: 1994" when the year is known
    QList<DiscTrack> Tracks;
};

class CdBase {
public:
    static constexpr std::chrono::seconds DefaultTimeOut{30};

    // `device` is as for ReadTableOfContents. `timeOut` covers a whole look-up.
    CdBase(QString device, CddbClient client, std::chrono::milliseconds timeOut = DefaultTimeOut);
    virtual ~CdBase() = default;

    // Reads the disc and asks `server`, a host name or a whole address. Of several matches the first
    // is taken. Throws LookupFailure.
    DiscInfo Open(const QString& server) const;

    virtual void Eject();

private:
    QString m_device;
    CddbClient m_client;
    std::chrono::milliseconds m_timeOut;
};
