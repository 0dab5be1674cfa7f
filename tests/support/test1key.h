#pragma once

#include <QStringList>

#include <array>

// Test 1's answer key as the rules of the questionnaire state it: for each
// question, the answers that must all be chosen for its point, each by its
// control and the caption the pupil sees (question 7: the rank, in the row of
// the medium named). Boxes outside the key are never read.
struct Test1KeyAnswer {
    const char *control;
    const char *caption;
    const char *row = nullptr; // question 7: the medium of the rank's row
};

inline const std::array<QList<Test1KeyAnswer>, 7> &test1Key()
{
    static const std::array<QList<Test1KeyAnswer>, 7> key{{
        // 1. The structure of a personal computer.
        {{"Option4", "Магистрально-модульный"}},
        // 2. Input devices.
        {{"Check2", "Клавиатура"}, {"Check6", "ТВ-тюнер"}},
        // 3. Output devices.
        {{"Check18", "Монитор"}, {"Check17", "Проектор"}},
        // 4. Transfer devices.
        {{"Check26", "Модем"}},
        // 5. Storage devices.
        {{"Check37", "Blu-ray"}, {"Check40", "Дискета"}},
        // 6. What loses its contents when the power goes off.
        {{"Check43", "ОЗУ"}, {"Check48", "RAM"}},
        // 7. The media by what one layer holds, the least first: every row its rank.
        {{"Option20", "1", "Дискета"},
         {"Option41", "2", "CD"},
         {"Option29", "3", "DVD"},
         {"Option51", "4", "HD DVD"},
         {"Option45", "5", "Blu-ray"},
         {"Option12", "6", "Флешка"},
         {"Option22", "7", "Жёсткий диск"}},
    }};
    return key;
}

// The controls of one question's key (1 to 7).
inline QStringList test1KeyControls(int question)
{
    QStringList controls;
    for (const Test1KeyAnswer &answer : test1Key().at(std::size_t(question - 1)))
        controls << QString::fromUtf8(answer.control);
    return controls;
}
