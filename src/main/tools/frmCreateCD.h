// Makes an album of an LP that has been copied onto a recordable CD.
#pragma once

#include "main/tools/ToolForm.h"

namespace Ui {
class frmCreateCD;
}

class frmCreateCD : public ToolForm {
    Q_OBJECT

public:
    frmCreateCD(AppForm& owner, ReportKeys& keys);
    ~frmCreateCD() override;

    // The CD number of the last album made; empty when there was none.
    const QString& LastCreated() const { return m_lastCreated; }

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void LoadFiles();
    void CopyCover(const QString& lpNumber, const QString& cdNumber);
    void cmdCreate_Click();

    std::unique_ptr<Ui::frmCreateCD> m_ui;
    QString m_lastCreated;
};
