#pragma once

#include "toolkit/current.h"

#include <QCache>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QPainter;

namespace toolkit {

// Pictures hidden lately leave their drawn pixels here, so that going back to
// a screen just left does not decode its pictures again. The cost of an entry
// is its size in KiB; the least recently kept go first beyond the budget,
// enough for the pictures of any one screen at one device pixel per pixel (the
// largest, the video camera's two, take 0.8 MiB). The program's lives, as its
// screens do, until the process ends; a test that plays a run of the program,
// or wants every picture decoded afresh, makes its own (toolkit/current.h).
class RecentPictures : public Current<RecentPictures> {
public:
    RecentPictures() = default;
    // Takes the pixels of a picture drawn at a size (empty at natural size)
    // and device pixel ratio.
    void keep(const QString &asset, QSize size, qreal ratio, const QPixmap &drawn);
    // The pixels kept for them, which leave the cache; null when there are none.
    QPixmap take(const QString &asset, QSize size, qreal ratio);

private:
    static constexpr int kBudgetKiB = 1024;
    QCache<QString, QPixmap> m_kept{kBudgetKiB};
};

// A picture control: shows a picture stretched to its rectangle or at natural
// size. It holds decoded pixels only while it is shown, at the size it draws
// them (its own size times its device pixel ratio when stretched), and lets go
// of them when hidden: a few recently hidden pictures, within a small budget,
// are kept for a quick return (RecentPictures). It keeps its Left and Top as
// single-precision twips, as the layouts do; the widget's geometry follows
// them. It can be dragged manually: a drag begun in the mouse-down handler
// shows an outline of the picture's rectangle that follows the pointer until
// the button is released.
class FormPicture : public QWidget {
    Q_OBJECT
public:
    explicit FormPicture(QWidget *parent = nullptr);

    // The picture of that resource file (see loadPicture).
    void setPicture(const QString &asset, bool stretch);
    QString asset() const { return m_asset; }
    bool stretched() const { return m_stretch; }
    // The picture as decoded, at its natural size (the "@2x" render on a
    // high-density screen); decoded afresh for the caller.
    QPixmap pixmap() const;
    // Whether decoded pixels are held now (only between painting and hiding).
    bool holdsPixels() const { return !m_drawn.isNull(); }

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
    // Left or Top changed.
    void moved();
    // MouseDown: button, shift state and position in twips of the picture.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, float x, float y);
    // A drag of this picture ended over the bare surface of its window at
    // (x, y), client twips; over a control or outside the window it is not sent.
    void droppedOnWindow(float x, float y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void applyGeometry();
    void paintPicture(QPainter &painter);
    void moveOutline(const QPointF &globalPos);
    void endDrag(const QPointF &globalPos);

    QString m_asset;
    QPixmap m_drawn; // what paintEvent draws, while shown
    qreal m_drawnRatio = 0; // the device pixel ratio m_drawn was made for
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
