#include "main/forms/frmAbout.h"

#include "common/Dates.h"
#include "platform/system/Paths.h"
#include "ui_frmAbout.h"

#include <QAction>

frmAbout::frmAbout(AppForm& owner) : AppForm(owner), ui(std::make_unique<Ui::frmAbout>())
{
    ui->setupUi(this);
    OnClick(ui->cmdOkay, [this] { Unload(); });
    auto* escape = new QAction(this);
    escape->setShortcut(Qt::Key_Escape);
    addAction(escape);
    OnClick(escape, [this] { Unload(); });
    OnClick(ui->cmdSystem, [this] { StartSysInfo(); });
}

frmAbout::~frmAbout() = default;

void frmAbout::Form_Load()
{
    const ProgramFacts& facts = App().Facts;
    const INIData& settings = App().Control.Settings;
    setWindowTitle("About " + facts.ProgramTitle);
    ui->Picture1->setPixmap(windowIcon().pixmap(96));
    ui->Picture2->setPixmap(QIcon(":/pictures/cassette.svg").pixmap(64));

    const QString folder = App().Catalogue.DatabaseFolder();
    const QStringList about{
        facts.ProgramName + " - " + facts.ProgramTitle,
        "Version " + facts.ProgramVersion.Text() + " (" + FormatDate(facts.ProgramDate.date()) + ')',
        "Database last updated: (v" + App().Catalogue.DatabaseVersion + ") ",
        "Database location:     " + (folder.isEmpty() ? App().Catalogue.DatabaseName().toUpper() : folder),
    };
    ui->txtAbout->setPlainText(about.join('\n'));

    QString copyright =
        QString("Copyright © %1 %2").arg(facts.ProgramDate.date().year()).arg(facts.CompanyName);
    QStringList registered{settings.User, settings.Company};
    registered.removeAll(QString());
    if (!registered.isEmpty())
        copyright += "\nRegistered to: " + registered.join(", ");
    ui->txtCopyright->setPlainText(copyright);

    ui->cmdOkay->setFocus();
    CenterForm();
}

void frmAbout::StartSysInfo()
{
    const QString program = SystemInformationProgram();
    if (program.isEmpty() || !App().Host.Shell.Start(program, {}, Kin::Stranger))
        MsgBox("System Information Is Unavailable At This Time", Box::Information);
}

QString frmAbout::SystemInformationProgram() const
{
    const Registry& registry = App().Host.Registry;
    const QString key = "SOFTWARE\\Microsoft\\Shared Tools";
    if (const auto path = registry.GetRegistryValue(RegistryRoot::LocalMachine, key + "\\MSINFO", "PATH"))
        return FindProgram(*path);
    if (const auto folder =
            registry.GetRegistryValue(RegistryRoot::LocalMachine, key + " Location", "MSINFO"))
        return FindProgram(WithSeparator(*folder) + "MSINFO32.EXE");
    return App().Host.Shell.SystemInformationProgram();
}
