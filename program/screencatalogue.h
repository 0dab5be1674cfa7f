#pragma once

// Gives the screen registry every screen area of the program.
void installScreenCatalogue();
