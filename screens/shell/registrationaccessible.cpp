#include "screens/shell/registrationaccessible.h"

#include "screens/shell/registrationscreen.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

// An editable combo box as Qt presents it (its list and its edit field as
// children, an action that opens the list), named by its accessible name.
class NamedComboBoxAccessible : public QAccessibleWidget {
public:
    explicit NamedComboBoxAccessible(QComboBox *combo)
        : QAccessibleWidget(combo, QAccessible::ComboBox)
    {
    }

    QString text(QAccessible::Text which) const override
    {
        if (which == QAccessible::Name && !widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        if (which == QAccessible::Value)
            return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText();
        return QAccessibleWidget::text(which);
    }

    // The name says what the box is for; a label beside it would be read in
    // the name's stead.
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        QVector<QPair<QAccessibleInterface *, QAccessible::Relation>> kept;
        const auto all = QAccessibleWidget::relations(match);
        for (const auto &relation : all) {
            if (relation.second & QAccessible::Label)
                continue;
            kept.append(relation);
        }
        return kept;
    }

    int childCount() const override { return combo()->isEditable() ? 2 : 1; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return QAccessible::queryAccessibleInterface(combo()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (combo()->isEditable() && combo()->lineEdit()->rect().contains(x, y))
            return child(1);
        return nullptr;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }
};

// The boxes are told by their window's name: while the screen is being built,
// it is not yet a RegistrationScreen but its name is set.
QAccessibleInterface *registrationFactory(const QString &, QObject *object)
{
    auto *combo = qobject_cast<QComboBox *>(object);
    if (combo && combo->parentWidget()
        && combo->parentWidget()->objectName() == QLatin1String(RegistrationScreen::kName))
        return new NamedComboBoxAccessible(combo);
    return nullptr;
}

} // namespace

void installRegistrationAccessibility()
{
    // Qt keeps a factory once, however often it is installed.
    QAccessible::installFactory(registrationFactory);
}
