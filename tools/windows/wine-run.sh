#!/bin/bash
# Runs a Windows program built here under Wine (Debian's wine64):
#   wine-run.sh [--prefix WINEPREFIX] [--qt QT_WIN_PREFIX] PROGRAM.exe [ARGUMENTS...]
# with Qt for Windows and the MinGW runtime found on the program's PATH, and
# Qt's plugins where Qt looks for them. The Wine prefix is made on first use
# (one at a time when several tests start together). Variables of the
# environment reach the Windows program as they are; those whose names begin
# with QT_ (QT_QPA_PLATFORM, QT_SCALE_FACTOR), which Wine leaves out, are set
# by a small Windows program of ours (qtenv.cpp) that then starts it. When the
# program ends, this prefix's Wine server is stopped, so that
# nothing is left running.
set -u

prefix=${WINEPREFIX:-$HOME/.cache/computer-architecture/wine}
qt=${QT_WIN_PREFIX:-$HOME/.cache/computer-architecture/qt5-mingw64}
while [ $# -gt 0 ]; do
    case $1 in
        --prefix) prefix=$2; shift 2 ;;
        --qt) qt=$2; shift 2 ;;
        *) break ;;
    esac
done
[ $# -ge 1 ] || { echo "usage: $0 [--prefix DIR] [--qt DIR] PROGRAM.exe [ARGS...]" >&2; exit 2; }

export WINEPREFIX=$prefix
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installers asked for, no menu entries made on this machine.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"

runtime=/usr/lib/gcc/x86_64-w64-mingw32/$(x86_64-w64-mingw32-gcc-posix -dumpversion 2>/dev/null)-posix
[ -d "$runtime" ] || runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
export WINEPATH="Z:$qt/bin;Z:$runtime;Z:/usr/x86_64-w64-mingw32/lib"
export QT_PLUGIN_PATH="Z:$qt/plugins"
# Under Wine a program started from a shell has no console window, and Qt on
# Windows then sends its messages, and Qt Test its results, to the debugger
# (OutputDebugString), where nobody reads them. This sends them to stdout and
# stderr, as a program started from a console has them.
export QT_FORCE_STDERR_LOGGING=${QT_FORCE_STDERR_LOGGING:-1}

if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        [ -f "$prefix/system.reg" ] || { wineboot --init >/dev/null 2>&1; wineserver --wait; }
    ) 9>"$prefix.lock"
fi

program=$1
shift
qt_variables=()
for name in $(compgen -e | grep '^QT_' || true); do
    qt_variables+=("$name=${!name}")
done
if [ ${#qt_variables[@]} -gt 0 ]; then
    qtenv=$prefix/qtenv.exe
    here=$(cd "$(dirname "$0")" && pwd)
    if [ ! -f "$qtenv" ] || [ "$here/qtenv.cpp" -nt "$qtenv" ]; then
        x86_64-w64-mingw32-g++-posix -O2 -static -municode -o "$qtenv.$$" "$here/qtenv.cpp" &&
            mv "$qtenv.$$" "$qtenv"
    fi
    # A Windows path for CreateProcess: Wine's drive Z: is the root folder.
    windows_program=$program
    [ -e "$program" ] && windows_program="Z:$(realpath "$program" | tr / '\\')"
    wine "$qtenv" "${qt_variables[@]}" -- "$windows_program" "$@"
else
    wine "$program" "$@"
fi
status=$?
# Other programs of this prefix may still be running (tests run side by side):
# wait for them rather than stop them.
wineserver --wait
exit $status
