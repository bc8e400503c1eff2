#include "main/forms/frmSearch.h"

#include "main/forms/Lists.h"
#include "main/forms/Toolbar.h"
#include "platform/ui/Controls.h"
#include "ui_frmSearch.h"

#include <QScreen>

frmSearch::frmSearch(AppForm& owner, const QList<SearchOption>& options, const QString& text)
    : AppForm(owner), ui(std::make_unique<Ui::frmSearch>()), m_options(options)
{
    ui->setupUi(this);
    ui->cmdOption->setIcon(imgPicture(ToolPicture::Search));
    ui->cmdReturn->setIcon(imgPicture(ToolPicture::Return));
    SetFieldText(ui->SearchText, text);
    for (const SearchOption& option : options)
        ui->cboSearchOption->addItem(option.Caption, option.Code);

    const auto clearPrompt = [this] { StatusMessage({}); };
    DeclareFields({
        {.Control = ui->cboSearchOption, .Prompt = "Select an Item to Search for", .OnLeave = clearPrompt},
        {.Control = ui->SearchText,
         .Prompt = "Enter search argument described under 'Search Option'",
         .OnLeave = clearPrompt},
        {ui->cmdOption, "Locate the specified record"},
        {ui->cmdReturn, "Cancel Search"},
    });
    OnClick(ui->cmdOption, [this] { cmdOption_Click(); });
    OnClick(ui->cmdReturn, [this] { Unload(); });
}

frmSearch::~frmSearch() = default;

const SearchOption& frmSearch::ChosenOption() const
{
    return m_options[ui->cboSearchOption->currentIndex()];
}

QString frmSearch::TypedText() const
{
    return ui->SearchText->text();
}

void frmSearch::Form_Load()
{
    AddStatusBar();
    move(screen()->availableGeometry().topLeft() + QPoint(FromTwips(3480), FromTwips(1320)));
}

void frmSearch::Form_Activate()
{
    ui->cboSearchOption->setCurrentIndex(0);
    ui->cboSearchOption->setFocus();
}

void frmSearch::cmdOption_Click()
{
    if (TypedText().trimmed().isEmpty()) {
        Refuse("You must specify a search argument", ui->SearchText);
    } else if (ui->cboSearchOption->currentIndex() < 0 || GetComboValue(ui->cboSearchOption) < 0) {
        Refuse("You must specify a search option", ui->cboSearchOption);
    } else {
        m_searchArgument = TypedText().replace('\'', SQLSingleCharWildcard);
        Unload();
    }
}

void frmSearch::Refuse(const QString& message, QWidget* control)
{
    Beep();
    MsgBox(message, Box::Exclamation);
    control->setFocus();
}
