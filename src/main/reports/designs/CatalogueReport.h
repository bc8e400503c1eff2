// What every design of the catalogue starts from.
#pragma once

#include "main/database/Pictures.h"
#include "main/reports/engine/Design.h"
#include "platform/data/Connection.h"

// Where a report's rows and pictures come from.
struct ReportSources {
    Connection& Catalogue;
    Pictures& Graphics;
    QString ProgramFolder;

    // Streams the statement's rows each time it is called.
    ReportRows RowsOf(const QString& sql, const Values& values = {}) const
    {
        return [&catalogue = Catalogue, sql, values](const RowHandler& onRow) {
            catalogue.ForEach(sql, values, onRow);
        };
    }
};

class CatalogueReport : public Design {
public:
    explicit CatalogueReport(const ReportSources& sources) : m_sources(sources) {}

    // What the user is to be told once the pages are made; usually nothing.
    QString ClosingMessage;

protected:
    const ReportSources& Sources() const { return m_sources; }

private:
    ReportSources m_sources;
};
