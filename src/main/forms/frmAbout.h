// The About box: program, version and database, and the way to the system-information program.
#pragma once

#include "main/forms/AppForm.h"

namespace Ui {
class frmAbout;
}

class frmAbout : public AppForm {
    Q_OBJECT

public:
    explicit frmAbout(AppForm& owner);
    ~frmAbout() override;

private:
    void Form_Load() override;
    void StartSysInfo();
    QString SystemInformationProgram() const;

    const std::unique_ptr<Ui::frmAbout> ui;
};
