#pragma once

#include "toolkit/current.h"

#include <QString>

// The pupil a registration names: the surname and name, and the class as
// typed, for the result screens and the teacher's journal.
struct Pupil {
    QString name;
    QString classNumber;
    QString classLetter;
    bool operator==(const Pupil &) const = default;
};

// The pupil registered in this run: nobody until a registration succeeds. It
// lives in memory for the whole run; nothing saves or loads it. The program's
// is made at its first use; a test that plays a run makes its own
// (toolkit/current.h).
class RegisteredPupil : public toolkit::Current<RegisteredPupil> {
public:
    RegisteredPupil() = default;
    Pupil pupil;
};
