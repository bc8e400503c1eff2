#include "main/albums/MyCDTab.h"

#include "common/Dates.h"
#include "main/albums/AlbumTab.h"
#include "main/forms/Lists.h"
#include "platform/ui/Controls.h"
#include "ui_MyCDTab.h"

MyCDTab::MyCDTab(BrowseForm& form, const AlbumTab& album)
    : RecordTab(form), ui(std::make_unique<Ui::MyCDTab>()), m_album(album)
{
    ui->setupUi(this);
    form.DeclareFields({
        {.Control = ui->txtPurchaseDate,
         .Prompt = "Please enter the Date Purchased",
         .OnLeave = form.DateRule(ui->txtPurchaseDate)},
        {ui->txtPrice, "Please enter the Price Paid"},
        {ui->cboStore, "Please select a Store Purchased"},
        {ui->txtReview, "Please enter the Review Information"},
    });
}

MyCDTab::~MyCDTab() = default;

void MyCDTab::LoadLists()
{
    LoadStores(m_form.DBConnection(), ui->cboStore);
}

bool MyCDTab::LoadMyList(const QString& cdNumber)
{
    InProcedure("MainMenu:LoadMyList", [&] {
        Records().Open(
            m_form.DBConnection(),
            {.Table = "MyCDs", .Key = {"CDNumber"}, .Where = "CDNumber = ?", .WhereValues = {cdNumber}});
    });
    const Row row = Records().IsEmpty() ? Row() : Records().Current();
    SetFieldText(ui->txtPurchaseDate, FormatDate(row.Get("PurchaseDate").Date()));
    SetFieldText(ui->txtPrice, PriceText(row.Get("Price")));
    SetComboElement(ui->cboStore, row.Get("StoreID"));
    SetFieldText(ui->txtReview, row.Get("Review").Text());
    return !Records().IsEmpty();
}

QWidget* MyCDTab::PrepareNew()
{
    return ui->txtPurchaseDate;
}

void MyCDTab::Save()
{
    // The album's code is no field of this tab, so it follows the album on every save.
    Store(m_form.ColumnsToWrite({
              {ui->txtPurchaseDate, UnlessNull("PurchaseDate", m_form.DateIn(ui->txtPurchaseDate))},
              {ui->txtPrice, UnlessNull("Price", m_form.PriceIn(ui->txtPrice))},
              {ui->cboStore, UnlessNull("StoreID", ComboColumnValue(ui->cboStore))},
              {ui->txtReview, "Review", FieldText(ui->txtReview)},
          }) + Fields{{"UPCCode", m_album.UPCCode()}},
          {{"CDNumber", m_album.CDNumber()}});
}
