#include "program/utf8locale.h"

#include "app/commandline.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

#include <QByteArray>

#include <clocale>
#include <langinfo.h>

namespace {

struct Category {
    int id;
    const char *variable;
};

// The parts of a locale, each named by LC_ALL, then by its own variable, then by LANG.
const Category kCategories[] = {
    {LC_CTYPE, "LC_CTYPE"},       {LC_NUMERIC, "LC_NUMERIC"},   {LC_TIME, "LC_TIME"},
    {LC_COLLATE, "LC_COLLATE"},   {LC_MONETARY, "LC_MONETARY"}, {LC_MESSAGES, "LC_MESSAGES"},
#ifdef LC_IDENTIFICATION
    {LC_PAPER, "LC_PAPER"},       {LC_NAME, "LC_NAME"},         {LC_ADDRESS, "LC_ADDRESS"},
    {LC_TELEPHONE, "LC_TELEPHONE"}, {LC_MEASUREMENT, "LC_MEASUREMENT"},
    {LC_IDENTIFICATION, "LC_IDENTIFICATION"},
#endif
};

bool utf8Characters()
{
    const char *codeset = nl_langinfo(CODESET);
    return qstricmp(codeset, "UTF-8") == 0 || qstricmp(codeset, "utf8") == 0;
}

QByteArray namedLocale(const char *variable)
{
    for (const char *name : {"LC_ALL", variable, "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty())
            return value;
    }
    return "C";
}

// The locale's UTF-8 form when it is installed, else C.UTF-8.
QByteArray utf8Form(QByteArray name)
{
    for (char end : {'.', '@'}) {
        const qsizetype at = name.indexOf(end);
        if (at != -1)
            name.truncate(at);
    }
    name += ".UTF-8";
    return std::setlocale(LC_CTYPE, name.constData()) ? name : QByteArray("C.UTF-8");
}

} // namespace

void useUtf8Locale()
{
    const bool utf8 = std::setlocale(LC_ALL, "") && utf8Characters();
    std::setlocale(LC_ALL, "C");
    if (utf8)
        return;
    messagesLocale();
    // Each part by its own variable, so that LC_ALL, which would name them all,
    // gives way to LC_CTYPE.
    for (const Category &category : kCategories) {
        QByteArray name = namedLocale(category.variable);
        if (category.id == LC_CTYPE)
            name = utf8Form(name);
        else if (!std::setlocale(category.id, name.constData()))
            name = "C";
        qputenv(category.variable, name);
    }
    qunsetenv("LC_ALL");
    std::setlocale(LC_ALL, "C");
}

#else

void useUtf8Locale() {}

#endif
