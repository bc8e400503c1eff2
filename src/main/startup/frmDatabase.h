// The location dialog: the user says where the catalogue is, and the dialog tries it.
#pragma once

#include "main/forms/AppForm.h"

namespace Ui {
class frmDatabase;
}

// A connection that opens is left in the context's Catalogue; it is for the caller to store it.
class frmDatabase : public AppForm {
    Q_OBJECT

public:
    explicit frmDatabase(AppForm& owner);
    ~frmDatabase() override;

private:
    void Form_Load() override;
    void Form_Activate() override { FocusFirstField(); }
    void Form_QueryUnload() override { mnuReturn_Click(); }

    void LoadFields();
    void cboDataProvider_Click();
    void cmdBuildConnection_Click();
    void cmdBrowse_Click();
    QString GetDirectory();
    void mnuReturn_Click();
    Provider ChosenProvider() const;
    void FocusFirstField();

    const std::unique_ptr<Ui::frmDatabase> ui;
    Provider m_shownProvider = Provider::None;
};
