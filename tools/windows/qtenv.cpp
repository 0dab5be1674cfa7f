// qtenv VARIABLE=VALUE... -- PROGRAM [ARGUMENTS...]
// Runs PROGRAM with those variables set and ends with its exit status. Wine
// does not hand variables whose names begin with QT_ from Linux to Windows
// programs (QT_QPA_PLATFORM, QT_SCALE_FACTOR), so tools/windows/wine-run.sh
// sets them through this small Windows program instead.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t **argv)
{
    int i = 1;
    for (; i < argc && std::wcscmp(argv[i], L"--") != 0; ++i) {
        wchar_t *equals = std::wcschr(argv[i], L'=');
        if (!equals)
            return 2;
        *equals = L'\0';
        SetEnvironmentVariableW(argv[i], equals + 1);
    }
    // The program and its arguments as they were written: the command line
    // after the first " -- ".
    const wchar_t *rest = std::wcsstr(GetCommandLineW(), L" -- ");
    if (i >= argc - 1 || !rest)
        return 2;
    wchar_t *commandLine = _wcsdup(rest + 4);
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(nullptr, commandLine, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process))
        return 127;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(status);
}
