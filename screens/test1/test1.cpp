#include "screens/test1/test1.h"

#include "app/navigation.h"
#include "app/sharedstate.h"
#include "screens/test1/test1scoring.h"
#include "toolkit/formbutton.h"

#include <QAbstractButton>

using namespace toolkit;

namespace {

constexpr ColorRef kResultButton = 0x00FFC0C0u;

struct QuestionText {
    const char *name;
    ControlRect rect;
    const char *text;
};

const QuestionText kQuestions[] = {
    {"Label1", {120, 360, 4995, 825},
     "   1)  Какой принцип используется        в архитектуре современных пк?"},
    {"Label2", {360, 4560, 5355, 825},
     "2) Из нижеперечисленных выберите устройства ввода информации"},
    {"Label3", {240, 8760, 5355, 825},
     "3) Из нижеперечисленных выберите устройства вывода информации"},
    {"Label4", {6000, 360, 5355, 825},
     "4) Из нижеперечисленных выберите устройства передачи информации"},
    {"Label5", {6000, 4560, 5355, 825},
     "5) Из нижеперечисленных выберите устройства хранения информации"},
    {"Label6", {6000, 8520, 5355, 1185},
     "6) Из каких перечисленных  устройств информация стирается при отключении электропитания?"},
    {"Label7", {11880, 360, 5355, 1665},
     "7)  Расположите носители информации в порядке возрастания максимального обьема "
     "информации, храникого одним слоем."},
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
    {"Option4", "Магистрально - модульный", {3000, 1080, 2175, 615}},
    {"Option5", "Магистрально- информационный", {120, 1920, 2415, 615}},
    {"Option6", "Модульно- информационный", {3000, 1920, 2415, 615}},
};

// Questions 2 to 6 show the same ten boxes in the same slots; only the names differ.
struct CheckSlot {
    const char *caption;
    int left;
    int top;
    const char *names[5]; // questions 2..6
};

const CheckSlot kCheckSlots[] = {
    {"Клавиатура", 240, 360, {"Check2", "Check19", "Check29", "Check39", "Check42"}},
    {"Монитор", 240, 840, {"Check1", "Check18", "Check21", "Check31", "Check50"}},
    {"Проектор", 240, 1320, {"Check3", "Check17", "Check22", "Check32", "Check49"}},
    {"RAM", 240, 1800, {"Check4", "Check16", "Check23", "Check33", "Check48"}},
    {"Интернет", 240, 2280, {"Check5", "Check15", "Check24", "Check34", "Check47"}},
    {"ТВ-тюнер", 3000, 360, {"Check6", "Check14", "Check25", "Check35", "Check46"}},
    {"Модем", 3000, 840, {"Check7", "Check13", "Check26", "Check36", "Check45"}},
    {"Blu-ray", 3000, 1320, {"Check8", "Check12", "Check27", "Check37", "Check44"}},
    {"Дискета", 3000, 1800, {"Check9", "Check20", "Check30", "Check40", "Check41"}},
    {"ОЗУ", 3000, 2280, {"Check10", "Check11", "Check28", "Check38", "Check43"}},
};
constexpr int kCheckWidth = 1695;
constexpr int kCheckHeight = 495;

// These boxes belong to the screen rather than to their question's frame; they
// sit over the frame at their slot.
bool onScreenSurface(const char *name)
{
    for (const char *loose : {"Check2", "Check9", "Check19", "Check20", "Check29", "Check30"}) {
        if (qstrcmp(name, loose) == 0)
            return true;
    }
    return false;
}

int checkNumber(const char *name)
{
    return QByteArray(name + 5).toInt();
}

// Question 7: one frame per medium, holding its name and the ranks "1" to "7".
struct RankRow {
    const char *frame;
    const char *label;
    const char *medium;
    const char *options[7]; // ranks 1..7
};

const RankRow kRankRows[] = {
    {"Frame7", "Label8", "Флэшка",
     {"Option7", "Option8", "Option9", "Option10", "Option11", "Option12", "Option13"}},
    {"Frame8", "Label9", "Дискета",
     {"Option20", "Option14", "Option19", "Option18", "Option17", "Option16", "Option15"}},
    {"Frame9", "Label10", "Жесткий диск",
     {"Option27", "Option21", "Option26", "Option25", "Option24", "Option23", "Option22"}},
    {"Frame10", "Label11", "DVD",
     {"Option28", "Option34", "Option29", "Option30", "Option31", "Option32", "Option33"}},
    {"Frame11", "Label12", "CD",
     {"Option35", "Option41", "Option36", "Option37", "Option38", "Option39", "Option40"}},
    {"Frame12", "Label13", "Blu-ray",
     {"Option42", "Option48", "Option43", "Option44", "Option45", "Option46", "Option47"}},
    {"Frame13", "Label14", "HD-DVD",
     {"Option49", "Option55", "Option50", "Option51", "Option52", "Option53", "Option54"}},
};
const char *const kRanks[7] = {"1", "2", "3", "4", "5", "6", "7"};
constexpr int kRankRowLeft = 11640;
constexpr int kRankRowTop = 2280;
constexpr int kRankRowStep = 1200;

// Tab order: question 1, the boxes of questions 2 to 6 by their numbers, the
// ranks row by row, then "Результат".
constexpr int kFirstCheckTab = 6;
constexpr int kFirstRankTab = kFirstCheckTab + 50 + 1;
constexpr int kResultTab = kFirstRankTab + 7 * 7;

constexpr int kRankQuestion = 6;

// A question's text as a screen reader says it, without the layout's runs of spaces.
QString questionText(int question)
{
    return QString::fromUtf8(kQuestions[question].text).simplified();
}

} // namespace

