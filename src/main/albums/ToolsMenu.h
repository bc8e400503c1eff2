// The main window's Tools menu: it hands the album on display to a tool, and shows what the tool added.
#pragma once

class BrowseForm;

// `form` lists the albums and has the three menu items.
void ConnectToolsMenu(BrowseForm& form);
