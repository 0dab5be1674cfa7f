#pragma once

namespace toolkit {

// Gives back to the system the memory pages of the loaded library (or
// program) that holds `address`, of its parts that are never written: its
// code and constants, which come back from its file, unchanged, when next
// used. For a library used now and then, such as the JPEG decoder. Does
// nothing where the system offers no such thing, or for a library whose code
// is written to when it is loaded.
void releaseLibraryPages(const void *address);

} // namespace toolkit
