#include "program/translations.h"

#include <QCoreApplication>

Translations::Translations(const QLocale &locale)
{
    const QString folder = QStringLiteral(":/i18n");
    if (m_program.load(locale, QStringLiteral("computer-architecture"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(&m_program);
    if (m_qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(&m_qt);
}
