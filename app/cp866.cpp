#include "app/cp866.h"

#include "app/windows1251.h"

#include <QHash>
#include <QVector>

namespace {

// The characters of bytes 0x80..0xFF, from the code page's published table.
const char16_t kUpperHalf[128] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, // 80
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F, // 88
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, // 90
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, // 98
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, // A0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, // D8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, // E0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, // E8
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E, // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0, // F8
};

// The byte of a character, or 0 when the code page does not have it (and the
// character is not NUL itself).
char byteOf(uint c)
{
    if (c < 0x80)
        return char(c);
    static const QHash<uint, char> upperHalf = [] {
        QHash<uint, char> bytes;
        for (int i = 0; i < 128; ++i)
            bytes.insert(kUpperHalf[i], char(0x80 + i));
        return bytes;
    }();
    return upperHalf.value(c, 0);
}

} // namespace

QString fromCp866(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        text += b < 0x80 ? QChar(QLatin1Char(char(b))) : QChar(kUpperHalf[b - 0x80]);
    }
    return text;
}

QByteArray toCp866(const QString &text, bool *approximated)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    bool changed = false;
    for (const uint c : text.toUcs4()) {
        const char same = byteOf(c);
        if (same != 0 || c == 0) {
            bytes += same;
            continue;
        }
        changed = true;
        // The nearest letters Windows-1251 has, those of them this code page has too.
        const char32_t character = c;
        QByteArray nearest;
        for (const QChar letter : fromWindows1251(toWindows1251(QString::fromUcs4(&character, 1))))
            if (const char byte = byteOf(letter.unicode()))
                nearest += byte;
        bytes += nearest.isEmpty() ? QByteArray("?") : nearest;
    }
    if (approximated)
        *approximated = changed;
    return bytes;
}
