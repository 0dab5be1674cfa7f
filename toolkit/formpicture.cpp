#include "toolkit/formpicture.h"

#include "toolkit/screen.h"
#include "toolkit/twips.h"
#include "toolkit/zoom.h"

#include <QMouseEvent>
#include <QPainter>

namespace toolkit {

namespace {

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

FormPicture::FormPicture(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void FormPicture::setPicture(const QPixmap &pixmap, bool stretch)
{
    m_pixmap = pixmap;
    m_stretch = stretch;
    m_scaled = QPixmap();
    update();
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
}

void FormPicture::resizeEvent(QResizeEvent *)
{
    m_scaled = QPixmap();
}

void FormPicture::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    if (!m_stretch && zoom() == 1.0) {
        painter.drawPixmap(0, 0, m_pixmap);
        return;
    }
    // Scale once per size, at the density the picture is drawn at; at natural
    // size a picture grows and shrinks with the interface.
    const qreal ratio = devicePixelRatioF();
    const QSizeF drawn = m_stretch ? QSizeF(size())
                                   : QSizeF(m_pixmap.size()) / m_pixmap.devicePixelRatio() * zoom();
    const QSize target = (drawn * ratio).toSize();
    if (m_scaled.isNull() || m_scaled.size() != target) {
        m_scaled = m_pixmap.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_scaled.setDevicePixelRatio(ratio);
    }
    painter.drawPixmap(0, 0, m_scaled);
}

void FormPicture::mousePressEvent(QMouseEvent *event)
{
    if (m_dragging)
        return;
    const QPointF pos = event->position();
    m_grabOffset = pos;
    emit mouseDown(event->button(), event->modifiers(), float(pixelsToTwips(pos.x())),
                   float(pixelsToTwips(pos.y())));
    if (m_dragging)
        moveOutline(event->globalPosition());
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
    const QPoint topLeft = window()->mapFromGlobal(globalPos - m_grabOffset).toPoint();
    m_outline->move(topLeft);
    m_outline->raise();
}

void FormPicture::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        moveOutline(event->globalPosition());
}

void FormPicture::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragging)
        endDrag(event->globalPosition());
}

void FormPicture::endDrag(const QPointF &globalPos)
{
    m_dragging = false;
    if (m_outline)
        m_outline->hide();
    QWidget *win = window();
    const QPointF local = win->mapFromGlobal(globalPos);
    const QPoint point = local.toPoint();
    // The drop reaches the screen only over its bare surface; over any control
    // (this picture included) or outside the window it has no effect.
    if (!win->rect().contains(point) || win->childAt(point))
        return;
    if (auto *screen = qobject_cast<Screen *>(win))
        screen->formDragDrop(this, float(pixelsToTwips(local.x())), float(pixelsToTwips(local.y())));
}

} // namespace toolkit
