#include "screens/test1/test1.h"

#include "app/journalsession.h"
#include "app/pupil.h"
#include "screens/common/palette.h"
#include "screens/common/resultscreen.h"
#include "screens/test1/test1resultscreen.h"
#include "screens/test1/test1scoring.h"
#include "toolkit/formbutton.h"

#include <QAbstractButton>

using namespace toolkit;

namespace {

struct QuestionText {
    const char *name;
    ControlRect rect;
    const char *text;
};

const QuestionText kQuestions[] = {
    {"Label1", {120, 360, 4995, 825},
     "1) Какой принцип используется в\u00a0архитектуре современных ПК?"},
    {"Label2", {360, 4560, 5355, 825},
     "2) Из нижеперечисленных выберите устройства ввода информации"},
    {"Label3", {240, 8760, 5355, 825},
     "3) Из нижеперечисленных выберите устройства вывода информации"},
    {"Label4", {6000, 360, 5355, 825},
     "4) Из нижеперечисленных выберите устройства передачи информации"},
    {"Label5", {6000, 4200, 5355, 1185},
     "5) Из нижеперечисленных выберите носители для долговременного хранения информации"},
    {"Label6", {6000, 8520, 5355, 1185},
     "6) В\u00a0каких из перечисленных устройств информация стирается при отключении электропитания?"},
    {"Label7", {11880, 360, 5355, 1665},
     "7) Расположите носители информации в\u00a0порядке возрастания максимального объёма "
     "(у\u00a0оптических дисков\u00a0— одного слоя)"},
};

struct FramePlace {
    const char *name;
    int left;
    int top;
};

// The frames of questions 1 to 6.
const FramePlace kQuestionFrames[] = {
    {"Frame1", 120, 1200}, {"Frame2", 120, 5400}, {"Frame3", 120, 9720},
    {"Frame4", 5880, 1200}, {"Frame5", 5880, 5400}, {"Frame6", 5880, 9720},
};
constexpr int kQuestionFrameWidth = 5535;
constexpr int kQuestionFrameHeight = 2895;

struct OptionText {
    const char *name;
    const char *caption;
    ControlRect rect;
};

const OptionText kQuestion1Options[] = {
    {"Option1", "Магистральный", {120, 360, 2175, 495}},
    {"Option2", "Модульный", {3000, 360, 2175, 495}},
    {"Option3", "Информационный", {120, 1080, 2415, 615}},
    {"Option4", "Магистрально-модульный", {3000, 1080, 2175, 615}},
    {"Option5", "Магистрально-информационный", {120, 1920, 2415, 615}},
    {"Option6", "Модульно-информационный", {3000, 1920, 2415, 615}},
};

// One box of questions 2 to 6: its name, its tab position, and whether it
// belongs to the screen rather than to its question's frame (it then sits
// over the frame at its slot).
struct CheckBox {
    const char *name;
    int tab;
    bool onScreen = false;
};
constexpr bool kOnScreen = true;

// Questions 2 to 6 show the same ten boxes in the same slots; only the boxes differ.
struct CheckSlot {
    const char *caption;
    int left;
    int top;
    CheckBox boxes[5]; // questions 2..6
};

const CheckSlot kCheckSlots[] = {
    {"Клавиатура", 240, 360,
     {{"Check2", 8, kOnScreen}, {"Check19", 25, kOnScreen}, {"Check29", 35, kOnScreen},
      {"Check39", 45}, {"Check42", 48}}},
    {"Монитор", 240, 840,
     {{"Check1", 7}, {"Check18", 24}, {"Check21", 27}, {"Check31", 37}, {"Check50", 56}}},
    {"Проектор", 240, 1320,
     {{"Check3", 9}, {"Check17", 23}, {"Check22", 28}, {"Check32", 38}, {"Check49", 55}}},
    {"RAM", 240, 1800,
     {{"Check4", 10}, {"Check16", 22}, {"Check23", 29}, {"Check33", 39}, {"Check48", 54}}},
    {"Интернет", 240, 2280,
     {{"Check5", 11}, {"Check15", 21}, {"Check24", 30}, {"Check34", 40}, {"Check47", 53}}},
    {"ТВ-тюнер", 3000, 360,
     {{"Check6", 12}, {"Check14", 20}, {"Check25", 31}, {"Check35", 41}, {"Check46", 52}}},
    {"Модем", 3000, 840,
     {{"Check7", 13}, {"Check13", 19}, {"Check26", 32}, {"Check36", 42}, {"Check45", 51}}},
    {"Blu-ray", 3000, 1320,
     {{"Check8", 14}, {"Check12", 18}, {"Check27", 33}, {"Check37", 43}, {"Check44", 50}}},
    {"Дискета", 3000, 1800,
     {{"Check9", 15, kOnScreen}, {"Check20", 26, kOnScreen}, {"Check30", 36, kOnScreen},
      {"Check40", 46}, {"Check41", 47}}},
    {"ОЗУ", 3000, 2280,
     {{"Check10", 16}, {"Check11", 17}, {"Check28", 34}, {"Check38", 44}, {"Check43", 49}}},
};
constexpr int kCheckWidth = 1695;
constexpr int kCheckHeight = 495;

// Question 7: one frame per medium, holding its name and the ranks "1" to "7".
// A name that takes two lines has a taller label.
struct RankRow {
    const char *frame;
    const char *label;
    const char *medium;
    bool twoLines;
    const char *options[7]; // ranks 1..7
};
constexpr bool kOneLine = false;
constexpr bool kTwoLines = true;

const RankRow kRankRows[] = {
    {"Frame7", "Label8", "Флешка", kOneLine,
     {"Option7", "Option8", "Option9", "Option10", "Option11", "Option12", "Option13"}},
    {"Frame8", "Label9", "Дискета", kOneLine,
     {"Option20", "Option14", "Option19", "Option18", "Option17", "Option16", "Option15"}},
    {"Frame9", "Label10", "Жёсткий диск", kTwoLines,
     {"Option27", "Option21", "Option26", "Option25", "Option24", "Option23", "Option22"}},
    {"Frame10", "Label11", "DVD", kOneLine,
     {"Option28", "Option34", "Option29", "Option30", "Option31", "Option32", "Option33"}},
    {"Frame11", "Label12", "CD", kOneLine,
     {"Option35", "Option41", "Option36", "Option37", "Option38", "Option39", "Option40"}},
    {"Frame12", "Label13", "Blu-ray", kOneLine,
     {"Option42", "Option48", "Option43", "Option44", "Option45", "Option46", "Option47"}},
    {"Frame13", "Label14", "HD DVD", kOneLine,
     {"Option49", "Option55", "Option50", "Option51", "Option52", "Option53", "Option54"}},
};
const char *const kRanks[7] = {"1", "2", "3", "4", "5", "6", "7"};
constexpr int kRankRowLeft = 11640;
constexpr int kRankRowTop = 2280;
constexpr int kRankRowStep = 1200;

// Tab order: question 1 (1 to 6), the boxes of questions 2 to 6 in the order
// of their numbers (7 to 56, given with each box), the ranks row by row, then
// "Результат".
constexpr int kFirstRankTab = 57;
constexpr int kResultTab = kFirstRankTab + 7 * 7;

constexpr std::size_t kRankQuestion = 6;

// The questions' texts as a screen reader says them, without the layout's
// runs of spaces: made once for the screen's 118 controls, which share them.
std::array<QString, std::size(kQuestions)> questionTexts()
{
    std::array<QString, std::size(kQuestions)> texts;
    for (std::size_t question = 0; question < texts.size(); ++question)
        texts[question] = QString::fromUtf8(kQuestions[question].text).simplified();
    return texts;
}

} // namespace

