#include "screens/test2/boardaccessible.h"

#include "screens/test2/test2.h"
#include "toolkit/formpicture.h"
#include "toolkit/screen.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

using toolkit::FormPicture;

namespace {

// A picture of the board: a graphic whose value is its place, the corner of
// the picture counted row by row over the window, in twips (top × window
// width + left). Orca speaks a value change only when the value differs from
// the last one it spoke, of any object; the keys never put two pictures at one
// place, so a picture put into a band is heard even just after another went
// into the same band.
class BoardPictureAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit BoardPictureAccessible(FormPicture *picture)
        : QAccessibleWidget(picture, QAccessible::Graphic)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return place(picture()->left(), picture()->top()); }
    // A place is changed by moving the picture, not through its value.
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override
    {
        return place(windowWidth(), windowHeight());
    }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 1.0; }

private:
    FormPicture *picture() const { return static_cast<FormPicture *>(widget()); }
    // The board the picture lies on, as its layout gives it.
    const toolkit::WindowDesc &board() const
    {
        return static_cast<const toolkit::Screen *>(widget()->parentWidget())->layout().window;
    }
    double windowWidth() const { return board().clientWidth; }
    double windowHeight() const { return board().clientHeight; }
    double place(double left, double top) const { return top * windowWidth() + left; }
};

// The board's pictures are told by their window's name: while the board is
// being built, it is not yet a Test2 but a screen with its name set.
QAccessibleInterface *boardPictureFactory(const QString &, QObject *object)
{
    auto *picture = qobject_cast<FormPicture *>(object);
    const auto *screen = picture ? qobject_cast<toolkit::Screen *>(picture->parentWidget()) : nullptr;
    if (screen && screen->screenName() == QLatin1String(Test2::kName))
        return new BoardPictureAccessible(picture);
    return nullptr;
}

} // namespace

void installBoardAccessibility()
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(boardPictureFactory);
}

void announceBoardPlace(QWidget *picture)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(picture);
    if (!iface || !iface->valueInterface())
        return;
    QAccessibleValueChangeEvent event(picture, iface->valueInterface()->currentValue());
    QAccessible::updateAccessibility(&event);
}
