#include "main/dvds/frmDVDFile.h"

#include "common/Dates.h"
#include "common/Numbers.h"
#include "main/database/Records.h"
#include "main/forms/Lists.h"
#include "main/reports/Reports.h"
#include "platform/ui/Controls.h"
#include "ui_frmDVDFile.h"

namespace {

constexpr int MinutesPerHour = 60;

ListDesign DVDList()
{
    return {
        .Table = "DVDs",
        .Key = "UPCCode",
        .Types = TypeList::DVDs,
        .Noun = "DVD's",
        .Searches = {
            {"Search for DVD Title", 0, FullTitleSQL() + " LIKE ?"},
            {"Search for Star's Name", 1, "Stars LIKE ?"},
            {.Caption = "Search for UPC Code", .Code = 3, .Criteria = "UPCCode = ?", .MatchesWhole = true}}};
}

// Hours and minutes read like minutes and seconds.
QString FormatRunningTime(QTime time)
{
    return time.isValid() ? FormatSeconds(time.hour() * MinutesPerHour + time.minute()) : QString();
}

} // namespace

frmDVDFile::frmDVDFile(AppForm& owner)
    : BrowseForm(owner.App(), &owner, DVDList()), ui(std::make_unique<Ui::frmDVDFile>()),
      lstLabel(new CompletionList("lstLabel", this))
{
    ui->setupUi(this);
    DeclareDVDFields();
}

frmDVDFile::~frmDVDFile() = default;

void frmDVDFile::DeclareDVDFields()
{
    DeclareFields({
        {ui->txtUPCCode, "Please enter the UPC Code", nullptr, [this] { txtUPCCode_LostFocus(); }},
        {ui->txtLabel, "Please enter the DVD Label Name", lstLabel},
        {lstLabel, "List of DVD Labels"},
        {ui->txtTitle, "Please enter the DVD Title"},
        {ui->txtStars, "Please enter the List of Actors & Actresses"},
        {ui->cboType, "Please select a Movie Classification"},
        {ui->cboRating, "Please select a MPAA Rating"},
        {ui->txtDiscs, "Please enter the Number of Discs"},
        {ui->txtTime, "Please enter the Movie Show Time", nullptr,
         TimeRule(ui->txtTime, TimeUnits::HoursAndMinutes)},
        {ui->txtReleaseYear, "Please enter the Year Released (YYYY)"},
        {ui->chkWideScreen, "Wide Screen Format"},
        {ui->chkBW, "Black and White Film?"},
        {ui->cboStore, "Please select a Where Purchased"},
        {ui->txtPurchaseDate, "Please enter the Date Purchased", nullptr, DateRule(ui->txtPurchaseDate)},
        {ui->txtPrice, "Please enter the Price Paid", nullptr, [this] { txtPrice_LostFocus(); }},
        {ui->txtViewDate, "Please enter the Date DVD Was Last Viewed", nullptr, DateRule(ui->txtViewDate)},
        {ui->lstViewDate, "List of Dates DVD was Viewed"},
    });
}

void frmDVDFile::txtUPCCode_LostFocus()
{
    TidyUPCField();
    LookUpLabel(ui->txtLabel);
}

void frmDVDFile::txtPrice_LostFocus()
{
    if (const auto cents = ParsePrice(ui->txtPrice->text()))
        SetFieldText(ui->txtPrice, FormatPrice(*cents));
}

void frmDVDFile::Form_Load()
{
    SetUpWindow(Buttons::Return, {ui->lblView, ui->txtUPCCode, {{ui->mnuView_1, "Title"}}, ui->mnuViewType});
    OnCommand(Command::Print, [this] { mnuPrint_Click(); });
    ui->mnuDatabase->menuAction()->setVisible(false);
    ui->mnuFind->menuAction()->setVisible(false);
    LoadCombos();
    lstLabel->LoadDistinctList(DBConnection(), "DVDs", "Label");
    LoadFields();
}

void frmDVDFile::LoadCombos()
{
    Connection& catalogue = DBConnection();
    LoadComboFromSQL(catalogue, ui->cboType, "SELECT Type, Description FROM DVDTypes ORDER BY Description",
                     "Type", "Description");
    LoadStores(catalogue, ui->cboStore);
    LoadComboFromSQL(catalogue, ui->cboRating, "SELECT ID, Rating FROM Ratings ORDER BY Rating", "ID",
                     "Rating");
}

void frmDVDFile::Form_Activate()
{
    LoadFieldsDisabled();
    if (!IsEditing())
        ResumeViewing();
}

void frmDVDFile::mnuPrint_Click()
{
    ReportKeys keys{.CurrentUPCCode = ui->txtUPCCode->text()};
    ShowReportMenu(*this, keys);
}

void frmDVDFile::DisplayListRecord()
{
    if (List().IsEmpty())
        SetMode(FormMode::Empty);
    DisplayFields();
}

void frmDVDFile::DisplayFields()
{
    InProcedure(objectName() + ":DisplayFields", [this] {
        List().Refresh();
        // An empty list is announced, but not again when an add to it has been given up.
        const bool wasEmpty = Mode() == FormMode::Empty;
        SetMode(List().IsEmpty() ? FormMode::Empty : FormMode::View);
        EnableDisableFormFields(false); // first, or hiding the date box would pass its focus on
        FillFields();
        if (List().IsEmpty() && wasEmpty)
            NoRecordsMessage(*this);
    });
}

void frmDVDFile::FillFields()
{
    ClearFormFields();
    ClearCoverAndViewDates();
    if (!List().IsEmpty())
        DisplayDVD(List().Current());
}

