#pragma once

#include <QString>

// computer-architecture --report with no paths, as the menu entry "Отчёт по
// журналу результатов" runs it: the report of journalPath (the journal the
// settings name) written into the documents folder and opened in the browser
// (when windows can open). How it went is printed on the terminal when there is one
// (terminal); without one, a problem is shown in a message box, since nobody
// would read it otherwise. Its texts are in the language of the program's
// messages (their translation). Needs an application object when it may show a box
// or open the browser. Returns the program's exit status: 0 when the report
// was opened.
int openReportFromMenu(const QString &journalPath, bool terminal, bool windows);
