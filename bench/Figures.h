// The figures that the program is held to, and how each is measured.
#pragma once

#include "Timing.h"

#include <QTemporaryDir>

// The collections that the figures work on, each made when it is first needed.
class Collections {
public:
    QString FolderWith(int albums) const;

private:
    QTemporaryDir m_temporary;
};

struct Figure {
    QString Name;
    double Limit; // of the ratio
    QString Unit; // of what is compared
    std::function<Comparison(const Collections&)> Measure;
};

std::vector<Figure> Figures();

// Memory is measured in a process of its own: this program, started with this option, a job and a folder.
inline constexpr char PeakMemoryOption[] = "--peak-memory";
// Does the job in this process, and returns the most megabytes that the process has held.
double PeakMemoryOf(const QString& job, const QString& folder);
