// version.txt, the line in which the update site announces a release.
#pragma once

#include "common/Version.h"

#include <optional>

struct VersionFile {
    Version Released;
    // Named relative to the program's folder on the site; empty when there is none.
    QString Download;
    QString Instructions;
    QString Report;
    Version OldestEntitled; // an older program has to buy the release
    QString ProductPage;

    // The fields are separated by tabs, in the order above, and may be led by one that is not read.
    // A second product page takes the place of the first. Nothing when the line names no version.
    static std::optional<VersionFile> Parse(const QString& text);
};
