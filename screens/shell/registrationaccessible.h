#pragma once

// What a screen reader is told about the class boxes of the registration
// screen. Qt on Linux names an editable combo box by the text it holds, so a
// box with a letter chosen would be announced as "б" and no longer as
// "Класс, буква". Here each box keeps the name it was given, with its text as
// its value; and the box of the number is named by that name rather than by
// the label "Класс" beside it, which names both boxes.

// Makes the class boxes use the interface above. Called before the
// registration screen is built: an interface, once made for a widget, stays
// for its life.
void installRegistrationAccessibility();
