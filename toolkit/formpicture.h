#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace toolkit {

// A picture control: shows a picture stretched to its rectangle or at natural
// size, and keeps its Left and Top as single-precision twips, as the layouts
// do; the widget's geometry follows them. It can be dragged manually: a drag
// begun in the mouse-down handler shows an outline of the picture's rectangle
// that follows the pointer until the button is released.
class FormPicture : public QWidget {
    Q_OBJECT
public:
    explicit FormPicture(QWidget *parent = nullptr);

    void setPicture(const QPixmap &pixmap, bool stretch);
    bool stretched() const { return m_stretch; }
    QPixmap pixmap() const { return m_pixmap; }

    float left() const { return m_left; }
    float top() const { return m_top; }
    float widthTwips() const { return m_width; }
    float heightTwips() const { return m_height; }
    void setLeft(float left);
    void setTop(float top);
    // The Move operation with Left and Top only; width and height stay.
    void moveTo(float left, float top);
    void setTwipsGeometry(float left, float top, float width, float height);

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Drag with action 1: begins a manual drag of this picture.
    void beginDrag();
    bool dragging() const { return m_dragging; }

signals:
    // MouseDown: button, shift state and position in twips of the picture.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y);
    // A drag of this picture ended over the bare surface of its window at
    // (x, y), client twips; over a control or outside the window it is not sent.
    void droppedOnWindow(float x, float y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void applyGeometry();
    void moveOutline(const QPointF &globalPos);
    void endDrag(const QPointF &globalPos);

    QPixmap m_pixmap;
    QPixmap m_scaled;
    bool m_stretch = false;
    float m_left = 0;
    float m_top = 0;
    float m_width = 0;
    float m_height = 0;
    int m_tag = 0;
    bool m_dragging = false;
    QPointF m_grabOffset;
    QPointer<QWidget> m_outline;
};

} // namespace toolkit
