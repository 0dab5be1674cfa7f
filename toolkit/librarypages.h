#pragma once

#include <QtGlobal>

namespace toolkit {

// Gives back to the system the memory pages of the loaded library (or
// program) that holds `address`, of its parts that are never written: its
// code and constants, which come back from its file, unchanged, when next
// used. For a library used now and then, such as the JPEG decoder. Does
// nothing where the system offers no such thing, or for a library whose code
// is written to when it is loaded.
void releaseLibraryPages(const void *address);

// Gives back the whole pages inside [data, data + size), bytes of the
// program's own that are never written (its constants, its resources); they
// come back from the program file, unchanged, when next read.
void releaseReadOnlyPages(const void *data, qsizetype size);

} // namespace toolkit
