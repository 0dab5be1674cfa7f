#pragma once

#include <QString>

// The checks of the registration screen, in the order they run; the first
// that fails is reported. Each compares with the empty text only: no trimming,
// no length limit, no test of the characters.
enum class RegistrationError { None, NoName, NoClassNumber, NoClassLetter };

RegistrationError checkRegistration(const QString &name, const QString &classNumber,
                                    const QString &classLetter);

// The prompt of the message box that reports an error ("" for None).
QString registrationErrorPrompt(RegistrationError error);

inline constexpr const char *kRegistrationErrorTitle = "Ошибка!";
