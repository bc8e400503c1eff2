#include "platform/system/Registry.h"

#include "platform/system/Error.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>

#include <functional>

namespace {

// A line of the file as it stands there, and what it says.
struct Line {
    enum Kind { Remark, Heading, Entry };

    QByteArray Text;
    Kind Type = Remark;
    QString Key; // of the section that it stands in
    QString Name;
    QString Value;
};
using Lines = QList<Line>;

bool IsSame(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString OneLine(QString text)
{
    return text.replace('\n', ' ').replace('\r', ' ');
}

QString KeyPath(const QString& key)
{
    return OneLine(key).split('\\', Qt::SkipEmptyParts).join('\\');
}

QString SettingsKey(const QString& program, const QString& section)
{
    return "SOFTWARE\\VB and VBA Program Settings\\" + program + '\\' + section;
}

// Nothing when there is a file that cannot be read.
std::optional<Lines> Load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.exists() ? std::nullopt : std::optional(Lines());
    QByteArrayList texts = file.readAll().split('\n');
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    if (texts.last().isEmpty())
        texts.removeLast();

    Lines lines;
    QString key;
    for (const QByteArray& text : std::as_const(texts)) {
        const QString said = QString::fromUtf8(text).trimmed();
        const qsizetype equals = said.indexOf('=');
        if (said.startsWith('[') && said.endsWith(']')) {
            key = KeyPath(said.mid(1).chopped(1));
            lines << Line{text, Line::Heading, key};
        } else if (equals > 0 && !said.startsWith(';')) {
            lines << Line{text, Line::Entry, key, said.left(equals).trimmed(),
                          said.mid(equals + 1).trimmed()};
        } else {
            lines << Line{text, Line::Remark, key};
        }
    }
    return lines;
}

// The last line of the key that says something, or the last that sets `name`; -1 when there is none.
qsizetype LastLineOf(const Lines& lines, const QString& key, const std::optional<QString>& name = {})
{
    for (qsizetype index = lines.size() - 1; index >= 0; --index) {
        const Line& line = lines[index];
        if (IsSame(line.Key, key) &&
            (name ? line.Type == Line::Entry && IsSame(line.Name, *name) : line.Type != Line::Remark))
            return index;
    }
    return -1;
}

bool Change(const QString& path, const std::function<void(Lines&)>& edit)
{
    constexpr int LockTimeoutMs = 2000;
    QLockFile lock(path + ".lock");
    if (!QDir().mkpath(FolderOf(path)) || !lock.tryLock(LockTimeoutMs))
        return false;

    std::optional<Lines> lines = Load(path);
    if (!lines)
        return false;
    edit(*lines);
    QByteArray text;
    for (const Line& line : std::as_const(*lines))
        text += line.Text + '\n';
    try {
        ReplaceFile(path, text);
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace

Registry::Registry()
    : Registry(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Platterbooks")
{}

Registry::Registry(const QString& folder) : m_folder(WithSeparator(folder)) {}

QString Registry::FileOf(RegistryRoot root) const
{
    return m_folder + (root == RegistryRoot::CurrentUser ? QString("user.ini") : QString("machine.ini"));
}

std::optional<QString> Registry::GetRegistryValue(RegistryRoot root, const QString& key,
                                                  const QString& name) const
{
    const Lines lines = Load(FileOf(root)).value_or(Lines());
    const qsizetype index = LastLineOf(lines, KeyPath(key), name);
    return index < 0 ? std::nullopt : std::optional(lines[index].Value);
}

bool Registry::SetRegistryValue(RegistryRoot root, const QString& key, const QString& name,
                                const QString& value)
{
    const QString path = KeyPath(key);
    const Line entry{OneLine(name + '=' + value).toUtf8()};
    return Change(FileOf(root), [&](Lines& lines) {
        if (const qsizetype old = LastLineOf(lines, path, OneLine(name)); old >= 0) {
            lines[old] = entry;
        } else if (const qsizetype last = LastLineOf(lines, path); last >= 0) {
            lines.insert(last + 1, entry);
        } else {
            if (!lines.isEmpty() && !lines.last().Text.trimmed().isEmpty())
                lines << Line();
            lines << Line{'[' + path.toUtf8() + ']'} << entry;
        }
    });
}

QStringList Registry::Subkeys(RegistryRoot root, const QString& key) const
{
    const QString prefix = KeyPath(key) + '\\';
    QStringList names;
    for (const Line& line : Load(FileOf(root)).value_or(Lines())) {
        const QString name = line.Key.mid(prefix.size()).section('\\', 0, 0);
        if (line.Key.startsWith(prefix, Qt::CaseInsensitive) && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

bool Registry::DeleteKey(RegistryRoot root, const QString& key)
{
    const QString prefix = KeyPath(key) + '\\';
    return Change(FileOf(root), [&](Lines& lines) {
        // A comment stays: it may speak of the section that follows.
        lines.removeIf([&](const Line& line) {
            const bool isComment = line.Type == Line::Remark && !line.Text.trimmed().isEmpty();
            return !isComment && QString(line.Key + '\\').startsWith(prefix, Qt::CaseInsensitive);
        });
    });
}

QString Registry::GetSetting(const QString& program, const QString& section, const QString& name) const
{
    return GetRegistryValue(RegistryRoot::CurrentUser, SettingsKey(program, section), name)
        .value_or(QString());
}

bool Registry::SaveSetting(const QString& program, const QString& section, const QString& name,
                           const QString& value)
{
    return SetRegistryValue(RegistryRoot::CurrentUser, SettingsKey(program, section), name, value);
}
