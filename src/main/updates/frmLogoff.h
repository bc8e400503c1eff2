// Tells the user why the program cannot go on, and counts down to its end.
#pragma once

#include "main/forms/AppForm.h"

#include <QTimer>

#include <memory>

namespace Ui {
class frmLogoff;
}

class frmLogoff : public AppForm {
    Q_OBJECT

public:
    // Only a user of this level is offered another database.
    static constexpr int AdministratorLevel = 9;

    frmLogoff(AppForm& owner, QString reason, int userLevel);
    ~frmLogoff() override;

    // The window leaves it to its caller to end the run, unless this is set.
    bool WantsLocalDB() const { return m_wantsLocalDB; }

protected:
    void Form_Load() override;

private:
    void Timer1_Timer();
    void cmdLogoff_Click();
    void cmdLocalDB_Click();

    std::unique_ptr<Ui::frmLogoff> m_ui;
    QTimer m_timer{this};
    QString m_reason;
    bool m_wantsLocalDB = false;
};
