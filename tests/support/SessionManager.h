// The desktop's session manager, as far as a logout goes, for one program.
#pragma once

#include <QObject>
#include <QString>

#include <memory>

class SessionManager : public QObject {
public:
    SessionManager();
    ~SessionManager() override;

    // For the program's SESSION_MANAGER.
    QString Address() const;
    // Whether the program has joined the session and has nothing left to answer.
    bool IsIdle() const;

    // Asks the program whether it is ready, lets it ask the user, and ends it unless it calls the logout off.
    void LogOut();

private:
    struct Parts;
    const std::unique_ptr<Parts> m_parts;
};
