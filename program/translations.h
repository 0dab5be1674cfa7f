#pragma once

#include <QLocale>
#include <QTranslator>

// The program's command-line texts and Qt's own (its command-line parser's
// complaints and headings) in the language of locale, installed on the
// application for as long as this object lives (a translator leaves the
// application when it is destroyed). The program's translations
// are built from assets/translations/*.ts; Qt's part is taken from Qt's own
// translation when the program is built. A language without a translation
// keeps the English texts.
class Translations {
public:
    explicit Translations(const QLocale &locale);

private:
    QTranslator m_program;
    QTranslator m_qt;
};
