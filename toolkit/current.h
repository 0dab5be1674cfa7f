#pragma once

namespace toolkit {

// For an object that serves the whole program, as Qt's application object does:
// T derives from Current<T>, and T::instance() is the newest T alive. A program
// that makes none gets one at the first use, which lives until the process ends.
// A test makes its own for what it plays; while it lives, it is the one that
// serves, and when it goes, the one before it serves again. So a test starts
// from a fresh object without the class carrying a way to reset it.
template <typename T>
class Current {
public:
    static T &instance()
    {
        if (!s_newest)
            new T; // the program's own: never destroyed
        return *s_newest;
    }

    Current(const Current &) = delete;
    Current &operator=(const Current &) = delete;

protected:
    Current() : m_before(s_newest) { s_newest = static_cast<T *>(this); }
    ~Current() { s_newest = m_before; }

private:
    T *m_before;
    static inline T *s_newest = nullptr;
};

} // namespace toolkit
