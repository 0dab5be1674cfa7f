"""calc_save.py SOFFICE PROFILE CSV OPTIONS [SAVE_OPTIONS]: opens the CSV file in
LibreOffice Calc with the Text Import options given and saves it back in place,
keeping the format, as a teacher does with Ctrl+S and "Use Text CSV Format";
with SAVE_OPTIONS, as "Save as" a text CSV file with those Text Export options
(another character set, another separator).

LibreOffice runs headless with the user profile in the folder PROFILE and is
reached through UNO (Debian's python3-uno) over a pipe of its own.
"""

import os
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def main():
    soffice, profile, csv, options = sys.argv[1:5]
    save_options = sys.argv[5] if len(sys.argv) > 5 else None
    pipe = "calc_save_%d" % os.getpid()
    office = subprocess.Popen([
        soffice, "-env:UserInstallation=" + uno.systemPathToFileUrl(profile),
        "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
        "--accept=pipe,name=%s;urp;" % pipe])
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        context = None
        deadline = time.monotonic() + 180  # the first start makes the profile
        while context is None:
            try:
                context = resolver.resolve(
                    "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
            except Exception:
                if time.monotonic() > deadline or office.poll() is not None:
                    raise
                time.sleep(0.5)
        desktop = context.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", context)
        url = uno.systemPathToFileUrl(os.path.abspath(csv))
        document = desktop.loadComponentFromURL(url, "_blank", 0, (
            prop("FilterName", "Text - txt - csv (StarCalc)"),
            prop("FilterOptions", options),
            prop("Hidden", True)))
        if document is None:
            sys.exit("Calc did not open " + csv)
        if save_options is None:
            document.store()  # the format it was opened in, as "keep format"
        else:
            document.storeAsURL(url, (
                prop("FilterName", "Text - txt - csv (StarCalc)"),
                prop("FilterOptions", save_options),
                prop("Overwrite", True)))
        document.close(True)
        try:
            desktop.terminate()
        except Exception:
            pass  # the bridge goes down with the office
        office.wait(60)
    finally:
        if office.poll() is None:
            office.kill()
            office.wait()


if __name__ == "__main__":
    main()
