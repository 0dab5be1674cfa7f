#!/usr/bin/env python3
"""The program installed from its Debian package, with the journal set for the
whole computer in /etc/xdg/computer-architecture.conf, as a school's
administrator sets it (README, "The teacher's journal").

usage: installed.py FOLDER_WITH_THE_DEB

The .deb that the packages test made is unpacked into a scratch folder, as dpkg
lays it out. In a mount namespace of this test's own, the machine's /etc/xdg
gets the settings file on top of it (a read-only overlay: nothing of the
machine changes, and nothing else sees it). A pupil's session with the
installed program, started with no option, must land in that journal.
"""

import glob
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import scenarios  # noqa: E402
from xdesktop import check, run  # noqa: E402

INSIDE = "E2E_INSTALLED_NAMESPACE"


def main():
    debs = glob.glob(os.path.join(sys.argv[1], "*.deb"))
    check(len(debs) == 1, "expected one .deb in %s, found %r" % (sys.argv[1], debs))
    with tempfile.TemporaryDirectory(prefix="e2e-installed-") as scratch:
        root = os.path.join(scratch, "root")
        subprocess.run(["dpkg-deb", "-x", debs[0], root], check=True, timeout=120)
        program = os.path.join(root, "usr", "bin", "computer-architecture")
        check(os.access(program, os.X_OK), "the package has no /usr/bin/computer-architecture")
        journal = os.path.join(scratch, "общая папка", "журнал 10 класса.csv")
        os.mkdir(os.path.dirname(journal))
        settings = os.path.join(scratch, "xdg")
        os.mkdir(settings)
        with open(os.path.join(settings, "computer-architecture.conf"), "w", encoding="utf-8") as f:
            f.write("journal=%s\n" % journal)
        # The session runs in a mount namespace where /etc/xdg has the file.
        unshare = ["unshare", "--mount", "--propagation", "private"]
        if os.getuid() != 0:
            unshare.append("--map-root-user")
        script = ('mount -t overlay overlay -o lowerdir="$1":/etc/xdg /etc/xdg && '
                  'shift && exec "$@"')
        result = subprocess.run(
            unshare + ["sh", "-c", script, "sh", settings, sys.executable, "-B",
                       os.path.abspath(__file__), "--session", program],
            env=dict(os.environ, **{INSIDE: "1"}), timeout=600)
        check(result.returncode == 0, "the session with the installed program failed")
        scenarios.check_journal_session(journal)
        print("the installed program wrote its results into the journal of "
              "/etc/xdg/computer-architecture.conf")


def session(program):
    check(os.environ.get(INSIDE) == "1", "--session runs only inside the test's namespace")
    with open("/etc/xdg/computer-architecture.conf", encoding="utf-8") as f:
        print("/etc/xdg/computer-architecture.conf:", f.read().strip())
    scenarios.journal_session(program)


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--session":
        run(lambda: session(sys.argv[2]))
    elif len(sys.argv) == 2:
        run(main)
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
