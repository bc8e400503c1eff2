// Turns the scrambled line that a hand-held barcode scanner types into its three plain fields.
// All texts are UTF-8.
#pragma once

#include <string>

class QuenmossDecode {
public:
    // Takes ".serial.type.code." and replaces all three results. Nothing is an error: the first field
    // that is missing or empty leaves its result and the later ones empty.
    void SetScanText(const std::string& sScanText);

    const std::string& SerialNo() const { return m_serialNo; }
    const std::string& CodeType() const { return m_codeType; }
    const std::string& BarCode() const { return m_barCode; }

private:
    std::string m_serialNo;
    std::string m_codeType;
    std::string m_barCode;
};
