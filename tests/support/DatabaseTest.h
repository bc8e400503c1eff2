// A program folder with fresh copies of both shipped databases, open. In a run on the server the
// catalogue is a fresh database there.
#pragma once

#include "common/ProgramLog.h"
#include "main/database/Catalogue.h"
#include "support/TestHost.h"
#include "support/TestServer.h"

class DatabaseTest : public HostTest {
protected:
    DatabaseTest();

    Connection& Db() { return catalogue.DBConnection(); }
    // A result from the catalogue, a text for each row with "|" between its columns and NULL for Null.
    QStringList Select(const QString& sql, const Values& values = {});
    QString LogText() const { return QString::fromUtf8(ReadFile(log.Path())); }

    // `title` as typed; `more` are further columns.
    void AddAlbum(const QString& number, const QString& title, const QString& artist, Fields more = {});
    void AddTrack(const QString& album, int disc, int track, const QString& title,
                  std::optional<int> seconds = {}, const QString& artist = "");

    std::optional<ServerCatalogue> serverCatalogue;
    ProgramFacts facts;
    ProgramLog log;
    ControlDatabase control;
    Catalogue catalogue;
};

// Copies both shipped databases into the folder.
void CopyShippedDatabases(const QString& folder);
