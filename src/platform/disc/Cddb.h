// The CDDB protocol, level 6, as it is spoken over HTTP: requests as addresses, replies as values.
#pragma once

#include "platform/disc/LookupFailure.h"
#include "platform/disc/TableOfContents.h"

#include <QMap>
#include <QUrl>

// Who is asking; the protocol wants it with every command.
struct CddbClient {
    QString UserAddress; // e-mail
    QString Program;
    QString Version;
};

// Where the server files a disc.
struct CddbMatch {
    QString Category;
    QString DiscId;

    bool operator==(const CddbMatch&) const = default;
};

struct CddbEntry {
    QString Title;                  // "Artist / Title"; never empty
    QString Genre;                  // may be empty
    QString ExtendedData;           // free text; holds "YEAR: 1994" when the year is known
    QMap<int, QString> TrackTitles; // by position on the disc, from 0
};

QStringList CddbQueryCommand(const TableOfContents& disc);
QStringList CddbReadCommand(const CddbMatch& match);

// `server` is a host name, reached over HTTPS, or a whole address.
QUrl CddbRequest(const QString& server, const QStringList& command, const CddbClient& client);

// The first match of the reply to a query. Throws LookupFailure.
CddbMatch ParseQueryReply(const QByteArray& bytes);

// The entry of the reply to a read. Throws LookupFailure.
CddbEntry ParseReadReply(const QByteArray& bytes);
