// Records an album onto a cassette: picks the tape, takes the titles of its sides and prints the liner.
#pragma once

#include "main/tools/Tapes.h"
#include "main/tools/ToolForm.h"

class QComboBox;
class QLineEdit;

namespace Ui {
class frmCreateTape;
}

class frmCreateTape : public ToolForm {
    Q_OBJECT

public:
    // The album as its own window shows it.
    struct Album {
        QString CDNumber;
        QString Artist;
        QString Title;
    };

    frmCreateTape(AppForm& owner, Album album, ReportKeys& keys);
    ~frmCreateTape() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    struct SideFields {
        QLineEdit* Title;
        QAbstractButton* TitleFromCD;
        QLineEdit* DateRecorded;
        QComboBox* NoiseReduction;
    };

    void SetUpSide(const SideFields& side);
    void EnableTapeFields();
    void LoadTapeLists();
    void LoadTapeNumbers();
    void LockTapeList(bool locked);
    QString ChosenTape() const;
    void DisplayTape();
    TapeSides EnteredSides() const;

    void optTapeMode_Click();
    void cboTapeNumber_Click();
    void cmdTitle_Click(const SideFields& side);
    void cmdCreate_Click();

    std::unique_ptr<Ui::frmCreateTape> m_ui;
    Album m_album;
    std::array<SideFields, std::tuple_size_v<TapeSides>> m_sides{};
};
