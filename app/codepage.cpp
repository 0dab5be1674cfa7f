#include "app/codepage.h"

#include <QVector>

namespace {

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

CodePage::CodePage(const UpperHalf &upperHalf) : m_upperHalf(upperHalf)
{
    for (int i = 0; i < 128; ++i)
        if (upperHalf[i] != QChar::ReplacementCharacter)
            m_bytes.insert(upperHalf[i], char(0x80 + i));
}

char CodePage::byteOf(uint c) const
{
    return c < 0x80 ? char(c) : m_bytes.value(c, 0);
}

QString CodePage::decode(const QByteArray &bytes) const
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        text += b < 0x80 ? QChar(QLatin1Char(char(b))) : QChar(m_upperHalf[b - 0x80]);
    }
    return text;
}

QByteArray CodePage::encode(const QString &text, bool *approximated) const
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
            if (const char byte = byteOf(part))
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
