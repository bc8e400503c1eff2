// Starts the program, and owns what lives as long as it runs.
#pragma once

#include "main/forms/Context.h"

class MainMenu;
class QSessionManager;
class SingleInstance;

class Startup : public QObject {
    Q_OBJECT

public:
    explicit Startup(const Host& host);
    ~Startup() override;

    // Returns with the main window on the screen, or with the run ended.
    void Main(const QString& programFile);

private:
    void GatherFacts(const QString& programFile);
    void CheckDuplicateInstance();
    void LoadGraphicFiles();
    void ShowMainMenu();
    void QueryLogout(QSessionManager& session);
    bool eventFilter(QObject* watched, QEvent* event) override;

    const Host& m_host;
    QString m_msgTitle;
    ProgramFacts m_facts;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<ProgramLog> m_log;
    ControlDatabase m_control;
    Catalogue m_catalogue;
    std::unique_ptr<Context> m_context;
    std::unique_ptr<MainMenu> m_mainMenu;
};
