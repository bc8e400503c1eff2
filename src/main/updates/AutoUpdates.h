// The setting that runs the update check by itself every so many days, and its menu item.
#pragma once

#include "main/forms/AppForm.h"

// For the main window's load: connects its two update items, then calls rtnSetAutoUpdates.
void SetUpUpdateItems(AppForm& window, QAction* mnuUpdateCheck, QAction* mnuAutoUpdate);

// Gives the item the caption that fits the setting, and runs a check that is due.
void rtnSetAutoUpdates(Context& context, QAction& item);

// Flips and saves the setting, then does the same.
void rtnToggleAutoUpdates(Context& context, QAction& item);
