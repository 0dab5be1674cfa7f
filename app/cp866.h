#pragma once

#include <QByteArray>
#include <QString>

// Code page 866, the one a Russian Windows calls "OEM" or "MS-DOS": Excel's
// "CSV (MS-DOS)" and "Text (MS-DOS)" save in it. Bytes below 0x80 are ASCII;
// 0x80..0xAF are А..п, 0xE0..0xEF р..я, 0xF0 and 0xF1 Ё and ё; 0xB0..0xDF
// draw frames.

QString fromCp866(const QByteArray &bytes);

// The text in code page 866. A letter it does not have is written as the
// nearest one it has (app/codepage.h); anything else as '?'. approximated
// tells whether that happened.
QByteArray toCp866(const QString &text, bool *approximated = nullptr);
