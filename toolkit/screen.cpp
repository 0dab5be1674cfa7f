#include "toolkit/screen.h"

#include "toolkit/focusmark.h"
#include "toolkit/fonts.h"
#include "toolkit/formbutton.h"
#include "toolkit/formline.h"
#include "toolkit/formoption.h"
#include "toolkit/formpicture.h"
#include "toolkit/zoom.h"

#include <QBackingStore>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QAbstractItemView>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <limits>

namespace toolkit {

namespace {

bool takesFocus(const ControlDesc &desc)
{
    switch (desc.kind) {
    case ControlKind::Button:
    case ControlKind::TextBox:
    case ControlKind::Combo:
    case ControlKind::Check:
    case ControlKind::Option:
        return true;
    case ControlKind::Picture:
        return desc.tab >= 0;
    default:
        return false;
    }
}

// Labels, pictures and lines are drawn on the window's surface, below every
// other control.
bool drawnOnSurface(ControlKind kind)
{
    return kind == ControlKind::Label || kind == ControlKind::Picture || kind == ControlKind::Line;
}

// Zoomed, a label's width is rounded to whole pixels; its text is spaced by
// the same ratio, so that it wraps at the same words as at 100 %.
void fitSpacingToWidth(QFont &font, const ControlRect &rect)
{
    const double exact = rect.width * zoom() / kTwipsPerPixel;
    if (zoom() == 1.0 || exact <= 0)
        return;
    const double spacing = font.letterSpacingType() == QFont::PercentageSpacing ? font.letterSpacing() : 100.0;
    font.setLetterSpacing(QFont::PercentageSpacing, spacing * twipsToPixels(rect.width) / exact);
}

void applyColours(QWidget *widget, const ControlDesc &desc, QPalette::ColorRole backgroundRole)
{
    QPalette pal = widget->palette();
    if (desc.fg) {
        pal.setColor(QPalette::WindowText, toQColor(*desc.fg));
        pal.setColor(QPalette::Text, toQColor(*desc.fg));
        pal.setColor(QPalette::ButtonText, toQColor(*desc.fg));
    }
    if (desc.bg) {
        pal.setColor(backgroundRole, toQColor(*desc.bg));
        widget->setAutoFillBackground(true);
    }
    widget->setPalette(pal);
}

// One function per kind of control: each makes its widget with what only
// that kind has; createControl places it, gives it its font, its focus and
// its accessible names.

QWidget *createLabel(const ControlDesc &desc, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // What a label shows is always plain text, never markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | (desc.align == TextAlign::Centre ? Qt::AlignHCenter : Qt::AlignLeft));
    label->setText(QString::fromUtf8(desc.text));
    applyColours(label, desc, QPalette::Window);
    return label;
}

QWidget *createButton(const ControlDesc &desc, QWidget *parent)
{
    auto *button = new FormButton(parent);
    button->setText(QString::fromUtf8(desc.text));
    button->setBackground(desc.bg ? toQColor(*desc.bg) : toQColor(kButtonFace));
    return button;
}

QWidget *createTextBox(const ControlDesc &desc, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setText(QString::fromUtf8(desc.text));
    return edit;
}

// A combo box whose list, while it is closed, has no current item. Qt 6.8
// keeps the list's current item on the box's, and its accessibility reports
// that item focused even while the list is hidden: a screen reader or a test
// that looks for the focus then finds a hidden item of the list instead of
// the box the keyboard is in. The list gets the box's item again as it opens;
// it forgets it once it has closed and the box has taken the item chosen.
class ComboBox : public QComboBox {
public:
    explicit ComboBox(QWidget *parent) : QComboBox(parent)
    {
        connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this] { forgetListItemLater(); });
    }

    void showPopup() override
    {
        view()->setCurrentIndex(model()->index(currentIndex(), modelColumn(), rootModelIndex()));
        QComboBox::showPopup();
    }

    void hidePopup() override
    {
        QComboBox::hidePopup();
        forgetListItemLater();
    }

private:
    // Later: the list's item is what the box takes when the list closes on Enter.
    void forgetListItemLater()
    {
        QTimer::singleShot(0, this, [this] {
            if (!view()->isVisible())
                view()->selectionModel()->clearCurrentIndex();
        });
    }
};

QWidget *createCombo(const ControlDesc &desc, const QFont &font, QWidget *parent)
{
    auto *combo = new ComboBox(parent);
    // Placed and given its font first, then its items, and only then made
    // editable: the edit field and the list are made with that font, an
    // unplaced combo box does not size itself to its contents, the hidden
    // list lays its items out only when it is first shown, and the edit
    // field's completer starts from the full list.
    combo->setGeometry(desc.rect.toPixels());
    combo->setFont(font);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(desc.items);
    combo->setEditable(true);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString::fromUtf8(desc.text));
    combo->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    return combo;
}