void frmDVDFile::DisplayDVD(const Row& dvd)
{
    const QString upcCode = dvd["UPCCode"].Text();
    SetFieldText(ui->txtTitle, FullTitle(dvd));
    SetFieldText(ui->txtUPCCode, upcCode);
    SetFieldText(ui->txtStars, dvd.Get("Stars").Text());
    SetFieldText(ui->txtLabel, dvd.Get("Label").Text());
    SetComboElement(ui->cboType, dvd.Get("Type"));
    SetFieldText(ui->txtDiscs, dvd.Get("Discs").Text());
    SetFieldText(ui->txtTime, FormatRunningTime(dvd.Get("Time").Time()));
    SetFieldText(ui->txtReleaseYear, dvd.Get("ReleaseYear").Text());
    SetComboElement(ui->cboRating, dvd.Get("RatingID"));
    ui->chkWideScreen->setChecked(dvd.Get("WideScreen").Bool());
    ui->chkBW->setChecked(dvd.Get("B&W").Bool());
    SetFieldText(ui->txtPurchaseDate, FormatDate(dvd.Get("PurchaseDate").Date()));
    SetFieldText(ui->txtPrice, PriceText(dvd.Get("Price")));
    SetComboElement(ui->cboStore, dvd.Get("StoreID"));
    ui->imgFrontCover->DisplayGraphic(App().Graphics, {upcCode});
    LoadViewDates(upcCode);
    OfferViewDate(false);
}

void frmDVDFile::LoadViewDates(const QString& upcCode)
{
    const QString sql = "SELECT LastViewed FROM LastViewed WHERE UPCCode = ? ORDER BY LastViewed DESC";
    for (const Row& viewing : DBConnection().Query(sql, {upcCode}))
        ui->lstViewDate->addItem(locale().toString(viewing.At(0).Date(), QLocale::ShortFormat));
}

void frmDVDFile::ClearCoverAndViewDates()
{
    ui->imgFrontCover->hide();
    ui->lstViewDate->clear();
}

void frmDVDFile::OfferViewDate(bool offer)
{
    ui->lstViewDate->setVisible(!offer);
    ui->txtViewDate->setVisible(offer);
}

QWidget* frmDVDFile::PrepareNew()
{
    ClearCoverAndViewDates();
    ui->chkWideScreen->setChecked(true);
    return PrepareModify();
}

QWidget* frmDVDFile::PrepareModify()
{
    OfferViewDate(true);
    return ui->txtUPCCode;
}

bool frmDVDFile::UpdateFields()
{
    const bool isAdding = Mode() == FormMode::Add;
    QStringList coversLeft;
    if (!TrySave(RecordExistsMessage, [&] { coversLeft = SaveDVD(); }))
        return false;
    EndSavedEdit();
    lstLabel->Learn(ui->txtLabel->text(), Spelling::Replaced);
    if (isAdding)
        List().MoveFirst();
    DisplayFields();
    ShowRecordPosition();
    // The record is saved whatever became of its cover, which the user can still rename by hand.
    if (!coversLeft.isEmpty())
        MsgBox("The DVD is saved under its new code, but its cover could not be renamed to match it "
               "and stays as\n" +
                   coversLeft.join('\n'),
               Box::Exclamation);
    return true;
}

Fields frmDVDFile::TypedDVD() const
{
    const auto minutes = TimeIn(ui->txtTime, TimeUnits::HoursAndMinutes);
    const QTime time = minutes ? QTime(*minutes / MinutesPerHour, *minutes % MinutesPerHour) : QTime();
    return ColumnsToWrite({
        {ui->txtTitle, TitleFields(ui->txtTitle->text())},
        {ui->txtUPCCode, "UPCCode"},
        {ui->txtStars, "Stars"},
        {ui->txtLabel, "Label"},
        {ui->cboType, "Type", ComboColumnValue(ui->cboType)},
        {ui->txtDiscs, "Discs", CountIn(ui->txtDiscs)},
        {ui->txtTime, UnlessNull("Time", time)},
        {ui->txtReleaseYear, "ReleaseYear", CountIn(ui->txtReleaseYear)},
        {ui->cboRating, "RatingID", ComboColumnValue(ui->cboRating)},
        {ui->chkWideScreen, "WideScreen", ui->chkWideScreen->isChecked()},
        {ui->chkBW, "B&W", ui->chkBW->isChecked()},
        {ui->txtPurchaseDate, "PurchaseDate", DateIn(ui->txtPurchaseDate)},
        {ui->txtPrice, "Price", PriceIn(ui->txtPrice)},
        {ui->cboStore, "StoreID", ComboColumnValue(ui->cboStore)},
    });
}

QStringList frmDVDFile::SaveDVD()
{
    const Fields dvd = TypedDVD();
    const Value viewDate = DateIn(ui->txtViewDate);
    const Value upcCode = ui->txtUPCCode->text();
    const auto addViewing = [&] {
        if (!viewDate.IsNull())
            DBConnection().Insert("LastViewed", {{"UPCCode", upcCode}, {"LastViewed", viewDate}});
    };
    if (Mode() == FormMode::Add) {
        List().AddNew(dvd, addViewing);
        return {};
    }

    const Fields oldKey = ColumnsOf(List().Current(), {"UPCCode"});
    List().Update(dvd, [&] {
        if (HasChanged(ui->txtUPCCode))
            DBConnection().Update("LastViewed", {{"UPCCode", upcCode}}, oldKey);
        addViewing();
    });
    // The cover is named by the code, and follows it once the record has.
    if (!HasChanged(ui->txtUPCCode))
        return {};
    const QStringList coversLeft = App().Graphics.Rename(oldKey[0].second.Text(), upcCode.Text());
    for (const QString& cover : coversLeft)
        WriteLog("The cover " + cover + " could not be renamed to go with the code " + upcCode.Text());
    return coversLeft;
}
