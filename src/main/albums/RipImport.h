// Offers to take an album's tracks and cover picture from its MP3 rip.
#pragma once

#include "main/forms/AppForm.h"
#include "main/tools/MP3Folders.h"
#include "platform/system/Files.h"

struct RippedAlbum {
    QString CDNumber;
    QString UPCCode;
    DiscFolders Folders;
    QSet<int> DiscsWithTracks; // which are not imported again

    QString FirstFolder() const { return Folders.isEmpty() ? QString() : Folders.first(); }
    // Whether the two discs' folders are one, however each is written.
    bool HaveOneFolder(int disc, int other, const QString& myMusicDirectory) const;
    // Whether another disc has the same folder.
    bool SharesFolder(int disc, const QString& myMusicDirectory) const;
    // The folders of the discs that have no tracks yet and are ripped, since a set may be ripped a disc at a
    // time: once the album has tracks, a disc is among them only when its folder in the music folder
    // holds MP3 files, and a disc whose folder another disc shares only when it holds files of its own.
    DiscFolders FoldersToImport(const QString& myMusicDirectory) const;
};

class RipImport {
public:
    RipImport(AppForm& form, RippedAlbum album);

    // Called as soon as there is something new for the window to show.
    Form::Handler CoverTaken = [] {};
    Form::Handler DiscDone = [] {};

    // Looks in the first disc's folder, and then in `otherFolder`.
    void CheckForCoverGraphic(const QString& otherFolder = {});
    // Offers the discs to import, if there are any. One whose import stops keeps none, so it is offered
    // again.
    void CheckForTracks();

private:
    void TakeCover(const FileContents& cover);
    QString AskForLocation();
    // False when the catalogue did not take the tracks, and so will not take the next disc's either.
    bool ImportDisc(int disc, const QString& folder);
    bool ImportFiles(int disc, const QStringList& files);

    AppForm& m_form;
    RippedAlbum m_album;
    const QString& m_myMusicDirectory;
};
