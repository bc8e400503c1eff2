// The DVD window: the collection's DVDs, each with its cover picture and the dates it was viewed.
#pragma once

#include "main/forms/BrowseForm.h"

namespace Ui {
class frmDVDFile;
}

class frmDVDFile : public BrowseForm {
    Q_OBJECT

public:
    explicit frmDVDFile(AppForm& owner);
    ~frmDVDFile() override;

    void DisplayFields() override;

private:
    void Form_Load() override;
    void Form_Activate() override;
    void DeclareDVDFields();
    void txtUPCCode_LostFocus();
    void txtPrice_LostFocus();
    void LoadCombos();
    void mnuPrint_Click();

    void DisplayListRecord() override;
    void FillFields() override;
    void DisplayDVD(const Row& dvd);
    void LoadViewDates(const QString& upcCode);
    void ClearCoverAndViewDates();
    // The box for a new viewing date takes the place of the list of stored ones.
    void OfferViewDate(bool offer);

    QWidget* PrepareNew() override;
    QWidget* PrepareModify() override;
    bool UpdateFields() override;
    Fields TypedDVD() const;
    QStringList SaveDVD(); // the covers that kept the old code's name

    const std::unique_ptr<Ui::frmDVDFile> ui;
    CompletionList* lstLabel;
};
