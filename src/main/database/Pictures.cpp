#include "main/database/Pictures.h"

#include "platform/system/Paths.h"

#include <QDirIterator>

namespace {

const QStringList& Extensions()
{
    static const QStringList InOrder{".GIF", ".BMP", ".JPG"};
    return InOrder;
}

} // namespace

Pictures::Pictures(const QString& parentFolder) : m_parentFolder(WithSeparator(parentFolder)) {}

QString Pictures::Folder() const
{
    return ResolvePath(m_parentFolder + "Graphics") + '/';
}

QStringList Pictures::Find(const QString& key)
{
    const QStringList files = FilesOf(key);
    QStringList paths;
    for (const QString& extension : Extensions()) {
        for (const QString& file : files) {
            if (file.endsWith(extension, Qt::CaseInsensitive))
                paths << m_listedFolder + file;
        }
    }
    // A picture written a moment after the listing may not have moved the folder's time on.
    if (const QString added = m_listedFolder + PlainFileName(key) + ".jpg";
        paths.isEmpty() && !key.isEmpty() && QFileInfo(added).isFile())
        paths << added;
    return paths;
}

bool Pictures::HasAnyFile(const QString& key)
{
    return !FilesOf(key).isEmpty();
}

QString Pictures::JpegPath(const QString& key) const
{
    return ResolvePath(Folder() + PlainFileName(key) + ".jpg");
}

QStringList Pictures::Rename(const QString& oldKey, const QString& newKey)
{
    const QString newName = PlainFileName(newKey);
    if (newKey.isEmpty() || newName.toCaseFolded() == PlainFileName(oldKey).toCaseFolded())
        return {};
    const QStringList pictures = Find(oldKey);
    if (!Find(newKey).isEmpty())
        return pictures;
    QStringList stayed;
    for (const QString& path : pictures) {
        const QString extension = path.mid(path.lastIndexOf('.'));
        if (!QFile::rename(path, m_listedFolder + newName + extension))
            stayed << path;
    }
    return stayed;
}

QStringList Pictures::FilesOf(const QString& key)
{
    const QString folder = Folder();
    const QDateTime change = QFileInfo(folder).lastModified();
    if (folder != m_listedFolder || change != m_listedChange) {
        m_listedFolder = folder;
        m_listedChange = change;
        m_filesByKey.clear();
        for (QDirIterator files(folder, QDir::Files | QDir::Hidden); files.hasNext();) {
            files.next();
            const QString name = files.fileName();
            m_filesByKey[name.left(name.lastIndexOf('.')).toCaseFolded()] << name;
        }
    }
    return key.isEmpty() ? QStringList() : m_filesByKey.value(PlainFileName(key).toCaseFolded());
}

QStringList CoverPictureKeys(const QString& upcCode, const QString& cdNumber)
{
    return upcCode.isEmpty() ? QStringList{cdNumber} : QStringList{upcCode, cdNumber};
}

QString FindCompanyLogo(const QString& programFolder)
{
    QString logo;
    for (const QString& extension : Extensions()) {
        if (const QString file = FindPath(programFolder + "CompanyLogo" + extension); !file.isEmpty())
            logo = file;
    }
    return logo;
}
