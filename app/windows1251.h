#pragma once

#include <QByteArray>
#include <QString>

// Windows-1251, the code page a Russian Windows saves "ANSI" text in (Excel's
// plain "CSV"). Bytes below 0x80 are ASCII; 0xC0..0xFF are А..я in order;
// 0x80..0xBF hold the other Cyrillic letters of the code page, Ё and ё among
// them, and some punctuation.

QString fromWindows1251(const QByteArray &bytes);

// The text in Windows-1251. A letter the code page does not have is written as
// the nearest one it has: without its accent (é -> e, ӣ -> и) or as the
// Russian letter it is drawn from (ә -> а, қ -> к, ү -> у); anything else as
// '?'. approximated tells whether that happened.
QByteArray toWindows1251(const QString &text, bool *approximated = nullptr);
