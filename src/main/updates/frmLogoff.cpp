#include "main/updates/frmLogoff.h"

#include "common/Numbers.h"
#include "ui_frmLogoff.h"

#include <QStyle>

namespace {

constexpr int CountdownMs = 30'000;
constexpr int TickMs = 1000;
constexpr int IconSize = 48;

} // namespace

frmLogoff::frmLogoff(AppForm& owner, QString reason, int userLevel)
    : AppForm(owner), m_ui(std::make_unique<Ui::frmLogoff>()), m_reason(std::move(reason))
{
    m_ui->setupUi(this);
    m_ui->imgWarning->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(IconSize));
    m_ui->cmdLocalDB->setVisible(userLevel == AdministratorLevel);
    m_timer.setObjectName("Timer1");

    connect(&m_timer, &QTimer::timeout, this, [this] { Post("Timer1_Timer", [this] { Timer1_Timer(); }); });
    connect(this, &Form::Unloaded, &m_timer, &QTimer::stop);
    OnClick(m_ui->cmdLogoff, [this] { cmdLogoff_Click(); });
    OnClick(m_ui->cmdLocalDB, [this] { cmdLocalDB_Click(); });
}

frmLogoff::~frmLogoff() = default;

void frmLogoff::Form_Load()
{
    // Whoever maintains the catalogue need not wait for the countdown.
    App().Host.Lifetime.CloseAllFiles();
    m_ui->lblMessage->setText(m_reason + App().Facts.ProgramTitle + " will terminate automatically in " +
                              FormatCount(CountdownMs / TickMs) + " seconds.");
    m_ui->ProgressBar1->setRange(0, CountdownMs);
    m_ui->ProgressBar1->setValue(0);
    m_timer.start(TickMs);
    // A main window does not make room for wrapped text by itself.
    setFixedSize(width(), centralWidget()->heightForWidth(width()));
    CenterForm();
}

void frmLogoff::Timer1_Timer()
{
    m_ui->ProgressBar1->setValue(m_ui->ProgressBar1->value() + TickMs);
    if (m_ui->ProgressBar1->value() == CountdownMs)
        Unload();
}

void frmLogoff::cmdLogoff_Click()
{
    Unload();
}

void frmLogoff::cmdLocalDB_Click()
{
    App().Control.Open(ControlDBPath(App().Facts.ProgramFolder, App().Facts.ProgramName));
    m_wantsLocalDB = true;
    Unload();
}
