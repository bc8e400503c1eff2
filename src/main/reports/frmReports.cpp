#include "main/reports/frmReports.h"

#include "main/forms/Lists.h"
#include "main/forms/Toolbar.h"
#include "main/reports/Reports.h"
#include "ui_frmReports.h"

#include <QToolBar>

namespace {

constexpr int ShortWindow = FromTwips(2655);
constexpr int TallWindow = FromTwips(6450);
constexpr int UserLevel = 0; // every user's

// A table from before user levels has no such column.
bool IsPermitted(const Row& report)
{
    return !report.Has("UserLevel") ||
           (!report["UserLevel"].IsNull() && report["UserLevel"].Int() <= UserLevel);
}

RangeRule RuleOf(const Row& report)
{
    const int start = report["UseStartDate"].Bool() ? int(DateFlags::Start) : 0;
    const int end = report["UseEndDate"].Bool() ? int(DateFlags::End) : 0;
    return {report["DateRange"].Int(), DateFlags(start + end)};
}

} // namespace

frmReports::frmReports(AppForm& owner, QString reportFormKey, ReportKeys& keys)
    : AppForm(owner), ui(std::make_unique<Ui::frmReports>()), m_reportFormKey(std::move(reportFormKey)),
      m_keys(keys)
{
    ui->setupUi(this);
    // A calendar hands its focus on to the grid of days inside it.
    DeclareFields({
        {ui->cboReportNames, "Select a Report Name"},
        {ui->calStartDate->focusProxy(), "Select a Report Start Date"},
        {ui->calEndDate->focusProxy(), "Select a Report Ending Date"},
    });
    connect(ui->cboReportNames, &QComboBox::currentIndexChanged, this,
            [this] { Run("cboReportNames_Click", [this] { cboReportNames_Click(); }); });
    for (QCalendarWidget* calendar : {ui->calStartDate, ui->calEndDate}) {
        connect(calendar, &QCalendarWidget::clicked, this,
                [this] { Run("ResetCalendarDates", [this] { ResetCalendarDates(); }); });
    }
}

frmReports::~frmReports() = default;

void frmReports::Form_Load()
{
    SetMsgTitle(App().Facts.ProgramTitle + " - Report Menu");
    InProcedure("SetToolbars", [this] { SetToolbars(); });
    SetPeriod({Today(), Today()});
    ShowCalendars(DateFlags::None);
    FormDecoration(WindowStyle::AsDesigned);
    setWindowTitle(MsgTitle());
    ui->cboReportNames->setFocus();

    m_hasReports = InProcedure(objectName() + ":Form_Activate", [this] { return LoadReportNames(); });
    if (!m_hasReports) {
        MsgBox("There are no reports associated with this form", Box::Information);
        mnuReturn_Click();
    }
}

void frmReports::SetToolbars()
{
    QToolBar& toolbar = *AddToolbar(*this);
    // Gives the menu item a button that does the same, and returns both.
    const auto add = [&](const QString& key, ToolPicture picture, const QString& toolTip, QAction* item,
                         void (frmReports::*click)()) {
        const QList<QAction*> actions{item, AddToolButton(toolbar, key, picture, toolTip)};
        for (QAction* action : actions)
            OnClick(action, std::bind_front(click, this));
        return actions;
    };
    const auto offer = [this](bool offered, const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            action->setEnabled(false);
            action->setVisible(offered);
        }
        if (offered)
            m_outputs += actions;
    };

    using enum ToolPicture;
    const INIData& settings = App().Control.Settings;
    toolbar.addSeparator();
    toolbar.addSeparator();
    offer(true, add("print", Print, "Print Report", ui->mnuPrint, &frmReports::mnuPrint_Click));
    offer(true, add("view", Preview, "View Report", ui->mnuView, &frmReports::mnuView_Click));
    offer(settings.Opt1, add("pdf", Pdf, "Create PDF File", ui->mnuPDF, &frmReports::mnuPDF_Click));
    offer(settings.Opt2, add("text", Text, "Create Text File", ui->mnuText, &frmReports::mnuText_Click));
    toolbar.addSeparator();
    add("return", Return, "Return", ui->mnuReturn, &frmReports::mnuReturn_Click);
}