QWidget *createFrame(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

QWidget *createCheck(const ControlDesc &desc, QWidget *parent)
{
    auto *check = new QCheckBox(QString::fromUtf8(desc.text), parent);
    applyColours(check, desc, QPalette::Window);
    return check;
}

QWidget *createOption(const ControlDesc &desc, QWidget *parent)
{
    auto *option = new FormOption(QString::fromUtf8(desc.text), parent);
    applyColours(option, desc, QPalette::Window);
    return option;
}

// A picture places itself in twips, so that a drop can put it anywhere.
QWidget *createPicture(const ControlDesc &desc, QWidget *parent)
{
    auto *pic = new FormPicture(parent);
    if (desc.picture.asset)
        pic->setPicture(QString::fromUtf8(desc.picture.asset), desc.picture.stretch);
    pic->setTag(desc.tag);
    if (desc.picture.accessibleName)
        pic->setAccessibleName(QString::fromUtf8(desc.picture.accessibleName));
    if (desc.picture.accessibleDescription)
        pic->setAccessibleDescription(QString::fromUtf8(desc.picture.accessibleDescription));
    pic->setTwipsGeometry(float(desc.rect.left), float(desc.rect.top), float(desc.rect.width),
                          float(desc.rect.height));
    return pic;
}

// A line's rectangle holds its two ends.
QWidget *createLine(const ControlDesc &desc, QWidget *parent)
{
    const ControlRect &r = desc.rect;
    return new FormLine(QPoint(twipsToPixels(r.left), twipsToPixels(r.top)),
                        QPoint(twipsToPixels(r.width), twipsToPixels(r.height)), parent);
}

// Every control but a line and a picture sits at its rectangle; those with
// text take their font.
void placeAndLetter(QWidget *widget, const ControlDesc &desc, const QFont &font)
{
    if (desc.kind != ControlKind::Line && desc.kind != ControlKind::Picture)
        widget->setGeometry(desc.rect.toPixels());
    if (desc.kind != ControlKind::Line && desc.kind != ControlKind::Picture
        && desc.kind != ControlKind::Frame)
        widget->setFont(font);
}

void setFocusAndNames(QWidget *widget, const ControlDesc &desc)
{
    if (!takesFocus(desc))
        widget->setFocusPolicy(Qt::NoFocus);
    else
        // A picture takes the focus from the keyboard only: a press on it starts a drag.
        widget->setFocusPolicy(desc.kind == ControlKind::Picture ? Qt::TabFocus : Qt::StrongFocus);
    if (!desc.accessibleName.isEmpty()) {
        widget->setAccessibleName(desc.accessibleName);
        // A combo box's edit part and its open list hold the focus in its
        // stead; they say the same.
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            combo->lineEdit()->setAccessibleName(desc.accessibleName);
            combo->view()->setAccessibleName(desc.accessibleName);
        }
    }
    if (!desc.accessibleDescription.isEmpty())
        widget->setAccessibleDescription(desc.accessibleDescription);
}

// The named control as the kind the caller asks for: a control of another kind
// is a mistake in the program, told at once as a missing name is.
template <typename Kind>
Kind *ofKind(const Screen &screen, const QString &name)
{
    QWidget *widget = screen.control(name);
    auto *control = qobject_cast<Kind *>(widget);
    if (!control)
        qFatal("The control %s of the screen %s is a %s, not a %s", qPrintable(name),
               qPrintable(screen.screenName()), widget->metaObject()->className(),
               Kind::staticMetaObject.className());
    return control;
}

} // namespace

Screen::Screen(ScreenLayout layout, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_layout(std::move(layout))
{
    buildWindow();
    buildControls();
}

QWidget *Screen::control(const QString &name) const
{
    QWidget *widget = m_controls.value(name);
    if (!widget)
        qFatal("The screen %s has no control %s", qPrintable(screenName()), qPrintable(name));
    return widget;
}

void Screen::buildWindow()
{
    const WindowDesc &win = m_layout.window;
    setObjectName(QString::fromUtf8(win.name));
    // Qt puts the application's name on a title bar whose title is empty; a
    // blank keeps an empty caption empty.
    const QString caption = QString::fromUtf8(win.caption);
    setWindowTitle(caption.isEmpty() ? QStringLiteral(" ") : caption);
    // A screen reader announces the window by this name, even where the
    // caption is blank.
    setAccessibleName(win.accessibleName ? QString::fromUtf8(win.accessibleName) : caption);

    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const QSize client(twipsToPixels(win.clientWidth), twipsToPixels(win.clientHeight));
    if (win.resizable) {
        flags |= Qt::WindowMinMaxButtonsHint;
        resize(client);
    } else {
        flags |= Qt::MSWindowsFixedSizeDialogHint;
        setFixedSize(client);
    }
    setWindowFlags(flags);

    if (win.background) {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, toQColor(*win.background));
        setPalette(pal);
        setAutoFillBackground(true);
    }
}

