#pragma once

#include "toolkit/layout.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace toolkit {

class FormButton;
class FormPicture;

// One screen: a top-level window built, hidden, from its layout. Every control
// carries its layout name as objectName. Subclasses connect their handlers to
// the controls and override formLoad() where the screen has one.
class Screen : public QWidget {
    Q_OBJECT
public:
    explicit Screen(ScreenLayout layout, QWidget *parent = nullptr);

    QString screenName() const { return objectName(); }
    const ScreenLayout &layout() const { return m_layout; }

    // The control of that layout name. A name the layout does not have, or a
    // control of another kind than the one asked for, is a mistake in the
    // program: it ends the program at once, naming the screen and the control.
    QWidget *control(const QString &name) const;
    QLabel *label(const QString &name) const;
    FormButton *button(const QString &name) const;
    QLineEdit *textBox(const QString &name) const;
    QComboBox *combo(const QString &name) const;
    QFrame *frame(const QString &name) const;
    QCheckBox *check(const QString &name) const;
    QRadioButton *option(const QString &name) const;
    FormPicture *picture(const QString &name) const;

    // Form_Load: run once by the screen registry right after creation, never
    // again.
    virtual void formLoad() {}

signals:
    // The title bar's close box (or Alt+F4) was pressed; the window itself is
    // never closed by it, whoever creates the screen says what it does.
    void closeBoxPressed();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void buildWindow();
    void buildControls();
    QWidget *createControl(const ControlDesc &desc, QWidget *parent);
    void applyTabOrder();
    void placeOnFirstShow();

    ScreenLayout m_layout;
    QHash<QString, QWidget *> m_controls;
    QWidget *m_firstFocus = nullptr;
    bool m_shownBefore = false;
};

} // namespace toolkit
