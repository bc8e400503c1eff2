// The main window's third tab: the owner's purchase record of the album, at most one.
#pragma once

#include "main/albums/RecordTab.h"

namespace Ui {
class MyCDTab;
}
class AlbumTab;

class MyCDTab : public RecordTab {
public:
    // A new record belongs to the album in `album`'s fields.
    MyCDTab(BrowseForm& form, const AlbumTab& album);
    ~MyCDTab() override;

    void LoadLists();
    // Returns whether the album is in the owner's library.
    bool LoadMyList(const QString& cdNumber);

    Recordset& Records() override { return m_myCDRecordset; }
    QWidget* PrepareNew() override;
    QWidget* PrepareModify() override { return PrepareNew(); }
    void Save() override;

private:
    const std::unique_ptr<Ui::MyCDTab> ui;
    const AlbumTab& m_album;
    Recordset m_myCDRecordset;
};
