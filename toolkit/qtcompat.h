#pragma once

// The few places where Qt 5.15 and Qt 6 differ, so that the rest of the
// program is written once for both.

#include <QByteArray>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointF>
#include <QSettings>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace toolkit {

// Text for the terminal. Qt 6 encodes local 8-bit text as UTF-8 on every Unix;
// Qt 5 follows the C library's locale, which is "C" (ASCII) until an
// application object exists, and would turn Russian letters into '?'.
inline QByteArray consoleText(const QString &text)
{
#if defined(Q_OS_WIN)
    return text.toLocal8Bit();
#else
    return text.toUtf8();
#endif
}

// Where a mouse event happened, in the widget's and in global coordinates,
// with the fractions of a pixel a high-density screen gives.
inline QPointF eventPosition(const QMouseEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->position();
#else
    return event->localPos();
#endif
}

inline QPointF eventGlobalPosition(const QMouseEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return event->globalPosition();
#else
    return event->screenPos();
#endif
}

// A global point in the widget's coordinates, fractions kept (Qt 5 maps only
// whole pixels).
inline QPointF mapFromGlobalF(const QWidget *widget, const QPointF &global)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return widget->mapFromGlobal(global);
#else
    return global - QPointF(widget->mapToGlobal(QPoint(0, 0)));
#endif
}

// Settings files are UTF-8. Qt 6 reads them so; Qt 5 reads Latin-1 unless told.
inline void readSettingsAsUtf8(QSettings &settings)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    settings.setIniCodec("UTF-8");
#else
    Q_UNUSED(settings);
#endif
}

// A pixmap's size in layout pixels (its pixels over its density).
inline QSizeF deviceIndependentSize(const QPixmap &pixmap)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 2, 0)
    return pixmap.deviceIndependentSize();
#else
    return QSizeF(pixmap.size()) / pixmap.devicePixelRatioF();
#endif
}

} // namespace toolkit
