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

    // What happens once the program has answered.
    enum class Then { EndsUnlessCalledOff, CalledOffElsewhere, OnlySaved };

    // Asks the program whether it is ready and lets it ask the user; `then` says whether the program ends.
    void LogOut(Then then = Then::EndsUnlessCalledOff);
    // Ends the program without asking it first, as a desktop's "kill client" does.
    void Die();

private:
    struct Parts;
    const std::unique_ptr<Parts> m_parts;
};
