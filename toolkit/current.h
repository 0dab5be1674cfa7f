#pragma once

namespace toolkit {

// For an object that serves the whole program, as Qt's application object does:
// T derives from Current<T>, and T::instance() is the newest T alive. A program
// that makes none gets one at the first use, which lives until the process ends
// (a ProgramOwn, where T itself is only an interface). A test makes its own for
// what it plays; while it lives, it is the one that serves, and when it goes,
// the one before it serves again. So a test starts from a fresh object without
// the class carrying a way to reset it. This is the one way the program holds
// what it shares program-wide; constant tables are plain constants.
template <typename T, typename ProgramOwn = T>
class Current {
public:
    static T &instance()
    {
        if (!s_newest)
            new ProgramOwn; // the program's own: never destroyed
        return static_cast<T &>(*s_newest); // made whole by now
    }

    Current(const Current &) = delete;
    Current &operator=(const Current &) = delete;

protected:
    // Only the base is made yet: it is kept as one, and seen as a T once whole.
    Current() : m_before(s_newest) { s_newest = this; }
    // Usually the newest goes first; one that goes before a newer one leaves
    // the newer serving, and the object it followed serves after it.
    ~Current()
    {
        if (s_newest == this) {
            s_newest = m_before;
            return;
        }
        for (Current *later = s_newest; later; later = later->m_before) {
            if (later->m_before == this) {
                later->m_before = m_before;
                return;
            }
        }
    }

private:
    Current *m_before;
    static inline Current *s_newest = nullptr;
};

} // namespace toolkit
