#pragma once

#include <QString>

// The values several screens share: the pupil registered for this run. They
// live in memory for the whole run; nothing saves or loads them.
struct SharedState {
    QString PupilName;    // written once, by a successful registration
    QString ClassNumber;  // as typed at registration, for the teacher's journal
    QString ClassLetter;
};

SharedState &shared();
