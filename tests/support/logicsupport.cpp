#include "support/logicsupport.h"

#include "screens/test1/test1scoring.h"
#include "screens/test2/test2scoring.h"

#include <QFile>
#include <QTimeZone>

toolkit::MessageAnswer FakeDesktop::messageBox(const QString &prompt, toolkit::MessageBoxKind kind,
                                              const QString &title)
{
    boxes.append({prompt, kind, title});
    return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
}

QString programOutput(const QByteArray &bytes)
{
#ifdef Q_OS_WIN
    return QString::fromLocal8Bit(bytes).remove(QLatin1Char('\r'));
#else
    return QString::fromUtf8(bytes);
#endif
}

bool outputCanCarry(const QString &text)
{
#ifdef Q_OS_WIN
    return QString::fromLocal8Bit(text.toLocal8Bit()) == text;
#else
    Q_UNUSED(text);
    return true;
#endif
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

ResultRecord sampleRecord(const QString &pupil)
{
    ResultRecord r;
    r.when = QDateTime(QDate(2026, 9, 1), QTime(8, 30, 5), QTimeZone(3 * 3600));
    r.computer = QStringLiteral("class-pc-07");
    r.pupil = pupil;
    r.classNumber = QStringLiteral("10");
    r.classLetter = QStringLiteral("б");
    r.test = 1;
    r.score = 6;
    r.mark = 4;
    for (int q = 1; q <= 7; ++q)
        r.details.append({QStringLiteral("В%1").arg(q), q != 3});
    return r;
}

const QList<TestFacts> &journalTests()
{
    static const QList<TestFacts> tests{test1Facts(), test2Facts()};
    return tests;
}
