#include "screens/shell/registration.h"

RegistrationError checkRegistration(const QString &name, const QString &classNumber,
                                    const QString &classLetter)
{
    if (name.isEmpty())
        return RegistrationError::NoName;
    if (classNumber.isEmpty())
        return RegistrationError::NoClassNumber;
    if (classLetter.isEmpty())
        return RegistrationError::NoClassLetter;
    return RegistrationError::None;
}

QString registrationErrorPrompt(RegistrationError error)
{
    switch (error) {
    case RegistrationError::NoName:
        return QStringLiteral("Введите фамилию и\u00a0имя.");
    case RegistrationError::NoClassNumber:
    case RegistrationError::NoClassLetter:
        return QStringLiteral("Выберите ваш класс.");
    case RegistrationError::None:
        break;
    }
    return QString();
}