ScreenLayout Test1::screenLayout()
{
    ScreenLayout result{
        {.name = "test1", .caption = "Тест 1", .clientWidth = 17430, .clientHeight = 12765},
        {},
    };
    std::vector<ControlDesc> &controls = result.controls;

    for (const QuestionText &question : kQuestions)
        controls.push_back({.kind = ControlKind::Label, .name = question.name, .rect = question.rect,
                            .text = question.text, .font = kComic1425, .align = TextAlign::Centre});

    // A screen reader names each question's frame, and describes each answer,
    // by the question.
    for (std::size_t question = 0; question < std::size(kQuestionFrames); ++question) {
        const FramePlace &frame = kQuestionFrames[question];
        controls.push_back({.kind = ControlKind::Frame, .name = frame.name,
                            .rect = {frame.left, frame.top, kQuestionFrameWidth, kQuestionFrameHeight},
                            .accessibleName = questionText(int(question))});
    }

    int tab = 1;
    for (const OptionText &option : kQuestion1Options)
        controls.push_back({.kind = ControlKind::Option, .name = option.name, .rect = option.rect,
                            .text = option.caption, .font = kSansSerif12, .tab = tab++,
                            .parent = "Frame1", .accessibleDescription = questionText(0)});

    for (int question = 0; question < 5; ++question) {
        const FramePlace &frame = kQuestionFrames[question + 1];
        for (const CheckSlot &slot : kCheckSlots) {
            const char *name = slot.names[question];
            const bool loose = onScreenSurface(name);
            const ControlRect rect{loose ? frame.left + slot.left : slot.left,
                                   loose ? frame.top + slot.top : slot.top, kCheckWidth, kCheckHeight};
            controls.push_back({.kind = ControlKind::Check, .name = name, .rect = rect,
                                .text = slot.caption, .font = kSansSerif12,
                                .tab = kFirstCheckTab + checkNumber(name),
                                .parent = loose ? nullptr : frame.name,
                                .accessibleDescription = questionText(question + 1)});
        }
    }

    tab = kFirstRankTab;
    for (std::size_t row = 0; row < std::size(kRankRows); ++row) {
        const RankRow &rankRow = kRankRows[row];
        controls.push_back({.kind = ControlKind::Frame, .name = rankRow.frame,
                            .rect = {kRankRowLeft, kRankRowTop + int(row) * kRankRowStep, 5655, 1095},
                            .accessibleName = QString::fromUtf8(rankRow.medium),
                            .accessibleDescription = questionText(kRankQuestion)});
        const bool tall = qstrcmp(rankRow.medium, "Жесткий диск") == 0;
        controls.push_back({.kind = ControlKind::Label, .name = rankRow.label,
                            .rect = tall ? ControlRect{120, 240, 1455, 735} : ControlRect{120, 480, 1455, 495},
                            .text = rankRow.medium, .font = kComic12, .align = TextAlign::Centre,
                            .bg = kButtonFace, .parent = rankRow.frame});
        for (int rank = 0; rank < 7; ++rank)
            controls.push_back({.kind = ControlKind::Option, .name = rankRow.options[rank],
                                .rect = {1560 + rank * 600, 600, rank == 6 ? 375 : 495, 195},
                                .text = kRanks[rank], .font = kSansSerif975, .tab = tab++,
                                .parent = rankRow.frame,
                                .accessibleName = QStringLiteral("%1: %2").arg(
                                    QString::fromUtf8(rankRow.medium), QString::fromUtf8(kRanks[rank])),
                                .accessibleDescription = questionText(kRankQuestion)});
    }

    controls.push_back({.kind = ControlKind::Button, .name = "command1", .rect = {15720, 11760, 1575, 855},
                        .text = "Результат", .font = kComic1425, .bg = kResultButton, .tab = kResultTab});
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

// The score is stored before the result screen is created or shown, so that
// the screen shows it.
void Test1::command1_Click()
{
    const Test1Outcome outcome = scoreTest1(chosenAnswers());
    m_QuestionResult = outcome.questionResults;
    shared().Test1Score = outcome.score;
    navigate(this, test1ResultScreen(outcome.score));
}
