#pragma once

class QWidget;

// What a screen reader is told about the pictures of the Test 2 board. Each
// picture is a graphic (not a bare panel) named by its device and where it
// lies ("Микрофон — в полосе «Устройства ввода информации»", kept by
// BoardKeyboard), and it carries its place on the board as its value.
//
// A screen reader speaks the focused object again when its value changes, and
// that is how a pupil on the keyboard hears each move: the name alone does not
// do it, as a change of name reaches Orca in a form it cannot speak.

// Makes the board's pictures use the interface above. Called before the board
// is built: an interface, once made for a widget, stays for its life.
void installBoardAccessibility();

// Tells a screen reader that the picture has a new place (its name is already
// the new one).
void announceBoardPlace(QWidget *picture);
