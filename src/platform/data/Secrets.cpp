#include "platform/data/Secrets.h"

#include "platform/system/Error.h"

#include <sodium.h>

#include <array>

namespace {

// Argon2id at a cost that a start-up does not notice. Sealed texts depend on both values.
constexpr unsigned long long Passes = 2;
constexpr std::size_t MemoryBytes = 19 << 20;

constexpr qsizetype SaltSize = crypto_pwhash_SALTBYTES;
constexpr qsizetype HeaderSize = SaltSize + crypto_secretbox_NONCEBYTES;
constexpr qsizetype MacSize = crypto_secretbox_MACBYTES;
constexpr auto Encoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

void Require(bool succeeded)
{
    if (!succeeded)
        throw Error(ErrorNumber::Internal, "The password routines are not available");
}

unsigned char* Bytes(QByteArray& array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}

Key DeriveKey(const QString& password, const unsigned char* salt)
{
    const QByteArray text = password.toUtf8();
    Key key{};
    Require(crypto_pwhash(key.data(), key.size(), text.constData(), text.size(), salt, Passes, MemoryBytes,
                          crypto_pwhash_ALG_ARGON2ID13) == 0);
    return key;
}

} // namespace

QString MakeVerifier(const QString& password)
{
    Require(sodium_init() >= 0);
    const QByteArray text = password.toUtf8();
    std::array<char, crypto_pwhash_STRBYTES> verifier{};
    Require(crypto_pwhash_str(verifier.data(), text.constData(), text.size(), Passes, MemoryBytes) == 0);
    return QString::fromLatin1(verifier.data());
}

bool MatchesVerifier(const QString& verifier, const QString& password)
{
    Require(sodium_init() >= 0);
    const QByteArray text = password.toUtf8();
    return crypto_pwhash_str_verify(verifier.toLatin1().constData(), text.constData(), text.size()) == 0;
}

QString Seal(const QString& secret, const QString& password)
{
    Require(sodium_init() >= 0);
    QByteArray plain = secret.toUtf8();
    QByteArray box(HeaderSize + MacSize + plain.size(), '\0'); // salt, nonce, cipher text
    randombytes_buf(Bytes(box), HeaderSize);
    const Key key = DeriveKey(password, Bytes(box));
    crypto_secretbox_easy(Bytes(box) + HeaderSize, Bytes(plain), plain.size(), Bytes(box) + SaltSize,
                          key.data());
    return QString::fromLatin1(box.toBase64(Encoding));
}

std::optional<QString> Unseal(const QString& sealed, const QString& password)
{
    Require(sodium_init() >= 0);
    QByteArray box = QByteArray::fromBase64(sealed.toLatin1(), Encoding);
    if (box.size() < HeaderSize + MacSize)
        return std::nullopt;
    QByteArray plain(box.size() - HeaderSize - MacSize, '\0');
    const Key key = DeriveKey(password, Bytes(box));
    if (crypto_secretbox_open_easy(Bytes(plain), Bytes(box) + HeaderSize, box.size() - HeaderSize,
                                   Bytes(box) + SaltSize, key.data()) != 0)
        return std::nullopt;
    return QString::fromUtf8(plain);
}
