#include "screens/test2/test2keyboard.h"

#include "screens/test2/boardaccessible.h"
#include "screens/test2/test2.h"
#include "screens/test2/test2board.h"
#include "screens/test2/test2devices.h"
#include "toolkit/formbutton.h"
#include "toolkit/formpicture.h"

#include <QKeyEvent>
#include <QLabel>

#include <algorithm>
#include <optional>

using namespace toolkit;

namespace {

using test2board::kBands;
constexpr float kBoardRight = test2board::kBoardRight;
// The space kept between a placed picture and the lines or other pictures,
// and the step of the search for a free place.
constexpr float kGap = 120;

// A picture's rectangle, as the scoring reads its corner.
QRectF twipsRect(const FormPicture *pic)
{
    return {pic->left(), pic->top(), pic->widthTwips(), pic->heightTwips()};
}

QRectF twipsRect(const ControlRect &rect)
{
    return QRectF(rect.left, rect.top, rect.width, rect.height);
}

} // namespace

QPointF keyboardPlace(Test2Band band, QSizeF size, const QList<QRectF> &obstacles)
{
    const test2board::Band &lines = kBands[int(band) - int(Test2Band::Input)];
    const float top = float(lines.top) + kGap;
    const float bottom = float(lines.bottom) - kGap;
    std::optional<QPointF> first;
    for (float y = top; y + size.height() <= bottom; y += kGap) {
        for (float x = kGap; x + size.width() <= kBoardRight - kGap; x += kGap) {
            if (!test2InBand(band, x, y))
                continue;
            const QRectF place(x, y, size.width(), size.height());
            if (!first)
                first = place.topLeft();
            const QRectF spaced = place.adjusted(-kGap / 2, -kGap / 2, kGap / 2, kGap / 2);
            if (std::none_of(obstacles.begin(), obstacles.end(),
                             [&](const QRectF &other) { return spaced.intersects(other); }))
                return place.topLeft();
        }
    }
    return first.value_or(QPointF(kGap, top));
}

QPointF arrowMove(QPointF topLeft, QSizeF size, QPointF step, QSizeF window)
{
    const qreal maxLeft = std::max<qreal>(0, window.width() - size.width());
    const qreal maxTop = std::max<qreal>(0, window.height() - size.height());
    return {std::clamp<qreal>(topLeft.x() + step.x(), 0, maxLeft),
            std::clamp<qreal>(topLeft.y() + step.y(), 0, maxTop)};
}

int boardBandAt(float left, float top)
{
    if (left >= kBoardRight)
        return 0;
    for (Test2Band band : {Test2Band::Input, Test2Band::Output, Test2Band::Storage, Test2Band::Transfer})
        if (test2InBand(band, left, top))
            return int(band);
    return -1;
}

QString boardInstruction(const Test2 &board)
{
    const auto text = [&board](const char *label) {
        return board.label(QString::fromLatin1(label))->text();
    };
    return QStringLiteral("%1. С клавиатуры: клавишей Tab выберите картинку с устройством. "
                          "Клавиши от 1 до 4 кладут её в полосу: 1 — «%2», 2 — «%3», 3 — «%4», "
                          "4 — «%5». Клавиша 0 возвращает её в палитру, стрелки передвигают её "
                          "(с Shift — быстрее). Когда закончите, перейдите клавишей Tab к кнопке "
                          "«%6» и нажмите Enter.")
        .arg(text("Label1"), text(kBands[0].caption), text(kBands[1].caption), text(kBands[2].caption),
             text(kBands[3].caption), board.button(QStringLiteral("Command13"))->text());
}

BoardKeyboard::BoardKeyboard(Test2 *board)
    : QObject(board)
    , m_board(board)
{
    board->setAccessibleDescription(boardInstruction(*board));
    for (const BoardDevice &entry : boardDevices()) {
        FormPicture *pic = board->picture(QString::fromUtf8(entry.name));
        const QString device = QString::fromUtf8(entry.picture.accessibleName);
        pic->installEventFilter(this);
        // A screen reader hears of a move that changes the place it names
        // (into a band, back to the palette); not of each step within a band.
        const auto name = [this, pic, device] {
            const QString place = placeName(device, pic->left(), pic->top());
            if (place == pic->accessibleName())
                return;
            pic->setAccessibleName(place);
            announceBoardPlace(pic);
        };
        connect(pic, &FormPicture::moved, this, name);
        name();
    }
}

QString BoardKeyboard::placeName(const QString &device, float left, float top) const
{
    const int band = boardBandAt(left, top);
    if (band == 0)
        return QStringLiteral("%1 — в палитре").arg(device);
    if (band < 0)
        return QStringLiteral("%1 — на доске, на линии между полосами").arg(device);
    const QLabel *caption = m_board->label(QString::fromLatin1(kBands[band - 1].caption));
    return QStringLiteral("%1 — в полосе «%2»").arg(device, caption->text());
}

QList<QRectF> BoardKeyboard::obstaclesFor(const QObject *picture) const
{
    QList<QRectF> obstacles;
    for (const BoardDevice &entry : boardDevices()) {
        const FormPicture *other = m_board->picture(QString::fromUtf8(entry.name));
        if (other != picture)
            obstacles.append(twipsRect(other));
    }
    for (const ControlDesc &desc : m_board->layout().controls)
        for (const test2board::Band &band : kBands)
            if (qstrcmp(desc.name, band.caption) == 0)
                obstacles.append(twipsRect(desc.rect));
    return obstacles;
}

bool BoardKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *pic = qobject_cast<FormPicture *>(watched);
    if (!pic || pic->dragging())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const QSizeF size(pic->widthTwips(), pic->heightTwips());
    QPointF target;
    const float step = key->modifiers() & Qt::ShiftModifier ? 150 : 15;
    switch (key->key()) {
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
        target = keyboardPlace(Test2Band(key->key() - Qt::Key_0), size, obstaclesFor(pic));
        break;
    case Qt::Key_0:
        if (const BoardDevice *device = deviceWithTag(pic->tag()))
            target = QPointF(device->home.left, device->home.top);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const QPointF delta(key->key() == Qt::Key_Left ? -step : key->key() == Qt::Key_Right ? step : 0,
                            key->key() == Qt::Key_Up ? -step : key->key() == Qt::Key_Down ? step : 0);
        const WindowDesc &win = m_board->layout().window;
        const QSizeF window(win.clientWidth, win.clientHeight);
        target = arrowMove(QPointF(pic->left(), pic->top()), size, delta, window);
        break;
    }
    default:
        return false;
    }
    m_board->formDragDrop(pic, float(target.x()), float(target.y()));
    return true;
}
