#include "program/console.h"

#include "toolkit/messagebox.h"
#include "toolkit/qtcompat.h"

#include <cstdio>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

bool outputConnected = true;

#ifdef Q_OS_WIN
// Whether a standard handle leads to a file, a pipe or a console.
bool handleUsable(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}
#endif

void print(std::FILE *stream, const QString &text)
{
#ifdef Q_OS_WIN
    // A console takes UTF-16 as it is; a file or a pipe gets the ANSI code page.
    const HANDLE handle = GetStdHandle(stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        DWORD written = 0;
        WriteConsoleW(handle, reinterpret_cast<const wchar_t *>(text.utf16()), DWORD(text.size()),
                      &written, nullptr);
        return;
    }
#endif
    std::fputs(toolkit::consoleText(text).constData(), stream);
    std::fflush(stream);
}

} // namespace

bool connectOutput()
{
#ifdef Q_OS_WIN
    if (!handleUsable(STD_OUTPUT_HANDLE) && !handleUsable(STD_ERROR_HANDLE)) {
        // Started from a console window: write to it. (cmd does not wait for a
        // windowed program, so the text comes after its next prompt.)
        outputConnected = AttachConsole(ATTACH_PARENT_PROCESS) != FALSE;
        if (outputConnected) {
            const HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                               OPEN_EXISTING, 0, nullptr);
            SetStdHandle(STD_OUTPUT_HANDLE, console);
            SetStdHandle(STD_ERROR_HANDLE, console);
        }
    }
#endif
    return outputConnected;
}

bool hasTerminal()
{
#ifdef Q_OS_WIN
    return outputConnected;
#else
    return isatty(STDERR_FILENO);
#endif
}

void printOutput(const QString &text)
{
    print(stdout, text);
}

void printError(const QString &text)
{
    print(stderr, text);
}

void showMessage(const QString &text, const QString &title, bool problem)
{
    toolkit::desktop().messageBox(text,
                                  problem ? toolkit::kWarningBox : toolkit::MessageBoxKind{},
                                  title);
}

bool windowsCanOpen()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        if (!qEnvironmentVariableIsEmpty(name))
            return true;
    return false;
#endif
}
