#include "updater/frmUpdate.h"

#include "common/Texts.h"
#include "ui_frmUpdate.h"
#include "updater/Updater.h"

#include <QTimer>

namespace {

// Time for the window to be seen.
constexpr std::chrono::seconds StartDelay(1);

} // namespace

frmUpdate::frmUpdate(Updater& updater)
    : Form(updater.Host), m_updater(updater), m_ui(std::make_unique<Ui::frmUpdate>())
{
    m_ui->setupUi(this);
    m_updater.OnProgress = [this](const QString& text) {
        m_ui->lblStatus->setText(text);
        m_updater.Host.Clock.DoEvents();
    };
}

frmUpdate::~frmUpdate()
{
    m_updater.OnProgress = {};
}

void frmUpdate::Form_Load()
{
    QTimer::singleShot(StartDelay, this, [this] { Post("Timer1_Timer", [this] { Timer1_Timer(); }); });
    m_updater.Log.WriteLog("frmUpdate DDIR=" + m_updater.Facts.ProgramFolder);
    m_ui->CompanyName->setText(CompanyCaption(m_updater.Facts.CompanyName));
    m_ui->SubTitle->setText(' ' + m_updater.Facts.ProgramTitle);
    CenterForm();
}

void frmUpdate::Timer1_Timer()
{
    m_updater.Run();
}

// Only before the work has begun, so nothing has been changed.
void frmUpdate::Form_QueryUnload()
{
    m_updater.Host.Lifetime.End(EXIT_FAILURE);
}