ScreenLayout Test1::screenLayout()
{
    ScreenLayout result{
        {.name = kName, .caption = "Тест 1", .clientWidth = kClientWidth, .clientHeight = kClientHeight},
        {},
    };
    std::vector<ControlDesc> &controls = result.controls;
    const auto questionText = questionTexts();

    for (const QuestionText &question : kQuestions)
        controls.push_back({.kind = ControlKind::Label, .name = question.name, .rect = question.rect,
                            .text = question.text, .font = kComic1425, .align = TextAlign::Centre});

    // A screen reader names each question's frame, and describes each answer,
    // by the question.
    for (std::size_t question = 0; question < std::size(kQuestionFrames); ++question) {
        const FramePlace &frame = kQuestionFrames[question];
        controls.push_back({.kind = ControlKind::Frame, .name = frame.name,
                            .rect = {frame.left, frame.top, kQuestionFrameWidth, kQuestionFrameHeight},
                            .accessibleName = questionText[question]});
    }

    int tab = 1;
    for (const OptionText &option : kQuestion1Options)
        controls.push_back({.kind = ControlKind::Option, .name = option.name, .rect = option.rect,
                            .text = option.caption, .font = kSansSerif12, .tab = tab++,
                            .parent = "Frame1", .accessibleDescription = questionText[0]});

    for (int question = 0; question < 5; ++question) {
        const FramePlace &frame = kQuestionFrames[question + 1];
        for (const CheckSlot &slot : kCheckSlots) {
            const CheckBox &box = slot.boxes[question];
            const ControlRect rect{box.onScreen ? frame.left + slot.left : slot.left,
                                   box.onScreen ? frame.top + slot.top : slot.top, kCheckWidth,
                                   kCheckHeight};
            controls.push_back({.kind = ControlKind::Check, .name = box.name, .rect = rect,
                                .text = slot.caption, .font = kSansSerif12, .tab = box.tab,
                                .parent = box.onScreen ? nullptr : frame.name,
                                .accessibleDescription = questionText[std::size_t(question) + 1]});
        }
    }

    tab = kFirstRankTab;
    for (std::size_t row = 0; row < std::size(kRankRows); ++row) {
        const RankRow &rankRow = kRankRows[row];
        controls.push_back({.kind = ControlKind::Frame, .name = rankRow.frame,
                            .rect = {kRankRowLeft, kRankRowTop + int(row) * kRankRowStep, 5655, 1095},
                            .accessibleName = QString::fromUtf8(rankRow.medium),
                            .accessibleDescription = questionText[kRankQuestion]});
        controls.push_back({.kind = ControlKind::Label, .name = rankRow.label,
                            .rect = rankRow.twoLines ? ControlRect{120, 240, 1455, 735}
                                                     : ControlRect{120, 480, 1455, 495},
                            .text = rankRow.medium, .font = kComic12, .align = TextAlign::Centre,
                            .bg = kButtonFace, .parent = rankRow.frame});
        for (int rank = 0; rank < 7; ++rank)
            controls.push_back({.kind = ControlKind::Option, .name = rankRow.options[rank],
                                .rect = {1560 + rank * 600, 600, rank == 6 ? 375 : 495, 195},
                                .text = kRanks[rank], .font = kSansSerif975, .tab = tab++,
                                .parent = rankRow.frame,
                                .accessibleName = QStringLiteral("%1: %2").arg(
                                    QString::fromUtf8(rankRow.medium), QString::fromUtf8(kRanks[rank])),
                                .accessibleDescription = questionText[kRankQuestion]});
    }

    controls.push_back({.kind = ControlKind::Button, .name = "command1", .rect = {15720, 11760, 1575, 855},
                        .text = "Результат", .font = kComic1425, .bg = palette::kTestButton, .tab = kResultTab});
    return result;
}