void Screen::buildControls()
{
    std::vector<QWidget *> frames;
    std::vector<QWidget *> windowed;
    for (const ControlDesc &desc : m_layout.controls) {
        QWidget *parentWidget = this;
        if (desc.parent) {
            parentWidget = m_controls.value(QString::fromUtf8(desc.parent));
            Q_ASSERT_X(parentWidget, "Screen::build", desc.parent);
            if (!parentWidget)
                parentWidget = this;
        }
        QWidget *widget = createControl(desc, parentWidget);
        widget->setObjectName(QString::fromUtf8(desc.name));
        m_controls.insert(widget->objectName(), widget);
        if (parentWidget == this && !drawnOnSurface(desc.kind))
            (desc.kind == ControlKind::Frame ? frames : windowed).push_back(widget);
    }
    for (const ControlDesc &desc : m_layout.controls) {
        if (desc.buddy)
            if (auto *named = qobject_cast<QLabel *>(m_controls.value(QString::fromUtf8(desc.name))))
                named->setBuddy(m_controls.value(QString::fromUtf8(desc.buddy)));
    }
    for (QWidget *widget : frames)
        widget->raise();
    for (QWidget *widget : windowed)
        widget->raise();

    applyTabOrder();
}

QWidget *Screen::createControl(const ControlDesc &desc, QWidget *parent)
{
    QFont font = makeFont(desc.font);
    QWidget *widget = nullptr;
    switch (desc.kind) {
    case ControlKind::Label:
        fitSpacingToWidth(font, desc.rect);
        widget = createLabel(desc, parent);
        break;
    case ControlKind::Button:
        widget = createButton(desc, parent);
        break;
    case ControlKind::TextBox:
        widget = createTextBox(desc, parent);
        break;
    case ControlKind::Combo:
        widget = createCombo(desc, font, parent);
        break;
    case ControlKind::Frame:
        widget = createFrame(parent);
        break;
    case ControlKind::Check:
        widget = createCheck(desc, parent);
        break;
    case ControlKind::Option:
        widget = createOption(desc, parent);
        break;
    case ControlKind::Picture:
        widget = createPicture(desc, parent);
        break;
    case ControlKind::Line:
        widget = createLine(desc, parent);
        break;
    }
    placeAndLetter(widget, desc, font);
    setFocusAndNames(widget, desc);
    return widget;
}

void Screen::applyTabOrder()
{
    std::vector<std::pair<int, QWidget *>> order;
    int index = 0;
    for (const ControlDesc &desc : m_layout.controls) {
        ++index;
        if (!takesFocus(desc))
            continue;
        // Controls without a given position follow the numbered ones in layout order.
        const int key = desc.tab >= 0 ? desc.tab : 100000 + index;
        order.emplace_back(key, m_controls.value(QString::fromUtf8(desc.name)));
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1].second, order[i].second);
    m_firstFocus = order.empty() ? nullptr : order.front().second;
}

void Screen::placeOnFirstShow()
{
    if (!m_layout.window.centred)
        return;
    const QScreen *shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shownOn)
        return;
    // The window with its frame (the title bar included) is centred on the
    // screen's area without the panels; where it is larger, its top left stays
    // on the screen.
    const QRect available = shownOn->availableGeometry();
    QRect frame(QPoint(0, 0), size() + kFrameAllowance);
    frame.moveCenter(available.center());
    move(std::max(frame.left(), available.left()), std::max(frame.top(), available.top()));
}

void Screen::showEvent(QShowEvent *event)
{
    if (!m_shownBefore && !event->spontaneous()) {
        m_shownBefore = true;
        placeOnFirstShow();
        if (m_firstFocus)
            m_firstFocus->setFocus(Qt::OtherFocusReason);
    }
    if (QWindow *window = windowHandle())
        window->installEventFilter(this); // once: a second install replaces the first
    QWidget::showEvent(event);
}

// Clicks the window system queued before the screen was hidden (the pupil
// clicked again before the first click was handled) are not for the screen
// that is shown now: a hidden screen ignores them.
bool Screen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && !isVisible()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A hidden screen keeps its controls but not its pixels: the window's image
// is dropped and painted afresh at the next showing, so 47 screens alive cost
// only their widgets.
void Screen::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        if (QBackingStore *store = backingStore())
            store->resize(QSize(1, 1));
}

void Screen::closeEvent(QCloseEvent *event)
{
    event->ignore();
    emit closeBoxPressed();
}

// Tab and Shift+Tab: from now on the focus mark shows.
bool Screen::focusNextPrevChild(bool next)
{
    noteKeyboardNavigation();
    return QWidget::focusNextPrevChild(next);
}

QLabel *Screen::label(const QString &name) const
{
    return ofKind<QLabel>(*this, name);
}

FormButton *Screen::button(const QString &name) const
{
    return ofKind<FormButton>(*this, name);
}

QLineEdit *Screen::textBox(const QString &name) const
{
    return ofKind<QLineEdit>(*this, name);
}

QComboBox *Screen::combo(const QString &name) const
{
    return ofKind<QComboBox>(*this, name);
}

QFrame *Screen::frame(const QString &name) const
{
    return ofKind<QFrame>(*this, name);
}

QCheckBox *Screen::check(const QString &name) const
{
    return ofKind<QCheckBox>(*this, name);
}

QRadioButton *Screen::option(const QString &name) const
{
    return ofKind<QRadioButton>(*this, name);
}

FormPicture *Screen::picture(const QString &name) const
{
    return ofKind<FormPicture>(*this, name);
}

} // namespace toolkit
