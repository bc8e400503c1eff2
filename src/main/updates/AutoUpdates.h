// The setting that runs the update check by itself every so many days, and its menu item.
#pragma once

#include "main/forms/Context.h"

class QAction;

// Gives the item the caption that fits the setting, and runs a check that is due.
void rtnSetAutoUpdates(Context& context, QAction& item);

// Flips and saves the setting, then does the same.
void rtnToggleAutoUpdates(Context& context, QAction& item);
