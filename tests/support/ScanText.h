// What a barcode scanner would type, made by running its scrambling forwards.
#pragma once

#include <QByteArray>
#include <QString>

// One field: base 64 of the masked bytes, with the small letters first and "-" for "/".
inline QString ScanField(QByteArray plain)
{
    for (char& byte : plain)
        byte = static_cast<char>(byte ^ 0x5E);
    QString field = QString::fromLatin1(plain.toBase64(QByteArray::OmitTrailingEquals)).replace('/', '-');
    for (QChar& symbol : field)
        symbol = symbol.isUpper() ? symbol.toLower() : symbol.toUpper();
    return field;
}

// The whole line: 48 characters for a code of 12 digits.
inline QString ScanText(const QString& barCode)
{
    return '.' + ScanField("000000004711081542") + '.' + ScanField("UPA") + '.' +
           ScanField(barCode.toLatin1()) + '.';
}
