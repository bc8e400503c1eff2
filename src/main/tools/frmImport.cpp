#include "main/tools/frmImport.h"
#include "ui_frmImport.h"

#include "platform/ui/Controls.h"

namespace {

constexpr char AnonymousUser[] = "anonymous@localhost";

constexpr QRect Place(FromTwips(3000), FromTwips(4000), FromTwips(6840), FromTwips(4185));

QString Explanation(LookupProblem problem)
{
    switch (problem) {
    case LookupProblem::NoDisc:
        return "There is no audio CD in the drive.";
    case LookupProblem::BadAddress:
        return "The server location is neither a host name nor a web address.";
    case LookupProblem::Unreachable:
        return "The CD database server could not be reached.";
    case LookupProblem::TimedOut:
        return "The CD database server did not answer in time.";
    case LookupProblem::Refused:
        return "The CD database server refused the request.";
    case LookupProblem::NoMatch:
        return "The CD database has no match for this CD.";
    case LookupProblem::Malformed:
        break;
    }
    return "The reply of the CD database server could not be understood.";
}

// What the owner's fields take, so that an imported text stays savable as the album's window shows it.
ImportSizes SizesOfFields(const QWidget& owner)
{
    const auto size = [&](const QString& name) -> qsizetype {
        return FieldSize(owner.findChild<QWidget*>(name));
    };
    return {size("txtTitle"), size("txtCompSort"), size("txtSelection"), size("txtArtist")};
}

} // namespace

CdBase ConfiguredCdBase(const Context& app)
{
    const auto setting = [&app](const QString& name) {
        return app.Host.Registry.GetSetting(app.Facts.ProgramName, CdDatabaseSection, name);
    };
    const QString user = setting(CdUserSetting);
    return {setting(CdDeviceSetting),
            {user.isEmpty() ? AnonymousUser : user, app.Facts.ProgramTitle, app.Facts.ProgramVersion.Text()}};
}

frmImport::frmImport(AppForm& owner, CdBase& lookup, const QString& currentCDNumber,
                     const QString& currentUPCCode)
    : RecordForm(owner.App(), &owner), m_ui(std::make_unique<Ui::frmImport>()),
      m_lookup(lookup), m_target{currentCDNumber, currentUPCCode, 0, SizesOfFields(owner)}
{
    m_ui->setupUi(this);
}

frmImport::~frmImport() = default;

void frmImport::Form_Load()
{
    SetMsgTitle("Import CD Records");
    LoadFieldsDisabled();
    SetToolbars(Buttons::Return);
    ShowProgramDisplay();
    FormDecoration(WindowStyle::AsDesigned);
    resize(Place.size().expandedTo(minimumSizeHint()));
    move(Place.topLeft());

    DeclareFields({{.Control = m_ui->txtDataSource}});
    OnCommand(Command::Return, [this] { mnuReturn_Click(); });
    OnClick(m_ui->cmdImport, [this] { cmdImport_Click(); });
}

// After a failure the window stays, so that the user can put a disc in or try another server.
void frmImport::cmdImport_Click()
{
    const BusyPointer busy;
    try {
        const DiscInfo disc = m_lookup.Open(m_ui->txtDataSource->text());
        InProcedure("frmImport:ImportData", [&] { ImportData(disc); });
    } catch (const LookupFailure& failure) {
        MsgBox((Explanation(failure.Problem) + '\n' + failure.Detail).trimmed(), Box::Exclamation);
    }
}

void frmImport::ImportData(const DiscInfo& disc)
{
    App().Host.Lifetime.UnwindIfEnded(); // timers ran during the look-up
    if (!TryCatalogue([this] { m_target.DiscNumber = getDiscNo(DBConnection(), m_target.CDNumber); }))
        return;
    if (MsgBox("Do you want to import the track titles for the CD, '" + disc.Title + "' as Disc Number " +
                   QString::number(m_target.DiscNumber),
               Box::YesNo | Box::Question) == Answer::Yes) {
        if (!TryCatalogue([&] { m_imported = ImportDisc(DBConnection(), m_target, disc); },
                          AlreadyAddedMessage))
            return;
        m_lookup.Eject();
    } else {
        Beep();
    }
    mnuReturn_Click();
}
