#pragma once

// Qt reads and writes text as UTF-8 on Linux and the BSDs, and wants the C
// library's character type to agree: where the session's locale has another
// character set, or names a locale that is not installed (a fresh system
// without the locales package, LANG=C, a remote shell), Qt 6.8 switches to a
// UTF-8 one itself and says so on standard error, to a pupil who can do
// nothing about it. Called first in main(), before Qt's application object
// reads the locale, this gives the session's variables a UTF-8 character type
// when they lack one: the locale's own UTF-8 form when it is installed
// ("ru_RU.KOI8-R" becomes "ru_RU.UTF-8"), else C.UTF-8, the one Qt would choose.
// Every other part of the locale stays as the variables named it, except one
// that names a locale not installed, which becomes C, as the C library took it;
// the language of the program's messages is read before, and stays. Nothing
// changes in a UTF-8 session, or on Windows and macOS.
void useUtf8Locale();
