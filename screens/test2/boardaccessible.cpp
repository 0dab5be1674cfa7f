#include "screens/test2/boardaccessible.h"

#include "screens/test2/test2.h"
#include "toolkit/formpicture.h"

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
    static const toolkit::WindowDesc &board()
    {
        static const toolkit::WindowDesc window = Test2::screenLayout().window;
        return window;
    }
    static double windowWidth() { return board().clientWidth; }
    static double windowHeight() { return board().clientHeight; }
    static double place(double left, double top) { return top * windowWidth() + left; }
};

// The board's pictures are told by their window's name: while the board is
// being built, it is not yet a Test2 but its name is set.
QAccessibleInterface *boardPictureFactory(const QString &, QObject *object)
{
    auto *picture = qobject_cast<FormPicture *>(object);
    if (picture && picture->parentWidget()
        && picture->parentWidget()->objectName() == QLatin1String(Test2::kName))
        return new BoardPictureAccessible(picture);
    return nullptr;
}

} // namespace

void installBoardAccessibility()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(boardPictureFactory);
    installed = true;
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
