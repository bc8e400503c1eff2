#include "main/startup/frmDatabase.h"

#include "main/forms/FieldRules.h"
#include "main/forms/Lists.h"
#include "main/startup/OpenCatalogue.h"
#include "platform/system/Paths.h"
#include "platform/ui/Controls.h"
#include "ui_frmDatabase.h"

frmDatabase::frmDatabase(AppForm& owner) : AppForm(owner), ui(std::make_unique<Ui::frmDatabase>())
{
    ui->setupUi(this);
    DeclareFields({
        {ui->cboDataProvider, "Select a Provider Name from the List"},
        {ui->txtDataSource, "Enter the Database Name (and location as necessary)"},
        {ui->txtServer, "Enter the Server Name"},
        {ui->txtLoginID, "Enter the User Login ID, if any"},
        {ui->txtPassword, "Enter the User Password, if any"},
    });
    connect(ui->cboDataProvider, &QComboBox::currentIndexChanged, this,
            [this] { Run("cboDataProvider_Click", [this] { cboDataProvider_Click(); }); });
    OnClick(ui->cmdBuildConnection, [this] { cmdBuildConnection_Click(); });
    OnClick(ui->cmdBrowse, [this] { cmdBrowse_Click(); });
    OnClick(ui->cmdReturn, [this] { mnuReturn_Click(); });
    OnClick(ui->mnuReturn, [this] { mnuReturn_Click(); });
}

frmDatabase::~frmDatabase() = default;

void frmDatabase::Form_Load()
{
    SetMsgTitle("Select Database");
    ShowProgramDisplay();
    FormDecoration(WindowStyle::AsDesigned);
    InProcedure("frmDatabase:LoadFields", [this] { LoadFields(); });
}

void frmDatabase::LoadFields()
{
    const Catalogue& catalogue = App().Catalogue;
    QComboBox* combo = ui->cboDataProvider;
    {
        const QSignalBlocker quiet(combo);
        for (const DataProvider& provider : App().Control.SupportedProviders()) {
            if (!provider.Description.isEmpty())
                combo->addItem(provider.Description, int(provider.ID));
        }
        combo->setCurrentIndex(combo->count() == 1 ? 0 : combo->findData(int(catalogue.ProviderID)));
    }
    combo->setVisible(combo->count() != 1);
    ui->lblDataProvider->setVisible(combo->count() != 1);
    cboDataProvider_Click();

    SetFieldText(ui->txtDataSource, catalogue.DatabaseName());
    SetFieldText(ui->txtServer, ParseDBConnect(catalogue.ConnectionString, "Server="));
    SetFieldText(ui->txtLoginID, ParseDBConnect(catalogue.ConnectionString, "UID="));
}

Provider frmDatabase::ChosenProvider() const
{
    return ui->cboDataProvider->currentIndex() < 0 ? Provider::None
                                                   : Provider(GetComboValue(ui->cboDataProvider));
}

void frmDatabase::cboDataProvider_Click()
{
    if (ui->cboDataProvider->currentIndex() < 0)
        return;
    const Provider provider = ChosenProvider();
    if (std::exchange(m_shownProvider, provider) != provider) {
        for (QLineEdit* box : {ui->txtDataSource, ui->txtLoginID, ui->txtPassword, ui->txtServer})
            box->clear();
    }
    if (provider < Provider::Jet351 || provider > Provider::MySql) {
        MsgBox("The selected Database Type is not currently supported\nPlease make another selection",
               Box::Information);
        ui->cboDataProvider->setCurrentIndex(-1);
        return;
    }
    const bool isFile = IsFileProvider(provider);
    rtnEnableDisableField(ui->txtLoginID, isFile ? FieldState::Highlighted : FieldState::Editable);
    ui->lblDataSource->setVisible(provider != Provider::Oracle);
    ui->txtDataSource->setVisible(provider != Provider::Oracle);
    ui->lblServer->setVisible(!isFile);
    ui->txtServer->setVisible(!isFile);
    ui->cmdBrowse->setVisible(isFile);
}

void frmDatabase::cmdBuildConnection_Click()
{
    DatabaseLocation location{ChosenProvider(), ui->txtDataSource->text(), ui->txtPassword->text(),
                              ui->txtServer->text(), ui->txtLoginID->text()};
    const Provider provider = location.ProviderID;
    const auto refuse = [this](const QString& message, QWidget* control) {
        MsgBox(message, Box::Exclamation);
        control->setFocus();
    };
    if (provider == Provider::None)
        return refuse("You must select a Provider Name", ui->cboDataProvider);
    if (provider == Provider::SqlServer && location.Server.isEmpty())
        return refuse("You must enter a SQL Server Name", ui->txtServer);
    if ((IsFileProvider(provider) || provider == Provider::MySql) && location.DataSource.isEmpty())
        return refuse("You must enter a Datasource", ui->txtDataSource);

    // The next start may be from another folder.
    if (IsFileProvider(provider))
        location.DataSource = FullPath(location.DataSource);
    const QString connectString = rtnBuildConnectString(location, App().Control.GetProviderName(provider));
    if (!OpenDatabaseConnection(*this, connectString))
        return FocusFirstField();
    App().Catalogue.ProviderID = provider;
    Unload();
}

void frmDatabase::cmdBrowse_Click()
{
    SetFieldText(ui->txtDataSource,
                 InProcedure("frmDatabase:GetDirectory", [this] { return GetDirectory(); }));
    ui->txtDataSource->setFocus();
}

QString frmDatabase::GetDirectory()
{
    return App().Host.Dialogs.OpenFile({.Title = "Open a Database",
                                        .Folder = App().Catalogue.DatabaseFolder(),
                                        .FileName = DefaultCatalogueFile,
                                        .Filter = "Access Files (*.mdb)|*.MDB|All Files (*.*)|*.*",
                                        .DefaultExtension = ".MDB"});
}

void frmDatabase::mnuReturn_Click()
{
    const QString current = App().Catalogue.ConnectionString;
    if (current.isEmpty() || OpenDatabaseConnection(*this, current))
        return Unload();
    MsgBox("You must specify a valid database location", Box::Exclamation);
    FocusFirstField();
}

void frmDatabase::FocusFirstField()
{
    for (QWidget* control :
         std::initializer_list<QWidget*>{ui->cboDataProvider, ui->txtDataSource, ui->txtServer}) {
        if (control->isVisible())
            return control->setFocus();
    }
}
