#pragma once

// Journal lines the report's tests write out by hand: the header, and records
// as the earlier format wrote them.

#include "app/journal.h"

#include <QByteArray>
#include <QString>

inline const QByteArray kHeader = journalHeader();

// A record as the earlier format wrote it: the offset inside the date, no
// column of its own.
inline QByteArray line(const char *pupil, const char *cls, const char *letter, int test, int score,
                       int mark, const QString &details, const char *when = "2026-09-01T08:30:00+03:00")
{
    return QStringLiteral("%1;pc;%2;%3;%4;%5;%6;%7;%8\r\n")
        .arg(QString::fromUtf8(when), csvField(QString::fromUtf8(pupil)), QString::fromUtf8(cls),
             QString::fromUtf8(letter))
        .arg(test).arg(score).arg(mark).arg(details)
        .toUtf8();
}

inline const QString kTest1 = QStringLiteral("В1=1 В2=0 В3=1 В4=1 В5=1 В6=1 В7=0");
inline const QString kTest2 = QStringLiteral(
    "клавиатура=1 микрофон=1 трекбол=1 джойстик=1 колонки=1 плоттер=0 хард=1 блюрей=1 "
    "модем=1 сетевуха=0 процессор=1 оперативка=1");
