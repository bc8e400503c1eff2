// Asks the maker's site whether there is a newer release, and offers it. Nothing that the site sends
// is run: a download is left to the user's browser.
#pragma once

#include "common/ProgramLog.h"
#include "platform/network/Http.h"
#include "platform/system/Host.h"

struct VersionFile;

// The per-user setting that names another update site than the one built in.
inline constexpr char UpdatesSection[] = "Updates";
inline constexpr char UpdateSiteSetting[] = "Site";

// An automatic check keeps quiet unless there is a release to offer.
enum class Automatic : bool { No, Yes };

class UpdateCheck {
public:
    UpdateCheck(const Host& host, const ProgramFacts& facts, ProgramLog& log,
                std::chrono::milliseconds timeOut = std::chrono::seconds(10));

    void mnuUpdateCheck_Click(Automatic automatic);

private:
    void Check(Automatic automatic);
    void OfferPurchase(const VersionFile& release);
    void OfferDownload(const VersionFile& release);
    void ShowInstructions(const VersionFile& release);

    QString NoUpdatesText() const;
    QString AddressOf(const QString& file) const;
    HttpResult Fetch(const QString& file) const;
    void ShellOpenTarget(const QString& address) const;
    Answer Show(const QString& text, Box style) const;

    const Host m_host;
    const ProgramFacts& m_facts;
    ProgramLog& m_log;
    std::chrono::milliseconds m_timeOut;
    QString m_site;
};

// The paragraphs that announce a release, here and in the log-off window.
QString NewVersionText(const QString& version, const ProgramFacts& facts);
