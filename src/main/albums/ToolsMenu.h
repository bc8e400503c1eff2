// The main window's Tools menu: it hands the album on display to a tool, and shows what the tool added.
#pragma once

class MainMenu;
class QAction;
struct ReportKeys;

struct ToolItems {
    QAction* CreateTape;
    QAction* CreateCD;
    QAction* Import;
};

// The tools print with the window's `keys`.
void ConnectToolsMenu(MainMenu& form, ReportKeys& keys, const ToolItems& items);
