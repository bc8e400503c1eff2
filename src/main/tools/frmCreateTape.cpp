#include "main/tools/frmCreateTape.h"
#include "ui_frmCreateTape.h"

#include "common/Dates.h"
#include "main/database/Records.h"
#include "main/forms/Lists.h"
#include "platform/ui/Controls.h"

namespace {

// The NoiseReduction.ID that a catalogue may keep for sides with nothing on them.
constexpr int UnusedSideNoiseReduction = -1;

QString ReasonFor(TapeBuild failure)
{
    return failure == TapeBuild::NoTracks ? QString("There are no CD Titles recorded for this CD.")
                                          : QString("There is no tape size recorded for this tape.");
}

} // namespace

frmCreateTape::frmCreateTape(AppForm& owner, Album album, ReportKeys& keys)
    : ToolForm(owner, keys), m_ui(std::make_unique<Ui::frmCreateTape>()), m_album(std::move(album))
{
    m_ui->setupUi(this);
    m_sides = {{{m_ui->txtTitle_0, m_ui->cmdTitle_0, m_ui->txtDateRecorded_0, m_ui->cboNoiseReduction_0},
                {m_ui->txtTitle_1, m_ui->cmdTitle_1, m_ui->txtDateRecorded_1, m_ui->cboNoiseReduction_1}}};
}

frmCreateTape::~frmCreateTape() = default;

void frmCreateTape::Form_Load()
{
    SetUpTool("Create a Tape Playlist from a CD", WindowStyle::AsDesigned);
    DeclareFields({{.Control = m_ui->cboTapeNumber, .Prompt = "Please select a Select an Available Tape"}});
    for (const SideFields& side : m_sides)
        SetUpSide(side);
    LoadTapeLists();

    OnClick(m_ui->optTapeMode_0, [this] { optTapeMode_Click(); });
    OnClick(m_ui->optTapeMode_1, [this] { optTapeMode_Click(); });
    connect(m_ui->cboTapeNumber, &QComboBox::currentIndexChanged, this,
            [this] { Run("cboTapeNumber_Click", [this] { cboTapeNumber_Click(); }); });
    OnClick(m_ui->cmdCreate, [this] { cmdCreate_Click(); });
}

void frmCreateTape::Form_Activate()
{
    ToolForm::Form_Activate();
    EnableTapeFields();
    LockTapeList(true);
}

void frmCreateTape::EnableTapeFields()
{
    SetEditMode();
    // Side 2 may stay unused. Its other fields are optional by their rules, as side 1's are.
    rtnEnableDisableField(m_ui->txtTitle_1, FieldState::Highlighted);
}

void frmCreateTape::SetUpSide(const SideFields& side)
{
    DeclareFields({{.Control = side.Title, .Prompt = "Please enter the Tape Title Information"},
                   {.Control = side.DateRecorded,
                    .Prompt = "Please enter the Date Recorded",
                    .OnLeave = DateRule(side.DateRecorded)},
                   {.Control = side.NoiseReduction, .Prompt = "Please select a Noise Reduction Used"}});
    OnClick(side.TitleFromCD, [this, side] { cmdTitle_Click(side); });
}

void frmCreateTape::LoadTapeLists()
{
    LoadTapeNumbers();
    for (const SideFields& side : m_sides)
        LoadComboFromSQL(DBConnection(), side.NoiseReduction,
                         "SELECT ID, Method FROM NoiseReduction ORDER BY Method", "ID", "Method");
}

void frmCreateTape::LoadTapeNumbers()
{
    const QString sql = m_ui->optTapeMode_1->isChecked() ? ExistingTapesSQL() : NewTapesSQL();
    LoadComboFromSQL(DBConnection(), m_ui->cboTapeNumber, sql, "TapeNumber", "TapeNumber");
}

void frmCreateTape::LockTapeList(bool locked)
{
    rtnEnableDisableField(m_ui->cboTapeNumber, locked ? FieldState::Locked : FieldState::Editable,
                          KeepTabStops::Yes);
}

QString frmCreateTape::ChosenTape() const
{
    return ComboColumnValue(m_ui->cboTapeNumber).Text();
}

void frmCreateTape::DisplayTape()
{
    const TapeSides stored = InProcedure("frmCreateTape:DisplayTape",
                                         [this] { return ReadTapeSides(DBConnection(), ChosenTape()); });
    for (std::size_t side = 0; side < stored.size(); ++side) {
        SetFieldText(m_sides[side].Title, stored[side].Title);
        SetFieldText(m_sides[side].DateRecorded, FormatDate(stored[side].Recorded));
        SetComboElement(m_sides[side].NoiseReduction, stored[side].NoiseReduction);
    }
}

TapeSides frmCreateTape::EnteredSides() const
{
    TapeSides sides;
    std::ranges::transform(m_sides, sides.begin(), [this](const SideFields& side) {
        return TapeSide{side.Title->text(), ParseDate(side.DateRecorded->text(), Today()),
                        ComboColumnValue(side.NoiseReduction)};
    });
    return sides;
}

void frmCreateTape::optTapeMode_Click()
{
    FieldChanged();
    LockTapeList(false);
    LoadTapeNumbers();
    cboTapeNumber_Click();
}

void frmCreateTape::cboTapeNumber_Click()
{
    const QString tape = ChosenTape();
    m_ui->cmdCreate->setEnabled(!tape.isEmpty());
    // When the fields are cleared after a build, that tape stays the one that Print offers.
    if (!IsEditing())
        return;
    m_keys.SelectedTapeNumber = tape;
    if (!tape.isEmpty() && m_ui->optTapeMode_1->isChecked())
        DisplayTape();
}

void frmCreateTape::cmdTitle_Click(const SideFields& side)
{
    SetFieldText(side.Title, m_album.Artist + ": " + m_album.Title);
    SetFieldText(side.DateRecorded, FormatDate(Today()));
}

void frmCreateTape::cmdCreate_Click()
{
    const BusyPointer busy;
    if (!ValidFields())
        return;
    if (m_ui->txtTitle_1->text().isEmpty()) {
        SetFieldText(m_ui->txtTitle_1, BlankTape);
        SetComboElement(m_ui->cboNoiseReduction_1, UnusedSideNoiseReduction);
    }

    TapeBuild result{};
    if (!TryCatalogue(
            [&] { result = BuildTape(DBConnection(), ChosenTape(), m_album.CDNumber, EnteredSides()); }))
        return;
    if (result != TapeBuild::Done) {
        MsgBox(ReasonFor(result) + "\nCreation of Tape Play List canceled", Box::Exclamation);
        return;
    }

    m_keys.SelectedTapeNumber = ChosenTape();
    SetMode(FormMode::View);
    EnableDisableFormFields(false);
    PrintReports(*this, ReportNumber::CassetteLiner, "Cassette Tape Liner", m_keys, App().LastOutputMode);
    ClearFormFields();
    Form_Activate();
}
