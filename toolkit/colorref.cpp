#include "toolkit/colorref.h"

#include <QGuiApplication>
#include <QPalette>

namespace toolkit {

QColor toQColor(ColorRef ref)
{
    if (ref & kSystemColourFlag) {
        const QPalette palette = QGuiApplication::palette();
        switch (ref & 0xFFu) {
        case 0x05: return palette.color(QPalette::Base);
        case 0x08: return palette.color(QPalette::WindowText);
        case 0x0D: return palette.color(QPalette::Highlight);
        case 0x0E: return palette.color(QPalette::HighlightedText);
        case 0x12: return palette.color(QPalette::ButtonText);
        default: return palette.color(QPalette::Button);
        }
    }
    return QColor(int(ref & 0xFFu), int((ref >> 8) & 0xFFu), int((ref >> 16) & 0xFFu));
}

QString colorRefString(ColorRef ref)
{
    return QStringLiteral("0x%1").arg(ref, 8, 16, QLatin1Char('0')).toUpper().replace(
        QStringLiteral("0X"), QStringLiteral("0x"));
}

} // namespace toolkit
