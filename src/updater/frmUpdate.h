// The updater's one window. A second after it has appeared it starts the work, and shows its progress.
#pragma once

#include "platform/ui/Form.h"

#include <memory>

class Updater;

namespace Ui {
class frmUpdate;
}

class frmUpdate : public Form {
    Q_OBJECT

public:
    explicit frmUpdate(Updater& updater);
    ~frmUpdate() override;

protected:
    void Form_Load() override;
    void Form_QueryUnload() override;

private:
    void Timer1_Timer();

    Updater& m_updater;
    std::unique_ptr<Ui::frmUpdate> m_ui;
};
