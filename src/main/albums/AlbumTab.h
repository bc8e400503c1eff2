// The main window's first tab: the album's own fields and its cover.
#pragma once

#include "main/albums/RecordTab.h"

namespace Ui {
class AlbumTab;
}
class TrackList;

class AlbumTab : public RecordTab {
    Q_OBJECT

public:
    explicit AlbumTab(BrowseForm& form);
    ~AlbumTab() override;

    void LoadLists();

    // Fills the cleared fields; a row without columns leaves them empty.
    void Display(const Row& row);
    void ShowTracks(const TrackList& tracks);
    void ShowInLibrary(bool isInLibrary);
    // Returns whether the album has a picture.
    bool ShowCover();

    // As they stand in the fields.
    QString CDNumber() const;
    QString UPCCode() const;
    // The UPC code, or the CD number when there is none.
    QString CoverPictureKey() const;
    // The album's rows of DiscNo and MP3Directory, in disc order.
    const Rows& MP3Directories() const { return m_mp3Directories; }

    Recordset& Records() override { return m_form.List(); }
    QWidget* PrepareNew() override;
    QWidget* PrepareModify() override;
    void EditOpened() override;
    void Save() override;

signals:
    void TracksRequested();

private:
    void DeclareFields();
    void LoadMP3Directories();
    void ShowMP3DirectoryFields();
    void ShowMoreMarker(bool hasTracks);
    void txtUPCCode_LostFocus();

    const std::unique_ptr<Ui::AlbumTab> ui;
    CompletionList* const lstLabelName;
    CompletionList* const lstTitle;
    CompletionList* const lstCompSort;
    CompletionList* const lstConductor;
    Rows m_mp3Directories;
    // The UPC code's maker is unknown, so the save records the label that the user types.
    bool m_newManufacturer = false;
};
