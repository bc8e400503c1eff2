// The main window's first tab: the album's own fields and its cover.
#pragma once

#include "main/albums/RecordTab.h"
#include "main/albums/RipImport.h"

namespace Ui {
class AlbumTab;
}
class TrackList;
struct ReportKeys;

class AlbumTab : public RecordTab {
    Q_OBJECT

public:
    // The folder window prints with `keys`.
    AlbumTab(BrowseForm& form, ReportKeys& keys);
    ~AlbumTab() override;

    void LoadLists();

    // Fills the cleared fields; a row without columns leaves them empty.
    void Display(const Row& row);
    void ShowTracks(const TrackList& tracks);
    void ShowInLibrary(bool isInLibrary);
    void ShowCover();
    bool HasCover() const;

    QWidget* UPCBox() const;

    // As they stand in the fields.
    QString CDNumber() const;
    QString UPCCode() const;
    // Nothing unless the album is marked as ripped and has a folder for its first disc.
    std::optional<RippedAlbum> Rip() const;

    Recordset& Records() override { return m_form.List(); }
    QWidget* PrepareNew() override;
    QWidget* PrepareModify() override;
    void EditOpened() override;
    void Save() override;

signals:
    void TracksRequested();

private:
    void DeclareFields();
    void LearnNames(const Row& album, Spelling spelling);
    void ShowMP3Directories();
    void ShowMP3DirectoryFields();
    void ShowMoreMarker(bool hasTracks);
    void txtUPCCode_LostFocus();
    void cmdMP3Directories_Click();

    const std::unique_ptr<Ui::AlbumTab> ui;
    ReportKeys& m_keys;
    CompletionList* const lstLabelName;
    CompletionList* const lstTitle;
    CompletionList* const lstCompSort;
    CompletionList* const lstConductor;
    // Those of an album that is being added are stored with it.
    DiscFolders m_mp3Directories;
    // The UPC code's maker is unknown, so the save records the label that the user types.
    bool m_newManufacturer = false;
};
