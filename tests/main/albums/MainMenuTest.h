// The main window on a fresh catalogue.
#pragma once

#include "main/albums/MainMenu.h"
#include "support/FormTest.h"

#include <QTabWidget>
#include <QTableView>

class MainMenuTest : public FormTest {
protected:
    enum Tab { Album, Tracks, MyCD };

    void GoTo(Tab tab) { Find<QTabWidget>(window, "SSTab1").setCurrentIndex(tab); }
    int TabInFront() const { return Find<QTabWidget>(window, "SSTab1").currentIndex(); }
    QTableView& Grid() const { return Find<QTableView>(window, "grdTracks"); }

    // Not shown yet, so that a test can fill the catalogue first.
    MainMenu window{app};
};
