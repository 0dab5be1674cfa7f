// journal_append_helper PATH ID COUNT: appends COUNT records for pupil ID to
// the journal at PATH, one append per record, as the program does.
// journal_append_helper PATH hold: takes the journal's lock as an append does,
// says "locked" on its output and holds the lock, writing nothing, until its
// input ends: another computer of the room that keeps the journal busy.
#include "app/journal.h"
#include "app/journalfile.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[2], "hold") == 0) {
        const QString error = appendLocked(QString::fromLocal8Bit(argv[1]),
                                           [](const JournalFileStart &, QByteArray *) {
            std::fputs("locked\n", stdout);
            std::fflush(stdout);
            while (std::getchar() != EOF) {
            }
            return QStringLiteral("held");
        });
        return error == QLatin1String("held") ? 0 : 1;
    }
    if (argc != 4) {
        std::fputs("usage: journal_append_helper PATH ID COUNT | PATH hold\n", stderr);
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    const int id = QByteArray(argv[2]).toInt();
    const int count = QByteArray(argv[3]).toInt();
    for (int seq = 0; seq < count; ++seq) {
        ResultRecord r;
        r.when = QDateTime::currentDateTime();
        r.computer = QStringLiteral("pc%1").arg(id);
        // A name that needs quoting, so a torn record cannot pass for a whole one.
        r.pupil = QStringLiteral("Ученик \"%1\";\nвторая строка").arg(id);
        r.classNumber = QString::number(seq);
        r.classLetter = QStringLiteral("а");
        r.test = 1 + seq % 2;
        r.score = seq % 8;
        r.mark = 2 + seq % 4;
        for (int item = 0; item < (r.test == 1 ? 7 : 12); ++item)
            r.details.append({QStringLiteral("x%1").arg(item), (seq + item) % 3 == 0});
        const QString error = appendToJournal(path, journalLine(r));
        if (!error.isEmpty()) {
            std::fprintf(stderr, "append %d failed: %s\n", seq, error.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
