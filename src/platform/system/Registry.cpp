#include "platform/system/Registry.h"

#include "platform/system/Error.h"
#include "platform/system/Paths.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>

#include <functional>
#include <map>

namespace {

struct IgnoringCase {
    bool operator()(const QString& a, const QString& b) const
    {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }
};
using Key = std::map<QString, QString, IgnoringCase>;
using Keys = std::map<QString, Key, IgnoringCase>;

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

Keys Load(const QString& path)
{
    Keys keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return keys;
    Key* key = nullptr;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        const QString trimmed = line.trimmed();
        const qsizetype equals = line.indexOf('=');
        if (trimmed.startsWith('[') && trimmed.endsWith(']'))
            key = &keys[KeyPath(trimmed.mid(1).chopped(1))];
        else if (key && equals > 0 && !trimmed.startsWith(';'))
            (*key)[line.left(equals).trimmed()] = line.mid(equals + 1).trimmed();
    }
    return keys;
}

bool Change(const QString& path, const std::function<void(Keys&)>& edit)
{
    constexpr int LockTimeoutMs = 2000;
    QLockFile lock(path + ".lock");
    if (!QDir().mkpath(FolderOf(path)) || !lock.tryLock(LockTimeoutMs))
        return false;

    Keys keys = Load(path);
    edit(keys);
    QString text;
    for (const auto& [keyPath, values] : keys) {
        text += '[' + keyPath + "]\n";
        for (const auto& [name, value] : values)
            text += name + '=' + value + '\n';
        text += '\n';
    }
    try {
        ReplaceFile(path, text.toUtf8());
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
    const Key values = Load(FileOf(root))[KeyPath(key)];
    const auto value = values.find(name);
    return value == values.end() ? std::nullopt : std::optional(value->second);
}

bool Registry::SetRegistryValue(RegistryRoot root, const QString& key, const QString& name,
                                const QString& value)
{
    return Change(FileOf(root), [&](Keys& keys) { keys[KeyPath(key)][OneLine(name)] = OneLine(value); });
}

QStringList Registry::Subkeys(RegistryRoot root, const QString& key) const
{
    const QString prefix = KeyPath(key) + '\\';
    QStringList names;
    for (const auto& [path, values] : Load(FileOf(root))) {
        const QString name = path.mid(prefix.size()).section('\\', 0, 0);
        if (path.startsWith(prefix, Qt::CaseInsensitive) && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

bool Registry::DeleteKey(RegistryRoot root, const QString& key)
{
    const QString prefix = KeyPath(key) + '\\';
    return Change(FileOf(root), [&](Keys& keys) {
        std::erase_if(keys, [&](const auto& entry) {
            return QString(entry.first + '\\').startsWith(prefix, Qt::CaseInsensitive);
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
