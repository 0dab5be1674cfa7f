// Start-up and the registration screen, driven through its widgets.

#include "support/testsupport.h"

#include "app/screenregistry.h"
#include "app/pupil.h"
#include "screens/shell/registration.h"
#include "toolkit/screen.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

class RegistrationTest : public QObject {
    Q_OBJECT
private slots:
    void startShowsRegistrationOnly();
    void checksRunInOrder_data();
    void checksRunInOrder();
    void errorsCanBeCorrected();
    void registrationStoresNameAsTyped_data();
    void registrationStoresNameAsTyped();
    void comboAcceptsPickedItem();
    void tabOrderAndFirstFocus();
};

void RegistrationTest::startShowsRegistrationOnly()
{
    ProgramFixture program;
    program.start();
    QCOMPARE(visibleScreens(), QStringList{"f0"});
    QCOMPARE(ScreenRegistry::instance().created(), 1);
    QCOMPARE(RegisteredPupil::instance().pupil.name, QString());
    toolkit::Screen *f0 = program.screen("f0");
    QCOMPARE(f0->windowTitle(), QString("Регистрация"));
    QCOMPARE(f0->combo("Combo1")->currentIndex(), -1);
    QCOMPARE(f0->combo("Combo1")->currentText(), QString());
    QCOMPARE(f0->combo("Combo2")->count(), 6);
}

void RegistrationTest::checksRunInOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("prompt");

    QTest::newRow("everything empty") << "" << "" << "" << "Введите фамилию и\u00a0имя.";
    QTest::newRow("class but no name") << "" << "7" << "а" << "Введите фамилию и\u00a0имя.";
    QTest::newRow("name, no class") << "Петров Пётр" << "" << "" << "Выберите ваш класс.";
    QTest::newRow("name and number, no letter") << "Петров Пётр" << "9" << "" << "Выберите ваш класс.";
    QTest::newRow("name and letter, no number") << "Петров Пётр" << "" << "б" << "Выберите ваш класс.";
}

void RegistrationTest::checksRunInOrder()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, letter);
    QFETCH(QString, prompt);

    ProgramFixture program;
    program.start();
    toolkit::Screen *f0 = program.screen("f0");
    typeText(f0->textBox("Text1"), name);
    f0->combo("Combo1")->setEditText(number);
    f0->combo("Combo2")->setEditText(letter);
    QVERIFY(clickControl("f0", "command1"));

    QCOMPARE(program.desktop.boxes.size(), 1);
    QCOMPARE(program.desktop.boxes[0].prompt, prompt);
    QCOMPARE(program.desktop.boxes[0].title, QString("Ошибка!"));
    QVERIFY(program.desktop.boxes[0].kind == toolkit::kWarningBox);
    // Nothing stored, nothing moved, every entry as the pupil left it.
    QCOMPARE(visibleScreens(), QStringList{"f0"});
    QCOMPARE(RegisteredPupil::instance().pupil.name, QString());
    QCOMPARE(f0->textBox("Text1")->text(), name);
    QCOMPARE(f0->combo("Combo1")->currentText(), number);
    QCOMPARE(f0->combo("Combo2")->currentText(), letter);
}

void RegistrationTest::errorsCanBeCorrected()
{
    ProgramFixture program;
    program.start();
    toolkit::Screen *f0 = program.screen("f0");
    QVERIFY(clickControl("f0", "command1"));
    typeText(f0->textBox("Text1"), "Сидорова Анна");
    QVERIFY(clickControl("f0", "command1"));
    f0->combo("Combo1")->setCurrentIndex(2);
    QVERIFY(clickControl("f0", "command1"));
    f0->combo("Combo2")->setCurrentIndex(0);
    QVERIFY(clickControl("f0", "command1"));

    QCOMPARE(program.desktop.boxes.size(), 3);
    QCOMPARE(program.desktop.boxes[0].prompt, QString("Введите фамилию и\u00a0имя."));
    QCOMPARE(program.desktop.boxes[1].prompt, QString("Выберите ваш класс."));
    QCOMPARE(program.desktop.boxes[2].prompt, QString("Выберите ваш класс."));
    QCOMPARE(visibleScreens(), QStringList{"f1"});
    QCOMPARE(RegisteredPupil::instance().pupil.name, QString("Сидорова Анна"));
}

void RegistrationTest::registrationStoresNameAsTyped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("letter");

    QTest::newRow("ordinary") << "Иванов Иван" << "7" << "а";
    QTest::newRow("blanks only") << "   " << "8" << "б";
    QTest::newRow("leading and trailing blanks") << "  Иванов  " << "11" << "е";
    QTest::newRow("number not in the list") << "Иванов" << "12" << "а";
    QTest::newRow("letter not in the list") << "Иванов" << "10" << "я";
    QTest::newRow("markup stays text") << "<b>x</b> &amp;" << "9" << "в";
}

void RegistrationTest::registrationStoresNameAsTyped()
{
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(QString, letter);

    ProgramFixture program;
    program.start();
    toolkit::Screen *f0 = program.screen("f0");
    typeText(f0->textBox("Text1"), name);
    typeText(f0->combo("Combo1")->lineEdit(), number);
    typeText(f0->combo("Combo2")->lineEdit(), letter);
    QVERIFY(clickControl("f0", "command1"));

    QVERIFY(program.desktop.boxes.isEmpty());
    QCOMPARE(RegisteredPupil::instance().pupil.name, name);
    QCOMPARE(visibleScreens(), QStringList{"f1"});
    // Registration never comes back.
    QVERIFY(!f0->isVisible());
    QCOMPARE(ScreenRegistry::instance().creations("f0"), 1);
}

void RegistrationTest::comboAcceptsPickedItem()
{
    ProgramFixture program;
    program.start();
    toolkit::Screen *f0 = program.screen("f0");
    f0->textBox("Text1")->setText("Кузнецов");
    f0->combo("Combo1")->setCurrentIndex(4);
    f0->combo("Combo2")->setCurrentIndex(5);
    QCOMPARE(f0->combo("Combo1")->currentText(), QString("11"));
    QCOMPARE(f0->combo("Combo2")->currentText(), QString("е"));
    QVERIFY(clickControl("f0", "command1"));
    QCOMPARE(visibleScreens(), QStringList{"f1"});
}

void RegistrationTest::tabOrderAndFirstFocus()
{
    ProgramFixture program;
    program.start();
    toolkit::Screen *f0 = program.screen("f0");
    QVERIFY(QTest::qWaitForWindowActive(f0));
    QCOMPARE(QApplication::focusWidget(), f0->textBox("Text1"));
    const QWidget *expected[] = {f0->control("command1"), f0->combo("Combo1"), f0->combo("Combo2"),
                                 f0->textBox("Text1")};
    for (const QWidget *next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        // An editable combo box hands its focus to its edit field.
        if (focus && qobject_cast<QComboBox *>(focus->parentWidget()))
            focus = focus->parentWidget();
        QCOMPARE(focus, next);
    }
}

QTEST_MAIN(RegistrationTest)
#include "test_registration.moc"
