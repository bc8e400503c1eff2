// Version numbers: major, minor and revision, ordered in that sequence.
#pragma once

#include <QString>

#include <compare>

struct Version {
    int Major = 0;
    int Minor = 0;
    int Revision = 0;

    // Takes each part by the number it begins with; a missing part is 0.
    static Version Parse(const QString& text);

    // As in 3.00.0003.
    QString Text() const;

    auto operator<=>(const Version&) const = default; // NOLINT(modernize-use-nullptr): a false alarm
};
