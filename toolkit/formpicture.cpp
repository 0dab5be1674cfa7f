#include "toolkit/formpicture.h"

#include "toolkit/focusmark.h"
#include "toolkit/pictures.h"
#include "toolkit/qtcompat.h"
#include "toolkit/twips.h"
#include "toolkit/zoom.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

#include <memory>

namespace toolkit {

namespace {

// A picture drawn at a size (empty at natural size) and device pixel ratio.
QString recentKey(const QString &asset, QSize size, qreal ratio)
{
    return QStringLiteral("%1 %2x%3 %4").arg(asset).arg(size.width()).arg(size.height()).arg(ratio);
}

// The drag feedback: the outline of the dragged picture's rectangle.
class DragOutline final : public QWidget {
public:
    explicit DragOutline(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QPen pen(Qt::black, 2, Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
};

} // namespace

void RecentPictures::keep(const QString &asset, QSize size, qreal ratio, const QPixmap &drawn)
{
    const qint64 bytes = qint64(drawn.width()) * drawn.height() * drawn.depth() / 8;
    const int kib = int((bytes + 1023) / 1024);
    m_kept.insert(recentKey(asset, size, ratio), new QPixmap(drawn), kib);
}

QPixmap RecentPictures::take(const QString &asset, QSize size, qreal ratio)
{
    const std::unique_ptr<QPixmap> kept{m_kept.take(recentKey(asset, size, ratio))};
    return kept ? *kept : QPixmap();
}

FormPicture::FormPicture(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void FormPicture::setPicture(const QString &asset, bool stretch)
{
    m_asset = asset;
    m_stretch = stretch;
    m_drawn = QPixmap();
    update();
}

QPixmap FormPicture::pixmap() const
{
    return m_asset.isEmpty() ? QPixmap() : loadPicture(m_asset, devicePixelRatioF());
}

void FormPicture::setLeft(float left)
{
    m_left = left;
    applyGeometry();
}

void FormPicture::setTop(float top)
{
    m_top = top;
    applyGeometry();
}

void FormPicture::moveTo(float left, float top)
{
    m_left = left;
    m_top = top;
    applyGeometry();
}

void FormPicture::setTwipsGeometry(float left, float top, float width, float height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    applyGeometry();
}

void FormPicture::applyGeometry()
{
    setGeometry(twipsToPixels(m_left), twipsToPixels(m_top), twipsToPixels(m_width),
                twipsToPixels(m_height));
    emit moved();
}

void FormPicture::resizeEvent(QResizeEvent *)
{
    if (m_stretch)
        m_drawn = QPixmap();
}

// The pixels go to the recently hidden pictures; past their budget they are
// decoded again at the next showing, from the compressed picture that stays in
// the resources.
void FormPicture::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_drawn.isNull())
        return;
    RecentPictures::instance().keep(m_asset, m_stretch ? m_drawn.size() : QSize(), m_drawnRatio, m_drawn);
    m_drawn = QPixmap();
}

void FormPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintPicture(painter);
    if (hasFocus() && keyboardNavigationUsed())
        drawFocusMark(painter, rect());
}

void FormPicture::focusInEvent(QFocusEvent *event)
{
    update();
    QWidget::focusInEvent(event);
}

void FormPicture::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}

void FormPicture::paintPicture(QPainter &painter)
{
    if (m_asset.isEmpty())
        return;
    // Decoded once per showing, at the density the picture is drawn at; a
    // stretched picture keeps only its scaled copy.
    const qreal ratio = devicePixelRatioF();
    const QSize target = (QSizeF(size()) * ratio).toSize();
    if (m_drawn.isNull()) {
        m_drawn = RecentPictures::instance().take(m_asset, m_stretch ? target : QSize(), ratio);
        m_drawnRatio = ratio;
    }
    if (m_drawn.isNull() || m_drawnRatio != ratio || (m_stretch && m_drawn.size() != target)) {
        m_drawnRatio = ratio;
        m_drawn = m_stretch ? stretchPicture(m_asset, ratio, target) : loadPicture(m_asset, ratio);
    }
    if (m_drawn.isNull())
        return;
    if (!m_stretch && zoom() != 1.0) {
        // At natural size a picture grows and shrinks with the interface.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(QRectF(QPointF(0, 0), deviceIndependentSize(m_drawn) * zoom()), m_drawn,
                           QRectF(m_drawn.rect()));
        return;
    }
    painter.drawPixmap(0, 0, m_drawn);
}

void FormPicture::mousePressEvent(QMouseEvent *event)
{
    if (m_dragging)
        return;
    const QPointF pos = eventPosition(event);
    m_grabOffset = pos;
    emit mouseDown(event->button(), event->modifiers(), float(pixelsToTwips(pos.x())),
                   float(pixelsToTwips(pos.y())));
    if (m_dragging)
        moveOutline(eventGlobalPosition(event));
}

void FormPicture::beginDrag()
{
    if (m_dragging)
        return;
    m_dragging = true;
    if (!m_outline)
        m_outline = new DragOutline(window());
    m_outline->setGeometry(geometry());
    m_outline->raise();
    m_outline->show();
}

void FormPicture::moveOutline(const QPointF &globalPos)
{
    if (!m_outline)
        return;
    const QPoint topLeft = mapFromGlobalF(window(), globalPos - m_grabOffset).toPoint();
    m_outline->move(topLeft);
    m_outline->raise();
}

void FormPicture::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        moveOutline(eventGlobalPosition(event));
}

void FormPicture::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging)
        endDrag(eventGlobalPosition(event));
}

void FormPicture::endDrag(const QPointF &globalPos)
{
    m_dragging = false;
    if (m_outline)
        m_outline->hide();
    QWidget *win = window();
    const QPointF local = mapFromGlobalF(win, globalPos);
    const QPoint point = local.toPoint();
    // The drop reaches the screen only over its bare surface; over any control
    // (this picture included) or outside the window it has no effect.
    if (!win->rect().contains(point) || win->childAt(point))
        return;
    emit droppedOnWindow(float(pixelsToTwips(local.x())), float(pixelsToTwips(local.y())));
}

} // namespace toolkit
