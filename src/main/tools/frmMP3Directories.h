// Enters the folder of MP3 files for each of an album's discs.
#pragma once

#include "main/forms/RecordForm.h"
#include "main/reports/Reports.h"
#include "main/tools/MP3Folders.h"

class QLineEdit;

namespace Ui {
class frmMP3Directories;
}

class frmMP3Directories : public RecordForm {
    Q_OBJECT

public:
    // The album as its own window shows it.
    struct Album {
        QString CDNumber;
        QString Title;
        QString Discs;
        QString RecordPosition;
        // An album that is still being added cannot have rows yet, so its folders wait here instead.
        DiscFolders* UnsavedFolders = nullptr;
    };

    frmMP3Directories(AppForm& owner, Album album, ReportKeys& keys);
    ~frmMP3Directories() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpDiscRows();
    void LoadFields();
    void DisplayFields();
    void UpdateFields();
    QString GetDirectory(); // empty when the dialog is cancelled

    void mnuSave_Click();
    void mnuCancel_Click();
    void cmdBrowse_Click(QLineEdit* folderBox);

    const std::unique_ptr<Ui::frmMP3Directories> ui;
    Album m_album;
    ReportKeys& m_keys;                  // what Print offers
    QMap<int, QLineEdit*> m_folderBoxes; // of the rows that are shown, by disc number
};
