#include "app/windows1251.h"

#include <QHash>
#include <QVector>

namespace {

// The characters of bytes 0x80..0xBF, from the code page's published table.
// 0x98 is not used by it.
const char16_t kUpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

const char16_t kFirstLetter = 0x0410; // А, byte 0xC0; я is U+044F, byte 0xFF

// The byte of a character, or 0 when the code page does not have it (and the
// character is not NUL itself).
char byteOf(uint c)
{
    if (c < 0x80)
        return char(c);
    if (c >= kFirstLetter && c < kFirstLetter + 64)
        return char(0xC0 + (c - kFirstLetter));
    static const QHash<uint, char> upperHalf = [] {
        QHash<uint, char> bytes;
        for (int i = 0; i < 64; ++i)
            if (kUpperHalf[i] != 0xFFFD)
                bytes.insert(kUpperHalf[i], char(0x80 + i));
        return bytes;
    }();
    return upperHalf.value(c, 0);
}

// Letters of other languages written in Cyrillic, as the Russian letter each
// is drawn from.
uint russianLetterFor(uint c)
{
    static const QHash<uint, uint> letters{
        {U'ә', U'а'}, {U'Ә', U'А'}, {U'ғ', U'г'}, {U'Ғ', U'Г'}, {U'қ', U'к'}, {U'Қ', U'К'},
        {U'ң', U'н'}, {U'Ң', U'Н'}, {U'ө', U'о'}, {U'Ө', U'О'}, {U'ұ', U'у'}, {U'Ұ', U'У'},
        {U'ү', U'у'}, {U'Ү', U'У'}, {U'һ', U'х'}, {U'Һ', U'Х'}, {U'ҳ', U'х'}, {U'Ҳ', U'Х'},
        {U'ҷ', U'ч'}, {U'Ҷ', U'Ч'}, {U'ҙ', U'з'}, {U'Ҙ', U'З'}, {U'ҫ', U'с'}, {U'Ҫ', U'С'},
    };
    return letters.value(c, 0);
}

} // namespace

QString fromWindows1251(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80)
            text += QLatin1Char(char(b));
        else if (b < 0xC0)
            text += QChar(kUpperHalf[b - 0x80]);
        else
            text += QChar(char16_t(kFirstLetter + uint(b - 0xC0)));
    }
    return text;
}

QByteArray toWindows1251(const QString &text, bool *approximated)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    bool changed = false;
    const QVector<uint> characters = text.toUcs4();
    for (const uint c : characters) {
        const char same = byteOf(c);
        if (same != 0 || c == 0) {
            bytes += same;
            continue;
        }
        changed = true;
        // The letter without its accents: what the decomposed form keeps of
        // the code page.
        QByteArray nearest;
        const char32_t character = c;
        const QString decomposed =
            QString::fromUcs4(&character, 1).normalized(QString::NormalizationForm_D);
        for (const uint part : decomposed.toUcs4()) {
            const char byte = byteOf(part);
            if (byte != 0)
                nearest += byte;
            else if (const uint letter = russianLetterFor(part))
                nearest += byteOf(letter);
        }
        bytes += nearest.isEmpty() ? QByteArray("?") : nearest;
    }
    if (approximated)
        *approximated = changed;
    return bytes;
}
