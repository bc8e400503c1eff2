// The main window on a fresh catalogue.
#pragma once

#include "main/albums/MainMenu.h"
#include "support/FormTest.h"
#include "support/PdfFile.h"

#include <QTabWidget>
#include <QTableView>

class MainMenuTest : public FormTest {
protected:
    enum Tab { Album, Tracks, MyCD };

    void GoTo(Tab tab) { Find<QTabWidget>(window, "SSTab1").setCurrentIndex(tab); }
    int TabInFront() const { return Find<QTabWidget>(window, "SSTab1").currentIndex(); }
    QTableView& Grid() const { return Find<QTableView>(window, "grdTracks"); }

    // The text of the tray liner that the window prints.
    QString PrintedLiner()
    {
        const QString path = temporary.filePath("liner.pdf");
        WhenShown("frmReports", [&](Form& menu) {
            Choose(menu, "cboReportNames", "CD Tray Liner");
            WhenShown("frmPreview", [](Form& preview) { preview.close(); });
            dialogs.ExpectInput(path);
            Trigger(menu, "pdf");
            menu.close();
        });
        Trigger(window, "print");
        return PdfFile(path).Text();
    }

    // Not shown yet, so that a test can fill the catalogue first.
    MainMenu window{app};
};
