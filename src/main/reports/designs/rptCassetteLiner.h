// A cassette's liner: side A in the left column and side B in the right. Its closing message gives
// the time recorded and the time left on each, and names the tracks that went past side B.
#pragma once

#include "main/reports/designs/CaseInsert.h"

#include <array>

class rptCassetteLiner : public CaseInsert {
public:
    explicit rptCassetteLiner(const ReportSources& sources);

    void ActiveReport_ReportEnd() override;

private:
    void PageHeader_Format();
    void ShowSide(const Row& side);
    void detail_Format();
    QString TimesOf(int side, QChar letter) const;
    QString OffTheSides() const;

    QString m_tapeNumber;
    int m_currentSide = 1;
    std::array<qint64, 3> m_sideSeconds{}; // by side; 0 is not used
    qint64 m_sideCapacity = 0;
};
