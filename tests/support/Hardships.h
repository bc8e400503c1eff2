// Conditions under which files cannot be written. Each lasts as long as its object.
#pragma once

#include "support/Testing.h"

#include <QDirIterator>

#include <csignal>

#include <sys/resource.h>
#include <unistd.h>

// Nothing can be written further into a file than `room`.
class FullDisk {
public:
    explicit FullDisk(rlim_t room)
    {
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &m_usual), 0);
        const rlimit full{room, m_usual.rlim_max};
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_usual);
        std::signal(SIGXFSZ, m_handler);
    }
    Q_DISABLE_COPY_MOVE(FullDisk)

private:
    rlimit m_usual{};
    sighandler_t m_handler = std::signal(SIGXFSZ, SIG_IGN);
};

// Access rights mean nothing to root, who therefore hands `folder` to somebody else and acts as them.
class WithoutRoot {
public:
    explicit WithoutRoot(const QString& folder)
    {
        if (m_user != 0)
            return;
        constexpr uid_t Nobody = 65534;
        QDirIterator paths(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotDot,
                           QDirIterator::Subdirectories);
        while (paths.hasNext())
            EXPECT_EQ(lchown(QFile::encodeName(paths.next()).constData(), Nobody, gid_t(-1)), 0);
        EXPECT_EQ(seteuid(Nobody), 0);
    }
    ~WithoutRoot() { EXPECT_EQ(seteuid(m_user), 0); }
    Q_DISABLE_COPY_MOVE(WithoutRoot)

private:
    const uid_t m_user = geteuid();
};
