// The graphics folder: one picture per album or DVD, named by the record's key.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QStringList>

// A look-up costs the same however many pictures there are: the folder is listed again only after
// it has changed. Names ignore case, and no key can name a file outside the folder.
class Pictures {
public:
    // The graphics folder lies in `parentFolder`.
    explicit Pictures(const QString& parentFolder);

    // Ends with a separator; it need not exist.
    QString Folder() const;

    // The key's ".GIF", ".BMP" and ".JPG" files that exist, in that order.
    QStringList Find(const QString& key);

    // Whether there is a file of that name with any extension.
    bool HasAnyFile(const QString& key);

    // Where the key's ".jpg" file is, or is to be written.
    QString JpegPath(const QString& key) const;

    // For a record whose key has changed: its pictures take the new key's name, unless the new key has
    // a picture already; other files of those names stay. Returns the pictures left under the old name.
    QStringList Rename(const QString& oldKey, const QString& newKey);

private:
    QStringList FilesOf(const QString& key);

    QString m_parentFolder;
    QString m_listedFolder;
    QDateTime m_listedChange;
    QHash<QString, QStringList> m_filesByKey;
};

// The keys that an album's cover is looked for under, in order; a new cover takes the first.
QStringList CoverPictureKeys(const QString& upcCode, const QString& cdNumber);

// The program folder's "CompanyLogo" picture; empty when there is none.
QString FindCompanyLogo(const QString& programFolder);
