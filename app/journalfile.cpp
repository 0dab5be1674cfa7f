#include "app/journalfile.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace journalfile {

QString told(Reason reason, long code)
{
    switch (reason) {
    case Reason::NoFolder:
        return QStringLiteral("папка не найдена");
    case Reason::NoRight:
        return QStringLiteral("нет права на запись");
    case Reason::IsFolder:
        return QStringLiteral("это папка, а не файл");
    case Reason::DiskFull:
        return QStringLiteral("диск заполнен");
    case Reason::Busy:
        return QStringLiteral("файл занят другим компьютером");
    case Reason::Other:
        break;
    }
    return QStringLiteral("ошибка записи (код %1)").arg(code);
}

bool lockWhole(const std::function<Attempt()> &tryLock, const JournalGiveUp &giveUp)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(10);
    auto pause = microseconds(200);
    for (;;) {
        const Attempt attempt = tryLock();
        if (attempt == Attempt::Taken)
            return true;
        if (attempt == Attempt::Failed || steady_clock::now() > deadline || (giveUp && giveUp()))
            return false;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, microseconds(20000));
    }
}

} // namespace journalfile
