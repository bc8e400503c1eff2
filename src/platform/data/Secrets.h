// Password checks and sealed secrets. Everything handed out is plain text, fit to be stored.
#pragma once

#include <QString>

#include <optional>

// A salted verifier, from which the password cannot be read back.
QString MakeVerifier(const QString& password);
bool MatchesVerifier(const QString& verifier, const QString& password);

// Encrypts `secret` with a key derived from `password`.
QString Seal(const QString& secret, const QString& password);
// Nothing when the password is another one or the text has been altered.
std::optional<QString> Unseal(const QString& sealed, const QString& password);
