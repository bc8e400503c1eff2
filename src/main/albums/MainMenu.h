// The main window: the album editor with its three tabs, and the menus that lead everywhere else.
#pragma once

#include "main/forms/BrowseForm.h"
#include "main/reports/Reports.h"

namespace Ui {
class MainMenu;
}
class AlbumTab;
class MyCDTab;
class RecordTab;
class TracksTab;

class MainMenu : public BrowseForm {
    Q_OBJECT

public:
    explicit MainMenu(Context& context);
    ~MainMenu() override;

    void DisplayFields() override;
    // Shows the album as it is stored now, in the header and on every tab, as a display does.
    void RefreshAlbum();

private:
    enum Tab { AlbumPage = 0, TracksPage = 1, MyCDPage = 2 };

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload() override { mnuExit_Click(); }
    void mnuReturn_Click() override;
    void mnuPrint_Click();

    RecordTab& CurrentTab() const;
    void SelectTab(Tab tab);
    void SSTab1_Click();
    // Brings the tab forward as the one that the commands mean; reads nothing and changes no button.
    void PutTabInFront(int tab);
    void SetToolbarMode() override;

    void DisplayRecord();
    void FillFields() override;
    void DisplayAlbum();
    void DisplayTracks();
    void DisplayListRecord() override;
    void OfferRip();

    Recordset& Records() override;
    bool LocateRecord() override;
    QWidget* PrepareNew() override;
    QWidget* PrepareModify() override;
    void EditOpened() override;
    bool UpdateFields() override;
    QString DeleteQuestion() override;
    void mnuFindNext_Click() override;
    void ContinueTrackEntry();

    const std::unique_ptr<Ui::MainMenu> ui;
    AlbumTab* m_album = nullptr;
    TracksTab* m_tracks = nullptr;
    MyCDTab* m_myCD = nullptr;
    // The album whose tracks and purchase record the other two tabs show; empty when there is none.
    QString m_displayedCDNumber;
    ReportKeys m_keys;
    // The album on display has not been offered what its rip holds yet.
    bool m_ripOfferDue = false;
};
