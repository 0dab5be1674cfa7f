#pragma once

#include "toolkit/layout.h"

#include <QString>

#include <vector>

// The band of the board a device belongs in. The processor and the RAM belong
// in none: they score for staying in the palette.
enum class DeviceClass { Input, Output, Storage, Transfer, None };

// One device picture of the Test 2 board: its Tag, its control name, its home
// rectangle in the palette (where the board starts and where a reset puts it),
// its picture, its class, and its place in the order a reset puts the
// pictures back (1 first).
struct BoardDevice {
    int tag;
    const char *name;
    toolkit::ControlRect home;
    toolkit::PictureDesc picture;
    DeviceClass deviceClass;
    int resetStep;
};

// Every device of the board, by Tag.
const std::vector<BoardDevice> &boardDevices();

// The device of the board with that Tag, or nullptr.
const BoardDevice *deviceWithTag(int tag);

// The name the board shows for the device of that control name ("хард" ->
// "Жёсткий диск"); the name itself when no device has it.
QString deviceShownName(const QString &name);
