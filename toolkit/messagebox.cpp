#include "toolkit/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace toolkit {

MessageAnswer RealDesktop::messageBox(const QString &prompt, MessageBoxKind kind, const QString &title)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(prompt);
    // The question goes with the alert as its description: a screen reader
    // that announces the box reads the description (Orca 48) or, without
    // one, the box's texts (Orca 43), which Qt 6.8 names only after the
    // alert, too late to be read.
    box.setAccessibleDescription(prompt);
    switch (kind.icon) {
    case MessageIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    QPushButton *cancel = nullptr;
    if (kind.buttons == MessageButtons::OkCancel)
        cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel ? cancel : ok);
    box.exec();
    return box.clickedButton() == ok || !cancel ? MessageAnswer::Ok : MessageAnswer::Cancel;
}

void RealDesktop::endProgram()
{
    QCoreApplication::exit(0);
}

} // namespace toolkit
