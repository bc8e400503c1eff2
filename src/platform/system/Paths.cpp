#include "platform/system/Paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <filesystem>

namespace {

QString EntryNamed(const QString& folder, const QString& name)
{
    if (QFileInfo::exists(folder + name))
        return name;
    QDirIterator entries(folder.isEmpty() ? QString(".") : folder, QDir::AllEntries | QDir::Hidden);
    while (entries.hasNext()) {
        entries.next();
        if (entries.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return entries.fileName();
    }
    return name;
}

// Bytes that are not UTF-8 are taken as the Western code page of older systems: Latin-1, with the
// quotes, dashes and the like where Latin-1 has control characters.
QString FromWesternCodePage(const QByteArray& bytes)
{
    static constexpr char16_t Controls[32] = {
        u'€', 0x81, u'‚', u'ƒ', u'„', u'…', u'†', u'‡', u'ˆ', u'‰', u'Š', u'‹', u'Œ', 0x8D, u'Ž', 0x8F,
        0x90, u'‘', u'’', u'“', u'”', u'•', u'–', u'—', u'˜', u'™', u'š', u'›', u'œ', 0x9D, u'ž', u'Ÿ'};
    QString text = QString::fromLatin1(bytes);
    for (QChar& character : text) {
        if (character.unicode() >= 0x80 && character.unicode() < 0xA0)
            character = Controls[character.unicode() - 0x80];
    }
    return text;
}

QString DecodedName(const std::filesystem::path& name)
{
    const QByteArray bytes = QByteArray::fromStdString(name.native());
    const QString text = QFile::decodeName(bytes);
    return QFile::encodeName(text) == bytes ? text : FromWesternCodePage(bytes);
}

// Qt's own listing leaves out the names that it cannot decode.
QList<std::filesystem::directory_entry> FolderEntries(const QString& folder)
{
    std::error_code error;
    std::filesystem::directory_iterator entries(QFile::encodeName(folder).toStdString(), error);
    QList<std::filesystem::directory_entry> found;
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error))
        found << *entries;
    return found;
}

} // namespace

QString HostPath(const QString& path)
{
    return QString(path).replace('\\', '/');
}

QString WithSeparator(const QString& folder)
{
    const QString path = HostPath(folder);
    return path.isEmpty() || path.endsWith('/') ? path : path + '/';
}

QString FolderOf(const QString& path)
{
    const QString host = HostPath(path);
    return host.left(host.lastIndexOf('/') + 1);
}

QString ResolvePath(const QString& path)
{
    const QString host = HostPath(path);
    if (QFileInfo::exists(host))
        return host;
    QString resolved;
    for (const QString& name : host.split('/'))
        resolved += (name.isEmpty() ? name : EntryNamed(resolved, name)) + '/';
    return resolved.chopped(1);
}

QString FullPath(const QString& path)
{
    const QString host = HostPath(path);
    return ResolvePath(host.startsWith('/') ? host : QDir::cleanPath(QDir::current().filePath(host)));
}

QString FindPath(const QString& path)
{
    const QString resolved = ResolvePath(path);
    return QFileInfo::exists(resolved) ? resolved : QString();
}

QStringList ListFiles(const QString& folder, const QString& pattern)
{
    const QString found = FindPath(folder);
    if (found.isEmpty())
        return {};
    const QRegularExpression matching = QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive);
    QStringList names;
    for (const std::filesystem::directory_entry& entry : FolderEntries(found)) {
        std::error_code error;
        const QString name = DecodedName(entry.path().filename());
        if (entry.is_regular_file(error) && matching.match(name).hasMatch())
            names << name;
    }
    std::ranges::sort(names, [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order == 0 ? a < b : order < 0;
    });
    return names;
}

QByteArray NativePath(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    if (std::error_code error; std::filesystem::exists(bytes.toStdString(), error))
        return bytes;
    const QString folder = FolderOf(path);
    const QString name = path.mid(folder.size());
    for (const std::filesystem::directory_entry& entry : FolderEntries(folder.isEmpty() ? "." : folder)) {
        if (DecodedName(entry.path().filename()) == name)
            return QFile::encodeName(folder) + QByteArray::fromStdString(entry.path().filename().native());
    }
    return bytes;
}

bool IsPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
           !name.contains(QChar::Null);
}

QString PlainFileName(const QString& key)
{
    return QString(key).replace('/', '_').replace('\\', '_').replace(QChar::Null, '_').replace("..", "__");
}

bool IsSameFile(const QString& a, const QString& b)
{
    std::error_code missing;
    return std::filesystem::equivalent(QFile::encodeName(ResolvePath(a)).constData(),
                                       QFile::encodeName(ResolvePath(b)).constData(), missing);
}

QString FindProgram(const QString& path)
{
    const QString ending = ".exe";
    const QString found =
        FindPath(path.endsWith(ending, Qt::CaseInsensitive) ? path.chopped(ending.size()) : path);
    const QFileInfo file(found);
    return file.isFile() && file.isExecutable() ? found : QString();
}