Test1::Test1()
    : Screen(screenLayout())
{
    connect(button(QStringLiteral("command1")), &FormButton::clicked, this, &Test1::command1_Click);
}

QSet<QString> Test1::chosenAnswers() const
{
    QSet<QString> chosen;
    for (const ControlDesc &desc : Screen::layout().controls) {
        if (desc.kind != ControlKind::Check && desc.kind != ControlKind::Option)
            continue;
        const QString name = QString::fromUtf8(desc.name);
        const auto *answer = qobject_cast<const QAbstractButton *>(control(name));
        if (answer && answer->isChecked())
            chosen.insert(name);
    }
    return chosen;
}

// The result screen gets the score and each question's result ("В1" to "В7"),
// and the teacher's journal the same with the mark.
void Test1::command1_Click()
{
    const Test1Outcome scored = scoreTest1(chosenAnswers());
    m_QuestionResult = scored.questionResults;
    TestOutcome outcome{.score = scored.score, .details = {},
                        .pupil = RegisteredPupil::instance().pupil};
    for (std::size_t question = 0; question < kTest1Questions; ++question)
        outcome.details.append({test1QuestionName(int(question) + 1),
                                scored.questionResults.at(question) == 1});
    ResultScreen::showOutcome(this, Test1ResultScreen::forMark(scored.mark), outcome);
    journalResult(outcome.pupil, 1, outcome.score, scored.mark, outcome.details);
}
