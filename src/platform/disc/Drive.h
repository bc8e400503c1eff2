// The CD drive. `device` is a device file or a CUE image; an empty one is the computer's own drive.
#pragma once

#include "platform/disc/TableOfContents.h"

#include <optional>

// Nothing when there is no drive, no disc, or no music on the disc.
std::optional<TableOfContents> ReadTableOfContents(const QString& device);

// Opens the tray, where there is one.
void EjectDisc(const QString& device);
