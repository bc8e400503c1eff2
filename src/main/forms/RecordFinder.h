// Find and Find Next over a window's list.
#pragma once

#include "platform/data/Recordset.h"

class AppForm;

struct SearchOption {
    QString Caption;
    int Code = 0;
    QString Criteria;          // an SQL condition on the list's table, with one "?" for the search text
    bool MatchesWhole = false; // otherwise the text may stand anywhere in the field
};

// A find that fails leaves the list on the row that it was on.
class RecordFinder {
public:
    explicit RecordFinder(QList<SearchOption> options) : m_options(std::move(options)) {}

    // Asks for searches until one finds a row, which becomes current, or the user gives up.
    bool FindFirst(AppForm& form, Recordset& list);
    // The last search's next match after the current row.
    bool FindNext(Recordset& list) const;
    bool HasSearched() const { return !m_findCriteria.isEmpty(); }

private:
    QList<SearchOption> m_options;
    QString m_cancelledText; // offered again by the next search
    QString m_findCriteria;
    QString m_argument;
};
