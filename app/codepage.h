#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <array>

// A single-byte code page, such as Windows-1251 or the MS-DOS code page 866:
// bytes below 0x80 are ASCII, those above are the characters of its table
// (U+FFFD for a byte it does not use). A letter it does not have is written as
// the nearest one it has: without its accent (é -> e, ӣ -> и) or as the
// Russian letter it is drawn from (ә -> а, қ -> к, ү -> у); anything else as '?'.
class CodePage {
public:
    using UpperHalf = std::array<char16_t, 128>; // the characters of bytes 0x80..0xFF

    explicit CodePage(const UpperHalf &upperHalf);

    QString decode(const QByteArray &bytes) const;
    // approximated tells whether a letter was written as its nearest.
    QByteArray encode(const QString &text, bool *approximated = nullptr) const;

private:
    // The byte of a character, or 0 when the code page does not have it (and
    // the character is not NUL itself).
    char byteOf(uint c) const;

    UpperHalf m_upperHalf;
    QHash<uint, char> m_bytes;
};