bool frmReports::LoadReportNames()
{
    Rows reports = App().Control.Db().Query(
        "SELECT * FROM Reports WHERE ReportForm = ? AND IsActive = TRUE ORDER BY ReportName",
        {m_reportFormKey});
    std::erase_if(reports, std::not_fn(IsPermitted));

    QSignalBlocker filling(ui->cboReportNames);
    for (const Row& report : reports) {
        const QString name = report["ReportName"].Text();
        const int number = report["ReportNumber"].Int();
        if (name.isEmpty())
            continue;
        if (number < 0)
            throw Error(ErrorNumber::InvalidCall, "The report '" + name + "' has a negative number");
        ui->cboReportNames->addItem(name, number);
        m_reportFlags[number] = RuleOf(report);
    }
    ui->cboReportNames->setCurrentIndex(-1);
    filling.unblock();

    if (reports.size() == 1)
        ui->cboReportNames->setCurrentIndex(0);
    return !reports.empty();
}

void frmReports::cboReportNames_Click()
{
    for (QAction* output : std::as_const(m_outputs))
        output->setEnabled(true);

    const RangeRule rule = SelectedRule();
    if (rule.Flags == DateFlags::None)
        SetPeriod(AllDates(Today()));
    else
        InProcedure(objectName() + ":SetCalendarDates", [&] { SetCalendarDates(rule); });
    ShowCalendars(rule.Flags);
}

void frmReports::mnuPrint_Click()
{
    SendReport(OutputMode::Print, "Printing");
}

void frmReports::mnuView_Click()
{
    SendReport(OutputMode::View, "Displaying");
}

void frmReports::mnuPDF_Click()
{
    SendReport(OutputMode::Pdf, "Creating PDF File " + App().Facts.ProgramName.toUpper() + ".PDF");
}

void frmReports::mnuText_Click()
{
    SendReport(OutputMode::Text, "Creating Text File " + App().Facts.ProgramName.toUpper() + ".TXT");
}

void frmReports::mnuReturn_Click()
{
    Unload();
}

void frmReports::SendReport(OutputMode mode, const QString& status)
{
    App().LastOutputMode = mode;
    StatusMessage(status);
    RunReport(mode);
    StatusMessage({});
}

void frmReports::RunReport(OutputMode mode)
{
    if (ui->cboReportNames->currentIndex() < 0) {
        MsgBox("You must Select a report", Box::Exclamation);
        ui->cboReportNames->setFocus();
        return;
    }
    // The dates go no further: none of the reports is limited to a period.
    InProcedure(objectName() + ":ResetCalendarDates", [this] { ResetCalendarDates(); });
    PrintReports(*this, ReportNumber(SelectedReportNumber()), ui->cboReportNames->currentText(), m_keys,
                 mode);
}

void frmReports::ShowCalendars(DateFlags flags)
{
    ShowDateControl(ui->calStartDate, flags == DateFlags::Start || flags == DateFlags::Both);
    ShowDateControl(ui->calEndDate, flags == DateFlags::End || flags == DateFlags::Both);
    ui->Frame1->setVisible(flags != DateFlags::None);

    centralWidget()->layout()->activate();
    layout()->activate();
    resize(width(), flags == DateFlags::None ? ShortWindow : TallWindow);
}

void frmReports::ShowDateControl(QCalendarWidget* calendar, bool show)
{
    calendar->setVisible(show);
    (calendar == ui->calStartDate ? ui->lblStartDate : ui->lblEndDate)->setVisible(show);
}

void frmReports::SetCalendarDates(RangeRule rule)
{
    const CalendarCaptions captions = CaptionsOf(rule);
    ui->lblStartDate->setText(captions.Start);
    ui->lblEndDate->setText(captions.End);
    if (const auto period = ProposedPeriod(rule.RangeCode, Today(), FiscalYears()))
        SetPeriod(*period);
}

void frmReports::ResetCalendarDates()
{
    const ReportPeriod chosen{ui->calStartDate->selectedDate(), ui->calEndDate->selectedDate()};
    SetPeriod(ShapedPeriod(SelectedRule(), chosen, Today(), FiscalYears()));
}

void frmReports::SetPeriod(const ReportPeriod& period)
{
    ui->calStartDate->setSelectedDate(period.Start);
    ui->calEndDate->setSelectedDate(period.End);
}

int frmReports::SelectedReportNumber() const
{
    return GetComboValue(ui->cboReportNames);
}

RangeRule frmReports::SelectedRule() const
{
    return m_reportFlags.value(SelectedReportNumber());
}

FiscalYearStart frmReports::FiscalYears() const
{
    return [this](QDate date) { return GetFYStartDate(DBConnection(), date); };
}
