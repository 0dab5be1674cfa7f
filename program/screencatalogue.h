#pragma once

#include "app/navigation.h"
#include "app/testfacts.h"

#include <QSize>

#include <vector>

// Gives the screen registry every screen area of the program.
void installScreenCatalogue();

// The width of the widest and the height of the tallest client area of all the
// screens, in twips: what must fit on the screen at start-up. Taken from the
// two screens that give them (test1 the width, f1 the height), without
// building any layout; a test that builds every screen checks them.
QSize largestClientTwips();

// Every way between screens that the menus' tables state: the main menu's
// buttons, the category menus' buttons and each information screen's way back.
std::vector<Route> menuRoutes();

// The program's tests as the journal and its report know them, Test 1 first:
// each test's facts, from its own folder.
const QList<TestFacts> &programTests();
