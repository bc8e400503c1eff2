// The real program, started in a folder and worked through its windows. Only its pauses are left
// out: it logs, paints and syncs its file as ever. Each action returns the seconds from the user's
// command until the result is painted, and checks that result.
#pragma once

#include "main/reports/engine/Document.h"

#include <memory>

class MainMenu;

class RunningProgram {
public:
    // The folder comes from InstallCollection. Returns with the first album on display.
    explicit RunningProgram(const QString& folder);
    ~RunningProgram();

    int AlbumCount() const;

    double OpenList();
    double NextAlbum();
    double SaveChangedAlbum();
    // From the first album, with the search option of that caption. It has to find the last album.
    double Search(const QString& option, const QString& text);
    double PlayListToPdf();

    // The pages that PlayListToPdf writes.
    Document PlayListPages() const;

private:
    void Command(const QString& action);

    struct Parts;
    const std::unique_ptr<Parts> m_parts;
    MainMenu* m_window = nullptr;
};
