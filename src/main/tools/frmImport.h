// Fetches the titles of the CD in the drive from a CD database and adds them to an album as a new disc.
#pragma once

#include "main/forms/RecordForm.h"
#include "main/tools/DiscImport.h"

namespace Ui {
class frmImport;
}

// The per-user settings of the look-up. The device may be a CUE image; the server is told the address.
inline constexpr char CdDatabaseSection[] = "CD Database";
inline constexpr char CdDeviceSetting[] = "Device";
inline constexpr char CdUserSetting[] = "EMail";

CdBase ConfiguredCdBase(const Context& app);

class frmImport : public RecordForm {
    Q_OBJECT

public:
    frmImport(AppForm& owner, CdBase& lookup, const QString& currentCDNumber, const QString& currentUPCCode);
    ~frmImport() override;

    // Nothing unless tracks have been stored.
    const std::optional<ImportedDisc>& Imported() const { return m_imported; }

protected:
    void Form_Load() override;

private:
    void cmdImport_Click();
    void ImportData(const DiscInfo& disc);

    std::unique_ptr<Ui::frmImport> m_ui;
    CdBase& m_lookup;
    ImportTarget m_target;
    std::optional<ImportedDisc> m_imported;
};
