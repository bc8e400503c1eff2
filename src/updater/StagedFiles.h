// New files on their way into an installation. Each is first copied beside the file it replaces, so
// that whatever can fail does so while the installation is still untouched; Install only renames.
#pragma once

#include "common/ProgramLog.h"

#include <QMap>

class StagedFiles {
public:
    // The folder and the name of the program whose control database must keep its settings.
    StagedFiles(QString programFolder, QString programName, ProgramLog& log);
    // Removes the copies that were not installed.
    ~StagedFiles();
    Q_DISABLE_COPY_MOVE(StagedFiles)

    // The copy has the access rights of the file it replaces and the source's date and run bits. A
    // control database is given the user's settings, and can be read by its owner only. A file is never
    // copied onto itself. Throws Error, and can then be tried again.
    void Add(const QString& source, const QString& destination, bool isProgram = false);

    // Where the file that Install leaves at `destination` lies now.
    QString Upcoming(const QString& destination) const;
    // Likewise for the control database; it need not exist.
    QString UpcomingControlDatabase() const;

    // Runs the upcoming control database's statements that are newer than `since` on the upcoming
    // catalogue, which is first kept as Install keeps one. `stored` is the settings record's connection
    // string. Throws Error, and has then changed nothing.
    void UpdateCatalogue(const QString& stored, Version since);

    // Puts every copy in its place, the control database and then the program file last. A catalogue
    // that is replaced is kept beside it, under a name not yet in use. Throws Error, and then goes on from
    // there when called again.
    void Install();

    // A paragraph for the user about each catalogue that was kept, or left to its server.
    const QStringList& Notes() const { return m_notes; }

private:
    bool IsControlDatabase(const QString& destination) const;
    void NoteKept(const QString& path, const QString& what, const QString& kept);

    QString m_programFolder;
    QString m_programName;
    ProgramLog& m_log;
    QMap<QString, QString> m_copies; // by their destinations
    QStringList m_notes;
};
