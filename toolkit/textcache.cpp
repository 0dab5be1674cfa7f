#include "toolkit/textcache.h"

#include <QCache>
#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QTextLayout>

#include <cmath>

namespace toolkit {

namespace {

// Flags the kept layouts reproduce; any other flag leaves the text to QPainter.
constexpr int kHandledFlags = Qt::AlignLeft | Qt::AlignHCenter | Qt::AlignTop | Qt::AlignVCenter
    | Qt::AlignBottom | Qt::AlignAbsolute | Qt::TextWordWrap | Qt::TextShowMnemonic
    | Qt::TextHideMnemonic | Qt::TextForceLeftToRight | Qt::TextDontClip | Qt::TextExpandTabs;

// A text drawn in a rectangle of a given size with a font and flags.
struct TextKey {
    QString text;
    QFont font;
    QSize size;
    int flags;
    int dpi;

    bool operator==(const TextKey &other) const
    {
        return text == other.text && size == other.size && flags == other.flags && dpi == other.dpi
            && font == other.font;
    }
};

using HashValue = decltype(qHash(QString()));

HashValue qHash(const TextKey &key, HashValue seed = 0)
{
    HashValue hash = ::qHash(key.text, seed);
    for (HashValue part : {::qHash(key.font), ::qHash(key.size.width()), ::qHash(key.size.height()),
                           ::qHash(key.flags), ::qHash(key.dpi)})
        hash ^= part + 0x9e3779b9u + (hash << 6) + (hash >> 2);
    return hash;
}

struct LaidOutText {
    QTextLayout layout;
    qreal width = 0;
    qreal height = 0;
};

// The texts of the few screens shown last (the questionnaire needs about 4000);
// the cost of an entry is its length in characters and a little more.
constexpr int kKeptCharacters = 8000;
constexpr int kEntryOverhead = 64;

quint64 laidOutCount = 0;

QCache<TextKey, LaidOutText> &keptLayouts()
{
    static QCache<TextKey, LaidOutText> cache(kKeptCharacters);
    return cache;
}

bool handled(const QPainter &painter, int flags, const QString &text)
{
    if ((flags & ~kHandledFlags) != 0)
        return false;
    if (!(flags & Qt::TextForceLeftToRight) && painter.layoutDirection() != Qt::LeftToRight)
        return false;
    const QFont &font = painter.font();
    if (font.underline() || font.overline() || font.strikeOut())
        return false;
    const bool mnemonics = flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic);
    for (const QChar c : text) {
        if (c == u'\t' || c == QChar(0x9c) || (mnemonics && c == u'&') || c.isHighSurrogate()
            || c.direction() == QChar::DirR || c.direction() == QChar::DirAL)
            return false;
    }
    return true;
}

TextKey cacheKey(const QFont &font, const QRect &rect, int flags, const QString &text,
                 const QPaintDevice *device)
{
    return {text, font, rect.size(), flags, device ? device->logicalDpiY() : 0};
}

// The lines as QPainter::drawText breaks and places them: each at a whole
// pixel below the one before, the font's leading between them, and no more
// of them than fill the rectangle unless clipping is off.
void layOut(LaidOutText &laid, const QRect &rect, int flags)
{
    const bool wordWrap = flags & Qt::TextWordWrap;
    const bool dontClip = flags & Qt::TextDontClip;
    QTextLayout &layout = laid.layout;
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout.setTextOption(option);

    const qreal lineWidth = wordWrap ? qMax<qreal>(0, rect.width()) : qreal(0x01000000);
    const qreal leading = QFontMetricsF(layout.font()).leading();
    qreal height = -leading;
    qreal width = 0;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(lineWidth);
        height += leading;
        height = std::ceil(height);
        line.setPosition(QPointF(0, height));
        height += line.ascent() + line.descent();
        width = qMax(width, line.naturalTextWidth());
        if (!dontClip && height >= rect.height())
            break;
    }
    layout.endLayout();
    laid.width = width;
    laid.height = height;
}

} // namespace

void drawLaidOutText(QPainter &painter, const QRect &rect, int flags, const QString &text)
{
    if (text.isEmpty())
        return;
    if (!handled(painter, flags, text)) {
        ++laidOutCount;
        painter.drawText(rect, flags, text);
        return;
    }
    const QFont font = painter.font();
    const TextKey key = cacheKey(font, rect, flags, text, painter.device());
    LaidOutText *laid = keptLayouts().object(key);
    if (!laid) {
        ++laidOutCount;
        QString shown = text;
        shown.replace(u'\r', u' ');
        shown.replace(u'\n', QChar::LineSeparator);
        laid = new LaidOutText;
        laid->layout.setText(shown);
        laid->layout.setFont(font);
        layOut(*laid, rect, flags);
        const int cost = int(qMin<qsizetype>(text.size(), kKeptCharacters)) + kEntryOverhead;
        if (!keptLayouts().insert(key, laid, cost)) {
            painter.drawText(rect, flags, text);
            return;
        }
    }

    const QRectF r(rect);
    qreal yOffset = 0;
    if (flags & Qt::AlignBottom)
        yOffset = r.height() - laid->height;
    else if (flags & Qt::AlignVCenter)
        yOffset = (r.height() - laid->height) / 2;
    qreal xOffset = 0;
    if (flags & Qt::AlignHCenter)
        xOffset = (r.width() - laid->width) / 2;
    const QRectF bounds(r.x() + xOffset, r.y() + yOffset, laid->width, laid->height);
    const bool clip = !(flags & Qt::TextDontClip) && !r.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
    }
    for (int i = 0; i < laid->layout.lineCount(); ++i) {
        const QTextLine line = laid->layout.lineAt(i);
        const qreal x = (flags & Qt::AlignHCenter) ? (r.width() - line.horizontalAdvance()) / 2 : 0;
        line.draw(&painter, QPointF(r.x() + x, r.y() + yOffset));
    }
    if (clip)
        painter.restore();
}

void forgetLaidOutText()
{
    keptLayouts().clear();
}

quint64 textsLaidOut()
{
    return laidOutCount;
}

} // namespace toolkit
