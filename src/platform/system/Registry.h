// Small settings shared by the programs: one INI file per root, a section per key.
// Key and value names ignore case; a key's levels are separated by backslashes.
#pragma once

#include <QStringList>

#include <optional>

enum class RegistryRoot { CurrentUser, LocalMachine };

// Every call goes to the file, so that two programs see each other's values. None throws.
// People edit the files too: a write keeps every other line, and fails on a file that it cannot read.
class Registry {
public:
    // The files lie in the user's configuration folder unless another is given.
    Registry();
    explicit Registry(const QString& folder);

    std::optional<QString> GetRegistryValue(RegistryRoot root, const QString& key, const QString& name) const;
    bool SetRegistryValue(RegistryRoot root, const QString& key, const QString& name, const QString& value);

    // In name order.
    QStringList Subkeys(RegistryRoot root, const QString& key) const;
    // Removes the key with its values and subkeys.
    bool DeleteKey(RegistryRoot root, const QString& key);

    // A program's own per-user settings; a missing one reads as an empty text.
    QString GetSetting(const QString& program, const QString& section, const QString& name) const;
    bool SaveSetting(const QString& program, const QString& section, const QString& name,
                     const QString& value);

private:
    QString FileOf(RegistryRoot root) const;

    QString m_folder;
};
