#include "toolkit/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace toolkit {

namespace {

class RealDesktop final : public Desktop {
public:
    int messageBox(const QString &prompt, int flags, const QString &title) override
    {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(title);
        box.setTextFormat(Qt::PlainText);
        box.setText(prompt);
        switch (flags & 0x70) {
        case MbCritical: box.setIcon(QMessageBox::Critical); break;
        case MbExclamation: box.setIcon(QMessageBox::Warning); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        QPushButton *cancel = nullptr;
        if ((flags & 0x0F) == MbOkCancel)
            cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(cancel ? cancel : ok);
        box.exec();
        return box.clickedButton() == ok || !cancel ? IdOk : IdCancel;
    }

    void endProgram() override { QCoreApplication::exit(0); }
};

RealDesktop realDesktop;
Desktop *current = &realDesktop;

} // namespace

Desktop &desktop()
{
    return *current;
}

void setDesktop(Desktop *replacement)
{
    current = replacement ? replacement : &realDesktop;
}

} // namespace toolkit
