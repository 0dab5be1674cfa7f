#pragma once

#include <QString>

// The values that carry data from one screen to another. They live in memory
// for the whole run; nothing saves or loads them.
struct SharedState {
    QString PupilName;    // written once, by a successful registration
    QString ClassNumber;  // as typed at registration, for the teacher's journal
    QString ClassLetter;
    int Test1Score = 0;    // 0..7 after scoring, 0 after returning to the main menu
    int Test2Score = 0;    // -2..12 after scoring, 0 after returning to the main menu
};

SharedState &shared();
