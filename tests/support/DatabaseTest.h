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
    ~DatabaseTest() override;

    Connection& Db() { return catalogue.DBConnection(); }
    // A result from the catalogue, a text for each row with "|" between its columns and NULL for Null.
    QStringList Select(const QString& sql, const Values& values = {});
    QString LogText() const { return QString::fromUtf8(ReadFile(log.Path())); }

    // `title` as typed; `more` are further columns.
    void AddAlbum(const QString& number, const QString& title, const QString& artist, Fields more = {});
    void AddTrack(const QString& album, int disc, int track, const QString& title,
                  std::optional<int> seconds = {}, const QString& artist = "");

    // Adds a further album, DVD, LP and recorded tape, which any write that loses part of its key will hit.
    // The test fails unless it leaves them untouched. Select does not show them, and neither does a list
    // that a window has loaded before.
    void AddBystanders();

    std::optional<ServerCatalogue> serverCatalogue;
    ProgramFacts facts;
    ProgramLog log;
    ControlDatabase control;
    Catalogue catalogue;

private:
    QStringList BystanderRows();

    QStringList m_bystanders;
};

// Copies both shipped databases into the folder.
void CopyShippedDatabases(const QString& folder);
